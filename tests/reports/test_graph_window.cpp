// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

#include "app/main_window.h"
#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "reports/graph_figures.h"
#include "reports/graph_window.h"
#include "reports/record_selection_window.h"
#include "widgets/chart_model.h"
#include "widgets/masked_entry_field.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// A fixed clock keeps the tests independent of the day they run; it lies after the trade dates
// used here.
const QDateTime Now(QDate(1994, 2, 1), QTime(10, 0));

// Without a sale the record counts as a current investment and is left out of the selection
// graphs. It cost 100 * 10 = 1000, is worth 1200 now, and has no commission to blur the figures.
InvestmentRecord Open(const QString& name) {
    return TestInvestment({.name = name,
                           .shares = 100,
                           .buy = QDate(1993, 3, 15),
                           .buyPrice = 10,
                           .currentPrice = 12});
}

// The open record stands second on purpose: the closed ones are then numbers 1, 3 and 4, so a
// label made from a point's position instead of its record number would show.
QList<InvestmentRecord> Portfolio() {
    return {ClosedWithProfit(u"Acme Widgets"_s, 50), Open(u"Open Co"_s),
            ClosedWithProfit(u"Bolt Industries"_s, -20), ClosedWithProfit(u"Consolidated"_s, 10)};
}

// Triggers the entry directly, without opening its menu. A failed check here returns from this
// helper only, so the calling test goes on.
void Choose(QWidget& window, const QString& entry) {
    QAction* action = Find<QAction>(window, entry);
    QVERIFY2(action, qPrintable(entry));
    action->trigger();
}

// The entry has to exist, since the pointer is used unchecked.
bool EntryVisible(QWidget& window, const QString& entry) {
    return Find<QAction>(window, entry)->isVisible();
}

// A pixel is grey when red, green and blue are equal, and one that is not makes the page coloured.
// Reading every second pixel each way looks at a quarter of the image.
bool HasColour(const QImage& image) {
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() != c.green() || c.green() != c.blue())
                return true;
        }
    return false;
}

// The graph window opened as the main window opens it.
struct OpenGraph {
    // The last selection made, of the choice given (the current investments
    // take the whole file whatever it is).
    OpenGraph(Desk& desk, GraphKind kind, SelectionKind choice = SelectionKind::AllRecords)
        : form(desk.state, desk.platform) {
        // Only this copy gets the choice, so the desk's own selection keeps its kind while its
        // begin-at number and search text are carried over.
        RecordSelection selection = desk.state.Selection;
        selection.Kind = choice;
        loaded = form.Load(kind, selection);
        // As with the main window, a graph that could not be loaded is not shown.
        if (loaded)
            desk.platform.ShowModeless(form);
    }
    // The form is built on the desk's state and platform, so the desk has to be declared first and
    // outlive it.
    GraphWindow form;
    bool loaded = false;
};

} // namespace

// Tests the graph window from opening to printing, on a scripted platform that records windows,
// pointers, pages and messages. Most tests open the form through OpenGraph, trigger menu entries
// by name and read the result from the chart model; the last one goes through the main window and
// its selection window. An expected message must be scripted before the step that raises it, and
// VERIFY_SCRIPT then settles the account.
class TestGraphWindow : public QObject {
    Q_OBJECT

private slots:
    void profitGraphOfTheClosedRecords() {
        Desk desk(Portfolio(), Now);
        OpenGraph graph(desk, GraphKind::Profit);
        QVERIFY(graph.loaded);
        QVERIFY(graph.form.isVisible());
        QCOMPARE(graph.form.windowTitle(), u"Tallyport - Profit and Loss Analysis"_s);
        const ChartModel& model = graph.form.Model();
        QCOMPARE(model.title, u"Profit or Loss for Selected Investments"_s);
        QCOMPARE(model.bottomTitle, u"Individual Investment Records"_s);
        QCOMPARE(model.type, ChartType::Bar3D);
        QCOMPARE(model.sets.size(), 1);
        // Record 2 is still open, so three of the four records give a point.
        QCOMPARE(model.sets[0].values, QList<double>({50, -20, 10}));
        QCOMPARE(model.labels,
                 QStringList({u"1 Acme Widgets"_s, u"3 Bolt Industries"_s, u"4 Consolidated"_s}));
        QVERIFY(model.sets[0].legend.isEmpty());
        // A new graph starts with black on white, colour numbers 0 and 15.
        QCOMPARE(model.background, 15);
        QCOMPARE(model.foreground, 0);
        // One set: no vertical cluster and no area graphs.
        QVERIFY(!EntryVisible(graph.form, u"G3dVCluster"_s));
        QVERIFY(!Find<QMenu>(graph.form, u"GAreaGraph"_s)->menuAction()->isVisible());
        QCOMPARE(desk.platform.ModelessWindows(), QStringList({u"GraphForm"_s}));
        // The pointer must be back to normal once the graph is up.
        QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
        VERIFY_SCRIPT(desk);
    }

