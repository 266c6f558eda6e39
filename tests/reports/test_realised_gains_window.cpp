// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QApplication>
#include <QItemSelectionModel>

#include "app/settings_file.h"
#include "desk.h"
#include "platform/clipboard_text.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "reports/print_status_window.h"
#include "reports/realised_gains_window.h"
#include "reports/report_pages.h"
#include "widgets/masked_entry_field.h"
#include "widgets/spreadsheet_grid.h"
#include "widgets/window_placement.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// The clock given to the desk. It makes 2027 the year the window opens on, a year in which none of
// the records closes, so each test has to enter 2026 itself.
const QDateTime Now(QDate(2027, 1, 3), QTime(10, 0));

// One flagged loss and one long-term gain, both closed in 2026. Record 2 is bought 19 days after
// the loss is sold and stays open, so it appears as the reason for the flag and not as a lot.
QList<InvestmentRecord> Records() {
    return {
        TestInvestment({.name = u"Acme Corp"_s,
                        .shares = 100,
                        .buy = QDate(2025, 9, 10),
                        .buyPrice = 20,
                        .buyCommission = 5,
                        .sell = QDate(2026, 6, 1),
                        .sellPrice = 15,
                        .sellCommission = 5}),
        TestInvestment(
            {.name = u"Acme Corp"_s, .shares = 100, .buy = QDate(2026, 6, 20), .buyPrice = 16}),
        TestInvestment({.name = u"Long Win"_s,
                        .shares = 10,
                        .buy = QDate(2020, 1, 2),
                        .buyPrice = 10,
                        .sell = QDate(2026, 2, 3),
                        .sellPrice = 12}),
    };
}

// The desk's records with their numbers counted from 1. The tests pass them straight to the core
// functions to get the values that the window should show.
QList<NumberedRecord> Numbered() {
    QList<NumberedRecord> numbered;
    const QList<InvestmentRecord> records = Records();
    for (int i = 0; i < records.size(); ++i)
        numbered << NumberedRecord{i + 1, records.at(i)};
    return numbered;
}

// Compares the grid with the contents cell by cell. Row 0 of the contents holds the headings,
// which the grid does not count as a row, hence the 1 taken off. A failed QCOMPARE leaves this
// helper but not the test that called it.
void ExpectGridShows(RealisedGainsWindow& window, const GridContents& expected) {
    auto* grid = Find<SpreadsheetGrid>(window, u"GainsGrid"_s);
    QCOMPARE(grid->rowCount(), expected.rowCount - 1);
    // The heading row is compared from column 1 on; its corner cell is left out.
    for (int r = 0; r < expected.rowCount; ++r)
        for (int c = r == 0 ? 1 : 0; c < expected.columnCount(); ++c)
            QCOMPARE(grid->cellText(r, c), expected.Text(r, c));
}

// Enters a year as a user would. Type and Press are given no widget, so the field needs the focus
// first, and selecting its text makes the typing replace the year shown. Return commits the entry.
void EnterYear(RealisedGainsWindow& window, const QString& year) {
    auto* field = Find<MaskedEntryField>(window, u"YearSelected"_s);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    Type(year);
    Press(Qt::Key_Return);
}

} // namespace

// GainsForm shows the core's gains for the year typed, copies them and
// prints them through the print window.
class TestRealisedGainsWindow : public QObject {
    Q_OBJECT

private slots:
    void showsTheYearTyped();
    void copiesTheCells();
    void printsThroughThePrintWindow();
};

void TestRealisedGainsWindow::showsTheYearTyped() {
    Desk desk(Records(), Now);
    RealisedGainsWindow window(desk.state, desk.platform);
    QVERIFY(window.Load());
    // The steps run while the window is open and finish with a click on RtnMain; the check after
    // Drive confirms that this closed it.
    Drive(desk.platform, window, [&] {
        // This year: nothing closed yet.
        QCOMPARE(window.YearShown(), 2027);
        QCOMPARE(Text(window, u"WashNote"_s), u"No investment was closed in 2027."_s);

        // Two digits are enough: 26 is taken as 2026, and the field must then show all four.
        EnterYear(window, u"26"_s);
        // The expected values come from the same core functions, so this test is about what the
        // window displays. The figures themselves are worked by hand in the test of the core.
        const RealisedGains gains = RealisedGainsOf(Numbered(), 2026);
        QCOMPARE(window.YearShown(), 2026);
        QCOMPARE(Text(window, u"YearSelected"_s), u"2026"_s);
        QCOMPARE(window.windowTitle(), u"Realised Gains for a Tax Year"_s);
        ExpectGridShows(window, RealisedGainsGrid(gains));
        const GainsSummary summary = RealisedGainsSummary(gains);
        QCOMPARE(Text(window, u"ShortTotal"_s), summary.shortTotal);
        QCOMPARE(Text(window, u"LongTotal"_s), summary.longTotal);
        QCOMPARE(Text(window, u"YearTotal"_s), summary.yearTotal);
        QCOMPARE(Text(window, u"WashNote"_s), summary.washNote);
        // The short-term total is the loss of 510 and takes the loss colour; the long-term total
        // is a gain and keeps the normal one.
        QCOMPARE(TextColour(window, u"ShortTotal"_s), QColor(TextColours::Loss));
        QCOMPARE(TextColour(window, u"LongTotal"_s), QColor(TextColours::Normal));

        // A year outside the program's range changes nothing.
        EnterYear(window, u"1899"_s);
        // 1899 is one below the lowest year accepted. The gains of 2026 stay, and the focus stays
        // in the field so that the entry can be corrected.
        QCOMPARE(window.YearShown(), 2026);
        QCOMPARE(FocusedName(), u"YearSelected"_s);
        Click(window, u"RtnMain"_s);
    });
    QVERIFY(!window.isVisible());
    VERIFY_SCRIPT(desk);
}

