// SPDX-License-Identifier: GPL-3.0-or-later
// The picture notation every window and report formats its figures with.
//
// A picture is either numeric or a date/time picture; the kind is told by its
// unescaped characters:
//  - numeric when it has a digit place ("0" or "#") and none of the date and
//    time letters d, y, h, n, s or an "am/pm" / "a/p" marker. Any other letter
//    is then shown as it stands, so the "K" and "M" of "$###,###K" and
//    "##,##0M" are literals (an "m" only means a month in a picture that has no
//    digit places);
//  - otherwise a date/time picture when it has one of those letters or an "m";
//  - otherwise a numeric picture of literals alone.
// A backslash shows the next character as it stands in either kind.

#include "records/format_picture.h"
#include "format_picture_engine.h"

#include "day_numbers.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace {

// ---------------------------------------------------------------------------
// Decimal digits

void StripZeros(DecimalDigits& number) {
    // Brings a number to one form, which stands for 0.digits x 10^exponent: no zeros at either
    // end, and no digits at all for zero. Dropping a leading zero lowers the exponent by one,
    // dropping a trailing zero leaves it alone: "0050" with exponent 4 becomes "5" with exponent
    // 2, still 50.
    const auto first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        number.digits.clear();
        number.exponent = 0;
        // Clearing the sign here makes a double's -0.0 print as plain zero.
        number.negative = false;
        return;
    }
    number.digits.erase(0, first);
    number.exponent -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

// Reads the "d.ddde+xx" text of std::to_chars in scientific form.
DecimalDigits FromScientific(const char* begin, const char* end, bool negative) {
    DecimalDigits number;
    number.negative = negative;
    const char* p = begin;
    // The point is skipped rather than recorded, because scientific form has it right after the
    // first digit.
    for (; p != end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            number.digits.push_back(*p);
    }
    int exponent = 0;
    if (p != end) {
        ++p;
        // std::from_chars accepts a "-" but not a "+", so the plus sign is stepped over by hand.
        if (p != end && *p == '+')
            ++p;
        std::from_chars(p, end, exponent);
    }
    // The text has its point after the first digit, DecimalDigits before it, hence the 1 added:
    // 12.5 arrives as "1.25e+01" and becomes "125" with exponent 2.
    number.exponent = exponent + 1;
    StripZeros(number);
    return number;
}

// ---------------------------------------------------------------------------
// Rounding

struct RoundedNumber {
    std::string integer;  // whole part without leading zeros; empty when 0
    std::string fraction; // exactly the requested number of decimals
    bool zero = true;
};

// The magnitude x 10^shift rounded to the decimals, halves away from zero.
RoundedNumber Round(const DecimalDigits& number, int shift, int decimals) {
    RoundedNumber rounded;
    std::string digits = number.digits;
    // The shift moves the point only, so a percentage is scaled without any floating-point
    // multiplication.
    int exponent = number.exponent + shift;
    if (!digits.empty()) {
        // The number of stored digits that stay; the digit after them decides the rounding. 12.345
        // at two decimals is "12345" with exponent 2, so keep is 4, the last 5 rounds up, and
        // "1235" gives 12.35.
        const int keep = exponent + decimals;
        // The first stored digit lies beyond the first dropped place, so the value is under half a
        // unit and becomes zero: 0.004 at one decimal has exponent -2 and keep -1. With keep at 0
        // the first digit itself decides, so 0.05 still rounds up to 0.1.
        if (keep < 0) {
            digits.clear();
        } else if (keep < static_cast<int>(digits.size())) {
            const bool up = digits[static_cast<size_t>(keep)] >= '5';
            digits.resize(static_cast<size_t>(keep));
            if (up) {
                // The carry runs left through the nines, turning each into 0, until a digit can
                // take it.
                int i = keep - 1;
                while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
                    digits[static_cast<size_t>(i)] = '0';
                    --i;
                }
                if (i >= 0) {
                    ++digits[static_cast<size_t>(i)];
                } else {
                    // No digit was left to take the carry, so a new leading 1 is added and the
                    // point moves with it: 9.96 at one decimal goes from "99" to "00" to "100"
                    // with exponent 2, which is 10.0.
                    digits.insert(digits.begin(), '1');
                    ++exponent;
                }
            }
        }
    }
    // Tested after rounding, so that a small value rounded away counts as zero too; FormatNumber
    // chooses its section by this.
    rounded.zero = digits.find_first_not_of('0') == std::string::npos;
    if (rounded.zero) {
        rounded.fraction.assign(static_cast<size_t>(decimals), '0');
        return rounded;
    }
    // Places outside the stored digits read as 0. This fills in the zeros StripZeros removed (1500
    // is "15" with exponent 4) and those right after the point (0.05 has exponent -1, so its first
    // decimal is asked for at index -1).
    const auto digitAt = [&](int index) {
        return index >= 0 && index < static_cast<int>(digits.size())
                   ? digits[static_cast<size_t>(index)]
                   : '0';
    };
    for (int i = 0; i < exponent; ++i)
        rounded.integer.push_back(digitAt(i));
    const auto first = rounded.integer.find_first_not_of('0');
    rounded.integer.erase(0, first == std::string::npos ? rounded.integer.size() : first);
    for (int j = 0; j < decimals; ++j)
        rounded.fraction.push_back(digitAt(exponent + j));
    return rounded;
}

