// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar_figures.h"

#include "records/day_numbers.h"
#include "records/number_text.h"

CalendarMonth CalendarMonthOf(int year, int month) {
    // A year or month that QDate rejects, such as month 13, gives offset 0 and 0 days, so
    // CalendarDayAt then finds no day in any cell.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    // QDate counts Monday as 1 and Sunday as 7; the grid starts on Sunday.
    return {first.dayOfWeek() % 7, first.daysInMonth()};
}

int CalendarCellOfDay(int day, const CalendarMonth& month) {
    // A month starting on a Wednesday has offset 3, so its day 1 lands in cell 4: column 4, row 1.
    return day + month.offset;
}

int CalendarColumnOfCell(int cell) {
    return (cell - 1) % 7 + 1;
}

int CalendarRowOfCell(int cell) {
    return (cell - 1) / 7 + 1;
}

int CalendarDayAt(int column, int row, const CalendarMonth& month) {
    if (column < 1 || column > 7 || row < 1 || row > 6)
        return 0;
    // Undoes CalendarCellOfDay: with offset 3, column 4 of row 1 is cell 4 and so day 1, while
    // column 3 gives 0, no day.
    const int day = (row - 1) * 7 + column - month.offset;
    return day >= 1 && day <= month.days ? day : 0;
}

QString CalendarTitle(int year, int month) {
    const QString name = month >= 1 && month <= 12 ? MonthName(month) : QStringLiteral("???");
    // NumberText brings the blank before the year, so only the comma is added here.
    return name + QLatin1Char(',') + NumberText(year);
}

QStringList CalendarDayNames(bool narrow) {
    QStringList names{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                      QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                      QStringLiteral("Sat")};
    if (narrow)
        for (QString& name : names)
            name.truncate(2);
    return names;
}
