// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/date_entry.h"

#include "core/blank_trimming.h"
#include "records/day_numbers.h"
#include "records/entry_parsing.h"
#include "records/format_picture.h"

namespace {

struct TypedDate {
    int year = 0; // with the century the two-digit rule gives
    int month = 0;
    int day = 0;
};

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

// Whether anything was typed: a field holding only blanks and separators is
// empty, but "00" in it is a month or day the user typed, and wrong.
bool HasDigits(QStringView text) {
    for (const QChar c : text) {
        if (IsDigit(c))
            return true;
    }
    return false;
}

// A date as typed into the "99/99/9999" mask, trailing blanks removed:
// month, separator, day, separator, then a year of one, two or four digits.
// A year of one or two digits gets its century (41-99 are 1941-1999, 00-40
// are 2000-2040); four digits are the year as typed.
bool ReadTypedDate(QStringView text, TypedDate& date) {
    if (text.size() != 7 && text.size() != 8 && text.size() != 10)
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
    const int year = yearText.size() == 4 ? typedYear : YearWithCentury(typedYear);
    if (!IsValidCalendarDate(year, month, day))
        return false;
    date = {year, month, day};
    return true;
}

} // namespace

int YearWithCentury(int twoDigitYear) {
    return twoDigitYear > 40 ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

DateFieldResult NormaliseDateField(const QString& text, const QString& entryValue,
                                   EntryWindow variant, const QDate& today) {
    DateFieldResult result;
    const bool edit = variant == EntryWindow::Edit;
    if (edit && text == EmptyDateField) {
        result.unchanged = true;
        result.text = text;
        return result;
    }

    const QString todayLong = FormatPicture(today, QStringLiteral("mm/dd/yyyy"));
    const QString entry = WithoutTrailingBlanks(entryValue);
    TypedDate date;
    // A field left empty falls back to what it showed when it received the
    // focus, so passing through it keeps its date; that text is used only
    // when it is itself a date, so a damaged entry value can never be stored.
    const bool entryIsDate = HasDigits(entry) && ReadTypedDate(entry, date);

    // Today is taken with its century: as "mm/dd/yy" it would meet the
    // two-digit rule, which puts any day after 2040 in the 1900s.
    QString typed;
    if (!HasDigits(text)) {
        if (entryIsDate)
            typed = entry;
        else if (!edit)
            typed = todayLong;
        else
            typed = HasDigits(entry) ? entry : todayLong;
    } else {
        typed = WithoutTrailingBlanks(text);
    }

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
    const QDate shown(date.year, date.month, date.day);
    result.dayNumber = DayNumber(shown);
    result.weekday = FormatPicture(shown, QStringLiteral("dddd"));
    return result;
}
