// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QApplication>
#include <QCheckBox>

#include "desk.h"
#include "displays/investment_grid_window.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "reports/record_selection_window.h"
#include "widgets/masked_entry_field.h"
#include "widgets/spreadsheet_grid.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the record selection windows through their real fields and buttons and checks what they
// ask, store, open or hand on. Each test builds its own desk, a window over thirty records at this
// fixed time, so no choice carries over from one test to the next. A message box is announced with
// its answer before the action that raises it. The display window opens a grid that the tests read
// back, while the graph and print windows pass a RecordSelection to an opener, which the desk can
// capture.
const QDateTime Now(QDate(1993, 12, 31), QTime(10, 0));

// List positions count from 0 and record numbers from 1, so the renamed records are 5 and 21 and
// the changed symbol belongs to record 8. A search for "sto" in names must therefore find 5 and 21
// but not 8.
QList<InvestmentRecord> Records() {
    QList<InvestmentRecord> records = NumberedInvestments(30);
    records[4].Name = u"My Stock"_s;
    records[20].Name = u"Stone Ltd"_s;
    records[7].Symbol = u"STO"_s;
    return records;
}

// Replaces the content of a field as a user would. Type is given no widget, so the window must be
// active and the field focused first; selecting all makes the new text take the place of the old
// instead of joining it.
void TypeInto(QWidget& window, const QString& field, const QString& text) {
    auto* entry = Find<MaskedEntryField>(window, field);
    // The grid a choice opened may have become the active window.
    QApplication::setActiveWindow(&window);
    entry->setFocus(Qt::OtherFocusReason);
    entry->selectAll();
    Type(text);
}

// A selection window shown as the main window shows it, whose opener keeps
// what it was handed.
template <class Window> struct SelectionDesk : Desk {
    // The base is built first, so state and platform exist before the window that is given them.
    // The request has to load before the window is shown; if loading fails, QVERIFY records the
    // failure and leaves the constructor with the window still hidden.
    explicit SelectionDesk(const SelectionRequest& request = {}) : Desk(Records(), Now) {
        QVERIFY(window.Load(request));
        platform.ShowModeless(window);
    }
    // Puts a recorder in place of whatever would open the graph or print. Call it before the first
    // choice, since only selections made afterwards are kept, in the order in which they were
    // made.
    void CaptureRuns() {
        window.SetSelectionOpener([this](const RecordSelection& selection) {
            runs.append(selection);
            kinds.append(selection.Kind);
        });
    }
    Window window{state, platform};
    QList<RecordSelection> runs;
    QList<SelectionKind> kinds;
};

// The blank put before the count joins the one that ends the sentence part, giving "currently  30"
// with two blanks. The full stop is a parameter because the wording for the graph has one and that
// for the display does not.
Message NotValid(int count, bool fullStop) {
    return {u"Beginning Record Selected is not Valid, please try again.  There are currently "_s +
                QString::number(count).prepend(u' ') + u" records in the active File"_s +
                (fullStop ? u"."_s : QString()),
            u"Begin Record Error"_s, MessageStyle::IconExclamation};
}

} // namespace

class TestRecordSelectionWindow : public QObject {
    Q_OBJECT

private slots:
    void beginAtRefusesOneAndEmptyAndAcceptsTheLast();
    void allRecordsAsksAboutATypedNumber();
    void searchRefusals();
    void searchOpensTheGridAndHidesTheWindow();
    void changedRecordsKeepTheChoiceAndFollowInTheGrid();
    void labelsToggleTheirBoxes();
    void enterPressesTheButtonForWhatWasTyped();
    void graphAndPrintKeepTheirOwnKind();
    void printSearchUsesItsOwnBeginAt();
    void beginAtEntryCheckOfTheGraphAndPrintVariants();
};

