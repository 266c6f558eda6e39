// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <cmath>
#include <limits>

#include "displays/current_summary_figures.h"
#include "displays/investment_grid_figures.h"
#include "record_builders.h"

using namespace Qt::StringLiterals;

namespace {

// Stands in for the current date in the figures calls below, so day counts and the meaning of
// "this year" stay fixed. An open purchase of 12/01/1992 is 395 days old on it, and a sale counts
// as this year's only if it falls in 1993.
const QDate Today(1993, 12, 31);

// Pairs each record with its one-based position, the number that the grids print in their first
// column. Both figure builders take records in this form, so a subset could still carry its own
// file numbers.
std::vector<NumberedRecord> Numbered(const QList<InvestmentRecord>& records) {
    std::vector<NumberedRecord> numbered;
    // The index starts at 0 while record numbers start at 1, hence the added one; the rows
    // compared with " 1" and " 2" depend on it.
    for (int i = 0; i < records.size(); ++i)
        numbered.push_back({i + 1, records[i]});
    return numbered;
}

// Builds a purchase that has not been sold: no sell date or sell price is given. The shares pass
// through a float, so values used here should survive that conversion, as 100 or 300 do.
InvestmentRecord Open(double shares, double price, double commission, double current,
                      QDate buy = QDate(1992, 12, 1)) {
    // The leading blanks in the name are deliberate. The row tests expect "Open Co", so they also
    // prove that the grids trim the name.
    return TestInvestment({.name = u"  Open Co"_s,
                           .shares = float(shares),
                           .buy = buy,
                           .buyPrice = price,
                           .buyCommission = commission,
                           .currentPrice = current,
                           .recordType = u"STK"_s});
}

// Builds a trade with both dates and no commissions. A sell date earlier than the buy date makes
// it a covered short, which the tests use on purpose, so the two dates must not be sorted or
// checked here.
InvestmentRecord Closed(QDate buy, double buyPrice, QDate sell, double sellPrice,
                        double shares = 100) {
    return TestInvestment({.name = u"Done Co"_s,
                           .shares = float(shares),
                           .buy = buy,
                           .buyPrice = buyPrice,
                           .sell = sell,
                           .sellPrice = sellPrice});
}

// Builds a short sale still open: it has a sell date but no buy date, the reverse of an open
// purchase. The sale on 12/01/1993 lies 30 days before Today.
InvestmentRecord OpenShort(double shares, double price, double current, double commission = 0) {
    return TestInvestment({.name = u"Short Co"_s,
                           .shares = float(shares),
                           .sell = QDate(1993, 12, 1),
                           .sellPrice = price,
                           .sellCommission = commission,
                           .currentPrice = current});
}

} // namespace

// Lets a CellRole travel through QVariant, which QTest::addColumn and QFETCH use for their table
// values. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(CellRole)

class TestGridFigures : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the slot of the same name ending in _data and runs the test once
    // for each row that one adds. Renaming one of a pair without the other breaks the link.
    void sharesPicture_data();
    void sharesPicture();
    void progressStepsByMoreThanFive();
    void copyIsTabSeparatedWithHeadings();

    void summaryRowsAndGridSize_data();
    void summaryRowsAndGridSize();
    void summaryOpenPurchaseAndShort();
    void summarySoldThisYear();
    void summaryProfitPictures_data();
    void summaryProfitPictures();
    void summaryAverageTotalsAndLabels();
    void summaryEmptyFile();

    void indexCaptionsAndLimit();
    void indexRows();
    void indexRowsAfterTheData();
    void indexProfitYearLabels();
    void indexNothingShownKeepsTheLabels();
    void oddRecordsFillBothGrids();
};

// Decimals appear only as far as they are needed, and thousands are separated by commas. Large
// counts are rounded to thousands and marked K, so 1,234,567 becomes 1,235K while 25,000 is still
// written in full.
void TestGridFigures::sharesPicture_data() {
    QTest::addColumn<double>("shares");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5") << 1.5 << u"1.5"_s;
    QTest::newRow("1000.25") << 1000.25 << u"1,000.25"_s;
    QTest::newRow("25000") << 25000.0 << u"25,000"_s;
    QTest::newRow("whole") << 100.0 << u"100"_s;
    QTest::newRow("three decimals") << 2.125 << u"2.125"_s;
    QTest::newRow("millions in thousands") << 1234567.0 << u"1,235K"_s;
}

