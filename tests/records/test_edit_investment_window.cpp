// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>

#include <cstdio>

#include "app/edit_operations.h"
#include "desk.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/add_investment_figures.h"
#include "records/amount_limit.h"
#include "records/data_file_change.h"
#include "records/edit_investment_figures.h"
#include "records/edit_investment_window.h"
#include "records/investment_file.h"
#include "widgets/masked_entry_field.h"
#include "widgets/scroll_bar_3d.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// An open investment with a symbol and current pricing, a short sale and a
// complete investment; stored values the windows show rounded (a four-decimal
// price, a P/E with a fraction, a price in thousands) so that a field read
// back from its picture shows up in the file.
QList<InvestmentRecord> ThreeKinds() {
    // Three of these values differ from what the window shows: 12.0625 appears as $12.063, the
    // commission of 5.125 as $5.13 and the price of 250000 as $250K.
    InvestmentRecord open = TestInvestment({.name = u"Open Co"_s,
                                            .shares = 100,
                                            .buy = QDate(1993, 3, 15),
                                            .buyPrice = 12.0625,
                                            .buyCommission = 5.125,
                                            .currentPrice = 250000,
                                            .recordType = u"STK"_s,
                                            .comment = u"First buy"_s});
    open.Symbol = u"OPEN"_s;
    open.PERatio = 15.7f;
    open.DividendYield = M(0.0125);
    // The tests number records from 1, so record 1 is at(0) of this list, record 2 the short sale
    // and record 3 the complete investment.
    return {
        open,
        TestInvestment({.name = u"Short Co"_s,
                        .shares = 50,
                        .sell = QDate(1993, 4, 4),
                        .sellPrice = 20,
                        .sellCommission = 10}),
        TestInvestment({.name = u"Done Co"_s,
                        .shares = 100,
                        .buy = QDate(1935, 1, 4),
                        .buyPrice = 12,
                        .buyCommission = 5,
                        .sell = QDate(1993, 7, 5),
                        .sellPrice = 10,
                        .sellCommission = 5}),
    };
}

// A desk whose data file holds the given records and whose clock stands at 2 August 1993. The days
// to date and the date of a new dividend record in the tests below follow from that day.
struct EditDesk : Desk {
    explicit EditDesk(const QList<InvestmentRecord>& records = ThreeKinds())
        : Desk(records, QDateTime(QDate(1993, 8, 2), QTime(9, 30))) {
        state.WindowChoice = 1;
    }
};

// Takes any window, so it also finds the fields of the sub-windows that the edit window opens.
MaskedEntryField* Field(QWidget& window, const QString& name) {
    return Find<MaskedEntryField>(window, name);
}

// Another program puts records under the active file's name, as a sort by a
// second copy or a sync tool does: a new file renamed over it.
void ReplaceFromOutside(Desk& desk, const QList<InvestmentRecord>& records) {
    // The records are first written whole under another name and then moved over the active file,
    // so its path leads to a new file rather than to changed contents in the old one.
    const QString theirs = desk.WriteDataFile(u"Theirs.tmp"_s, records);
    // On POSIX systems std::rename replaces an existing file, which QFile::rename refuses to do. A
    // failed QCOMPARE leaves this helper but not the test that called it.
    QCOMPARE(std::rename(QFile::encodeName(theirs).constData(),
                         QFile::encodeName(desk.state.ActiveDataFile()).constData()),
             0);
}

// Replaces what the field shows with text, as a user selecting it and
// typing does.
void Retype(QWidget& window, const QString& name, const QString& text) {
    MaskedEntryField* field = Field(window, name);
    // Taking the focus here also takes it from the field before, so a row of Retype calls leaves
    // one field after another, as a user tabbing along would.
    field->setFocus(Qt::TabFocusReason);
    // With everything selected, the first key typed replaces the old text. An empty text types
    // nothing and leaves the selection in place for the caller to delete.
    field->selectAll();
    Type(text);
}

} // namespace

// Runs the edit window on a data file and a scripted platform. A test picks the record through
// CurrentRecord, builds the window, calls Load and lists the messages it expects, with their
// answers, before Drive runs the steps in the lambda on the open window. Texts and focus are
// checked inside the lambda, the outcome and the file after it. Where the file is checked, its
// bytes are compared with those of the expected records, so a stray change to another record or
// field shows as well.
class TestEditInvestmentWindow : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheCurrentRecord();
    void passingOverFieldsChangesNothing();
    void emptiedFieldsKeepTheirValues();
    void editAndSave();
    void saveStoresTheFieldBeingTyped();
    void incompleteRecordIsNotSaved();
    void movingAsksAboutChanges_data();
    void movingAsksAboutChanges();
    void leavingAsksAboutChanges();
    void symbolNoteForOpenInvestments();
    void symbolTakesSixCharacters_data();
    void symbolTakesSixCharacters();
    void optionChangeClearsTheOtherSide();
    void copyRecordAppendsTheEditedBuffer();
    void copyOfAmountsTooLargeIsRefused();
    void fullFileTakesNoAppendedRecord_data();
    void fullFileTakesNoAppendedRecord();
    void heldArrowAsksOncePerMove();
    void sizeStaysForEveryKindOfRecord();
    void dividendAppendsAZeroCostPurchase();
    void soldInvestmentsRefusePartialSaleAndSplit();
    void partialSaleShowsThePartSold();
    void splitShowsTheNewShares();
    void deleteShowsTheLastRecord();
    void cancelledDeleteKeepsTheEdits();
    void deletingTheOnlyRecordCloses();
    void changeToAFileReplacedOutsideIsRefused_data();
    void changeToAFileReplacedOutsideIsRefused();
};