    // The selection's kind says which records the graph covers; the
    // current investments are always those of the whole file.
    void selectionDecidesTheRecords_data() {
        QTest::addColumn<GraphKind>("kind");
        QTest::addColumn<SelectionKind>("choice");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("all") << GraphKind::Profit << SelectionKind::AllRecords
                             << QStringList({u"1 Bolt Early"_s, u"3 Bolt Industries"_s,
                                             u"4 Consolidated"_s});
        // Record 3 itself is included.
        QTest::newRow("begin at 3") << GraphKind::Profit << SelectionKind::BeginAt
                                    << QStringList({u"3 Bolt Industries"_s, u"4 Consolidated"_s});
        // A search begins at the begin-at number too.
        QTest::newRow("search from record 3") << GraphKind::Summary << SelectionKind::Search
                                              << QStringList({u"3 Bolt Industries"_s, u" "_s});
        // The begin-at number 3 would leave out Open Co, record 2, if it counted here. Its single
        // point gets no blank neighbour, unlike the search row above.
        QTest::newRow("current, whatever was selected")
            << GraphKind::Current << SelectionKind::BeginAt << QStringList({u"2 Open Co"_s});
    }
    void selectionDecidesTheRecords() {
        QFETCH(GraphKind, kind);
        QFETCH(SelectionKind, choice);
        Desk desk({ClosedWithProfit(u"Bolt Early"_s, 5), Open(u"Open Co"_s),
                   ClosedWithProfit(u"Bolt Industries"_s, -20),
                   ClosedWithProfit(u"Consolidated"_s, 10)},
                  Now);
        // Begin-at number and search text are both set for each row, so it is the kind alone that
        // decides which of them count.
        desk.state.Selection.SelectedRecord = 3;
        // Capitals against "Bolt" in the records show that case is ignored. "Bolt Early" matches
        // as well and drops out only because it is record 1, before the start at 3.
        desk.state.Selection.SearchText = u"BOLT"_s;
        desk.state.Selection.Fields = {
            .SearchByName = true, .SearchBySellYear = false, .SearchByBuyYear = false};
        OpenGraph graph(desk, kind, choice);
        QVERIFY(graph.loaded);
        QTEST(graph.form.Model().labels, "labels");
        VERIFY_SCRIPT(desk);
    }

    void currentInvestmentsHaveTwoSets() {
        Desk desk(Portfolio(), Now);
        OpenGraph graph(desk, GraphKind::Current);
        QVERIFY(graph.loaded);
        const ChartModel& model = graph.form.Model();
        QCOMPARE(model.sets.size(), 2);
        QCOMPARE(model.sets[0].values, QList<double>({1000}));
        QCOMPARE(model.sets[1].values, QList<double>({1200}));
        QCOMPARE(model.sets[0].legend, u"$ Invest"_s);
        // Clusters and areas compare sets with each other, so their entries appear only now that
        // there are two.
        QVERIFY(EntryVisible(graph.form, u"G3dVCluster"_s));
        QVERIFY(Find<QMenu>(graph.form, u"GAreaGraph"_s)->menuAction()->isVisible());
        VERIFY_SCRIPT(desk);
    }