void TestGridFigures::sharesPicture() {
    QFETCH(double, shares);
    QFETCH(QString, text);
    QCOMPARE(SharesText(shares), text);
}

// Step returns an empty string when the caption need not change, and it remembers the last
// percentage it reported. One object therefore has to serve the whole loop; a new one for each
// record would lose that memory.
void TestGridFigures::progressStepsByMoreThanFive() {
    ReadingProgress progress;
    QStringList captions;
    for (int r = 1; r <= 20; ++r) {
        // With 20 records each is worth 5 %. Record 1 gives 5, which is not more than 5 above the
        // start, so nothing is returned; record 2 gives 10 and a caption. Repeated up to record
        // 20, that makes ten captions ending at 100 %.
        if (const QString caption = progress.Step(r, 20); !caption.isEmpty())
            captions.append(caption);
    }
    // 5 % steps are not more than 5: the caption changes every second record.
    QCOMPARE(captions.size(), 10);
    QCOMPARE(captions.first(), u"Reading Investment Data File -  10 % Complete"_s);
    QCOMPARE(captions.last(), u"Reading Investment Data File -  100 % Complete"_s);
    QCOMPARE(progress.Percent(20, 20), 100);
}

void TestGridFigures::copyIsTabSeparatedWithHeadings() {
    // Four rows include the heading row 0. Row 3 stays unset, and the blanks in front of some
    // headings and cells are there to show that copying trims them.
    GridContents grid(4, {u"NO#"_s, u" Name"_s, u" Price"_s});
    grid.Set(1, 0, u" 1"_s);
    grid.Set(1, 1, u"Acme"_s);
    grid.Set(1, 2, u"  $12.50"_s);
    grid.Set(2, 0, u" 2"_s);
    grid.Set(2, 1, u"Bolt"_s);
    grid.Set(2, 2, u"$3.00"_s);
    // The corners are given as row, column, row, column. The heading row is put in front even
    // though the block starts at row 1, and the last line also ends with a line break.
    QCOMPARE(CellsAsTabText(grid, 1, 1, 2, 2), u"Name\tPrice\nAcme\t$12.50\nBolt\t$3.00\n"_s);
    // The same rows with the corners swapped: from row 2, column 2 back to row 1, column 0. The
    // result still runs from top left to bottom right. The list in braces names columns to leave
    // out, so the name column is missing.
    QCOMPARE(CellsAsTabText(grid, 2, 2, 1, 0, {1}), u"NO#\tPrice\n1\t$12.50\n2\t$3.00\n"_s);
}

// The row count is the heading, the records shown, a blank row, the averages and the totals, but
// at least 21. So 30 records give 34 rows, 5 would give 9 and are raised to 21, and 20 current
// with 3 sold give 27.
void TestGridFigures::summaryRowsAndGridSize_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("soldThisYear");
    QTest::addColumn<bool>("withYTD");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("shown");
    QTest::newRow("30 current") << 30 << 0 << true << 34 << 30;
    QTest::newRow("5 current: at least 21") << 5 << 0 << true << 21 << 5;
    QTest::newRow("sold this year listed") << 20 << 3 << true << 27 << 23;
    QTest::newRow("current only leaves them out") << 20 << 3 << false << 24 << 20;
}

