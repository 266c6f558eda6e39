// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "records/money.h"

// The picture notation of every number and date the program shows.
// Numeric: 0 # , . % \x ; and literal characters. Date/time (the value is a
// date serial, see day_numbers.h): d dd dddd m mm mmm mmmm yy yyyy h hh n nn
// s ss am/pm, in any letter case; m/mm after an hour token are minutes.
QString FormatPicture(double value, const QString& picture);
QString FormatPicture(Money value, const QString& picture);
QString FormatPicture(int value, const QString& picture);
QString FormatPicture(qint64 value, const QString& picture);
QString FormatPicture(const QDateTime& moment, const QString& picture);
QString FormatPicture(const QDate& date, const QString& picture);
