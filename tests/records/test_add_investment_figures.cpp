// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "record_builders.h"

#include "core/message.h"
#include "records/add_investment_figures.h"
#include "records/data_file_selection.h"
#include "records/day_numbers.h"
#include "records/investment_file.h"

using namespace Qt::StringLiterals;

// Checks the calculations and message texts behind a window for adding investment records, without
// opening the window. Most tests are table driven: a _data slot fills rows of input and expected
// output, and the slot of the same name runs once per row, fetching the columns by name. The rest
// compare fixed inputs directly. Records come from the AcmeTrade builder, dates become day numbers
// before the figures are calculated, and results are compared as the exact display strings, blanks
// and punctuation included. The metatype declarations let the project's own types travel through
// data columns.
Q_DECLARE_METATYPE(InvestmentRecord)
Q_DECLARE_METATYPE(SharesExit)
Q_DECLARE_METATYPE(SaveProblem)

namespace {

// Jan4 and Jul5 are 182 days apart (27 + 28 + 31 + 30 + 31 + 30 + 5), which is the days-held
// figure and the divisor behind the annual percentages below.
const QDate Jan4 = QDate(1993, 1, 4);
const QDate Jul5 = QDate(1993, 7, 5);
// A default-constructed QDate is invalid, and the rows pass it for a purchase or sale that has no
// date yet.
const QDate None;

} // namespace

// Qt Test finds the tests through the private slots and runs them in declaration order. A slot
// ending in _data is not a test itself but supplies rows to the slot named before the suffix, so
// the two must be renamed together.
class TestAddInvestmentFigures : public QObject {
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
    void currentPricingFields_data();
    void currentPricingFields();
    void sharesField_data();
    void sharesField();
    void moneyFields();
    void pricingFieldValues();
    void pricingNote();
    void saveChecks_data();
    void saveChecks();
    void limitsAndCaptions();
    void fixedMessages();
};

