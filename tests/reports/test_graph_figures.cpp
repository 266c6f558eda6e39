// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "record_builders.h"
#include "reports/graph_figures.h"

using namespace Qt::StringLiterals;

namespace {

// Numbers run on from first in list order, as records do in a file. They are given before any
// record is left out, so a graph that skips record 2 still labels the next one 3.
QList<NumberedRecord> Numbered(const QList<InvestmentRecord>& records, int first = 1) {
    QList<NumberedRecord> numbered;
    for (const InvestmentRecord& record : records)
        numbered.append({first++, record});
    return numbered;
}

// Record i has a profit of i, which makes sums easy to foresee: the running total after n records
// is n * (n + 1) / 2.
QList<NumberedRecord> ClosedRecords(int count) {
    QList<InvestmentRecord> records;
    for (int i = 1; i <= count; ++i)
        records << ClosedWithProfit(u"Investment %1"_s.arg(i), i);
    return Numbered(records);
}

} // namespace

// Checks the figures behind the graphs without opening a window. Single-record functions give
// profit and percentages, and BuildGraphData picks the records that suit a graph kind and turns
// them into value sets, labels and limits. The expected numbers are worked out by hand from small
// trades, so a change in which records qualify or in a formula's basis shows up as a different
// value.
class TestGraphFigures : public QObject {
    Q_OBJECT

private slots:
    void captionsAndTitles() {
        QCOMPARE(GraphCaption(GraphKind::Summary), u"Tallyport - Cum Sum Analysis"_s);
        QCOMPARE(GraphTitle(GraphKind::Fees), u"Percent Commisssions/Fees Paid"_s);
        QCOMPARE(GraphTitle(GraphKind::Current),
                 u"Investment Cost / Current Value of Current Investments"_s);
        QCOMPARE(GraphBottomTitle, u"Individual Investment Records"_s);
    }

    // Each graph's values from one closed record of 10 shares bought at
    // 100.00 (+ 5.00) and sold at 112.00 (- 7.00).
    void pointValues_data() {
        QTest::addColumn<InvestmentRecord>("record");
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("buyFees");
        QTest::addColumn<double>("sellFees");
        // Fees are a percentage of shares times price, without commission: 100 * 5 / 1000 = 0.5
        // for buying and 100 * 7 / 1120 = 0.625 for selling.
        const InvestmentRecord trade =
            AcmeTrade(10, QDate(1993, 1, 4), 100, 5, QDate(1993, 6, 1), 112, 7);
        // profit 1120 - 7 - 1000 - 5 = 108 on a cost of 1005
        QTest::newRow("bought, then sold")
            << trade << 108.0 << 100 * 108 / 1005.0 << 0.5 << 100 * 7 / 1120.0;
        // The percentage of a short sale rests on what the sale brought in,
        // net of its commission: 1120 - 7 = 1113.
        const InvestmentRecord shortSale =
            AcmeTrade(10, QDate(1993, 3, 1), 100, 5, QDate(1993, 1, 5), 112, 7);
        // A sell date before the buy date is what makes this a short sale. The profit stays 108,
        // but the percentage falls from about 10.75 on 1005 to about 9.70 on 1113.
        QTest::newRow("short sale")
            << shortSale << 108.0 << 100 * 108 / 1113.0 << 0.5 << 100 * 7 / 1120.0;
        // Same day: bought first.
        const InvestmentRecord sameDay =
            AcmeTrade(10, QDate(1993, 3, 1), 100, 5, QDate(1993, 3, 1), 112, 7);
        // Equal dates count as an ordinary purchase, so the basis is the cost of 1005 and not the
        // proceeds of 1113.
        QTest::newRow("same day") << sameDay << 108.0 << 100 * 108 / 1005.0 << 0.5
                                  << 100 * 7 / 1120.0;
        // 1000.00 in all, commission included, sold for a profit of 100.00.
        const InvestmentRecord tenPercent =
            AcmeTrade(10, QDate(1993, 1, 4), 99, 10, QDate(1993, 6, 1), 110, 0);
        // The cost is 990 + 10 = 1000 and the sale brings 1100, hence a profit of 100 and exactly
        // 10 percent. The buying fee is measured against 990, not 1000.
        QTest::newRow("ten percent") << tenPercent << 100.0 << 10.0 << 100 * 10 / 990.0 << 0.0;
        // Given away and taken back: no basis, no price product.
        const InvestmentRecord free =
            AcmeTrade(10, QDate(1993, 1, 4), 0, 0, QDate(1993, 6, 1), 0, 3);
        // The selling commission alone makes the loss of 3. With nothing to divide by, the three
        // percentages must come out as 0, not as infinity or NaN.
        QTest::newRow("zero prices") << free << -3.0 << 0.0 << 0.0 << 0.0;
    }
    // QCOMPARE allows doubles a tiny relative difference, but an expected 0 has to be met exactly.
    void pointValues() {
        QFETCH(InvestmentRecord, record);
        QTEST(GraphProfit(record), "profit");
        QFETCH(double, percent);
        QCOMPARE(GraphPercent(record), percent);
        QTEST(GraphBuyFeePercent(record), "buyFees");
        QTEST(GraphSellFeePercent(record), "sellFees");
    }

