// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/message.h"
#include "core/window_figures.h"
#include "displays/current_summary_figures.h"
#include "displays/grid_cells.h"
#include "records/income_entry.h"
#include "reports/record_coverage.h"

// The figures of the investment display grid (DIForm): the records of a
// record selection or a year analysis with their dates, prices, commissions
// and realised profit or loss, the average and total rows and the summary
// labels.

namespace IndexColumn {
enum {
    Number,
    Type,
    Name,
    Items,
    BuyDate,
    SellDate,
    Days,
    BuyPrice,
    BuyComm,
    SellPrice,
    SellComm,
    ProfitLoss,
    Count
};
}
QStringList InvestmentGridHeadings();

// The window's caption for a selection.
QString InvestmentGridCaption(const RecordSelection& selection);
// The progress panel's caption once the grid is filled.
QString InvestmentGridDoneCaption(SelectionKind kind);

// At most the last 250 records of a range are read.
inline constexpr int InvestmentGridLimit = 250;
Message GridRecordLimitMessage();

// Columns 4 and 5 (dates) with details off; 6, 8 and 10 with details on.
std::vector<int> DetailColumnsShown(bool detailsOn);
std::vector<int> DetailColumnsHidden(bool detailsOn);

// The labels beside the summary figures and their texts before any row is
// shown.
WindowFigures InitialInvestmentGridLabels();

struct InvestmentGridFigures {
    GridContents grid;
    // NoItems, NoCurr, TTLInvest, TTLRec, AmtCurr and, for "PY", the
    // captions Label14, Label13 and Label10.
    WindowFigures labels;
    int shownRows = 0;
    int openRows = 0;
    int completedRows = 0;
    AnalysisTotals totals;
};

// The figures of the records shown (in order), for a grid of readCount
// records read, as of today.
//
// With the income entries, the income columns follow the designed ones
// (IndexColumn::Count on, IncomeColumn order): each security's income on its
// first row, with its total return (the realised profit or loss of its
// completed rows and what it paid out) and its yield on the cost of its
// rows. A year analysis ("SY", "PY") counts the income of its year, yields
// included; the others every entry, and yields on the last twelve months.
// The labels IncLabel / TTLIncome and RetLabel / TTLReturn give the income
// and the profit or loss with it: of the year, every security's (whether the
// file still holds records of it or not), for a year analysis; of the
// securities shown otherwise.
InvestmentGridFigures InvestmentGrid(const std::vector<NumberedRecord>& shown, int readCount,
                                     const RecordSelection& selection, const QDate& today,
                                     const std::vector<IncomeEntry>* income = nullptr);
