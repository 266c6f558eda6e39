// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QLabel>
#include <QRadioButton>

#include <cstdio>

#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/add_investment_figures.h"
#include "records/add_investment_window.h"
#include "records/amount_limit.h"
#include "records/data_file_change.h"
#include "records/data_file_selection.h"
#include "records/day_numbers.h"
#include "records/entry_helpers.h"
#include "records/investment_file.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "widgets/window_placement.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Drives the investment entry window with simulated keys and clicks, then checks what it shows,
// what its record buffer holds and what reaches the data file. Each test builds its own Desk, with
// a fixed clock, and makes the form on that desk's state and platform, so no data passes between
// tests. Expected messages and their answers are queued before the step that raises them. Where
// Load() succeeds, Drive() runs a lambda against the open window, and VERIFY_SCRIPT follows before
// the stored state is examined. Registering Message as a metatype lets it serve as a column of a
// test data table.
Q_DECLARE_METATYPE(Message)

namespace {

// A desk whose active data file holds the given number of plain investments,
// with or without the format marker; the clock stands at 10:00 on today.
Desk DeskWith(int records, QDate today = QDate(1993, 7, 15), bool marked = true) {
    // The fixed clock makes day counts and dates filled in as today predictable: with the default
    // date, a purchase on January 4, 1993 is 192 days old.
    return Desk(NumberedInvestments(records, marked), QDateTime(today, QTime(10, 0)));
}

// The least a save takes, typed from the name field on: a name, 10 shares and
// a purchase date; the date field keeps the focus.
void TypeMinimalEntry(const QString& name) {
    // The name field must have the focus on entry. Enter then leads to the shares and on to the
    // purchase date, which holds for the standard and complete kinds; a short sale would go to the
    // sale date instead. Callers finish the date themselves by moving the focus on.
    Type(name);
    Press(Qt::Key_Return);
    Type(u"10"_s);
    Press(Qt::Key_Return);
    Type(u"03151993"_s);
}

} // namespace

// Qt Test calls the private slots as test functions. A slot whose name ends in _data fills the
// table for the slot of the same name without the suffix, which then runs once per row, so the two
// names must change together.
class TestAddInvestmentWindow : public QObject {
    Q_OBJECT

private slots:
    void refusesToOpen_data();
    void refusesToOpen();
    void refusesAShortFileOfOldRecords();
    void opensReadyForAStandardInvestment();
    void completeInvestmentIsStoredAsTyped();
    void shortSaleWithOnlyASaleDate();
    void sharesClamps_data();
    void sharesClamps();
    void ampersandIsRefused_data();
    void ampersandIsRefused();
    void saveChecks_data();
    void saveChecks();
    void amountsTooLargeAreRefused();
    void accessKeyStoresTheFieldBeingTyped();
    void largeFileAsksBeforeEachSave();
    void lastFreeRecordThenTheLimit();
    void failedAppendIsReported();
    void addToAFileReplacedOutsideIsRefused();
    void invalidAndEmptyDates();
    void pricingNoteOnlyOnce();
    void kindOptionsClearTheOtherSide();
    void clearForgetsTheEntry();
    void commentPromptIsNoComment();
    void optionAccessKeyLeavesTypingToTheName();
    void widthStaysWhenTheKindChanges();
    void sizeStaysWhileTheEntryGrows();
    void printForm();
};

void TestAddInvestmentWindow::refusesToOpen_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<Message>("message");

    // 500 records is the refusal side of the limit; opensReadyForAStandardInvestment uses 499 to
    // show that one record less still opens.
    QTest::newRow("500 records") << 500 << true << RecordLimitMessage();
    // Refused for its format, the file counts as empty but still holds its
    // records: nothing may be written among them.
    QTest::newRow("file without the format marker") << 3 << false << UnconvertedFileMessage();
}

void TestAddInvestmentWindow::refusesToOpen() {
    QFETCH(int, records);
    QFETCH(bool, marked);
    QFETCH(Message, message);

    Desk desk = DeskWith(records, QDate(1993, 7, 15), marked);
    // This pins the premise of the second row: without the marker the state reports 0 records
    // although three were written to the file. A check on the count alone would therefore take the
    // file for an empty one.
    QCOMPARE(desk.state.RecordCount(), marked ? records : 0);
    const QByteArray before = desk.ActiveFileBytes();
    // Declared after the desk, the form is destroyed before it, so the state and platform it was
    // given outlive the window. The other tests keep this order too.
    AddInvestmentWindow form(desk.state, desk.platform);
    desk.ExpectMessage(message, MessageAnswer::OK);
    QVERIFY(!form.Load());
    VERIFY_SCRIPT(desk);
    // Comparing the whole file, not just the count, also catches a write that would leave the
    // count at 0.
    QCOMPARE(desk.ActiveFileBytes(), before);
}

// Three records of an older format make no current record, yet the file is
// not empty: the first save would have landed on them.
void TestAddInvestmentWindow::refusesAShortFileOfOldRecords() {
    // This desk starts with a clock alone. The file is written as raw bytes and opened afterwards,
    // because the record builders could not produce records of another length.
    Desk desk(QDateTime(QDate(1993, 7, 15), QTime(10, 0)));
    const QString old = desk.Path(Folder::Data, u"Old.wat"_s);
    // 3 * 82 is 246 bytes. A current record has its marker at bytes 304 and 305, so this file is
    // too short to hold even one.
    const QByteArray oldRecords(3 * 82, 'o');
    QVERIFY(WriteAll(old, oldRecords));
    desk.OpenActiveDataFile(old);
    QCOMPARE(desk.state.RecordCount(), 0);
    AddInvestmentWindow form(desk.state, desk.platform);
    desk.ExpectMessage(UnconvertedFileMessage(), MessageAnswer::OK);
    QVERIFY(!form.Load());
    VERIFY_SCRIPT(desk);
    QCOMPARE(ReadAll(old), oldRecords);
}

