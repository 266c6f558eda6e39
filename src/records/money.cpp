// SPDX-License-Identifier: GPL-3.0-or-later
#include "money.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Rounds value x 10,000 to an integer, halves away from zero. The value is
// first taken as its shortest 15-digit decimal, so a typed 1.00005 (held in
// binary as 1.0000499999...) rounds up as the user expects.
qint64 roundToTenThousandths(double value) {
    if (std::isnan(value))
        return 0;
    const double limit = static_cast<double>(std::numeric_limits<qint64>::max()) / Money::Scale;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();

    char text[64];
    std::snprintf(text, sizeof text, "%.14e", value);
    // text: [-]d.dddddddddddddde[+-]xx
    const bool negative = text[0] == '-';
    const char* p = negative ? text + 1 : text;
    char digits[16];
    int count = 0;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits[count++] = *p;
    }
    const int exponent = std::atoi(p + 1);
    // value = 0.d1d2...d15 x 10^(exponent + 1); scaled by 10^4
    const int integerDigits = exponent + 1 + 4;
    // At most 19 digits here, which an unsigned 64-bit count holds even when
    // the 15-digit rounding lifts a value just below the limit above it.
    quint64 whole = 0;
    for (int i = 0; i < integerDigits && i < count; ++i)
        whole = whole * 10 + static_cast<quint64>(digits[i] - '0');
    for (int i = count; i < integerDigits; ++i)
        whole *= 10;
    if (integerDigits >= 0 && integerDigits < count && digits[integerDigits] >= '5')
        ++whole;
    constexpr auto most = static_cast<quint64>(std::numeric_limits<qint64>::max());
    if (whole > most)
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return negative ? -static_cast<qint64>(whole) : static_cast<qint64>(whole);
}

} // namespace

Money Money::fromReal(double value) {
    return fromRaw(roundToTenThousandths(value));
}

Money MoneyTimesShares(Money price, double shares) {
    return Money::fromReal(price.toReal() * shares);
}
