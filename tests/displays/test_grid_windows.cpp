// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>

#include "core/program_database.h"
#include "desk.h"
#include "displays/current_summary_window.h"
#include "displays/investment_grid_figures.h"
#include "displays/investment_grid_window.h"
#include "platform/clipboard_text.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/income_figures.h"
#include "records/income_store.h"
#include "widgets/spreadsheet_grid.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// The clock time handed to each Desk. Its year makes the sale of 02/01/1993 one of this year, and
// its date is used again when figures are worked out for comparison.
const QDateTime Now(QDate(1993, 12, 31), QTime(10, 0));

// One open purchase, one sale of 1993 and one of 1991, in that order. The tests rely on the
// positions: Acme is record 1 and on row 1, and the last one shows what the summary leaves out.
QList<InvestmentRecord> Portfolio() {
    return {TestInvestment({.name = u"Acme"_s,
                            .shares = 100,
                            .buy = QDate(1992, 12, 1),
                            .buyPrice = 10,
                            .buyCommission = 15,
                            .currentPrice = 12,
                            .recordType = u"STK"_s}),
            TestInvestment({.name = u"Sold Co"_s,
                            .shares = 10,
                            .buy = QDate(1992, 6, 1),
                            .buyPrice = 20,
                            .sell = QDate(1993, 2, 1),
                            .sellPrice = 30}),
            TestInvestment({.name = u"Old Co"_s,
                            .shares = 10,
                            .buy = QDate(1990, 6, 1),
                            .buyPrice = 20,
                            .sell = QDate(1991, 2, 1),
                            .sellPrice = 10})};
}

// Both windows give their grid the same object name, so one lookup serves the summary and the
// index.
SpreadsheetGrid* GridOf(QWidget& window) {
    return Find<SpreadsheetGrid>(window, u"MainData"_s);
}

// Collects the hidden columns in rising order, so a view can be compared with a literal list.
QList<int> HiddenColumns(QWidget& window) {
    QList<int> hidden;
    SpreadsheetGrid* grid = GridOf(window);
    // Column 0 holds the record numbers as a heading and is not part of columnCount, so the loop
    // starts at 1 and includes the count itself. Starting at 0 or stopping earlier would miss the
    // last column.
    for (int c = 1; c <= grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            hidden.append(c);
    }
    return hidden;
}

// Finds a menu action by object name, which does not change with the wording of the menu. The
// callers use the result directly, so the name has to exist in the window.
QAction* ActionOf(QWidget& window, const QString& name) {
    return window.findChild<QAction*>(name);
}

} // namespace

// Drives the real windows through a Desk, which supplies the records, the state and a scripted
// platform. A test builds its desk first and a window on it next, calls Load, and then reads the
// grid, labels and actions back. VERIFY_SCRIPT at the end checks the desk's script.
class TestGridWindows : public QObject {
    Q_OBJECT

private slots:
    void summaryViewsChooseTheColumns();
    void summaryCurrentOnlyHidesTheYearToDate();
    void summaryPrintsInBlackOnWhite();
    void summaryCopiesSelectedCellsWithHeadings();
    void summaryMainMenuCloses();
    void indexShowsTheLastRecordsOfALargeFile();
    void indexDetailsSwapColumns();
    void indexEmptySearchKeepsTheLabels();
    void gridsShowChangedRecordsInTheirView();
    void gridsShowIncomeOnceThereIsIncome();
};

