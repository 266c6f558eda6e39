// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/entry_parsing.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

QString KeepNumericCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'.' || (c >= u'0' && c <= u'9'))
            kept.append(c);
    }
    return kept;
}

double NumericValue(const QString& text) {
    std::string number;
    bool negative = false;
    bool started = false; // a sign, digit or point has been read
    bool seenPoint = false;
    bool seenDigit = false;
    bool nonZeroWhole = false; // a digit other than 0 before the point
    for (const QChar c : text) {
        if (c == u' ')
            continue;
        if (!started && (c == u'+' || c == u'-')) {
            negative = c == u'-';
            started = true;
        } else if (c >= u'0' && c <= u'9') {
            number.push_back(static_cast<char>(c.unicode()));
            nonZeroWhole = nonZeroWhole || (!seenPoint && c != u'0');
            started = seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            number.push_back('.');
            started = seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range)
        value = nonZeroWhole ? std::numeric_limits<double>::max() : 0.0;
    // adding 0.0 turns a typed "-0" into plain 0
    return (negative ? -value : value) + 0.0;
}

int CountDecimals(const QString& text) {
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? -1 : static_cast<int>(text.size() - (point + 1));
}

namespace {

// Whole numbers of a fraction are rounded as the rest of the program rounds,
// halves away from zero.
double RoundedWhole(double value) {
    return std::round(value);
}

} // namespace

Money ParsePrice(const QString& text) {
    QString t;
    t.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' || c == u'.' || c == u'/' || (c >= u'0' && c <= u'9'))
            t.append(c);
    }
    // Blanks in front say nothing: " 12 3/8" is the mixed number 12 3/8, not
    // 123 eighths.
    while (t.startsWith(u' '))
        t.remove(0, 1);
    // positions counted from 1, 0 when absent
    const qsizetype s = t.indexOf(u'/') + 1;
    const qsizetype b = t.indexOf(u' ') + 1;
    const qsizetype d = t.indexOf(u'.') + 1;

    double price = 0;
    if (b == 0 && d == 0 && s > 0) {
        // a plain fraction: 3/8
        const double numerator = std::trunc(NumericValue(t.left(s - 1)));
        const double denominator = RoundedWhole(NumericValue(t.mid(s)));
        price = denominator == 0 ? NumericValue(t) : numerator / denominator;
    } else if (s == 0 || d > 0 || b > s) {
        price = NumericValue(t);
    } else {
        // a mixed number: 12 3/8
        // Without a denominator only the whole part stands: "12 3/0" and
        // "12 3/" are 12, never the run of digits 123.
        const double whole = std::trunc(NumericValue(t.left(b - 1)));
        const double denominator = RoundedWhole(NumericValue(t.mid(s)));
        price = denominator == 0 ? whole : whole + NumericValue(t.mid(b, s - 1 - b)) / denominator;
    }
    return Money::fromReal(price);
}
