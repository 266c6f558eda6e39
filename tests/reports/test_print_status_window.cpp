// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTemporaryDir>

#include <QCheckBox>

#include "core/program_database.h"
#include "desk.h"
#include "file_contents.h"
#include "pdf_text.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "records/income_store.h"
#include "reports/print_status_window.h"
#include "widgets/button_3d.h"
#include "widgets/gauge.h"
#include "widgets/masked_entry_field.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Drives the report print window from the outside and checks what the user sees, what reaches the
// settings file and which pages are printed. A test sets up a desk with its own data and settings,
// hands the window a report kind through Load, then works it inside Drive with clicks and keys
// while a scripted platform stands in for dialogs, message boxes, printer and clock. Messages and
// dialog replies are queued before the action that brings them up, and VERIFY_SCRIPT checks the
// script after the actions. The settings file is the state shared between desk and window, so
// values a window should load are written before it is built.
Q_DECLARE_METATYPE(PrinterDialogResult::Result)
Q_DECLARE_METATYPE(FontDialogResult::Result)

namespace {

// One fixed moment serves the desk, the settings and the expected pages, so no report line depends
// on the day the tests run.
const QDateTime Moment(QDate(1994, 3, 15), QTime(10, 0));
// The body needs a fixed pitch: the PDF test turns the width of one digit into the column width of
// the whole page.
const QString Mono = u"DejaVu Sans Mono"_s;
const QString Serif = u"DejaVu Serif"_s;

// Menu entries are actions, not widgets, so Find and Click do not reach them. The name must match
// the object name exactly, since findChild gives null for an unknown one.
QAction* Action(QWidget& window, const QString& name) {
    return window.findChild<QAction*>(name);
}

// isEnabled also answers false when a parent is disabled, so this tells whether the user can use
// the widget, not whether its own flag is set.
bool Enabled(QWidget& window, const QString& name) {
    return Find<QWidget>(window, name)->isEnabled();
}

// A desk with the settings file of a first start.
struct PrintDesk : Desk {
    explicit PrintDesk(const QList<InvestmentRecord>& records) : Desk(records, Moment) {
        // The active file is read before Settings is replaced and set again afterwards, so the
        // state names the same data file whatever path the fresh record 1 brings.
        const QString active = state.ActiveDataFile();
        state.Settings = CreateOrRefreshSettings(state.ProgramDir, Moment).record1;
        state.SetActiveDataFile(active);
        // The file gets the path as well, because the window's settings are also read from disk. A
        // failed write only warns here, and the test then fails at its own checks.
        if (!UpdateSettingsRecord(state.ProgramDir, IndexPrintRecord,
                                  [&](SettingsRecord& r) { r.FilePath = active; }))
            qWarning("settings not written");
    }
    // Reads the file anew on each call, so a test sees what the window really stored and not the
    // copy held in state.Settings.
    SettingsRecord Record(int n) const {
        SettingsRecord record;
        if (!ReadSettingsRecord(state.ProgramDir, n, record))
            qWarning("settings unreadable");
        return record;
    }
    // Fixed-pitch body, serif title, as a user would choose them.
    void ChooseFonts(int n, int bodySize, bool doubleSpacing) {
        // A failing QVERIFY leaves only this helper. The test is marked as failed but runs on with
        // the old fonts.
        QVERIFY(UpdateSettingsRecord(state.ProgramDir, n, [&](SettingsRecord& r) {
            r.BodyFontName = Mono;
            r.BodyFontSize = qint16(bodySize);
            r.TitleFontName = Serif;
            r.TitleFontSize = 12;
            // The record keeps the flag as a number: 1 is double spacing, 0 single.
            r.DoubleSpacing = doubleSpacing ? 1 : 0;
        }));
    }
};

QString SettingsPath(const Desk& desk) {
    return SettingsFilePath(desk.state.ProgramDir);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test of its own: it supplies the rows for the slot of the same name, which then runs once for
// each row.
class TestPrintStatusWindow : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheIndexSettings();
    void detailReportShowsItsBodyTab();
    void printSelectionStepsAsideMeanwhile();
    void recordListStepsAsideMeanwhile();
    void entriesKeepTheirRules();
    void fontChoiceIsStoredInItsRecord();
    void fontDialogRefusals_data();
    void fontDialogRefusals();
    void printerDialog_data();
    void printerDialog();
    void restoreDefaultsOfADetailReport();
    void listingOf200RecordsPrintsToPdf();
    void statusRepaintsAsTimePassesWithoutWaiting_data();
    void statusRepaintsAsTimePassesWithoutWaiting();
    void runWithoutRecords();
    void headerNamesTheFileInUse();
    void runErrorsSayWhatHappened();
    void recordsThatCannotBeReadStopTheRun();
    void nothingClosesItWhilePrinting();
    void singleInvestmentPrintsTheChosenRecord();
    void incomeLinesOnlyWhenAskedFor();
};

void TestPrintStatusWindow::opensWithTheIndexSettings() {
    PrintDesk desk(EveryThirdSold(3));
    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Listing));
    // Queued ahead of Drive because the click on the print button brings the message up in the
    // middle of the callback.
    desk.ExpectMessage(FontSelectionMessage(), MessageAnswer::OK);
    Drive(desk.platform, window, [&] {
        QCOMPARE(window.objectName(), u"PrintStatus"_s);
        QCOMPARE(window.windowTitle(), u"Index Listing all Investments On File"_s);
        QCOMPARE(Text(window, u"Label4"_s), u"Report Printing Status"_s);
        QCOMPARE(Text(window, u"TitleFontName"_s), u"None"_s);
        QCOMPARE(Text(window, u"BodyFontName"_s), u"None"_s);
        // Dark red marks a font that is still to be chosen. After a choice the name turns black,
        // as fontChoiceIsStoredInItsRecord checks.
        QCOMPARE(TextColour(window, u"TitleFontName"_s), QColor(0xC0, 0, 0));
        QCOMPARE(TextColour(window, u"BodyFontName"_s), QColor(0xC0, 0, 0));
        QCOMPARE(Text(window, u"TitleFontSize"_s), u"Title Font Size:  14"_s);
        QCOMPARE(Text(window, u"BodyFontSize"_s), u"Body Font Size:  8"_s);
        QCOMPARE(Text(window, u"NumLinesCaption"_s), u"Lines Per Page:"_s);
        QCOMPARE(Text(window, u"LinesPP"_s), u" 80"_s);
        QCOMPARE(Text(window, u"Label1"_s), u"Title Tab Space:"_s);
        QCOMPARE(Text(window, u"TabTitle"_s), u" 46"_s);
        // MSpace2 stands for double spacing and MSpace1 for single, so the index settings start
        // out double spaced.
        QVERIFY(Action(window, u"MSpace2"_s)->isChecked());
        QVERIFY(!Action(window, u"MSpace1"_s)->isChecked());
        QCOMPARE(Find<Button3D>(window, u"PrintItCmd"_s)->text(), u"Begin &Printing"_s);
        QVERIFY(Find<Button3D>(window, u"PrintItCmd"_s)->isDefault());
        QCOMPARE(Find<Button3D>(window, u"Canit"_s)->text(), u"&Cancel"_s);
        QCOMPARE(FocusedName(), u"PrintItCmd"_s);
        // Both fonts still "None": printing is refused before it starts.
        Click(window, u"PrintItCmd"_s);
        QVERIFY(Enabled(window, u"Canit"_s));
        QVERIFY(Enabled(window, u"PrintItCmd"_s));
        QVERIFY(window.isVisible());
        // The refused print leaves the window open, so the callback has to close it itself to end
        // the drive.
        Click(window, u"Canit"_s);
    });
    QVERIFY(!window.Printed());
    QVERIFY(desk.platform.PrintedTextPages().isEmpty());
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::detailReportShowsItsBodyTab() {
    PrintDesk desk(EveryThirdSold(3));
    // This window is never shown. Load alone fills the title, captions and values, so they can be
    // checked without an event loop.
    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Detail));
    QCOMPARE(window.windowTitle(), u"Detail Listing all Investments On File"_s);
    // The entry LinesPP has two meanings: lines per page in an index listing, the tab of the body
    // text in a detail report. Both are kept in the LinesPerPage field of their own settings
    // record, which is why the caption has to change with the kind.
    QCOMPARE(Text(window, u"NumLinesCaption"_s), u"Body Tab Space:"_s);
    QCOMPARE(Text(window, u"LinesPP"_s), u" 22"_s);
    QCOMPARE(Text(window, u"TabTitle"_s), u" 41"_s);
    QCOMPARE(Text(window, u"BodyFontSize"_s), u"Body Font Size:  12"_s);
    QCOMPARE(Text(window, u"TitleFontSize"_s), u"Title Font Size:  16"_s);
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::printSelectionStepsAsideMeanwhile() {
    PrintDesk desk(EveryThirdSold(3));
    QDialog selection;
    selection.setObjectName(u"PTRecSelectForm"_s);
    selection.show();
    RecordSelection search;
    search.Kind = SelectionKind::Search;
    search.SearchText = u"STO"_s;
    PrintStatusWindow window(desk.state, desk.platform, &selection);
    // The selection has to be set before Load, because the window title is made from it there.
    window.SetSelection(search);
    QVERIFY(window.Load(ReportKind::Listing));
    QCOMPARE(window.windowTitle(), u"Index Listing - Search For: STO"_s);
    // The caller's dialog is already hidden once Load returns, before the print window runs its
    // own loop. It comes back when the window closes.
    QVERIFY(!selection.isVisible());
    Drive(desk.platform, window, [&] { Click(window, u"Canit"_s); });
    QVERIFY(selection.isVisible());
    VERIFY_SCRIPT(desk);
}