    void noQualifyingRecordHidesTheWindow() {
        Desk desk({Open(u"Open Co"_s), Open(u"Other Co"_s)}, Now);
        // A fees graph needs closed records and both of these are open. The message comes during
        // Load, so it is scripted before the graph is opened.
        desk.ExpectMessage(NoGraphRecordsMessage(), MessageAnswer::OK);
        OpenGraph graph(desk, GraphKind::Fees);
        QVERIFY(!graph.loaded);
        QVERIFY(!graph.form.isVisible());
        QVERIFY(desk.platform.ModelessWindows().isEmpty());
        VERIFY_SCRIPT(desk);
    }

    // The graph is built when the window opens, not each time it becomes
    // active again: the 300-point message comes once, and the choices made
    // in the menus stay after a message box or another window took the focus.
    void choicesLastWhileTheWindowIsOpen() {
        // One record more than a graph can hold, to bring up the limit message.
        QList<InvestmentRecord> records;
        for (int i = 1; i <= 301; ++i)
            records << ClosedWithProfit(u"Investment %1"_s.arg(i), i);
        Desk desk(records, Now);
        desk.ExpectMessage(MaxGraphPointsMessage(), MessageAnswer::OK);
        OpenGraph graph(desk, GraphKind::Summary);
        QVERIFY(graph.loaded);
        QCOMPARE(graph.form.Model().PointCount(), 300);
        QVERIFY(!graph.form.Model().labelPoints);
        // Settles the script here, so the limit message is known to have come on opening; a second
        // one later would find nothing scripted for it.
        VERIFY_SCRIPT(desk);

        Choose(graph.form, u"GLineBFMM"_s);
        Choose(graph.form, u"GRedDark"_s);
        desk.ExpectMessage(GraphCopiedMessage(), MessageAnswer::OK);
        Choose(graph.form, u"SClipboard"_s);
        // Being activated and being shown again are the two moments at which a careless rebuild
        // would bring the message back and reset the choices below.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&graph.form, &activate);
        desk.platform.ShowModeless(graph.form);
        VERIFY_SCRIPT(desk);
        const ChartModel& model = graph.form.Model();
        QCOMPARE(model.type, ChartType::Line);
        // GLineBFMM switches on all three statistics of the line graph at once.
        QCOMPARE(model.statistics, LineStatistics({true, true, true}));
        QCOMPARE(model.background, 4);
        QCOMPARE(model.foreground, 15);
    }

    // Records changed while the graph is open: it is built again from them
    // with the choices made in its menus, and closes once none qualifies.
    void changedRecordsRebuildTheGraphWithItsChoices() {
        Desk desk(Portfolio(), Now);
        OpenGraph graph(desk, GraphKind::Profit);
        QVERIFY(graph.loaded);
        QCOMPARE(graph.form.Model().PointCount(), 3);
        Choose(graph.form, u"GLineBFMM"_s);
        Choose(graph.form, u"GRedDark"_s);

        QVERIFY(desk.state.Portfolio.AppendRecord(ClosedWithProfit(u"Delta Co"_s, 5)));
        // The rebuild is looked for only after pending events have run, so the window need not do
        // it inside the write itself.
        QCoreApplication::processEvents();
        const ChartModel& model = graph.form.Model();
        QCOMPARE(model.PointCount(), 4);
        // The chart has to follow the form's freshly built data, not keep the labels of the first
        // build.
        QCOMPARE(model.labels.last(), graph.form.Data().labels.last());
        QCOMPARE(model.type, ChartType::Line);
        QCOMPARE(model.statistics, LineStatistics({true, true, true}));
        QCOMPARE(model.background, 4);
        QVERIFY(graph.form.isVisible());

        // Record 2 is open already, so overwriting 1, 3, 4 and 5 leaves no closed record in the
        // file. The window then closes without a message, as none is scripted.
        QVERIFY(desk.state.Portfolio.WriteRecords(
            {{1, Open(u"A"_s)}, {3, Open(u"B"_s)}, {4, Open(u"C"_s)}, {5, Open(u"D"_s)}}));
        QCoreApplication::processEvents();
        QVERIFY(!graph.form.isVisible());
        VERIFY_SCRIPT(desk);
    }

