// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <compare>
#include <limits>

// An amount of money as a count of ten-thousandths, exactly as the data files
// store it (1.2345 is held as 12345). Real-valued results enter through
// fromReal, which rounds to the nearest ten-thousandth, halves away from zero.
//
// Arithmetic saturates: a sum, difference or negation beyond the range stops
// at its end (Most or Least) instead of wrapping round to an amount of the
// other sign, and fromReal does the same for reals beyond the range and for
// infinities. An amount at an end of the range is therefore no reliable
// figure; entries that could reach it are refused beforehand (see
// FitsMoneyRange in records/amount_limit.h).
class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths) {
        Money m;
        m.m_raw = tenThousandths;
        return m;
    }
    // Not a number gives 0: it is no amount at all.
    static Money fromReal(double value);

    static constexpr Money Most() { return fromRaw(std::numeric_limits<qint64>::max()); }
    static constexpr Money Least() { return fromRaw(std::numeric_limits<qint64>::min()); }

    constexpr qint64 raw() const { return m_raw; }
    double toReal() const { return static_cast<double>(m_raw) / Scale; }
    constexpr bool isZero() const { return m_raw == 0; }

    constexpr Money operator+(Money other) const {
        qint64 sum = 0;
        if (__builtin_add_overflow(m_raw, other.m_raw, &sum))
            return other.m_raw > 0 ? Most() : Least();
        return fromRaw(sum);
    }
    constexpr Money operator-(Money other) const {
        qint64 difference = 0;
        if (__builtin_sub_overflow(m_raw, other.m_raw, &difference))
            return other.m_raw < 0 ? Most() : Least();
        return fromRaw(difference);
    }
    constexpr Money operator-() const { return Money() - *this; }
    constexpr Money& operator+=(Money other) { return *this = *this + other; }
    constexpr Money& operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    qint64 m_raw = 0;
};

// price x shares, rounded to Money before any commission is added or taken
// off, so totals agree with what the original program showed. A product
// beyond the range saturates; shares that are not a number give 0.
Money MoneyTimesShares(Money price, double shares);
