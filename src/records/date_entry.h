// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include "records/entry_pictures.h"

// Date entry fields are masked "99/99/9999" and read "  -  -    " when empty.
inline const QString EmptyDateField = QStringLiteral("  -  -    ");

struct DateFieldResult {
    bool unchanged = false; // edit variant: the empty mask is left alone
    QString text;           // what the field shows now, e.g. "03/15/1993"
    int year = 0;           // with century
    int month = 0;
    int day = 0;
    int dayNumber = 0;               // see day_numbers.h
    QString weekday;                 // "Monday"; for the label beside the field
    bool invalidDateMessage = false; // the caller shows its "not valid" message
                                     // and gives the field the focus again
};

// The century of a one- or two-digit year (0-99): 41-99 are 1941-1999, 0-40
// are 2000-2040. Every field that takes a short year uses this one rule.
int YearWithCentury(int twoDigitYear);

// Runs when a date field loses the focus. text is what the field shows now,
// entryValue what it showed when it received the focus.
DateFieldResult NormaliseDateField(const QString& text, const QString& entryValue,
                                   EntryWindow variant, const QDate& today);