// The record list of the single-investment report waits in its own modal
// loop: it is hidden while the print window is open, and is still there,
// waiting, when the print window closes.
void TestPrintStatusWindow::recordListStepsAsideMeanwhile() {
    PrintDesk desk(EveryThirdSold(3));
    QDialog list;
    list.setObjectName(u"SelectRecord"_s);
    bool hidden = false;
    bool backAgain = false;
    // A timer of 0 fires only when list.exec() has started its loop, so the print window opens
    // from within that loop, as it would from a click in the list.
    QTimer::singleShot(0, &list, [&] {
        PrintStatusWindow window(desk.state, desk.platform, &list);
        window.SetSingleRecord(2);
        if (window.Load(ReportKind::DetailSingle)) {
            hidden = !list.isVisible();
            Drive(desk.platform, window, [&] { Click(window, u"Canit"_s); });
        }
        // This runs after the outer callback has returned and the print window is gone. It is
        // started even when Load fails, since without accept() the exec() below would never
        // return.
        QTimer::singleShot(0, &list, [&] {
            backAgain = list.isVisible();
            list.accept();
        });
    });
    // Hiding a QDialog normally ends its exec() with Rejected. Accepted therefore shows that the
    // loop outlived the hiding and ended only through the accept() above.
    QCOMPARE(list.exec(), int(QDialog::Accepted));
    QVERIFY(hidden);
    QVERIFY(backAgain);
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::entriesKeepTheirRules() {
    PrintDesk desk(EveryThirdSold(3));
    // Taken before the window exists, so the comparison at the end covers each field the window
    // might touch.
    const SettingsRecord before = desk.Record(IndexPrintRecord);
    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Listing));
    Drive(desk.platform, window, [&] {
        Find<QWidget>(window, u"LinesPP"_s)->setFocus();
        // Selecting the old text first makes the typed digits replace it instead of joining it.
        Find<MaskedEntryField>(window, u"LinesPP"_s)->selectAll();
        Type(u"5"_s);
        Press(Qt::Key_Return);
        // An entry of 5 is refused and 80 comes back, yet Return still moves the focus on to the
        // print button.
        QCOMPARE(Text(window, u"LinesPP"_s), u" 80"_s);
        QCOMPARE(FocusedName(), u"PrintItCmd"_s);
        Find<QWidget>(window, u"TabTitle"_s)->setFocus();
        Find<MaskedEntryField>(window, u"TabTitle"_s)->selectAll();
        Type(u"0"_s);
        Press(Qt::Key_Return);
        // The tab stood at 46 before the 0 was typed. A refused tab thus becomes the fixed value
        // 41 and does not go back to the earlier entry.
        QCOMPARE(Text(window, u"TabTitle"_s), u" 41"_s);
        Find<QWidget>(window, u"LinesPP"_s)->setFocus();
        Find<MaskedEntryField>(window, u"LinesPP"_s)->selectAll();
        Type(u"66"_s);
        Press(Qt::Key_Tab); // taken when the field is left, too
        QCOMPARE(Text(window, u"LinesPP"_s), u" 66"_s);
        Action(window, u"MSpace1"_s)->trigger();
        QVERIFY(Action(window, u"MSpace1"_s)->isChecked());
        QVERIFY(!Action(window, u"MSpace2"_s)->isChecked());
        Click(window, u"Canit"_s);
    });
    // Cancel stores the settings in record 1 and changes nothing else there.
    SettingsRecord expected = before;
    expected.LinesPerPage = 66;
    expected.TitleCentreColumn = 41;
    expected.DoubleSpacing = 0;
    QCOMPARE(desk.Record(IndexPrintRecord), expected);
    // The settings in memory must follow the file, as other windows of the same desk state read
    // them from there.
    QCOMPARE(desk.state.Settings.LinesPerPage, 66);
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::fontChoiceIsStoredInItsRecord() {
    PrintDesk desk(EveryThirdSold(3));
    // Record 1 takes up the first SettingsRecord::Length bytes of the file, so the left part of
    // the raw bytes is that record alone.
    const QByteArray record1 = ReadAll(SettingsPath(desk)).left(SettingsRecord::Length);
    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Detail));
    // The reply carries the face with a leading blank, then 700, true and -13. The checks below
    // expect these as the trimmed name, bold, italic and a size of 10.
    desk.platform.ExpectFontDialog(
        {FontDialogResult::Result::Chosen, {u" "_s + Mono, 700, true, -13}, 0});
    Action(window, u"BodyFont"_s)->trigger();
    QCOMPARE(Text(window, u"BodyFontName"_s), Mono);
    // After a choice the caption says "Body Text Size", while Load and the restored defaults write
    // "Body Font Size". The difference is part of what is checked.
    QCOMPARE(Text(window, u"BodyFontSize"_s), u"Body Text Size:  10"_s);
    QCOMPARE(TextColour(window, u"BodyFontName"_s), QColor(0, 0, 0));
    QVERIFY(Find<QWidget>(window, u"BodyFontName"_s)->font().bold());
    QVERIFY(Find<QWidget>(window, u"BodyFontName"_s)->font().italic());
    QCOMPARE(TextColour(window, u"TitleFontName"_s), QColor(0xC0, 0, 0));

    // Written at once to the detail reports' record, which keeps its other
    // fields; record 1 stays as it was, byte for byte.
    const SettingsRecord record2 = desk.Record(DetailPrintRecord);
    QCOMPARE(record2.BodyFontName, Mono);
    QCOMPARE(record2.BodyBold, 1);
    QCOMPARE(record2.BodyItalic, 1);
    QCOMPARE(record2.BodyFontSize, 10);
    QCOMPARE(record2.TitleFontName, u"None"_s);
    QCOMPARE(record2.FilePath, u"Specify Import File Name"_s);
    QCOMPARE(record2.ScreenColour, -2);
    QCOMPARE(ReadAll(SettingsPath(desk)).left(SettingsRecord::Length), record1);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::fontDialogRefusals_data() {
    // The column type must be exactly the one QFETCH names, or the fetch fails. The declarations
    // at the head of the file make the two enums usable here.
    QTest::addColumn<FontDialogResult::Result>("result");
    QTest::addColumn<QString>("face");
    QTest::addColumn<Message>("message");

    QTest::newRow("another font dialog open")
        << FontDialogResult::Result::Busy << QString() << FontDialogBusyMessage();
    QTest::newRow("dialog error") << FontDialogResult::Result::Failed << QString()
                                  << DialogErrorMessage(4098);
    // An empty message means that no box may appear: cancelling the font dialog is silent, unlike
    // cancelling the printer dialog.
    QTest::newRow("cancelled") << FontDialogResult::Result::Cancelled << QString() << Message{};
    QTest::newRow("a font that is not installed")
        << FontDialogResult::Result::Chosen << u"Courier New"_s << FontSettingErrorMessage();
}

