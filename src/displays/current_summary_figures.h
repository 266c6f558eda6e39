// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/window_figures.h"
#include "displays/grid_cells.h"
#include "records/income_entry.h"
#include "records/investment_record.h"

// The figures of the current investments summary grid (DCForm): every open
// investment valued at its current price, then (unless the window runs
// "current only") the investments completed this year, an average and a
// totals row of the open ones, and the summary labels under the grid.

// The grid's columns.
namespace SummaryColumn {
enum {
    Number,
    Type,
    Name,
    Items,
    Symbol,
    DivPercent,
    PE,
    BuyDate,
    SellDate,
    Days,
    InvPrice,
    CurPrice,
    ProfitLoss,
    Invested,
    InvValue,
    Count
};
}
QStringList CurrentSummaryHeadings();

// The four views: columns 0 to 6 always, and three more each.
enum class SummaryView { ProfitLoss, DateDetails, AmountInvested, CurrentValue };
QString SummaryCaption(SummaryView view);
// Columns 7 to 14 that the view shows; the others of them are hidden.
std::vector<int> SummaryViewColumns(SummaryView view);

enum class SummaryRowKind { Skipped, Current, SoldThisYear };
// How a record takes part: current (an open purchase or short sale), sold
// this year (a closed record bought or sold in the current year), or not.
SummaryRowKind SummaryRowKindOf(const InvestmentRecord& record, int currentYear, bool withYTD);

// One row's values.
struct SummaryRowValues {
    double proceeds = 0;
    double cost = 0; // negative: money paid out
    double profit = 0;
    int days = 0;
    double invested = 0;
    double value = 0;
};
SummaryRowValues SummaryValuesOf(const InvestmentRecord& record, SummaryRowKind kind, int today);

struct CurrentSummaryFigures {
    GridContents grid;
    // NoCurr, TTLRec, TTLSold, TTLinv, SoldYear, YTDPL, TTLYTDPL.
    WindowFigures labels;
    int currentRows = 0;
    int soldRows = 0;
};

// The figures of the records given (all records of the file, in order), for
// today's date; withYTD false is the "current only" variant.
//
// With the income entries, the income columns follow the designed ones
// (SummaryColumn::Count on, IncomeColumn order): each security's income of
// every date on its first current row (its first row when it has none
// current), its total return over its rows of that kind, and its yield on
// what they invested over the last twelve months' income. The totals row
// sums the current rows' securities; the labels TTLIncome and TTLReturn
// give the income of every security shown and the total + YTD P/L with
// what they paid out.
CurrentSummaryFigures CurrentSummary(const std::vector<NumberedRecord>& records, const QDate& today,
                                     bool withYTD,
                                     const std::vector<IncomeEntry>* income = nullptr);

inline const QString SummaryDoneCaption =
    QStringLiteral("Current Investment Data Display Complete");