// Mixes current records, sales of 1993 and one older sale, then checks the size and where the
// closing rows fall. Both depend on the number of records shown, not on the number passed in.
void TestGridFigures::summaryRowsAndGridSize() {
    QFETCH(int, current);
    QFETCH(int, soldThisYear);
    QFETCH(bool, withYTD);
    QFETCH(int, rows);
    QFETCH(int, shown);
    QList<InvestmentRecord> records;
    for (int i = 0; i < current; ++i)
        records.append(Open(10, 5, 0, 6));
    for (int i = 0; i < soldThisYear; ++i)
        records.append(Closed(QDate(1992, 5, 1), 10, QDate(1993, 5, 1), 12));
    records.append(Closed(QDate(1991, 5, 1), 10, QDate(1992, 5, 1), 12)); // never shown
    const CurrentSummaryFigures figures = CurrentSummary(Numbered(records), Today, withYTD);
    QCOMPARE(figures.grid.rowCount, rows);
    QCOMPARE(figures.currentRows + figures.soldRows, shown);
    // These two checks mark the edge of the data: the last shown row has a number and the next one
    // is blank. A sale of the wrong year that slipped in would push the edge down by one.
    QCOMPARE(figures.grid.Text(shown, SummaryColumn::Number).isEmpty(), false);
    QCOMPARE(figures.grid.Text(shown + 1, SummaryColumn::Number), QString());
    // The average and total rows follow the last shown record by two and three rows, even where
    // the grid is padded to 21. With 5 records they are rows 7 and 8.
    QCOMPARE(figures.grid.Text(shown + 2, SummaryColumn::Name), u"Avg (Current):"_s);
    QCOMPARE(figures.grid.Text(shown + 3, SummaryColumn::Name), u"Totals (Current):"_s);
}

void TestGridFigures::summaryOpenPurchaseAndShort() {
    // 100 bought at 10 with 15 commission, now at 12: worth $1,200 (the
    // commission is part of the cost, not of the value).
    const CurrentSummaryFigures f = CurrentSummary(
        Numbered({Open(100, 10, 15, 12), OpenShort(100, 12000, 11000)}), Today, true);
    namespace C = SummaryColumn;
    // The grid is held by reference and belongs to the figures object, which therefore has to
    // outlive it.
    const GridContents& g = f.grid;
    // One text for each column in column order, so the list must grow with SummaryColumn::Count.
    // Cost is 100 x 10 + 15 = 1,015 and value is 100 x 12 = 1,200, which leaves a gain of 185.
    const QStringList open = {u" 1"_s,       u"STK"_s,       u"Open Co"_s,  u"100"_s,
                              QString(),     u"0.0"_s,       u"0"_s,        u"12/01/1992"_s,
                              u"Not Sold"_s, u"395"_s,       u"$10.00"_s,   u"$12.00"_s,
                              u"$185.00"_s,  u"$1,015.00"_s, u"$1,200.00"_s};
    for (int c = 0; c < C::Count; ++c)
        QCOMPARE(g.Text(1, c), open[c]);
    QCOMPARE(g.Role(1, C::SellDate), CellRole::Note);
    QCOMPARE(g.Role(1, C::ProfitLoss), CellRole::Gain);

    // The short: its sale price as "Inv Price", days from the sale, a
    // profit as the price fell.
    QCOMPARE(g.Text(2, C::BuyDate), u"Short Sale"_s);
    QCOMPARE(g.Role(2, C::BuyDate), CellRole::Note);
    // At this size the picture drops the cents, while the $10.00 above keeps them. The sale
    // brought 100 x 12,000 = 1,200,000, and the fall of 1,000 a share gives the profit of 100,000.
    QCOMPARE(g.Text(2, C::InvPrice), u"$12,000"_s);
    QCOMPARE(g.Text(2, C::Days), u"30"_s);
    QCOMPARE(g.Text(2, C::ProfitLoss), u"$100,000"_s);
    // An open short has its own role even when it stands at a profit, so its cell is not marked as
    // Gain like that of the purchase above.
    QCOMPARE(g.Role(2, C::ProfitLoss), CellRole::OpenShort);
    QCOMPARE(g.Text(2, C::Invested), u"$1,200,000"_s);

    // 100 sold short at 50 with 10 commission, now at 40: the shares owed
    // are worth $4,000, so what was invested less the value is the profit.
    const CurrentSummaryFigures shortSale =
        CurrentSummary(Numbered({OpenShort(100, 50, 40, 10)}), Today, true);
    // The commission reduces what the sale brought in: 100 x 50 - 10 = 4,990. Taking away the
    // 4,000 that the shares are now worth leaves 990.
    QCOMPARE(shortSale.grid.Text(1, C::Invested), u"$4,990.00"_s);
    QCOMPARE(shortSale.grid.Text(1, C::InvValue), u"$4,000.00"_s);
    QCOMPARE(shortSale.grid.Text(1, C::ProfitLoss), u"$990.00"_s);
    QCOMPARE(shortSale.grid.Text(4, C::InvValue), u"$4,000.00"_s); // the totals row
}

