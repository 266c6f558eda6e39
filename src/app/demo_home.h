// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include "core/save_file.h"

// Fills an empty home with a small demo portfolio (a data file of realistic
// investments of every kind, a symbol database, a quote file and release
// notes) so a newcomer sees real data at once. A home that already has a
// settings file is left alone, so the user's changes survive.
FileResult CreateDemoHome(const QString& programDir);
// The same with the moment the settings file records as the last start.
FileResult CreateDemoHome(const QString& programDir, const QDateTime& now);

// Names of the demo's files inside the home. The data file's name is short
// enough for the selection dialog's name rule, so it can be chosen again.
inline const QString DemoDataFileName = QStringLiteral("Invest.Wat");
inline const QString DemoQuoteFileName = QStringLiteral("Quotes.Txt");