// Each view is a set of hidden columns over the same data. The action of the view in use is
// disabled and the other one enabled, so both are checked before and after the switch.
void TestGridWindows::summaryViewsChooseTheColumns() {
    Desk desk(Portfolio(), Now);
    CurrentSummaryWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    QCOMPARE(form.windowTitle(),
             u"Tallyport Index Listing - All Current Investments - Profit & Loss"_s);
    // The first view hides the dates and days (7 to 9) and the invested and value amounts (13 and
    // 14), leaving prices and profit. The details view brings back 7 to 9 and hides 10 to 12
    // instead.
    QCOMPARE(HiddenColumns(form), (QList<int>{7, 8, 9, 13, 14}));
    QVERIFY(!ActionOf(form, u"StdDisplay"_s)->isEnabled());
    QVERIFY(ActionOf(form, u"Details"_s)->isEnabled());

    ActionOf(form, u"Details"_s)->trigger();
    QCOMPARE(HiddenColumns(form), (QList<int>{10, 11, 12, 13, 14}));
    QCOMPARE(form.windowTitle(),
             u"Tallyport Index Listing - All Current Investments - Date Details"_s);
    QVERIFY(!ActionOf(form, u"Details"_s)->isEnabled());
    QVERIFY(ActionOf(form, u"StdDisplay"_s)->isEnabled());
    ActionOf(form, u"AmtValue"_s)->trigger();
    // Here the value in column 14 is shown, while the profit and the amount invested are hidden.
    QCOMPARE(HiddenColumns(form), (QList<int>{7, 8, 9, 12, 13}));

    // The open purchase and this year's sale; the sale of 1991 is left out.
    SpreadsheetGrid* grid = GridOf(form);
    QCOMPARE(grid->cellText(1, 2), u"Acme"_s);
    // Column 4 is the symbol column, where a record sold this year carries its mark and year.
    QCOMPARE(grid->cellText(2, 4), u"Sold 93"_s);
    QCOMPARE(grid->cellText(3, 2), QString());
    // Two records are shown, then a blank row, then the averages on row 4.
    QCOMPARE(grid->cellText(4, 2), u"Avg (Current):"_s);
    QCOMPARE(grid->rowCount(), 20); // 21 rows with the headings
    QCOMPARE(Text(form, u"Continue"_s), u"Current Investment Data Display Complete"_s);
    QCOMPARE(Text(form, u"SoldYear"_s), u" Investments Sold in 1993 =  1"_s);
    VERIFY_SCRIPT(desk);
}

void TestGridWindows::summaryCurrentOnlyHidesTheYearToDate() {
    Desk desk(Portfolio(), Now);
    CurrentSummaryWindow form(desk.state, desk.platform);
    QVERIFY(form.Load(SummarySales::CurrentOnly));
    // isVisible is true only for a label in a window that is itself shown. Without this step the
    // checks for hidden labels would pass for the wrong reason.
    desk.platform.ShowModeless(form);
    for (const QString& name : {u"SoldYear"_s, u"YTDPL"_s, u"TTLYTDPL"_s})
        QVERIFY2(!Find<QLabel>(form, name)->isVisible(), qPrintable(name));
    QVERIFY(Find<QLabel>(form, u"NoCurr"_s)->isVisible());
    // Acme alone is left, so row 2 is blank and the averages move up to row 3.
    QCOMPARE(GridOf(form)->cellText(2, 2), QString());
    QCOMPARE(GridOf(form)->cellText(3, 2), u"Avg (Current):"_s);
    VERIFY_SCRIPT(desk);
}

void TestGridWindows::summaryPrintsInBlackOnWhite() {
    Desk desk(Portfolio(), Now);
    CurrentSummaryWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    SpreadsheetGrid* grid = GridOf(form);
    // Row 1, column 12 is Acme's profit, a gain of 185, so its text has a colour of its own. The
    // next check makes sure that it is not black already, or the test would prove nothing.
    const QColor coloured = grid->cellTextColour(1, 12);
    QVERIFY(coloured != QColor(Qt::black));
    QColor whilePrinting;
    // The colour during printing lasts only for the length of the click, so it is read from inside
    // the platform's event processing. The callback holds references to grid and whilePrinting,
    // which both live until the test ends.
    desk.platform.OnProcessEvents([&] { whilePrinting = grid->cellTextColour(1, 12); });
    QVERIFY(ActionOf(form, u"ColorsOnBlack"_s)->isChecked());
    Click(form, u"PrintTheForm"_s);
    QCOMPARE(desk.platform.PrintedWindows(), QStringList{u"DCForm"_s});
    QCOMPARE(whilePrinting, QColor(Qt::black));
    // Back in colour afterwards, the tick where it was.
    QCOMPARE(grid->cellTextColour(1, 12), coloured);
    QVERIFY(ActionOf(form, u"ColorsOnBlack"_s)->isChecked());

    // Chosen from the menu, black on white stays in force and the tick moves, unlike the temporary
    // change made for printing.
    ActionOf(form, u"BlackOnWhite"_s)->trigger();
    QCOMPARE(grid->cellTextColour(1, 12), QColor(Qt::black));
    QCOMPARE(grid->cellBackgroundColour(1, 12), QColor(Qt::white));
    QVERIFY(!ActionOf(form, u"ColorsOnBlack"_s)->isChecked());
    // The grid line actions exclude each other: choosing the horizontal lines has to clear the
    // tick of the other choice.
    ActionOf(form, u"GridHor"_s)->trigger();
    QCOMPARE(grid->gridLines(), int(SpreadsheetGrid::HorizontalLines));
    QVERIFY(ActionOf(form, u"GridHor"_s)->isChecked());
    QVERIFY(!ActionOf(form, u"GridBoth"_s)->isChecked());
    VERIFY_SCRIPT(desk);
}