void TestAddInvestmentWindow::opensReadyForAStandardInvestment() {
    // One record below the limit: the form must open and announce number 500, the count plus one.
    Desk desk = DeskWith(499);
    AddInvestmentWindow form(desk.state, desk.platform);
    // printForm finds the window under this same name in the list of printed windows, so the two
    // checks must agree.
    QCOMPARE(form.objectName(), u"ARForm"_s);
    QVERIFY(form.Load());
    // A failing QCOMPARE or QVERIFY returns from the function it stands in, by default without
    // throwing. Inside this lambda it ends the lambda alone, and the test body goes on after
    // Drive(), though the test is already marked as failed.
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.windowTitle(), u"Tallyport - This Investment Record Will Be # 500"_s);
        QCOMPARE(FocusedName(), u"NewName"_s);
        QVERIFY(Find<QRadioButton>(form, u"Std"_s)->isChecked());
        // A standard investment has a purchase but no sale, so the four sale fields are disabled
        // while the four purchase fields accept input.
        for (const char* name : {"NewSellDate", "NewSellPrice", "Scomm1", "NewSellComm"})
            QVERIFY2(!Find<QWidget>(form, QLatin1String(name))->isEnabled(), name);
        for (const char* name : {"NewBuyDate", "NewBuyPrice", "BComm1", "NewBuyComm"})
            QVERIFY2(Find<QWidget>(form, QLatin1String(name))->isEnabled(), name);
        QVERIFY(Find<QLabel>(form, u"BPLUS"_s)->isVisible());
        QVERIFY(!Find<QLabel>(form, u"SPLUS"_s)->isVisible());
        QCOMPARE(Text(form, u"NewComment"_s), u"Enter Comment Here:"_s);
        // The prompt shown in the comment field must not count as data: the buffer still equals a
        // default record.
        QCOMPARE(form.RecordBuffer(), InvestmentRecord());
    });
    VERIFY_SCRIPT(desk);
}

void TestAddInvestmentWindow::completeInvestmentIsStoredAsTyped() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // Answering No to the question about another investment ends the entry, which is why the
    // window is expected to be hidden after Drive().
    desk.ExpectMessage(AddAnotherQuestion(), MessageAnswer::No);
    Drive(desk.platform, form, [&] {
        Click(form, u"Complete"_s);
        QCOMPARE(FocusedName(), u"NewName"_s);
        Type(u"Acme Widgets"_s);
        Press(Qt::Key_Return);
        QCOMPARE(FocusedName(), u"NewShares"_s);
        Type(u"100"_s);
        Press(Qt::Key_Return);
        QCOMPARE(FocusedName(), u"NewBuyDate"_s);
        // The digits are typed without slashes; leaving the field shows them as 01/04/1993 and
        // fills in the weekday and the days to date.
        Type(u"01041993"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"NewBuyDate"_s), u"01/04/1993"_s);
        QCOMPARE(Text(form, u"BDOW"_s), u"Monday"_s);
        // January 4 to July 4 is 181 days, and 11 more reach July 15, the desk's today.
        QCOMPARE(Text(form, u"DTD"_s), u"192"_s);
        Type(u"10"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"NewBuyPrice"_s), u"$10"_s);
        QCOMPARE(FocusedName(), u"BComm1"_s);
        // The first commission field takes an extra fee. It waits there until the commission field
        // after it is left, when 2 and 3 become a single commission of $5.
        Type(u"2"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"BComm1"_s), u"$2"_s);
        Type(u"3"_s);
        Press(Qt::Key_Tab);
        // The extra fee is added in and its field and "+ " emptied.
        QCOMPARE(Text(form, u"NewBuyComm"_s), u"$5"_s);
        QCOMPARE(Text(form, u"BComm1"_s), QString());
        QCOMPARE(Text(form, u"BPLUS"_s), QString());
        // 100 shares at $10 make $1,000, and the $5 commission is added to the cost.
        QCOMPARE(Text(form, u"TTLPur"_s), u"$1,005.00"_s);
        QCOMPARE(FocusedName(), u"NewSellDate"_s);
        // With a two-digit year, 93 is read as 1993. invalidAndEmptyDates covers the other side,
        // where 39 becomes 2039.
        Type(u"070593"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"NewSellDate"_s), u"07/05/1993"_s);
        Type(u"12"_s);
        Press(Qt::Key_Tab);
        // The second Tab passes the extra sale fee without typing, so the sale commission stays at
        // the 5 entered next.
        Press(Qt::Key_Tab);
        Type(u"5"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(FocusedName(), u"NewRtype"_s);

        // On a sale the commission is taken off: 100 * 12 - 5 = 1,195. The profit is then 1,195 -
        // 1,005 = 190.
        QCOMPARE(Text(form, u"TTLSold"_s), u"$1,195.00"_s);
        QCOMPARE(Text(form, u"TTLProfit"_s), u" $190.00"_s);
        // 190 / 1,005 is 18.9% of the cost. Over 182 days held that becomes 18.905 * 365 / 182 =
        // 37.9% a year.
        QCOMPARE(Text(form, u"PftPercent"_s), u"18.9%"_s);
        QCOMPARE(Text(form, u"PftAnnual"_s), u"37.9%"_s);
        QCOMPARE(Text(form, u"NDaysHeld"_s), u" 182"_s);
        // Once a sale date closes the holding period, the days to date no longer apply: the 192
        // seen earlier gives way to N/A, and the 182 days from purchase to sale appear in their
        // own field.
        QCOMPARE(Text(form, u"DTD"_s), u"N/A  "_s);
        QCOMPARE(TextColour(form, u"TTLProfit"_s), QColor(TextColours::Normal));

        // Left without Enter, the type is kept all the same.
        Type(u"STK"_s);
        // The focus jumps straight to the comment, so no pricing field is visited. Visiting one
        // for the first time raises a pricing note, which this script does not expect.
        Find<MaskedEntryField>(form, u"NewComment"_s)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(form.RecordBuffer().RecordType, u"STK"_s);
        // The trailing spaces are there on purpose: the stored comment is expected without them.
        Find<MaskedEntryField>(form, u"NewComment"_s)->setText(u"Long hold   "_s);
        Click(form, u"ADDIt"_s);
    });
    VERIFY_SCRIPT(desk);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.windowTitle(), u"Investment Information Has Been Stored as Record # 1"_s);
    QCOMPARE(desk.state.RecordCount(), 1);
    QCOMPARE(desk.state.CurrentRecord, 1);

    // The expected record is built field by field, not copied from the form's buffer, so an error
    // in the buffer cannot hide in the comparison.
    InvestmentRecord expected;
    expected.Name = u"Acme Widgets"_s;
    expected.Shares = 100;
    expected.BuyYear = 1993;
    expected.BuyMonth = 1;
    expected.BuyDay = 4;
    expected.BuyPrice = Money::fromReal(10);
    expected.BuyCommission = Money::fromReal(5);
    expected.SellYear = 1993;
    expected.SellMonth = 7;
    expected.SellDay = 5;
    expected.SellPrice = Money::fromReal(12);
    expected.SellCommission = Money::fromReal(5);
    expected.RecordType = u"STK"_s;
    expected.Comment = u"Long hold"_s;
    // Nobody types this value; saving must supply it. A file whose records lack the marker is
    // refused when the form loads, as refusesToOpen shows.
    expected.FormatMarker = 9631;
    const QByteArray bytes = desk.ActiveFileBytes();
    // The file began empty, so its bytes are exactly the one new record and the offsets below
    // count from the start of the file.
    QCOMPARE(bytes.size(), InvestmentRecord::Length);
    // Decoding alone would still pass if the encoder and decoder shared a mistake, such as two
    // swapped fields. The byte checks that follow do not depend on the decoder.
    QCOMPARE(DecodeInvestmentRecord(bytes), expected);
    // The layout of the file, checked by hand where a mistake would hide.
    QCOMPARE(bytes.mid(0, 20), QByteArray("Acme Widgets        "));
    // Numbers are stored with the low byte first: 100.0f is 0x42C80000, so its bytes run 00 00 c8
    // 42.
    QCOMPARE(bytes.mid(20, 4), QByteArray::fromHex("0000c842")); // 100.0f
    // The date is three 16-bit numbers in the order year, month, day; 1993 is 0x07C9 and appears
    // as c9 07.
    QCOMPARE(bytes.mid(24, 6), QByteArray::fromHex("c9070100"
                                                   "0400"));             // 1993-01-04
    // An amount is a 64-bit count of ten-thousandths: 10 * 10,000 = 100,000, which is 0x186A0.
    QCOMPARE(bytes.mid(30, 8), QByteArray::fromHex("a086010000000000")); // 10.0000
    // The three letters of the type are padded with a space to fill four bytes, as the name is
    // padded to twenty.
    QCOMPARE(bytes.mid(100, 4), QByteArray("STK "));
    // 9631 is 0x259F, so the marker at the end of the record reads 9f 25.
    QCOMPARE(bytes.mid(304, 2), QByteArray::fromHex("9f25"));
}