// ---------------------------------------------------------------------------
// Numeric pictures

enum class ItemKind { Zero, Hash, Point, Comma, Group, Literal };

// One element of a picture in the order it is shown. A comma is stored as Comma first and settled
// as Group or Literal once the number of places before the point is known.
struct Item {
    ItemKind kind;
    QChar ch;
};

struct NumericSection {
    QVarLengthArray<Item, 32> items;
    int integerPlaces = 0;
    int minimumIntegerDigits = 0; // from the first "0" before the point onwards
    int decimalPlaces = 0;
    int requiredDecimals = 0; // up to the last "0" after the point
    // How many unescaped "%" the section has; each multiplies the value by 100.
    int percent = 0;
    bool grouping = false;
};

// Works in two passes: the first turns characters into items and counts the places, the second
// settles the commas and the minimum of whole digits, which both need the final count of places
// before the point.
NumericSection ParseNumericSection(QStringView text) {
    NumericSection section;
    bool seenPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The escaped character becomes a literal before any other test sees it, so "\%" is shown
        // without scaling the value. A backslash at the very end shows nothing.
        if (c == u'\\') {
            if (++i < text.size())
                section.items.append({ItemKind::Literal, text[i]});
        } else if (c == u'0' || c == u'#') {
            const ItemKind kind = c == u'0' ? ItemKind::Zero : ItemKind::Hash;
            section.items.append({kind, c});
            if (seenPoint) {
                ++section.decimalPlaces;
                // Overwritten at each "0", so it ends as the position of the last one: "0.0#" has
                // two decimal places, of which one is required.
                if (kind == ItemKind::Zero)
                    section.requiredDecimals = section.decimalPlaces;
            } else {
                ++section.integerPlaces;
            }
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            section.items.append({ItemKind::Point, c});
        } else if (c == u',' && !seenPoint) {
            section.items.append({ItemKind::Comma, c});
        } else {
            // The sign is counted for scaling and also kept as a literal, so it is still shown
            // where it stands.
            if (c == u'%')
                ++section.percent;
            section.items.append({ItemKind::Literal, c});
        }
    }

    // Commas with digit places on both sides ask for thousands separators and
    // are not shown themselves; any other comma is shown as it stands.
    int placesSeen = 0;
    bool firstZeroFound = false;
    for (Item& item : section.items) {
        if (item.kind == ItemKind::Point)
            break;
        if (item.kind == ItemKind::Zero || item.kind == ItemKind::Hash) {
            if (item.kind == ItemKind::Zero && !firstZeroFound) {
                firstZeroFound = true;
                // From the first "0" on, every place must show a digit, even one written as "#":
                // "#,##0" requires one digit, "0##" three.
                section.minimumIntegerDigits = section.integerPlaces - placesSeen;
            }
            ++placesSeen;
        } else if (item.kind == ItemKind::Comma) {
            // A comma before the first or after the last place does not group: in "#,##0" it asks
            // for separators, in "##0,K" it is printed.
            if (placesSeen > 0 && placesSeen < section.integerPlaces) {
                item.kind = ItemKind::Group;
                section.grouping = true;
            } else {
                item.kind = ItemKind::Literal;
            }
        }
    }
    if (!firstZeroFound)
        section.minimumIntegerDigits = 0;
    return section;
}

