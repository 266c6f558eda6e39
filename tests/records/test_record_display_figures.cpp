// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "record_builders.h"

#include "records/day_numbers.h"
#include "records/record_display_figures.h"

using namespace Qt::StringLiterals;

// The "record" columns of both data tables hold whole records, and QtTest keeps column values as
// meta types.
Q_DECLARE_METATYPE(InvestmentRecord)

namespace {

// The caption and every label as one map, the caption under "Caption".
QMap<QString, QString> Labels(const WindowFigures& f) {
    // Works on a copy, so the figures stay as they were. With the caption as one more entry,
    // wholeRecord can check it in the same loop and the same count as the labels.
    QMap<QString, QString> labels = f.texts;
    labels.insert(u"Caption"_s, f.caption);
    return labels;
}

const QDate Jan4 = QDate(1993, 1, 4);
const QDate Jul5 = QDate(1993, 7, 5);
// A QDate built without arguments is not a valid date. The trades below use it for the side that
// has not happened: no sale for an open investment, no purchase for a short sale.
const QDate None;

} // namespace

// Feeds built records and a fixed day to ShowRecordFigures and compares the texts it returns, with
// no window involved. wholeRecord pins down every label for the three kinds of record, pictures
// the number formats by size, and the last two tests cover odd dates and amounts at the ends of
// the range.
class TestRecordDisplayFigures : public QObject {
    Q_OBJECT

private slots:
    void wholeRecord_data();
    void wholeRecord();
    void pictures_data();
    void pictures();
    void dates();
    void extremeAmountsNeverWrap();
};

void TestRecordDisplayFigures::wholeRecord_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("expected"); // label=text for every label
    QTest::addColumn<bool>("profitLoss");
    QTest::addColumn<bool>("potentialLoss");

    // AcmeTrade takes the shares, then date, price and commission of the purchase, the same three
    // for the sale, and the current price. The cost is 100 x 10 + 5 = 1,005, and the potential is
    // 100 x 12 - 1,005 = 195.
    InvestmentRecord open = AcmeTrade(100, QDate(1993, 3, 15), 10, 5, None, 0, 0, 12);
    open.PERatio = 15;
    open.DividendYield = M(0.035);
    // Typed in small letters with blanks at the end; the label shows it trimmed and in capitals,
    // as ACME.
    open.Symbol = QStringLiteral("acme  ");
    open.RecordType = QStringLiteral("STK");
    open.Comment = QStringLiteral("Long hold");
    QTest::newRow("open investment bought 30 days ago")
        << open << QDate(1993, 4, 14)
        << QStringList{u"Caption=Tallyport Investment Record  2 of  3"_s,
                       u"SName=Acme Widgets"_s,
                       u"Nshares=100"_s,
                       u"DatePur=03/15/93"_s,
                       u"BDOW=Monday"_s,
                       u"PricePur=$10.000"_s,
                       u"CommPur=$5.00"_s,
                       u"TTLPur=$1,005.00"_s,
                       u"DateSold=Not  Sold"_s,
                       u"SDOW="_s,
                       u"PriceSold="_s,
                       u"CommSold="_s,
                       u"TTLSold="_s,
                       u"TTLProfit="_s,
                       u"PftPercent="_s,
                       u"PftAnnual="_s,
                       u"NDaysLabel=Number of Days Since Investment:"_s,
                       u"NDaysHeld=30"_s,
                       u"CurPrice=$12.00"_s,
                       u"Rtype=STK"_s,
                       u"PPorL=$195"_s,
                       u"CPERatio=15"_s,
                       u"Cdiv=3.5%"_s,
                       u"Csymb=ACME"_s,
                       u"Comment=Long hold"_s}
        << false << false;

    // The commission comes off the proceeds: 50 x 20 - 10 = 990. Buying back at 25 would cost
    // 1,250, so the potential is 990 - 1,250 = -260, shown in parentheses and in the loss colour.
    // The days count from the sale.
    QTest::newRow("short sale made 10 days ago, dearer to buy back")
        << AcmeTrade(50, None, 0, 0, QDate(1993, 6, 1), 20, 10, 25) << QDate(1993, 6, 11)
        << QStringList{u"Caption=Tallyport Investment Record  2 of  3"_s,
                       u"SName=Acme Widgets"_s,
                       u"Nshares=50"_s,
                       u"DatePur=Not Bought"_s,
                       u"BDOW="_s,
                       u"PricePur="_s,
                       u"CommPur="_s,
                       u"TTLPur="_s,
                       u"DateSold=06/01/93"_s,
                       u"SDOW=Tuesday"_s,
                       u"PriceSold=$20.000"_s,
                       u"CommSold=$10.00"_s,
                       u"TTLSold=$990.00"_s,
                       u"TTLProfit="_s,
                       u"PftPercent="_s,
                       u"PftAnnual="_s,
                       u"NDaysLabel=Number of Days Since Short Sale:"_s,
                       u"NDaysHeld=10"_s,
                       u"CurPrice=$25.00"_s,
                       u"Rtype="_s,
                       u"PPorL=($260)"_s,
                       u"CPERatio="_s,
                       u"Cdiv="_s,
                       u"Csymb="_s,
                       u"Comment="_s}
        << false << true;

    // The profit is 1,195 - 1,005 = 190, or 18.9% of the cost. With 0 days held there is no period
    // to scale to a year, so the annual figure is 0.0%. The potential stays empty despite a
    // current price, since the trade is closed.
    QTest::newRow("complete, bought and sold the same day")
        << AcmeTrade(100, Jan4, 10, 5, Jan4, 12, 5, 11) << Jul5
        << QStringList{u"Caption=Tallyport Investment Record  2 of  3"_s,
                       u"SName=Acme Widgets"_s,
                       u"Nshares=100"_s,
                       u"DatePur=01/04/93"_s,
                       u"BDOW=Monday"_s,
                       u"PricePur=$10.000"_s,
                       u"CommPur=$5.00"_s,
                       u"TTLPur=$1,005.00"_s,
                       u"DateSold=01/04/93"_s,
                       u"SDOW=Monday"_s,
                       u"PriceSold=$12.000"_s,
                       u"CommSold=$5.00"_s,
                       u"TTLSold=$1,195.00"_s,
                       u"TTLProfit= $190.00"_s,
                       u"PftPercent=18.9%"_s,
                       u"PftAnnual=0.0%"_s,
                       u"NDaysLabel= Number of Days Investment Held:"_s,
                       u"NDaysHeld=0"_s,
                       u"CurPrice=$11.00"_s,
                       u"Rtype="_s,
                       u"PPorL="_s,
                       u"CPERatio="_s,
                       u"Cdiv="_s,
                       u"Csymb="_s,
                       u"Comment="_s}
        << false << false;
}