void TestAddInvestmentWindow::shortSaleWithOnlyASaleDate() {
    Desk desk = DeskWith(3, QDate(1993, 6, 11));
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // Yes keeps the window open for a further entry, so the lambda can look at the cleared form
    // and must close it itself at the end.
    desk.ExpectMessage(AddAnotherQuestion(), MessageAnswer::Yes);
    Drive(desk.platform, form, [&] {
        Click(form, u"Short"_s);
        // A short sale reverses the standard kind: the purchase side is disabled, and the plus
        // mark moves from the purchase to the sale.
        for (const char* name : {"NewBuyDate", "NewBuyPrice", "BComm1", "NewBuyComm"})
            QVERIFY2(!Find<QWidget>(form, QLatin1String(name))->isEnabled(), name);
        QVERIFY(!Find<QLabel>(form, u"BPLUS"_s)->isVisible());
        QVERIFY(Find<QLabel>(form, u"SPLUS"_s)->isVisible());
        Type(u"Short Co"_s);
        Press(Qt::Key_Return);
        Type(u"50"_s);
        Press(Qt::Key_Return);
        // There is no purchase date to go to.
        QCOMPARE(FocusedName(), u"NewSellDate"_s);
        Type(u"060193"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"SDOW"_s), u"Tuesday"_s);
        // With no purchase date the days to date run from the sale: June 1 to June 11 is 10 days.
        QCOMPARE(Text(form, u"DTD"_s), u"10"_s);
        Type(u"20"_s);
        Press(Qt::Key_Tab);
        Press(Qt::Key_Tab);
        Type(u"10"_s);
        Press(Qt::Key_Tab);
        // 50 shares at $20 less the $10 commission give $990. Cost and holding period stay empty
        // because there is no purchase to work them out from.
        QCOMPARE(Text(form, u"TTLSold"_s), u"$990.00"_s);
        QCOMPARE(Text(form, u"TTLPur"_s), QString());
        QCOMPARE(Text(form, u"NDaysHeld"_s), QString());
        Click(form, u"ADDIt"_s);

        // Yes: ready for the next one, the kind kept.
        QVERIFY(form.isVisible());
        // The file began with three records and the save made four, so the next one is announced
        // as number 5.
        QCOMPARE(form.windowTitle(), u"Tallyport - This Investment Record Will Be # 5"_s);
        QCOMPARE(FocusedName(), u"NewName"_s);
        QVERIFY(Find<QRadioButton>(form, u"Short"_s)->isChecked());
        for (const char* name :
             {"NewName", "NewShares", "NewSellPrice", "NewSellComm", "TTLSold", "DTD", "SDOW"})
            QVERIFY2(Text(form, QLatin1String(name)).isEmpty(), name);
        // A date field may show its mask even when nothing is entered, so it is tested with
        // isEmptyEntry() and left out of the loop on empty text.
        QVERIFY(Find<MaskedEntryField>(form, u"NewSellDate"_s)->isEmptyEntry());
        // After a save the prompt comes back with a leading space, unlike the one shown when the
        // form opens, so the two strings must not be merged into one constant.
        QCOMPARE(Text(form, u"NewComment"_s), u" Enter Comment Here:"_s);
        QCOMPARE(Text(form, u"SPLUS"_s), u"+ "_s);
        QCOMPARE(form.RecordBuffer(), InvestmentRecord());
        Click(form, u"RtnMain"_s);
    });
    VERIFY_SCRIPT(desk);
    QVERIFY(!form.isVisible());
    QCOMPARE(desk.state.RecordCount(), 4);
    QCOMPARE(desk.state.CurrentRecord, 4);
    // Record numbers start at 1, so 4 is the record just added behind the original three.
    const std::optional<InvestmentRecord> stored = desk.state.Portfolio.ReadRecord(4);
    QVERIFY(stored);
    QCOMPARE(stored->Name, u"Short Co"_s);
    QCOMPARE(stored->Shares, 50.0f);
    // The disabled purchase side must reach the file as zeros: year 0 stands where a purchase date
    // would be.
    QCOMPARE(stored->BuyYear, qint16(0));
    QCOMPARE(stored->BuyPrice, Money());
    QCOMPARE((QList<int>{stored->SellYear, stored->SellMonth, stored->SellDay}),
             (QList<int>{1993, 6, 1}));
    QCOMPARE(stored->SellPrice, Money::fromReal(20));
    QCOMPARE(stored->SellCommission, Money::fromReal(10));
    QCOMPARE(stored->FormatMarker, qint16(9631));
}

