// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QApplication>
#include <QFontDatabase>
#include <QItemSelectionModel>
#include <QLabel>

#include "desk.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/investment_file.h"
#include "records/record_display_window.h"
#include "records/record_list_figures.h"
#include "records/record_list_window.h"
#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"
#include "widgets/tag_list.h"
#include "widgets/window_placement.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Twelve records; the last one's name starts with a digit, so its line reads
// "  12 3M Company ...".
QList<InvestmentRecord> TwelveRecords() {
    // Records 1 to 11 come from the builder, so the record appended next is number 12 and also the
    // last one. Tests that expect 12 for Last, for 999 or for an empty box rely on this.
    QList<InvestmentRecord> records = NumberedInvestments(11);
    records.append(
        TestInvestment({.name = u"3M Company"_s, .shares = 5, .sell = QDate(1993, 4, 4)}));
    return records;
}

// A desk with the twelve records, and what the list asks its opener to open.
struct ListDesk : Desk {
    // The clock is fixed, so nothing shown can depend on the day the test runs.
    explicit ListDesk(RecordListPurpose listPurpose)
        : Desk(TwelveRecords(), QDateTime(QDate(1993, 4, 14), QTime(9, 30))), purpose(listPurpose) {
    }
    // What the list is opened for. The constructor only stores it; each test hands it to Load
    // itself.
    RecordListPurpose purpose;

    // Each record opened, with CurrentRecord and the box's text at that moment.
    struct Opened {
        // The number passed to the opener, kept apart from currentRecord so that a test can see
        // whether the two agree.
        int record;
        int currentRecord;
        QString recInput;
        Pointer pointer;
    };
    QList<Opened> opened;
    // What the opened window does before it closes, and how it was left.
    std::function<WindowOutcome(int)> whileOpen;

    void Attach(RecordListWindow& list) {
        // Takes the place of the code that would open a real window. The lambda keeps references
        // to the desk and the list, so the desk must outlive the list: tests declare the desk
        // first, and the list is then destroyed first.
        list.SetRecordOpener([this, &list](int record) {
            opened.append({record, state.CurrentRecord, Text(list, u"RecInput"_s),
                           platform.CurrentPointer()});
            // The snapshot above is taken before whileOpen runs, so whatever whileOpen changes
            // can't alter what was recorded. Without a whileOpen the opened window counts as
            // closed with nothing stored.
            return whileOpen ? whileOpen(record) : WindowOutcome::Unchanged;
        });
    }
    // Record numbers in the order they were opened. Comparing the whole list also catches a record
    // opened twice.
    QList<int> OpenedRecords() const {
        QList<int> records;
        for (const Opened& each : opened)
            records.append(each.record);
        return records;
    }
};

TagList* ListOf(RecordListWindow& list) {
    return Find<TagList>(list, u"NameList"_s);
}

// Makes row the list's current line without marking it, as the arrow keys do.
void MoveTo(TagList* names, int row) {
    // Press names no widget, so the list needs the focus before a key is sent. NoUpdate then moves
    // the current line and leaves the selection alone, which keeps "current" and "marked" apart.
    names->setFocus(Qt::OtherFocusReason);
    names->selectionModel()->setCurrentIndex(names->model()->index(row, 0),
                                             QItemSelectionModel::NoUpdate);
}

} // namespace

// Drives the real list window over a desk of test records. The usual order is: build the desk and
// the list, attach an opener, call Load, then click and type inside Drive. A failed check inside
// the lambda leaves only the lambda, so VERIFY_SCRIPT and the checks on the lasting state follow
// after Drive. Rows in the list count from 0 and records from 1, so row 8 is record 9.
class TestRecordListWindow : public QObject {
    Q_OBJECT

private slots:
    void opensWithEveryRecord();
    void emptyFileDoesNotOpen();
    void okButton_data();
    void okButton();
    void firstAndLast();
    void activatedLineOpensItsOwnRecord();
    void afterTheOpenedWindow_data();
    void afterTheOpenedWindow();
    void returnToMainClosesTheList();
    void displayWindowLeftForTheList();
    void singleDetailReport();
    void cancelCloses();
    void colouredForEditingAndPrinting_data();
    void colouredForEditingAndPrinting();
};

