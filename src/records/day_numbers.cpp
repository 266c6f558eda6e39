// SPDX-License-Identifier: GPL-3.0-or-later
#include "day_numbers.h"

#include <array>
#include <cmath>

namespace {

// Converts between calendar dates and day numbers counted from a fixed day 0, and supplies English
// names for weekdays and months. The conversions go through QDate's Julian day, shifted by this
// constant, so 1 January 1900 is day 2. Serials add the time of day as a fraction of a day. Dates
// and months that are not valid give 0 or an empty text instead of an error.
constexpr qint64 JulianDayOfDayZero = 2415019; // 30 December 1899

constexpr std::array<const char*, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

constexpr std::array<const char*, 7> WeekdayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                     "Friday", "Saturday", "Sunday"};

} // namespace

bool IsValidCalendarDate(int year, int month, int day) {
    // QDate also accepts negative years, which are excluded here.
    return year >= 1 && QDate::isValid(year, month, day);
}

// The result 0 is ambiguous: it stands for day 0 itself and for an invalid date.
int DayNumber(const QDate& date) {
    if (!date.isValid())
        return 0;
    return static_cast<int>(date.toJulianDay() - JulianDayOfDayZero);
}

int DayNumber(int year, int month, int day) {
    if (!IsValidCalendarDate(year, month, day))
        return 0;
    return DayNumber(QDate(year, month, day));
}

QDate DateOfDayNumber(int dayNumber) {
    return QDate::fromJulianDay(dayNumber + JulianDayOfDayZero);
}

double DateSerial(const QDateTime& moment) {
    const QTime time = moment.time();
    // Noon is 43200000 / 86400000 = 0.5, so noon on 1 January 1900 has the serial 2.5.
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    return DayNumber(moment.date()) + fraction;
}

QDateTime DateTimeOfSerial(double serial) {
    // Before day 0 the whole part still counts the days (backwards) and the
    // fraction the time of day (forwards): -1.25 is 29 December 1899, 6 am.
    const double whole = std::trunc(serial);
    const QDate date = DateOfDayNumber(static_cast<int>(whole));
    const int msecs = static_cast<int>(std::lround(std::fabs(serial - whole) * 86400000.0));
    // Rounding can yield a full 86400000 milliseconds, which is no valid QTime; adding to midnight
    // carries it into the next day.
    return QDateTime(date, QTime(0, 0)).addMSecs(msecs);
}

QString WeekdayName(const QDate& date) {
    if (!date.isValid())
        return {};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the shift to an index from 0.
    return QString::fromLatin1(WeekdayNames[static_cast<size_t>(date.dayOfWeek() - 1)]);
}

QString MonthName(int month) {
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(MonthNames[static_cast<size_t>(month - 1)]);
}

QString MonthAbbreviation(int month) {
    // A month outside 1 to 12 stays empty here too.
    return MonthName(month).left(3);
}