void TestAddInvestmentWindow::sharesClamps_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("shares");

    // Enter and Tab have different upper limits: 2,500,000 is cut to 1,000,000 by Enter but kept
    // by Tab.
    QTest::newRow("2.5 million with Enter")
        << u"2500000"_s << int(Qt::Key_Return) << u"1,000,000"_s << 1'000'000.0f;
    QTest::newRow("2.5 million with Tab")
        << u"2500000"_s << int(Qt::Key_Tab) << u"2,500,000"_s << 2'500'000.0f;
    // Tab cuts at 5,000,000, so 6,000,000 comes down to that. Both the displayed text and the
    // buffered number must be the reduced value.
    QTest::newRow("6 million with Tab")
        << u"6000000"_s << int(Qt::Key_Tab) << u"5,000,000"_s << 5'000'000.0f;
    QTest::newRow("a fraction with Tab") << u"12.5"_s << int(Qt::Key_Tab) << u"12.5"_s << 12.5f;
}

void TestAddInvestmentWindow::sharesClamps() {
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(float, shares);

    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // The shares field is entered directly, without a name, since the limits are applied on
        // leaving this field and no save is made.
        Find<MaskedEntryField>(form, u"NewShares"_s)->setFocus(Qt::MouseFocusReason);
        Type(typed);
        Press(static_cast<Qt::Key>(key));
        QCOMPARE(Text(form, u"NewShares"_s), shown);
        QCOMPARE(form.RecordBuffer().Shares, shares);
        // Cutting the number down is silent: no message is queued, and the focus moves on to the
        // purchase date with either key.
        QCOMPARE(FocusedName(), u"NewBuyDate"_s);
    });
    VERIFY_SCRIPT(desk);
}

void TestAddInvestmentWindow::ampersandIsRefused_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
}

void TestAddInvestmentWindow::ampersandIsRefused() {
    QFETCH(int, key);
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // One refusal is queued for the one bad name. The corrected name typed afterwards must pass
    // without a message.
    desk.ExpectMessage(NameAmpersandMessage(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Type(u"Smith & Sons"_s);
        Press(static_cast<Qt::Key>(key));
        // A refused name is wiped from the field and never reaches the buffer, and the focus stays
        // so that it can be typed again at once.
        QCOMPARE(Text(form, u"NewName"_s), QString());
        QCOMPARE(FocusedName(), u"NewName"_s);
        QCOMPARE(form.RecordBuffer().Name, QString());
        // The same field keeps working as usual.
        Type(u"Smith and Sons  "_s);
        Press(Qt::Key_Return);
        // The two trailing spaces typed with the name are dropped before it is stored.
        QCOMPARE(form.RecordBuffer().Name, u"Smith and Sons"_s);
        QCOMPARE(FocusedName(), u"NewShares"_s);
    });
    VERIFY_SCRIPT(desk);
}

void TestAddInvestmentWindow::saveChecks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shares");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("focus");

    // Both the shares and the date are wrong here, yet one message is queued. This fixes the order
    // of the checks: shares come before the date.
    QTest::newRow("shares 0 and no date: only the shares")
        << u"Acme"_s << u"0"_s << false << int(SaveProblem::Shares) << u"NewShares"_s;
    // The focus goes to the field at fault for a bad name or share count, whereas a missing date
    // leaves it on the save button.
    QTest::newRow("name of one letter")
        << u"A"_s << u"10"_s << true << int(SaveProblem::Name) << u"NewName"_s;
    QTest::newRow("no date") << u"Acme"_s << u"10"_s << false << int(SaveProblem::Date)
                             << u"ADDIt"_s;
}

// A million shares at a billion: the cost stays at the end of the range on
// screen instead of wrapping to a negative amount, and the save is refused.
void TestAddInvestmentWindow::amountsTooLargeAreRefused() {
    Desk desk = DeskWith(2);
    const QByteArray before = desk.ActiveFileBytes();
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    desk.ExpectMessage(AmountTooLargeMessage(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        // With 10 shares the later price gives a cost of 10,000,000,000, which still fits. The
        // overflow comes when the share count is raised afterwards, so the total must be limited
        // again on that change.
        TypeMinimalEntry(u"Acme"_s);
        Press(Qt::Key_Tab);
        Type(u"1000000000"_s);
        Press(Qt::Key_Tab);
        auto* shares = Find<MaskedEntryField>(form, u"NewShares"_s);
        shares->setFocus(Qt::MouseFocusReason);
        // The field is emptied first so that the million is not joined to the 10 already in it.
        shares->setText(QString());
        // 1,000,000 * 1,000,000,000 is 10^15, or 10^19 in ten-thousandths. A signed 64-bit number
        // ends near 9.22 * 10^18, so an unchecked product would wrap below zero.
        Type(u"1000000"_s);
        Press(Qt::Key_Tab);
        QVERIFY2(!Text(form, u"TTLPur"_s).contains(u'-'), qPrintable(Text(form, u"TTLPur"_s)));
        // The limited total is shown in thousands, hence the K at the end.
        QVERIFY(Text(form, u"TTLPur"_s).endsWith(u'K'));
        Click(form, u"ADDIt"_s);
        QVERIFY(form.isVisible());
    });
    VERIFY_SCRIPT(desk);
    // The refusal must come before anything is written: the file and the count are both as they
    // were.
    QCOMPARE(desk.ActiveFileBytes(), before);
    QCOMPARE(desk.state.RecordCount(), 2);
}

