// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "records/income_figures.h"

// The income lines the index listing and the detail report print when the
// print window's income option asks for them: one under the first record of
// each security that has income, and one in the listing's totals block.

// "     Income of Acme Corp: $110.00  Tax Withheld: $16.50  Return of
// Capital: $0.00  Received: $93.50", on one line.
QString IncomeReportLine(const QString& security, const IncomeTotals& totals);
// " Income Received: $170.00 -- Tax Withheld: $16.50 -- Return of Capital:
// $25.00 -- Profit/Loss + Income: $1,088.50", on one line; profit is the
// totals line's profit or loss.
QString IncomeTotalsLine(const IncomeTotals& totals, Money profit);