// Walks the items once and fills the digits into their places. The number must have been rounded
// to this section's decimalPlaces, since its fraction is indexed by them. For example, 1234.5 in
// "$#,##0.00" has four whole places and gives "$1,234.50".
QString LayOut(const NumericSection& section, const RoundedNumber& number) {
    // A whole part of zero is an empty string, so it shows digits only where the picture has a
    // "0": 0.5 is ".5" in "#.0" but "0.5" in "0.0".
    const int shown =
        std::max(static_cast<int>(number.integer.size()), section.minimumIntegerDigits);
    std::string integer = number.integer;
    integer.insert(0, static_cast<size_t>(shown) - number.integer.size(), '0');

    // Zeros at the end are dropped only from the optional "#" places: 1.5 in "0.00#" stays "1.50".
    // The point itself is still written, so 1 in "0.##" is "1.".
    int fractionShown = section.decimalPlaces;
    while (fractionShown > section.requiredDecimals &&
           number.fraction[static_cast<size_t>(fractionShown - 1)] == '0')
        --fractionShown;

    QString out;
    out.reserve(section.items.size() + shown + shown / 3 + 2);
    const auto digit = [&](int place) { // place counted from the right, from 0
        out.append(QLatin1Char(integer[static_cast<size_t>(shown - 1 - place)]));
        // The separator follows from the digit's distance to the point, not from where the comma
        // stands in the picture; one grouping comma therefore separates all the thousands.
        if (section.grouping && place > 0 && place % 3 == 0)
            out.append(u',');
    };

    int integerIndex = 0;
    int decimalIndex = 0;
    bool afterPoint = false;
    for (const Item& item : section.items) {
        switch (item.kind) {
        case ItemKind::Zero:
        case ItemKind::Hash:
            if (afterPoint) {
                if (decimalIndex < fractionShown)
                    out.append(QLatin1Char(number.fraction[static_cast<size_t>(decimalIndex)]));
                ++decimalIndex;
            } else {
                const int place = section.integerPlaces - 1 - integerIndex;
                // A value too long for its picture is not cut: 12345 in "#0" writes 1, 2 and 3 at
                // the first place, then 4 and 5.
                if (integerIndex == 0) {
                    // digits beyond the picture's places all go in front
                    for (int extra = shown - 1; extra > place; --extra)
                        digit(extra);
                }
                // A place without a digit writes nothing, not even a blank, so 5 in "###" is just
                // "5".
                if (place < shown)
                    digit(place);
                ++integerIndex;
            }
            break;
        case ItemKind::Point:
            // Without a place before the point, the whole digits have no item of their own and are
            // written here: 12.5 in ".00" is "12.50".
            if (section.integerPlaces == 0) {
                for (int place = shown - 1; place >= 0; --place)
                    digit(place);
            }
            out.append(u'.');
            afterPoint = true;
            break;
        case ItemKind::Literal:
            out.append(item.ch);
            break;
        case ItemKind::Comma:
        case ItemKind::Group:
            break;
        }
    }
    return out;
}

