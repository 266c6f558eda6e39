// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "records/investment_record.h"
#include "records/money.h"

class InvestmentFile;

// Which records of the active data file a display grid, a graph, a printout
// or a batch report covers, worked out in one place so that all of them
// agree. A window fills a RecordSelection from what the user chose, keeps its
// own copy, and hands it to SelectRecords when it runs; nothing here reads
// program-wide state.
//
// Two families of selection exist:
// - the record selection windows (index display, graphs, index and detail
//   printouts): every record, every record from a begin-at number on, or the
//   records matching a search text;
// - the year analyses: the investments held now, one year's activity, one
//   year's realised profit, and (printed only) the investments held now at
//   their current prices.

// What a selection covers.
enum class SelectionKind {
    AllRecords,    // records 1 to the record count
    BeginAt,       // records BeginAt (SelectedRecord) to the record count
    Search,        // records matching SearchText in the chosen fields
    CurrentHeld,   // "CY": records that are current (open or open short)
    SingleYear,    // "SY": bought or sold in AnalysisYear, closed or not
    ProfitYear,    // "PY": closed, with AnalysisYear as closing year
    CurrentPrices, // "CP": current, or closed in AnalysisYear; valued at
                   // current prices (see AtCurrentPrices)
};

// The two-letter code of an analysis kind ("CY", "SY", "PY", "CP"); empty for
// the three record-selection kinds.
QString AnalysisCode(SelectionKind kind);
// The analysis kind of a two-letter code; nothing for any other text.
std::optional<SelectionKind> AnalysisKindOfCode(const QString& code);
bool IsAnalysis(SelectionKind kind);

// The fields a search looks in (the five check boxes of the selection
// windows). The selection windows open with name, sell year and buy year
// checked.
struct SearchFields {
    bool SearchByName = true;
    bool SearchByType = false;
    bool SearchBySymbol = false;
    bool SearchBySellYear = true;
    bool SearchByBuyYear = true;

    bool Any() const {
        return SearchByName || SearchByType || SearchBySymbol || SearchBySellYear ||
               SearchByBuyYear;
    }
    bool operator==(const SearchFields&) const = default;
};

// One selection, as a window holds it. ProgramState keeps the last one made
// (the program-wide SelectedRecord, SearchText, flags and AnalysisYear); a
// window that runs a selection later keeps its own copy, so a choice made in
// another window meanwhile (a display's "Begin At 50", say) never changes
// what this window covers.
struct RecordSelection {
    SelectionKind Kind = SelectionKind::AllRecords;
    // The record to begin at; 1 = from the first record. Used by BeginAt,
    // and by a graph's or printout's search (see SelectRecords).
    int SelectedRecord = 1;
    // Upper case, 2 to 10 characters (SearchTextOf).
    QString SearchText;
    SearchFields Fields;
    // Four-digit year of a year analysis; 0 until one has been chosen. "CP"
    // uses whatever it holds (0: no closed record qualifies).
    int AnalysisYear = 0;

    bool operator==(const RecordSelection&) const = default;
};

// Who reads the selection: the three differ only in how a search treats the
// begin-at number.
enum class SelectionReader {
    IndexDisplay, // the index grid: a search covers the whole file
    Graph,        // a search begins at SelectedRecord (at least 1)
    Print,        // a search begins at SelectedRecord when it is 2 to the record
                  // count, else at 1 (and a report command, which prints too)
};

// ---- Record terms -----------------------------------------------------------

// Current: not bought yet (an open short sale) or not sold yet (an open
// investment). Closed: both dates set.
bool IsCurrent(const InvestmentRecord& record);
bool IsClosed(const InvestmentRecord& record);
// The year of the later of a closed record's two dates: the buy year when the
// purchase came after the sale (a short sale closed by the purchase),
// otherwise the sell year (also when both fall on the same day). 0 for a
// record that is not closed.
int ClosingYear(const InvestmentRecord& record);
// Whether the purchase came first: bought on or before the sale day. A
// same-day round trip counts as bought first. False unless closed.
bool BoughtBeforeSold(const InvestmentRecord& record);
// Whole days between the two dates of a closed record, never negative (a
// covered short's sale day comes first). 0 unless closed, or when either
// date is not on the calendar.
int DaysBetweenTrades(const InvestmentRecord& record);

// Cost = BuyCommission + Shares x BuyPrice and proceeds = Shares x SellPrice
// - SellCommission, whichever dates are set (the analyses add them for every
// record taken); products rounded to Money before the commission.
Money AnalysisCost(const InvestmentRecord& record);
Money AnalysisProceeds(const InvestmentRecord& record);