    void runningTotal() {
        // The summary adds up as it goes: 50, then 50 - 20 = 30, then 30 + 10 = 40. The profit
        // graph of the same records keeps each figure by itself.
        const QList<NumberedRecord> records =
            Numbered({ClosedWithProfit(u"A"_s, 50), ClosedWithProfit(u"B"_s, -20),
                      ClosedWithProfit(u"C"_s, 10)});
        QCOMPARE(BuildGraphData(GraphKind::Summary, records).sets[0].values,
                 QList<double>({50, 30, 40}));
        QCOMPARE(BuildGraphData(GraphKind::Profit, records).sets[0].values,
                 QList<double>({50, -20, 10}));
    }

    // Selection graphs take closed records only; the current investments
    // take the open investments and short sales, valued at cost (or sale
    // proceeds) and at the current price.
    void recordsUsed() {
        const InvestmentRecord open = TestInvestment({.name = u"Open Co"_s,
                                                      .shares = 100,
                                                      .buy = QDate(1993, 3, 15),
                                                      .buyPrice = 10,
                                                      .buyCommission = 25,
                                                      .currentPrice = 12.5});
        const InvestmentRecord shortSale = TestInvestment({.name = u"Short Co"_s,
                                                           .shares = 50,
                                                           .sell = QDate(1993, 4, 1),
                                                           .sellPrice = 20,
                                                           .sellCommission = 15,
                                                           .currentPrice = 18});
        const QList<NumberedRecord> records =
            Numbered({open, ClosedWithProfit(u"Closed Co"_s, 40), shortSale});

        const GraphData profit = BuildGraphData(GraphKind::Profit, records);
        // This counts the records used, not the points drawn: a single closed record still gets a
        // blank second point.
        QCOMPARE(profit.recordCount, 1);
        const GraphData current = BuildGraphData(GraphKind::Current, records);
        // Commission is added to a purchase and taken off a short sale: 100 * 10 + 25 = 1025 and
        // 50 * 20 - 15 = 985.
        QCOMPARE(current.sets[0].values, QList<double>({1025, 985}));
        // The second set is shares times current price with no commission: 100 * 12.5 = 1250 and
        // 50 * 18 = 900.
        QCOMPARE(current.sets[1].values, QList<double>({1250, 900}));
        // The closed record between them is left out, yet its number 2 is not reused.
        QCOMPARE(current.labels, QStringList({u"1 Open Co"_s, u"3 Short Co"_s}));
        QCOMPARE(current.sets[0].legend, u"$ Invest"_s);
        QCOMPARE(current.sets[0].colour, 1);
        QCOMPARE(current.sets[1].legend, u"$ Current"_s);
        QCOMPARE(current.sets[1].colour, 2);

        // With no closed record there is nothing to pad either, so the set stays empty.
        QVERIFY(
            BuildGraphData(GraphKind::Fees, Numbered({open, shortSale})).sets[0].values.isEmpty());
    }

    // One point of a selection graph gets a blank second point of value 0;
    // the current investments stay as they are.
    void onePointGetsAnEmptySecondBar() {
        // Numbering starts at 7 to show that the label carries the record number, not the point's
        // position. The blanks before the name are dropped.
        const GraphData profit = BuildGraphData(
            GraphKind::Profit, Numbered({ClosedWithProfit(u"  Acme Widgets"_s, 50)}, 7));
        QCOMPARE(profit.sets[0].values, QList<double>({50, 0}));
        QCOMPARE(profit.labels, QStringList({u"7 Acme Widgets"_s, u" "_s}));
        QVERIFY(profit.sets[0].legend.isEmpty());

        const GraphData fees = BuildGraphData(
            GraphKind::Fees,
            Numbered({AcmeTrade(10, QDate(1993, 1, 4), 100, 5, QDate(1993, 6, 1), 112, 7)}));
        // The blank point is added to both sets, so they stay equally long.
        QCOMPARE(fees.sets[0].values.size(), 2);
        QCOMPARE(fees.sets[1].values.last(), 0.0);
        QCOMPARE(fees.sets[0].legend, u"To Buy"_s);
        QCOMPARE(fees.sets[1].colour, 4);

        const InvestmentRecord open = TestInvestment(
            {.name = u"Open Co"_s, .shares = 1, .buy = QDate(1993, 3, 15), .buyPrice = 10});
        // The same single record in a current investments graph stays one point.
        QCOMPARE(BuildGraphData(GraphKind::Current, Numbered({open})).PointCount(), 1);
    }