void TestPrintStatusWindow::fontDialogRefusals() {
    QFETCH(FontDialogResult::Result, result);
    QFETCH(QString, face);
    QFETCH(Message, message);
    PrintDesk desk(EveryThirdSold(3));
    // Read before Load, so the comparison at the end also shows that merely opening the window
    // writes nothing.
    const QByteArray settings = ReadAll(SettingsPath(desk));
    desk.platform.SetMissingFonts({u"Courier New"_s});
    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Listing));
    // All rows get the same reply apart from result and face. The code 4098 shows only in the
    // message of the failed row, and the size -16 must not take effect in any of them.
    desk.platform.ExpectFontDialog({result, {face, 400, false, -16}, 4098});
    if (!message.isEmpty())
        desk.ExpectMessage(message, MessageAnswer::OK);
    Action(window, u"TitleFont"_s)->trigger();
    // A refusal leaves name and size as a pair: the size from the reply may not be taken over when
    // its face was not.
    QCOMPARE(Text(window, u"TitleFontName"_s), u"None"_s);
    QCOMPARE(Text(window, u"TitleFontSize"_s), u"Title Font Size:  14"_s);
    QCOMPARE(ReadAll(SettingsPath(desk)), settings);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::printerDialog_data() {
    QTest::addColumn<PrinterDialogResult::Result>("result");
    QTest::addColumn<Message>("message");
    QTest::newRow("chosen") << PrinterDialogResult::Result::Chosen << PrinterChangedMessage();
    QTest::newRow("another open") << PrinterDialogResult::Result::Busy << PrintDialogBusyMessage();
    QTest::newRow("error") << PrinterDialogResult::Result::Failed << DialogErrorMessage(12);
    QTest::newRow("cancelled") << PrinterDialogResult::Result::Cancelled
                               << PrinterNotChangedMessage();
}