void TestAddInvestmentWindow::saveChecks() {
    QFETCH(QString, name);
    QFETCH(QString, shares);
    QFETCH(bool, dated);
    QFETCH(int, problem);
    QFETCH(QString, focus);

    Desk desk = DeskWith(2);
    const QByteArray before = desk.ActiveFileBytes();
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The problem travels through the table as an int, a type Qt Test already knows, and is turned
    // back into the enumeration here.
    desk.ExpectMessage(SaveProblemMessage(static_cast<SaveProblem>(problem)), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Type(name);
        Press(Qt::Key_Return);
        Type(shares);
        // Enter is pressed after the shares just for dated rows, because it moves the focus into
        // the date field.
        if (dated) {
            Press(Qt::Key_Return);
            Type(u"03151993"_s);
        }
        // Straight to the button: a date field left empty would become today.
        Click(form, u"ADDIt"_s);
        QCOMPARE(FocusedName(), focus);
        QVERIFY(form.isVisible());
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), before);
    QCOMPARE(desk.state.RecordCount(), 2);
    // The pointer must be back to normal on this early exit as well as after a completed save.
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestAddInvestmentWindow::accessKeyStoresTheFieldBeingTyped() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    desk.ExpectMessage(AddAnotherQuestion(), MessageAnswer::No);
    Drive(desk.platform, form, [&] {
        TypeMinimalEntry(u"Acme"_s);
        Find<MaskedEntryField>(form, u"NewComment"_s)->setFocus(Qt::MouseFocusReason);
        // The prompt is removed first so that the field holds nothing but the typed words.
        // commentPromptIsNoComment covers typing over the prompt after entering with Tab.
        Find<MaskedEntryField>(form, u"NewComment"_s)->setText(QString());
        Type(u"Bought on a tip"_s);
        // Alt+S clicks "&Save It " as click() does, leaving the focus where it is.
        Find<Button3D>(form, u"ADDIt"_s)->click();
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.state.RecordCount(), 1);
    const std::optional<InvestmentRecord> stored = desk.state.Portfolio.ReadRecord(1);
    QVERIFY(stored);
    QCOMPARE(stored->BuyYear, qint16(1993));
    // Had the save relied on the field losing the focus, the typed comment would be missing from
    // the record, since click() moves no focus.
    QCOMPARE(stored->Comment, u"Bought on a tip"_s);
}

void TestAddInvestmentWindow::commentPromptIsNoComment() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // Visiting the dividend field raises the pricing note even though nothing is typed in it. The
    // name passed to the note is empty because this entry has none.
    desk.ExpectMessage(PricingNoteMessage(QString(), PricingField::DividendYield),
                       MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        auto* comment = Find<MaskedEntryField>(form, u"NewComment"_s);
        // Passing through leaves the prompt on screen and no comment stored.
        Find<MaskedEntryField>(form, u"Cdiv"_s)->setFocus(Qt::MouseFocusReason);
        Press(Qt::Key_Tab);
        QCOMPARE(FocusedName(), u"NewComment"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"NewComment"_s), u"Enter Comment Here:"_s);
        QCOMPARE(form.RecordBuffer().Comment, QString());
        // Typing replaces the prompt rather than adding to it.
        comment->setFocus(Qt::TabFocusReason);
        Type(u"Sold after Q2 earnings"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"NewComment"_s), u"Sold after Q2 earnings"_s);
        QCOMPARE(form.RecordBuffer().Comment, u"Sold after Q2 earnings"_s);
    });
    VERIFY_SCRIPT(desk);
}

// The option acts as its key is pressed, so what is typed at once after it
// reaches the name field instead of the option button.
void TestAddInvestmentWindow::optionAccessKeyLeavesTypingToTheName() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        QTest::keyClick(&form, Qt::Key_I, Qt::AltModifier);
        Type(u"Acme Widgets"_s);
        QVERIFY(Find<QRadioButton>(form, u"Complete"_s)->isChecked());
        QVERIFY(Find<QWidget>(form, u"NewSellDate"_s)->isEnabled());
        QCOMPARE(Text(form, u"NewName"_s), u"Acme Widgets"_s);
        // The second option is chosen while the name is half typed. The name must survive the
        // change of kind and keep the focus, so that the next letters are added to its end.
        QTest::keyClick(&form, Qt::Key_R, Qt::AltModifier);
        Type(u" Co"_s);
        QVERIFY(Find<QRadioButton>(form, u"Short"_s)->isChecked());
        QCOMPARE(Text(form, u"NewName"_s), u"Acme Widgets Co"_s);
    });
    VERIFY_SCRIPT(desk);
}

// The "+ " marks hide with their side, and the window keeps its size.
void TestAddInvestmentWindow::widthStaysWhenTheKindChanges() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // The size is taken inside the driven session, when the window is open, and serves as the
        // reference for both changes of kind.
        const QSize standard = form.size();
        Click(form, u"Short"_s);
        QCOMPARE(form.size(), standard);
        Click(form, u"Complete"_s);
        QCOMPARE(form.size(), standard);
    });
    VERIFY_SCRIPT(desk);
}

// Weekdays, results and the holding period come and go as an entry is typed
// and cleared; the window keeps the size it opened with.
void TestAddInvestmentWindow::sizeStaysWhileTheEntryGrows() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        const QSize opened = form.size();
        auto same = [&](const char* step) {
            // Qt layouts react to changed text through posted events. Without handling them first,
            // the size would be compared before a resize could take place and the check would pass
            // too early.
            QCoreApplication::processEvents();
            QVERIFY2(form.size() == opened, step);
        };
        Click(form, u"Complete"_s);
        TypeMinimalEntry(u"Acme Widgets"_s);
        Press(Qt::Key_Tab);
        same("purchase date");
        // Large and lopsided figures strain the layout: 10 shares at 9,999,999 plus 99 cost
        // 100,000,089, and a sale at 1 less 5 brings in 5, a loss of 100,000,084.
        Type(u"9999999"_s);
        Press(Qt::Key_Tab);
        same("purchase price");
        Press(Qt::Key_Tab);
        Type(u"99"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"BPLUS"_s), QString());
        same("commission, its mark emptied");
        Type(u"09221993"_s); // a Wednesday
        Press(Qt::Key_Tab);
        Type(u"1"_s);
        Press(Qt::Key_Tab);
        Press(Qt::Key_Tab);
        Type(u"5"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"SDOW"_s), u"Wednesday"_s);
        same("a large loss");
        // Clearing empties the labels again, so the window must not shrink either.
        Click(form, u"CanIt"_s);
        same("cleared");
        Click(form, u"Short"_s);
        same("short sale");
    });
    VERIFY_SCRIPT(desk);
}

void TestAddInvestmentWindow::largeFileAsksBeforeEachSave() {
    Desk desk = DeskWith(251);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The queue follows two rounds: the warning is refused, then accepted and the record saved,
    // with Yes to go on; in the second round the warning comes again and is accepted, and No ends
    // the entry.
    desk.ExpectMessage(FileSizeWarningMessage(), MessageAnswer::Cancel);
    desk.ExpectMessage(FileSizeWarningMessage(), MessageAnswer::OK);
    desk.ExpectMessage(AddAnotherQuestion(), MessageAnswer::Yes);
    desk.ExpectMessage(FileSizeWarningMessage(), MessageAnswer::OK);
    desk.ExpectMessage(AddAnotherQuestion(), MessageAnswer::No);
    Drive(desk.platform, form, [&] {
        for (int round = 0; round < 2; ++round) {
            // This works in the second round because answering Yes clears the form and returns the
            // focus to the name field.
            TypeMinimalEntry(u"Big File Co"_s);
            Press(Qt::Key_Tab);
            if (round == 0) {
                Click(form, u"ADDIt"_s); // Cancel: nothing stored
                QCOMPARE(desk.state.RecordCount(), 251);
            }
            // In the first round this saves the very entry whose save was cancelled, which shows
            // that Cancel leaves the typed fields in place.
            Click(form, u"ADDIt"_s);
        }
    });
    VERIFY_SCRIPT(desk);
    // 251 plus the two accepted saves; the cancelled one adds nothing.
    QCOMPARE(desk.state.RecordCount(), 253);
    QCOMPARE(desk.state.Portfolio.ReadRecord(253)->Name, u"Big File Co"_s);
}

