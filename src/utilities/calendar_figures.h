// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The monthly calendar's layout: a month's days in a grid of 7 columns
// (Sunday first) and 6 rows, cells numbered 1 to 42 from the top left.

struct CalendarMonth {
    int offset = 0; // empty cells before day 1
    int days = 0;   // days in the month
};
CalendarMonth CalendarMonthOf(int year, int month);

// The cell (1 to 42) of a day, and the column and row (from 1) of a cell.
int CalendarCellOfDay(int day, const CalendarMonth& month);
int CalendarColumnOfCell(int cell);
int CalendarRowOfCell(int cell);
// The day in column, row; 0 for a cell before the first or after the last
// day of the month.
int CalendarDayAt(int column, int row, const CalendarMonth& month);

// "December, 2026"; "???" for a month number outside 1 to 12.
QString CalendarTitle(int year, int month);
// "Sun" .. "Sat", or their first two letters when three do not fit.
QStringList CalendarDayNames(bool narrow);

// The years the calendar shows.
inline constexpr int CalendarFirstYear = 1753;
inline constexpr int CalendarLastYear = 2077;
