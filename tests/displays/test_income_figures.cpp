// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "displays/current_summary_figures.h"
#include "displays/investment_grid_figures.h"
#include "record_builders.h"
#include "records/income_figures.h"

using namespace Qt::StringLiterals;

// Income through the summary and the year analyses, worked by hand.
//
// Today is 30 June 2026. The file holds two lots of Acme Corp, a bond fund
// and Zed Co, bought in 2025 and sold this February; Gone Ltd's records are
// all gone, its income is not.
//
//   1 Acme Corp   100 @ 10.00 + 15.00 on 2025-03-01, now 12.00: invested 1015, P/L 185
//   2 acme corp    50 @ 11.00 +  5.00 on 2026-01-10, now 12.00: invested  555, P/L  45
//   3 Bond Fund   200 @  5.00 on 2024-05-01, now 5.00:          invested 1000, P/L   0
//   4 Zed Co      100 @ 20.00 + 10 on 2025-02-01, sold @ 25.00 - 10 on 2026-02-01:
//                 cost 2010, proceeds 2490, profit 480
//
//   Acme     2025-06-15 dividend          50.00, tax 7.50
//   Acme     2026-03-15 dividend          60.00, tax 9.00
//   Bond     2026-04-01 interest          40.00
//   Bond     2026-05-01 return of capital 25.00
//   Gone     2026-02-10 dividend          30.00, tax 4.50
//   Zed      2025-12-01 dividend          20.00
class IncomeFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void summaryRowsCarryEachSecurityOnce();
    void summaryTotalsAndLabels();
    void yearAnalyses_data();
    void yearAnalyses();
    void withoutIncomeTheGridsKeepTheirColumns();
    void totalsOfAPeriod_data();
    void totalsOfAPeriod();
};

namespace {

const QDate Today(2026, 6, 30);

InvestmentRecord Lot(const QString& name, float shares, QDate buy, double price, double fee,
                     double current) {
    return TestInvestment({.name = name,
                           .shares = shares,
                           .buy = buy,
                           .buyPrice = price,
                           .buyCommission = fee,
                           .currentPrice = current,
                           .recordType = u"STK"_s});
}

std::vector<NumberedRecord> Portfolio() {
    InvestmentRecord zed = TestInvestment({.name = u"Zed Co"_s,
                                           .shares = 100,
                                           .buy = QDate(2025, 2, 1),
                                           .buyPrice = 20,
                                           .buyCommission = 10,
                                           .sell = QDate(2026, 2, 1),
                                           .sellPrice = 25,
                                           .sellCommission = 10,
                                           .recordType = u"STK"_s});
    return {{1, Lot(u"Acme Corp"_s, 100, QDate(2025, 3, 1), 10, 15, 12)},
            {2, Lot(u" acme corp"_s, 50, QDate(2026, 1, 10), 11, 5, 12)},
            {3, Lot(u"Bond Fund"_s, 200, QDate(2024, 5, 1), 5, 0, 5)},
            {4, zed}};
}

IncomeEntry Entry(QDate date, const QString& security, IncomeKind kind, double amount,
                  double tax = 0) {
    IncomeEntry entry;
    entry.date = date;
    entry.security = security;
    entry.kind = kind;
    entry.amount = M(amount);
    entry.taxWithheld = M(tax);
    return entry;
}

std::vector<IncomeEntry> Income() {
    return {Entry(QDate(2025, 6, 15), u"Acme Corp"_s, IncomeKind::CashDividend, 50, 7.5),
            Entry(QDate(2026, 3, 15), u"ACME CORP"_s, IncomeKind::CashDividend, 60, 9),
            Entry(QDate(2026, 4, 1), u"Bond Fund"_s, IncomeKind::Interest, 40),
            Entry(QDate(2026, 5, 1), u"Bond Fund"_s, IncomeKind::ReturnOfCapital, 25),
            Entry(QDate(2026, 2, 10), u"Gone Ltd"_s, IncomeKind::CashDividend, 30, 4.5),
            Entry(QDate(2025, 12, 1), u"Zed Co"_s, IncomeKind::CashDividend, 20)};
}

QStringList IncomeCells(const GridContents& grid, int row, int first) {
    QStringList cells;
    for (int c = 0; c < IncomeColumn::Count; ++c)
        cells << grid.Text(row, first + c);
    return cells;
}

} // namespace