    void menusChangeThePresentation() {
        Desk desk(Portfolio(), Now);
        // The current investments have two sets, which the vertical cluster and the area graphs
        // below need.
        OpenGraph graph(desk, GraphKind::Current);
        GraphWindow& form = graph.form;

        Choose(form, u"GPStripes"_s);
        QCOMPARE(form.Model().patterns, QList<int>({16}));
        Choose(form, u"G3dVCluster"_s);
        QCOMPARE(form.Model().type, ChartType::Bar3D);
        QCOMPARE(form.Model().cluster, BarCluster::Vertical);
        QCOMPARE(form.Model().patterns, QList<int>({16})); // bars keep their patterns
        Choose(form, u"GlineMean"_s);
        QCOMPARE(form.Model().type, ChartType::Line);
        // Patterns belong to bars: a line graph drops them.
        QVERIFY(form.Model().patterns.isEmpty());
        Choose(form, u"GAreaPercent"_s);
        QCOMPARE(form.Model().type, ChartType::Area);
        QCOMPARE(form.Model().areaStyle, AreaStyle::Percentage);
        Choose(form, u"T2DBarGraph"_s);
        QCOMPARE(form.Model().type, ChartType::Bar2D);

        // Only the chosen colour is checked; monochrome hides its entry until
        // a colour is chosen again.
        Choose(form, u"GBlueLight"_s);
        QCOMPARE(form.Model().background, 9);
        QVERIFY(Find<QAction>(form, u"GBlueLight"_s)->isChecked());
        QVERIFY(!Find<QAction>(form, u"GWhite"_s)->isChecked());
        // Gives the monochrome entry a pattern to clear; otherwise the empty list below would
        // prove nothing.
        Choose(form, u"GPStripes"_s);
        Choose(form, u"MonoGraph"_s);
        QVERIFY(!form.Model().colourDisplay);
        QVERIFY(form.Model().patterns.isEmpty());
        QVERIFY(!EntryVisible(form, u"MonoGraph"_s));
        // Choosing any background is the way back from monochrome: it turns colour on again and
        // brings the hidden entry back.
        Choose(form, u"GYellow"_s);
        QVERIFY(form.Model().colourDisplay);
        QCOMPARE(form.Model().background, 14);
        QVERIFY(EntryVisible(form, u"MonoGraph"_s));
        Choose(form, u"GPSolid"_s);
        QVERIFY(form.Model().patterns.isEmpty());
        VERIFY_SCRIPT(desk);
    }

    void clipboardHoldsBitmapAndSvg() {
        Desk desk(Portfolio(), Now);
        OpenGraph graph(desk, GraphKind::Percent);
        desk.ExpectMessage(GraphCopiedMessage(), MessageAnswer::OK);
        Choose(graph.form, u"SClipboard"_s);
        VERIFY_SCRIPT(desk);
        // The clipboard owns this object, so it must not be deleted here.
        const QMimeData* content = QGuiApplication::clipboard()->mimeData();
        QVERIFY(content);
        QVERIFY(content->hasImage());
        QVERIFY(!qvariant_cast<QImage>(content->imageData()).isNull());
        // The same copy also offers an SVG, in which the title can be found as plain text.
        QVERIFY(content->data(u"image/svg+xml"_s).contains("Percent P/L for Selected Investments"));
    }

    // The metafile lives in the program's home and is replaced without a
    // question; a file that cannot be written says so.
    void savedAsMetafileInTheHome() {
        Desk desk(Portfolio(), Now);
        const QString path = desk.Path(Folder::Home, GraphFileName);
        // An existing file makes a possible overwrite question show up, since none is scripted.
        WriteAll(path, "an older graph");
        OpenGraph graph(desk, GraphKind::Profit);
        // The message names the file as written and the folder it is in.
        desk.platform.ExpectMessage(
            u"The current Graph has been saved with the file name of 'TY$graph.WMF' in the "
            "directory %1.\r\n\r\nThe graph has been saved in the standard Windows Metafile "
            "format that can be imported to other windows applications such as MS Word etc."_s.arg(
                QFileInfo(path).absolutePath()),
            u"File Format Information"_s, MessageStyle::IconInformation, MessageAnswer::OK);
        Choose(graph.form, u"SFile"_s);
        VERIFY_SCRIPT(desk);
        // Both the new opening bytes and the graph's title must be there, which the old content
        // had neither of.
        const QByteArray bytes = ReadAll(path);
        QCOMPARE(bytes.left(4), QByteArray("\xD7\xCD\xC6\x9A", 4));
        QVERIFY(bytes.contains("Profit or Loss for Selected Investments"));
        QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);

