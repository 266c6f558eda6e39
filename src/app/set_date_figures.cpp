// SPDX-License-Identifier: GPL-3.0-or-later
#include "set_date_figures.h"

#include "core/blank_trimming.h"
#include "records/entry_parsing.h"
#include "records/format_picture.h"

namespace {

// Characters from (1-based) position, without trailing blanks, and with one
// "0" in front when shorter than two characters.
QString Part(const QString& text, int position, int length) {
    // Text past the end comes back empty and turns into "0"; "5 " turns into "05".
    QString part = WithoutTrailingBlanks(text.mid(position - 1, length));
    if (part.size() < 2)
        part.prepend(u'0');
    return part;
}

} // namespace

std::optional<QDate> ReadDateEntry(const QString& text) {
    const QString s = WithoutTrailingBlanks(text);
    // Characters 3 and 6 are skipped unread, so 03/15/1999 and 03-15-1999 give the same date.
    const double month = NumericValue(Part(s, 1, 2));
    const double day = NumericValue(Part(s, 4, 2));
    // A missing month or day reads as 0 and is turned away here.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const QString yearText = s.mid(6, 4).trimmed();
    if (yearText.isEmpty())
        return std::nullopt;
    // The length of the text decides, not its value: "49" gives 2049 and "50" gives 1950, but
    // "0049" stays 49 and fails the range check.
    double year = NumericValue(yearText);
    // Two digits name a year of this century or the last; four are taken
    // as typed.
    if (yearText.size() <= 2)
        year += year >= 50 ? 1900 : 2000;
    if (year < 1900 || year > 2100)
        return std::nullopt;
    // The day check above lets 02-30 through; isValid catches it.
    const QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> ReadTimeEntry(const QString& text) {
    // An hour or minute left blank is no time at all, not 0: the clock
    // would be set to midnight or to the full hour without anyone asking.
    const auto blank = [&text](int position) {
        return text.mid(position - 1, 2).trimmed().isEmpty();
    };
    if (blank(1) || blank(4))
        return std::nullopt;
    const QString s = WithoutTrailingBlanks(text);
    const double hours = NumericValue(Part(s, 1, 2));
    const double minutes = NumericValue(Part(s, 4, 2));
    double seconds = NumericValue(Part(s, 7, 2));
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    if (seconds < 0 || seconds > 59)
        seconds = 0;
    return QTime(static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds));
}

QString SetDateCaption(ClockPart part) {
    return part == ClockPart::Date ? QStringLiteral("Input System Date:")
                                   : QStringLiteral("Input System Time");
}

QString CurrentClockText(ClockPart part, const QDateTime& now) {
    // In this picture mm is the month, while in Qt's time format below it is the minutes.
    if (part == ClockPart::Date)
        return QStringLiteral("Current System Date:  ") +
               FormatPicture(now.date(), QStringLiteral("mm-dd-yyyy"));
    return QStringLiteral("Current System Time:  ") +
           now.time().toString(QStringLiteral("HH:mm:ss"));
}

QString ClockPrompt(ClockPart part) {
    return part == ClockPart::Date ? QStringLiteral(" Enter Date: ( MM-DD-YYYY )")
                                   : QStringLiteral(" Enter Time: ( HH:MM:SS )");
}

QString EmptyClockEntry(ClockPart part) {
    // The separators stand at positions 3 and 6, which keeps typed digits where the readers look
    // for them.
    return part == ClockPart::Date ? QStringLiteral("  -  -    ") : QStringLiteral("  :  :  ");
}

QString ClockEntryRejectedText(ClockPart part) {
    return part == ClockPart::Date ? QStringLiteral("Date Entered was not Valid")
                                   : QStringLiteral("Time Entered was not Valid");
}
