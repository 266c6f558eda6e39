// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "records/investment_record.h"
#include "records/money.h"

// Every line of the printed reports, as text at character columns on a page
// of 120 columns (column 1 is the first character of a line). The print
// window only places these lines on the page in the chosen fonts; the batch
// command prints the same lines as plain text. Nothing here knows a printer.
//
// A value whose text is longer than its column holds (amounts far beyond
// what the formats are made for) is never cut and never overwrites its
// neighbour: the next column's text then starts one blank after it, and the
// line grows past column 120.

inline constexpr int ReportColumns = 120;

// The font a line is printed in. PageHeading is the detail report's page
// header: the body font's face at the index listing's body size.
enum class ReportFont { Body, Title, PageHeading };

struct ReportLine {
    QString text; // starts in column 1; never ends in blanks
    ReportFont font = ReportFont::Body;
    // Above 0: a title centred on this column. The text is padded for one
    // font (CentredColumn); a printer centres the title in its own font on
    // the column's place in the body font, as the title font is wider.
    int centredOn = 0;

    bool operator==(const ReportLine&) const = default;
};

// Builds one line from texts placed at columns.
class ColumnLine {
public:
    // Places text from column (1-based); see the rule on long values above.
    ColumnLine& At(int column, const QString& text);
    // Places text so that its last character falls in column.
    ColumnLine& EndingAt(int column, const QString& text);
    // The line without trailing blanks.
    QString Text() const;

private:
    QString m_text;
};

// What a listing covers, from the last two characters of its report mode.
enum class ListingKind {
    Index,          // all, begin at, search
    CurrentHolding, // "CY"
    YearActivity,   // "SY"
    YearProfit,     // "PY"
    CurrentPrices,  // "CP": current records valued at their current prices
};

// --- Formats of the listing columns ---------------------------------------------
// Each picks its picture from the value and its count of decimals (as the
// shortest text of the number shows them), so a price typed as 12.125 keeps
// its third decimal and 12.25 shows two.
QString QuantityText(float shares);    // 100, 12.5, 1500K
QString BuyPriceText(Money price);     // $12.25, $12.125, $1,500K
QString SellPriceText(Money price);    // the same rule as the buy price
QString CurrentPriceText(Money price); // *$12.50, marked as a current price
QString CostText(Money amount);        // cost and proceeds: $1,265.00, $12,650
QString ProfitText(Money amount);      // $100.00, -$12,345, $1,500K
QString PercentText(double fraction);  // 10.0%, 2,500%, 150K%, 2M%

// --- Listing lines -----------------------------------------------------------------
// The two column heading lines under the title of every listing page.
QStringList ListingHeadingLines();

// The cost and proceeds a listing counts for a record. The index and the
// analyses take the record's own terms (nothing bought costs 0, nothing sold
// brings 0); the current-prices listing values a missing side at the current
// price (AtCurrentPrices, record_coverage.h), commissions counted as for a
// trade.
struct ListingFigures {
    Money cost;
    Money proceeds;
};
ListingFigures ListingFiguresOf(const InvestmentRecord& record, ListingKind kind);

// The line of one record: the index and analysis listings, or the
// current-prices listing for ListingKind::CurrentPrices.
QString ListingRecordLine(int recordNumber, const InvestmentRecord& record, ListingKind kind);

// The running totals of one listing.
struct ListingTotals {
    int records = 0;
    double quantity = 0; // summed as read, rounded once when printed
    Money cost;
    Money proceeds;
    int currentRecords = 0; // not sold yet
    Money currentCost;      // the cost of those
    Money closedCost;       // the cost of the bought and sold records
    Money closedProfit;     // their proceeds less their cost

    void Add(const InvestmentRecord& record, ListingKind kind);
    // The profit the totals line reports: realised profit of the closed
    // records; for the current-prices listing all proceeds less all costs.
    Money Profit(ListingKind kind) const;
    // Profit as a percentage (10.0 for 10 %) of the cost it was earned on:
    // the closed records' cost, or for the current-prices listing the whole
    // cost; 0 when that cost is not above 0.
    double Percent(ListingKind kind) const;
};

// The block that ends every listing: a rule, the totals line and, except for
// the "CY", "PY" and "CP" listings, an empty line and the line of the current
// investments.
QStringList TotalsBlockLines(const ListingTotals& totals, ListingKind kind);

// The page frame of the listings.
// "Printed: <Friday December 25,2026>" from column 47 and "Active File: ..."
// ending in column 120; the title centred on titleCentreColumn.
QList<ReportLine> ListingPageHeader(const QDate& printed, const QString& activeFile,
                                    const QString& title, int titleCentreColumn);
QList<ReportLine> ListingPageFooter(int page);
// The column a title starts in when centred on centreColumn.
int CentredColumn(const QString& text, int centreColumn);

// --- Detail report -------------------------------------------------------------------
// The header at the top of each page of the detail report (PageHeading font).
QList<ReportLine> DetailPageHeader(int page, const QString& activeFile);
// The block of one investment: its title, the item lines from column bodyTab
// (each label and value together 44 characters wide) and the rule lines.
// today stands in for a date not set.
QList<ReportLine> DetailRecordBlock(int recordNumber, const InvestmentRecord& record, int bodyTab,
                                    int titleCentreColumn, const QDate& today);
