// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "record_builders.h"

#include "reports/realised_gains_figures.h"
#include "reports/record_coverage.h"
#include "reports/report_pages.h"

using namespace Qt::StringLiterals;

// Makes GainTerm known to Qt's meta-type system, which QTest::addColumn asks of a column's type;
// lotFigures_data has a column of it.
Q_DECLARE_METATYPE(GainTerm)

namespace {

// Numbers the records by their place in the list, counting from 1, so an expected record number in
// these tests is the list index plus one.
QList<NumberedRecord> Numbered(const QList<InvestmentRecord>& records) {
    QList<NumberedRecord> numbered;
    for (int i = 0; i < records.size(); ++i)
        numbered << NumberedRecord{i + 1, records.at(i)};
    return numbered;
}

// Builds a closed trade. The one commission is charged on both sides, so 5 lowers the proceeds by
// 5 and raises the basis by 5. A sell date before the buy date makes it a covered short sale.
InvestmentRecord Trade(const QString& name, float shares, QDate buy, double buyPrice, QDate sell,
                       double sellPrice, double commission = 0) {
    return TestInvestment({.name = name,
                           .shares = shares,
                           .buy = buy,
                           .buyPrice = buyPrice,
                           .buyCommission = commission,
                           .sell = sell,
                           .sellPrice = sellPrice,
                           .sellCommission = commission});
}

// Works on its own copy of the record, so the builder's result can be wrapped in place inside a
// list.
InvestmentRecord WithSymbol(InvestmentRecord record, const QString& symbol) {
    record.Symbol = symbol;
    return record;
}

// A short-term loss of 100 shares of Acme sold on 1 June 2026.
InvestmentRecord AcmeLoss() {
    // With the commissions this is 100 x 15 - 5 = 1495 received against 100 x 20 + 5 = 2005 paid,
    // a loss of 510. Its sale date puts the wash-sale window at 2 May to 1 July 2026, both days
    // included.
    return Trade(u"Acme Corp"_s, 100, QDate(2025, 9, 10), 20, QDate(2026, 6, 1), 15, 5);
}

// The title, file and print date are fixed so that pages can be compared as text; the page length
// is the one thing a test varies. titleCentreColumn keeps its default, and printedReport expects a
// request with column 46 to give the same page.
ListingFrame Frame(int linesPerPage) {
    ListingFrame frame;
    frame.title = RealisedGainsTitle(2026);
    frame.activeFile = u"/data/Invest.wat"_s;
    frame.printed = QDate(2027, 1, 3);
    frame.linesPerPage = linesPerPage;
    return frame;
}

} // namespace

// The realised gains of a tax year, worked by hand: the lots, their terms at
// the one-year boundary, the wash-sale flag, the totals, the report and the CSV.
class TestRealisedGainsFigures : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: it calls lotFigures_data to fill the table, then runs
    // lotFigures once per row. Renaming one of the two breaks the pairing.
    void lotFigures_data();
    void lotFigures();
    void lotsOfTheYearOnly();
    void washSaleFlag_data();
    void washSaleFlag();
    void totalsEqualTheYearAnalysis();
    void printedReport();
    void reportPagesKeepALotWithItsWashLines();
    void csvOfTheForm();
};