void TestEditInvestmentWindow::opensOnTheCurrentRecord() {
    EditDesk desk;
    desk.state.CurrentRecord = 1;
    EditInvestmentWindow form(desk.state, desk.platform);
    QCOMPARE(form.objectName(), u"ERForm"_s);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.windowTitle(), u"Tallyport - Now Editing Record #  1 of  3"_s);
        // The bar's range is the record numbers themselves, 1 to 3, so its value and CurrentRecord
        // need no conversion. A small step is one record and a large one five.
        auto* bar = Find<ScrollBar3D>(form, u"ScrollBar"_s);
        QCOMPARE((QList<int>{bar->minimum(), bar->maximum(), bar->value(), bar->smallStep(),
                             bar->largeStep()}),
                 (QList<int>{1, 3, 1, 1, 5}));
        QCOMPARE(FocusedName(), u"NewName"_s);
        QCOMPARE(Text(form, u"NewName"_s), u"Open Co"_s);
        QCOMPARE(Text(form, u"NewBuyDate"_s), u"03/15/1993"_s);
        QCOMPARE(Text(form, u"BDOW"_s), u"Monday"_s);
        QCOMPARE(Text(form, u"NewBuyPrice"_s), u"$12.063"_s);
        QCOMPARE(Text(form, u"NewBuyComm"_s), u"$5.13"_s);
        QCOMPARE(Text(form, u"NewSellDate"_s), u"  -  -    "_s);
        QCOMPARE(Text(form, u"CurPrice"_s), u"$250K"_s);
        QCOMPARE(Text(form, u"CPERatio"_s), u"16"_s);
        QCOMPARE(Text(form, u"CSymb"_s), u"OPEN"_s);
        QCOMPARE(Text(form, u"DaysToDate"_s), u"Days Since Investment:"_s);
        // From 15 March to 2 August 1993 is 16 + 30 + 31 + 30 + 31 + 2 = 140 days.
        QCOMPARE(Text(form, u"DTD"_s), u"140"_s);
        // Complete is selected even though this record has no sale, so one can be entered
        // directly; partialSaleShowsThePartSold relies on that when it types a sale date.
        QVERIFY(Find<QAbstractButton>(form, u"Complete"_s)->isChecked());
    });
    VERIFY_SCRIPT(desk);
}

// Tabbing through every field of a record and leaving stores nothing and
// asks nothing: no shown text is read back over the stored value.
void TestEditInvestmentWindow::passingOverFieldsChangesNothing() {
    // The three kinds leave different fields empty. Every pass gets a fresh desk, so the bytes
    // compared belong to that record's run alone.
    for (int n = 1; n <= 3; ++n) {
        EditDesk desk;
        const QByteArray before = desk.ActiveFileBytes();
        desk.state.CurrentRecord = n;
        EditInvestmentWindow form(desk.state, desk.platform);
        QVERIFY(form.Load());
        Drive(desk.platform, form, [&] {
            // The count is fixed and has to be at least the number of stops in the tab order, or
            // the last fields go untested.
            for (int i = 0; i < 30; ++i)
                Press(Qt::Key_Tab);
            QVERIFY2(!form.Changed(), qPrintable(QString::number(n)));
            Click(form, u"RtnMain"_s);
        });
        VERIFY_SCRIPT(desk);
        // Comparing bytes catches small changes, such as a price of 12.0625 stored back as 12.063
        // or a ratio of 15.7 stored back as 16.
        QCOMPARE(desk.ActiveFileBytes(), before);
        QCOMPARE(form.Outcome(), WindowOutcome::ReturnToMainMenu);
    }
}

void TestEditInvestmentWindow::emptiedFieldsKeepTheirValues() {
    EditDesk desk;
    const InvestmentRecord stored = ThreeKinds().at(0);
    desk.state.CurrentRecord = 1;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // These three empty themselves when they get the focus, so leaving them without typing has
        // to bring the old value back from the record.
        for (const QString& name : {u"NewRtype"_s, u"CSymb"_s, u"CDiv"_s}) {
            Field(form, name)->setFocus(Qt::TabFocusReason);
            QCOMPARE(Text(form, name), QString()); // emptied for typing
            Press(Qt::Key_Tab);
        }
        Retype(form, u"NewBuyComm"_s, QString());
        // Retype with an empty text leaves the whole field selected, and Backspace removes the
        // selection.
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"NewBuyComm"_s), u"$5.13"_s);
        QCOMPARE(Text(form, u"CSymb"_s), u"OPEN"_s);
        QCOMPARE(Text(form, u"NewRtype"_s), u"STK"_s);
        // The buffer must still hold 5.125 for the commission, not the 5.13 that the field shows
        // again.
        QCOMPARE(form.RecordBuffer(), stored);
    });
    VERIFY_SCRIPT(desk);
}