void TestAddInvestmentWindow::lastFreeRecordThenTheLimit() {
    // 499 records is the highest count at which the form still loads, leaving room for exactly one
    // save.
    Desk desk = DeskWith(499);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The 500th record fills the file: the limit is said at once, instead of
    // offering a form for a 501st that could never be stored.
    desk.ExpectMessage(FileSizeWarningMessage(), MessageAnswer::OK);
    desk.ExpectMessage(RecordLimitMessage(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        TypeMinimalEntry(u"Last One"_s);
        Press(Qt::Key_Tab);
        Click(form, u"ADDIt"_s);
        // The caption reports record 500 as stored even though the limit message followed, so the
        // save itself counts as a success.
        QCOMPARE(form.windowTitle(), u"Investment Information Has Been Stored as Record # 500"_s);
    });
    VERIFY_SCRIPT(desk);
    QVERIFY(!form.isVisible());
    QCOMPARE(desk.state.RecordCount(), 500);
    QCOMPARE(desk.ActiveFileBytes().size(), 500 * InvestmentRecord::Length);
}

void TestAddInvestmentWindow::failedAppendIsReported() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The reason reported by the data file is part of the expected message, so the user learns why
    // the save failed.
    desk.ExpectMessage(AppendFailedMessage(u"No data file is open."_s), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        TypeMinimalEntry(u"Acme"_s);
        Press(Qt::Key_Tab);
        // Closing the file behind the form's back makes the append fail after the entry has passed
        // its checks.
        desk.state.Portfolio.Close();
        Click(form, u"ADDIt"_s);
        // Nothing claimed as stored; the entry stays for another try.
        QVERIFY(form.isVisible());
        QCOMPARE(form.windowTitle(), u"Tallyport - This Investment Record Will Be # 1"_s);
        QCOMPARE(Text(form, u"NewName"_s), u"Acme"_s);
        QCOMPARE(form.RecordBuffer().Name, u"Acme"_s);
    });
    VERIFY_SCRIPT(desk);
    // A failed append must not select a record: the current record stays at 0.
    QCOMPARE(desk.state.CurrentRecord, 0);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

// Another program renamed its file over the data file while the entry was
// typed: Add writes nothing into their records, reads the file again and
// keeps the entry, which the next Add puts at the end of their file.
void TestAddInvestmentWindow::addToAFileReplacedOutsideIsRefused() {
    Desk desk = DeskWith(2);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // Four records against the desk's two, so both the count and the caption show whether the file
    // was read again.
    QList<InvestmentRecord> theirs = NumberedInvestments(4);
    desk.ExpectMessage(
        DataFileChangedMessage(desk.state.ActiveDataFile(), DataFileChange::ChangeRefused),
        MessageAnswer::OK);
    desk.ExpectMessage(AddAnotherQuestion(), MessageAnswer::No);
    Drive(desk.platform, form, [&] {
        TypeMinimalEntry(u"Acme"_s);
        Press(Qt::Key_Tab);
        const QString theirPath = desk.WriteDataFile(u"Theirs.tmp"_s, theirs);
        // On POSIX systems the rename puts a new file at the path in one step, while a handle
        // opened earlier keeps referring to the old file. Without a check, an append could go to a
        // file no longer reachable by its name.
        QCOMPARE(std::rename(QFile::encodeName(theirPath).constData(),
                             QFile::encodeName(desk.state.ActiveDataFile()).constData()),
                 0);
        Click(form, u"ADDIt"_s);
        QVERIFY(form.isVisible());
        // Their file must be byte for byte untouched after the refusal, while the state already
        // counts its four records.
        QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(theirs));
        QCOMPARE(desk.state.RecordCount(), 4);
        QCOMPARE(form.windowTitle(), NextRecordCaption(4));
        QCOMPARE(Text(form, u"NewName"_s), u"Acme"_s);
        QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
        // The same entry is saved without retyping. The change is known by now, so no second
        // refusal is queued, and the record becomes number 5.
        Click(form, u"ADDIt"_s);
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.state.RecordCount(), 5);
    QCOMPARE(desk.state.CurrentRecord, 5);
    QCOMPARE(desk.state.Portfolio.ReadRecord(5)->Name, u"Acme"_s);
    // The first four records are compared with the other program's bytes to show that the new one
    // was added behind them.
    QCOMPARE(desk.ActiveFileBytes().left(4 * InvestmentRecord::Length), DataFileBytes(theirs));
}

void TestAddInvestmentWindow::invalidAndEmptyDates() {
    Desk desk = DeskWith(0, QDate(1994, 2, 8));
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    desk.ExpectMessage(InvalidDateMessage(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        auto* buyDate = Find<MaskedEntryField>(form, u"NewBuyDate"_s);
        buyDate->setFocus(Qt::MouseFocusReason);
        // February 30 has the right number of digits but is no real date, so it is caught on
        // leaving the field and not while typing.
        Type(u"02301993"_s);
        Press(Qt::Key_Tab);
        // Replaced by today, and the field has the focus again.
        QCOMPARE(FocusedName(), u"NewBuyDate"_s);
        QCOMPARE(buyDate->text(), u"02/08/1994"_s);
        // The buffer must hold today's date too, not just the field, or a save would store
        // something other than what is shown.
        QCOMPARE((QList<int>{form.RecordBuffer().BuyYear, form.RecordBuffer().BuyMonth,
                             form.RecordBuffer().BuyDay}),
                 (QList<int>{1994, 2, 8}));
        QCOMPARE(Text(form, u"BDOW"_s), u"Tuesday"_s);

        // Entering the field clears it; leaving it empty gives today again.
        Press(Qt::Key_Tab);
        buyDate->setFocus(Qt::MouseFocusReason);
        QVERIFY(buyDate->isEmptyEntry());
        Type(u"031539"_s); // a two-digit year up to 40 is this century
        Press(Qt::Key_Tab);
        QCOMPARE(buyDate->text(), u"03/15/2039"_s);
        QCOMPARE(form.RecordBuffer().BuyYear, qint16(2039));

        // Passing through without typing keeps the date it held.
        buyDate->setFocus(Qt::MouseFocusReason);
        // Entering empties the display although the buffer still holds March 15, 2039. Leaving
        // without typing brings that date back and does not put today in its place.
        QVERIFY(buyDate->isEmptyEntry());
        Press(Qt::Key_Tab);
        QCOMPARE(buyDate->text(), u"03/15/2039"_s);
        QCOMPARE(form.RecordBuffer().BuyYear, qint16(2039));
    });
    VERIFY_SCRIPT(desk);
}