void TestPrintStatusWindow::printerDialog() {
    QFETCH(PrinterDialogResult::Result, result);
    QFETCH(Message, message);
    PrintDesk desk(EveryThirdSold(3));
    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Listing));
    desk.platform.ExpectPrinterDialog({result, 12});
    // Each of the four outcomes has a message of its own, a cancelled dialog too, so the
    // expectation needs no condition here.
    desk.ExpectMessage(message, MessageAnswer::OK);
    Action(window, u"PrinterDialogCall"_s)->trigger();
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::restoreDefaultsOfADetailReport() {
    PrintDesk desk(EveryThirdSold(3));
    // The values are set away from the defaults on purpose, so that a field the restore leaves out
    // shows up in the comparison.
    QVERIFY(UpdateSettingsRecord(desk.state.ProgramDir, DetailPrintRecord, [](SettingsRecord& r) {
        r.BodyFontName = Mono;
        r.TitleFontName = Serif;
        r.BodyFontSize = 20;
        r.BodyBold = 1;
        r.TitleFontSize = 30;
        r.TitleItalic = 0;
        r.LinesPerPage = 50;
        r.DoubleSpacing = 1;
    }));
    const SettingsRecord before = desk.Record(DetailPrintRecord);
    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Detail));
    desk.ExpectMessage(RestoreDefaultsMessage(), MessageAnswer::OK);
    Action(window, u"RestoreDefaults"_s)->trigger();

    // The restore resets sizes, styles, body tab and spacing but keeps both font names. Only the
    // fields set below may differ from the record as it was before.
    SettingsRecord expected = before;
    expected.BodyFontSize = 12;
    expected.BodyBold = 0;
    expected.TitleFontSize = 16;
    expected.TitleItalic = 1;
    expected.LinesPerPage = 22;
    expected.DoubleSpacing = 0;
    QCOMPARE(desk.Record(DetailPrintRecord), expected);
    QCOMPARE(Text(window, u"BodyFontName"_s), Mono);
    QCOMPARE(Text(window, u"BodyFontSize"_s), u"Body Font Size:  12"_s);
    QCOMPARE(Text(window, u"TitleFontSize"_s), u"Title Font Size:  16"_s);
    QCOMPARE(Text(window, u"LinesPP"_s), u" 22"_s);
    QVERIFY(Action(window, u"MSpace1"_s)->isChecked());
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::listingOf200RecordsPrintsToPdf() {
    // The pages can be read back only with the external tool, so the test is skipped without it
    // instead of failing.
    if (!PdfToTextAvailable())
        QSKIP("pdftotext (poppler-utils) is not installed: run scripts/install-deps");
    PrintDesk desk(EveryThirdSold(200));
    desk.ChooseFonts(IndexPrintRecord, 7, false);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"listing.pdf"_s);
    desk.platform.RenderTextPagesInto(pdf);

    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Listing));
    QStringList statuses;
    bool usable = false; // whether anything but the status could be used meanwhile
    // Called whenever the window lets events through. Once the pages have been handed over it
    // records nothing more, so the completion text does not get into the statuses and the state of
    // the controls after the run does not count.
    desk.platform.OnProcessEvents([&] {
        if (!desk.platform.PrintedTextPages().isEmpty())
            return;
        statuses << Text(window, u"RecInfo"_s);
        for (const QString& name :
             {u"LinesPP"_s, u"TabTitle"_s, u"PrintItCmd"_s, u"Canit"_s, u"MenuBar"_s})
            usable = usable || Enabled(window, name);
    });
    Drive(desk.platform, window, [&] { Click(window, u"PrintItCmd"_s); });
    QVERIFY(window.Printed());
    QVERIFY(!window.isVisible());
    QCOMPARE(statuses.first(), u"Now Printing Rec #  1 of  200"_s);
    QVERIFY(statuses.contains(u"Now Printing Rec #  200 of  200"_s));
    QVERIFY(!usable);
    // The window is closed by now, so isVisible would be false for any child. isVisibleTo asks
    // whether the gauge would show if the window did.
    QVERIFY(!Find<Gauge>(window, u"gauge"_s)->isVisibleTo(&window));
    QCOMPARE(Text(window, u"RecInfo"_s), u"* Printout Now Complete *"_s);
    QCOMPARE(Text(window, u"SName"_s), u"Number Of Pages Printed:  3"_s);
    QCOMPARE(Text(window, u"BDates"_s), u" 200 Records"_s);
    // 200 records less the 67 sold ones leave 133. The run of 500 further down fits the same
    // count: 500 less 167 is 333.
    QCOMPARE(Text(window, u"SDates"_s), u" 133 Current"_s);
    QVERIFY(desk.platform.SecondsWaited() >= 4);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);

    // The pages are the core's pages; every line counts toward the 80.
    ReportRequest request{u"IndexALL"_s,
                          0,
                          {},
                          1,
                          desk.state.ActiveDataFile(),
                          Moment.date(),
                          desk.Record(IndexPrintRecord)};
    QList<NumberedRecord> records;
    const QList<InvestmentRecord> investments = EveryThirdSold(200);
    // Record numbers start at 1 and list positions at 0, so record 1 is found at position 0.
    for (int n = 1; n <= 200; ++n)
        records << NumberedRecord{n, investments.at(n - 1)};
    const ReportDocument expected = BuildReport(request, records);
    QCOMPARE(expected.pages.size(), 3);
    // Of the 80 lines of the first page 70 are records, and the other 10 belong to the page around
    // them. At 70 a page, 200 records take 70, 70 and 60, which makes the 3 pages.
    QCOMPARE(expected.pages.at(0).records.size(), 70);
    QCOMPARE(expected.pages.at(0).lines.size(), 80);
    // The whole report goes out as one job with three pages, not as a job for each page.
    QCOMPARE(desk.platform.PrintedTextPages().size(), 1);
    QCOMPARE(desk.platform.PrintedTextPages().at(0).pages.size(), 3);
    QCOMPARE(desk.platform.PrintedTextPages().at(0).fonts.at(0),
             (PrintFont{Mono, 7, false, false}));

    // The PDF holds that text: line for line in the fixed-pitch body font,
    // the title (in its own font) word for word.
    QPrinter printer(QPrinter::HighResolution);
    // The advance is in printer dots; times 72 and divided by the dots per inch it becomes points.
    // At 1200 dots per inch, for example, a digit 70 dots wide gives 70 * 72 / 1200 = 4.2 points.
    // The metrics are taken for the printer, as screen metrics would be rounded differently.
    const double pitch =
        QFontMetricsF(QFont(Mono, 7), &printer).horizontalAdvance(u'0') * 72 / printer.resolution();
    const QList<QStringList> text = PdfTextPages(pdf, pitch);
    QCOMPARE(text.size(), 3);
    for (int p = 0; p < 3; ++p) {
        QStringList lines;
        // Empty lines leave no text in the PDF, so they are dropped from the expectation. The
        // title is set in a proportional font whose blanks do not fall on the columns, hence
        // simplified() on both sides.
        for (const ReportLine& line : expected.pages.at(p).lines)
            if (!line.text.isEmpty())
                lines << (line.font == ReportFont::Title ? line.text.simplified() : line.text);
        QStringList read = TextLinesWithoutMargin(text.at(p), lines.first());
        // The sizes are compared first, because a mismatch leaves the test here, before read[1] is
        // touched.
        QCOMPARE(read.size(), lines.size());
        read[1] = read.at(1).simplified(); // the title
        QCOMPARE(read, lines);
    }
    QVERIFY(text.at(2).join(u'\n').contains(u"Index Listing Page:   3"_s));
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::statusRepaintsAsTimePassesWithoutWaiting_data() {
    QTest::addColumn<double>("secondsPerRepaint"); // what each repaint takes
    QTest::addColumn<bool>("everyRecord");         // whether each record is shown
    QTest::newRow("no time passes") << 0.0 << false;
    // The clock moves only when a repaint happens. After the first record it stands at 0.049 and
    // stays there, so no further repaint falls due until the last record, which is shown
    // regardless. With 0.05 each repaint makes the next one due.
    QTest::newRow("just under the interval") << 0.049 << false;
    QTest::newRow("the interval") << 0.05 << true;
}