void TestRecordListWindow::opensWithEveryRecord() {
    ListDesk desk(RecordListPurpose::View);
    RecordListWindow list(desk.state, desk.platform);
    QCOMPARE(list.objectName(), u"SelectRecord"_s);
    QVERIFY(list.Load(desk.purpose));
    // Load leaves the hourglass on, and the pointer must be back to normal once the window has
    // been shown and left.
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Hourglass);
    Drive(desk.platform, list, [&] {
        QCOMPARE(list.windowTitle(), RecordListCaption(RecordListPurpose::View));
        QCOMPARE(Find<Button3D>(list, u"OkBtn"_s)->caption(),
                 OkButtonCaption(RecordListPurpose::View));
        QCOMPARE(Find<Button3D>(list, u"First"_s)->caption(), u"&First"_s);
        QCOMPARE(Find<Button3D>(list, u"Last"_s)->caption(), u"&Last"_s);
        QCOMPARE(Find<Button3D>(list, u"CancelBtn"_s)->caption(), u"&Cancel"_s);
        // Uses the same function as the window for the expected texts. Their wording is pinned in
        // the figures tests, so this only checks that they reach the labels.
        VERIFY_FIGURES_SHOWN(list, RecordListFigures(12, desk.state.ActiveDataFile()));
        QCOMPARE(Text(list, u"Heading"_s), RecordListHeading);

        auto* box = Find<MaskedEntryField>(list, u"RecInput"_s);
        QCOMPARE(box->mask(), u"999"_s);
        // Three digits at most, so 999 is the largest entry, whatever the number of records.
        QCOMPARE(box->maxLength(), 3);
        QCOMPARE(FocusedName(), u"RecInput"_s);

        TagList* names = ListOf(list);
        // The columns are lined up with blanks, which only works in a font whose characters all
        // have the same width.
        QCOMPARE(names->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
        const QList<InvestmentRecord> records = TwelveRecords();
        QStringList expected;
        // Lines are numbered from 1 while the list of records is indexed from 0. The 12 is the
        // record count, which sets the width of the number column.
        for (int n = 1; n <= 12; ++n)
            expected.append(RecordListLine(records[n - 1], n, 12));
        QCOMPARE(names->items(), expected);
        // No line starts out marked, so pressing OK in an untouched list can't pick a record by a
        // leftover mark.
        QCOMPARE(names->taggedCount(), 0);
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
    QVERIFY(desk.opened.isEmpty());
}

void TestRecordListWindow::emptyFileDoesNotOpen() {
    Desk desk({}, QDateTime(QDate(1993, 4, 14), QTime(9, 30)));
    RecordListWindow list(desk.state, desk.platform);
    // With no records there is nothing to choose, and Load says so by returning false. The list is
    // never driven in that case.
    QVERIFY(!list.Load(RecordListPurpose::View));
    VERIFY_SCRIPT(desk);
}

void TestRecordListWindow::okButton_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("marked"); // rows marked in the list
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<int>("record");

    QTest::newRow("999 in a file of 12") << u"999"_s << QList<int>() << false << 12;
    // Row 2 is record 3, yet the typed 5 wins.
    QTest::newRow("typed number, Enter in the box") << u"5"_s << QList<int>{2} << true << 5;
    // The rows are marked in the order 6, 2, but "first" means first in the list: row 2, which is
    // record 3.
    QTest::newRow("empty box, first marked line") << QString() << QList<int>{6, 2} << false << 3;
    // Row 11 shows "  12 3M Company". The digit that begins the name must not be read as part of
    // the number.
    QTest::newRow("empty box, marked 3M Company") << QString() << QList<int>{11} << false << 12;
    QTest::newRow("empty box, nothing marked: the last record")
        << QString() << QList<int>() << true << 12;
}

void TestRecordListWindow::okButton() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, marked);
    QFETCH(bool, byEnter);
    QFETCH(int, record);

    ListDesk desk(RecordListPurpose::View);
    RecordListWindow list(desk.state, desk.platform);
    desk.Attach(list);
    QVERIFY(list.Load(desk.purpose));
    Drive(desk.platform, list, [&] {
        // Marks are set before the box is clicked, so the focus is in the box, as it is for a user
        // who marks lines and then types. The marks must survive that click.
        for (int row : marked)
            ListOf(list)->setTagged(row, true);
        Click(list, u"RecInput"_s);
        Type(typed);
        if (byEnter)
            Press(Qt::Key_Return);
        else
            Click(list, u"OkBtn"_s);
        // The opener has already returned by now. For viewing, the list stays open for another
        // choice, with its box emptied.
        QVERIFY(list.isVisible());
        QCOMPARE(Text(list, u"RecInput"_s), QString());
    });
    VERIFY_SCRIPT(desk);
    // Checked before first() is used below: a failed QCOMPARE leaves the test, so an empty list is
    // never asked for its first entry.
    QCOMPARE(desk.OpenedRecords(), QList<int>{record});
    QCOMPARE(desk.opened.first().currentRecord, record);
    // The box was already empty when the opener was called, not just after it came back.
    // CurrentRecord was set and the hourglass was showing at that moment too.
    QCOMPARE(desk.opened.first().recInput, QString());
    QCOMPARE(desk.opened.first().pointer, Pointer::Hourglass);
    // The choice remains in the shared state after the opened window is gone.
    QCOMPARE(desk.state.CurrentRecord, record);
    QCOMPARE(list.Purpose(), RecordListPurpose::View);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestRecordListWindow::firstAndLast() {
    ListDesk desk(RecordListPurpose::Edit);
    RecordListWindow list(desk.state, desk.platform);
    desk.Attach(list);
    QVERIFY(list.Load(desk.purpose));
    Drive(desk.platform, list, [&] {
        // First and Last open their record at once, without OK or a typed number. Click returns
        // after the opener has run, so CurrentRecord can be checked straight away.
        Click(list, u"Last"_s);
        QCOMPARE(desk.state.CurrentRecord, 12);
        Click(list, u"First"_s);
        QCOMPARE(desk.state.CurrentRecord, 1);
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.OpenedRecords(), (QList<int>{12, 1}));
}

// A line the user activates opens its own record, whatever line was marked
// before; the 3M Company line opens record 12, not 123.
void TestRecordListWindow::activatedLineOpensItsOwnRecord() {
    ListDesk desk(RecordListPurpose::View);
    RecordListWindow list(desk.state, desk.platform);
    desk.Attach(list);
    QVERIFY(list.Load(desk.purpose));
    Drive(desk.platform, list, [&] {
        TagList* names = ListOf(list);
        // Row 1 is marked before each activation as a decoy. If the mark were used in place of the
        // activated line, record 2 would open.
        names->setTagged(1, true);
        MoveTo(names, 8);
        Press(Qt::Key_Return);
        QCOMPARE(desk.state.CurrentRecord, 9);

        names->setTagged(1, true);
        MoveTo(names, 11);
        // Key_Enter is the key on the number pad and Key_Return the one on the main keyboard. Both
        // must open the current line.
        Press(Qt::Key_Enter);
        QCOMPARE(desk.state.CurrentRecord, 12);

        names->setTagged(1, true);
        // visualItemRect gives viewport coordinates, which is why the clicks below go to the
        // viewport and not to the list itself. Item 4 is record 5.
        const QRect line = names->visualItemRect(names->item(4));
        // A double click: the first click, then the second one.
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, line.center());
        QCOMPARE(desk.state.CurrentRecord, 5);
        QVERIFY(list.isVisible());
    });
    VERIFY_SCRIPT(desk);
    // Exactly three openings: the click followed by the double click must open record 5 once.
    QCOMPARE(desk.OpenedRecords(), (QList<int>{9, 12, 5}));
}