// The working copy of a record in a "CP" analysis: an open investment gets
// its CurrentPrice as SellPrice (as if sold today), an open short sale its
// CurrentPrice as BuyPrice (as if bought back today). Nothing else changes;
// the data file is never written.
InvestmentRecord AtCurrentPrices(const InvestmentRecord& record);

// ---- Coverage rules ---------------------------------------------------------

// Whether an analysis kind takes a record, for the analysis year given. The
// three record-selection kinds take every record (their bounds are applied by
// SelectRecords).
bool AnalysisCovers(SelectionKind kind, const InvestmentRecord& record, int analysisYear);

// Whether a record matches a search: at least one chosen field contains the
// text (upper case) as a substring. Name and record type are compared in
// upper case, the symbol as stored, the two years as NumberText gives them
// (" 1993", " 0" when not set), so "93" finds 1993 and "19" the 1900s.
bool SearchMatches(const InvestmentRecord& record, const QString& searchText,
                   const SearchFields& fields);

// A search text as the selection windows take it from the entry: blanks
// removed on both sides, upper case. Nothing when it is shorter than 2 or
// longer than 10 characters.
std::optional<QString> SearchTextOf(const QString& entry);
inline constexpr int SearchTextMinimum = 2;
inline constexpr int SearchTextMaximum = 10;

// ---- Year rule --------------------------------------------------------------

// A year typed into an analysis year box, as a number: one or two digits get
// their century by the entry fields' rule (41-99 in the 1900s, 0-40 in the
// 2000s: 93 gives 1993, 5 gives 2005, 40 gives 2040); any other value is
// taken as it stands from 1900 to 2100. Nothing for a value outside that.
std::optional<int> AnalysisYearOf(int typedValue);
inline constexpr int AnalysisYearFirst = 1900;
inline constexpr int AnalysisYearLast = 2100;

// ---- Running a selection ----------------------------------------------------

// The record numbers a selection covers, in file order, and the records read.
struct SelectedRecords {
    std::vector<int> numbers;
    std::vector<InvestmentRecord> records; // records[i] is record numbers[i]
    // Records in the range that could not be read (a device error); they are
    // left out, and the reader may say so.
    int unreadable = 0;
};

// Record n of the file (1-based), nothing when it cannot be read.
using RecordReader = std::function<std::optional<InvestmentRecord>(int)>;

// Applies a selection to records 1 to recordCount:
// - AllRecords: all of them;
// - BeginAt: SelectedRecord to recordCount (nothing when SelectedRecord lies
//   past the end; below 1 counts as 1);
// - Search: the records matching SearchText among the reader's range
//   (SelectionReader); an empty or invalid text, or no field chosen, matches
//   nothing;
// - the analyses: every record from 1 on that AnalysisCovers takes, whatever
//   SelectedRecord holds. "CP" records are returned as stored; callers value
//   them with AtCurrentPrices.
// progress, when given, is called after each record read with the number of
// the record just read and the last number of the range. limit, when above
// 0, keeps only the last limit records of the range (the index display
// reads at most 250).
SelectedRecords SelectRecords(const RecordReader& read, int recordCount,
                              const RecordSelection& selection, SelectionReader reader,
                              const std::function<void(int, int)>& progress = {}, int limit = 0);
SelectedRecords SelectRecords(const InvestmentFile& file, int recordCount,
                              const RecordSelection& selection, SelectionReader reader,
                              const std::function<void(int, int)>& progress = {}, int limit = 0);

// The first and last record number a selection reads (first > last: none),
// and the range cut to its last limit records.
struct RecordRange {
    int first = 1;
    int last = 0;
    int size() const { return last >= first ? last - first + 1 : 0; }
};
RecordRange RangeRead(int recordCount, const RecordSelection& selection, SelectionReader reader);
RecordRange LastRecordsOf(RecordRange range, int limit);

// ---- Realised and unrealised figures of an analysis ---------------------------

// Sums over the records an analysis took (pass the "CP" records already
// valued with AtCurrentPrices).
struct AnalysisTotals {
    Money totalCost;
    Money totalProceeds;
    // Cost of the records not sold yet (SellYear 0).
    Money costOfCurrent;
    // Proceeds of open short sales (BuyYear 0): money received for shares
    // still owed, so no profit yet.
    Money proceedsOfOpenShorts;
    // The profit or loss the analysis reports. For every kind but "CP":
    // proceeds - cost + cost of current - proceeds of open shorts, so that
    // neither an open investment (no proceeds yet) counts as a loss nor an
    // open short sale (no cost yet) as a gain. For "CP": proceeds - cost,
    // the paper profit at current prices included.
    Money profit;
};
AnalysisTotals TotalsOf(const std::vector<InvestmentRecord>& records, SelectionKind kind);
