// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "records/money.h"

// What the user typed into a number or price field, read as a number.

// The text with every character removed that is not one of ".0123456789".
QString KeepNumericCharacters(const QString& text);

// The number the text begins with: blanks are ignored wherever they stand;
// after an optional "+" or "-" the longest run of digits with at most one "."
// is read; any other character ends it. "12.5" -> 12.5, "1 500" -> 1500,
// "12 3/8" -> 123 (the "/" ends it), "" -> 0.
double NumericValue(const QString& text);

// Characters after the first "." ("12.5" -> 1, "12." -> 0), -1 without ".".
int CountDecimals(const QString& text);

// A price typed as a decimal or a fraction ("12 3/8" -> 12.375, "3/8" -> 0.375).
// Blanks in front are ignored; a fraction without a denominator counts as
// its whole part ("3/0" -> 3, "12 3/0" -> 12).
Money ParsePrice(const QString& text);