void TestAddInvestmentWindow::pricingNoteOnlyOnce() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // All three pricing fields are filled in below, but one note is queued: it belongs to the
    // first field visited and must not return for the others.
    desk.ExpectMessage(PricingNoteMessage(QString(), PricingField::CurrentPrice),
                       MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Find<MaskedEntryField>(form, u"CurPrice"_s)->setFocus(Qt::MouseFocusReason);
        Type(u"12 1/2"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(FocusedName(), u"CPERatio"_s);
        Type(u"15.5"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(FocusedName(), u"Cdiv"_s);
        Type(u"3.5"_s);
        Press(Qt::Key_Tab);
        // The price is typed as a whole number and a fraction, 12 1/2, and stored as 12.50.
        QCOMPARE(form.RecordBuffer().CurrentPrice, Money::fromReal(12.5));
        QCOMPARE(form.RecordBuffer().PERatio, 15.5f);
        // The yield is typed as a percentage and stored as a fraction: 3.5 becomes 0.035, which is
        // 350 ten-thousandths, and is shown as 3.5% again.
        QCOMPARE(form.RecordBuffer().DividendYield, Money::fromReal(0.035));
        QCOMPARE(Text(form, u"CurPrice"_s), u"$12.50"_s);
        QCOMPARE(Text(form, u"Cdiv"_s), u"3.5%"_s);
        // The dividend field starts afresh when entered, and passing through
        // it keeps the yield; so does passing through the P/E shown as "16".
        QCOMPARE(Text(form, u"CPERatio"_s), u"16"_s);
        Find<MaskedEntryField>(form, u"CPERatio"_s)->setFocus(Qt::MouseFocusReason);
        Press(Qt::Key_Tab);
        QCOMPARE(FocusedName(), u"Cdiv"_s);
        QCOMPARE(Text(form, u"Cdiv"_s), QString());
        Press(Qt::Key_Tab);
        // The display is rounded to 16 while the buffer holds 15.5. Reading the shown text back on
        // leaving would change the stored ratio without anyone typing.
        QCOMPARE(form.RecordBuffer().PERatio, 15.5f);
        QCOMPARE(form.RecordBuffer().DividendYield, Money::fromReal(0.035));
        QCOMPARE(Text(form, u"Cdiv"_s), u"3.5%"_s);

        // A price shown in thousands keeps its value when the field is passed over.
        auto* curPrice = Find<MaskedEntryField>(form, u"CurPrice"_s);
        curPrice->setFocus(Qt::MouseFocusReason);
        curPrice->setText(QString());
        Type(u"1200000"_s);
        Press(Qt::Key_Tab);
        // Large prices are shown in thousands, so the text no longer has the digits that were
        // typed and cannot simply be read back as the value.
        QCOMPARE(Text(form, u"CurPrice"_s), u"$1,200K"_s);
        curPrice->setFocus(Qt::MouseFocusReason);
        Press(Qt::Key_Tab);
        QCOMPARE(form.RecordBuffer().CurrentPrice, Money::fromReal(1'200'000));
        QCOMPARE(Text(form, u"CurPrice"_s), u"$1,200K"_s);
    });
    VERIFY_SCRIPT(desk);
}

void TestAddInvestmentWindow::kindOptionsClearTheOtherSide() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        Click(form, u"Complete"_s);
        Find<MaskedEntryField>(form, u"NewShares"_s)->setFocus(Qt::MouseFocusReason);
        Type(u"100"_s);
        Press(Qt::Key_Return);
        Type(u"01041993"_s);
        Press(Qt::Key_Tab);
        Type(u"10"_s);
        // Moving to the sale date leaves the price field, and that is what stores the 10; the
        // check on the purchase price below depends on it.
        Find<MaskedEntryField>(form, u"NewSellDate"_s)->setFocus(Qt::MouseFocusReason);
        Type(u"07051993"_s);
        Press(Qt::Key_Tab);
        Type(u"12"_s);
        Press(Qt::Key_Tab);
        // 100 * 12 - 100 * 10 = 200, as neither side has a commission.
        QCOMPARE(Text(form, u"TTLProfit"_s), u" $200.00"_s);

        Click(form, u"Std"_s);
        QCOMPARE(FocusedName(), u"NewName"_s);
        const InvestmentRecord& r = form.RecordBuffer();
        // Changing to the standard kind must wipe the sale from the buffer as well as the screen,
        // or a later save would store a sale the user cannot see.
        QCOMPARE((QList<int>{r.SellYear, r.SellMonth, r.SellDay}), (QList<int>{0, 0, 0}));
        QCOMPARE(r.SellPrice, Money());
        QCOMPARE(r.BuyPrice, Money::fromReal(10));
        QVERIFY(Find<MaskedEntryField>(form, u"NewSellDate"_s)->isEmptyEntry());
        QCOMPARE(Text(form, u"NewSellPrice"_s), QString());
        QVERIFY(!Find<QWidget>(form, u"NewSellPrice"_s)->isEnabled());
        // The sale's figures go with it.
        QCOMPARE(Text(form, u"TTLSold"_s), QString());
        QCOMPARE(Text(form, u"TTLProfit"_s), QString());
        // With the sale gone the investment is open again, so the days to date return: 192 from
        // January 4 to July 15.
        QCOMPARE(Text(form, u"DTD"_s), u"192"_s);

        // An extra purchase fee left waiting goes with the purchase fields.
        Find<MaskedEntryField>(form, u"BComm1"_s)->setFocus(Qt::MouseFocusReason);
        Type(u"7"_s);
        Find<MaskedEntryField>(form, u"NewName"_s)->setFocus(Qt::MouseFocusReason);

        Click(form, u"Short"_s);
        QCOMPARE(form.RecordBuffer().BuyYear, qint16(0));
        QCOMPARE(form.RecordBuffer().BuyPrice, Money());
        // The shares belong to neither side, so they survive both changes of kind.
        QCOMPARE(form.RecordBuffer().Shares, 100.0f);
        QCOMPARE(Text(form, u"NewBuyPrice"_s), QString());
        QCOMPARE(Text(form, u"TTLPur"_s), QString());
        QCOMPARE(Text(form, u"DTD"_s), QString());
        QVERIFY(Find<QWidget>(form, u"NewSellDate"_s)->isEnabled());

        Click(form, u"Complete"_s);
        Find<MaskedEntryField>(form, u"NewBuyComm"_s)->setFocus(Qt::MouseFocusReason);
        Type(u"3"_s);
        Press(Qt::Key_Tab);
        // The commission is 3, not 10: the extra fee of 7 was dropped when the purchase side was
        // cleared and does not come back with it.
        QCOMPARE(form.RecordBuffer().BuyCommission, Money::fromReal(3));
    });
    VERIFY_SCRIPT(desk);
}