// The values streamed into a row must follow the order and the exact types of the addColumn calls,
// which is why amounts go through M() and are not plain numbers.
void TestRealisedGainsFigures::lotFigures_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<Money>("proceeds");
    QTest::addColumn<Money>("basis");
    QTest::addColumn<int>("days");
    QTest::addColumn<GainTerm>("term");
    QTest::addColumn<bool>("shortSale");

    // 100 x 12 - 5 = 1195 received, 100 x 10 + 5 = 1005 paid.
    QTest::newRow("held one year and a day: long")
        << Trade(u"Acme"_s, 100, QDate(2025, 3, 15), 10, QDate(2026, 3, 16), 12, 5) << M(1195)
        << M(1005) << 366 << GainTerm::Long << false;
    // The anniversary itself still belongs to the first year: 15 March 2025 to 15 March 2026 is
    // short, and the one day more of the row above turns it long.
    QTest::newRow("held exactly one year: short")
        << Trade(u"Acme"_s, 100, QDate(2025, 3, 15), 10, QDate(2026, 3, 15), 12, 5) << M(1195)
        << M(1005) << 365 << GainTerm::Short << false;
    // 366 days, but 1 March to 1 March is exactly one year.
    QTest::newRow("a year over a leap day: short at 366 days")
        << Trade(u"Acme"_s, 10, QDate(2023, 3, 1), 10, QDate(2024, 3, 1), 11) << M(110) << M(100)
        << 366 << GainTerm::Short << false;
    // 29 February 2024 has no counterpart in 2025, so 28 February stands in as the anniversary. A
    // sale on that day has not passed it and is short.
    QTest::newRow("bought on a leap day, sold 28 February: short")
        << Trade(u"Acme"_s, 10, QDate(2024, 2, 29), 10, QDate(2025, 2, 28), 11) << M(110) << M(100)
        << 365 << GainTerm::Short << false;
    QTest::newRow("bought on a leap day, sold 1 March: long")
        << Trade(u"Acme"_s, 10, QDate(2024, 2, 29), 10, QDate(2025, 3, 1), 11) << M(110) << M(100)
        << 366 << GainTerm::Long << false;
    // The leap day falls inside the holding period, which makes an exact calendar year 366 days
    // long.
    QTest::newRow("bought the day before a leap day, sold 28 February: short")
        << Trade(u"Acme"_s, 10, QDate(2024, 2, 28), 10, QDate(2025, 2, 28), 11) << M(110) << M(100)
        << 366 << GainTerm::Short << false;
    // Sold at 50 on 5 January, covered at 40 on 1 March: 5000 - 10 received,
    // 4000 + 10 paid, short term whatever the days.
    QTest::newRow("short sale covered")
        << Trade(u"Shorty"_s, 100, QDate(2026, 3, 1), 40, QDate(2026, 1, 5), 50, 10) << M(4990)
        << M(4010) << 55 << GainTerm::Short << true;
    // Two years from 5 January 2025 are 730 days, and 55 more reach 1 March 2027: 785. The order
    // of the trades, sale before purchase, overrides the length.
    QTest::newRow("short sale covered after two years is still short")
        << Trade(u"Shorty"_s, 100, QDate(2027, 3, 1), 40, QDate(2025, 1, 5), 50, 10) << M(4990)
        << M(4010) << 785 << GainTerm::Short << true;
    // Shares received as a dividend cost nothing and are acquired on their date.
    QTest::newRow("dividend shares")
        << Trade(u"Acme"_s, 5, QDate(2025, 6, 1), 0, QDate(2026, 7, 1), 20) << M(100) << M(0) << 395
        << GainTerm::Long << false;
    // Equal dates count as bought first, so this is an ordinary lot held 0 days with a loss of 10,
    // not a short sale.
    QTest::newRow("bought and sold the same day")
        << Trade(u"Acme"_s, 10, QDate(2026, 4, 2), 10, QDate(2026, 4, 2), 9) << M(90) << M(100) << 0
        << GainTerm::Short << false;
}