void TestPrintStatusWindow::statusRepaintsAsTimePassesWithoutWaiting() {
    QFETCH(double, secondsPerRepaint);
    QFETCH(bool, everyRecord);
    const QList<InvestmentRecord> investments = EveryThirdSold(500);
    PrintDesk desk(investments);
    desk.ChooseFonts(IndexPrintRecord, 8, false);
    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Listing));
    QStringList shown;
    QList<double> waited; // the seconds waited so far, at each repaint
    desk.platform.OnProcessEvents([&] {
        shown << Text(window, u"RecInfo"_s);
        waited << desk.platform.SecondsWaited();
        // The clock is advanced after the status has been noted, which makes the repaint itself
        // the thing that takes time.
        desk.platform.Advance(secondsPerRepaint);
    });
    Drive(desk.platform, window, [&] { Click(window, u"PrintItCmd"_s); });
    QVERIFY(window.Printed());

    // The records shown are those a repaint was due for, in order, always
    // the first and the last; then the completion.
    QStringList expected;
    for (int n = 1; n <= 500; ++n)
        if (everyRecord || n == 1 || n == 500)
            expected << RecordStatusOf(n, 500, investments.at(n - 1)).recInfo;
    // The completion is the last repaint of the run. At 70 records a page, 500 need 8 pages, the
    // eighth holding the last 10.
    expected << CompletionStatus(8, 500, 333).recInfo;
    QCOMPARE(shown, expected);
    QCOMPARE(Text(window, u"SName"_s), CompletionStatus(8, 500, 333).name);
    QCOMPARE(Find<Gauge>(window, u"gauge"_s)->value(), 500);
    // Nothing waits between records; the completion stays up its 4 seconds.
    QCOMPARE(waited, QList<double>(expected.size(), 0.0));
    QCOMPARE(desk.platform.SecondsWaited(), 4.0);
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::runWithoutRecords() {
    PrintDesk desk(EveryThirdSold(5));
    desk.ChooseFonts(IndexPrintRecord, 8, true);
    RecordSelection selection;
    selection.Kind = SelectionKind::ProfitYear;
    // None of the desk's records falls into this year, so the selection comes out empty.
    selection.AnalysisYear = 1980;
    PrintStatusWindow window(desk.state, desk.platform);
    window.SetSelection(selection);
    QVERIFY(window.Load(ReportKind::Listing));
    QCOMPARE(window.windowTitle(), u"Index Profit analysis for the Year:  1980"_s);
    Drive(desk.platform, window, [&] { Click(window, u"PrintItCmd"_s); });
    QVERIFY(window.Printed());
    // An empty selection is not an error: one page with its header is still printed, and the
    // window counts as printed.
    QCOMPARE(Text(window, u"SName"_s), u"Number Of Pages Printed:  1"_s);
    QCOMPARE(Text(window, u"BDates"_s), u"No Investment"_s);
    QCOMPARE(Text(window, u"SDates"_s), u"Data Was Found"_s);
    const TextPages printed = desk.platform.PrintedTextPages().at(0);
    QCOMPARE(printed.pages.size(), 1);
    // The title is the fifth line of the page. It is trimmed so that the check does not depend on
    // how the line is padded.
    QCOMPARE(printed.pages.at(0).at(4).text.trimmed(),
             u"Profit or Loss Investment Index for the Year:  1980"_s);
    QCOMPARE(printed.pages.at(0).at(4).font, 1);
    VERIFY_SCRIPT(desk);
}

