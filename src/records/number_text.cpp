// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/number_text.h"

#include "records/format_picture_engine.h"

namespace {

// Turns numbers into decimal text that starts with a sign place: a negative number keeps its
// minus, and other numbers, 0 included, get a blank there, so positive and negative values of
// equal length line up.
QString WithSignPlace(const DecimalDigits& number) {
    const QString text = PlainNumberText(number);
    return number.negative ? text : QLatin1Char(' ') + text;
}

} // namespace

QString NumberText(double value) {
    return WithSignPlace(DigitsOfDouble(value));
}

QString NumberText(float value) {
    return WithSignPlace(DigitsOfFloat(value));
}

QString NumberText(int value) {
    return WithSignPlace(DigitsOfInteger(value));
}

QString NumberText(qint64 value) {
    return WithSignPlace(DigitsOfInteger(value));
}

QString PadLeft(const QString& text, int width) {
    // Text that already fills the width comes back uncut, so a wide value pushes its column out
    // rather than losing characters.
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), u' ') + text;
}