// Covers three kinds of trade closed in 1993: an ordinary sale, a purchase and sale on one day,
// and a short covered later. The order of the two dates decides which side counts as invested.
void TestGridFigures::summarySoldThisYear() {
    namespace C = SummaryColumn;
    const QList<InvestmentRecord> records = {
        Closed(QDate(1992, 6, 1), 10, QDate(1993, 2, 1), 12),
        // A same-day round trip: bought first, so its cost was invested.
        Closed(QDate(1993, 3, 1), 10, QDate(1993, 3, 1), 11),
        // A short covered this year: the sale came first.
        Closed(QDate(1993, 11, 25), 8, QDate(1993, 11, 15), 10)};
    const CurrentSummaryFigures f = CurrentSummary(Numbered(records), Today, true);
    const GridContents& g = f.grid;
    QCOMPARE(g.Text(1, C::Symbol), u"Sold 93"_s);
    QCOMPARE(g.Text(1, C::DivPercent), u"-"_s);
    QCOMPARE(g.Role(1, C::PE), CellRole::Placeholder);
    QCOMPARE(g.Role(1, C::Name), CellRole::SoldThisYear);
    // From 06/01/1992 to 02/01/1993, the days held up to the sale. Counting on to Today would give
    // a larger figure.
    QCOMPARE(g.Text(1, C::Days), u"245"_s);
    QCOMPARE(g.Text(1, C::InvPrice), u"$10.00"_s);
    // For a sold record the current price column shows the price it was sold at.
    QCOMPARE(g.Text(1, C::CurPrice), u"$12.00"_s);
    QCOMPARE(g.Text(2, C::Invested), u"$1,000.00"_s);
    QCOMPARE(g.Text(2, C::InvValue), u"$1,100.00"_s);
    // The sale of 11/15 precedes the purchase of 11/25, so the days are counted from sale to
    // purchase and stay positive. The 1,000 received at the sale is the amount invested and the
    // 800 paid to cover is the value, a profit of 200.
    QCOMPARE(g.Text(3, C::Days), u"10"_s);
    QCOMPARE(g.Text(3, C::Invested), u"$1,000.00"_s);
    QCOMPARE(g.Text(3, C::InvValue), u"$800.00"_s);
    // Sold rows count only towards the year-to-date labels.
    QCOMPARE(f.currentRows, 0);
    // Row 5 would hold the averages, two rows after the three sales. With no current record there
    // is nothing to average, so it stays blank.
    QCOMPARE(g.Text(5, C::Name), QString());
    QCOMPARE(f.labels.text(u"SoldYear"_s), u" Investments Sold in 1993 =  3"_s);
    // The three profits are 200, 100 and 200. The two labels show the same sum in different
    // pictures, one without cents and one with them.
    QCOMPARE(f.labels.text(u"YTDPL"_s), u"$500"_s);
    QCOMPARE(f.labels.text(u"TTLYTDPL"_s), u"$500.00"_s);
    QCOMPARE(f.labels.text(u"NoCurr"_s), u" 0"_s);
}