void IncomeFiguresTest::summaryRowsCarryEachSecurityOnce() {
    const std::vector<IncomeEntry> income = Income();
    const CurrentSummaryFigures f = CurrentSummary(Portfolio(), Today, true, &income);
    const GridContents& g = f.grid;
    const int first = SummaryColumn::Count;
    QCOMPARE(g.Text(0, first), u" Income"_s);
    QCOMPARE(g.Text(0, first + IncomeColumn::Yield), u" Yld on Cost"_s);

    // Acme: 110 of income, 16.50 withheld; total return 185 + 45 + 93.50;
    // yield on the last twelve months (60) over 1015 + 555.
    QCOMPARE(IncomeCells(g, 1, first),
             (QStringList{u"$110.00"_s, u"$16.50"_s, u"$0.00"_s, u"$323.50"_s, u"3.8%"_s}));
    // Its second lot counts on the first row.
    QCOMPARE(IncomeCells(g, 2, first), QStringList(IncomeColumn::Count, u"-"_s));
    QCOMPARE(g.Role(2, first), CellRole::Placeholder);
    // The return of capital is no income but is part of the return: 0 + 40 + 25.
    QCOMPARE(IncomeCells(g, 3, first),
             (QStringList{u"$40.00"_s, u"$0.00"_s, u"$25.00"_s, u"$65.00"_s, u"4.0%"_s}));
    // Zed, sold this year, has no current row: its sold row carries it, 480 + 20.
    QCOMPARE(IncomeCells(g, 4, first),
             (QStringList{u"$20.00"_s, u"$0.00"_s, u"$0.00"_s, u"$500.00"_s, u"1.0%"_s}));
    QCOMPARE(g.Role(4, first), CellRole::SoldThisYear);
    QCOMPARE(g.Role(4, first + IncomeColumn::TotalReturn), CellRole::Gain);
    // The designed columns are what they were.
    const CurrentSummaryFigures plain = CurrentSummary(Portfolio(), Today, true);
    for (int r = 0; r < g.rowCount; ++r)
        for (int c = 0; c < SummaryColumn::Count; ++c)
            QCOMPARE(g.Text(r, c), plain.grid.Text(r, c));
}

void IncomeFiguresTest::summaryTotalsAndLabels() {
    const std::vector<IncomeEntry> income = Income();
    const CurrentSummaryFigures f = CurrentSummary(Portfolio(), Today, true, &income);
    // Four data rows: the totals row is row 7, the current securities' sums;
    // yield (60 + 40) over 1570 + 1000.
    QCOMPARE(f.grid.Text(7, SummaryColumn::Name), u"Totals (Current):"_s);
    QCOMPARE(IncomeCells(f.grid, 7, SummaryColumn::Count),
             (QStringList{u"$150.00"_s, u"$16.50"_s, u"$25.00"_s, u"$388.50"_s, u"3.9%"_s}));
    // Every security shown: 110 + 40 + 20 of income; total + YTD P/L (230 +
    // 480) and what they paid out, 170 + 25 - 16.50.
    QCOMPARE(f.labels.texts.value(u"TTLIncome"_s), u"$170.00"_s);
    QCOMPARE(f.labels.texts.value(u"TTLReturn"_s), u"$888.50"_s);
    QCOMPARE(f.labels.lossColour.value(u"TTLReturn"_s), false);

    // Current only: Zed's row and its income are gone from the labels.
    const CurrentSummaryFigures current = CurrentSummary(Portfolio(), Today, false, &income);
    QCOMPARE(current.labels.texts.value(u"TTLIncome"_s), u"$150.00"_s);
    QCOMPARE(current.labels.texts.value(u"TTLReturn"_s), u"$388.50"_s);
}

void IncomeFiguresTest::yearAnalyses_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("labels"); // IncLabel, TTLIncome, RetLabel, TTLReturn

    // 2026's profit is Zed's 480; Zed paid nothing in 2026. The year's
    // income is every security's, Gone Ltd's included: 60 + 40 + 30 (the
    // return of capital is not income), and 480 + 130 + 25 - 13.50.
    QTest::newRow("profit year 2026")
        << int(SelectionKind::ProfitYear) << 2026
        << QList<QStringList>{{u"$0.00"_s, u"$0.00"_s, u"$0.00"_s, u"$480.00"_s, u"0.0%"_s}}
        << QStringList{u" Income Received in 2026:"_s, u"$130.00"_s,
                       u" Profit/Loss + Income 2026:"_s, u"$621.50"_s};
    // 2025's activity: Acme's first lot (its 2025 dividend, 50 - 7.50 on an
    // open lot; 50 over 1015) and Zed (480 + 20; 20 over 2010).
    QTest::newRow("single year 2025")
        << int(SelectionKind::SingleYear) << 2025
        << QList<QStringList>{{u"$50.00"_s, u"$7.50"_s, u"$0.00"_s, u"$42.50"_s, u"4.9%"_s},
                              {u"$20.00"_s, u"$0.00"_s, u"$0.00"_s, u"$500.00"_s, u"1.0%"_s}}
        << QStringList{u" Income Received in 2025:"_s, u"$70.00"_s,
                       u" Profit/Loss + Income 2025:"_s, u"$542.50"_s};
    // Held now: every entry of the securities shown; no profit realised.
    QTest::newRow("current")
        << int(SelectionKind::CurrentHeld) << 0
        << QList<QStringList>{{u"$110.00"_s, u"$16.50"_s, u"$0.00"_s, u"$93.50"_s, u"3.8%"_s},
                              QStringList(IncomeColumn::Count, u"-"_s),
                              {u"$40.00"_s, u"$0.00"_s, u"$25.00"_s, u"$65.00"_s, u"4.0%"_s}}
        << QStringList{u" Income Received:"_s, u"$150.00"_s, u" Total Return:"_s, u"$158.50"_s};
}

