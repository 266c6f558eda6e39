// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "record_builders.h"

#include "core/message.h"
#include "records/day_numbers.h"
#include "records/edit_investment_figures.h"

using namespace Qt::StringLiterals;

// Checks the texts and messages an investment edit screen shows, and the records it derives, by
// calling the functions behind them with plain values instead of opening a window. Table-driven
// tests take their rows from a matching _data method, and the metatype declared here lets a whole
// InvestmentRecord be a column of such a row. Stored records go through ShowEditRecordFigures,
// typed texts through the Normalise functions, which give back both the amount to store and the
// text to show. Today is passed in as a fixed date, so the day counts do not depend on when the
// tests run.
Q_DECLARE_METATYPE(InvestmentRecord)

namespace {

// From Jan4 to Jul5 is 182 days, from Jan4 to Today 393 and from Jul5 to Today 211. The expected
// day counts and yearly percentages below are worked out from these, so moving a date changes them
// too.
const QDate Jan4 = QDate(1993, 1, 4);
const QDate Jul5 = QDate(1993, 7, 5);
const QDate Today = QDate(1994, 2, 1);

} // namespace

class TestEditInvestmentFigures : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the two by name: it runs storedRecord_data first and then calls storedRecord
    // once for every row.
    void storedRecord_data();
    void storedRecord();
    void prices_data();
    void prices();
    void currentPricingAndDates();
    void sharesField_data();
    void sharesField();
    void priceField_data();
    void priceField();
    void commissionField_data();
    void commissionField();
    void dividendRecord();
    void messages();
};

void TestEditInvestmentFigures::storedRecord_data() {
    QTest::addColumn<InvestmentRecord>("record");
    // NewBuyDate, BDOW, NewBuyComm, TTLPur, NewSellDate, TTLSold, TTLProfit,
    // PftPercent, PftAnnual, NDaysHeld, DTD, DaysToDate
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("loss");

    // AcmeTrade takes shares, purchase date, price and commission, then sale date, price and
    // commission. The cost is 100 x 10 + 5 = 1,005 and the proceeds are 100 x 12 - 5 = 1,195, so
    // the profit of 190 is 18.9% of the cost; 18.905 x 365 / 182 days gives 37.9% a year.
    QTest::newRow("complete, profit on the cost")
        << AcmeTrade(100, Jan4, 10, 5, Jul5, 12, 5)
        << QStringList{u"01/04/1993"_s, u"Monday"_s,    u"$5.00"_s,    u"$1,005.00"_s,
                       u"07/05/1993"_s, u"$1,195.00"_s, u" $190.00"_s, u"18.9%"_s,
                       u"37.9%"_s,      u"182"_s,       QString(),     u" Days Held To Date:"_s}
        << false;
    // A cost of 1,205 against proceeds of 995 loses 210, or 17.427%. The yearly figure is 17.427 x
    // 365 / 182 = 34.95, shown as 35.0; starting from the rounded 17.4 would give 34.9, so it has
    // to come from the unrounded percentage.
    QTest::newRow("complete loss")
        << AcmeTrade(100, Jan4, 12, 5, Jul5, 10, 5)
        << QStringList{u"01/04/1993"_s, u"Monday"_s,  u"$5.00"_s,      u"$1,205.00"_s,
                       u"07/05/1993"_s, u"$995.00"_s, u"( $210.00)"_s, u"(17.4%)"_s,
                       u"(35.0%)"_s,    u"182"_s,     QString(),       u" Days Held To Date:"_s}
        << true;
    // Without a sale there are no proceeds, profit or holding period to show. The sale date keeps
    // its blank mask, and the days run from the purchase to the day passed in.
    QTest::newRow("open, days to today")
        << AcmeTrade(100, Jan4, 10, 5, {}, 0, 0)
        << QStringList{u"01/04/1993"_s, u"Monday"_s, u"$5.00"_s, u"$1,005.00"_s,
                       u"  -  -    "_s, QString(),   QString(),  QString(),
                       QString(),       QString(),   u"393"_s,   u"Days Since Investment:"_s}
        << false;
    // A sale without a purchase is a short sale: the proceeds are shown but no profit, as there is
    // no cost to set against them.
    QTest::newRow("short sale, days from the sale")
        << AcmeTrade(100, {}, 0, 0, Jul5, 12, 5)
        << QStringList{u"  -  -    "_s, QString(),      QString(), QString(),
                       u"07/05/1993"_s, u"$1,195.00"_s, QString(), QString(),
                       QString(),       QString(),      u"211"_s,  u"Days Since Short Sale:"_s}
        << false;
    // The total is 1,000 x 1,000 = 1,000,000, shown in thousands. A commission of zero still shows
    // as $0.00, unlike the empty text of a figure that does not apply.
    QTest::newRow("totals in thousands from 999,999")
        << AcmeTrade(1000, Jan4, 1000, 0, {}, 0, 0)
        << QStringList{u"01/04/1993"_s, u"Monday"_s, u"$0.00"_s, u"$1,000K"_s,
                       u"  -  -    "_s, QString(),   QString(),  QString(),
                       QString(),       QString(),   u"393"_s,   u"Days Since Investment:"_s}
        << false;
}