void TestEditInvestmentWindow::editAndSave() {
    EditDesk desk;
    desk.state.CurrentRecord = 3;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        Retype(form, u"NewName"_s, u"Renamed Co"_s);
        // Return in an entry field moves on to the next one, as Tab does, rather than pressing a
        // button.
        Press(Qt::Key_Return);
        QCOMPARE(FocusedName(), u"NewShares"_s);
        Retype(form, u"NewSellPrice"_s, u"11 1/2"_s);
        Press(Qt::Key_Tab);
        // A price typed as a fraction shows three decimals. Leaving the field also renews the
        // total: 100 x 11.50 - 5 = 1,145.
        QCOMPARE(Text(form, u"NewSellPrice"_s), u"$11.500"_s);
        QCOMPARE(Text(form, u"TTLSold"_s), u"$1,145.00"_s);
        QVERIFY(form.Changed());
        // Saving leaves the window open on the same record with no change pending.
        Click(form, u"ADDIt"_s);
        QVERIFY(!form.Changed());
        QCOMPARE(form.windowTitle(), u"Tallyport - Now Editing Record #  3 of  3"_s);
    });
    VERIFY_SCRIPT(desk);
    QList<InvestmentRecord> expected = ThreeKinds();
    expected[2].Name = u"Renamed Co"_s;
    expected[2].SellPrice = M(11.5);
    // The 1935 purchase stays in 1935: an untouched date is not read back.
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
    QCOMPARE(form.Outcome(), WindowOutcome::RecordsChanged);
    // The pointer has to be back to normal after the save, whatever it showed in between.
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestEditInvestmentWindow::saveStoresTheFieldBeingTyped() {
    EditDesk desk;
    desk.state.CurrentRecord = 2;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // Nothing leaves the field between typing and saving, so the save itself has to take over
        // the pending text.
        Retype(form, u"NewName"_s, u"Still Typing"_s);
        // The access key presses Save while the name still has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        // The save hands the focus to the scroll bar, so the name field is no longer being typed
        // in.
        QCOMPARE(Focused()->objectName(), u"ScrollBar"_s);
        // Tabbing onto Save does not save by itself.
        Retype(form, u"NewName"_s, u"Tabbed Over"_s);
        Field(form, u"NewComment"_s)->setFocus(Qt::TabFocusReason);
        // The button gets the focus but is not pressed. Changed stays true, and the file below
        // holds the first name and not the second.
        Find<QWidget>(form, u"ADDIt"_s)->setFocus(Qt::TabFocusReason);
        QVERIFY(form.Changed());
    });
    QList<InvestmentRecord> expected = ThreeKinds();
    expected[1].Name = u"Still Typing"_s;
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
}

void TestEditInvestmentWindow::incompleteRecordIsNotSaved() {
    EditDesk desk;
    const QByteArray before = desk.ActiveFileBytes();
    desk.state.CurrentRecord = 1;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    desk.ExpectMessage(EditIncompleteMessage(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        // Zero shares make the record incomplete. After the message the edit stays in the window
        // as a pending change instead of being thrown away.
        Retype(form, u"NewShares"_s, u"0"_s);
        Click(form, u"ADDIt"_s);
        QVERIFY(form.Changed());
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), before);
}

void TestEditInvestmentWindow::movingAsksAboutChanges_data() {
    QTest::addColumn<int>("answer");
    // The cast gives the value the type of its column, which Qt Test checks when a row is filled.
    QTest::newRow("yes stores the edit at its own record") << int(MessageAnswer::Yes);
    QTest::newRow("no drops it") << int(MessageAnswer::No);
}

void TestEditInvestmentWindow::movingAsksAboutChanges() {
    QFETCH(int, answer);
    EditDesk desk;
    desk.state.CurrentRecord = 1;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // A yes has to be stored at record 1 although the window goes on to record 2, so the save must
    // use the number of the record being left.
    desk.ExpectMessage(SaveChangesQuestion(), answer);
    Drive(desk.platform, form, [&] {
        Retype(form, u"NewName"_s, u"Edited Co"_s);
        Press(Qt::Key_Tab);
        Find<ScrollBar3D>(form, u"ScrollBar"_s)
            ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(desk.state.CurrentRecord, 2);
        QCOMPARE(Text(form, u"NewName"_s), u"Short Co"_s);
        // Fields that are empty in the new record are cleared too: the 03/15/1993 of record 1 must
        // not stay behind in the short sale.
        QCOMPARE(Text(form, u"NewBuyDate"_s), u"  -  -    "_s);
        QCOMPARE(Text(form, u"DaysToDate"_s), u"Days Since Short Sale:"_s);
        QVERIFY(!form.Changed());
    });
    VERIFY_SCRIPT(desk);
    QList<InvestmentRecord> expected = ThreeKinds();
    if (answer == MessageAnswer::Yes)
        expected[0].Name = u"Edited Co"_s;
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
}