        // A folder in the file's place.
        QFile::remove(path);
        // The old file has to be removed first, or no folder of that name could be made. Opening a
        // folder for writing fails, whatever rights the test runs with.
        QVERIFY(QDir(desk.Path(Folder::Home, QString())).mkdir(GraphFileName));
        // One arg call fills both places marked %1 with the path.
        desk.platform.ExpectMessage(
            u"The graph could not be saved as '%1'.\r\n\r\n%1: Is a directory"_s.arg(path),
            u"File Format Information"_s, MessageStyle::IconExclamation, MessageAnswer::OK);
        Choose(graph.form, u"SFile"_s);
        VERIFY_SCRIPT(desk);
    }

    // One page a graph: hatched black on white, or in colour.
    void printsOnePageInMonochromeOrColour() {
        Desk desk(Portfolio(), Now);
        OpenGraph graph(desk, GraphKind::Current);
        // Two prints from one window, monochrome first; the pages are kept in that order and tell
        // the two entries apart.
        Choose(graph.form, u"Pmono"_s);
        Choose(graph.form, u"PColor"_s);
        // Two equal names: the page is called the same with or without colour.
        QCOMPARE(desk.platform.PrintedPageNames(),
                 QStringList(2, u"Tallyport - Current Investments Graph"_s));
        const QList<QImage> pages = desk.platform.PrintedPages();
        QVERIFY(!HasColour(pages[0]));
        QVERIFY(HasColour(pages[1]));
        // A graph window wider than high prints across the paper.
        QVERIFY(pages[0].width() > pages[0].height());
        // The window's own presentation is left as it was.
        QVERIFY(graph.form.Model().colourDisplay);

        // The printer chosen in the print window's Select Printer takes the
        // graph's next print too.
        desk.platform.ExpectPrinterDialog(
            {PrinterDialogResult::Result::Chosen, 0, u"/tmp/reports.pdf"_s});
        // The choice is made on the platform, not in the graph window, so it has to hold for
        // whichever window prints next.
        QCOMPARE(desk.platform.ChoosePrinter().result, PrinterDialogResult::Result::Chosen);
        Choose(graph.form, u"Pmono"_s);
        // Only the third print goes to the chosen file; the two made before keep the target they
        // had.
        QCOMPARE(desk.platform.PrintTargets(), QStringList({{}, {}, u"/tmp/reports.pdf"_s}));
        VERIFY_SCRIPT(desk);
    }

    // The graph keeps 60 twips (4 pixels) off the inner edges; below 2000
    // twips of inner width or 1000 of height it keeps its size.
    void graphFollowsTheWindowsSize() {
        Desk desk(Portfolio(), Now);
        OpenGraph graph(desk, GraphKind::Profit);
        QWidget* graph1 = Find<QWidget>(graph.form, u"Graph1"_s);
        // The menu bar takes its height from the form's inner area, and that height depends on the
        // style and font, so it is measured rather than assumed.
        const int menu = graph.form.findChild<QMenuBar*>()->geometry().height();
        graph.form.resize(900, 600);
        // 4 pixels go off each side: 900 - 8 = 892 wide, and 600 less the menu and 8 high.
        QCOMPARE(graph1->geometry(), QRect(4, menu + 4, 892, 600 - menu - 8));
        // At 15 twips a pixel this is 120 * 15 = 1800 wide and 60 * 15 = 900 high, both under the
        // limits, so the geometry from before stays.
        graph.form.resize(120, menu + 60);
        QCOMPARE(graph1->geometry(), QRect(4, menu + 4, 892, 600 - menu - 8));
        // 150 * 15 = 2250 and 70 * 15 = 1050 are just over both limits, so the graph follows
        // again: 150 - 8 = 142 by 70 - 8 = 62.
        graph.form.resize(150, menu + 70);
        QCOMPARE(graph1->geometry(), QRect(4, menu + 4, 142, 62));
        QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
        VERIFY_SCRIPT(desk);
    }

    void notepadEntryOpensTheNotepad() {
        Desk desk(Portfolio(), Now);
        OpenGraph graph(desk, GraphKind::Profit);
        int opened = 0;
        // The graph window does not open a notepad itself but calls what its owner has set, so a
        // counter is enough here.
        graph.form.SetNotepadOpener([&] { ++opened; });
        Choose(graph.form, u"Notepad"_s);
        QCOMPARE(opened, 1);
        QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
        Choose(graph.form, u"Endit"_s);
        QVERIFY(!graph.form.isVisible());
        VERIFY_SCRIPT(desk);
    }

    // The four selection graphs open through the graph selection, which
    // stays open and shows the graph again for each new choice; the current
    // investments open at once. Each Graphs command closes what the last
    // one left open; Cancel closes the graph too.
    void mainWindowOpensGraphsThroughTheSelection() {
        Desk desk(Portfolio(), Now);
        // The settings have to name the desk's own data file before the main window loads.
        desk.state.Settings.FilePath = desk.state.ActiveDataFile();
        MainWindow window(desk.state, desk.platform);
        window.Load();
        Choose(window, u"GraphProfit"_s);
        // The command opens the selection alone; a graph appears only once a choice is made there.
        QCOMPARE(desk.platform.ModelessWindows(), QStringList({u"GRRecSelectForm"_s}));
        QWidget* selection = Find<QWidget>(window, u"GRRecSelectForm"_s);
        Click(*selection, u"PrintAllCmd"_s);
        QList<GraphWindow*> graphs = window.findChildren<GraphWindow*>();
        QCOMPARE(graphs.size(), 1);
        QCOMPARE(graphs[0]->Kind(), GraphKind::Profit);
        QCOMPARE(graphs[0]->Model().PointCount(), 3);
        // A change away from the default, so that the rebuild below can be seen to undo it.
        Choose(*graphs[0], u"T2DBarGraph"_s);

        // Begin at 3: the same graph window, built again.
        Find<MaskedEntryField>(*selection, u"BegRecNo"_s)->setText(u"3"_s);
        Click(*selection, u"PrintBeginAt"_s);
        // Comparing the pointers shows that the window was reused and not replaced by a new one.
        QCOMPARE(window.findChildren<GraphWindow*>(), graphs);
        QCOMPARE(graphs[0]->Model().labels,
                 QStringList({u"3 Bolt Industries"_s, u"4 Consolidated"_s}));
        // A new choice starts the graph afresh, back at 3D bars, whereas a rebuild after changed
        // records keeps what was set in the menus.
        QCOMPARE(graphs[0]->Model().type, ChartType::Bar3D);

        Click(*selection, u"Command1"_s);
        // Closed windows are deleted later, through posted events. No event loop runs here to
        // deliver those, so they are sent by hand before the children are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.findChildren<GraphWindow*>().isEmpty());

        // This selection is left open on purpose: the next command has to close it before it shows
        // its own graph at once.
        Choose(window, u"GraphPercent"_s);
        Choose(window, u"GraphCurrent"_s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.findChildren<RecordSelectionWindow*>().isEmpty());
        graphs = window.findChildren<GraphWindow*>();
        QCOMPARE(graphs.size(), 1);
        QCOMPARE(graphs[0]->Kind(), GraphKind::Current);
        QCOMPARE(graphs[0]->windowTitle(), u"Tallyport - Current Investments Graph"_s);
        VERIFY_SCRIPT(desk);
    }
};

QTEST_MAIN(TestGraphWindow)
#include "test_graph_window.moc"