void TestGridWindows::summaryCopiesSelectedCellsWithHeadings() {
    Desk desk(Portfolio(), Now);
    CurrentSummaryWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    // The window is shown and the grid focused before the key press, since the copy is reached by
    // keyboard and not by calling a function.
    desk.platform.ShowModeless(form);
    SpreadsheetGrid* grid = GridOf(form);
    grid->setFocus(Qt::OtherFocusReason);
    // Model cells: row 0 is record row 1; columns 1 to 3 are Type to # Items.
    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(0, 1), grid->model()->index(1, 2)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // The record numbers come along although only two columns were selected, and the heading row
    // is put in front.
    QCOMPARE(ClipboardText(), u"NO#\tInvestment Name\t# Items\n1\tAcme\t100\n2\tSold Co\t10\n"_s);
    VERIFY_SCRIPT(desk);
}

// The button has to close the window by itself; the script check then covers what the platform was
// asked to do on the way.
void TestGridWindows::summaryMainMenuCloses() {
    Desk desk(Portfolio(), Now);
    CurrentSummaryWindow form(desk.state, desk.platform);
    QVERIFY(form.Load(SummarySales::CurrentOnly));
    desk.platform.ShowModeless(form);
    Click(form, u"ContinueCmd"_s);
    QVERIFY(!form.isVisible());
    VERIFY_SCRIPT(desk);
}

void TestGridWindows::indexShowsTheLastRecordsOfALargeFile() {
    Desk desk(NumberedInvestments(300), Now);
    // The note is scripted before the window is loaded, because loading raises it and needs the
    // answer to go on.
    desk.ExpectMessage(
        {u"Only the last 250 Investments Investments will be Searched.\r\n\r\n"
         u"You may wish to divide your investment file into several smaller files."_s,
         u"Investment Record Limit Note:"_s, MessageStyle::IconInformation},
        MessageAnswer::OK);
    InvestmentGridWindow form(desk.state, desk.platform);
    // A default selection stands for the whole file, which the title further down confirms.
    form.SetSelection(RecordSelection());
    QVERIFY(form.Load());
    SpreadsheetGrid* grid = GridOf(form);
    // 250 records, a blank row and the three rows for averages and totals. The heading row is not
    // counted.
    QCOMPARE(grid->rowCount(), 254);
    // The first record kept is 300 - 250 + 1 = 51. Rows start again at 1, but column 0 keeps the
    // number from the file.
    QCOMPARE(grid->cellText(1, 0), u" 51"_s);
    QCOMPARE(grid->cellText(250, 0), u" 300"_s);
    QCOMPARE(grid->cellText(250, 2), u"Investment 300"_s);
    QCOMPARE(form.windowTitle(), u"Tallyport - Investments On File"_s);
    QCOMPARE(Text(form, u"NoItems"_s), u" 250"_s);
    QCOMPARE(Text(form, u"Continue"_s), u"Selected Investment Data Display Complete"_s);
    VERIFY_SCRIPT(desk);

    // A begin-at within the last 250 needs no note.
    RecordSelection from100;
    from100.Kind = SelectionKind::BeginAt;
    // Records 100 to 300 are 201 in number and fit within the limit, so no further message is
    // scripted for the second window.
    from100.SelectedRecord = 100;
    InvestmentGridWindow second(desk.state, desk.platform);
    second.SetSelection(from100);
    QVERIFY(second.Load());
    QCOMPARE(GridOf(second)->cellText(1, 0), u" 100"_s);
    VERIFY_SCRIPT(desk);
}