// Runs one row as a year with a single lot, so the lot's figures, the totals of its term and the
// totals of the year can be checked against one another.
void TestRealisedGainsFigures::lotFigures() {
    QFETCH(InvestmentRecord, record);
    // The record is given number 7 although it stands first, which shows that a lot carries the
    // number handed in and not its position. Asking for the record's own closing year guarantees
    // that the lot falls in the year.
    const RealisedGains gains = RealisedGainsOf({{7, record}}, ClosingYear(record));
    QCOMPARE(gains.lots.size(), 1);
    const GainLot& lot = gains.lots.front();
    QCOMPARE(lot.record, 7);
    QTEST(lot.proceeds, "proceeds");
    QTEST(lot.basis, "basis");
    // The gain is checked against the lot's own two amounts, so the table needs no column for it.
    QCOMPARE(lot.gain, lot.proceeds - lot.basis);
    QTEST(lot.daysHeld, "days");
    QTEST(lot.term, "term");
    QTEST(lot.shortSale, "shortSale");
    // The dates are rebuilt from the record's separate year, month and day fields. For a short
    // sale acquired is still the purchase, here the later of the two dates.
    QCOMPARE(lot.acquired, QDate(record.BuyYear, record.BuyMonth, record.BuyDay));
    QCOMPARE(lot.sold, QDate(record.SellYear, record.SellMonth, record.SellDay));
    // A lot closes with the second of its trades. The short sale of 5 January covered on 1 March
    // 2026 closes on 1 March.
    QCOMPARE(lot.closed, std::max(lot.acquired, lot.sold));
    // With one lot in the year, the totals of its term must hold that lot and nothing else; a lot
    // booked under the wrong term would show here as a count of 0.
    const TermTotals& term = lot.term == GainTerm::Long ? gains.longTerm : gains.shortTerm;
    QCOMPARE(term.lots, 1);
    QCOMPARE(term.gain, lot.gain);
    QCOMPARE(gains.all.gain, lot.gain);
}

void TestRealisedGainsFigures::lotsOfTheYearOnly() {
    // The list is deliberately out of closing order: record 6 closes on 2 January 2026, record 3
    // on 15 January and record 1 on 31 December. Records 4 and 5 have one trade each and so close
    // in no year.
    const QList<InvestmentRecord> records{
        Trade(u"Sold 2026"_s, 10, QDate(2025, 1, 2), 10, QDate(2026, 12, 31), 11),
        Trade(u"Sold 2025"_s, 10, QDate(2025, 1, 2), 10, QDate(2025, 12, 31), 11),
        // A short sale of 2025 covered in 2026 closes in 2026.
        Trade(u"Short"_s, 10, QDate(2026, 1, 15), 9, QDate(2025, 11, 15), 10),
        TestInvestment({.name = u"Open"_s, .shares = 10, .buy = QDate(2026, 2, 1), .buyPrice = 5}),
        TestInvestment(
            {.name = u"Open short"_s, .shares = 10, .sell = QDate(2026, 2, 1), .sellPrice = 5}),
        Trade(u"Sold 2026 first"_s, 10, QDate(2025, 1, 2), 10, QDate(2026, 1, 2), 11),
    };
    QList<int> numbers;
    for (const GainLot& lot : RealisedGainsOf(Numbered(records), 2026).lots)
        numbers << lot.record;
    // In the order they closed.
    QCOMPARE(numbers, (QList<int>{6, 3, 1}));
    // That one is record 2. The short sale was sold in November 2025 but is not counted there,
    // since it was covered in 2026.
    QCOMPARE(RealisedGainsOf(Numbered(records), 2025).lots.size(), 1);
    // A damaged date on no calendar still closes its lot in its year, and
    // shows as the record holds it.
    InvestmentRecord damaged = records.at(0);
    // 30 February makes no valid QDate, so the printed and ISO texts expected below have to come
    // from the stored numbers. Without a valid date there is no day count: 0 days and short term,
    // although the purchase was in January 2025.
    damaged.SellMonth = 2, damaged.SellDay = 30;
    // value(0) gives an empty lot if none was found, so a missing lot fails the comparisons below
    // and does not read past the end of the list.
    const GainLot lot = RealisedGainsOf({{1, damaged}}, 2026).lots.value(0);
    QCOMPARE(lot.soldText, u"02/30/2026"_s);
    QCOMPARE(lot.soldIso, u"2026-02-30"_s);
    QCOMPARE(lot.daysHeld, 0);
    QCOMPARE(lot.term, GainTerm::Short);
    // An open investment has closing year 0, so asking for year 0 must not bring in records 4 and
    // 5.
    QVERIFY(RealisedGainsOf(Numbered(records), 0).lots.isEmpty());
}