void TestAddInvestmentFigures::figures_data() {
    // Column names must match the QFETCH variables in figures(), and each streamed value must have
    // exactly its column's type and position.
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<QDate>("today");
    // TTLPur, TTLSold, TTLProfit, PftPercent, PftAnnual, NDaysHeld, DTD
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("loss");
    QTest::addColumn<bool>("showsCurrentPricing");

    // Closed trades take a today well after the sale, and their DTD stays "N/A  ", so the date
    // does not influence them. Only the open rows further down depend on today.
    const QDate later(1994, 2, 1);
    // Cost is 100 * 10 + 5 = 1,005 and proceeds are 100 * 12 - 5 = 1,195, so the fee is added when
    // buying and taken off when selling. The profit of 190 / 1,005 gives 18.9%, and scaling by 365
    // / 182 gives 37.9% a year. Dividing by the proceeds would give 15.9% instead.
    QTest::newRow("100 @ 10 / 12, profit related to the cost")
        << AcmeTrade(100, Jan4, 10, 5, Jul5, 12, 5) << later
        << QStringList{u"$1,005.00"_s, u"$1,195.00"_s, u" $190.00"_s, u"18.9%"_s,
                       u"37.9%"_s,     u" 182"_s,      u"N/A  "_s}
        << false << false;
    // The annual figure has to come from the unrounded percentage: 210 / 1,205 is 17.427%, times
    // 365 / 182 is 34.95%, shown as 35.0%. Starting from the displayed 17.4% would give 34.9%.
    // Losses carry parentheses instead of a minus sign, and the dollar amount keeps its blank
    // inside them.
    QTest::newRow("loss in parentheses")
        << AcmeTrade(100, Jan4, 12, 5, Jul5, 10, 5) << later
        << QStringList{u"$1,205.00"_s, u"$995.00"_s, u"( $210.00)"_s, u"(17.4%)"_s,
                       u"(35.0%)"_s,   u" 182"_s,    u"N/A  "_s}
        << true << false;
    // Zero days held would be a division by zero when scaling to a year, so the annual figure is
    // expected as 0.0% while the plain percentage stays.
    QTest::newRow("same-day sale has no annual figure")
        << AcmeTrade(100, Jan4, 10, 5, Jan4, 12, 5) << later
        << QStringList{u"$1,005.00"_s, u"$1,195.00"_s, u" $190.00"_s, u"18.9%"_s,
                       u"0.0%"_s,      u" 0"_s,        u"N/A  "_s}
        << false << false;
    // NDaysHeld keeps its sign here, unlike DTD, which is shown without one for an open investment
    // dated ahead. The plain percentage depends on the amounts alone and is unaffected by the date
    // order.
    QTest::newRow("sale before purchase counts negative days, no annual figure")
        << AcmeTrade(100, Jul5, 10, 5, Jan4, 12, 5) << later
        << QStringList{u"$1,005.00"_s, u"$1,195.00"_s, u" $190.00"_s, u"18.9%"_s,
                       u"0.0%"_s,      u"-182"_s,      u"N/A  "_s}
        << false << false;
    // A loss of the full cost is 100%, and 100 * 365 / 182 = 200.5, so the annual loss may exceed
    // 100%.
    QTest::newRow("nothing received loses the whole cost")
        << AcmeTrade(100, Jan4, 10, 0, Jul5, 0, 0) << later
        << QStringList{u"$1,000.00"_s, u"$0.00"_s, u"( $1,000.00)"_s, u"(100.0%)"_s,
                       u"(200.5%)"_s,  u" 182"_s,  u"N/A  "_s}
        << true << false;
    // With a cost of zero there is nothing to divide by. Both percentages are expected as 0.0%,
    // although the profit itself is still shown.
    QTest::newRow("nothing paid gives no percent")
        << AcmeTrade(100, Jan4, 0, 0, Jul5, 1, 0) << later
        << QStringList{u"$0.00"_s, u"$100.00"_s, u" $100.00"_s, u"0.0%"_s,
                       u"0.0%"_s,  u" 182"_s,    u"N/A  "_s}
        << false << false;
    // A 200% gain in one day scales to 200 * 365 = 73,000%. At this size the decimal is dropped
    // and a thousands separator appears, whereas 2807.7% in a later row still has its decimal and
    // no separator.
    QTest::newRow("annual figure of a hundred times and more")
        << AcmeTrade(100, Jan4, 10, 0, Jan4.addDays(1), 30, 0) << later
        << QStringList{u"$1,000.00"_s, u"$3,000.00"_s, u" $2,000.00"_s, u"200.0%"_s,
                       u"73,000%"_s,   u" 1"_s,        u"N/A  "_s}
        << false << false;
    // The two totals of 20 and 20.5 million are shortened to thousands with a K, while the profit
    // of 500,000 is written out but without cents.
    QTest::newRow("large totals switch to thousands")
        << AcmeTrade(1'000'000, Jan4, 20, 0, Jul5, 20.5, 0) << later
        << QStringList{u"$20,000K"_s, u"$20,500K"_s, u" $500,000"_s, u"2.5%"_s,
                       u"5.0%"_s,     u" 182"_s,     u"N/A  "_s}
        << false << false;
    // Totals and profit follow different formats: a cost of one million still shows cents,
    // although the smaller profit of 500,000 in the previous row does not. The K form of the
    // profit also has no leading blank, unlike the shorter forms.
    QTest::newRow("profit above ten million in thousands")
        << AcmeTrade(1'000'000, Jan4, 1, 0, Jul5, 15, 0) << later
        << QStringList{u"$1,000,000.00"_s, u"$15,000K"_s, u"$14,000K"_s, u"1400.0%"_s,
                       u"2807.7%"_s,       u" 182"_s,     u"N/A  "_s}
        << false << false;
    // With no sale date, only the purchase total and the days from purchase to today are filled.
    // The sale, profit and percentage labels are blank, not zero, and the current pricing fields
    // appear.
    QTest::newRow("open investment 30 days")
        << AcmeTrade(100, Jan4, 10, 5, None, 0, 0) << Jan4.addDays(30)
        << QStringList{u"$1,005.00"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"30"_s} << false << true;
    QTest::newRow("open investment dated ahead counts the days either way")
        << AcmeTrade(100, Jan4, 10, 5, None, 0, 0) << Jan4.addDays(-3)
        << QStringList{u"$1,005.00"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"3"_s} << false << true;
    // Days are counted from the sale date when there is no purchase date. Proceeds are 50 * 20 -
    // 10 = 990, and profit stays blank because there is no purchase to compare with.
    QTest::newRow("short sale with only a sale date")
        << AcmeTrade(50, None, 0, 0, Jul5, 20, 10) << Jul5.addDays(10)
        << QStringList{u""_s, u"$990.00"_s, u""_s, u""_s, u""_s, u""_s, u"10"_s} << false << true;
    // A price and a fee are present, yet no total is shown: a side is calculated only once it has
    // a date.
    QTest::newRow("nothing dated yet")
        << AcmeTrade(100, None, 10, 5, None, 0, 0) << Jul5
        << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s} << false << true;
}