    // n is the number of points in the graph and k the point's position, counted from 1. The rows
    // sit on the edges: number and name up to 14 points, number alone from 15 to 29, number on
    // even points only from 30 to 50, and no text from 51.
    void labelsByNumberOfPoints_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("label");
        const QList<std::tuple<int, int, QString>> rows = {
            {2, 1, u"12 Consolidated Edison Co"_s},
            {3, 2, u"12 Consolidated Edison Co"_s},
            {14, 1, u"12 Consolidated Edison Co"_s},
            {15, 1, u"12"_s},
            {29, 1, u"12"_s},
            {30, 2, u"12"_s},
            {30, 1, u" "_s},
            {35, 34, u"12"_s},
            {50, 49, u" "_s},
            {51, 2, QString()},
        };
        for (const auto& [n, k, label] : rows)
            QTest::addRow("%d points, point %d", n, k) << n << k << label;
    }
    void labelsByNumberOfPoints() {
        QFETCH(int, n);
        QFETCH(int, k);
        // The record number 12 differs from the k of every row, so a label built from the position
        // would fail.
        QTEST(GraphPointLabel(12, u" Consolidated Edison Co"_s, k, n), "label");
    }

    void labelsOfWholeGraphs() {
        const GraphData thirtyFive = BuildGraphData(GraphKind::Profit, ClosedRecords(35));
        QVERIFY(thirtyFive.labelPoints);
        // Here record k is also point k, so an even point shows its own position and an odd one a
        // single blank. labels counts from 0, hence k - 1.
        for (int k = 1; k <= 35; ++k)
            QCOMPARE(thirtyFive.labels[k - 1], k % 2 == 0 ? QString::number(k) : u" "_s);
        const GraphData fiftyOne = BuildGraphData(GraphKind::Profit, ClosedRecords(51));
        // Past 50 points the labels are switched off as a whole, and the texts are empty rather
        // than blank.
        QVERIFY(!fiftyOne.labelPoints);
        for (const QString& label : fiftyOne.labels)
            QVERIFY(label.isEmpty());
    }

    void atMostThreeHundredPoints() {
        // Exactly 300 records fit, so the limit must not be reported yet.
        const GraphData full = BuildGraphData(GraphKind::Profit, ClosedRecords(300));
        QCOMPARE(full.PointCount(), 300);
        QVERIFY(!full.limitReached);
        const GraphData over = BuildGraphData(GraphKind::Summary, ClosedRecords(301));
        QCOMPARE(over.PointCount(), 300);
        QVERIFY(over.limitReached);
        // 1 + 2 + ... + 300 = 45150, which shows that the first 300 records are kept and the 301st
        // adds nothing to the total.
        QCOMPARE(over.sets[0].values.last(), 300 * 301 / 2.0);
    }

    void nothingQualifies() {
        const GraphData data = BuildGraphData(GraphKind::Percent, {});
        // The blank second point is for a graph of one record; an empty one must stay at 0 so that
        // callers can tell nothing qualified.
        QCOMPARE(data.PointCount(), 0);
        QCOMPARE(data.recordCount, 0);
    }

    void patternsAndColourChoices() {
        // The patterns run from 16 to 30 and then start over: index 14 holds 30 and index 15 is
        // back at 16. 17 points are enough to see the wrap.
        const QList<int> patterns = GraphPointPatterns(17);
        QCOMPARE(patterns.first(), 16);
        QCOMPARE(patterns[14], 30);
        QCOMPARE(patterns[15], 16);
        QCOMPARE(patterns.size(), 17);
        QCOMPARE(GraphColourChoices().size(), 16);
        // A text in its own background colour would be unreadable, so the two must differ in each
        // choice.
        for (const GraphColourChoice& choice : GraphColourChoices())
            QVERIFY(choice.background != choice.text);
    }

    void messages() {
        QCOMPARE(NoGraphRecordsMessage(),
                 Message({u"No graph can be generated, since no investment records were found "
                          "which meet the critera selected.  Please Try Again."_s,
                          u"Data Search Error"_s, MessageStyle::IconExclamation}));
        QCOMPARE(MaxGraphPointsMessage(),
                 Message({u"You have reached the maximum number of points that can be graphed.  "
                          "Please Try again."_s,
                          u"Max 300 Data Points"_s, MessageStyle::IconExclamation}));
        // The full path is split for the message, the file name going into the quotes and the
        // folder after it without a closing slash.
        const Message saved = GraphSavedMessage(u"/home/ann/.tallyport/TY$graph.WMF"_s);
        QCOMPARE(saved.text,
                 u"The current Graph has been saved with the file name of 'TY$graph.WMF' in the "
                 "directory /home/ann/.tallyport.\r\n\r\nThe graph has been saved in the "
                 "standard Windows Metafile format that can be imported to other windows "
                 "applications such as MS Word etc."_s);
        QCOMPARE(saved.title, u"File Format Information"_s);
        QCOMPARE(saved.style, MessageStyle::IconInformation);
    }
};

QTEST_MAIN(TestGraphFigures)
#include "test_graph_figures.moc"