QString FormatNumber(const DecimalDigits& number, QStringView picture) {
    if (!number.finite)
        return {};

    // Positive and zero; negative; zero (optional). Further sections are
    // ignored.
    QVarLengthArray<QStringView, 3> sections;
    for (qsizetype start = 0; sections.size() < 3;) {
        qsizetype end = start;
        // Steps over an escaped character together with its backslash, so "\;" does not end a
        // section. With a backslash at the end of the picture this runs one past it, which the
        // std::min below takes back.
        while (end < picture.size() && picture[end] != u';')
            end += picture[end] == u'\\' ? 2 : 1;
        end = std::min(end, picture.size());
        sections.append(picture.mid(start, end - start));
        if (end == picture.size())
            break;
        start = end + 1;
    }

    // An empty section counts as absent: with "0;" a negative number uses the first section and
    // gets a minus sign.
    const bool hasNegativeSection = sections.size() > 1 && !sections[1].isEmpty();
    const bool hasZeroSection = sections.size() > 2 && !sections[2].isEmpty();
    const bool useNegativeSection = number.negative && hasNegativeSection;

    const NumericSection chosen = ParseNumericSection(sections[useNegativeSection ? 1 : 0]);
    // Rounding uses the decimals of the section chosen by sign, before it is known whether the
    // result is zero.
    const RoundedNumber rounded = Round(number, 2 * chosen.percent, chosen.decimalPlaces);
    if (rounded.zero) {
        // A value that rounds to nothing shows as zero, never as "-0".
        const NumericSection zero = hasZeroSection || useNegativeSection
                                        ? ParseNumericSection(sections[hasZeroSection ? 2 : 0])
                                        : chosen;
        // Zero is rounded afresh because the section now used may have other decimals. In
        // "0.00;(0.00)", -0.001 rounds to zero in the second section and is shown by the first, as
        // "0.00" without parentheses.
        return LayOut(zero, Round(DecimalDigits{}, 0, zero.decimalPlaces));
    }
    QString text = LayOut(chosen, rounded);
    // The minus sign goes in front of the whole text, literals included: -5 in "$0" is "-$5". A
    // negative section brings its own marks, so nothing is added there.
    if (number.negative && !useNegativeSection)
        text.prepend(u'-');
    return text;
}

// ---------------------------------------------------------------------------
// Date and time pictures

enum class Token { Literal, Day, Month, Minute, Year, Hour, Second, AmPm, AP };

struct DatePart {
    Token token;
    int count = 0;
    QString text; // a literal's characters; the picture's spelling of am/pm
};

// Near the end of the picture mid() returns fewer characters, which cannot equal the marker, so no
// length check is needed.
bool MatchesAt(QStringView picture, qsizetype at, QLatin1StringView marker) {
    return picture.mid(at, marker.size()).compare(marker, Qt::CaseInsensitive) == 0;
}

// Splits the picture into runs of one letter, am/pm markers and literals, then decides which runs
// of "m" mean minutes. That second step needs the whole list, as it looks at the neighbours on
// both sides.
QVarLengthArray<DatePart, 16> ParseDatePicture(QStringView picture) {
    QVarLengthArray<DatePart, 16> parts;
    const auto literal = [&](QChar c) {
        if (parts.isEmpty() || parts.back().token != Token::Literal)
            parts.append({Token::Literal, 0, QString()});
        parts.back().text.append(c);
    };
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        const char16_t lower = c.toLower().unicode();
        Token token = Token::Literal;
        switch (lower) {
        case u'd':
            token = Token::Day;
            break;
        case u'm':
            token = Token::Month;
            break;
        case u'y':
            token = Token::Year;
            break;
        case u'h':
            token = Token::Hour;
            break;
        case u'n':
            token = Token::Minute;
            break;
        case u's':
            token = Token::Second;
            break;
        default:
            break;
        }
        if (c == u'\\') {
            if (++i < picture.size())
                literal(picture[i]);
        } else if (token != Token::Literal) {
            // The length of the run selects the form shown, and upper and lower case count as the
            // same letter: "yyyy" is one Year part with count 4.
            qsizetype run = 1;
            while (i + run < picture.size() && picture[i + run].toLower() == QChar(lower))
                ++run;
            parts.append({token, static_cast<int>(run), QString()});
            i += run - 1;
        } else if (lower == u'a' && MatchesAt(picture, i, QLatin1StringView("am/pm"))) {
            // The marker is kept as spelled, since its case decides the case of the output. All
            // its characters are consumed here, so its "m" is not read as a month.
            parts.append({Token::AmPm, 0, picture.mid(i, 5).toString()});
            i += 4;
        } else if (lower == u'a' && MatchesAt(picture, i, QLatin1StringView("a/p"))) {
            parts.append({Token::AP, 0, picture.mid(i, 3).toString()});
            i += 2;
        } else {
            literal(c);
        }
    }

    // "m" and "mm" are minutes right after an hour or right before seconds.
    Token previous = Token::Literal;
    // Literals between the parts are passed over: in "h:mm" the colon does not hide the hour, so
    // "mm" is minutes, while in "mm/dd" it stays the month. Runs of three or more remain month
    // names.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        DatePart& part = parts[i];
        if (part.token == Token::Literal)
            continue;
        if (part.token == Token::Month && part.count <= 2) {
            Token next = Token::Literal;
            for (qsizetype j = i + 1; j < parts.size() && next == Token::Literal; ++j)
                next = parts[j].token;
            if (previous == Token::Hour || next == Token::Second)
                part.token = Token::Minute;
        }
        previous = part.token;
    }
    return parts;
}

QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

// The letter of "am"/"pm" in the case the picture wrote it in.
QChar InCaseOf(QChar model, char16_t letter) {
    return model.isUpper() ? QChar(letter).toUpper() : QChar(letter);
}

QString FormatDateParts(const QDate& date, const QTime& time, QStringView picture) {
    const auto parts = ParseDatePicture(picture);
    // Found out in advance because the marker usually stands after the hour it affects.
    bool twelveHour = false;
    for (const DatePart& part : parts)
        twelveHour = twelveHour || part.token == Token::AmPm || part.token == Token::AP;
    const bool afternoon = time.hour() >= 12;

    QString out;
    for (const DatePart& part : parts) {
        switch (part.token) {
        case Token::Literal:
            out += part.text;
            break;
        case Token::Day:
            if (part.count == 1)
                out += QString::number(date.day());
            else if (part.count == 2)
                out += TwoDigits(date.day());
            else if (part.count == 3)
                out += WeekdayName(date).left(3);
            else
                out += WeekdayName(date);
            break;
        case Token::Month:
            if (part.count == 1)
                out += QString::number(date.month());
            else if (part.count == 2)
                out += TwoDigits(date.month());
            else if (part.count == 3)
                out += MonthAbbreviation(date.month());
            else
                out += MonthName(date.month());
            break;
        case Token::Year:
            // A single "y" is the day of the year, so 1 February gives 32; "yy" and "yyy" give the
            // last two digits of the year.
            if (part.count == 1)
                out += QString::number(date.dayOfYear());
            else if (part.count <= 3)
                out += TwoDigits(std::abs(date.year()) % 100);
            else
                out += QString::number(date.year()).rightJustified(4, u'0');
            break;
        case Token::Hour: {
            int hour = time.hour();
            // Hours 0 and 12 both show as 12, and 13 as 1.
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += part.count == 1 ? QString::number(hour) : TwoDigits(hour);
            break;
        }
        case Token::Minute:
            out += part.count == 1 ? QString::number(time.minute()) : TwoDigits(time.minute());
            break;
        case Token::Second:
            out += part.count == 1 ? QString::number(time.second()) : TwoDigits(time.second());
            break;
        case Token::AmPm: {
            // "am/pm": the first letter's case from "a" or "p", the second's
            // from the "m" beside it.
            const qsizetype at = afternoon ? 3 : 0;
            out += InCaseOf(part.text[at], afternoon ? u'p' : u'a');
            out += InCaseOf(part.text[at + 1], u'm');
            break;
        }
        case Token::AP:
            out += InCaseOf(part.text[afternoon ? 2 : 0], afternoon ? u'p' : u'a');
            break;
        }
    }
    return out;
}

enum class PictureKind { Numeric, DateTime };

// Decides which formatter reads the picture, using the same escape rule as both of them; the two
// must stay in step.
PictureKind KindOf(QStringView picture) {
    bool digitPlaces = false;
    bool dateLetters = false;
    bool monthLetters = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'\\') {
            ++i;
            continue;
        }
        switch (c.toLower().unicode()) {
        case u'0':
        case u'#':
            digitPlaces = true;
            break;
        case u'd':
        case u'y':
        case u'h':
        case u'n':
        case u's':
            dateLetters = true;
            break;
        case u'm':
            monthLetters = true;
            break;
        case u'a':
            if (MatchesAt(picture, i, QLatin1StringView("am/pm")) ||
                MatchesAt(picture, i, QLatin1StringView("a/p")))
                dateLetters = true;
            break;
        default:
            break;
        }
    }
    // A date letter outweighs digit places. A picture such as "0 shares" therefore counts as a
    // date picture because of its "s" and "h", unless those letters are escaped.
    if (digitPlaces && !dateLetters)
        return PictureKind::Numeric;
    return dateLetters || monthLetters ? PictureKind::DateTime : PictureKind::Numeric;
}