// Losses stand in brackets, cents are dropped for larger amounts, and still larger ones are
// rounded to thousands with a K. The negative price in the second row is only a means to reach a
// loss of 250,000 with one share.
void TestGridFigures::summaryProfitPictures_data() {
    QTest::addColumn<double>("current");
    QTest::addColumn<QString>("text");
    QTest::addColumn<CellRole>("role");
    // One share bought at 10,000: the profit is the current price less that.
    QTest::newRow("loss 1234.5") << 8765.5 << u"($1,234.50)"_s << CellRole::Loss;
    QTest::newRow("loss 250000") << -240000.0 << u"($250,000)"_s << CellRole::Loss;
    QTest::newRow("12345678 in thousands") << 12355678.0 << u"$12,346K"_s << CellRole::Gain;
}

void TestGridFigures::summaryProfitPictures() {
    QFETCH(double, current);
    QFETCH(QString, text);
    QFETCH(CellRole, role);
    const CurrentSummaryFigures f =
        CurrentSummary(Numbered({Open(1, 10000, 0, current)}), Today, true);
    QCOMPARE(f.grid.Text(1, SummaryColumn::ProfitLoss), text);
    QCOMPARE(f.grid.Role(1, SummaryColumn::ProfitLoss), role);
}

// The first purchase costs 1,015 and is worth 1,200; the second costs 6,005 and is worth 4,500.
// Together that is 7,020 against 5,700, a loss of 1,320, from which the average, total and label
// figures follow.
void TestGridFigures::summaryAverageTotalsAndLabels() {
    namespace C = SummaryColumn;
    const CurrentSummaryFigures f =
        CurrentSummary(Numbered({Open(100, 10, 15, 12), Open(300, 20, 5, 15)}), Today, false);
    const GridContents& g = f.grid;
    QCOMPARE(g.Text(4, C::Items), u"200"_s);
    // A plain mean of the two prices, (10 + 20) / 2. Weighting by shares would give 17.50.
    QCOMPARE(g.Text(4, C::InvPrice), u"$15.00"_s);
    QCOMPARE(g.Text(4, C::ProfitLoss), u"($660.00)"_s);
    QCOMPARE(g.Role(4, C::ProfitLoss), CellRole::Loss);
    QCOMPARE(g.Text(4, C::Invested), u"$3,510.00"_s);
    QCOMPARE(g.Text(5, C::Items), u"400"_s);
    QCOMPARE(g.Text(5, C::Days), u"790"_s);
    QCOMPARE(g.Text(5, C::ProfitLoss), u"($1,320.00)"_s);
    QCOMPARE(g.Text(5, C::InvValue), u"$5,700.00"_s);
    QCOMPARE(f.labels.text(u"NoCurr"_s), u" 2"_s);
    // The label writes the loss with a minus sign where the grid uses brackets. Its colour is kept
    // apart from the text, in lossColour under the same label name.
    QCOMPARE(f.labels.text(u"TTLRec"_s), u"-$1,320.00"_s);
    QCOMPARE(f.labels.lossColour.value(u"TTLRec"_s), true);
    QCOMPARE(f.labels.text(u"TTLSold"_s), u"$5,700.00"_s);
    QCOMPARE(f.labels.text(u"TTLinv"_s), u"$7,020.00"_s);
}

// The only record was sold in 1991, so no row qualifies. The grid keeps its least size of 21 rows,
// and the loop shows that the average and total captions are left out too.
void TestGridFigures::summaryEmptyFile() {
    const CurrentSummaryFigures f =
        CurrentSummary(Numbered({Closed(QDate(1990, 1, 2), 1, QDate(1991, 1, 2), 2)}), Today, true);
    QCOMPARE(f.grid.rowCount, 21);
    for (int row = 1; row < 21; ++row) {
        for (int c = 0; c < SummaryColumn::Count; ++c)
            QCOMPARE(f.grid.Text(row, c), QString());
    }
    QCOMPARE(f.labels.text(u"NoCurr"_s), u" 0"_s);
}