void TestAddInvestmentWindow::clearForgetsTheEntry() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The single message queued belongs to the February 30 typed near the end; the first Clear
    // must pass without one.
    desk.ExpectMessage(InvalidDateMessage(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Click(form, u"Complete"_s);
        Type(u"Loser"_s);
        Press(Qt::Key_Return);
        Type(u"100"_s);
        Press(Qt::Key_Return);
        Type(u"01041993"_s);
        Press(Qt::Key_Tab);
        Type(u"12"_s);
        Find<MaskedEntryField>(form, u"NewSellDate"_s)->setFocus(Qt::MouseFocusReason);
        Type(u"07051993"_s);
        Press(Qt::Key_Tab);
        Type(u"10"_s);
        Press(Qt::Key_Tab);
        // A loss of 100 * (12 - 10) = 200 is shown in parentheses and in the loss colour, while a
        // gain has a leading space and the normal colour.
        QCOMPARE(Text(form, u"TTLProfit"_s), u"( $200.00)"_s);
        QCOMPARE(TextColour(form, u"TTLProfit"_s), QColor(TextColours::Loss));
        QCOMPARE(TextColour(form, u"PftAnnual"_s), QColor(TextColours::Loss));
        Type(u"7"_s); // an extra sale fee, waiting for its commission

        Press(Qt::Key_Escape); // the Cancel key is Clear
        QVERIFY(form.isVisible());
        QCOMPARE(FocusedName(), u"NewName"_s);
        QCOMPARE(form.RecordBuffer(), InvestmentRecord());
        // These fields and results must all be blank after Clear, though the chosen kind stays on
        // Complete.
        for (const char* name : {"NewName", "NewShares", "NewBuyPrice", "NewSellPrice", "TTLPur",
                                 "TTLSold", "TTLProfit", "PftPercent", "NDaysHeld", "DTD", "BDOW"})
            QVERIFY2(Text(form, QLatin1String(name)).isEmpty(), name);
        QCOMPARE(Text(form, u"BPLUS"_s), u"+ "_s);
        QVERIFY(Find<QRadioButton>(form, u"Complete"_s)->isChecked());

        // The old dates are gone with the fields: no days from them.
        Find<MaskedEntryField>(form, u"NewShares"_s)->setFocus(Qt::MouseFocusReason);
        Type(u"5"_s);
        // Leaving the shares field makes the form work out its figures again. Dates or prices left
        // over from the cleared entry would show up in these three fields.
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"NDaysHeld"_s), QString());
        QCOMPARE(Text(form, u"DTD"_s), QString());
        QCOMPARE(Text(form, u"TTLProfit"_s), QString());
        // And so is the extra fee: the next commission is only what is typed.
        Find<MaskedEntryField>(form, u"NewSellComm"_s)->setFocus(Qt::MouseFocusReason);
        Type(u"3"_s);
        Press(Qt::Key_Tab);
        // If the fee of 7 had outlived Clear, this commission would be 10.
        QCOMPARE(form.RecordBuffer().SellCommission, Money::fromReal(3));

        // Cleared from an invalid date: its message, then nothing of it is
        // left and the focus is back on the name.
        auto* buyDate = Find<MaskedEntryField>(form, u"NewBuyDate"_s);
        buyDate->setFocus(Qt::MouseFocusReason);
        Type(u"02301993"_s);
        // Escape leaves the date field, so the invalid date raises its message first. Left with
        // Tab, such a date is replaced by today; here Clear must remove that replacement too.
        Press(Qt::Key_Escape);
        QCOMPARE(FocusedName(), u"NewName"_s);
        QVERIFY(buyDate->isEmptyEntry());
        QCOMPARE(Text(form, u"BDOW"_s), QString());
        QCOMPARE(form.RecordBuffer(), InvestmentRecord());
    });
    VERIFY_SCRIPT(desk);
    // Nothing was saved during the test, so the file that began empty must still be empty.
    QCOMPARE(desk.ActiveFileBytes().size(), 0);
}

void TestAddInvestmentWindow::printForm() {
    Desk desk = DeskWith(0);
    AddInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The text is written out in full, so a change of wording in the printer question makes this
    // test fail.
    const QString outOfPaper = u"Out of paper.  Do you want to attempt to print anyway?  This may "
                               u"cause your system to lockup or hang."_s;
    desk.platform.SetPrinterStatus(PrinterStatus::OutOfPaper);
    // The second button, No, is the default, so pressing Enter by habit does not send the form to
    // a printer without paper.
    desk.platform.ExpectMessage(outOfPaper, u"Printer Error!"_s,
                                MessageStyle::YesNo | MessageStyle::IconQuestion |
                                    MessageStyle::DefaultButton2,
                                MessageAnswer::No);
    Drive(desk.platform, form, [&] {
        Click(form, u"PrintIt"_s);
        QVERIFY(desk.platform.PrintedWindows().isEmpty());
        // With the status at 0 the form prints without asking: no second message is queued, and
        // the window appears in the list once.
        desk.platform.SetPrinterStatus(0);
        Click(form, u"PrintIt"_s);
        QCOMPARE(desk.platform.PrintedWindows(), QStringList{u"ARForm"_s});
        QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
    });
    VERIFY_SCRIPT(desk);
}

// Supplies main(), which creates the application object and runs the test slots. The .moc include
// after it is needed because the Q_OBJECT class is defined in this source file, so its generated
// code has to be compiled here, below the class.
QTEST_MAIN(TestAddInvestmentWindow)
#include "test_add_investment_window.moc"