void TestRealisedGainsWindow::copiesTheCells() {
    Desk desk(Records(), Now);
    RealisedGainsWindow window(desk.state, desk.platform);
    QVERIFY(window.Load());
    Drive(desk.platform, window, [&] {
        EnterYear(window, u"2026"_s);
        // Taken after the year has been entered, because the texts below are compared with the
        // cells of 2026.
        const GridContents& cells = window.Contents();
        // Nothing selected: the whole grid.
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        // The copy starts at row 1, below the headings in row 0, and at column 0, which holds the
        // shares and the name.
        QCOMPARE(ClipboardText(),
                 CellsAsTabText(cells, 1, 0, cells.rowCount - 1, cells.columnCount() - 1));
        QVERIFY(ClipboardText().contains(u"100 Acme Corp\t09/10/2025\t06/01/2026"_s));

        auto* grid = Find<SpreadsheetGrid>(window, u"GainsGrid"_s);
        grid->setFocus(Qt::OtherFocusReason);
        // Model indexes leave out the heading row and the first column of the contents. Model rows
        // 0 to 1 and columns 3 to 5 are therefore rows 1 to 2 and columns 4 to 6 in the expected
        // text, whose range begins at column 0 so that each line still names its lot.
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(0, 3), grid->model()->index(1, 5)),
            QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(ClipboardText(), CellsAsTabText(cells, 1, 0, 2, 6, {1, 2, 3}));
        Click(window, u"RtnMain"_s);
    });
    VERIFY_SCRIPT(desk);
}

void TestRealisedGainsWindow::printsThroughThePrintWindow() {
    Desk desk(Records(), Now);
    // Settings is replaced as a whole just below, so the active path is read first and set again
    // afterwards.
    const QString active = desk.state.ActiveDataFile();
    desk.state.Settings = CreateOrRefreshSettings(desk.state.ProgramDir, Now).record1;
    desk.state.SetActiveDataFile(active);
    // Gives the stored print record its file and fonts before the window opens. The settings must
    // have been created by then, since this changes a record among them.
    QVERIFY(UpdateSettingsRecord(desk.state.ProgramDir, IndexPrintRecord, [&](SettingsRecord& r) {
        r.FilePath = active;
        r.BodyFontName = u"DejaVu Sans Mono"_s;
        r.TitleFontName = u"DejaVu Serif"_s;
    }));
    SettingsRecord settings;
    // Read back after the change, so that the report expected below is laid out with the settings
    // stored for printing.
    QVERIFY(ReadSettingsRecord(desk.state.ProgramDir, IndexPrintRecord, settings));

    RealisedGainsWindow window(desk.state, desk.platform);
    QVERIFY(window.Load());
    QString caption;
    Drive(desk.platform, window, [&] {
        EnterYear(window, u"2026"_s);
        // The handler must be in place before PrintIt is clicked, because that click opens the
        // modal print window the handler acts on.
        desk.platform.OnModal([&](QDialog& print) {
            caption = print.windowTitle();
            Click(print, u"PrintItCmd"_s);
            return 0;
        });
        Click(window, u"PrintIt"_s);
        Click(window, u"RtnMain"_s);
    });
    // The gains window is itself on the list, followed by the print window it opened; a message
    // box on the way would appear here as a further entry.
    QCOMPARE(desk.platform.ModalWindows(), (QStringList{u"GainsForm"_s, u"PrintStatus"_s}));
    QCOMPARE(caption, RealisedGainsTitle(2026));

    // Builds the expected pages directly, from the same mode, year, file, date and settings, so a
    // value lost on the way through the print window shows as a difference in the text.
    ReportRequest request;
    request.reportMode = ReportModeOf(ReportKind::RealisedGains, SelectionKind::AllRecords);
    request.analysisYear = 2026;
    request.activeFile = active;
    request.today = Now.date();
    request.settings = settings;
    const ReportDocument expected = BuildReport(request, Numbered());
    // One click must give one print job.
    QCOMPARE(desk.platform.PrintedTextPages().size(), 1);
    const TextPages printed = desk.platform.PrintedTextPages().at(0);
    QCOMPARE(printed.pages.size(), expected.pages.size());
    QStringList lines;
    for (const PrintedTextLine& line : printed.pages.at(0))
        lines << line.text;
    QStringList expectedLines;
    for (const ReportLine& line : expected.pages.at(0).lines)
        expectedLines << line.text;
    QCOMPARE(lines, expectedLines);
    // Names a line that has to be there, so the comparison above cannot pass on two reports that
    // both lack the flag.
    QVERIFY(lines.join(u'\n').contains(u"W: bought again in record #2 on 06/20/2026"_s));
    VERIFY_SCRIPT(desk);
}

// The window, focus and clipboard need a full QApplication, which this main creates.
QTEST_MAIN(TestRealisedGainsWindow)
#include "test_realised_gains_window.moc"