void TestGridFigures::indexCaptionsAndLimit() {
    // One selection object is changed step by step. Fields set for an earlier kind stay in it,
    // which also shows that the caption uses only those belonging to the current Kind.
    RecordSelection s;
    QCOMPARE(InvestmentGridCaption(s), u"Tallyport - Investments On File"_s);
    s.Kind = SelectionKind::BeginAt;
    s.SelectedRecord = 50;
    QCOMPARE(InvestmentGridCaption(s), u"Tallyport Index Listing - Investment Beginning at  50"_s);
    s.Kind = SelectionKind::Search;
    s.SearchText = u"STO"_s;
    QCOMPARE(InvestmentGridCaption(s),
             u"Tallyport Index Listing - Based on the Search String: STO"_s);
    s.Kind = SelectionKind::ProfitYear;
    s.AnalysisYear = 1993;
    QCOMPARE(InvestmentGridCaption(s), u"Tallyport - Profit Analysis By Year:  1993"_s);
    s.Kind = SelectionKind::SingleYear;
    QCOMPARE(InvestmentGridCaption(s), u"Tallyport - Analysis for The Year:  1993"_s);
    // A single-year analysis gets the plain wording, while a search gets the one beginning with
    // "Selected".
    QCOMPARE(InvestmentGridDoneCaption(SelectionKind::SingleYear),
             u"Investment Data Display Complete"_s);
    QCOMPARE(InvestmentGridDoneCaption(SelectionKind::Search),
             u"Selected Investment Data Display Complete"_s);
    QCOMPARE(GridRecordLimitMessage(),
             (Message{u"Only the last 250 Investments Investments will be Searched.\r\n\r\n"
                      u"You may wish to divide your investment file into several smaller files."_s,
                      u"Investment Record Limit Note:"_s, MessageStyle::IconInformation}));
}

// Checks one record of each sort: an open purchase, a loss, an open short and a covered short. The
// four rows need far less space than the grid's least size of 21.
void TestGridFigures::indexRows() {
    namespace C = IndexColumn;
    const QList<InvestmentRecord> records = {
        Open(100, 10, 15, 12), Closed(QDate(1993, 1, 4), 10, QDate(1993, 2, 1), 7.495),
        OpenShort(100, 50, 40), Closed(QDate(1994, 1, 10), 10, QDate(1993, 11, 15), 12)};
    const InvestmentGridFigures f = InvestmentGrid(Numbered(records), 4, {}, Today);
    const GridContents& g = f.grid;
    QCOMPARE(g.rowCount, 21);
    // Dates have two-digit years here, unlike in the summary. With no sale yet, the profit column
    // shows the amount invested, 100 x 10 + 15, and the star and the OpenAmount role set it apart
    // from a real profit.
    const QStringList open = {u" 1"_s,       u"STK"_s,       u"Open Co"_s, u"100"_s,
                              u"12/01/92"_s, u" Not Sold"_s, u"395"_s,     u"10.00"_s,
                              u"15.00"_s,    u"N/A"_s,       u"N/A"_s,     u"*$1,015.00"_s};
    for (int c = 0; c < C::Count; ++c)
        QCOMPARE(g.Text(1, c), open[c]);
    QCOMPARE(g.Role(1, C::ProfitLoss), CellRole::OpenAmount);
    QCOMPARE(g.Role(1, C::SellPrice), CellRole::NotApplicable);
    // The half cent in the sell price matters: 100 x (10 - 7.495) = 250.50. Rounding the price to
    // cents before multiplying would give a different loss.
    QCOMPARE(g.Text(2, C::ProfitLoss), u"( $250.50)"_s);
    QCOMPARE(g.Role(2, C::ProfitLoss), CellRole::Loss);
    QCOMPARE(g.Text(3, C::BuyDate), u"Short Sale"_s);
    QCOMPARE(g.Text(3, C::BuyPrice), u"N/A"_s);
    QCOMPARE(g.Text(3, C::ProfitLoss), u"*$5,000.00"_s);
    // A covered short: positive days.
    QCOMPARE(g.Text(4, C::Days), u"56"_s);
    QCOMPARE(g.Text(4, C::ProfitLoss), u" $200.00"_s);
}