void TestAddInvestmentFigures::figures() {
    QFETCH(InvestmentRecord, record);
    QFETCH(QDate, today);
    QFETCH(QStringList, labels);
    QFETCH(bool, loss);
    QFETCH(bool, showsCurrentPricing);

    const int buy = DayNumber(record.BuyYear, record.BuyMonth, record.BuyDay);
    const int sell = DayNumber(record.SellYear, record.SellMonth, record.SellDay);
    // Today is passed in as a day number, so the expected day counts stay the same whenever the
    // tests run.
    const WindowFigures f = CalculateAddInvestmentFigures(record, buy, sell, DayNumber(today));
    QStringList shown;
    for (const char* label :
         {"TTLPur", "TTLSold", "TTLProfit", "PftPercent", "PftAnnual", "NDaysHeld", "DTD"}) {
        // Checking for the key first separates a label that was never set from one deliberately
        // set to blank, and the failure message names the label.
        QVERIFY2(f.texts.contains(QLatin1String(label)), label);
        shown << f.text(QLatin1String(label));
    }
    QCOMPARE(shown, labels);
    for (const char* label : {"TTLProfit", "PftPercent", "PftAnnual"})
        QCOMPARE(f.lossColour.value(QLatin1String(label)), loss);
    // For a closed trade these entries must be absent from the result, not merely empty, so the
    // comparison is on the presence of the key.
    for (const char* field : {"CurPrice", "CPERatio", "Cdiv"})
        QCOMPARE(f.texts.contains(QLatin1String(field)), showsCurrentPricing);
}

void TestAddInvestmentFigures::currentPricingFields_data() {
    // The column types matter when adding rows: the P/E value needs its f suffix, since a double
    // streamed into a float column does not match.
    QTest::addColumn<double>("price");
    QTest::addColumn<float>("peRatio");
    QTest::addColumn<double>("dividendYield");
    QTest::addColumn<QStringList>("fields"); // CurPrice, CPERatio, Cdiv

    QTest::newRow("nothing entered")
        << 0.0 << 0.0f << 0.0 << QStringList{u"$0.00"_s, u"0"_s, u"0.0%"_s};
    // The yield is stored as a fraction and shown as a percentage, so 0.035 becomes 3.5%. The P/E
    // ratio is shown as a whole number, with 15.5 rounding up to 16.
    QTest::newRow("cents below 9,999")
        << 12.5 << 15.5f << 0.035 << QStringList{u"$12.50"_s, u"16"_s, u"3.5%"_s};
    QTest::newRow("whole dollars from 9,999")
        << 15'000.0 << 8.0f << 0.0 << QStringList{u"$15,000"_s, u"8"_s, u"0.0%"_s};
    QTest::newRow("thousands from 999,999")
        << 2'500'000.0 << 0.0f << 1.25 << QStringList{u"$2,500K"_s, u"0"_s, u"125.0%"_s};
}