void TestEditInvestmentFigures::storedRecord() {
    QFETCH(InvestmentRecord, record);
    QFETCH(QStringList, shown);
    QFETCH(bool, loss);
    const WindowFigures figures = ShowEditRecordFigures(record, DayNumber(Today));
    // The order has to match that of the shown column, as the texts are compared as one list.
    const QStringList names{u"NewBuyDate"_s,  u"BDOW"_s,      u"NewBuyComm"_s, u"TTLPur"_s,
                            u"NewSellDate"_s, u"TTLSold"_s,   u"TTLProfit"_s,  u"PftPercent"_s,
                            u"PftAnnual"_s,   u"NDaysHeld"_s, u"DTD"_s,        u"DaysToDate"_s};
    QStringList got;
    for (const QString& name : names)
        got << figures.text(name);
    QCOMPARE(got, shown);
    // value() gives false for a name with no entry, so an open record passes whether its profit is
    // marked as no loss or not marked at all.
    QCOMPARE(figures.lossColour.value(u"TTLProfit"_s), loss);
    QCOMPARE(figures.lossColour.value(u"PftAnnual"_s), loss);
    QCOMPARE(figures.text(u"NewName"_s), u"Acme Widgets"_s);
    // The extra fee fields are the window's own.
    QVERIFY(!figures.texts.contains(u"BComm1"_s));
    QVERIFY(!figures.texts.contains(u"BPLUS"_s));
}

void TestEditInvestmentFigures::prices_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("shown");
    // The number of decimals follows the size of the price: 12.375 and 998.125 keep their eighths,
    // 999.5 already shows cents, and whole numbers drop the decimals altogether.
    QTest::newRow("eighths keep three decimals") << 12.375 << u"$12.375"_s;
    QTest::newRow("up to 999 three decimals") << 998.125 << u"$998.125"_s;
    QTest::newRow("above 999 cents already") << 999.5 << u"$999.50"_s;
    QTest::newRow("above 999 cents") << 1234.56 << u"$1,234.56"_s;
    QTest::newRow("whole number without decimals") << 30.0 << u"$30"_s;
    QTest::newRow("whole thousands") << 25000.0 << u"$25,000"_s;
    // 12,345,678.5 / 1,000 is 12,345.68, rounded to 12,346. This form carries no dollar sign.
    QTest::newRow("thousands above 9,999,999") << 12345678.5 << u"12,346K"_s;
}

void TestEditInvestmentFigures::prices() {
    QFETCH(double, price);
    QFETCH(QString, shown);
    QCOMPARE(EditPriceText(M(price)), shown);
}

void TestEditInvestmentFigures::currentPricingAndDates() {
    InvestmentRecord record = AcmeTrade(7.5, Jan4, 10, 0, {}, 0, 0, 12.5);
    record.Symbol = u"ACME  "_s;
    // The ratio is shown rounded to a whole number, 15.7 as 16, while the yield is stored as a
    // fraction, 0.035 for 3.5%.
    record.PERatio = 15.7f;
    record.DividendYield = M(0.035);
    record.RecordType = u"STK"_s;
    record.Comment = u"Bought on a tip"_s;
    WindowFigures figures = ShowEditRecordFigures(record, DayNumber(Today));
    QCOMPARE(figures.text(u"CurPrice"_s), u"$12.50"_s);
    QCOMPARE(figures.text(u"CSymb"_s), u"ACME"_s);
    QCOMPARE(figures.text(u"CPERatio"_s), u"16"_s);
    QCOMPARE(figures.text(u"CDiv"_s), u"3.5%"_s);
    QCOMPARE(figures.text(u"NewRtype"_s), u"STK"_s);
    QCOMPARE(figures.text(u"NewComment"_s), u"Bought on a tip"_s);
    QCOMPARE(figures.text(u"NewShares"_s), u"7.5"_s);
    QCOMPARE(figures.text(u"NewBuyPrice"_s), u"$10"_s);

    // A current price goes to thousands much earlier than a purchase price: 12,000 shows as $12K
    // here, while EditPriceText writes 25,000 out in full.
    record.CurrentPrice = M(12000);
    QCOMPARE(ShowEditRecordFigures(record, DayNumber(Today)).text(u"CurPrice"_s), u"$12K"_s);

    // Four-digit years as stored, whatever the century.
    QCOMPARE(EditDateText(1935, 3, 15), u"03/15/1935"_s);
    QCOMPARE(EditDateText(2041, 12, 1), u"12/01/2041"_s);
    QCOMPARE(EditRecordCaption(3, 10), u"Tallyport - Now Editing Record #  3 of  10"_s);
}