void TestGridFigures::indexRowsAfterTheData() {
    namespace C = IndexColumn;
    // Only one trade is completed, beside two open purchases. That is not enough for closing rows
    // of either kind, so the rows after the data are expected to be blank.
    const QList<InvestmentRecord> oneCompleted = {
        Open(100, 10, 15, 12), Closed(QDate(1993, 1, 4), 10, QDate(1993, 2, 1), 12),
        Open(10, 10, 0, 12)};
    const InvestmentGridFigures none = InvestmentGrid(Numbered(oneCompleted), 3, {}, Today);
    for (int row = 4; row < none.grid.rowCount; ++row)
        QCOMPARE(none.grid.Text(row, C::Name), QString());

    // Closed trades of +300 in all, an open purchase and an open short of
    // 100 at 50: the short's proceeds are not profit.
    const QList<InvestmentRecord> records = {Closed(QDate(1993, 1, 4), 10, QDate(1993, 2, 1), 12),
                                             Closed(QDate(1993, 3, 1), 10, QDate(1993, 3, 11), 11),
                                             Open(100, 10, 15, 12), OpenShort(100, 50, 40)};
    const InvestmentGridFigures f = InvestmentGrid(Numbered(records), 4, {}, Today);
    const GridContents& g = f.grid;
    // The closing rows start two rows after the four records. The completed trades ran 28 and 10
    // days and earned 200 and 100, so the totals are 38 days and 300, and the averages 19 and 150.
    QCOMPARE(g.Text(6, C::Name), u"Ave (Completed):"_s);
    QCOMPARE(g.Text(6, C::Days), u"19"_s);
    QCOMPARE(g.Text(6, C::SellPrice), u"$11.50"_s);
    QCOMPARE(g.Text(6, C::ProfitLoss), u"$150.00"_s);
    QCOMPARE(g.Text(7, C::Name), u"Averages (Current):"_s);
    QCOMPARE(g.Text(7, C::Items), u"100"_s);
    QCOMPARE(g.Text(8, C::Name), u"Totals (Completed):"_s);
    QCOMPARE(g.Text(8, C::Items), u"200"_s);
    QCOMPARE(g.Text(8, C::Days), u"38"_s);
    QCOMPARE(g.Text(8, C::BuyComm), u"$0.00"_s);
    QCOMPARE(g.Text(8, C::ProfitLoss), u"$300.00"_s);
    QCOMPARE(f.labels.text(u"NoItems"_s), u" 4"_s);
    QCOMPARE(f.labels.text(u"NoCurr"_s), u" 2"_s);
    // Counts the cost of what was bought: 1,000 + 1,000 + 1,015. The open short has no purchase
    // yet and adds nothing.
    QCOMPARE(f.labels.text(u"TTLInvest"_s), u"$3,015.00"_s);
    // Counts what sales brought in: 1,200 + 1,100 from the closed trades and 5,000 from the open
    // short. The short is thus received money here although it is kept out of the profit of 300.
    QCOMPARE(f.labels.text(u"TTLRec"_s), u"$7,300.00"_s);
    // Only the open purchase counts here, although NoCurr above counts the open short as well.
    QCOMPARE(f.labels.text(u"AmtCurr"_s), u"$1,015.00"_s);
}

// For a profit year the same labels get other captions and meanings: NoItems holds a percentage
// and AmtCurr the year's result. The trades earn 200 and lose 250, so the result is -50 on a cost
// of 2,000, or -2.5%.
void TestGridFigures::indexProfitYearLabels() {
    RecordSelection s;
    s.Kind = SelectionKind::ProfitYear;
    s.AnalysisYear = 1993;
    const QList<InvestmentRecord> records = {
        Closed(QDate(1993, 1, 4), 10, QDate(1993, 2, 1), 12),
        Closed(QDate(1993, 3, 1), 10, QDate(1993, 3, 11), 7.5)};
    const InvestmentGridFigures f = InvestmentGrid(Numbered(records), 2, s, Today);
    QCOMPARE(f.labels.text(u"Label14"_s), u" % Profit/Loss  1993:"_s);
    QCOMPARE(f.labels.text(u"NoItems"_s), u"-2.5%"_s);
    QCOMPARE(f.labels.text(u"Label13"_s), u" The Number of Investments Sold:"_s);
    QCOMPARE(f.labels.text(u"NoCurr"_s), u" 2"_s);
    QCOMPARE(f.labels.text(u"Label10"_s), u" Profit/Loss for the Year  1993:"_s);
    QCOMPARE(f.labels.text(u"AmtCurr"_s), u"($50.00)"_s);

    // Gifts cost nothing: no percentage, but still the count sold.
    const QList<InvestmentRecord> free = {Closed(QDate(1993, 1, 4), 0, QDate(1993, 2, 1), 12)};
    const InvestmentGridFigures g = InvestmentGrid(Numbered(free), 1, s, Today);
    // The percentage would divide by a cost of zero, so the text takes its place. The count of
    // sales does not depend on the cost and is still filled in.
    QCOMPARE(g.labels.text(u"NoItems"_s), u"N/A"_s);
    QCOMPARE(g.labels.text(u"NoCurr"_s), u" 1"_s);
}