void TestAddInvestmentFigures::currentPricingFields() {
    QFETCH(double, price);
    QFETCH(float, peRatio);
    QFETCH(double, dividendYield);
    QFETCH(QStringList, fields);

    InvestmentRecord r = AcmeTrade(100, Jan4, 10, 5, None, 0, 0);
    r.CurrentPrice = M(price);
    r.PERatio = peRatio;
    r.DividendYield = M(dividendYield);
    // The sale day number is 0 to match the missing sale date, which keeps the investment open so
    // that the pricing fields are produced.
    const WindowFigures f = CalculateAddInvestmentFigures(r, DayNumber(Jan4), 0, 40000);
    QCOMPARE((QStringList{f.text(u"CurPrice"_s), f.text(u"CPERatio"_s), f.text(u"Cdiv"_s)}),
             fields);
}

void TestAddInvestmentFigures::sharesField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<SharesExit>("exit");
    QTest::addColumn<float>("shares");
    QTest::addColumn<QString>("shown");

    // Leaving the field with Enter and leaving it by losing focus apply different limits. An entry
    // too large for Enter falls back to 1,000,000, although 1,999,999 is accepted below, so the
    // replacement value is not the limit itself.
    QTest::newRow("2.5 million with Enter")
        << "2500000" << SharesExit::Enter << 1'000'000.0f << "1,000,000";
    QTest::newRow("2.5 million with Tab")
        << "2500000" << SharesExit::FocusLost << 2'500'000.0f << "2,500,000";
    // On loss of focus the cap is 5,000,000, so the same 2.5 million that Enter cuts down passes
    // unchanged here.
    QTest::newRow("6 million with Tab")
        << "6000000" << SharesExit::FocusLost << 5'000'000.0f << "5,000,000";
    QTest::newRow("6 million with Enter")
        << "6000000" << SharesExit::Enter << 1'000'000.0f << "1,000,000";
    QTest::newRow("just below the Enter limit")
        << "1999999" << SharesExit::Enter << 1'999'999.0f << "1,999,999";
    // An extra digit typed into an already formatted value leaves the separators misplaced. They
    // are ignored, so this reads as 40,000,000 and is then capped.
    QTest::newRow("shown value edited past the limit")
        << "4,000,0000" << SharesExit::FocusLost << 5'000'000.0f << "5,000,000";
    QTest::newRow("one decimal") << "100.5" << SharesExit::FocusLost << 100.5f << "100.5";
    QTest::newRow("two decimals") << "12.25" << SharesExit::Enter << 12.25f << "12.25";
    QTest::newRow("three decimals") << "1.125" << SharesExit::FocusLost << 1.125f << "1.125";
    // Only the unwanted characters are removed, and the digits around them join up: "1 5x00"
    // becomes 1500.
    QTest::newRow("blanks and letters dropped")
        << "1 5x00" << SharesExit::FocusLost << 1500.0f << "1,500";
    QTest::newRow("empty") << "" << SharesExit::FocusLost << 0.0f << "0";
}

void TestAddInvestmentFigures::sharesField() {
    QFETCH(QString, typed);
    QFETCH(SharesExit, exit);
    QFETCH(float, shares);
    QFETCH(QString, shown);

    const SharesEntry entry = NormaliseSharesField(typed, exit);
    // QCOMPARE on floats is approximate, so 1,999,999 and 2,000,000 would pass as equal. The text
    // comparison that follows is what pins the exact digits.
    QCOMPARE(entry.shares, shares);
    QCOMPARE(entry.text, shown);
}

