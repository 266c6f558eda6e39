// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/year_analysis_figures.h"

#include "core/blank_trimming.h"
#include "reports/record_coverage.h"
#include "reports/record_selection_figures.h"

// Turns the text of the year box into an entry that tells blank text, a refused year and an
// accepted one apart, and supplies the message for a year left out.
YearEntry ReadYearEntry(const QString& text) {
    YearEntry entry;
    entry.empty = WithoutTrailingBlanks(text).isEmpty();
    if (entry.empty)
        return entry;
    entry.typed = LeadingNumber(text);
    entry.year = AnalysisYearOf(entry.typed);
    return entry;
}

Message EnterDesiredYearMessage() {
    return {QStringLiteral("Enter Desired Year"), QStringLiteral("Year Input Error"),
            MessageStyle::IconInformation};
}
