#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "core/message.h"
#include "core/window_figures.h"
#include "displays/current_summary_figures.h"
#include "displays/grid_cells.h"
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
InvestmentGridFigures InvestmentGrid(const std::vector<NumberedRecord>& shown, int readCount,
                                     const RecordSelection& selection, const QDate& today);