// Each row lists the records that join the loss of AcmeLoss, sold on 1 June 2026. The loss is
// record 1, so the first of the others is record 2, and flaggedBy holds the numbers of the
// purchases expected to flag it.
void TestRealisedGainsFigures::washSaleFlag_data() {
    QTest::addColumn<QList<InvestmentRecord>>("others");
    QTest::addColumn<QList<int>>("flaggedBy");

    // An open purchase of 100 shares; the rows that use it differ in name and date alone.
    const auto bought = [](const QString& name, QDate date) {
        return TestInvestment({.name = name, .shares = 100, .buy = date, .buyPrice = 16});
    };
    // 1 June plus 30 days is 1 July, the last day that counts.
    QTest::newRow("bought again 30 days after")
        << QList{bought(u"Acme Corp"_s, QDate(2026, 7, 1))} << QList<int>{2};
    QTest::newRow("bought again 31 days after")
        << QList{bought(u"Acme Corp"_s, QDate(2026, 7, 2))} << QList<int>{};
    // The window reaches back as well: 1 June less 30 days is 2 May, the first day that counts.
    QTest::newRow("bought 30 days before")
        << QList{bought(u"Acme Corp"_s, QDate(2026, 5, 2))} << QList<int>{2};
    QTest::newRow("bought 31 days before")
        << QList{bought(u"Acme Corp"_s, QDate(2026, 5, 1))} << QList<int>{};
    // The leading blank and the capitals must both be ignored when names are compared.
    QTest::newRow("the name in other letters")
        << QList{bought(u" ACME CORP"_s, QDate(2026, 6, 5))} << QList<int>{2};
    // The date is well inside the window, so the name alone keeps this purchase out; sharing the
    // first word is not enough.
    QTest::newRow("another security")
        << QList{bought(u"Acme Bank"_s, QDate(2026, 6, 5))} << QList<int>{};
    // The first purchase was itself sold on 1 August at a profit. The year then has two lots, but
    // the loss closes earlier and stays in front, and two purchases still flag one loss.
    QTest::newRow("a purchase later sold counts too")
        << QList{Trade(u"Acme Corp"_s, 50, QDate(2026, 6, 20), 14, QDate(2026, 8, 1), 18),
                 bought(u"Acme Corp"_s, QDate(2026, 6, 30))}
        << QList<int>{2, 3};
    // The remainder of a partial sale is the same purchase, not a new one.
    QTest::newRow("remainder of the same purchase")
        << QList{TestInvestment(
               {.name = u"Acme Corp"_s, .shares = 50, .buy = QDate(2026, 5, 20), .buyPrice = 20})}
        << QList<int>{};
}

void TestRealisedGainsFigures::washSaleFlag() {
    QFETCH(QList<InvestmentRecord>, others);
    QFETCH(QList<int>, flaggedBy);
    InvestmentRecord loss = AcmeLoss();
    // For this row the loss has to share the remainder's purchase date of 20 May, which lies
    // inside the window; otherwise the remainder would be a new purchase and raise the flag. The
    // text must stay the same as the row's name in the data table.
    if (QByteArray(QTest::currentDataTag()) == "remainder of the same purchase")
        loss.BuyYear = 2026, loss.BuyMonth = 5, loss.BuyDay = 20;
    const RealisedGains gains = RealisedGainsOf(Numbered(QList{loss} + others), 2026);
    const GainLot& lot = gains.lots.front();
    QCOMPARE(lot.record, 1);
    QVERIFY(lot.gain < Money());
    QList<int> by;
    for (const WashPurchase& purchase : lot.washPurchases)
        by << purchase.record;
    QCOMPARE(by, flaggedBy);
    // washFlagged counts losses, not purchases: the row flagged by records 2 and 3 still gives 1.
    QCOMPARE(gains.washFlagged, flaggedBy.isEmpty() ? 0 : 1);
    // The flag changes no figure.
    QCOMPARE(lot.gain, M(15 * 100 - 5 - (20 * 100 + 5)));
}

