// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

#include "core/message.h"

// The checks of the two analysis selection windows (DispAnalysis for the
// screen, PTAnalysis for the printer).

struct YearEntry {
    bool empty = false;      // nothing but blanks: the year box gets the focus
    int typed = 0;           // the leading digits' value
    std::optional<int> year; // the four-digit year, when accepted
};
// Reads the year box: 93 gives 1993, 5 gives 2005, 1900 to 2100 as typed;
// anything else is refused.
YearEntry ReadYearEntry(const QString& text);

// PTAnalysis only; the display window stays silent on an empty year.
Message EnterDesiredYearMessage();