void TestEditInvestmentWindow::leavingAsksAboutChanges() {
    // Main Menu, Different One and Esc all ask; a change that cannot be
    // stored keeps the window open.
    for (const QString& button : {u"RtnMain"_s, u"NewOne"_s, u"Esc"_s}) {
        EditDesk desk;
        desk.state.CurrentRecord = 2;
        EditInvestmentWindow form(desk.state, desk.platform);
        QVERIFY(form.Load());
        // The script for one pass: yes to saving, then the refusal of the incomplete record, and
        // after the correction yes once more.
        desk.ExpectMessage(SaveChangesQuestion(), MessageAnswer::Yes);
        desk.ExpectMessage(EditIncompleteMessage(), MessageAnswer::OK);
        desk.ExpectMessage(SaveChangesQuestion(), MessageAnswer::Yes);
        Drive(desk.platform, form, [&] {
            // A name of one letter counts as incomplete, so the save behind the yes answer fails
            // and the window has to stay open.
            Retype(form, u"NewName"_s, u"X"_s);
            Press(Qt::Key_Tab);
            // Kept in a lambda because the same way out is tried twice, first with the bad name
            // and then with the good one.
            auto leave = [&] {
                if (button == u"Esc")
                    Press(Qt::Key_Escape);
                else
                    Click(form, button);
            };
            leave();
            QVERIFY2(form.isVisible(), qPrintable(button));
            Retype(form, u"NewName"_s, u"Short Sale Co"_s);
            Press(Qt::Key_Tab);
            leave();
            QVERIFY(!form.isVisible());
        });
        VERIFY_SCRIPT(desk);
        QList<InvestmentRecord> expected = ThreeKinds();
        expected[1].Name = u"Short Sale Co"_s;
        QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
        // Different One reports changed records and sets the current record to 0, which is no
        // record, as they count from 1. The other two ways out report a return to the main menu
        // even though a record was stored.
        QCOMPARE(form.Outcome(), button == u"NewOne" ? WindowOutcome::RecordsChanged
                                                     : WindowOutcome::ReturnToMainMenu);
        if (button == u"NewOne")
            QCOMPARE(desk.state.CurrentRecord, 0);
    }
}

void TestEditInvestmentWindow::symbolNoteForOpenInvestments() {
    EditDesk desk;
    desk.state.CurrentRecord = 1;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The notes come in this order. The second one already names IBM, so the new symbol has to be
    // known to the window before the price is changed.
    desk.ExpectMessage(SymbolAssignmentNote(), MessageAnswer::OK);
    desk.ExpectMessage(PricingNoteMessage(u"IBM"_s, PricingField::CurrentPrice, EntryWindow::Edit),
                       MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Field(form, u"CSymb"_s)->setFocus(Qt::TabFocusReason);
        // The field has emptied itself on getting the focus, so nothing has to be selected first.
        // Small letters come out as capitals.
        Type(u"ibm"_s);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"CSymb"_s), u"IBM"_s);
        Retype(form, u"CurPrice"_s, u"101.5"_s);
        Press(Qt::Key_Tab);
        // The note comes once a window.
        Retype(form, u"CPERatio"_s, u"20"_s);
        Press(Qt::Key_Tab);
        Click(form, u"ADDIt"_s);
    });
    VERIFY_SCRIPT(desk);
    // Three fields change. The yield, the purchase price and the commission must stay exactly as
    // stored, although the window shows the last two rounded.
    QList<InvestmentRecord> expected = ThreeKinds();
    expected[0].Symbol = u"IBM"_s;
    expected[0].CurrentPrice = M(101.5);
    expected[0].PERatio = 20;
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
}

void TestEditInvestmentWindow::symbolTakesSixCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("five letters") << u"googl"_s << u"GOOGL"_s;
    QTest::newRow("six, as the symbol database holds") << u"brk.bx"_s << u"BRK.BX"_s;
    // The extra letter is dropped and the first six stay; the entry as a whole is not refused.
    QTest::newRow("a seventh is not taken") << u"abcdefg"_s << u"ABCDEF"_s;
}

void TestEditInvestmentWindow::symbolTakesSixCharacters() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    EditDesk desk;
    desk.state.CurrentRecord = 3; // sold: no note about assigning symbols
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        Field(form, u"CSymb"_s)->setFocus(Qt::TabFocusReason);
        Type(typed);
        Press(Qt::Key_Tab);
        QCOMPARE(Text(form, u"CSymb"_s), stored);
        Click(form, u"ADDIt"_s);
    });
    VERIFY_SCRIPT(desk);
    // trimmed() takes blanks off the symbol read back, so the comparison does not depend on
    // whether it comes padded.
    QCOMPARE(desk.state.Portfolio.ReadRecord(3)->Symbol.trimmed(), stored);
}

