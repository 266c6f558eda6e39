// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/record_coverage.h"

#include <cstdlib>
#include <tuple>

#include "records/date_entry.h"
#include "records/day_numbers.h"
#include "records/investment_file.h"
#include "records/number_text.h"

// Decides which investment records a report or analysis covers and works out their cost, proceeds
// and totals. A buy or sell year of 0 means that trade has not taken place, and the tests for
// open, closed and closing year all rest on this. SelectRecords ties the parts together: RangeRead
// and LastRecordsOf set the record numbers to read, then SearchMatches or AnalysisCovers tests
// each record that could be read. The kinds without an analysis code get an empty text, which
// IsAnalysis relies on.
QString AnalysisCode(SelectionKind kind) {
    switch (kind) {
    case SelectionKind::CurrentHeld:
        return QStringLiteral("CY");
    case SelectionKind::SingleYear:
        return QStringLiteral("SY");
    case SelectionKind::ProfitYear:
        return QStringLiteral("PY");
    case SelectionKind::CurrentPrices:
        return QStringLiteral("CP");
    case SelectionKind::AllRecords:
    case SelectionKind::BeginAt:
    case SelectionKind::Search:
        break;
    }
    return {};
}

// Tries AnalysisCode on each kind in the list, so the codes are written down once. A new analysis
// kind must be added here too. The match is exact, so "py" finds nothing.
std::optional<SelectionKind> AnalysisKindOfCode(const QString& code) {
    for (const SelectionKind kind : {SelectionKind::CurrentHeld, SelectionKind::SingleYear,
                                     SelectionKind::ProfitYear, SelectionKind::CurrentPrices}) {
        if (AnalysisCode(kind) == code)
            return kind;
    }
    return std::nullopt;
}

bool IsAnalysis(SelectionKind kind) {
    return !AnalysisCode(kind).isEmpty();
}

bool IsCurrent(const InvestmentRecord& record) {
    return record.BuyYear == 0 || record.SellYear == 0;
}

bool IsClosed(const InvestmentRecord& record) {
    return !IsCurrent(record);
}

namespace {

// Compared field by field, so a date that is not on the calendar (a damaged
// record) still has a place in the order.
auto BuyDate(const InvestmentRecord& r) {
    return std::make_tuple(r.BuyYear, r.BuyMonth, r.BuyDay);
}
auto SellDate(const InvestmentRecord& r) {
    return std::make_tuple(r.SellYear, r.SellMonth, r.SellDay);
}

} // namespace

// An open record gives false too, so false means a short sale only when the record is known to be
// closed. Two trades on one day count as bought first.
bool BoughtBeforeSold(const InvestmentRecord& record) {
    return IsClosed(record) && BuyDate(record) <= SellDate(record);
}

// The later trade decides: sold in November 2025 and bought back in February 2026 closes in 2026.
// Open records give 0, so callers must rule out a year of 0 before comparing.
int ClosingYear(const InvestmentRecord& record) {
    if (!IsClosed(record))
        return 0;
    return BoughtBeforeSold(record) ? record.SellYear : record.BuyYear;
}

int DaysBetweenTrades(const InvestmentRecord& record) {
    if (!IsClosed(record))
        return 0;
    const int buy = DayNumber(record.BuyYear, record.BuyMonth, record.BuyDay);
    const int sell = DayNumber(record.SellYear, record.SellMonth, record.SellDay);
    if (buy == 0 || sell == 0)
        return 0;
    return std::abs(sell - buy);
}

// The commission raises the cost here and lowers the proceeds below. 100 shares bought at $10 and
// sold at $12, with $5 commission each way, cost $1,005 and bring $1,195, a profit of $190.
Money AnalysisCost(const InvestmentRecord& record) {
    return MoneyTimesShares(record.BuyPrice, record.Shares) + record.BuyCommission;
}

Money AnalysisProceeds(const InvestmentRecord& record) {
    return MoneyTimesShares(record.SellPrice, record.Shares) - record.SellCommission;
}

// Fills in the price of the missing trade on a copy. The years stay 0, so the copy still counts as
// current.
InvestmentRecord AtCurrentPrices(const InvestmentRecord& record) {
    InvestmentRecord valued = record;
    if (record.BuyYear == 0)
        valued.BuyPrice = record.CurrentPrice;
    if (record.SellYear == 0)
        valued.SellPrice = record.CurrentPrice;
    return valued;
}

bool AnalysisCovers(SelectionKind kind, const InvestmentRecord& record, int analysisYear) {
    switch (kind) {
    case SelectionKind::CurrentHeld:
        return IsCurrent(record);
    case SelectionKind::SingleYear:
        // Without the test for 0, an analysis with no year set would match open records by their
        // missing trade.
        return analysisYear != 0 &&
               (record.BuyYear == analysisYear || record.SellYear == analysisYear);
    case SelectionKind::ProfitYear:
        return analysisYear != 0 && ClosingYear(record) == analysisYear;
    case SelectionKind::CurrentPrices:
        return IsCurrent(record) || (analysisYear != 0 && ClosingYear(record) == analysisYear);
    case SelectionKind::AllRecords:
    case SelectionKind::BeginAt:
    case SelectionKind::Search:
        break;
    }
    return true;
}