// The form used for an empty picture. The time is left out at exactly midnight, so callers pass
// times in whole seconds; a stray millisecond would otherwise show as 12:00:00 AM.
QString GeneralDateText(const QDate& date, const QTime& time) {
    QString text = FormatDateParts(date, time, u"m/d/yyyy");
    if (time != QTime(0, 0))
        text += FormatDateParts(date, time, u" h:nn:ss AM/PM");
    return text;
}

// A date serial: the whole part is the day number (see day_numbers.h), the
// fraction the time of day, rounded to the second. As with any date serial, a
// negative value counts its days backwards and its time forwards.
QString FormatSerial(double serial, QStringView picture) {
    constexpr double FirstDay = -657434.0; // 1 January 100
    constexpr double LastDay = 2958465.0;  // 31 December 9999
    // The limits reach almost a day beyond the first and last day because truncation goes towards
    // zero: 2958465.75 is still the last day, at 18:00, and -657434.5 is still the first.
    if (!std::isfinite(serial) || serial <= FirstDay - 1 || serial >= LastDay + 1)
        return {};
    const double whole = std::trunc(serial);
    int day = static_cast<int>(whole);
    // The fraction counts without its sign: -1.25 is day -1 at 6:00.
    qint64 seconds = std::llround(std::fabs(serial - whole) * 86400.0);
    // Rounding can fill up the day: 1.999999 gives 86400 seconds and must become day 2 at
    // midnight. QTime::addSecs wraps around, so without the carry it would show as midnight of day
    // 1. Below zero the day moves further down, in line with the backwards count.
    if (seconds >= 86400) {
        seconds -= 86400;
        day += serial < 0 ? -1 : 1;
    }
    const QDate date = DateOfDayNumber(day);
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    if (picture.isEmpty())
        return GeneralDateText(date, time);
    return FormatDateParts(date, time, picture);
}

// Drops the milliseconds, so a moment's time is cut to the second, whereas FormatSerial rounds a
// serial's.
QTime WholeSeconds(const QTime& time) {
    return QTime(time.hour(), time.minute(), time.second());
}

} // namespace

// ---------------------------------------------------------------------------

DecimalDigits DigitsOfDouble(double value) {
    // Infinity and NaN carry no digits, only their flags: FormatNumber returns an empty text for
    // them, PlainNumberText their names.
    if (!std::isfinite(value)) {
        DecimalDigits number;
        number.finite = false;
        number.notANumber = std::isnan(value);
        number.negative = value < 0;
        return number;
    }
    char text[40];
    // Fourteen decimals in scientific form are 15 significant digits, which hides binary noise
    // before any rounding: 0.1 + 0.2 reads as 0.3, and 1.005, stored slightly below that, still
    // rounds to 1.01 at two decimals.
    const auto end =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 14)
            .ptr;
    return FromScientific(text, end, std::signbit(value));
}

DecimalDigits DigitsOfFloat(float value) {
    if (!std::isfinite(value))
        return DigitsOfDouble(static_cast<double>(value));
    char text[40];
    // Without a precision std::to_chars writes the shortest digits that read back as the same
    // float. 0.1f stays 0.1, while widened to double it would show as 0.100000001490116.
    const auto end =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific)
            .ptr;
    return FromScientific(text, end, std::signbit(value));
}

DecimalDigits DigitsOfInteger(qint64 value) {
    DecimalDigits number;
    number.negative = value < 0;
    // Negated as unsigned, because the lowest qint64 has no positive counterpart and negating it
    // as signed would overflow.
    const quint64 magnitude =
        value < 0 ? quint64(0) - static_cast<quint64>(value) : static_cast<quint64>(value);
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, magnitude).ptr;
    number.digits.assign(text, end);
    // For a whole number the point stands after the last digit, so the exponent is the digit
    // count; it is set before StripZeros removes trailing zeros.
    number.exponent = static_cast<int>(number.digits.size());
    StripZeros(number);
    return number;
}