void TestEditInvestmentWindow::optionChangeClearsTheOtherSide() {
    EditDesk desk;
    desk.state.CurrentRecord = 3;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // Std turns the complete investment into an open purchase: the sale date is locked, and
        // the sale price and its total go blank in the window before anything is saved.
        Click(form, u"Std"_s);
        QCOMPARE(desk.state.EditOperation, EditOperations::SetStandard);
        QVERIFY(!Field(form, u"NewSellDate"_s)->isEnabled());
        QCOMPARE(Text(form, u"NewSellPrice"_s), QString());
        QCOMPARE(Text(form, u"TTLSold"_s), QString());
        QCOMPARE(Text(form, u"DaysToDate"_s), u"Days Since Investment:"_s);
        // The save has to come before the move, as a pending change would raise the save question,
        // which is not in the script.
        Click(form, u"ADDIt"_s);
        // Moving on reads the next record as it is stored.
        Find<ScrollBar3D>(form, u"ScrollBar"_s)
            ->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // The operation and the locked fields belonged to the record just left. The one shown now
        // is a short sale and needs its sale date open again.
        QCOMPARE(desk.state.EditOperation, QString());
        QVERIFY(Field(form, u"NewSellDate"_s)->isEnabled());
    });
    VERIFY_SCRIPT(desk);
    QList<InvestmentRecord> expected = ThreeKinds();
    // Date, price and commission of the sale go together. A sale price left behind would still
    // make IsSold true for this record.
    expected[2].SellYear = expected[2].SellMonth = expected[2].SellDay = 0;
    expected[2].SellPrice = expected[2].SellCommission = Money();
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
}

void TestEditInvestmentWindow::copyRecordAppendsTheEditedBuffer() {
    EditDesk desk;
    desk.state.CurrentRecord = 2;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The first click is cancelled and must add nothing; the second is confirmed and appends the
    // copy.
    desk.ExpectMessage(CopyRecordNote(), MessageAnswer::Cancel);
    desk.ExpectMessage(CopyRecordNote(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Retype(form, u"NewName"_s, u"Copied Co"_s);
        Click(form, u"CopyRec"_s);
        QCOMPARE(desk.state.RecordCount(), 3);
        Click(form, u"CopyRec"_s);
        // No question: the edits went into the copy.
        QCOMPARE(desk.state.CurrentRecord, 4);
        QCOMPARE(form.windowTitle(), u"Tallyport - Now Editing Record #  4 of  4"_s);
        QCOMPARE(Text(form, u"NewName"_s), u"Copied Co"_s);
        QCOMPARE(FocusedName(), u"NewName"_s);
    });
    VERIFY_SCRIPT(desk);
    QList<InvestmentRecord> expected = ThreeKinds();
    // Record 2 keeps its old name in the file, as the edited name goes into the copy at the end
    // and nowhere else.
    expected.append(expected[1]);
    expected[3].Name = u"Copied Co"_s;
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
    QCOMPARE(form.Outcome(), WindowOutcome::RecordsChanged);
}

// Save refuses a cost no file could add up; so does Copy Record, which
// would store the same buffer at the end of the file.
void TestEditInvestmentWindow::copyOfAmountsTooLargeIsRefused() {
    EditDesk desk;
    desk.state.CurrentRecord = 1;
    const QByteArray before = desk.ActiveFileBytes();
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The note about copying is confirmed first; the refusal of the amounts follows it.
    desk.ExpectMessage(CopyRecordNote(), MessageAnswer::OK);
    desk.ExpectMessage(AmountTooLargeMessage(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        // Both numbers are within what their own fields accept. It is the product, 9,000,000 x
        // 10,000,000 = 90,000,000,000,000, that is refused, so a limit on the single fields cannot
        // replace this check.
        Retype(form, u"NewShares"_s, u"9000000"_s);
        Retype(form, u"NewBuyPrice"_s, u"10000000"_s);
        Click(form, u"CopyRec"_s);
        QCOMPARE(desk.state.RecordCount(), 3);
        // A refused copy leaves the edits in the window, still unsaved, for the user to correct.
        QVERIFY(form.Changed());
        QCOMPARE(form.RecordBuffer().Shares, 9'000'000.0f);
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), before);
}

void TestEditInvestmentWindow::fullFileTakesNoAppendedRecord_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("copy record") << u"CopyRec"_s;
    QTest::newRow("dividend") << u"Dividend"_s;
    QTest::newRow("partial sale") << u"PartSell"_s;
}

// A data file holds at most 500 records: the buttons that append one say so,
// as the add window does, and leave the file and the edits as they are.
void TestEditInvestmentWindow::fullFileTakesNoAppendedRecord() {
    QFETCH(QString, button);
    EditDesk desk(NumberedInvestments(500));
    const QByteArray before = desk.ActiveFileBytes();
    desk.state.CurrentRecord = 500;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The limit is the one message in the script, so it has to be checked before the notes that
    // Copy Record and Dividend otherwise show first.
    desk.ExpectMessage(RecordLimitMessage(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Retype(form, u"NewName"_s, u"Edited Co"_s);
        Click(form, button);
        QCOMPARE(desk.state.RecordCount(), 500);
        QCOMPARE(desk.state.CurrentRecord, 500);
        QCOMPARE(form.windowTitle(), u"Tallyport - Now Editing Record #  500 of  500"_s);
        QCOMPARE(Text(form, u"NewName"_s), u"Edited Co"_s);
        QVERIFY(form.Changed());
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), before);
    // The edit window is the one modal window recorded, so a full file stops the partial sale
    // before its own window opens.
    QVERIFY(desk.platform.ModalWindows() == QStringList{u"ERForm"_s});
}