void TestGridFigures::indexNothingShownKeepsTheLabels() {
    RecordSelection s;
    s.Kind = SelectionKind::Search;
    // An empty list beside a count of 10 stands for a file with records of which none matched. The
    // labels then keep their initial texts instead of showing zeros.
    const InvestmentGridFigures f = InvestmentGrid({}, 10, s, Today);
    QCOMPARE(f.labels, InitialInvestmentGridLabels());
    QCOMPARE(f.grid.Text(1, IndexColumn::Number), QString());
}

// Checks that something is shown, not which text, because no figure would be meaningful for such
// input. It guards against an empty cell or a crash when records are converted, multiplied and
// summed.
void TestGridFigures::oddRecordsFillBothGrids() {
    // Values no window stores, as a damaged or foreign file may hold them:
    // the grids show something for each and their sums saturate.
    InvestmentRecord limits = Closed(QDate(1993, 1, 4), 10, QDate(1993, 2, 1), 12);
    limits.BuyPrice = Money::Most();
    limits.SellPrice = Money::Least();
    limits.CurrentPrice = Money::Most();
    InvestmentRecord badDate = Open(10, 10, 0, 12);
    // There is no month 13, so no valid date can be formed; the day count is expected to fall back
    // to 0.
    badDate.BuyMonth = 13;
    InvestmentRecord negativeYear = Closed(QDate(1993, 1, 4), 10, QDate(1993, 2, 1), 12);
    negativeYear.SellYear = -5;
    const QList<InvestmentRecord> records = {
        Open(std::nan(""), 10, 0, 12),
        Open(std::numeric_limits<float>::infinity(), 10, 0, 12),
        Open(3.4e38, 10, 0, 12),
        limits,
        badDate,
        negativeYear,
        InvestmentRecord()};
    QCOMPARE(DaysBetweenTrades(badDate), 0);
    RecordSelection analysis;
    analysis.Kind = SelectionKind::SingleYear;
    analysis.AnalysisYear = 1993;
    const CurrentSummaryFigures summary = CurrentSummary(Numbered(records), Today, true);
    const InvestmentGridFigures index =
        InvestmentGrid(Numbered(records), int(records.size()), analysis, Today);
    // The index lists all the records passed to it, so each row can be checked. For the summary
    // only row 1 is checked below, since it leaves out sales that do not belong to the year.
    for (int row = 1; row <= int(records.size()); ++row) {
        QVERIFY(!index.grid.Text(row, IndexColumn::ProfitLoss).isEmpty());
        QVERIFY2(!index.grid.Text(row, IndexColumn::Items).isEmpty(),
                 qPrintable(QString::number(row)));
    }
    QVERIFY(!summary.grid.Text(1, SummaryColumn::ProfitLoss).isEmpty());
    QVERIFY(!summary.labels.text(u"TTLRec"_s).isEmpty());
    QVERIFY(!index.labels.text(u"TTLInvest"_s).isEmpty());
}

// Runs the tests without creating an application object, which is enough because they work on
// figures and texts and open no window.
QTEST_APPLESS_MAIN(TestGridFigures)
#include "test_grid_figures.moc"