void TestAddInvestmentFigures::moneyFields() {
    struct Case {
        const char* typed;
        double amount;
        const char* shown;
    };
    // Prices: fractions accepted; shown with the decimals the price has.
    for (const Case& c : {Case{"12 3/8", 12.375, "$12.375"}, Case{"10", 10, "$10"},
                          Case{"12.5", 12.5, " $12.50"}, Case{"3/8", 0.375, "$0.375"},
                          Case{"$1,234.50", 1234.5, " $1,234.50"}, Case{"", 0, "$0"}}) {
        // Whole prices show no cents, fractional ones show the decimals they need, with at least
        // two: 12 3/8 gives $12.375 and 12.5 gives $12.50. Only the two-decimal form carries a
        // leading blank. An empty field counts as zero.
        const MoneyEntry e = NormalisePriceField(QString::fromLatin1(c.typed));
        QCOMPARE(e.amount, M(c.amount));
        QCOMPARE(e.text, QString::fromLatin1(c.shown));
    }
    // Extra fees: decimals counted on what was typed.
    for (const Case& c :
         {Case{"5", 5, "$5"}, Case{"2.5", 2.5, " $2.50"}, Case{"1.125", 1.125, "$1.125"}}) {
        const MoneyEntry e = NormaliseExtraFeeField(QString::fromLatin1(c.typed));
        QCOMPARE(e.amount, M(c.amount));
        QCOMPARE(e.text, QString::fromLatin1(c.shown));
    }
    // Commissions add the extra fee; two decimals only when the total has cents.
    QCOMPARE(NormaliseCommissionField(QStringLiteral("3"), M(5)).amount, M(8));
    QCOMPARE(NormaliseCommissionField(QStringLiteral("3"), M(5)).text, QStringLiteral("$8"));
    // Typed decimals are irrelevant here, because the format follows the sum: 3.00 + 5 is a whole
    // 8.
    QCOMPARE(NormaliseCommissionField(QStringLiteral("3.00"), M(5)).text, QStringLiteral("$8"));
    // An empty commission counts as zero, so the extra fee alone is returned and its cents bring
    // back the two-decimal form.
    QCOMPARE(NormaliseCommissionField(QStringLiteral(""), M(2.5)).text, QStringLiteral(" $2.50"));
    QCOMPARE(NormaliseCommissionField(QStringLiteral("$1,000.25"), Money()).amount, M(1000.25));
}

void TestAddInvestmentFigures::pricingFieldValues() {
    QCOMPARE(CurrentPriceOfField(QStringLiteral("12 1/2")), M(12.5));
    QCOMPARE(CurrentPriceOfField(QStringLiteral("$1,234.50")), M(1234.5));
    QCOMPARE(PERatioOfField(QStringLiteral("15.5")), 15.5f);
    // The typed percentage is divided by 100, with or without the percent sign. This is the
    // reverse of the display, where 0.035 appears as 3.5%.
    QCOMPARE(DividendYieldOfField(QStringLiteral("3.5")), M(0.035));
    QCOMPARE(DividendYieldOfField(QStringLiteral("3.5%")), M(0.035));
    QCOMPARE(DividendYieldOfField(QStringLiteral("")), Money());
}

void TestAddInvestmentFigures::pricingNote() {
    // The expected notes are put together from shared pieces: this opening, then one of two
    // endings depending on the symbol, then one of two tails depending on the field. The opening
    // ends in a blank so that either ending can follow directly.
    const QString opening = QStringLiteral(
        "Although the current pricing values, Current Price, PE Ratio, and % Dividend, can be "
        "added from this screen, values assigned here will be overwritten by changes made to the "
        "current pricing values assigned ");
    const QString noSymbol =
        QStringLiteral("to a current pricing symbol assigned to this investment.");
    const QString tail = QStringLiteral("You can update these values by selecting:\r\n"
                                        "Main Menu Selection 'Current'\r\n"
                                        "'Update Current Price Data'");
    // The note for the current price has blank lines between the menu steps, while those for P/E
    // ratio and dividend yield do not.
    const QString spacedTail = QStringLiteral("You can update these values by selecting:\r\n\r\n"
                                              "Main Menu Selection 'Current'\r\n\r\n"
                                              "'Update Current Price Data'");
    const Message pe = PricingNoteMessage(QString(), PricingField::PERatio);
    QCOMPARE(pe.text, opening + noSymbol + QStringLiteral("\r\n\r\n") + tail);
    QCOMPARE(pe.title, QStringLiteral("Tallyport Current pricing Note:"));
    QCOMPARE(pe.style, MessageStyle::IconInformation);
    // A symbol made up of blanks must give the same text as an empty one.
    QCOMPARE(PricingNoteMessage(QStringLiteral("   "), PricingField::DividendYield).text, pe.text);
    QCOMPARE(PricingNoteMessage(QString(), PricingField::CurrentPrice).text,
             opening + noSymbol + QStringLiteral("\r\n\r\n") + spacedTail);
    // Trailing blanks are trimmed before the symbol is put between the quotes.
    QCOMPARE(PricingNoteMessage(QStringLiteral("IBM   "), PricingField::DividendYield).text,
             opening + QStringLiteral("to the symbol 'IBM'.\r\n\r\n") + tail);
}