// A held arrow goes on repeating while the save question is open, as the
// question runs its own event loop: the repeat is not another move, so there
// is one question, and the thumb stands at the record the window shows.
void TestEditInvestmentWindow::heldArrowAsksOncePerMove() {
    EditDesk desk;
    desk.state.CurrentRecord = 1;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // Looked up before Drive because the callback of the scripted message uses it as well.
    auto* bar = Find<ScrollBar3D>(form, u"ScrollBar"_s);
    // The callback runs while the question is open, so two further steps arrive before the first
    // move is finished.
    desk.ExpectMessage(SaveChangesQuestion(), MessageAnswer::No, [&] {
        // What the arrow's repeat does each time it fires.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    });
    Drive(desk.platform, form, [&] {
        Retype(form, u"NewName"_s, u"Edited Co"_s);
        Press(Qt::Key_Tab);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(desk.state.CurrentRecord, 2);
        QCOMPARE(form.windowTitle(), u"Tallyport - Now Editing Record #  2 of  3"_s);
        QCOMPARE(Text(form, u"NewName"_s), u"Short Co"_s);
        // Three steps were triggered up to here, but one move counts. A value of 3 would put the
        // thumb ahead of the record shown.
        QCOMPARE(bar->value(), 2);
        // The next step goes on from the record shown.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(Text(form, u"NewName"_s), u"Done Co"_s);
        QCOMPARE(bar->value(), 3);
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(ThreeKinds()));
}

// The window keeps the size it opened with whatever kind of record it shows
// and however its kind is changed.
void TestEditInvestmentWindow::sizeStaysForEveryKindOfRecord() {
    EditDesk desk;
    desk.state.CurrentRecord = 3;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        const QSize opened = form.size();
        auto* bar = Find<ScrollBar3D>(form, u"ScrollBar"_s);
        // The window opens on record 3, so with this order each step, 3 to 2, 2 to 1 and 1 to 3,
        // is a change to another kind of record.
        for (int n : {2, 1, 3}) {
            bar->setValue(n);
            QCOMPARE(Text(form, u"NewName"_s), ThreeKinds().at(n - 1).Name);
            // Layout changes are carried out from the event loop. Without this the size would be
            // read before a resize could have happened.
            QCoreApplication::processEvents();
            QCOMPARE(form.size(), opened);
        }
        for (const QString& option : {u"Short"_s, u"Std"_s, u"Complete"_s}) {
            Click(form, option);
            QCoreApplication::processEvents();
            QVERIFY2(form.size() == opened, qPrintable(option));
        }
    });
    VERIFY_SCRIPT(desk);
}

void TestEditInvestmentWindow::dividendAppendsAZeroCostPurchase() {
    EditDesk desk;
    desk.state.CurrentRecord = 1;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    desk.ExpectMessage(DividendNote(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        // Once the note is confirmed, the dividend is appended as record 4 and the window moves on
        // to it.
        Click(form, u"Dividend"_s);
        QCOMPARE(desk.state.CurrentRecord, 4);
        QCOMPARE(Text(form, u"NewComment"_s), u"Dividend Paid"_s);
        // This is today by the desk's clock, not the purchase date of record 1.
        QCOMPARE(Text(form, u"NewBuyDate"_s), u"08/02/1993"_s);
        // The user enters the shares received.
        Retype(form, u"NewShares"_s, u"3"_s);
        // The save has to go to record 4, the one now shown; the expected list leaves record 1 as
        // it was.
        Click(form, u"ADDIt"_s);
    });
    VERIFY_SCRIPT(desk);
    QList<InvestmentRecord> expected = ThreeKinds();
    // What DividendRecordOf copies and clears is tested on its own with the figures, so it can
    // supply the expected record here.
    InvestmentRecord dividend = DividendRecordOf(expected[0], QDate(1993, 8, 2));
    dividend.Shares = 3;
    expected.append(dividend);
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
}

void TestEditInvestmentWindow::soldInvestmentsRefusePartialSaleAndSplit() {
    EditDesk desk;
    const QByteArray before = desk.ActiveFileBytes();
    desk.state.CurrentRecord = 3;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    desk.ExpectMessage(PartialSaleOfSoldMessage(), MessageAnswer::OK);
    desk.ExpectMessage(SplitOfSoldMessage(), MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Click(form, u"PartSell"_s);
        Click(form, u"ShrSplit"_s);
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.ActiveFileBytes(), before);
    // Neither button opens its own window: a sold investment is refused before that.
    QVERIFY(desk.platform.ModalWindows() == QStringList{u"ERForm"_s});
}

// Every sub-window starts from the record as it stands in the edit window,
// unsaved edits included, and the edit window then shows what is stored.
void TestEditInvestmentWindow::partialSaleShowsThePartSold() {
    EditDesk desk;
    desk.state.CurrentRecord = 1;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // This name is not saved before the sale is started, yet it has to end up in the stored
        // record checked below.
        Retype(form, u"NewName"_s, u"Sold Co"_s);
        // The handler has to be in place before the click, because the click is what opens the
        // sale window.
        desk.platform.OnModal([&](QDialog& sale) {
            // A failing QCOMPARE returns without a value, which does not compile in a lambda that
            // returns an int. The inner lambda gives it a void function to return from.
            [&] {
                QCOMPARE(sale.objectName(), u"PShares"_s);
                Type(u"40"_s);
                Click(sale, u"Complete"_s);
                Click(sale, u"RtnToEdit"_s);
            }();
            return 0;
        });
        Click(form, u"PartSell"_s);
        // One record became two: the 40 shares sold stay at record 1 and the other 60 are appended
        // as record 4, which also stretches the range of the scroll bar.
        QCOMPARE(desk.state.RecordCount(), 4);
        QCOMPARE(form.windowTitle(), u"Tallyport - Now Editing Record #  1 of  4"_s);
        QCOMPARE(Text(form, u"NewShares"_s), u"40"_s);
        QCOMPARE(Find<ScrollBar3D>(form, u"ScrollBar"_s)->maximum(), 4);
        QVERIFY(!form.Changed());
        // Completing the sale saves over the sold part, never the remainder.
        Retype(form, u"NewSellDate"_s, u"08/01/1993"_s);
        Press(Qt::Key_Tab);
        Click(form, u"ADDIt"_s);
    });
    VERIFY_SCRIPT(desk);
    const InvestmentRecord sold = *desk.state.Portfolio.ReadRecord(1);
    const InvestmentRecord remainder = *desk.state.Portfolio.ReadRecord(4);
    QCOMPARE(sold.Name, u"Sold Co"_s);
    QCOMPARE(sold.Shares, 40.0f);
    QCOMPARE(sold.SellYear, 1993);
    QCOMPARE(remainder.Shares, 60.0f);
    QCOMPARE(remainder.SellYear, 0);
    QCOMPARE(form.Outcome(), WindowOutcome::RecordsChanged);
}