// No selection is set, so this also covers loading with the window's own default. The day count in
// column 6 and the purchase commission in column 8 give way to the dates in columns 4 and 5, and
// the other way round.
void TestGridWindows::indexDetailsSwapColumns() {
    Desk desk(Portfolio(), Now);
    InvestmentGridWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    QCOMPARE(HiddenColumns(form), (QList<int>{6, 8, 10}));
    QVERIFY(ActionOf(form, u"DetailsOff"_s)->isChecked());
    ActionOf(form, u"DetailsOn"_s)->trigger();
    QCOMPARE(HiddenColumns(form), (QList<int>{4, 5}));
    QVERIFY(!ActionOf(form, u"DetailsOff"_s)->isChecked());
    QVERIFY(ActionOf(form, u"DetailsOn"_s)->isChecked());
    VERIFY_SCRIPT(desk);
}

void TestGridWindows::indexEmptySearchKeepsTheLabels() {
    Desk desk(Portfolio(), Now);
    RecordSelection search;
    search.Kind = SelectionKind::Search;
    search.SearchText = u"ZZZ"_s;
    InvestmentGridWindow form(desk.state, desk.platform);
    form.SetSelection(search);
    // Finding nothing is not a failure: Load still returns true and the window opens with an empty
    // grid.
    QVERIFY(form.Load());
    QCOMPARE(GridOf(form)->cellText(1, 2), QString());
    // These are the texts the labels have before any figures are filled in. An empty result has to
    // leave them alone instead of writing zeros.
    for (const auto& [name, text] : {std::pair{u"NoItems"_s, u"# Items"_s},
                                     {u"NoCurr"_s, u"# Curr"_s},
                                     {u"TTLInvest"_s, u"TTL Inv"_s},
                                     {u"TTLRec"_s, u"TTL Rec"_s},
                                     {u"AmtCurr"_s, u"TTL Cur"_s}})
        QCOMPARE(Text(form, name), text);
    QCOMPARE(form.windowTitle(), u"Tallyport Index Listing - Based on the Search String: ZZZ"_s);
    VERIFY_SCRIPT(desk);
}

void TestGridWindows::gridsShowIncomeOnceThereIsIncome() {
    Desk desk(Portfolio(), Now);
    const auto labelShown = [](QWidget& form) {
        return Find<QLabel>(form, u"TTLIncome"_s)->isVisible();
    };
    // The column count without income is kept here, outside the block, because the window it is
    // read from is gone before the income is stored.
    int designedColumns = 0;
    {
        CurrentSummaryWindow summary(desk.state, desk.platform);
        QVERIFY(summary.Load());
        desk.platform.ShowModeless(summary);
        QVERIFY(!labelShown(summary));
        designedColumns = GridOf(summary)->columnCount();
    }
    {
        // The database lives in its own block so that it is closed again before the windows read
        // the income.
        ProgramDatabase database;
        QVERIFY(database.Open(desk.state.ProgramDir));
        IncomeEntry entry;
        entry.date = QDate(1993, 6, 1);
        // The name is in small letters on purpose: it has to be matched with the record "Acme"
        // regardless of case.
        entry.security = u"acme"_s;
        entry.amount = M(20);
        QVERIFY(StoreIncome(database, entry));
    }
    std::vector<IncomeEntry> income;
    // Loads the stored income for the expected figures below, so that they are worked out from the
    // same entries the window reads.
    QVERIFY(LoadIncome(desk.state.ProgramDir, income));
    CurrentSummaryWindow summary(desk.state, desk.platform);
    QVERIFY(summary.Load());
    desk.platform.ShowModeless(summary);
    QVERIFY(labelShown(summary));
    // The income columns are added after the designed ones, so the first of them has the index
    // SummaryColumn::Count.
    QCOMPARE(GridOf(summary)->columnCount(), designedColumns + int(IncomeColumn::Count));
    // The records carry numbers 1 to 3 as in the file. The income is passed by address, so the
    // list has to live through the call.
    const CurrentSummaryFigures figures = CurrentSummary(
        {{1, Portfolio()[0]}, {2, Portfolio()[1]}, {3, Portfolio()[2]}}, Now.date(), true, &income);
    for (int c = SummaryColumn::Count; c < int(SummaryColumn::Count) + int(IncomeColumn::Count);
         ++c)
        QCOMPARE(GridOf(summary)->cellText(1, c), figures.grid.Text(1, c));
    VERIFY_FIGURES_SHOWN(summary, figures.labels);

    InvestmentGridWindow index(desk.state, desk.platform);
    QVERIFY(index.Load());
    desk.platform.ShowModeless(index);
    QVERIFY(labelShown(index));
    // In the index, too, the income follows the last regular column. The amount is the whole of
    // what is stored so far, on the row of the open purchase.
    QCOMPARE(GridOf(index)->cellText(1, IndexColumn::Count), u"$20.00"_s);

    // Income changed while they are open shows in both.
    {
        ProgramDatabase database;
        QVERIFY(database.Open(desk.state.ProgramDir));
        IncomeEntry more;
        more.date = QDate(1993, 7, 1);
        more.security = u"Acme"_s;
        more.amount = M(5);
        QVERIFY(StoreIncome(database, more));
    }
    // Storing the entry alone does not tell the open windows, so the change is announced here. The
    // events are then processed before looking, to let both grids refresh.
    desk.state.Portfolio.IncomeChanged();
    QCoreApplication::processEvents();
    // The stored amounts of 20 and 5 add up, although one entry says "acme" and the other "Acme".
    QCOMPARE(GridOf(index)->cellText(1, IndexColumn::Count), u"$25.00"_s);
    QCOMPARE(GridOf(summary)->cellText(1, SummaryColumn::Count), u"$25.00"_s);
    VERIFY_SCRIPT(desk);
}