// Covers both edges of the range: 1 and an empty field are refused with the same message and open
// no grid, while 30, the number of the last record, is accepted.
void TestRecordSelectionWindow::beginAtRefusesOneAndEmptyAndAcceptsTheLast() {
    SelectionDesk<RecordSelectionWindow> desk;
    desk.ExpectMessage(NotValid(30, false), MessageAnswer::OK);
    TypeInto(desk.window, u"BegRecNo"_s, u"1"_s);
    Click(desk.window, u"PrintBeginAt"_s);
    QVERIFY(!desk.window.OpenDisplay());
    Find<MaskedEntryField>(desk.window, u"BegRecNo"_s)->clear();
    desk.ExpectMessage(NotValid(30, false), MessageAnswer::OK);
    Click(desk.window, u"PrintBeginAt"_s);
    VERIFY_SCRIPT(desk);

    TypeInto(desk.window, u"BegRecNo"_s, u"30"_s);
    Click(desk.window, u"PrintBeginAt"_s);
    InvestmentGridWindow* grid = desk.window.OpenDisplay();
    QVERIFY(grid);
    QCOMPARE(desk.state.Selection.Kind, SelectionKind::BeginAt);
    QCOMPARE(desk.state.Selection.SelectedRecord, 30);
    // Row 1 is the first record row and column 0 holds the record number, so the grid starts at
    // record 30 rather than at the top of the file.
    QCOMPARE(Find<SpreadsheetGrid>(*grid, u"MainData"_s)->cellText(1, 0), u" 30"_s);
    // The selection stays open for another choice.
    QVERIFY(desk.window.isVisible());
    VERIFY_SCRIPT(desk);
}

// A number left in the field contradicts the wish to see all records, so the window asks first.
// Cancel opens nothing and keeps the 25; OK clears the field, stores the choice and opens a grid
// with all 30 records.
void TestRecordSelectionWindow::allRecordsAsksAboutATypedNumber() {
    SelectionDesk<RecordSelectionWindow> desk;
    const Message question{
        u"You have indicated that you wish to begin at record ' 25'.  Click on 'OK' to ignore "
        u"this record number and display the entire file.\r\n\r\nElse... Click on 'Cancel' and "
        u"then on the 'Begin At' command button."_s,
        u"Display Record Selection"_s, MessageStyle::OKCancel | MessageStyle::IconQuestion};
    TypeInto(desk.window, u"BegRecNo"_s, u"25"_s);
    desk.ExpectMessage(question, MessageAnswer::Cancel);
    Click(desk.window, u"ViewAllCmd"_s);
    QVERIFY(!desk.window.OpenDisplay());
    QCOMPARE(Text(desk.window, u"BegRecNo"_s), u"25"_s);

    desk.ExpectMessage(question, MessageAnswer::OK);
    Click(desk.window, u"ViewAllCmd"_s);
    QCOMPARE(Text(desk.window, u"BegRecNo"_s), QString());
    QCOMPARE(desk.state.Selection.Kind, SelectionKind::AllRecords);
    QVERIFY(desk.window.OpenDisplay());
    QCOMPARE(Text(*desk.window.OpenDisplay(), u"NoItems"_s), u" 30"_s);

    // A search text typed is asked about too.
    TypeInto(desk.window, u"TextInput"_s, u"sto"_s);
    desk.ExpectMessage(
        {u"You have indicated that you wish to search based on the string 'STO'.  Click on "
         u"'OK' to ignore the character search and display the entire file.\r\n\r\nElse... "
         u"Click on 'Cancel' and then on the 'Execute Data Search' command button."_s,
         u"Display Record Selection"_s, MessageStyle::OKCancel | MessageStyle::IconQuestion},
        MessageAnswer::Cancel);
    Click(desk.window, u"ViewAllCmd"_s);
    // The message quotes the search text in capitals, but the field keeps it as typed after
    // Cancel. The grid from the earlier OK is still there, so OpenDisplay would tell nothing here.
    QCOMPARE(Text(desk.window, u"TextInput"_s), u"sto"_s);
    VERIFY_SCRIPT(desk);
}