void TestEditInvestmentFigures::sharesField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("shares");
    QTest::addColumn<QString>("shown");
    // The number and the text are separate results: 12.50 keeps its typed zero in the text while
    // the number is 12.5, and 1,234 is read as 1234 in spite of the comma.
    QTest::newRow("plain") << u"250"_s << 250.0f << u"250"_s;
    QTest::newRow("decimals as typed") << u"12.50"_s << 12.5f << u"12.50"_s;
    QTest::newRow("separators kept out") << u"1,234"_s << 1234.0f << u"1,234"_s;
    // 9,000,000 itself passes, and larger entries are brought down to it rather than refused.
    QTest::newRow("at the cap") << u"9000000"_s << 9e6f << u"9,000,000"_s;
    // One cap, however the field is left.
    QTest::newRow("above the cap") << u"9000001"_s << 9e6f << u"9,000,000"_s;
    QTest::newRow("far above the cap") << u"99999999"_s << 9e6f << u"9,000,000"_s;
}

void TestEditInvestmentFigures::sharesField() {
    QFETCH(QString, typed);
    QFETCH(float, shares);
    QFETCH(QString, shown);
    const SharesEntry entry = NormaliseEditSharesField(typed);
    // QCOMPARE on floats allows a small relative difference, about one part in 100,000, so
    // 9,000,001 would pass for 9,000,000 here. The exact text below is what shows that the cap
    // took effect.
    QCOMPARE(entry.shares, shares);
    QCOMPARE(entry.text, shown);
}

void TestEditInvestmentFigures::priceField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("shown");
    // A price may be typed as a whole number and a fraction: 12 + 3/8 = 12.375.
    QTest::newRow("fraction") << u"12 3/8"_s << 12.375 << u"$12.375"_s;
    QTest::newRow("cents without the add window's blank") << u"12.5"_s << 12.5 << u"$12.50"_s;
    QTest::newRow("whole") << u"30"_s << 30.0 << u"$30"_s;
    QTest::newRow("capped at 10,000,000") << u"25000000"_s << 10e6 << u"$10,000,000"_s;
}

void TestEditInvestmentFigures::priceField() {
    QFETCH(QString, typed);
    QFETCH(double, price);
    QFETCH(QString, shown);
    const MoneyEntry entry = NormaliseEditPriceField(typed);
    QCOMPARE(entry.amount, M(price));
    QCOMPARE(entry.text, shown);
}

void TestEditInvestmentFigures::commissionField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("extraFee");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("commission");
    QTest::addColumn<QString>("shown");
    QTest::newRow("typed") << u"7.50"_s << 0.0 << 5.0 << 7.5 << u"$7.50"_s;
    // A typed zero counts as a number: it clears the commission instead of bringing the stored one
    // back.
    QTest::newRow("zero typed is no commission") << u"0"_s << 0.0 << 5.0 << 0.0 << u"$0"_s;
    QTest::newRow("0.00 typed is no commission") << u"0.00"_s << 0.0 << 5.0 << 0.0 << u"$0"_s;
    QTest::newRow("emptied field gets the stored one back")
        << QString() << 0.0 << 5.25 << 5.25 << u"$5.25"_s;
    QTest::newRow("nothing numeric gets the stored one back")
        << u"$"_s << 0.0 << 5.25 << 5.25 << u"$5.25"_s;
    // The fee is added to the typed 10, giving 12.50; the stored 5 plays no part.
    QTest::newRow("extra fee added to what is typed")
        << u"10"_s << 2.5 << 5.0 << 12.5 << u"$12.50"_s;
    // With a fee the stored 5 does not come back: the empty field counts as nothing, and the
    // result is the fee alone.
    QTest::newRow("extra fee alone in an emptied field")
        << QString() << 2.5 << 5.0 << 2.5 << u"$2.50"_s;
}

