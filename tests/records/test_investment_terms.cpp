// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "record_builders.h"

#include "records/day_numbers.h"
#include "records/investment_terms.h"

Q_DECLARE_METATYPE(InvestmentRecord)
Q_DECLARE_METATYPE(RecordKind)

namespace {

const QDate Jan4(1993, 1, 4);
const QDate Jul5(1993, 7, 5); // 182 days after Jan4
const QDate None;

} // namespace

// The terms every window, grid and report takes its figures from.
class TestInvestmentTerms : public QObject {
    Q_OBJECT

private slots:
    void terms_data();
    void terms();
    void givenDayNumbersWin();
};

void TestInvestmentTerms::terms_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<RecordKind>("kind");
    QTest::addColumn<Money>("cost");
    QTest::addColumn<Money>("proceeds");
    QTest::addColumn<Money>("profit");
    QTest::addColumn<Money>("potential");
    QTest::addColumn<int>("daysHeld");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("annual");

    const QDate later(1994, 2, 1);
    QTest::newRow("complete: profit on the cost over 182 days")
        << AcmeTrade(100, Jan4, 10, 5, Jul5, 12, 5, 11) << later << RecordKind::Complete << M(1005)
        << M(1195) << M(190) << Money() << 182 << 190.0 / 1005 << 190.0 / 1005 * 365 / 182;
    QTest::newRow("complete loss")
        << AcmeTrade(100, Jan4, 12, 5, Jul5, 10, 5, 0) << later << RecordKind::Complete << M(1205)
        << M(995) << M(-210) << Money() << 182 << -210.0 / 1205 << -210.0 / 1205 * 365 / 182;
    QTest::newRow("same-day round trip has no annual rate")
        << AcmeTrade(100, Jan4, 10, 0, Jan4, 11, 0, 0) << later << RecordKind::Complete << M(1000)
        << M(1100) << M(100) << Money() << 0 << 0.1 << 0.0;
    // A negative holding period has no meaning as a yearly rate: without this
    // rule the display showed the profit of a sale dated before its purchase
    // as an annual loss.
    QTest::newRow("sale dated before the purchase has no annual rate")
        << AcmeTrade(100, Jul5, 10, 0, Jan4, 11, 0, 0) << later << RecordKind::Complete << M(1000)
        << M(1100) << M(100) << Money() << -182 << 0.1 << 0.0;
    QTest::newRow("nothing paid gives no percent")
        << AcmeTrade(1, Jan4, 0, 0, Jul5, 10, 0, 0) << later << RecordKind::Complete << Money()
        << M(10) << M(10) << Money() << 182 << 0.0 << 0.0;
    QTest::newRow("open: value at the current price less the cost, days to today")
        << AcmeTrade(100, Jan4, 10, 5, None, 0, 0, 12) << Jan4.addDays(30) << RecordKind::Open
        << M(1005) << Money() << Money() << M(195) << 30 << 0.0 << 0.0;
    QTest::newRow("short sale: proceeds less the cost of buying back")
        << AcmeTrade(50, None, 0, 0, Jul5, 20, 10, 25) << Jul5.addDays(10) << RecordKind::ShortSale
        << Money() << M(990) << Money() << M(-260) << 10 << 0.0 << 0.0;
    // Each product is rounded to Money before the commission: 1.5 x 0.0001 is
    // 0.00015, held as 0.0002 (halves away from zero), so the cost is 0.0003
    // and not 0.00025 rounded once at the end.
    QTest::newRow("products rounded before the commission")
        << AcmeTrade(1.5f, Jan4, 0.0001, 0.0001, None, 0, 0, 0) << Jan4 << RecordKind::Open
        << M(0.0003) << Money() << Money() << M(-0.0003) << 0 << 0.0 << 0.0;
    QTest::newRow("no dates at all")
        << AcmeTrade(10, None, 10, 1, None, 0, 0, 5) << Jan4 << RecordKind::Invalid << Money()
        << Money() << Money() << Money() << 0 << 0.0 << 0.0;
}

void TestInvestmentTerms::terms() {
    QFETCH(InvestmentRecord, record);
    QFETCH(QDate, today);

    const InvestmentTerms t = TermsOf(record, DayNumber(today));
    QTEST(t.kind, "kind");
    QTEST(t.cost, "cost");
    QTEST(t.proceeds, "proceeds");
    QTEST(t.profit, "profit");
    QTEST(t.potential, "potential");
    QTEST(t.daysHeld, "daysHeld");
    QFETCH(double, percent);
    QFETCH(double, annual);
    QVERIFY2(qAbs(t.percentOnCost - percent) < 1e-12, qPrintable(QString::number(t.percentOnCost)));
    QVERIFY2(qAbs(t.annualPercent - annual) < 1e-12, qPrintable(QString::number(t.annualPercent)));
}

// A window that holds the day numbers of its date fields passes them in; the
// record's own dates are then not read again.
void TestInvestmentTerms::givenDayNumbersWin() {
    const InvestmentRecord r = AcmeTrade(100, Jan4, 10, 0, Jul5, 11, 0, 0);
    const InvestmentTerms t = TermsOf(r, {DayNumber(Jan4), DayNumber(Jan4) + 10}, 0);
    QCOMPARE(t.daysHeld, 10);
    QCOMPARE(TradeDaysOf(r).sell - TradeDaysOf(r).buy, 182);
}

QTEST_GUILESS_MAIN(TestInvestmentTerms)
#include "test_investment_terms.moc"