DecimalDigits DigitsOfMoney(Money value) {
    // Money counts ten-thousandths, so its digits are those of the raw integer with the point four
    // places further left, exact and without a double between: 123.45 is raw 1234500, "12345" with
    // exponent 7, then 3. Zero keeps exponent 0.
    DecimalDigits number = DigitsOfInteger(value.raw());
    if (!number.digits.empty())
        number.exponent -= 4;
    return number;
}

QString PlainNumberText(const DecimalDigits& number) {
    // Tested first, since a NaN is not finite either and would otherwise be called Infinity.
    if (number.notANumber)
        return QStringLiteral("NaN");
    if (!number.finite)
        return number.negative ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    QString out;
    if (number.negative)
        out.append(u'-');
    if (number.digits.empty())
        return out.append(u'0');
    const QLatin1StringView digits(number.digits.data(),
                                   static_cast<qsizetype>(number.digits.size()));
    const int e = number.exponent;
    const int count = static_cast<int>(digits.size());
    // Up to 15 whole digits and down to 0.00001 are written out; beyond that the form is
    // scientific, with at least two exponent digits. 10^15 has exponent 16 and gives "1E+15",
    // 0.000001 has exponent -5 and gives "1E-06".
    if (e > 15 || e < -4) {
        out.append(digits.front());
        if (count > 1)
            out.append(u'.').append(digits.mid(1));
        out.append(e - 1 < 0 ? QStringLiteral("E-") : QStringLiteral("E+"));
        out.append(TwoDigits(std::abs(e - 1)));
    } else if (e <= 0) {
        // The exponent, zero or negative here, tells how many zeros follow the point: 0.05 is "5"
        // with exponent -1.
        out.append(QStringLiteral("0.")).append(QString(-e, u'0')).append(digits);
    } else if (count <= e) {
        out.append(digits).append(QString(e - count, u'0'));
    } else {
        out.append(digits.left(e)).append(u'.').append(digits.mid(e));
    }
    return out;
}

QString FormatPicture(double value, const QString& picture) {
    if (picture.isEmpty())
        return PlainNumberText(DigitsOfDouble(value));
    if (KindOf(picture) == PictureKind::DateTime)
        return FormatSerial(value, picture);
    return FormatNumber(DigitsOfDouble(value), picture);
}

// The amount becomes a double only for a date picture; the other two ways keep its exact digits.
QString FormatPicture(Money value, const QString& picture) {
    if (picture.isEmpty())
        return PlainNumberText(DigitsOfMoney(value));
    if (KindOf(picture) == PictureKind::DateTime)
        return FormatSerial(value.toReal(), picture);
    return FormatNumber(DigitsOfMoney(value), picture);
}

QString FormatPicture(qint64 value, const QString& picture) {
    if (picture.isEmpty())
        return PlainNumberText(DigitsOfInteger(value));
    if (KindOf(picture) == PictureKind::DateTime)
        return FormatSerial(static_cast<double>(value), picture);
    return FormatNumber(DigitsOfInteger(value), picture);
}

// Needed so that a plain int argument is not ambiguous between the qint64 and double overloads.
QString FormatPicture(int value, const QString& picture) {
    return FormatPicture(static_cast<qint64>(value), picture);
}

QString FormatPicture(const QDateTime& moment, const QString& picture) {
    if (!moment.isValid())
        return {};
    if (picture.isEmpty())
        return GeneralDateText(moment.date(), WholeSeconds(moment.time()));
    // With a numeric picture the moment is shown as its serial number, the time of day being the
    // fraction.
    if (KindOf(picture) == PictureKind::Numeric)
        return FormatNumber(DigitsOfDouble(DateSerial(moment)), picture);
    return FormatDateParts(moment.date(), WholeSeconds(moment.time()), picture);
}

QString FormatPicture(const QDate& date, const QString& picture) {
    if (!date.isValid())
        return {};
    if (picture.isEmpty())
        return GeneralDateText(date, QTime(0, 0));
    if (KindOf(picture) == PictureKind::Numeric)
        return FormatNumber(DigitsOfInteger(DayNumber(date)), picture);
    return FormatDateParts(date, QTime(0, 0), picture);
}