// Reaches the same year by two routes, RealisedGainsOf and the ProfitYear analysis, and asks for
// equal amounts. The 33.5 shares at 10.125 and 17.33 bring in fractions, where a difference in
// rounding would show.
void TestRealisedGainsFigures::totalsEqualTheYearAnalysis() {
    // Symbols decide where both records carry one; a gain is never flagged.
    const QList<InvestmentRecord> records{
        WithSymbol(AcmeLoss(), u"ACM"_s),
        WithSymbol(TestInvestment({.name = u"Acme Corporation"_s,
                                   .shares = 100,
                                   .buy = QDate(2026, 6, 10),
                                   .buyPrice = 16}),
                   u"ACM"_s),
        WithSymbol(
            TestInvestment(
                {.name = u"Acme Corp"_s, .shares = 100, .buy = QDate(2026, 6, 11), .buyPrice = 16}),
            u"XYZ"_s),
        Trade(u"Long Win"_s, 33.5F, QDate(2020, 1, 2), 10.125, QDate(2026, 2, 3), 17.33, 9.95),
        Trade(u"Gain Again"_s, 10, QDate(2026, 1, 2), 10, QDate(2026, 3, 3), 12),
        Trade(u"Gain Again"_s, 10, QDate(2026, 3, 20), 10, QDate(2026, 9, 3), 12),
        Trade(u"Short"_s, 100, QDate(2026, 3, 1), 40, QDate(2026, 1, 5), 50, 10),
        Trade(u"Other Year"_s, 100, QDate(2024, 3, 1), 40, QDate(2025, 1, 5), 50, 10),
    };
    const RealisedGains gains = RealisedGainsOf(Numbered(records), 2026);
    QCOMPARE(gains.lots.size(), 5);
    // Record 2 counts because it shares the symbol ACM despite its longer name; record 3 has the
    // same name but the symbol XYZ and does not. Gain Again is bought back 17 days after its first
    // sale, but that sale made a profit.
    QCOMPARE(gains.washFlagged, 1);
    QCOMPARE(gains.lots.at(3).record, 1); // closed 1 June
    QCOMPARE(gains.lots.at(3).washPurchases,
             (QList<WashPurchase>{{2, QDate(2026, 6, 10), u"100 Acme Corporation"_s}}));

    std::vector<InvestmentRecord> profitYear;
    for (const InvestmentRecord& record : records) {
        // ProfitYear goes by the closing year, so it takes the short sale covered on 1 March 2026
        // and leaves out the two open purchases and the trade closed in January 2025.
        if (AnalysisCovers(SelectionKind::ProfitYear, record, 2026))
            profitYear.push_back(record);
    }
    const AnalysisTotals analysis = TotalsOf(profitYear, SelectionKind::ProfitYear);
    QCOMPARE(gains.all.gain, analysis.profit);
    QCOMPARE(gains.all.proceeds, analysis.totalProceeds);
    QCOMPARE(gains.all.basis, analysis.totalCost);
    // Each lot belongs to exactly one term, so the two partial gains must add up to the whole with
    // nothing lost or counted twice.
    QCOMPARE(gains.shortTerm.gain + gains.longTerm.gain, gains.all.gain);
    QCOMPARE(gains.longTerm.lots, 1);
    QCOMPARE(gains.shortTerm.lots, 4);
}

