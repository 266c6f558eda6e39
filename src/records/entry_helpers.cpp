/*
 * Converts between what is typed in an entry field and the numbers, prices and dates a record
 * holds. NumericValue does the basic reading: prices, fractions, months and days all pass through
 * it. In the other direction, the number of decimals selects a picture for FormatPicture, and -1
 * from CountDecimals falls in the whole-number case. Dates are read strictly, then rebuilt from
 * their parts, so the text, day number and weekday agree. No state is kept between calls.
 */
#include "entry_helpers.h"

#include "day_numbers.h"
#include "format_picture_engine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

// Drops signs, commas and currency marks but keeps every point: "$1,250.50" becomes "1250.50", and
// "1.2.3" stays as it is.
QString KeepNumericCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'.' || (c >= u'0' && c <= u'9'))
            kept.append(c);
    }
    return kept;
}

// Reads the number at the start of the text and ignores what follows: "12/31" gives 12 and "1,250"
// gives 1, so grouped figures need their commas removed first. Text that starts with another
// character, such as "$5", gives 0.
double NumericValue(const QString& text) {
    std::string number;
    bool negative = false;
    bool started = false; // a sign, digit or point has been read
    bool seenPoint = false;
    bool seenDigit = false;
    bool nonZeroWhole = false; // a digit other than 0 before the point
    for (const QChar c : text) {
        // Blanks are skipped even between digits, so "1 234" reads as 1234.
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
    // Too large and too small both report this error and leave value unset by the parse. A nonzero
    // digit before the point means too large, which is capped at the largest double; otherwise the
    // number is too close to zero and becomes 0.
    if (error == std::errc::result_out_of_range)
        value = nonZeroWhole ? std::numeric_limits<double>::max() : 0.0;
    // adding 0.0 turns a typed "-0" into plain 0
    return (negative ? -value : value) + 0.0;
}

namespace {

// A number that is not negative gets a blank where the minus sign would stand, so 5 becomes " 5".
QString WithSignPlace(const DecimalDigits& number) {
    const QString text = PlainNumberText(number);
    return number.negative ? text : QLatin1Char(' ') + text;
}

} // namespace

QString NumberText(double value) {
    return WithSignPlace(DigitsOfDouble(value));
}

// Has its own digit conversion because widening first would expose float error: 0.1f as a double
// is about 0.10000000149.
QString NumberText(float value) {
    return WithSignPlace(DigitsOfFloat(value));
}

QString NumberText(int value) {
    return WithSignPlace(DigitsOfInteger(value));
}

QString NumberText(qint64 value) {
    return WithSignPlace(DigitsOfInteger(value));
}

// Tells "12" (-1, no point) from "12." (0). Every character after the first point counts, trailing
// blanks included.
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

// Accepts decimals and fractions. The filter drops "$", commas and also a minus sign, so the
// result is not negative.
Money ParsePrice(const QString& text) {
    QString t;
    t.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' || c == u'.' || c == u'/' || (c >= u'0' && c <= u'9'))
            t.append(c);
    }
    // positions counted from 1, 0 when absent
    const qsizetype s = t.indexOf(u'/') + 1;
    const qsizetype b = t.indexOf(u' ') + 1;
    const qsizetype d = t.indexOf(u'.') + 1;

    double price = 0;
    if (b == 0 && d == 0 && s > 0) {
        // a plain fraction: 3/8
        const double numerator = std::trunc(NumericValue(t.left(s - 1)));
        const double denominator = RoundedWhole(NumericValue(t.mid(s)));
        // "3/8" gives 0.375. "3/" and "3/0" avoid the division and give 3, since NumericValue
        // stops at the slash.
        price = denominator == 0 ? NumericValue(t) : numerator / denominator;
    } else if (s == 0 || d > 0 || b > s) {
        price = NumericValue(t);
    } else {
        // a mixed number: 12 3/8
        const double whole = b == 1 ? 0.0 : std::trunc(NumericValue(t.left(b - 1)));
        // For "12 3/8", b is 3 and s is 5, so mid(s) is "8" and mid(b, s - 1 - b) is "3", giving
        // 12.375.
        const double denominator = RoundedWhole(NumericValue(t.mid(s)));
        price = denominator == 0 ? NumericValue(t)
                                 : whole + NumericValue(t.mid(b, s - 1 - b)) / denominator;
    }
    return Money::fromReal(price);
}

// More than three decimals are shown as three. The window matters only at two decimals, where Add
// has a leading blank that brings the picture to 12 characters like the others.
QString FormatMoneyByDecimals(Money amount, int decimals, EntryWindow window) {
    if (decimals < 1)
        return FormatPicture(amount, QStringLiteral("$###,###,##0"));
    if (decimals == 1)
        return FormatPicture(amount, QStringLiteral("$#,###,##0.0"));
    if (decimals == 2)
        return FormatPicture(amount, window == EntryWindow::Add ? QStringLiteral(" $###,##0.00")
                                                                : QStringLiteral("$###,##0.00"));
    return FormatPicture(amount, QStringLiteral("$###,##0.000"));
}

