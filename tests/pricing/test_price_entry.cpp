// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "pricing/price_entry_figures.h"
#include "pricing/price_entry_window.h"
#include "pricing/price_history.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"
#include "widgets/masked_entry_field.h"
#include "widgets/tag_list.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Checks the price entry screen at two levels: the pure functions that read, refuse, apply and
// format amounts, and the window driven by clicks and keys against a scripted platform. The
// function tests pass a symbol record in and compare both the changed record and the texts
// returned. The window tests first write a symbol file, then load the window, act on it inside a
// driven lambda, and finally read the symbol file and the portfolio back. Symbols are picked by
// list row from 0, while stored records are numbered from 1.
Q_DECLARE_METATYPE(PriceField)

namespace {

// The desk runs at this fixed time, so a save stamps month 6 and day 17. The symbols built below
// carry 3 May 1993, which makes a changed date the sign that a save took place.
const QDateTime Now(QDate(1993, 6, 17), QTime(10, 0));

// Builds a symbol with a complete price date. The default earnings of 2.5 and dividend of 0.7 give
// round ratios at a price of 20: 20 / 2.5 = 8 and 0.7 / 20 = 3.5%.
SymbolRecord Symbol(const QString& symbol, double price, double high, double low,
                    double earnings = 2.5, double dividend = 0.7) {
    SymbolRecord record = NewSymbolRecord(symbol);
    record.CurrentPrice = M(price);
    record.HighPrice = M(high);
    record.LowPrice = M(low);
    record.EarningsPerShare = M(earnings);
    record.DividendPerShare = M(dividend);
    record.PriceYear = 1993;
    record.PriceMonth = 5;
    record.PriceDay = 3;
    return record;
}

// A desk with four investments and a symbol file of the test's choosing. The order of the
// investments matters, as tests read them by number: 1, 2 and 4 carry IBM, with 2 sold, and 3
// carries KO. IBM thus has two open holders and KO one.
struct PriceDesk : Desk {
    explicit PriceDesk(const QList<SymbolRecord>& symbols)
        : Desk({SymbolHolding(u"Big Blue"_s, u"IBM"_s),
                SymbolHolding(u"Sold Blue"_s, u"IBM"_s, true), SymbolHolding(u"Coke"_s, u"KO"_s),
                SymbolHolding(u"More Blue"_s, u"IBM"_s)},
               Now) {
        // The file is the encoded records one after another, so a symbol's place in the list is
        // its record number. It has to be written before a window loads, and the base class must
        // be built first because it supplies the program directory.
        QByteArray bytes;
        for (const SymbolRecord& symbol : symbols)
            bytes += EncodeSymbolRecord(symbol);
        WriteAll(SymbolDatabasePath(state.ProgramDir), bytes);
    }
    // Reads the symbol from disk again, so it shows what was really saved and not what a window
    // holds. Records have a fixed length and n counts from 1: record 2 starts at byte offset 1 *
    // Length.
    SymbolRecord Stored(int n) const {
        return DecodeSymbolRecord(ReadAll(SymbolDatabasePath(state.ProgramDir))
                                      .mid((n - 1) * SymbolRecord::Length, SymbolRecord::Length));
    }
};

// A click on the symbol's item, then Display It.
void Choose(PriceEntryWindow& window, int row) {
    // The item's rectangle is in viewport coordinates, so the click must go to the viewport and
    // not to the list itself. Rows count from 0.
    auto* list = Find<TagList>(window, u"NameList"_s);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    Click(window, u"OkBtn"_s);
}

// A click into the field, the moment a user takes before typing (the field
// selects its value for typing then), and the text.
void Enter(PriceEntryWindow& window, const QString& field, const QString& text) {
    Click(window, field);
    // Lets the selection made on entering the field take place before the keys arrive. Without it
    // the text could land inside the old value instead of replacing it.
    QCoreApplication::processEvents();
    Type(text);
}

// An empty field has an empty selection, and the two would compare equal, so the text must also be
// non-empty for the value to count as selected.
bool ShowsSelected(PriceEntryWindow& window, const QString& field) {
    auto* entry = Find<MaskedEntryField>(window, field);
    return !entry->text().isEmpty() && entry->selectedText() == entry->text();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending. The tests share no members; each window test
// builds its own desk and window, so their order does not matter.
class TestPriceEntry : public QObject {
    Q_OBJECT

private slots:
    // Covers the texts for a fully filled symbol first and then the replacements used when a value
    // is missing or a divisor is 0.
    void figures() {
        SymbolRecord record = Symbol(u"IBM"_s, 20, 25, 16);
        const WindowFigures shown = PriceEntryFigures(record, 2);
        // The second argument is the number of holders, shown after a leading blank. It is not the
        // symbol's position in the file.
        QCOMPARE(shown.text(u"NoInFile"_s), u" 2"_s);
        QCOMPARE(shown.text(u"CDate"_s), u"05/03/93"_s);
        QCOMPARE(shown.text(u"NSymbol"_s), u"IBM"_s);
        QCOMPARE(shown.text(u"NCPrice"_s), u"$20.00"_s);
        QCOMPARE(shown.text(u"PERatio"_s), u"8"_s);
        QCOMPARE(shown.text(u"PercentDiv"_s), u"3.5%"_s);
        QCOMPARE(shown.text(u"NHighprice"_s), u"$25.00"_s);
        // The price as a share of the reference prices: 20 / 25 is 80.0% of the high and 20 / 16
        // is 125.0% of the low.
        QCOMPARE(shown.text(u"PofHigh"_s), u"80.0%"_s);
        QCOMPARE(shown.text(u"Poflow"_s), u"125.0%"_s);
        QCOMPARE(shown.text(u"CPComment"_s), u"Enter Comment Here:"_s);
        QCOMPARE(SymbolsOnFileText(12), u"There are  12 Different Investment Symbols On File"_s);
        // Trailing blanks of the symbol are dropped and three leading ones are added, which is the
        // form the list items have in the window.
        QCOMPARE(SymbolListItem(u"IBM  "_s), u"   IBM"_s);
        // Large amounts lose their cents. 99,999 still has them and 150,000 does not.
        QCOMPARE(PriceText(M(150000)), u"$150,000"_s);
        QCOMPARE(PriceText(M(99999)), u"$99,999.00"_s);

        // Undefined ratios.
        record = Symbol(u"IBM"_s, 0, 0, 0, 0, 0.7);
        // Year 0 marks a symbol without a price date, and a comment of blanks counts as none, so
        // the prompt text is shown in its place. With price, high, low and earnings all 0, no
        // ratio can be worked out, even though the dividend is 0.7.
        record.PriceYear = 0;
        record.Comment = u"  "_s;
        const WindowFigures empty = PriceEntryFigures(record, 0);
        QCOMPARE(empty.text(u"PERatio"_s), u"N/A"_s);
        QCOMPARE(empty.text(u"PercentDiv"_s), u"NA"_s);
        QCOMPARE(empty.text(u"PofHigh"_s), u"NA"_s);
        QCOMPARE(empty.text(u"Poflow"_s), u"NA"_s);
        QCOMPARE(empty.text(u"CDate"_s), u"N/A"_s);
        QCOMPARE(empty.text(u"CPComment"_s), u"Enter Comment Here:"_s);
    }

    // Each row gives one entry into a fresh symbol and the record expected afterwards. The rule
    // behind the numbers is that the high may not lie below the price nor a set low above it,
    // where a low of 0 means not set. A price of 0 is the exception and moves neither.
    void enterField_data() {
        QTest::addColumn<PriceField>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("low");
        QTest::addColumn<QString>("shown");    // the field's text afterwards
        QTest::addColumn<QString>("highText"); // "-" when not shown again
        QTest::addColumn<QString>("lowText");
        using F = PriceField;
        // From a symbol at 11 with high 10 and low 0 (not set).
        QTest::newRow("price raises high and sets low")
            << F::Price << u"12.5"_s << 12.5 << 12.5 << 12.5 << u"$12.50"_s << u"$12.50"_s
            << u"$12.50"_s;
        QTest::newRow("price without cents above 99999")
            << F::Price << u"150000"_s << 150000.0 << 150000.0 << 150000.0 << u"$150,000"_s
            << u"$150,000"_s << u"$150,000"_s;
        // The high of 10 stays and is not shown again, while the low goes from unset to 9.
        QTest::newRow("price below the high")
            << F::Price << u"9"_s << 9.0 << 10.0 << 9.0 << u"$9.00"_s << u"-"_s << u"$9.00"_s;
        // The stored high stays 10, yet both reference texts become N/A, as a price of 0 has no
        // place between them.
        QTest::newRow("price 0") << F::Price << u"0"_s << 0.0 << 10.0 << 0.0 << u"$0.00"_s
                                 << u"N/A"_s << u"N/A"_s;
        QTest::newRow("text is 0")
            << F::Price << u"abc"_s << 0.0 << 10.0 << 0.0 << u"$0.00"_s << u"N/A"_s << u"N/A"_s;
        // An empty entry is not an entry of 0. The price stays 11, and the high stays at 10
        // although it is below the price, since nothing was applied.
        QTest::newRow("emptied price keeps its value")
            << F::Price << u""_s << 11.0 << 10.0 << 0.0 << u"$11.00"_s << u"-"_s << u"-"_s;
        // A high below the price is lifted to the price, so 5 becomes 11 and the field shows the
        // amount stored, not the one typed.
        QTest::newRow("high below the price")
            << F::High << u"5"_s << 11.0 << 11.0 << 0.0 << u"$11.00"_s << u"-"_s << u"-"_s;
        QTest::newRow("high above")
            << F::High << u"20"_s << 11.0 << 20.0 << 0.0 << u"$20.00"_s << u"-"_s << u"-"_s;
        // The mirror case: a low above the price is pulled down to it, so 15 becomes 11.
        QTest::newRow("low above the price")
            << F::Low << u"15"_s << 11.0 << 10.0 << 11.0 << u"$11.00"_s << u"-"_s << u"-"_s;
        QTest::newRow("emptied low keeps its value")
            << F::Low << u"  "_s << 11.0 << 10.0 << 0.0 << u"$0.00"_s << u"-"_s << u"-"_s;
        // Prices are read as the record windows read them.
        QTest::newRow("mixed number") << F::Price << u"12 3/8"_s << 12.375 << 12.375 << 12.375
                                      << u"$12.38"_s << u"$12.38"_s << u"$12.38"_s;
        QTest::newRow("high as a fraction")
            << F::High << u"13 1/2"_s << 11.0 << 13.5 << 0.0 << u"$13.50"_s << u"-"_s << u"-"_s;
        QTest::newRow("low as a fraction")
            << F::Low << u"10 3/4"_s << 11.0 << 10.0 << 10.75 << u"$10.75"_s << u"-"_s << u"-"_s;
        // A negative amount is refused and the stored one shown again.
        QTest::newRow("negative price kept")
            << F::Price << u"-4"_s << 11.0 << 10.0 << 0.0 << u"$11.00"_s << u"-"_s << u"-"_s;
        QTest::newRow("negative high kept")
            << F::High << u"-20"_s << 11.0 << 10.0 << 0.0 << u"$10.00"_s << u"-"_s << u"-"_s;
        QTest::newRow("negative low kept")
            << F::Low << u"-1"_s << 11.0 << 10.0 << 0.0 << u"$0.00"_s << u"-"_s << u"-"_s;
    }
    void enterField() {
        QFETCH(PriceField, field);
        QFETCH(QString, typed);
        QFETCH(double, price);
        QFETCH(double, high);
        QFETCH(double, low);
        QFETCH(QString, shown);
        QFETCH(QString, highText);
        QFETCH(QString, lowText);
        SymbolRecord record = Symbol(u"IBM"_s, 11, 10, 0);
        const WindowFigures figures = EnterPriceField(field, typed, record);
        QCOMPARE(record.CurrentPrice, M(price));
        QCOMPARE(record.HighPrice, M(high));
        QCOMPARE(record.LowPrice, M(low));
        QCOMPARE(figures.text(PriceFieldName(field)), shown);
        // A missing text reads as "-", which tells a field left alone from one that was set. Only
        // price entries are checked for this, so the last two columns have no effect in the high
        // and low rows.
        if (field == PriceField::Price) {
            QCOMPARE(figures.texts.value(u"NHighprice"_s, u"-"_s), highText);
            QCOMPARE(figures.texts.value(u"NLowPrice"_s, u"-"_s), lowText);
        }
    }

    // What a numeric field reads: the price rule of the record windows, and
    // blanks are not digits.
    void readsAmounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount"); // NaN: left empty
        // NaN stands for no amount, because a double column cannot hold an empty optional. It
        // never equals itself, so the test has to ask isnan instead of comparing.
        const double empty = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("mixed number") << u"12 3/8"_s << 12.375;
        QTest::newRow("mixed number after blanks") << u" 12 3/8"_s << 12.375;
        QTest::newRow("fraction") << u"3/8"_s << 0.375;
        QTest::newRow("no denominator") << u"12/"_s << 12.0;
        // Reading stops at the blank, so 500 is ignored. A blank is skipped only where a fraction
        // follows a whole number, as in 12 3/8.
        QTest::newRow("blank ends a number") << u"1 500"_s << 1.0;
        // A fraction is joined to a whole number only; after a decimal it is dropped, leaving 12.5
        // and not 12.875.
        QTest::newRow("decimal before a fraction") << u"12.5 3/8"_s << 12.5;
        // The field's own formatting must be readable again, dollar sign and thousands comma
        // included, because a shown value can be entered unchanged.
        QTest::newRow("value as shown") << u"$1,234.50"_s << 1234.5;
        QTest::newRow("no decimals as shown") << u"$150,000"_s << 150000.0;
        QTest::newRow("decimal") << u"12.5"_s << 12.5;
        // Text without a number is an amount of 0, unlike an empty or blank field, which gives no
        // amount and keeps the stored value.
        QTest::newRow("no number") << u"abc"_s << 0.0;
        QTest::newRow("negative") << u"-4"_s << -4.0;
        QTest::newRow("negative fraction") << u"- 1/2"_s << -0.5;
        // A sign counts only in front of the number, so this is a positive 4.
        QTest::newRow("sign after the number") << u"4-"_s << 4.0;
        QTest::newRow("empty") << u""_s << empty;
        QTest::newRow("blanks") << u"   "_s << empty;
    }
    void readsAmounts() {
        QFETCH(QString, typed);
        QFETCH(double, amount);
        const std::optional<Money> read = EnteredAmount(typed);
        if (std::isnan(amount))
            QVERIFY(!read);
        else
            QCOMPARE(read, std::optional<Money>(M(amount)));
    }

    // Prices, reference prices and dividends are 0 or more; earnings may be
    // negative.
    void refusesNegativeAmounts() {
        const Message price = *NegativeAmountRefusal(PriceField::Price, u"-4"_s);
        QCOMPARE(price.title, u"Price Input Error"_s);
        QVERIFY(price.text.startsWith(u"Note: The price entered is less than zero"_s));
        for (PriceField field : {PriceField::High, PriceField::Low, PriceField::Dividend})
            QVERIFY(NegativeAmountRefusal(field, u" -0.5"_s));
        // Minus zero is not below zero, and an empty field has no amount to refuse.
        for (const QString& typed : {u"4"_s, u"0"_s, u"-0"_s, u""_s})
            QVERIFY2(!NegativeAmountRefusal(PriceField::Price, typed), qPrintable(typed));
        QVERIFY(!NegativeAmountRefusal(PriceField::Earnings, u"-1.25"_s));

        SymbolRecord record = Symbol(u"IBM"_s, 20, 25, 16);
        // Negative earnings are stored and give a negative ratio: 20 / -2 = -10.
        QCOMPARE(EnterPriceField(PriceField::Earnings, u"-2"_s, record).text(u"PERatio"_s),
                 u"-10"_s);
        QCOMPARE(record.EarningsPerShare, M(-2));
        // A refused dividend leaves the record alone, and the returned text brings back the stored
        // 0.70 in place of what was typed.
        QCOMPARE(EnterPriceField(PriceField::Dividend, u"-1"_s, record).text(u"NCDiv"_s),
                 u"$0.70"_s);
        QCOMPARE(record.DividendPerShare, M(0.7));
    }

    // The calls work on one record in turn, so each result rests on the entries before it. At a
    // price of 20, earnings of 4 give 20 / 4 = 5 and a dividend of 1 gives 1 / 20 = 5%; a 0 in
    // either makes its ratio undefined.
    void earningsAndDividend() {
        SymbolRecord record = Symbol(u"IBM"_s, 20, 25, 16);
        QCOMPARE(EnterPriceField(PriceField::Earnings, u"0"_s, record).text(u"PERatio"_s),
                 u"N/A"_s);
        QCOMPARE(EnterPriceField(PriceField::Earnings, u"4"_s, record).text(u"PERatio"_s), u"5"_s);
        const WindowFigures dividend = EnterPriceField(PriceField::Dividend, u"1"_s, record);
        QCOMPARE(dividend.text(u"NCDiv"_s), u"$1.00"_s);
        QCOMPARE(dividend.text(u"PercentDiv"_s), u"5.%"_s); // the picture keeps its point
        QCOMPARE(EnterPriceField(PriceField::Dividend, u"0"_s, record).text(u"PercentDiv"_s),
                 u"NA"_s);
        // The prompt is only shown, never stored: left in the field, even with trailing blanks, it
        // comes back as an empty comment.
        QCOMPARE(StoredComment(u"Enter Comment Here:  "_s), QString());
        QCOMPARE(StoredComment(u"Split 2:1"_s), u"Split 2:1"_s);
    }

    void opensWithTheSymbolList() {
        PriceDesk desk({Symbol(u"IBM"_s, 20, 25, 16), Symbol(u"KO"_s, 40, 41, 39)});
        PriceEntryWindow window(desk.state, desk.platform);
        QCOMPARE(window.objectName(), u"CPSelectRecord"_s);
        QVERIFY(window.Load());
        // A failed check inside the lambda returns from the lambda only, so the test function goes
        // on with the lines after it.
        Drive(desk.platform, window, [&] {
            QCOMPARE(window.windowTitle(), u"Current Pricing Module - Update Data"_s);
            QCOMPARE(Text(window, u"NumberRecords"_s),
                     u"There are  2 Different Investment Symbols On File"_s);
            QCOMPARE(Find<TagList>(window, u"NameList"_s)->items(),
                     (QStringList{u"   IBM"_s, u"   KO"_s}));
            // Until a symbol is chosen there is no record to edit, save or print, so these stay
            // disabled.
            for (const QString& name :
                 {u"OkBtn"_s, u"DispNextOne"_s, u"PrintIt"_s, u"NCPrice"_s, u"NHighprice"_s,
                  u"NLowPrice"_s, u"NCPE"_s, u"NCDiv"_s, u"CPComment"_s})
                QVERIFY2(!Find<QWidget>(window, name)->isEnabled(), qPrintable(name));
            Click(window, u"OkBtn"_s); // disabled: nothing happens
            QCOMPARE(Text(window, u"NSymbol"_s), u""_s);
            Choose(window, 1);
            QCOMPARE(Text(window, u"NSymbol"_s), u"KO"_s);
            // KO is the second symbol in the file, but one open investment holds it, so the count
            // is 1.
            QCOMPARE(Text(window, u"NoInFile"_s), u" 1"_s);
            QVERIFY(Find<QWidget>(window, u"NCPrice"_s)->isEnabled());
        });
        VERIFY_SCRIPT(desk);
    }

    // Save stamps today into the symbol and every investment carrying it,
    // sold ones included, while the holders count only open investments;
    // after the last symbol the first is shown.
    void saveStoresAndCopies() {
        const SymbolRecord ko = Symbol(u"KO"_s, 40, 41, 39);
        PriceDesk desk({ko, Symbol(u"IBM"_s, 20, 25, 0)});
        PriceEntryWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        QList<QString> dateTexts;
        // The saved notice is gone by the time the click returns, since the next symbol is shown
        // by then. Sampling the field whenever the platform processes events is what catches it.
        desk.platform.OnProcessEvents([&] { dateTexts << Text(window, u"CDate"_s); });
        Drive(desk.platform, window, [&] {
            Choose(window, 1);
            // Three investments carry IBM, but the sold one is not counted.
            QCOMPARE(Text(window, u"NoInFile"_s), u" 2"_s);
            Enter(window, u"NCPrice"_s, u"30"_s);
            Enter(window, u"NCPE"_s, u"0"_s);
            Enter(window, u"CPComment"_s, u"Split 2:1"_s);
            Click(window, u"DispNextOne"_s);
            QCOMPARE(Text(window, u"NSymbol"_s), u"KO"_s); // wrapped to the first
        });
        VERIFY_SCRIPT(desk);
        QVERIFY(dateTexts.contains(u"Saved"_s));
        QCOMPARE(desk.platform.SecondsWaited(), 5 * 0.055);

        // Typing 30 over 20 also lifts the high from 25 and fills the unset low, so all three
        // prices end at 30.
        SymbolRecord expected = Symbol(u"IBM"_s, 30, 30, 30, 0, 0.7);
        expected.PriceMonth = 6;
        expected.PriceDay = 17;
        expected.Comment = u"Split 2:1"_s;
        QCOMPARE(desk.Stored(2), expected);
        QCOMPARE(desk.Stored(1), ko);
        // Investment 2 is the sold one and is updated too. Earnings of 0 are stored as a ratio of
        // 0, where the window would show N/A, and the yield is worked out from the new price, 0.7
        // / 30.
        for (int n : {1, 2, 4}) {
            const InvestmentRecord record = *desk.state.Portfolio.ReadRecord(n);
            QCOMPARE(record.CurrentPrice, M(30));
            QCOMPARE(record.PriceMonth, qint16(6));
            QCOMPARE(record.PriceDay, qint16(17));
            QCOMPARE(record.PERatio, 0.0f);
            QCOMPARE(record.DividendYield, Money::fromReal(0.7 / 30));
        }
        // KO was shown after the save but not saved itself, so its investment still has the price
        // of 0 it began with.
        QCOMPARE(desk.state.Portfolio.ReadRecord(3)->CurrentPrice, M(0));
    }

    // A saved price goes into the price history, and the symbol shows its
    // last prices, the latest first.
    void savedPricesAreKeptAndShown() {
        PriceDesk desk({Symbol(u"KO"_s, 40, 41, 39), Symbol(u"IBM"_s, 20, 25, 0)});
        HistoryPrice imported;
        imported.symbol = u"IBM"_s;
        imported.date = QDate(1993, 6, 15);
        imported.price = M(29);
        imported.source = PriceSource::Import;
        imported.origin = u"/quotes/Q.Txt"_s;
        imported.learnt = Now.addDays(-2);
        // The earlier price must be on file before the symbol is chosen, as it is expected in the
        // window right after that.
        QVERIFY(RecordPriceHistory(desk.state.ProgramDir, {imported}));
        PriceEntryWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Choose(window, 1);
            QCOMPARE(Text(window, u"PriceHistory"_s), LastPricesText({imported}));
            Enter(window, u"NCPrice"_s, u"30"_s);
            Click(window, u"DispNextOne"_s);
            QCOMPARE(Text(window, u"NSymbol"_s), u"KO"_s);
            // KO has a current price of 40 but an empty history: only recorded prices appear
            // there, not the one in the symbol record.
            QCOMPARE(Text(window, u"PriceHistory"_s), LastPricesText({}));
            // Saving moves the window on to KO but leaves the list on IBM, so the button brings
            // IBM back.
            Click(window, u"OkBtn"_s); // IBM again
            QList<HistoryPrice> kept;
            QVERIFY(ReadPriceHistory(desk.state.ProgramDir, u"IBM"_s, LastPricesShown, kept));
            QCOMPARE(kept.size(), 2);
            HistoryPrice typed;
            typed.symbol = u"IBM"_s;
            typed.date = Now.date();
            typed.price = M(30);
            typed.source = PriceSource::Entry;
            typed.learnt = desk.platform.Now();
            QCOMPARE(kept.first().symbol, typed.symbol);
            QCOMPARE(kept.first().date, typed.date);
            QCOMPARE(kept.first().price, typed.price);
            QCOMPARE(kept.first().source, PriceSource::Entry);
            // The entry of 17 June comes before the import of 15 June, and the older one must come
            // back unchanged in every compared part.
            QCOMPARE(kept.last(), imported);
            QCOMPARE(Text(window, u"PriceHistory"_s), LastPricesText(kept));
        });
        VERIFY_SCRIPT(desk);
    }

    void lastPricesText() {
        // No source is set here, and the text still ends in "typed", so that is what a new history
        // price defaults to.
        HistoryPrice typed;
        typed.date = QDate(1993, 6, 17);
        typed.price = M(150000);
        HistoryPrice fetched = typed;
        fetched.date = QDate(1993, 6, 16);
        fetched.price = M(12.5);
        fetched.source = PriceSource::Fetch;
        QCOMPARE(LastPricesText({typed, fetched}),
                 u"06/17/1993  $150,000  typed\n06/16/1993  $12.50  fetched"_s);
        QCOMPARE(LastPricesText({}), u"None kept yet"_s);
    }

    // Enter while a field is being typed in stores that field too, and a
    // price field emptied keeps the stored price. The field keeping the
    // focus then shows the next symbol's value, selected for typing.
    void saveCommitsWhatIsTyped_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("dividend");
        QTest::addColumn<QString>("shownNext");
        QTest::newRow("dividend being typed")
            << u"NCDiv"_s << u"1.5"_s << 20.0 << 1.5 << u"$1.50"_s;
        QTest::newRow("price being typed") << u"NCPrice"_s << u"22"_s << 22.0 << 0.7 << u"$22.00"_s;
        QTest::newRow("price as a fraction")
            << u"NCPrice"_s << u"12 3/8"_s << 12.375 << 0.7 << u"$12.38"_s;
        // The backspace character is a marker for the test body, which presses the key itself. It
        // differs from the next row, where nothing is typed and the value just stays selected.
        QTest::newRow("emptied price") << u"NCPrice"_s << u"\b"_s << 20.0 << 0.7 << u"$20.00"_s;
        QTest::newRow("price passed over") << u"NCPrice"_s << u""_s << 20.0 << 0.7 << u"$20.00"_s;
    }
    void saveCommitsWhatIsTyped() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, price);
        QFETCH(double, dividend);
        QFETCH(QString, shownNext);
        // With a single symbol on file, the next symbol after a save is the same one, so the field
        // shows what was just stored.
        PriceDesk desk({Symbol(u"IBM"_s, 20, 25, 16)});
        PriceEntryWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Choose(window, 0);
            if (typed == u"\b"_s) {
                Enter(window, field, QString());
                Press(Qt::Key_Backspace); // the selected value goes
                QCOMPARE(Text(window, field), QString());
            } else {
                Enter(window, field, typed);
            }
            Press(Qt::Key_Return);
            // The same symbol again, its value in the field kept.
            QCOMPARE(Text(window, u"NSymbol"_s), u"IBM"_s);
            QCOMPARE(Text(window, field), shownNext);
            QVERIFY(ShowsSelected(window, field));
            Click(window, u"CPComment"_s); // leaving it stores nothing more
        });
        VERIFY_SCRIPT(desk);
        const SymbolRecord stored = desk.Stored(1);
        QCOMPARE(stored.CurrentPrice, M(price));
        QCOMPARE(stored.DividendPerShare, M(dividend));
        // The investment starts at 0, so even the rows that leave the price at 20 prove that a
        // save copies it.
        QCOMPARE(desk.state.Portfolio.ReadRecord(1)->CurrentPrice, M(price));
    }

    // After Save the field keeping the focus shows each next symbol's value,
    // selected: typing replaces it, and passing it by leaves the stored
    // value, which the field's picture rounds, as it was.
    void nextSymbolShowsItsValues() {
        SymbolRecord ibm = Symbol(u"IBM"_s, 20, 25, 16);
        // A price with three decimals is needed here: it shows as $40.13, so storing the shown
        // text would change it.
        SymbolRecord ko = Symbol(u"KO"_s, 40.125, 41, 39);
        PriceDesk desk({ibm, ko});
        PriceEntryWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Choose(window, 0);
            Click(window, u"NCPrice"_s);
            QCoreApplication::processEvents();
            QVERIFY(ShowsSelected(window, u"NCPrice"_s));
            Press(Qt::Key_Return); // IBM saved as it was, KO shown
            QCOMPARE(Text(window, u"NSymbol"_s), u"KO"_s);
            QCOMPARE(Text(window, u"NCPrice"_s), u"$40.13"_s);
            QVERIFY(ShowsSelected(window, u"NCPrice"_s));
            Press(Qt::Key_Return); // KO saved at 40.125, not at 40.13
            QCOMPARE(Text(window, u"NSymbol"_s), u"IBM"_s);
            // No click comes first; the keys rely on the selection left by the save, and 21
            // replaces the whole value.
            Type(u"21"_s);
            QCOMPARE(Text(window, u"NCPrice"_s), u"21"_s);
            Press(Qt::Key_Tab);
            QCOMPARE(Text(window, u"NCPrice"_s), u"$21.00"_s);
            // Tab has moved the focus on, and Enter still saves from the next field.
            Press(Qt::Key_Return);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.Stored(1).CurrentPrice, M(21));
        QCOMPARE(desk.Stored(2).CurrentPrice, M(40.125));
        QCOMPARE(desk.state.Portfolio.ReadRecord(3)->CurrentPrice, M(40.125));
    }

    // A negative price is refused with a message, by Tab, by Enter and by a
    // click on Save, and nothing of it reaches the symbol or an investment.
    void negativePriceIsRefused_data() {
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("Tab") << u"Tab"_s;
        QTest::newRow("Enter") << u"Enter"_s;
        QTest::newRow("Save clicked") << u"Click"_s;
    }
    void negativePriceIsRefused() {
        QFETCH(QString, leaveBy);
        const SymbolRecord ibm = Symbol(u"IBM"_s, 20, 25, 16);
        PriceDesk desk({ibm});
        PriceEntryWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        // The message has to be expected before the window is driven, since it comes up while the
        // keys are being handled.
        desk.ExpectMessage(*NegativeAmountRefusal(PriceField::Price, u"-4"_s), MessageAnswer::OK);
        Drive(desk.platform, window, [&] {
            Choose(window, 0);
            Enter(window, u"NCPrice"_s, u"-4"_s);
            if (leaveBy == u"Tab"_s)
                Press(Qt::Key_Tab);
            else if (leaveBy == u"Enter"_s)
                Press(Qt::Key_Return);
            else
                Click(window, u"DispNextOne"_s);
            // All three ways out end alike: the focus is back in the price field, with the stored
            // value selected for another try. For Enter and the click, the refusal also stops the
            // save.
            QCOMPARE(FocusedName(), u"NCPrice"_s);
            QCOMPARE(Text(window, u"NCPrice"_s), u"$20.00"_s);
            QVERIFY(ShowsSelected(window, u"NCPrice"_s));
            QCOMPARE(Text(window, u"CDate"_s), u"05/03/93"_s); // not saved
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.Stored(1), ibm);
        QCOMPARE(desk.state.Portfolio.ReadRecord(1)->CurrentPrice, M(0));
    }

    // Enter on the list shows the current symbol and saves nothing.
    void enterOnTheListShowsTheSymbol() {
        const SymbolRecord ibm = Symbol(u"IBM"_s, 20, 25, 16);
        const SymbolRecord ko = Symbol(u"KO"_s, 40, 41, 39);
        PriceDesk desk({ibm, ko});
        PriceEntryWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Choose(window, 0);
            auto* list = Find<TagList>(window, u"NameList"_s);
            list->setFocus(Qt::TabFocusReason);
            // Moves the current row to KO without changing the selection, which stays on IBM.
            // Enter must therefore go by the current row.
            list->setCurrentRow(1, QItemSelectionModel::NoUpdate);
            Press(Qt::Key_Return);
            QCOMPARE(Text(window, u"NSymbol"_s), u"KO"_s);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.Stored(1), ibm);
        QCOMPARE(desk.Stored(2), ko);
        // A save waits on the platform, so no time waited is further proof that none was made.
        QCOMPARE(desk.platform.SecondsWaited(), 0.0);
    }

    void printForm() {
        PriceDesk desk({Symbol(u"IBM"_s, 20, 25, 16)});
        PriceEntryWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Choose(window, 0);
            Click(window, u"PrintIt"_s);
        });
        VERIFY_SCRIPT(desk);
        // The form is printed once, and the platform notes it by the window's object name.
        QCOMPARE(desk.platform.PrintedWindows(), QStringList{u"CPSelectRecord"_s});
    }

    // Main Menu drops what was not saved.
    void mainMenuLosesUnsavedChanges() {
        const SymbolRecord ibm = Symbol(u"IBM"_s, 20, 25, 16);
        PriceDesk desk({ibm});
        PriceEntryWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Choose(window, 0);
            Enter(window, u"NCPrice"_s, u"99"_s);
            // The button closes the window with 99 still unsaved, and the symbol file must match
            // the record it started with, date included.
            Click(window, u"CancelBtn"_s);
            QVERIFY(!window.isVisible());
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.Stored(1), ibm);
    }
};

QTEST_MAIN(TestPriceEntry)
#include "test_price_entry.moc"