void TestRealisedGainsFigures::printedReport() {
    const QList<InvestmentRecord> records{
        AcmeLoss(),
        TestInvestment(
            {.name = u"Acme Corp"_s, .shares = 100, .buy = QDate(2026, 6, 20), .buyPrice = 16}),
        Trade(u"Long Win"_s, 10, QDate(2020, 1, 2), 10, QDate(2026, 2, 3), 1234.5),
    };
    const RealisedGains gains = RealisedGainsOf(Numbered(records), 2026);
    const ReportDocument document = RealisedGainsDocument(gains, Frame(80));
    QCOMPARE(document.pages.size(), 1);
    // Two lots out of three records: the open purchase is named in the line under the loss but is
    // not a lot of its own.
    QCOMPARE(document.recordsPrinted, 2);
    QStringList texts;
    for (const ReportLine& line : document.pages.front().lines)
        texts << line.text;
    // The frame of the other listings with the columns of this one.
    QStringList frameTexts;
    for (const ReportLine& line : ListingPageHeader(Frame(80).printed, Frame(80).activeFile,
                                                    Frame(80).title, Frame(80).titleCentreColumn))
        frameTexts << line.text;
    QCOMPARE(texts.mid(0, 6), frameTexts.mid(0, 6));
    QVERIFY(texts.at(4).contains(u"Realised Gains for the Tax Year: 2026"_s));
    QCOMPARE(texts.mid(6, 2), RealisedGainsHeadingLines());
    // Lots print in closing order, so record 3 of February precedes record 1 of June. The totals
    // can be followed by hand: 12,345 + 1,495 = 13,840 received, 100 + 2,005 = 2,105 paid, and
    // 12,245 - 510 = 11,735 gained, with losses in brackets.
    QCOMPARE(texts.mid(8),
             (QStringList{
                 u"   3 10 Long Win                  01/02/2020 02/03/2026     $12,345.00        "
                 "$100.00     $12,245.00   2224 Long"_s,
                 u"   1 100 Acme Corp                09/10/2025 06/01/2026      $1,495.00      "
                 "$2,005.00      ($510.00)    264 Short W"_s,
                 u"       W: bought again in record #2 on 06/20/2026 (100 Acme Corp)"_s,
                 u" "_s + QString(119, u'-'),
                 u"     Short Term: 1 lot                                       $1,495.00      "
                 "$2,005.00      ($510.00)"_s,
                 u"     Long Term: 1 lot                                       $12,345.00        "
                 "$100.00     $12,245.00"_s,
                 u"     Total for 2026: 2 lots                                 $13,840.00      "
                 "$2,105.00     $11,735.00"_s,
                 u""_s,
                 u"     1 loss is flagged W: the same security was bought within 30 days of the "
                 "sale."_s,
                 u"     No figure is adjusted for it: you or your adviser decide."_s,
                 ListingPageFooter(1).at(0).text,
                 ListingPageFooter(1).at(1).text,
             }));
    for (const QString& text : texts)
        QVERIFY2(text.size() <= ReportColumns, qPrintable(text));

    // The print window's and the command's way there.
    ReportRequest request;
    // The mode packs the kind of report and the selection into one value; ReportTypeOf has to get
    // the kind back out of it, as checked below.
    request.reportMode = ReportModeOf(ReportKind::RealisedGains, SelectionKind::AllRecords);
    request.analysisYear = 2026;
    request.activeFile = Frame(80).activeFile;
    request.today = Frame(80).printed;
    // Page length and title column must agree with Frame(80), or the two documents would differ in
    // layout though their figures are the same.
    request.settings.LinesPerPage = 80;
    request.settings.TitleCentreColumn = 46;
    QCOMPARE(ReportTypeOf(request.reportMode).kind, ReportKind::RealisedGains);
    QCOMPARE(PlainText(BuildReport(request, Numbered(records))), PlainText(document));
}