void TestRecordSelectionWindow::searchRefusals() {
    SelectionDesk<RecordSelectionWindow> desk;
    const Message length{
        u"Record Search String Must Be Minimum of 2 Characters and Maximum of 10."_s,
        u"Please Note"_s, MessageStyle::IconExclamation};
    // One and eleven characters lie just outside the allowed lengths of 2 to 10.
    for (const QString& text : {u"s"_s, u"abcdefghijk"_s}) {
        TypeInto(desk.window, u"TextInput"_s, text);
        desk.ExpectMessage(length, MessageAnswer::OK);
        Click(desk.window, u"ViewSelectCmd"_s);
    }
    // This text has a valid length, so the refusal that follows can only come from the cleared
    // boxes.
    TypeInto(desk.window, u"TextInput"_s, u"sto"_s);
    for (const QString& box : {u"IName"_s, u"ISyear"_s, u"IBYear"_s})
        Find<QCheckBox>(desk.window, box)->setChecked(false);
    desk.ExpectMessage({u"Error!  No search fields were checked.  Please choose one or more and "
                        u"try again."_s,
                        u"Search Field Error"_s, MessageStyle::IconExclamation},
                       MessageAnswer::OK);
    Click(desk.window, u"ViewSelectCmd"_s);
    QVERIFY(!desk.window.OpenDisplay());
    QVERIFY(desk.window.isVisible());
    VERIFY_SCRIPT(desk);
}

// A search hides the selection window behind its grid, unlike "Begin At", and the grid's SelectNew
// button brings it back.
void TestRecordSelectionWindow::searchOpensTheGridAndHidesTheWindow() {
    SelectionDesk<RecordSelectionWindow> desk;
    for (const QString& box : {u"ISyear"_s, u"IBYear"_s})
        Find<QCheckBox>(desk.window, box)->setChecked(false);
    // The blanks around the text are dropped and the letters are turned into capitals before the
    // search is stored. The match ignores case, since "STO" finds "My Stock" and "Stone Ltd".
    TypeInto(desk.window, u"TextInput"_s, u" sto "_s);
    Click(desk.window, u"ViewSelectCmd"_s);
    InvestmentGridWindow* grid = desk.window.OpenDisplay();
    QVERIFY(grid);
    QVERIFY(!desk.window.isVisible());
    QCOMPARE(desk.state.Selection.Kind, SelectionKind::Search);
    QCOMPARE(desk.state.Selection.SearchText, u"STO"_s);
    // Names holding the letters, not the record whose symbol alone does.
    SpreadsheetGrid* cells = Find<SpreadsheetGrid>(*grid, u"MainData"_s);
    QCOMPARE(cells->cellText(1, 0), u" 5"_s);
    QCOMPARE(cells->cellText(2, 0), u" 21"_s);
    QCOMPARE(cells->cellText(3, 0), QString());
    Click(*grid, u"SelectNew"_s);
    QVERIFY(desk.window.isVisible());
    VERIFY_SCRIPT(desk);
}

// The window and its grid stay while records change: the search typed is
// kept, the grid shows what the search now finds, and both close once the
// file holds no records.
void TestRecordSelectionWindow::changedRecordsKeepTheChoiceAndFollowInTheGrid() {
    SelectionDesk<RecordSelectionWindow> desk;
    for (const QString& box : {u"ISyear"_s, u"IBYear"_s})
        Find<QCheckBox>(desk.window, box)->setChecked(false);
    TypeInto(desk.window, u"TextInput"_s, u"sto"_s);
    Click(desk.window, u"ViewSelectCmd"_s);
    InvestmentGridWindow* grid = desk.window.OpenDisplay();
    QVERIFY(grid);
    const int count = desk.state.RecordCount();

    QVERIFY(desk.state.Portfolio.AppendRecord(TestInvestment({.name = u"Stockton"_s})));
    // Pending events run before the grid is read, because its refresh need not be finished when
    // AppendRecord returns.
    QCoreApplication::processEvents();
    SpreadsheetGrid* cells = Find<SpreadsheetGrid>(*grid, u"MainData"_s);
    // The new record is number 31 and becomes the third match after 5 and 21, in the row that
    // would otherwise be blank.
    QCOMPARE(cells->cellText(3, 0), QString::number(count + 1).prepend(u' '));
    QCOMPARE(Text(desk.window, u"TextInput"_s), u"sto"_s);
    QVERIFY(grid->isVisible());

    // Deleting from the end means that n is the number of the last record at each step, whatever a
    // deletion does to the numbers after it.
    for (int n = count + 1; n >= 1; --n)
        QVERIFY(desk.state.Portfolio.DeleteRecord(n));
    QCoreApplication::processEvents();
    QVERIFY(!grid->isVisible());
    QVERIFY(!desk.window.isVisible());
    VERIFY_SCRIPT(desk);
}