void TestRecordListWindow::afterTheOpenedWindow_data() {
    QTest::addColumn<RecordListPurpose>("purpose");
    QTest::addColumn<WindowOutcome>("outcome"); // how the opened window was left
    QTest::addColumn<bool>("refilled");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ok");

    const QString display = u"Tallyport Investment Selection List - Display"_s;
    const QString edit = u"Tallyport Investment Selection List - Edit"_s;
    QTest::newRow("edit window saved a change")
        << RecordListPurpose::Edit << WindowOutcome::RecordsChanged << true << edit
        << u"&Edit It"_s;
    QTest::newRow("edit window closed without a save")
        << RecordListPurpose::Edit << WindowOutcome::Unchanged << false << edit << u"&Edit It"_s;
    // The display window reports Unchanged, and the list is read again all the same. Only the edit
    // purpose skips the refill on that outcome.
    QTest::newRow("display window") << RecordListPurpose::View << WindowOutcome::Unchanged << true
                                    << display << u"&Display It"_s;
}

// The list shows the records as the window it opened left them, unless that
// window stored nothing; the box is emptied either way.
void TestRecordListWindow::afterTheOpenedWindow() {
    QFETCH(RecordListPurpose, purpose);
    QFETCH(WindowOutcome, outcome);
    QFETCH(bool, refilled);
    QFETCH(QString, caption);
    QFETCH(QString, ok);

    ListDesk desk(purpose);
    RecordListWindow list(desk.state, desk.platform);
    desk.Attach(list);
    // Changes the stored record in every row of the test, even where the outcome says nothing was
    // saved. That makes a refill visible: the line can keep its old text only if the list was not
    // read again.
    desk.whileOpen = [&](int record) {
        InvestmentRecord changed = *desk.state.Portfolio.ReadRecord(record);
        changed.Name = u"Renamed Co"_s;
        changed.SellYear = 1993;
        changed.SellMonth = 4;
        changed.SellDay = 10;
        // QVERIFY contains a plain return, which is not allowed in a lambda that returns a
        // WindowOutcome. The inner lambda returns nothing and so can hold it.
        [&] { QVERIFY(desk.state.Portfolio.WriteRecord(record, changed)); }();
        return outcome;
    };
    QVERIFY(list.Load(desk.purpose));
    // Taken after Load has filled the list and before record 3 is changed. Row 2 is record 3.
    const QString before = ListOf(list)->item(2)->text();
    Drive(desk.platform, list, [&] {
        QCOMPARE(list.windowTitle(), caption);
        QCOMPARE(Find<Button3D>(list, u"OkBtn"_s)->caption(), ok);
        Click(list, u"RecInput"_s);
        Type(u"3"_s);
        Click(list, u"OkBtn"_s);
        QCOMPARE(Text(list, u"RecInput"_s), QString());
        QVERIFY(list.isVisible());
        // Title and button text must still fit the purpose after the opened window has closed.
        QCOMPARE(list.windowTitle(), caption);
        QCOMPARE(Find<Button3D>(list, u"OkBtn"_s)->caption(), ok);
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.OpenedRecords(), QList<int>{3});
    const QString after = ListOf(list)->item(2)->text();
    QCOMPARE(after,
             refilled ? u"   3 Renamed Co                  03/03/93      04/10/93"_s : before);
    // A refill replaces the lines. Adding them to the old ones would give 24.
    QCOMPARE(ListOf(list)->count(), 12);
}

void TestRecordListWindow::returnToMainClosesTheList() {
    ListDesk desk(RecordListPurpose::Edit);
    RecordListWindow list(desk.state, desk.platform);
    desk.Attach(list);
    desk.whileOpen = [](int) { return WindowOutcome::ReturnToMainMenu; };
    QVERIFY(list.Load(desk.purpose));
    Drive(desk.platform, list, [&] {
        Click(list, u"Last"_s);
        // ReturnToMainMenu closes the list from within the click that opened the record, with no
        // further action by the user.
        QVERIFY(!list.isVisible());
    });
    VERIFY_SCRIPT(desk);
    // Leaving through an opened window counts as accepted, while Cancel and Escape give Rejected.
    QCOMPARE(list.result(), int(QDialog::Accepted));
    QCOMPARE(desk.OpenedRecords(), QList<int>{12});
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

// With the display window itself: "Select New Record" comes back to the list,
// "Return to Main Menu" closes the list as well.
void TestRecordListWindow::displayWindowLeftForTheList() {
    ListDesk desk(RecordListPurpose::View);
    RecordListWindow list(desk.state, desk.platform);
    QStringList shown;
    // Opens a real display window in place of the desk's recorder. Its Drive runs inside the
    // list's Drive, so the list is still waiting in its click while the form is up.
    list.SetRecordOpener([&](int) {
        RecordDisplayWindow form(desk.state, desk.platform, &list);
        // Wrapped for the same reason as above: the opener returns a value, and QVERIFY's bare
        // return would not compile in it.
        [&] { QVERIFY(form.Load()); }();
        Drive(desk.platform, form, [&] {
            shown.append(Text(form, u"SName"_s));
            // The name has just been appended, so size 1 means the first form, which goes back to
            // the list. The second one leaves for the main menu.
            Click(form, shown.size() == 1 ? u"SelectNewRec"_s : u"RtnMain"_s);
        });
        // Read while the form still exists; the list decides by this value whether to stay open.
        return form.Outcome();
    });
    QVERIFY(list.Load(desk.purpose));
    Drive(desk.platform, list, [&] {
        Click(list, u"RecInput"_s);
        Type(u"4"_s);
        Press(Qt::Key_Return);
        QVERIFY(list.isVisible());
        Click(list, u"Last"_s);
        QVERIFY(!list.isVisible());
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(shown, (QStringList{u"Investment 4"_s, u"3M Company"_s}));
    // The list appears once although two forms were opened, so coming back to it reuses the same
    // window and does not start a new one.
    QCOMPARE(desk.platform.ModalWindows(),
             (QStringList{u"SelectRecord"_s, u"DRForm"_s, u"DRForm"_s}));
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

// The single detail report gets the record in WindowChoice, and the
// selection ends with it.
void TestRecordListWindow::singleDetailReport() {
    ListDesk desk(RecordListPurpose::PrintDetail);
    RecordListWindow list(desk.state, desk.platform);
    desk.Attach(list);
    int handedOver = 0;
    desk.whileOpen = [&](int) {
        // Copied while the opener runs, because this is when the report needs the number. A check
        // after Drive alone would not show that it was set in time.
        handedOver = desk.state.WindowChoice;
        return WindowOutcome::Unchanged;
    };
    QVERIFY(list.Load(desk.purpose));
    Drive(desk.platform, list, [&] {
        QCOMPARE(list.windowTitle(), u"Tallyport Investment Selection List - Print"_s);
        QCOMPARE(Find<Button3D>(list, u"OkBtn"_s)->caption(), u"&Print It"_s);
        Click(list, u"RecInput"_s);
        Type(u"7"_s);
        Click(list, u"OkBtn"_s);
        // The opener returned Unchanged, which leaves a display or edit list open. For printing,
        // the list closes anyway.
        QVERIFY(!list.isVisible());
    });
    VERIFY_SCRIPT(desk);
    QCOMPARE(desk.OpenedRecords(), QList<int>{7});
    QCOMPARE(handedOver, 7);
    QCOMPARE(desk.state.CurrentRecord, 7);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
}

void TestRecordListWindow::cancelCloses() {
    // Each way of closing gets a desk and a list of its own, so neither the result nor the pointer
    // can carry over from the first round.
    for (const bool byEscape : {false, true}) {
        ListDesk desk(RecordListPurpose::View);
        RecordListWindow list(desk.state, desk.platform);
        // The recorder is attached although nothing should open, so that an opening would be
        // noticed below.
        desk.Attach(list);
        QVERIFY(list.Load(desk.purpose));
        Drive(desk.platform, list, [&] {
            if (byEscape)
                Press(Qt::Key_Escape);
            else
                Click(list, u"CancelBtn"_s);
            QVERIFY(!list.isVisible());
        });
        VERIFY_SCRIPT(desk);
        QCOMPARE(list.result(), int(QDialog::Rejected));
        QVERIFY(desk.opened.isEmpty());
    }
}

void TestRecordListWindow::colouredForEditingAndPrinting_data() {
    QTest::addColumn<RecordListPurpose>("purpose");
    QTest::addColumn<QColor>("background");
    QTest::newRow("edit") << RecordListPurpose::Edit << FromWindowsColour(RecordListEditColour);
    QTest::newRow("print") << RecordListPurpose::PrintDetail
                           << FromWindowsColour(
                                  *RecordListBackground(RecordListPurpose::PrintDetail));
    // An invalid QColor marks the purpose without a colour of its own.
    QTest::newRow("display") << RecordListPurpose::View << QColor();
}

// The list shows what it was opened for by its colour; the lines, the
// captions and the record count stay on their own backgrounds, readable.
void TestRecordListWindow::colouredForEditingAndPrinting() {
    QFETCH(RecordListPurpose, purpose);
    QFETCH(QColor, background);
    ListDesk desk(purpose);
    RecordListWindow list(desk.state, desk.platform);
    QVERIFY(list.Load(desk.purpose));
    Drive(desk.platform, list, [&] {
        // The palette the application gives this kind of widget, not the one the window has set
        // for itself, so it still holds the standard colour when the list is tinted.
        const QColor standard = QApplication::palette(&list).color(QPalette::Window);
        if (!background.isValid()) {
            QCOMPARE(list.palette().color(QPalette::Window), standard);
            // Leaves only the lambda; VERIFY_SCRIPT below still runs for the display purpose.
            return;
        }
        // The palette alone does not ensure that a child's background is painted, so the fill flag
        // is checked along with the colour.
        QVERIFY(list.autoFillBackground());
        QCOMPARE(list.palette().color(QPalette::Window), background);
        // Children take over their parent's palette unless they have their own. These labels must
        // therefore fill their background and hold the standard colour, or the tint would show
        // behind their text.
        for (const QString& name : {u"Heading"_s, u"NumberRecords"_s, u"FileName"_s}) {
            auto* label = Find<QLabel>(list, name);
            QVERIFY2(label->autoFillBackground(), qPrintable(name));
            QCOMPARE(label->palette().color(QPalette::Window), standard);
        }
        // An item view paints its lines on Base, not on Window, so that is the role to compare
        // here.
        QCOMPARE(ListOf(list)->palette().color(QPalette::Base),
                 QApplication::palette(ListOf(list)).color(QPalette::Base));
    });
    VERIFY_SCRIPT(desk);
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestRecordListWindow)
#include "test_record_list_window.moc"