void TestRecordDisplayFigures::wholeRecord() {
    QFETCH(InvestmentRecord, record);
    QFETCH(QDate, today);
    QFETCH(QStringList, expected);
    QFETCH(bool, profitLoss);
    QFETCH(bool, potentialLoss);

    const WindowFigures f = ShowRecordFigures(record, 2, 3, DayNumber(today));
    const QMap<QString, QString> labels = Labels(f);
    // Equal counts, together with every expected name being found below, mean that no label is
    // missing from the table and none is extra. A new label therefore needs a line in each of the
    // three rows.
    QCOMPARE(expected.size(), labels.size());
    for (const QString& pair : expected) {
        // Only the name is split off, at the first equals sign. The comparison uses the whole
        // pair, so a failure also tells which label it was.
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        QVERIFY2(labels.contains(name), qPrintable(name));
        QCOMPARE(name + QLatin1Char('=') + labels.value(name), pair);
    }
    // The three profit labels share one flag, while the potential has its own: the short sale
    // above shows a potential loss but no realised one.
    QCOMPARE(f.lossColour.value(u"TTLProfit"_s), profitLoss);
    QCOMPARE(f.lossColour.value(u"PftPercent"_s), profitLoss);
    QCOMPARE(f.lossColour.value(u"PftAnnual"_s), profitLoss);
    QCOMPARE(f.lossColour.value(u"PPorL"_s), potentialLoss);
}