// A click on a label flips its box in either direction: ISyear starts checked and goes off and on
// again, while IRtype starts unchecked and goes on.
void TestRecordSelectionWindow::labelsToggleTheirBoxes() {
    SelectionDesk<RecordSelectionWindow> desk;
    auto* sold = Find<QCheckBox>(desk.window, u"ISyear"_s);
    QVERIFY(sold->isChecked());
    Click(desk.window, u"SSSYear"_s);
    QVERIFY(!sold->isChecked());
    Click(desk.window, u"SSSYear"_s);
    QVERIFY(sold->isChecked());
    QVERIFY(!Find<QCheckBox>(desk.window, u"IRtype"_s)->isChecked());
    Click(desk.window, u"SSRecType"_s);
    QVERIFY(Find<QCheckBox>(desk.window, u"IRtype"_s)->isChecked());
    VERIFY_SCRIPT(desk);
}

// Enter stands for a different button as the fields fill up. With nothing typed it takes all
// records, with 12 in the number field it begins there, and with "Inv" typed as well it searches.
void TestRecordSelectionWindow::enterPressesTheButtonForWhatWasTyped() {
    SelectionDesk<GRRecSelectForm> desk({.graph = GraphKind::Profit});
    desk.CaptureRuns();
    QCOMPARE(desk.window.windowTitle(),
             u"Tallyport Investment Selection / Profit and Loss Graph"_s);
    Find<MaskedEntryField>(desk.window, u"TextInput"_s)->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_Return);
    TypeInto(desk.window, u"BegRecNo"_s, u"12"_s);
    Press(Qt::Key_Return);
    TypeInto(desk.window, u"TextInput"_s, u"Inv"_s);
    Press(Qt::Key_Return);
    QCOMPARE(desk.kinds, (QList<SelectionKind>{SelectionKind::AllRecords, SelectionKind::BeginAt,
                                               SelectionKind::Search}));
    QCOMPARE(desk.runs[1].SelectedRecord, 12);
    QCOMPARE(desk.runs[2].Kind, SelectionKind::Search);
    // The graph's search begins at the number typed.
    QCOMPARE(desk.runs[2].SelectedRecord, 12);
    VERIFY_SCRIPT(desk);
}

// The kind handed to the opener comes from the button pressed and not from the program's shared
// selection. A second click gives the same result, and the window's request and title stay as
// loaded.
void TestRecordSelectionWindow::graphAndPrintKeepTheirOwnKind() {
    SelectionDesk<GRRecSelectForm> desk({.graph = GraphKind::Profit});
    desk.CaptureRuns();
    // Another command's choice meanwhile is not this window's.
    desk.state.Selection.Kind = SelectionKind::ProfitYear;
    Click(desk.window, u"PrintAllCmd"_s);
    Click(desk.window, u"PrintAllCmd"_s);
    QCOMPARE(desk.kinds,
             (QList<SelectionKind>{SelectionKind::AllRecords, SelectionKind::AllRecords}));
    QCOMPARE(desk.window.Request().graph, GraphKind::Profit);
    QCOMPARE(desk.window.windowTitle(),
             u"Tallyport Investment Selection / Profit and Loss Graph"_s);

    SelectionDesk<PTRecSelectForm> print({.report = ReportKind::Detail});
    print.CaptureRuns();
    QCOMPARE(print.window.windowTitle(),
             u"Tallyport Investment Selection / Detail Investment Print"_s);
    Click(print.window, u"PrintAllCmd"_s);
    QCOMPARE(print.kinds, QList<SelectionKind>{SelectionKind::AllRecords});
    QCOMPARE(print.window.Request().report, ReportKind::Detail);
    // All records means starting at record 1.
    QCOMPARE(print.runs[0].SelectedRecord, 1);
    VERIFY_SCRIPT(desk);
    VERIFY_SCRIPT(print);
}