// The listing's header names the active data file, also where the settings
// of an earlier version remember "Sample.WAT" for the "Sample.Wat" in use.
void TestPrintStatusWindow::headerNamesTheFileInUse() {
    PrintDesk desk(EveryThirdSold(3));
    desk.ChooseFonts(IndexPrintRecord, 8, true);
    const QString active = desk.state.ActiveDataFile();
    // Three cases: the same path, one that differs only in the case of its ending, and none at
    // all. In each the header must show the path held in the state.
    for (const QString& remembered :
         {active, QFileInfo(active).absolutePath() + u"/Sample.WAT"_s, QString()}) {
        QVERIFY(UpdateSettingsRecord(desk.state.ProgramDir, IndexPrintRecord,
                                     [&](SettingsRecord& r) { r.FilePath = remembered; }));
        // A new window for each case, since the settings were changed on disk just before and an
        // open window would not have loaded them.
        PrintStatusWindow window(desk.state, desk.platform);
        QVERIFY(window.Load(ReportKind::Listing));
        Drive(desk.platform, window, [&] { Click(window, u"PrintItCmd"_s); });
        QVERIFY(window.Printed());
        // The platform keeps the jobs of the earlier rounds, so the page of this round is in the
        // last one. The dated line is the second on the page.
        const QString dated = desk.platform.PrintedTextPages().last().pages.at(0).at(1).text;
        QVERIFY2(dated.endsWith(u"Active File: "_s + active), qPrintable(dated));
    }
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::runErrorsSayWhatHappened() {
    for (const bool fontMissing : {false, true}) {
        // Each round has its own desk, so the missing font of one cannot reach the printer failure
        // of the other.
        PrintDesk desk(EveryThirdSold(5));
        desk.ChooseFonts(IndexPrintRecord, 8, true);
        if (fontMissing) {
            // Only the body font is missing. One unavailable font is enough to stop the run,
            // although the title font is still there.
            desk.platform.SetMissingFonts({Mono});
            desk.ExpectMessage(FontErrorMessage(), MessageAnswer::OK);
        } else {
            desk.platform.SetPrintFailure(u"The printer Office refused the print job."_s);
            desk.ExpectMessage(
                ReportPrintFailedMessage(u"The printer Office refused the print job."_s),
                MessageAnswer::OK);
        }
        PrintStatusWindow window(desk.state, desk.platform);
        QVERIFY(window.Load(ReportKind::Listing));
        Drive(desk.platform, window, [&] {
            Click(window, u"PrintItCmd"_s);
            // The run stopped where it was: only Cancel is left.
            QVERIFY(window.isVisible());
            QVERIFY(!Enabled(window, u"PrintItCmd"_s));
            QVERIFY(Enabled(window, u"Canit"_s));
            QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
            Click(window, u"Canit"_s);
        });
        QVERIFY(!window.Printed());
        // Neither failure may leave a job behind, not even one with part of the pages.
        QVERIFY(desk.platform.PrintedTextPages().isEmpty());
        VERIFY_SCRIPT(desk);
    }
}

void TestPrintStatusWindow::nothingClosesItWhilePrinting() {
    PrintDesk desk(EveryThirdSold(5));
    desk.ChooseFonts(IndexPrintRecord, 8, true);
    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Listing));
    bool stayed = true;
    QList<int> gauge; // as each record is shown, before the gauge reaches it
    desk.platform.OnProcessEvents([&] {
        // Each repaint takes the interval, so that every record is shown.
        desk.platform.Advance(StatusRepaintMs / 1000.0);
        gauge << Find<Gauge>(window, u"gauge"_s)->value();
        // Both ways out are tried at each repaint: the direct call and the Escape key, which a
        // QDialog normally turns into the same call.
        window.reject();
        QTest::keyClick(&window, Qt::Key_Escape);
        // The result is gathered over all repaints, so a window that closed once cannot be excused
        // by a later one.
        stayed = stayed && window.isVisible();
    });
    Drive(desk.platform, window, [&] { Click(window, u"PrintItCmd"_s); });
    QVERIFY(stayed);
    QVERIFY(window.Printed());
    QVERIFY(!window.isVisible());
    // Record n is shown while the gauge still stands at n - 1, which gives 0 to 4 for five
    // records. mid() leaves out the sixth entry, which belongs to the completion.
    QCOMPARE(gauge.mid(0, 5), (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(Find<Gauge>(window, u"gauge"_s)->value(), 5);
    QCOMPARE(Find<Gauge>(window, u"gauge"_s)->maximum(), 5);
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::recordsThatCannotBeReadStopTheRun() {
    PrintDesk desk(EveryThirdSold(5));
    desk.ChooseFonts(IndexPrintRecord, 8, true);
    // The file lost its last record after it was counted.
    QFile file(desk.state.ActiveDataFile());
    // Cutting the file to four record lengths removes exactly the fifth record. The desk was built
    // before and still counts five, so one record cannot be read and the message names 1.
    QVERIFY(file.resize(4 * InvestmentRecord::Length));
    desk.ExpectMessage(UnreadableRecordsMessage(1), MessageAnswer::OK);
    PrintStatusWindow window(desk.state, desk.platform);
    QVERIFY(window.Load(ReportKind::Listing));
    Drive(desk.platform, window, [&] {
        Click(window, u"PrintItCmd"_s);
        QVERIFY(!Enabled(window, u"PrintItCmd"_s));
        QVERIFY(Enabled(window, u"Canit"_s));
        Click(window, u"Canit"_s);
    });
    QVERIFY(!window.Printed());
    QVERIFY(desk.platform.PrintedTextPages().isEmpty());
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::singleInvestmentPrintsTheChosenRecord() {
    PrintDesk desk(EveryThirdSold(10));
    desk.ChooseFonts(DetailPrintRecord, 10, false);
    // The detail record still holds a body tab that the rules replace.
    QVERIFY(UpdateSettingsRecord(desk.state.ProgramDir, DetailPrintRecord,
                                 [](SettingsRecord& r) { r.LinesPerPage = 0; }));
    // The desk state holds another choice with record 3. The number given through SetSingleRecord
    // must win over it, or the wrong investment would be printed.
    desk.state.Selection.Kind = SelectionKind::BeginAt;
    desk.state.Selection.SelectedRecord = 3; // left by an earlier begin-at choice
    PrintStatusWindow window(desk.state, desk.platform);
    window.SetSingleRecord(7);
    QVERIFY(window.Load(ReportKind::DetailSingle));
    QCOMPARE(window.windowTitle(), u"Detail Listing for Single Investment # 7"_s);
    QCOMPARE(Find<Button3D>(window, u"PrintItCmd"_s)->text(), u"Print It"_s);
    Drive(desk.platform, window, [&] { Click(window, u"PrintItCmd"_s); });
    QVERIFY(window.Printed());
    const TextPages printed = desk.platform.PrintedTextPages().at(0);
    QCOMPARE(printed.pages.size(), 1);
    const QList<InvestmentRecord> investments = EveryThirdSold(10);
    QList<PrintedTextLine> expected;
    // The expected page is put together from the same building blocks as the report: header first,
    // then the block of record 7, found at position 6. The 22 is the body tab that takes the place
    // of the stored 0, and 41 the title tab.
    for (const ReportLine& line :
         DetailPageHeader(1, desk.state.ActiveDataFile()) +
             DetailRecordBlock(7, investments.at(6), 22, 41, Moment.date()))
        expected << PrintedTextLine{line.text,
                                    line.font == ReportFont::Body    ? 0
                                    : line.font == ReportFont::Title ? 1
                                                                     : 2,
                                    line.centredOn};
    // Whole lines are compared, so text, font number and centring must all agree. Font 0 is the
    // body, 1 the title and 2 the remaining one, used for the page header.
    QCOMPARE(printed.pages.at(0), expected);
    // The page header takes the body face at the index listing's body size.
    QCOMPARE(printed.fonts.at(2), (PrintFont{Mono, 8, false, false}));
    QCOMPARE(Text(window, u"BDates"_s), u" 1 Records"_s);
    VERIFY_SCRIPT(desk);
}

void TestPrintStatusWindow::incomeLinesOnlyWhenAskedFor() {
    PrintDesk desk(EveryThirdSold(10));
    desk.ChooseFonts(DetailPrintRecord, 10, false);
    {
        // The inner block closes the database again before a print window needs to read from it.
        ProgramDatabase database;
        QVERIFY(database.Open(desk.state.ProgramDir));
        IncomeEntry entry;
        entry.date = QDate(1993, 9, 1);
        // The income is tied to the investment by the security's name, not by a record number. The
        // trimmed name of record 7 therefore has to be used here.
        entry.security = EveryThirdSold(10).at(6).Name.trimmed();
        entry.amount = M(12.5);
        entry.taxWithheld = M(1.25);
        QVERIFY(StoreIncome(database, entry));
    }
    // Opens a new window, prints record 7 and returns the first page of the newest job. If Load
    // fails the list is empty, and the size comparison below then fails.
    const auto print = [&](bool income) {
        PrintStatusWindow window(desk.state, desk.platform);
        window.SetSingleRecord(7);
        if (!window.Load(ReportKind::DetailSingle))
            return QList<PrintedTextLine>();
        auto* option = Find<QCheckBox>(window, u"PrintIncome"_s);
        Drive(desk.platform, window, [&] {
            // Off at every opening: the designed report unless asked.
            QVERIFY(option->isVisible());
            QVERIFY(!option->isChecked());
            if (income)
                Click(window, u"PrintIncome"_s);
            QCOMPARE(option->isChecked(), income);
            Click(window, u"PrintItCmd"_s);
        });
        return desk.platform.PrintedTextPages().last().pages.at(0);
    };
    const QList<PrintedTextLine> designed = print(false);
    QList<PrintedTextLine> withIncome = print(true);
    VERIFY_SCRIPT(desk);
    // Checked before takeLast(), which needs a list that is not empty.
    QCOMPARE(withIncome.size(), designed.size() + 1);
    // The amount received is the income less the tax withheld: 12.50 - 1.25 = 11.25. takeLast()
    // also removes the line, so what remains must equal the page printed without income.
    QCOMPARE(withIncome.takeLast().text,
             u"     Income of Investment 7: $12.50  Tax Withheld: $1.25  Return of Capital: $0.00"
             u"  Received: $11.25"_s);
    QCOMPARE(withIncome, designed);

    // The analyses have no income lines to offer.
    PrintStatusWindow analysis(desk.state, desk.platform);
    RecordSelection held;
    held.Kind = SelectionKind::CurrentHeld;
    analysis.SetSelection(held);
    QVERIFY(analysis.Load(ReportKind::Listing));
    // This window is loaded but never shown, so isVisible would be false in any case. isHidden is
    // true only if the option itself was hidden.
    QVERIFY(Find<QCheckBox>(analysis, u"PrintIncome"_s)->isHidden());
}

// Supplies main() with a QApplication, which the widgets need. The moc file has to be included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestPrintStatusWindow)
#include "test_print_status_window.moc"