// Creates the application object that widgets need before running the tests. The class is complete
// at this point, so a slot may be defined further down.
QTEST_MAIN(TestGridWindows)

// Both grids follow a change of the records in the view chosen, on the cell
// the user was on, and close once the file holds no records.
void TestGridWindows::gridsShowChangedRecordsInTheirView() {
    Desk desk(Portfolio(), Now);
    CurrentSummaryWindow summary(desk.state, desk.platform);
    QVERIFY(summary.Load());
    desk.platform.ShowModeless(summary);
    // Both windows are moved away from their first view, and the cursors are put on different
    // rows. A refresh that fell back to the defaults would show up in the checks below.
    ActionOf(summary, u"Details"_s)->trigger();
    GridOf(summary)->setCurrentCell(1, 2);
    InvestmentGridWindow index(desk.state, desk.platform);
    QVERIFY(index.Load());
    desk.platform.ShowModeless(index);
    ActionOf(index, u"DetailsOn"_s)->trigger();
    GridOf(index)->setCurrentCell(2, IndexColumn::Name);

    QList<InvestmentRecord> records = Portfolio();
    records[0].Name = u"Acme Renamed"_s;
    // WriteRecord takes the one-based record number, so record 1 goes with element 0 of the list.
    QVERIFY(desk.state.Portfolio.WriteRecord(1, records[0]));
    // The windows are expected to follow once the pending events have run, so no direct call to
    // reload them is made.
    QCoreApplication::processEvents();
    QCOMPARE(GridOf(summary)->cellText(1, 2), u"Acme Renamed"_s);
    QCOMPARE(HiddenColumns(summary), (QList<int>{10, 11, 12, 13, 14}));
    QCOMPARE(summary.windowTitle(),
             u"Tallyport Index Listing - All Current Investments - Date Details"_s);
    QCOMPARE(GridOf(summary)->currentRow(), 1);
    QCOMPARE(GridOf(summary)->currentColumn(), 2);
    QCOMPARE(GridOf(index)->cellText(1, IndexColumn::Name), u"Acme Renamed"_s);
    QCOMPARE(HiddenColumns(index), (QList<int>{4, 5}));
    QCOMPARE(GridOf(index)->currentRow(), 2);
    QCOMPARE(GridOf(index)->currentColumn(), IndexColumn::Name);

    // Deletes from the last record to the first, so the numbers still to come stay valid even if
    // later records move up.
    for (int n = 3; n >= 1; --n)
        QVERIFY(desk.state.Portfolio.DeleteRecord(n));
    QCoreApplication::processEvents();
    QVERIFY(!summary.isVisible());
    QVERIFY(!index.isVisible());
    VERIFY_SCRIPT(desk);
}

#include "test_grid_windows.moc"