void TestAddInvestmentFigures::saveChecks_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<SaveProblem>("problem");
    QTest::addColumn<QString>("reason");

    const QString sharesReason =
        QStringLiteral("(The number of shares or items must be greater than zero.)");
    const QString nameReason = QStringLiteral("(The investment description is not complete.)");
    const QString dateReason =
        QStringLiteral("(Either the Buy Date or Sell Date must be entered.)");

    // Everything is wrong with this record at once, which fixes the order of the checks: shares
    // first, then name, then date. Only the first problem is reported.
    InvestmentRecord empty = AcmeTrade(0, None, 0, 0, None, 0, 0);
    empty.Name.clear();
    QTest::newRow("shares 0, no name, no date: only the shares")
        << empty << SaveProblem::Shares << sharesReason;
    InvestmentRecord negative = AcmeTrade(-5, Jan4, 0, 0, None, 0, 0);
    QTest::newRow("negative shares") << negative << SaveProblem::Shares << sharesReason;
    // The name is measured after trimming: five characters here, but just one letter, which is too
    // short. The record also has no date, so this row shows that the name is checked before the
    // date.
    InvestmentRecord oneLetter = AcmeTrade(10, None, 0, 0, None, 0, 0);
    oneLetter.Name = QStringLiteral("  A  ");
    QTest::newRow("one letter between blanks") << oneLetter << SaveProblem::Name << nameReason;
    QTest::newRow("no date") << AcmeTrade(10, None, 0, 0, None, 0, 0) << SaveProblem::Date
                             << dateReason;
    // One date on either side is enough, so a short sale without a purchase can be saved.
    QTest::newRow("sale date only")
        << AcmeTrade(10, None, 0, 0, Jul5, 1, 0) << SaveProblem::None << QString();
    // Smallest accepted case: any amount above zero passes, whole or not, and two letters are
    // enough for a name.
    InvestmentRecord twoLetters = AcmeTrade(0.5f, Jan4, 0, 0, None, 0, 0);
    twoLetters.Name = QStringLiteral("AB");
    QTest::newRow("fraction of a share, two letters")
        << twoLetters << SaveProblem::None << QString();
}

void TestAddInvestmentFigures::saveChecks() {
    QFETCH(InvestmentRecord, record);
    QFETCH(SaveProblem, problem);
    QFETCH(QString, reason);

    QCOMPARE(CheckBeforeSave(record), problem);
    const Message m = SaveProblemMessage(problem);
    // When there is no problem the message must be empty, and the text, title and style checks
    // below do not apply.
    if (problem == SaveProblem::None) {
        QVERIFY(m.isEmpty());
        return;
    }
    QCOMPARE(m.text, QStringLiteral("This investment record has not been added, since the data "
                                    "appears to be incomplete.\r\n\r\n") +
                         reason + QStringLiteral("\r\n\r\nPlease try again !"));
    QCOMPARE(m.title, QStringLiteral("Tallyport Add Investment Error"));
    QCOMPARE(m.style, MessageStyle::IconInformation);
}