void TestEditInvestmentWindow::splitShowsTheNewShares() {
    EditDesk desk;
    desk.state.CurrentRecord = 1;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        desk.platform.OnModal([&](QDialog& split) {
            [&] {
                QCOMPARE(split.objectName(), u"SSPLIT"_s);
                // The two fields give the ratio, here 2 for 1: 100 x 2 / 1 = 200 shares.
                Field(split, u"In1"_s)->setFocus(Qt::TabFocusReason);
                Type(u"2"_s);
                Field(split, u"In2"_s)->setFocus(Qt::TabFocusReason);
                Type(u"1"_s);
                Click(split, u"Complete"_s);
            }();
            return 0;
        });
        Click(form, u"ShrSplit"_s);
        QCOMPARE(Text(form, u"NewShares"_s), u"200"_s);
        // The split is already stored when its window closes, so nothing is pending in the edit
        // window.
        QVERIFY(!form.Changed());
    });
    VERIFY_SCRIPT(desk);
    QList<InvestmentRecord> expected = ThreeKinds();
    // Shares and price change together, which keeps the cost about the same; the commission of
    // 5.125 is left alone.
    expected[0].Shares = 200;
    expected[0].BuyPrice = M(6.0313); // 12.0625 / 2, to four decimals
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
}

void TestEditInvestmentWindow::deleteShowsTheLastRecord() {
    EditDesk desk;
    desk.state.CurrentRecord = 2;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        // This edit goes with the record: no save question is scripted, neither for the delete nor
        // for leaving afterwards.
        Retype(form, u"NewName"_s, u"Doomed Co"_s);
        desk.platform.OnModal([&](QDialog& status) {
            [&] {
                QCOMPARE(status.objectName(), u"StatusForm"_s);
                // EditOperation marks the delete while the status window is open and has to be
                // empty again after it closes, so that no later step takes it for a delete.
                QCOMPARE(desk.state.EditOperation, EditOperations::Delete);
                Click(status, u"Delete"_s);
            }();
            return 0;
        });
        Click(form, u"DeleteIt"_s);
        QCOMPARE(desk.state.EditOperation, QString());
        QCOMPARE(desk.state.RecordCount(), 2);
        // With record 2 gone the old record 3 moves up, so the number stays 2 while the contents
        // of the window have to change.
        QCOMPARE(desk.state.CurrentRecord, 2);
        QCOMPARE(form.windowTitle(), u"Tallyport - Now Editing Record #  2 of  2"_s);
        QCOMPARE(Text(form, u"NewName"_s), u"Done Co"_s);
        QVERIFY(!form.Changed());
        // Nothing of the deleted record is left to save over the last one.
        Click(form, u"RtnMain"_s);
    });
    VERIFY_SCRIPT(desk);
    QList<InvestmentRecord> expected = ThreeKinds();
    expected.removeAt(1);
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
    QCOMPARE(form.Outcome(), WindowOutcome::ReturnToMainMenu);
}