bool SearchMatches(const InvestmentRecord& record, const QString& searchText,
                   const SearchFields& fields) {
    // Every text contains the empty text, so an empty search would otherwise match all records.
    if (searchText.isEmpty())
        return false;
    const auto holds = [&](const QString& text) { return text.contains(searchText); };
    return (fields.SearchByName && holds(record.Name.toUpper())) ||
           (fields.SearchByType && holds(record.RecordType.toUpper())) ||
           (fields.SearchBySymbol && holds(record.Symbol)) ||
           (fields.SearchBySellYear && holds(NumberText(static_cast<int>(record.SellYear)))) ||
           (fields.SearchByBuyYear && holds(NumberText(static_cast<int>(record.BuyYear))));
}

std::optional<QString> SearchTextOf(const QString& entry) {
    const QString text = entry.trimmed().toUpper();
    if (text.size() < SearchTextMinimum || text.size() > SearchTextMaximum)
        return std::nullopt;
    return text;
}

std::optional<int> AnalysisYearOf(int typedValue) {
    if (typedValue >= 0 && typedValue < 100)
        return YearWithCentury(typedValue);
    if (typedValue >= AnalysisYearFirst && typedValue <= AnalysisYearLast)
        return typedValue;
    return std::nullopt;
}

// Record numbers start at 1 and both ends are included. A first number past the last means nothing
// to read. With 50 records and a start of 60, a graph search reads nothing, while a print search
// ignores the start and reads 1 to 50.
RecordRange RangeRead(int recordCount, const RecordSelection& selection, SelectionReader reader) {
    RecordRange range{1, recordCount};
    const int begin = selection.SelectedRecord;
    switch (selection.Kind) {
    case SelectionKind::BeginAt:
        range.first = std::max(begin, 1);
        break;
    case SelectionKind::Search:
        if (reader == SelectionReader::Graph)
            range.first = std::max(begin, 1);
        else if (reader == SelectionReader::Print && begin >= 2 && begin <= recordCount)
            range.first = begin;
        break;
    default:
        break;
    }
    return range;
}

RecordRange LastRecordsOf(RecordRange range, int limit) {
    // Keeps the end of the range: 1 to 100 with a limit of 30 becomes 71 to 100. A limit of 0 or
    // less means none.
    if (limit > 0 && range.size() > limit)
        range.first = range.last - limit + 1;
    return range;
}

SelectedRecords SelectRecords(const RecordReader& read, int recordCount,
                              const RecordSelection& selection, SelectionReader reader,
                              const std::function<void(int, int)>& progress, int limit) {
    SelectedRecords selected;
    // The limit cuts the records read, not those found, so fewer than the limit may be selected.
    const RecordRange range = LastRecordsOf(RangeRead(recordCount, selection, reader), limit);
    if (range.first > range.last)
        return selected;
    const bool search = selection.Kind == SelectionKind::Search;
    // A search with no field chosen, or a text the windows would refuse,
    // matches nothing rather than everything.
    const std::optional<QString> text =
        search ? SearchTextOf(selection.SearchText) : std::optional<QString>();
    if (search && (!text || !selection.Fields.Any()))
        return selected;

    for (int n = range.first; n <= range.last; ++n) {
        const std::optional<InvestmentRecord> record = read(n);
        if (!record) {
            // An unreadable record is counted and passed over, so one bad record does not end the
            // run.
            ++selected.unreadable;
        } else if (search ? SearchMatches(*record, *text, selection.Fields)
                          : AnalysisCovers(selection.Kind, *record, selection.AnalysisYear)) {
            // The two lists grow together, so the same position in each belongs to the same
            // record.
            selected.numbers.push_back(n);
            selected.records.push_back(*record);
        }
        if (progress)
            progress(n, range.last);
    }
    return selected;
}

SelectedRecords SelectRecords(const InvestmentFile& file, int recordCount,
                              const RecordSelection& selection, SelectionReader reader,
                              const std::function<void(int, int)>& progress, int limit) {
    return SelectRecords([&file](int n) { return file.ReadRecord(n); }, recordCount, selection,
                         reader, progress, limit);
}

AnalysisTotals TotalsOf(const std::vector<InvestmentRecord>& records, SelectionKind kind) {
    AnalysisTotals totals;
    for (const InvestmentRecord& record : records) {
        const Money cost = AnalysisCost(record);
        const Money proceeds = AnalysisProceeds(record);
        totals.totalCost += cost;
        totals.totalProceeds += proceeds;
        if (record.SellYear == 0)
            totals.costOfCurrent += cost;
        if (record.BuyYear == 0)
            totals.proceedsOfOpenShorts += proceeds;
    }
    totals.profit = totals.totalProceeds - totals.totalCost;
    // An open trade has only one side, so its cost is added back, or its proceeds taken off, to
    // keep it out of the profit. For CurrentPrices nothing is taken back, so the missing side must
    // already carry a price, as AtCurrentPrices gives it.
    if (kind != SelectionKind::CurrentPrices)
        totals.profit += totals.costOfCurrent - totals.proceedsOfOpenShorts;
    return totals;
}