void TestRecordDisplayFigures::pictures_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<QStringList>("expected"); // label=text for the labels that matter
    QTest::addColumn<bool>("profitLoss");

    // 365 days after 4 January 1993 is 4 January 1994. Held for exactly a year, a trade has the
    // same annual percent as its total percent.
    const QDate year = Jan4.addDays(365);
    // Ten shares without commission, not sold and with no current price, so TTLPur is ten times
    // the price: 2,000,000 gives 20,000,000, shown as $20,000K.
    auto openAt = [](double price) { return AcmeTrade(10, Jan4, price, 0, None, 0, 0, 0); };
    // Whole prices of this size lose the dollar sign and the decimals, while the price of 10 in
    // wholeRecord shows as $10.000.
    QTest::newRow("150 shows as a whole number")
        << openAt(150) << QStringList{u"PricePur=150"_s} << false;
    QTest::newRow("15.375 keeps its eighths")
        << openAt(15.375) << QStringList{u"PricePur=$15.375"_s} << false;
    QTest::newRow("99 is a whole number") << openAt(99) << QStringList{u"PricePur=99"_s} << false;
    QTest::newRow("above 999 in cents")
        << openAt(1500) << QStringList{u"PricePur=$1,500.00"_s} << false;
    QTest::newRow("above 999,999 in thousands")
        << openAt(2'000'000) << QStringList{u"PricePur=2,000K"_s, u"TTLPur=$20,000K"_s} << false;
    // Worked out with a price of 0, the potential would be a loss of the whole 100 dollars paid;
    // the label is left empty instead.
    QTest::newRow("zero current price leaves the pricing empty")
        << openAt(10) << QStringList{u"CurPrice="_s, u"PPorL="_s} << false;
    QTest::newRow("large potential in thousands")
        << AcmeTrade(10'000, Jan4, 10, 0, None, 0, 0, 200)
        << QStringList{u"CurPrice=$200.00"_s, u"PPorL=$1,900K"_s} << false;
    // The potential is 12,000,000 - 10 = 11,999,990, which shows as $12,000K: thousands are
    // rounded, not cut off.
    QTest::newRow("current price above 9,999,999 in thousands")
        << AcmeTrade(1, Jan4, 10, 0, None, 0, 0, 12'000'000)
        << QStringList{u"CurPrice=$12,000K"_s, u"PPorL=$12,000K"_s} << false;
    // Cost 1,205, proceeds 995, loss 210, which is 17.43% of the cost. Over 182 days that makes
    // 17.43 x 365 / 182 = 34.95, shown as 35.0%. The unrounded percent has to be scaled; starting
    // from 17.4 would give 34.9%.
    QTest::newRow("loss over half a year")
        << AcmeTrade(100, Jan4, 12, 5, Jul5, 10, 5, 0)
        << QStringList{u"TTLProfit=( $210.00)"_s, u"PftPercent=(17.4%)"_s, u"PftAnnual=(35.0%)"_s,
                       u"NDaysHeld=182"_s}
        << true;
    QTest::newRow("percent of a hundred times and more")
        << AcmeTrade(1, Jan4, 100, 0, year, 20'000, 0, 0)
        << QStringList{u"PricePur=100"_s,          u"PriceSold=$20,000.00"_s,
                       u"TTLProfit= $19,900.00"_s, u"PftPercent=19,900%"_s,
                       u"PftAnnual=19,900%"_s,     u"NDaysHeld=365"_s}
        << false;
    // The percent is a share of the cost, and here the cost is 0. Both percents show 0.0% while
    // the profit of 10 dollars still appears.
    QTest::newRow("nothing paid gives no percent")
        << AcmeTrade(1, Jan4, 0, 0, year, 10, 0, 0)
        << QStringList{u"TTLProfit= $10.00"_s, u"PftPercent=0.0%"_s, u"PftAnnual=0.0%"_s} << false;
    // Profits and totals change format at different sizes: the profit of 150,000 drops its cents,
    // while the proceeds of 160,000 keep them.
    QTest::newRow("profit above 99,999 in whole dollars")
        << AcmeTrade(1000, Jan4, 10, 0, year, 160, 0, 0)
        << QStringList{u"TTLProfit= $150,000"_s, u"TTLSold=$160,000.00"_s} << false;
    QTest::newRow("profit above ten million in thousands")
        << AcmeTrade(1'000'000, Jan4, 1, 0, year, 13, 0, 0)
        << QStringList{u"TTLProfit=$12,000K"_s, u"TTLPur=$1,000K"_s, u"TTLSold=$13,000K"_s}
        << false;
    QTest::newRow("shares with one decimal")
        << AcmeTrade(100.5f, Jan4, 1, 0, None, 0, 0, 0) << QStringList{u"Nshares=100.5"_s} << false;
    QTest::newRow("shares with two decimals")
        << AcmeTrade(12.25f, Jan4, 1, 0, None, 0, 0, 0) << QStringList{u"Nshares=12.25"_s} << false;
    QTest::newRow("shares with three decimals")
        << AcmeTrade(0.125f, Jan4, 1, 0, None, 0, 0, 0) << QStringList{u"Nshares=0.125"_s} << false;
    // A float cannot hold a tenth exactly, so the label must not show the stray digits far behind
    // the point.
    QTest::newRow("a tenth of a share as stored")
        << AcmeTrade(0.1f, Jan4, 1, 0, None, 0, 0, 0) << QStringList{u"Nshares=0.1"_s} << false;
    QTest::newRow("a million shares") << AcmeTrade(1'234'567, Jan4, 1, 0, None, 0, 0, 0)
                                      << QStringList{u"Nshares=1,234,567"_s} << false;
}

void TestRecordDisplayFigures::pictures() {
    QFETCH(InvestmentRecord, record);
    QFETCH(QStringList, expected);
    QFETCH(bool, profitLoss);

    // The day is fixed, so the days held do not depend on when the test runs. A completed trade
    // counts up to its own sale date, which is why the half-year loss shows 182 days and not the
    // time until 1995.
    const WindowFigures f = ShowRecordFigures(record, 1, 1, DayNumber(QDate(1995, 1, 1)));
    const QMap<QString, QString> labels = Labels(f);
    for (const QString& pair : expected) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        QCOMPARE(name + QLatin1Char('=') + labels.value(name), pair);
    }
    QCOMPARE(f.lossColour.value(u"TTLProfit"_s), profitLoss);
}