void TestRealisedGainsFigures::reportPagesKeepALotWithItsWashLines() {
    // Losses each flagged by two purchases: three lines a lot.
    QList<InvestmentRecord> records;
    // Each loser is bought back one and two days after its sale under its own name, so a lot takes
    // its own line and two wash lines, and no purchase flags a neighbour's loss.
    for (int i = 0; i < 10; ++i) {
        const QString name = u"Loser "_s + QString::number(i);
        records << Trade(name, 10, QDate(2025, 1, 10), 20, QDate(2026, 6, 1), 15);
        records << TestInvestment(
            {.name = name, .shares = 10, .buy = QDate(2026, 6, 2), .buyPrice = 15});
        records << TestInvestment(
            {.name = name, .shares = 10, .buy = QDate(2026, 6, 3), .buyPrice = 15});
    }
    const RealisedGains gains = RealisedGainsOf(Numbered(records), 2026);
    // 8 header + 2 footer lines leave 10: three lots a page; the totals
    // block (7 lines) fills the last lot's page to the line.
    const ReportDocument document = RealisedGainsDocument(gains, Frame(20));
    QList<int> perPage;
    for (const ReportPage& page : document.pages) {
        perPage << int(page.records.size());
        QVERIFY(page.lines.size() <= 20);
        // The page's count was appended just above, so the size of perPage is the number of the
        // current page, counting from 1.
        QCOMPARE(page.lines.last().text, ListingPageFooter(int(perPage.size())).at(1).text);
    }
    // Three lots use 9 of the 10 free lines. The tenth stays unused, because a lot is not split
    // from its wash lines.
    QCOMPARE(perPage, (QList<int>{3, 3, 3, 1}));
    // 8 header lines, 3 for the tenth lot, 7 for the totals and 2 for the footer make exactly 20.
    // The rule that opens the totals therefore stands at index 8 + 3 = 11.
    QCOMPARE(document.pages.last().lines.size(), 20);
    QCOMPARE(document.pages.last().lines.at(11).text, u" "_s + QString(119, u'-'));

    // One lot more and the block goes whole onto a page of its own.
    records << Trade(u"Winner"_s, 10, QDate(2025, 1, 10), 20, QDate(2026, 12, 1), 25);
    // The winner adds a single line, as a gain has no wash lines, but 8 + 3 + 1 + 7 + 2 is 21, one
    // line too many for the page.
    const ReportDocument longer =
        RealisedGainsDocument(RealisedGainsOf(Numbered(records), 2026), Frame(20));
    QCOMPARE(longer.pages.size(), 5);
    QCOMPARE(longer.pages.at(3).records.size(), 2);
    QVERIFY(longer.pages.at(4).records.isEmpty());
    QCOMPARE(longer.pages.at(4).lines.at(8).text, u" "_s + QString(119, u'-'));
}

void TestRealisedGainsFigures::csvOfTheForm() {
    const QList<InvestmentRecord> records{
        AcmeLoss(),
        TestInvestment(
            {.name = u"Acme Corp"_s, .shares = 100, .buy = QDate(2026, 6, 20), .buyPrice = 16}),
        Trade(u"Smith, Jones & Co"_s, 12.5F, QDate(2020, 1, 2), 10, QDate(2026, 2, 3), 11.1),
        Trade(u"Shorty"_s, 100, QDate(2026, 3, 1), 40, QDate(2026, 1, 5), 50, 10),
    };
    // Amounts have four decimals and no currency sign or grouping, and dates are in ISO form. The
    // comma in a name puts its field in quotes. The flagged loss carries the code W with an
    // adjustment of 0.0000, so its gain column still shows the full -510.
    QCOMPARE(RealisedGainsCsv(RealisedGainsOf(Numbered(records), 2026)),
             QByteArray("Description,DateAcquired,DateSold,Proceeds,CostBasis,AdjustmentCode,"
                        "Adjustment,GainOrLoss,Term\n"
                        "\"12.5 Smith, Jones & Co\",2020-01-02,2026-02-03,138.7500,125.0000,,"
                        "0.0000,13.7500,Long\n"
                        "100 Shorty,2026-03-01,2026-01-05,4990.0000,4010.0000,,0.0000,980.0000,"
                        "Short\n"
                        "100 Acme Corp,2025-09-10,2026-06-01,1495.0000,2005.0000,W,0.0000,"
                        "-510.0000,Short\n"));
    // A year without lots still gives the heading line.
    QCOMPARE(RealisedGainsCsv(RealisedGainsOf(Numbered(records), 2024)),
             QByteArray("Description,DateAcquired,DateSold,Proceeds,CostBasis,AdjustmentCode,"
                        "Adjustment,GainOrLoss,Term\n"));
}

// Figures and text need no windows, so this main sets up a QCoreApplication and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestRealisedGainsFigures)
#include "test_realised_gains_figures.moc"