void TestAddInvestmentFigures::limitsAndCaptions() {
    // Both limits are tested on either side of the step: adding is refused from 500 on, and the
    // warning starts above 250, not at it.
    QVERIFY(!AddIsRefused(499));
    QVERIFY(AddIsRefused(500));
    QVERIFY(!SaveNeedsSizeWarning(250));
    QVERIFY(SaveNeedsSizeWarning(251));
    // This caption takes the count of records so far and shows the next number, whereas
    // StoredRecordCaption shows the number it is given.
    QCOMPARE(NextRecordCaption(0),
             QStringLiteral("Tallyport - This Investment Record Will Be # 1"));
    QCOMPARE(NextRecordCaption(251),
             QStringLiteral("Tallyport - This Investment Record Will Be # 252"));
    QCOMPARE(StoredRecordCaption(7),
             QStringLiteral("Investment Information Has Been Stored as Record # 7"));
    QVERIFY(NameIsRefused(QStringLiteral("Smith & Sons")));
    QVERIFY(!NameIsRefused(QStringLiteral("Smith and Sons")));
}

void TestAddInvestmentFigures::fixedMessages() {
    // Each pair holds the message produced and the one expected, the latter written as text, title
    // and style. Wording is compared character by character, including double blanks and \r\n
    // breaks, so a change to a message must be made here too. Styles are plain numbers here,
    // written as sums where several flags are combined.
    const QList<std::pair<Message, Message>> cases = {
        {RecordLimitMessage(),
         {QStringLiteral("You have reached the maximum number of records that can be stored in "
                         "this file.  To add additional data, you must select another data file or "
                         "create a new one.  You may want to copy this file and delete the older "
                         "records."),
          QStringLiteral("Tallyport Maximum Record Limit"), 64}},
        {FileSizeWarningMessage(),
         {QStringLiteral("You have over 250 investment records in this file.  We recommend that "
                         "you create a new investment file.  Not all features of this program will "
                         "work correctly with large files of greater than 250 investment records."
                         "\r\n\r\nClick on 'OK' to continue or 'Cancel' to abort the addition of "
                         "this record."),
          QStringLiteral("Tallyport File Size Warning"), 1 + 48 + 256}},
        {UnconvertedFileMessage(),
         {QStringLiteral("A file conversion error has occoured.  Please select a new investment "
                         "data file."),
          QStringLiteral("File Conversion Error"), 16}},
        {NameAmpersandMessage(),
         {QStringLiteral("Please Try Again.  The Investment Name Can Not Contain The Character '&' "
                         "(Ampersand)."),
          QStringLiteral("Investment Name Error"), 64}},
        {InvalidDateMessage(),
         {QStringLiteral("Note: The date entered is not valid, today's date will been entered.   "
                         "If necessary, please correct using the format mm-dd-yyyy.\r\n\r\n"
                         "Enter Two digits for Month and Day:\r\n\r\n"
                         "i.e. 08/02/92 for August 2nd, 1992."),
          QStringLiteral("Date Input Error"), 48}},
        {AddAnotherQuestion(),
         {QStringLiteral("Record has been successfully added.  Do You want to add additional "
                         "Investments?"),
          QStringLiteral("Tallyport Add Investments"), 4 + 64}},
    };
    for (const auto& [actual, expected] : cases) {
        QCOMPARE(actual.text, expected.text);
        QCOMPARE(actual.title, expected.title);
        QCOMPARE(actual.style, expected.style);
    }
    // The reason passed in must appear unchanged as its own paragraph, and the style is an
    // exclamation rather than the information icon of the incomplete-data message.
    const Message failed = AppendFailedMessage(QStringLiteral("No space left on device"));
    QCOMPARE(failed.text,
             QStringLiteral("This investment record has not been added, since the data file could "
                            "not be written.\r\n\r\nNo space left on device\r\n\r\nYour entry "
                            "is still on the screen; please try again."));
    QCOMPARE(failed.title, QStringLiteral("Tallyport Add Investment Error"));
    QCOMPARE(failed.style, MessageStyle::IconExclamation);
}

// The guiless main creates only a QCoreApplication, so code tested here must not need widgets. The
// .moc file has to be included below because the Q_OBJECT class is defined in a .cpp file rather
// than a header.
QTEST_GUILESS_MAIN(TestAddInvestmentFigures)
#include "test_add_investment_figures.moc"