// Entry pictures are all 13 characters long and the others 9, so each added decimal takes room
// from the whole digits.
QString FormatSharesByDecimals(double shares, int decimals, SharesPictures pictures) {
    const bool entry = pictures == SharesPictures::Entry;
    if (decimals < 1)
        return FormatPicture(shares,
                             entry ? QStringLiteral("#,###,###,##0") : QStringLiteral("#####,##0"));
    if (decimals == 1)
        return FormatPicture(shares,
                             entry ? QStringLiteral("###,###,##0.0") : QStringLiteral("###,##0.0"));
    if (decimals == 2)
        return FormatPicture(shares,
                             entry ? QStringLiteral("##,###,##0.00") : QStringLiteral("##,##0.00"));
    return FormatPicture(shares,
                         entry ? QStringLiteral("#,###,##0.000") : QStringLiteral("#,##0.000"));
}

namespace {

struct TypedDate {
    int year = 0; // with the century the two-digit rule gives
    int month = 0;
    int day = 0;
};

// Only 0 to 9 count; QChar::isDigit would also accept digits of other scripts.
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Month or day as the mask holds it: two places, digits or blanks, one digit
// at least ("03", "3 ", " 3").
bool IsTwoPlaceNumber(QStringView places) {
    bool digit = false;
    for (const QChar c : places) {
        if (IsDigit(c))
            digit = true;
        else if (c != u' ')
            return false;
    }
    return digit;
}

// A date as typed into the "99/99/9999" mask, trailing blanks removed:
// month, separator, day, separator, then a year of two or four digits. The
// calendar check uses the year as typed, so 02/29/1900 is refused even though
// the stored year becomes 2000.
bool ReadTypedDate(QStringView text, TypedDate& date) {
    // This length check must come first, as the fixed positions below are indexed without further
    // checks.
    if (text.size() != 8 && text.size() != 10)
        return false;
    const auto isSeparator = [](QChar c) { return c == u'/' || c == u'-'; };
    if (!IsTwoPlaceNumber(text.mid(0, 2)) || !isSeparator(text[2]) ||
        !IsTwoPlaceNumber(text.mid(3, 2)) || !isSeparator(text[5]))
        return false;
    const QStringView yearText = text.mid(6);
    for (const QChar c : yearText) {
        if (!IsDigit(c))
            return false;
    }
    const int month = static_cast<int>(NumericValue(text.mid(0, 2).toString()));
    const int day = static_cast<int>(NumericValue(text.mid(3, 2).toString()));
    const int typedYear = yearText.toInt();
    const int lastTwo = typedYear % 100;
    // 41 to 99 fall in the 1900s and 00 to 40 in the 2000s. Four-digit years pass through the same
    // rule.
    const int year = lastTwo > 40 ? 1900 + lastTwo : 2000 + lastTwo;
    if (!IsValidCalendarDate(yearText.size() == 2 ? year : typedYear, month, day))
        return false;
    // Assigned only after every check, so a refused text leaves the caller's date untouched.
    date = {year, month, day};
    return true;
}

QString TrailingBlanksRemoved(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

} // namespace

DateFieldResult NormaliseDateField(const QString& text, const QString& entryValue,
                                   EntryWindow variant, const QDate& today) {
    DateFieldResult result;
    const bool edit = variant == EntryWindow::Edit;
    // An untouched empty mask in the edit window returns early, with no date parts, day number or
    // weekday filled in.
    if (edit && text == EmptyDateField) {
        result.unchanged = true;
        result.text = text;
        return result;
    }

    const QString todayLong = FormatPicture(today, QStringLiteral("mm/dd/yyyy"));
    const QString entry = TrailingBlanksRemoved(entryValue);
    TypedDate date;
    // In the edit window the field falls back to what it showed before; that
    // text is used only when it is itself a date, so a damaged entry value can
    // never be stored.
    const bool entryIsDate = NumericValue(entry) != 0 && ReadTypedDate(entry, date);

    QString typed;
    // NumericValue stops at the first separator, so the month alone decides whether the field
    // counts as blank.
    if (NumericValue(text) == 0) {
        if (!edit)
            typed = FormatPicture(today, QStringLiteral("mm/dd/yy"));
        else
            typed = NumericValue(entry) != 0 ? entry : todayLong;
    } else {
        typed = TrailingBlanksRemoved(text);
    }

    // With entry value 03/15/2001, an edit to 02/30/2001 sets the message flag and restores
    // 03/15/2001; the Add window takes today instead.
    if (!ReadTypedDate(typed, date)) {
        result.invalidDateMessage = true;
        typed = edit && entryIsDate ? entry : todayLong;
        ReadTypedDate(typed, date);
    }

    result.year = date.year;
    result.month = date.month;
    result.day = date.day;
    result.text = FormatPicture(date.month, QStringLiteral("00\\/")) +
                  FormatPicture(date.day, QStringLiteral("00\\/")) +
                  FormatPicture(date.year, QStringLiteral("0000"));
    // Uses the year after the century rule, so the weekday belongs to the date shown in
    // result.text.
    const QDate shown(date.year, date.month, date.day);
    result.dayNumber = DayNumber(shown);
    result.weekday = FormatPicture(shown, QStringLiteral("dddd"));
    return result;
}

// Text already at or over the width is returned whole, never cut.
QString PadLeft(const QString& text, int width) {
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), u' ') + text;
}

QString ProfitPercentText(double fraction) {
    // The limit is a fraction, so 99 means 9900%. Below it one decimal is shown, 0.125 as 12.5%
    // and -0.125 as (12.5%); from there on, whole percents with thousands separators.
    if (std::abs(fraction) < 99)
        return FormatPicture(fraction, QStringLiteral("##0.0%;(##0.0%)"));
    return FormatPicture(fraction, QStringLiteral("###,###,##0%;(###,###,##0%)"));
}
