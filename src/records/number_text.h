// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// Decimal text with a leading blank when not negative ("-3", " 12").
// A single-precision value gives the shortest text that reads back as the same
// single (12.3f -> " 12.3"); a double at most 15 significant digits.
QString NumberText(double value);
QString NumberText(float value);
QString NumberText(int value);
QString NumberText(qint64 value);

// Right-aligns report columns: blanks in front of text up to width characters.
QString PadLeft(const QString& text, int width);