void IncomeFiguresTest::yearAnalyses() {
    QFETCH(int, kind);
    QFETCH(int, year);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, labels);
    RecordSelection selection;
    selection.Kind = SelectionKind(kind);
    selection.AnalysisYear = year;
    const std::vector<NumberedRecord> all = Portfolio();
    std::vector<NumberedRecord> shown;
    for (const NumberedRecord& item : all) {
        if (AnalysisCovers(selection.Kind, item.record, year))
            shown.push_back(item);
    }
    const std::vector<IncomeEntry> income = Income();
    const InvestmentGridFigures f =
        InvestmentGrid(shown, int(all.size()), selection, Today, &income);
    QCOMPARE(int(shown.size()), int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        QCOMPARE(IncomeCells(f.grid, r + 1, IndexColumn::Count), rows[r]);
    const QMap<QString, QString>& t = f.labels.texts;
    QCOMPARE((QStringList{t.value(u"IncLabel"_s), t.value(u"TTLIncome"_s), t.value(u"RetLabel"_s),
                          t.value(u"TTLReturn"_s)}),
             labels);
}

void IncomeFiguresTest::withoutIncomeTheGridsKeepTheirColumns() {
    QCOMPARE(CurrentSummary(Portfolio(), Today, true).grid.columnCount(),
             int(SummaryColumn::Count));
    const std::vector<IncomeEntry> none;
    QCOMPARE(CurrentSummary(Portfolio(), Today, true, &none).grid.columnCount(),
             int(SummaryColumn::Count) + int(IncomeColumn::Count));
    const InvestmentGridFigures grid = InvestmentGrid(Portfolio(), 4, {}, Today);
    QCOMPARE(grid.grid.columnCount(), int(IndexColumn::Count));
    QVERIFY(!grid.labels.texts.contains(u"TTLIncome"_s));
}

void IncomeFiguresTest::totalsOfAPeriod_data() {
    QTest::addColumn<QString>("security");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("totals"); // income, tax, return of capital, received

    QTest::newRow("a security without records keeps its income")
        << u" gone ltd "_s << QDate() << QDate()
        << QStringList{u"30"_s, u"4.5"_s, u"0"_s, u"25.5"_s};
    QTest::newRow("return of capital is received, not income")
        << u"Bond Fund"_s << QDate() << QDate() << QStringList{u"40"_s, u"0"_s, u"25"_s, u"65"_s};
    QTest::newRow("the ends of a period count")
        << u"Acme Corp"_s << QDate(2025, 6, 15) << QDate(2026, 3, 15)
        << QStringList{u"110"_s, u"16.5"_s, u"0"_s, u"93.5"_s};
    QTest::newRow("twelve months to today leave out the year before")
        << u"Acme Corp"_s << TwelveMonthsTo(Today).from << Today
        << QStringList{u"60"_s, u"9"_s, u"0"_s, u"51"_s};
    QTest::newRow("a security nobody named")
        << u"Nobody"_s << QDate() << QDate() << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s};
}

void IncomeFiguresTest::totalsOfAPeriod() {
    QFETCH(QString, security);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, totals);
    const IncomeTotals t = IncomeTotalsOf(Income(), security, {from, to});
    const auto text = [](Money m) { return QString::number(m.toReal()); };
    QCOMPARE((QStringList{text(t.income), text(t.taxWithheld), text(t.returnOfCapital),
                          text(t.Received())}),
             totals);
    QVERIFY(!HasRecords(u"Gone Ltd"_s, Portfolio()));
    QVERIFY(HasRecords(u"ACME CORP"_s, Portfolio()));
}

QTEST_GUILESS_MAIN(IncomeFiguresTest)
#include "test_income_figures.moc"