void TestEditInvestmentFigures::commissionField() {
    QFETCH(QString, typed);
    QFETCH(double, extraFee);
    QFETCH(double, stored);
    QFETCH(double, commission);
    QFETCH(QString, shown);
    const MoneyEntry entry = NormaliseEditCommissionField(typed, M(extraFee), M(stored));
    QCOMPARE(entry.amount, M(commission));
    QCOMPARE(entry.text, shown);
}

void TestEditInvestmentFigures::dividendRecord() {
    // Starting from a sold record shows that the sale is wiped from the dividend as well as the
    // purchase amounts.
    InvestmentRecord record = AcmeTrade(100, Jan4, 10, 5, Jul5, 12, 5, 14);
    record.Symbol = u"ACME"_s;
    record.RecordType = u"STK"_s;
    record.PERatio = 12;
    record.Comment = u"Core holding"_s;
    const InvestmentRecord dividend = DividendRecordOf(record, QDate(1994, 3, 8));

    // Starting from a copy of the source makes the comparison cover the fields not set below:
    // name, symbol, record type and pricing have to be carried over unchanged.
    InvestmentRecord expected = record;
    expected.BuyYear = 1994;
    expected.BuyMonth = 3;
    expected.BuyDay = 8;
    expected.BuyPrice = Money();
    expected.BuyCommission = Money();
    expected.Shares = 0;
    expected.SellYear = 0;
    expected.SellMonth = 0;
    expected.SellDay = 0;
    expected.SellPrice = Money();
    expected.SellCommission = Money();
    expected.Comment = u"Dividend Paid"_s;
    QCOMPARE(dividend, expected);

    QVERIFY(IsSold(record));
    record.SellYear = 0;
    QVERIFY(IsSold(record)); // a sale price alone counts
    // With year and price both gone the record counts as open, although the sale month, day and
    // commission are still set.
    record.SellPrice = Money();
    QVERIFY(!IsSold(record));
}

void TestEditInvestmentFigures::messages() {
    // The wording is compared exactly, spacing and line breaks included. The extra parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    QCOMPARE(SaveChangesQuestion(),
             (Message{u"Did you make any changes that you wish to save?"_s, u"Edit Note:"_s,
                      MessageStyle::YesNo | MessageStyle::IconQuestion}));
    QCOMPARE(EditIncompleteMessage(),
             (Message{u"Record has not been added.  Data Appears to be incomplete, Please Try "
                      u"again"_s,
                      u"Tallyport Add Investment Error"_s, MessageStyle::IconExclamation}));
    QCOMPARE(PricingNoteMessage(u"IBM"_s, PricingField::PERatio, EntryWindow::Edit).text,
             u"Although the current pricing values, Current Price, PE Ratio, and % Dividend, "
             u"can be edited from this screen, any changes made here will be overwritten by "
             u"changes made to the current pricing values assigned to the symbol 'IBM'.\r\n\r\n"
             u"You can update these values by selecting:\r\nMain Menu Selection 'Current'\r\n"
             u"'Update Current Price Data'"_s);
    QCOMPARE(InvalidDateMessage(EntryWindow::Edit).text,
             u"Note: The date entered is not valid, prior date will been entered.   If "
             u"necessary, please correct using the format mm-dd-yyyy.\r\n\r\nEnter Two digits "
             u"for Month and Day:\r\n\r\ni.e. 08/02/92 for August 2nd, 1992."_s);
    QCOMPARE(SymbolAssignmentNote(),
             (Message{u"The current pricing symbol for current investments should be assigned "
                      u"from the define symbol function.\r\n\r\nYou can define the current price "
                      u"tracking symbol for this investment by selecting:\r\n\r\nMain Menu "
                      u"Selection 'Current'\r\n\r\n'Define Investment Symbols'\r\n"_s,
                      u"Tallyport Tracking Symbol Note:"_s, MessageStyle::IconInformation}));
    QCOMPARE(CopyRecordNote().style, MessageStyle::OKCancel | MessageStyle::IconInformation);
    QCOMPARE(DividendNote().title, u"Investment Dividend Note"_s);
    QCOMPARE(PartialSaleOfSoldMessage().title, u"Partial Sell Error"_s);
    QCOMPARE(SplitOfSoldMessage().text,
             u"This investment has already been sold.  You can not record a Split in this "
             u"investment."_s);
}

// Nothing here creates a widget, so the test needs no QApplication and can run without a display.
QTEST_GUILESS_MAIN(TestEditInvestmentFigures)
#include "test_edit_investment_figures.moc"