void TestRecordDisplayFigures::dates() {
    // The arguments run year, month, day, while the text runs month, day, year. The year keeps its
    // last two digits with a leading zero, so 2000 gives 00.
    QCOMPARE(RecordDateText(1993, 3, 15), QStringLiteral("03/15/93"));
    QCOMPARE(RecordDateText(2005, 12, 7), QStringLiteral("12/07/05"));
    QCOMPARE(RecordDateText(2000, 1, 1), QStringLiteral("01/01/00"));

    // A date the calendar does not know keeps its digits but has no weekday.
    InvestmentRecord odd = AcmeTrade(1, None, 1, 0, None, 0, 0, 0);
    // The fields are set one by one because a QDate cannot hold 30 February.
    odd.BuyYear = 1993;
    odd.BuyMonth = 2;
    odd.BuyDay = 30;
    const WindowFigures f = ShowRecordFigures(odd, 1, 1, DayNumber(QDate(1995, 1, 1)));
    QCOMPARE(f.text(u"DatePur"_s), QStringLiteral("02/30/93"));
    QCOMPARE(f.text(u"BDOW"_s), QString());
}

// A record written by another program with amounts at the ends of the range
// shows them at the ends: a cost never turns negative, a loss never positive.
void TestRecordDisplayFigures::extremeAmountsNeverWrap() {
    InvestmentRecord r = AcmeTrade(1'000'000, Jan4, 0, 0, Jul5, 0, 0, 0);
    r.BuyPrice = Money::Most();
    r.BuyCommission = Money::Most();
    r.SellPrice = Money::Least();
    r.SellCommission = Money::Most();
    const WindowFigures f = ShowRecordFigures(r, 1, 1, DayNumber(QDate(1995, 1, 1)));
    // A million times the highest price lies far beyond the range, so the total stops at the upper
    // end and then shows in thousands.
    QCOMPARE(f.text(u"TTLPur"_s), u"$922,337,203,685K"_s);
    // Only the start of the text is compared here and for the profit, since the sign is what
    // matters. A total that wrapped round would come out positive.
    QVERIFY2(f.text(u"TTLSold"_s).startsWith(u"-$"), qPrintable(f.text(u"TTLSold"_s)));
    QVERIFY2(f.text(u"TTLProfit"_s).startsWith(u"( $"), qPrintable(f.text(u"TTLProfit"_s)));
    QVERIFY(f.lossColour.value(u"TTLProfit"_s));
}

QTEST_GUILESS_MAIN(TestRecordDisplayFigures)
#include "test_record_display_figures.moc"
