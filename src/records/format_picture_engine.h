// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <string>

#include "money.h"

// Private to the formatting helpers: numbers as decimal digits, so that
// rounding and picture layout work on the digits the user would write rather
// than on binary fractions (1.005 rounds to 1.01, 0.035 x 100 is exactly 3.5).

// A number as its significant digits and the place of its decimal point:
// the magnitude is 0.<digits> x 10^exponent, so {"125", 2} is 12.5.
struct DecimalDigits {
    std::string digits; // no leading or trailing zeros; empty for zero
    int exponent = 0;
    bool negative = false;
    bool finite = true; // false for infinities and NaN; digits then empty
    bool notANumber = false;
};

// A double to at most 15 significant digits, the precision it holds reliably.
DecimalDigits DigitsOfDouble(double value);
// A single to the fewest digits that read back as the same single.
DecimalDigits DigitsOfFloat(float value);
DecimalDigits DigitsOfInteger(qint64 value);
DecimalDigits DigitsOfMoney(Money value);

// The number in plain decimals with a leading "-" when negative and no blank:
// "12.5", "-3", "0.375"; beyond 15 integer digits or below 0.00001 with an
// exponent, "1.5E+20".
QString PlainNumberText(const DecimalDigits& number);
