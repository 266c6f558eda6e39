#pragma once

#include <QtGlobal>

#include <compare>

// An amount of money as a count of ten-thousandths, exactly as the data files
// store it (1.2345 is held as 12345). Real-valued results enter through
// fromReal, which rounds to the nearest ten-thousandth, halves away from zero.
class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths) {
        Money m;
        m.m_raw = tenThousandths;
        return m;
    }
    static Money fromReal(double value);

    constexpr qint64 raw() const { return m_raw; }
    double toReal() const { return static_cast<double>(m_raw) / Scale; }
    constexpr bool isZero() const { return m_raw == 0; }

    constexpr Money operator+(Money other) const { return fromRaw(m_raw + other.m_raw); }
    constexpr Money operator-(Money other) const { return fromRaw(m_raw - other.m_raw); }
    constexpr Money operator-() const { return fromRaw(-m_raw); }
    Money& operator+=(Money other) {
        m_raw += other.m_raw;
        return *this;
    }
    Money& operator-=(Money other) {
        m_raw -= other.m_raw;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    qint64 m_raw = 0;
};

// price x shares, rounded to Money before any commission is added or taken
// off, so totals agree with what the original program showed.
Money MoneyTimesShares(Money price, double shares);
