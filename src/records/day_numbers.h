// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Day numbers count days as the classic date serial does: 30 December 1899 is
// day 0, so 1 January 1900 is day 2. A moment is a day number plus the
// fraction of the day that has passed.

// Day number of a calendar date; 0 when the date is not valid.
int DayNumber(int year, int month, int day);
int DayNumber(const QDate& date);
QDate DateOfDayNumber(int dayNumber);

// Date-time as days (whole part the day number, fraction the time of day).
double DateSerial(const QDateTime& moment);
QDateTime DateTimeOfSerial(double serial);

bool IsValidCalendarDate(int year, int month, int day);

// English names, whatever the system's language.
QString WeekdayName(const QDate& date); // "Monday"
QString MonthName(int month);           // "January"
QString MonthAbbreviation(int month);   // "Jan"