// With the number field empty a print search starts at record 1, even though the shared selection
// still says 20.
void TestRecordSelectionWindow::printSearchUsesItsOwnBeginAt() {
    SelectionDesk<PTRecSelectForm> desk({.report = ReportKind::Listing});
    desk.CaptureRuns();
    // A display's earlier "Begin At 20" is the program's last selection.
    desk.state.Selection.Kind = SelectionKind::BeginAt;
    desk.state.Selection.SelectedRecord = 20;
    TypeInto(desk.window, u"TextInput"_s, u"investment"_s);
    Click(desk.window, u"PrintSelectCmd"_s);
    QCOMPARE(desk.runs.size(), 1);
    QCOMPARE(desk.runs[0].SelectedRecord, 1);
    // The captured selection is also run through the print reader, so the test covers the records
    // reached and not just the stored number. A start at 20 could not give 1 as the first match.
    const SelectedRecords selected =
        SelectRecords(desk.state.Portfolio.Reader(), desk.state.RecordCount(), desk.runs[0],
                      SelectionReader::Print);
    QCOMPARE(selected.numbers.front(), 1);
    QCOMPARE(desk.kinds, QList<SelectionKind>{SelectionKind::Search});
    VERIFY_SCRIPT(desk);
}

// The graph and print windows check the number as soon as the focus leaves its field, before any
// button is pressed. For print, 31 is one past the last record: it is refused and the field is
// cleared, while 30 stays.
void TestRecordSelectionWindow::beginAtEntryCheckOfTheGraphAndPrintVariants() {
    SelectionDesk<PTRecSelectForm> desk({.report = ReportKind::Listing});
    desk.CaptureRuns();
    TypeInto(desk.window, u"BegRecNo"_s, u"31"_s);
    desk.ExpectMessage({u"Beginning Record Selected is invalid for active data file.  There are "
                        u"currently  30 records in the active File"_s,
                        u"Begin Record Error"_s, MessageStyle::IconExclamation},
                       MessageAnswer::OK);
    Find<MaskedEntryField>(desk.window, u"TextInput"_s)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(Text(desk.window, u"BegRecNo"_s), QString());
    TypeInto(desk.window, u"BegRecNo"_s, u"30"_s);
    Find<MaskedEntryField>(desk.window, u"TextInput"_s)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(Text(desk.window, u"BegRecNo"_s), u"30"_s);
    VERIFY_SCRIPT(desk);

    // The graph refuses 1 at the same moment but with its own wording. No opener is captured,
    // because this part makes no choice.
    SelectionDesk<GRRecSelectForm> graph({.graph = GraphKind::Fees});
    TypeInto(graph.window, u"BegRecNo"_s, u"1"_s);
    graph.ExpectMessage({u"Beginning Record Selected is invalid for the active data file.  There "
                         u"are currently  30 records in the active data File."_s,
                         u"Begining Record Error"_s, MessageStyle::IconExclamation},
                        MessageAnswer::OK);
    Find<MaskedEntryField>(graph.window, u"TextInput"_s)->setFocus(Qt::OtherFocusReason);
    VERIFY_SCRIPT(graph);
}

// These tests create widgets and move the focus, so they need the application object that this
// macro sets up.
QTEST_MAIN(TestRecordSelectionWindow)
#include "test_record_selection_window.moc"
