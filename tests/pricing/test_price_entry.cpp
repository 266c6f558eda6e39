/*
 * Tests price entry on two levels: the functions that compute and format the figures, called on a
 * record in memory, and the CPSelectRecord window, worked by clicks and keys on a scripted
 * platform. In the window tests a PriceDesk first writes the symbol file and the investments, then
 * the window is loaded, and Drive runs the user's steps. VERIFY_SCRIPT follows, and the results
 * are read back from the stored records, so a value that only reached the screen does not pass.
 */
#include <QtTest>

#include "desk.h"
#include "file_contents.h"
#include "platform/masked_entry_field.h"
#include "platform/scripted_platform.h"
#include "platform/tag_list.h"
#include "pricing/price_entry_figures.h"
#include "pricing/price_entry_window.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Lets a PriceField travel in a QVariant, which the data table of enterField needs for its first
// column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(PriceField)

namespace {

// The desk's idea of today. It differs from the 3 May that Symbol puts into its records, so a date
// stamped by a save can be told from one left alone.
const QDateTime Now(QDate(1993, 6, 17), QTime(10, 0));

// The default earnings and dividend give round figures at a price of 20: a ratio of 20 / 2.5 = 8
// and a yield of 0.7 / 20 = 3.5%.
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

// A desk with four investments, numbered from 1: IBM in 1, 2 and 4, with 2 sold, and KO in 3. The
// symbols passed in become the symbol file, which must be there before a window loads it.
struct PriceDesk : Desk {
    explicit PriceDesk(const QList<SymbolRecord>& symbols)
        : Desk({SymbolHolding(u"Big Blue"_s, u"IBM"_s),
                SymbolHolding(u"Sold Blue"_s, u"IBM"_s, true), SymbolHolding(u"Coke"_s, u"KO"_s),
                SymbolHolding(u"More Blue"_s, u"IBM"_s)},
               Now) {
        // The file is the encoded records end to end with nothing between them, so the order of
        // the list decides each symbol's record number.
        QByteArray bytes;
        for (const SymbolRecord& symbol : symbols)
            bytes += EncodeSymbolRecord(symbol);
        WriteAll(SymbolDatabasePath(state.ProgramDir), bytes);
    }
    // Takes n from 1 and reads the file anew on each call: record 2 starts at byte 1 * Length. It
    // therefore shows what was saved, not what the window holds.
    SymbolRecord Stored(int n) const {
        return DecodeSymbolRecord(ReadAll(SymbolDatabasePath(state.ProgramDir))
                                      .mid((n - 1) * SymbolRecord::Length, SymbolRecord::Length));
    }
};

// A click on the symbol's item, then Display It.
void Choose(CPSelectRecord& window, int row) {
    // The click goes to the viewport because that is where a list receives its mouse events and
    // what visualItemRect measures from. The row counts from 0, unlike the record numbers in
    // Stored.
    auto* list = Find<TagList>(window, u"NameList"_s);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    Click(window, u"OkBtn"_s);
}

void Enter(CPSelectRecord& window, const QString& field, const QString& text) {
    // The click must come first, since Type is given no field. Entering a field empties it, so the
    // typed text becomes its whole content; it stays uncommitted until the field is left or the
    // record is saved.
    Click(window, field);
    Type(text);
}

} // namespace