void TestEditInvestmentWindow::cancelledDeleteKeepsTheEdits() {
    EditDesk desk;
    desk.state.CurrentRecord = 2;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The question is asked on leaving, which shows that an edit made before a cancelled delete
    // still counts as a change.
    desk.ExpectMessage(SaveChangesQuestion(), MessageAnswer::Yes);
    Drive(desk.platform, form, [&] {
        Retype(form, u"NewName"_s, u"Kept Co"_s);
        desk.platform.OnModal([&](QDialog& status) {
            Click(status, u"Cancel"_s);
            return 0;
        });
        Click(form, u"DeleteIt"_s);
        QCOMPARE(desk.state.EditOperation, QString());
        QCOMPARE(Text(form, u"NewName"_s), u"Kept Co"_s);
        Click(form, u"RtnMain"_s);
    });
    VERIFY_SCRIPT(desk);
    QList<InvestmentRecord> expected = ThreeKinds();
    expected[1].Name = u"Kept Co"_s;
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(expected));
}

void TestEditInvestmentWindow::deletingTheOnlyRecordCloses() {
    EditDesk desk({ThreeKinds().at(0)});
    desk.state.CurrentRecord = 1;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        desk.platform.OnModal([&](QDialog& status) {
            Click(status, u"Delete"_s);
            return 0;
        });
        Click(form, u"DeleteIt"_s);
        // With no record left to show, the window closes itself without a further button being
        // clicked.
        QVERIFY(!form.isVisible());
    });
    VERIFY_SCRIPT(desk);
    // No header or blank record remains in the bytes once the last record is deleted.
    QCOMPARE(desk.ActiveFileBytes(), QByteArray());
    QCOMPARE(desk.state.RecordCount(), 0);
    QCOMPARE(form.Outcome(), WindowOutcome::ReturnToMainMenu);
}

void TestEditInvestmentWindow::changeToAFileReplacedOutsideIsRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("theirCount");
    QTest::addColumn<int>("shownAfter");
    // shownAfter is the smaller of the old record number, 3, and the count in the new file: with 4
    // records the window stays at 3, with 2 it falls back to 2.
    QTest::newRow("save") << u"ADDIt"_s << 4 << 3;
    QTest::newRow("save, the record gone") << u"ADDIt"_s << 2 << 2;
    QTest::newRow("copy record") << u"CopyRec"_s << 4 << 3;
    QTest::newRow("dividend") << u"Dividend"_s << 4 << 3;
}

void TestEditInvestmentWindow::changeToAFileReplacedOutsideIsRefused() {
    QFETCH(QString, button);
    QFETCH(int, theirCount);
    QFETCH(int, shownAfter);
    EditDesk desk;
    desk.state.CurrentRecord = 3;
    EditInvestmentWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    QList<InvestmentRecord> theirs = NumberedInvestments(theirCount);
    // The notes of Copy Record and Dividend are shown and confirmed before the change is refused,
    // so they stand ahead of the refusal in the script.
    if (button == u"CopyRec"_s)
        desk.ExpectMessage(CopyRecordNote(), MessageAnswer::OK);
    if (button == u"Dividend"_s)
        desk.ExpectMessage(DividendNote(), MessageAnswer::OK);
    desk.ExpectMessage(
        DataFileChangedMessage(desk.state.ActiveDataFile(), DataFileChange::ChangeRefused),
        MessageAnswer::OK);
    Drive(desk.platform, form, [&] {
        Retype(form, u"NewName"_s, u"Renamed Co"_s);
        // The file is swapped between the edit and the click, when the window has read the old
        // file and has a change pending.
        ReplaceFromOutside(desk, theirs);
        Click(form, button);
        // Nothing of the edit reached their file; the window shows it as it
        // is, at the same record where it has one.
        QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(theirs));
        // The desk has to take over the new count as well, since the caption is built from it.
        QCOMPARE(desk.state.RecordCount(), theirCount);
        QCOMPARE(form.windowTitle(), EditRecordCaption(shownAfter, theirCount));
        QCOMPARE(Text(form, u"NewName"_s), theirs[shownAfter - 1].Name);
        // The refused edit is dropped, not kept for another try: it was made to a record of the
        // old file, and saving it later would put it over one of theirs.
        QVERIFY(!form.Changed());
        // What the user does next goes into the file read again.
        Retype(form, u"NewName"_s, u"Second Try"_s);
        Click(form, u"ADDIt"_s);
        QVERIFY(!form.Changed());
    });
    VERIFY_SCRIPT(desk);
    // The second save is accepted and changes one name; the rest of their records stay as they
    // were written.
    theirs[shownAfter - 1].Name = u"Second Try"_s;
    QCOMPARE(desk.ActiveFileBytes(), DataFileBytes(theirs));
}

// Widgets need a QApplication, which this main creates, unlike the guiless one used for the
// figures.
QTEST_MAIN(TestEditInvestmentWindow)
#include "test_edit_investment_window.moc"