class TestPriceEntry : public QObject {
    Q_OBJECT

private slots:
    void figures() {
        // The figures expected below follow from these numbers: 20 / 25 is 80% of the high and 20
        // / 16 is 125% of the low.
        SymbolRecord record = Symbol(u"IBM"_s, 20, 25, 16);
        const WindowFigures shown = PriceEntryFigures(record, 2);
        QCOMPARE(shown.text(u"NoInFile"_s), u" 2"_s);
        QCOMPARE(shown.text(u"CDate"_s), u"05/03/93"_s);
        QCOMPARE(shown.text(u"NSymbol"_s), u"IBM"_s);
        QCOMPARE(shown.text(u"NCPrice"_s), u"$20.00"_s);
        QCOMPARE(shown.text(u"PERatio"_s), u"8"_s);
        QCOMPARE(shown.text(u"PercentDiv"_s), u"3.5%"_s);
        QCOMPARE(shown.text(u"NHighprice"_s), u"$25.00"_s);
        QCOMPARE(shown.text(u"PofHigh"_s), u"80.0%"_s);
        QCOMPARE(shown.text(u"Poflow"_s), u"125.0%"_s);
        QCOMPARE(shown.text(u"CPComment"_s), u"Enter Comment Here:"_s);
        QCOMPARE(SymbolsOnFileText(12), u"There are  12 Different Investment Symbols On File"_s);
        // The blanks that pad the symbol are dropped and three are put in front, the form in which
        // the list shows it.
        QCOMPARE(SymbolListItem(u"IBM  "_s), u"   IBM"_s);
        // Cents disappear only above 99,999: that amount itself still shows them, while 150,000
        // does not.
        QCOMPARE(PriceText(M(150000)), u"$150,000"_s);
        QCOMPARE(PriceText(M(99999)), u"$99,999.00"_s);

        // Undefined ratios.
        record = Symbol(u"IBM"_s, 0, 0, 0, 0, 0.7);
        // A year of 0 stands for no date, and a comment of blanks counts as none, so the prompt is
        // shown. With earnings, price, high and low all 0, each ratio would divide by zero; the
        // price/earnings ratio then reads N/A and the others NA.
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

    void enterField_data() {
        QTest::addColumn<PriceField>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("low");
        QTest::addColumn<QString>("shown");    // the field's text afterwards
        // A dash means that the entry leaves this text out of its result, which differs from
        // setting it to an empty text.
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
        // 9 is below the high of 10, so the high stays and is not shown again; the low of 0 counts
        // as not set and takes the price.
        QTest::newRow("price below the high")
            << F::Price << u"9"_s << 9.0 << 10.0 << 9.0 << u"$9.00"_s << u"-"_s << u"$9.00"_s;
        // With a price of 0 the record keeps its high of 10, yet both high and low are shown as
        // N/A.
        QTest::newRow("price 0") << F::Price << u"0"_s << 0.0 << 10.0 << 0.0 << u"$0.00"_s
                                 << u"N/A"_s << u"N/A"_s;
        QTest::newRow("text is 0")
            << F::Price << u"abc"_s << 0.0 << 10.0 << 0.0 << u"$0.00"_s << u"N/A"_s << u"N/A"_s;
        // An empty entry skips the adjustments too: the high stays at 10 although the kept price
        // of 11 is above it.
        QTest::newRow("emptied price keeps its value")
            << F::Price << u""_s << 11.0 << 10.0 << 0.0 << u"$11.00"_s << u"-"_s << u"-"_s;
        // A high may not lie below the price, so 5 becomes 11.
        QTest::newRow("high below the price")
            << F::High << u"5"_s << 11.0 << 11.0 << 0.0 << u"$11.00"_s << u"-"_s << u"-"_s;
        QTest::newRow("high above")
            << F::High << u"20"_s << 11.0 << 20.0 << 0.0 << u"$20.00"_s << u"-"_s << u"-"_s;
        // A low may not lie above the price, so 15 becomes 11.
        QTest::newRow("low above the price")
            << F::Low << u"15"_s << 11.0 << 10.0 << 11.0 << u"$11.00"_s << u"-"_s << u"-"_s;
        QTest::newRow("emptied low keeps its value")
            << F::Low << u"  "_s << 11.0 << 10.0 << 0.0 << u"$0.00"_s << u"-"_s << u"-"_s;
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
        // The high starts below the price, so an entry that adjusts it can be told from one that
        // leaves it alone.
        SymbolRecord record = Symbol(u"IBM"_s, 11, 10, 0);
        // The record is changed in place, while the returned figures hold only the texts to show
        // again.
        const WindowFigures figures = EnterPriceField(field, typed, record);
        QCOMPARE(record.CurrentPrice, M(price));
        QCOMPARE(record.HighPrice, M(high));
        QCOMPARE(record.LowPrice, M(low));
        QCOMPARE(figures.text(PriceFieldName(field)), shown);
        // Only a new price can move the high and the low, so the two columns are compared for
        // price rows alone. Asking with a dash as fallback tells a missing text from an empty one.
        if (field == PriceField::Price) {
            QCOMPARE(figures.texts.value(u"NHighprice"_s, u"-"_s), highText);
            QCOMPARE(figures.texts.value(u"NLowPrice"_s, u"-"_s), lowText);
        }
    }

    void earningsAndDividend() {
        SymbolRecord record = Symbol(u"IBM"_s, 20, 25, 16);
        // One record runs through all these steps, its price staying at 20: earnings of 4 give 20
        // / 4 = 5, and a dividend of 1 gives 1 / 20 = 5%.
        QCOMPARE(EnterPriceField(PriceField::Earnings, u"0"_s, record).text(u"PERatio"_s),
                 u"N/A"_s);
        QCOMPARE(EnterPriceField(PriceField::Earnings, u"4"_s, record).text(u"PERatio"_s), u"5"_s);
        const WindowFigures dividend = EnterPriceField(PriceField::Dividend, u"1"_s, record);
        QCOMPARE(dividend.text(u"NCDiv"_s), u"$1.00"_s);
        QCOMPARE(dividend.text(u"PercentDiv"_s), u"5.%"_s); // the picture keeps its point
        QCOMPARE(EnterPriceField(PriceField::Dividend, u"0"_s, record).text(u"PercentDiv"_s),
                 u"NA"_s);
        // The prompt left standing in the field, even with blanks after it, must not be stored as
        // a comment.
        QCOMPARE(StoredComment(u"Enter Comment Here:  "_s), QString());
        QCOMPARE(StoredComment(u"Split 2:1"_s), u"Split 2:1"_s);
    }

    void opensWithTheSymbolList() {
        PriceDesk desk({Symbol(u"IBM"_s, 20, 25, 16), Symbol(u"KO"_s, 40, 41, 39)});
        CPSelectRecord window(desk.state, desk.platform);
        QCOMPARE(window.objectName(), u"CPSelectRecord"_s);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            QCOMPARE(window.windowTitle(), u"Current Pricing Module - Update Data"_s);
            QCOMPARE(Text(window, u"NumberRecords"_s),
                     u"There are  2 Different Investment Symbols On File"_s);
            QCOMPARE(Find<TagList>(window, u"NameList"_s)->items(),
                     (QStringList{u"   IBM"_s, u"   KO"_s}));
            // Until a symbol is displayed there is nothing to edit, save or print, so all of these
            // stay disabled.
            for (const QString& name :
                 {u"OkBtn"_s, u"DispNextOne"_s, u"PrintIt"_s, u"NCPrice"_s, u"NHighprice"_s,
                  u"NLowPrice"_s, u"NCPE"_s, u"NCDiv"_s, u"CPComment"_s})
                QVERIFY2(!Find<QWidget>(window, name)->isEnabled(), qPrintable(name));
            Click(window, u"OkBtn"_s); // disabled: nothing happens
            QCOMPARE(Text(window, u"NSymbol"_s), u""_s);
            Choose(window, 1);
            QCOMPARE(Text(window, u"NSymbol"_s), u"KO"_s);
            // This is the number of open investments with the symbol, not its place in the file:
            // KO is record 2 but has one holder.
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
        // IBM is put last so that moving on from it has to wrap to KO, and its low of 0 lets the
        // new price set the low.
        PriceDesk desk({ko, Symbol(u"IBM"_s, 20, 25, 0)});
        CPSelectRecord window(desk.state, desk.platform);
        QVERIFY(window.Load());
        QList<QString> dateTexts;
        // The word Saved stands in the date field only for a moment and is gone when the click
        // returns, so the text is collected each time the window lets events run.
        desk.platform.OnProcessEvents([&] { dateTexts << Text(window, u"CDate"_s); });
        Drive(desk.platform, window, [&] {
            Choose(window, 1);
            QCOMPARE(Text(window, u"NoInFile"_s), u" 2"_s);
            Enter(window, u"NCPrice"_s, u"30"_s);
            Enter(window, u"NCPE"_s, u"0"_s);
            Enter(window, u"CPComment"_s, u"Split 2:1"_s);
            // Saves and moves on in one step, while the comment just typed has not been left yet.
            Click(window, u"DispNextOne"_s);
            QCOMPARE(Text(window, u"NSymbol"_s), u"KO"_s); // wrapped to the first
        });
        VERIFY_SCRIPT(desk);
        QVERIFY(dateTexts.contains(u"Saved"_s));
        // The pause after the save goes through the platform, which adds up the time: 0.275
        // seconds here.
        QCOMPARE(desk.platform.SecondsWaited(), 5 * 0.055);

        // The price of 30 passes the old high of 25 and fills the unset low, so all three become
        // 30.
        SymbolRecord expected = Symbol(u"IBM"_s, 30, 30, 30, 0, 0.7);
        expected.PriceMonth = 6;
        expected.PriceDay = 17;
        expected.Comment = u"Split 2:1"_s;
        QCOMPARE(desk.Stored(2), expected);
        QCOMPARE(desk.Stored(1), ko);
        // The three investments with IBM, the sold one among them. With earnings of 0 their ratio
        // is stored as 0, where the window would show N/A, and the yield is kept as a fraction,
        // 0.7 / 30, not as a percentage.
        for (int n : {1, 2, 4}) {
            const InvestmentRecord record = *desk.state.DataFile.ReadRecord(n);
            QCOMPARE(record.CurrentPrice, M(30));
            QCOMPARE(record.PriceMonth, qint16(6));
            QCOMPARE(record.PriceDay, qint16(17));
            QCOMPARE(record.PERatio, 0.0f);
            QCOMPARE(record.DividendYield, Money::fromReal(0.7 / 30));
        }
        // The KO investment keeps its price of 0: showing KO after the wrap copies nothing into
        // it.
        QCOMPARE(desk.state.DataFile.ReadRecord(3)->CurrentPrice, M(0));
    }

    // Enter while a field is being typed in stores that field too, and a
    // price field emptied by entering it keeps the stored price.
    void saveCommitsWhatIsTyped_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("dividend");
        QTest::newRow("dividend being typed") << u"NCDiv"_s << u"1.5"_s << 20.0 << 1.5;
        QTest::newRow("price being typed") << u"NCPrice"_s << u"22"_s << 22.0 << 0.7;
        QTest::newRow("emptied price") << u"NCPrice"_s << u""_s << 20.0 << 0.7;
    }
    void saveCommitsWhatIsTyped() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, price);
        QFETCH(double, dividend);
        PriceDesk desk({Symbol(u"IBM"_s, 20, 25, 16)});
        CPSelectRecord window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Choose(window, 0);
            Enter(window, field, typed);
            Press(Qt::Key_Return);
            // The same symbol again, ready for typing in the field kept.
            QCOMPARE(Text(window, u"NSymbol"_s), u"IBM"_s);
            // The field keeps the focus after the save and is emptied again, as on entering it.
            QCOMPARE(Text(window, field), u""_s);
            // Leaving the emptied field must not count as an entry of 0; the stored values checked
            // below would show it.
            Click(window, u"CPComment"_s); // leaving it stores nothing more
        });
        VERIFY_SCRIPT(desk);
        const SymbolRecord stored = desk.Stored(1);
        QCOMPARE(stored.CurrentPrice, M(price));
        QCOMPARE(stored.DividendPerShare, M(dividend));
        QCOMPARE(desk.state.DataFile.ReadRecord(1)->CurrentPrice, M(price));
    }

    // Enter on the list shows the current symbol and saves nothing.
    void enterOnTheListShowsTheSymbol() {
        const SymbolRecord ibm = Symbol(u"IBM"_s, 20, 25, 16);
        const SymbolRecord ko = Symbol(u"KO"_s, 40, 41, 39);
        PriceDesk desk({ibm, ko});
        CPSelectRecord window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Choose(window, 0);
            auto* list = Find<TagList>(window, u"NameList"_s);
            // The list needs the focus, because Enter pressed in a field would save instead.
            list->setFocus(Qt::TabFocusReason);
            // Moves the current row without selecting it, so row 0 stays selected while row 1 is
            // current. KO appearing proves that Enter goes by the current row.
            list->setCurrentRow(1, QItemSelectionModel::NoUpdate);
            Press(Qt::Key_Return);
            QCOMPARE(Text(window, u"NSymbol"_s), u"KO"_s);
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.Stored(1), ibm);
        QCOMPARE(desk.Stored(2), ko);
        // A save pauses, so no time waited is a second sign, beside the unchanged records, that
        // nothing was saved.
        QCOMPARE(desk.platform.SecondsWaited(), 0.0);
    }

    void printForm() {
        PriceDesk desk({Symbol(u"IBM"_s, 20, 25, 16)});
        CPSelectRecord window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Choose(window, 0);
            Click(window, u"PrintIt"_s);
        });
        VERIFY_SCRIPT(desk);
        // The platform notes printed windows by object name, so this proves one print and of which
        // window.
        QCOMPARE(desk.platform.PrintedWindows(), QStringList{u"CPSelectRecord"_s});
    }

    // Main Menu drops what was not saved.
    void mainMenuLosesUnsavedChanges() {
        const SymbolRecord ibm = Symbol(u"IBM"_s, 20, 25, 16);
        PriceDesk desk({ibm});
        CPSelectRecord window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Choose(window, 0);
            Enter(window, u"NCPrice"_s, u"99"_s);
            // The click also takes the focus from the price field, so the 99 may reach the
            // window's own record, but it must not reach the file.
            Click(window, u"CancelBtn"_s);
            QVERIFY(!window.isVisible());
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(desk.Stored(1), ibm);
    }
};

// Widgets need a full application object, so the variant without a GUI would not do here.
QTEST_MAIN(TestPriceEntry)
#include "test_price_entry.moc"
