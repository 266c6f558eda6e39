// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScopedValueRollback>

#include "app/data_file_commands.h"
#include "app/exit_form.h"
#include "app/menu_commands.h"
#include "app/outside_change.h"
#include "app/program_state.h"
#include "app/screen_colour_window.h"
#include "app/set_date_window.h"
#include "app/shell_resources.h"
#include "app/shell_texts.h"
#include "app/start_file.h"
#include "app/transaction_import_window.h"
#include "app/welcome_box.h"
#include "displays/current_summary_window.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "pricing/price_entry_window.h"
#include "pricing/price_fetch_window.h"
#include "pricing/price_import_window.h"
#include "pricing/symbol_assignment_window.h"
#include "pricing/symbol_database.h"
#include "records/add_investment_window.h"
#include "records/data_file_selection.h"
#include "records/edit_investment_window.h"
#include "records/income_window.h"
#include "records/investment_file.h"
#include "records/record_display_window.h"
#include "records/record_list_window.h"
#include "reports/graph_window.h"
#include "reports/investment_calculator_window.h"
#include "reports/print_status_window.h"
#include "reports/realised_gains_window.h"
#include "reports/record_selection_window.h"
#include "reports/sort_window.h"
#include "reports/year_analysis_window.h"
#include "utilities/calculator_window.h"
#include "utilities/calendar_window.h"
#include "utilities/equipment_window.h"
#include "utilities/floppy_window.h"
#include "utilities/graphic_demo_window.h"
#include "utilities/notepad_window.h"
#include "utilities/text_viewer_window.h"
#include "widgets/caption_panel.h"
#include "widgets/picture_control.h"
#include "widgets/twips.h"
#include "widgets/window_placement.h"

namespace {

// Design size and the face's controls (left, top, width, height in twips).
constexpr int DesignWidth = 9450;
constexpr int DesignHeight = 6480;
// The four controls share one centre, 4935 twips (2160 + 5550 / 2, and 1560 + 6750 / 2), and so
// form a single column. PlaceFace centres them again in the actual client area, after which only
// the tops, the heights and the starting widths given here still count.
const QRect Picture1Design(2160, 960, 5550, 1755);
const QRect TitleBlockDesign(2160, 2625, 5550, 630);
const QRect ShowTimeDesign(2160, 3255, 5550, 450);
const QRect DataFileDesign(1560, 4095, 6750, 405);

const QString HelpFile = QStringLiteral("TY$Help.hlp");

} // namespace

MainWindow::MainWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_platform(platform) {
    // This comes before BuildControls, which names a picture in the resource tree.
    // SetBackgroundColour comes last because it colours the central widget that BuildControls
    // makes. The data file is left to Load.
    RegisterShellResources();
    setObjectName(QStringLiteral("TYMainForm"));
    setWindowTitle(QStringLiteral("Tallyport for Windows"));
    // Its icon is the application's, as the splash's is.
    BuildControls();
    BuildOpeners();
    BuildMenus();
    SetBackgroundColour(DefaultScreenColour);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    m_picture1 = new PictureControl(client);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setPictureFile(QStringLiteral(":/images/logo.svg"));

    m_titleBlock = new CaptionPanel(QStringLiteral("Tallyport"), client);
    m_titleBlock->setObjectName(QStringLiteral("TitleBlock"));
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSizeF(17.25);
    m_titleBlock->setFont(titleFont);
    // A click on the title takes the same way as the menu command, so it meets the same guards and
    // the same opener.
    connect(m_titleBlock, &CaptionPanel::clicked, this,
            [this] { RunCommand(QStringLiteral("UtilityAbout")); });

    m_showTime = new QLineEdit(client);
    m_showTime->setObjectName(QStringLiteral("ShowTime"));
    m_showTime->setReadOnly(true);
    // Never takes the focus, so the menu's Ctrl keys stay the menu's.
    m_showTime->setFocusPolicy(Qt::NoFocus);
    m_showTime->setAlignment(Qt::AlignCenter);
    QFont timeFont(QStringLiteral("MS Sans Serif"));
    timeFont.setPointSize(12);
    m_showTime->setFont(timeFont);
    QPalette timePalette = m_showTime->palette();
    timePalette.setColor(QPalette::Base, Qt::white);
    timePalette.setColor(QPalette::Text, Qt::black);
    m_showTime->setPalette(timePalette);

    m_dataFile = new CaptionPanel(client);
    m_dataFile->setObjectName(QStringLiteral("DataFile"));
    connect(m_dataFile, &CaptionPanel::clicked, this, &MainWindow::DataFileClicked);

    // Positions are relative to the client area, the parent of all four controls, and not to the
    // window with its menu bar.
    const auto place = [](QWidget* control, const QRect& design) {
        control->setGeometry(
            TwipsRect(design.left(), design.top(), design.width(), design.height()));
    };
    place(m_picture1, Picture1Design);
    place(m_titleBlock, TitleBlockDesign);
    place(m_showTime, ShowTimeDesign);
    place(m_dataFile, DataFileDesign);
}

void MainWindow::BuildMenus() {
    QHash<QString, QMenu*> menus;
    // One pass builds the whole tree, so a menu must stand in the table before the items that name
    // it as parent. A menu or command whose parent is not found goes on the menu bar; a separator
    // has no such fallback and needs its parent.
    for (const MenuItem& item : MainMenuItems()) {
        QMenu* holder = menus.value(item.parent);
        switch (item.kind) {
        case MenuItemKind::Menu: {
            QMenu* menu = holder ? holder->addMenu(item.caption) : menuBar()->addMenu(item.caption);
            menu->setObjectName(item.name);
            menu->menuAction()->setObjectName(item.name);
            menus.insert(item.name, menu);
            break;
        }
        case MenuItemKind::Separator:
            holder->addSeparator()->setObjectName(item.name);
            break;
        case MenuItemKind::Command: {
            auto* action = new QAction(item.caption, this);
            action->setObjectName(item.name);
            if (item.key != 0)
                action->setShortcut(QKeySequence(item.key));
            // The action outlives this loop, so the lambda keeps its own copy of the name and does
            // not refer to item.
            const QString name = item.name;
            connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
            if (holder)
                holder->addAction(action);
            else
                menuBar()->addAction(action);
            break;
        }
        }
    }
}

bool MainWindow::Load() {
    // Where the window goes when the user restores it from maximised.
    resize(TwipsToPixels(DesignWidth, DesignHeight));
    move(RestoredMainWindowPlacement(ScreenAreaOf(*this), size(), TwipsToPixels(1000)).topLeft());

    // The start time is stored before anything else reads it: the first text of the time line is
    // made from it here, and UpdateClockText passes it to ClockLineDue later on.
    m_state.StartTime = m_platform.Now();
    m_showTime->setText(ShowTimeAtLoad(m_state.PreviousActive, m_state.StartTime));

    const DataFileOpening opening = OpenLockedDataFileAtStartUp(m_state);
    m_state.SetActiveDataFile(opening.activeDataFile);
    // The status line is set before either message appears, so the face behind the message already
    // shows the state of the file. A file that could not be opened does not make Load fail: the
    // window still comes up, and another file can be chosen from it.
    ShowStatusLine(opening.statusLine);
    if (!opening.result)
        ShowMessage(m_platform, DataFileNotOpenedMessage(opening.result.error));
    else if (!opening.message.isEmpty())
        ShowMessage(m_platform, opening.message);
    return true;
}

void MainWindow::SetBackgroundColour(quint32 windowsColour) {
    SetBackground(centralWidget(), FromWindowsColour(windowsColour));
}

// A new caption can change the width of the file line, so each change of its text is followed by a
// fresh layout. Setting the caption directly would leave the line at the width and position of the
// old text.
void MainWindow::ShowStatusLine(const QString& line) {
    m_dataFile->setCaption(line);
    PlaceFace();
}

void MainWindow::UpdateClockText() {
    // The hidden state asked for here is the control's own, the one PlaceFace sets when the window
    // is too small for the face.
    if (!ClockLineDue(isEnabled(), !m_showTime->isHidden(), m_state.StartTime, m_platform.Now()))
        return;
    m_showTime->setText(ClockText(m_platform.Now()));
}

void MainWindow::PlaceFace() {
    QWidget* const face[] = {m_picture1, m_titleBlock, m_showTime, m_dataFile};
    // The four controls are shown or hidden together. When they are hidden the layout is skipped,
    // and the next resize or change of window state that shows them again also places them.
    const bool shown =
        !isMinimized() && MainWindowFaceShown(PixelsToTwips(width()), PixelsToTwips(height()));
    for (QWidget* control : face)
        control->setVisible(shown);
    if (!shown)
        return;
    const int client = centralWidget()->width();
    // A long path widens the file line beyond its design, as far as the
    // window allows, so that it reads whole at its own font.
    const int wanted = m_dataFile->fontMetrics().horizontalAdvance(m_dataFile->caption()) +
                       2 * (m_dataFile->bevelWidth() + 2) + 8;
    // The upper limit is never below the design width, because qBound needs its minimum not to
    // exceed its maximum. At 15 twips to the pixel the design width is 450 pixels: in a client
    // area of 600 a caption wanting 700 gets 600, and in one of 400 the line stays at 450. This
    // has to come before the line is centred below, which uses the new width.
    m_dataFile->resize(qBound(TwipsToPixels(DataFileDesign.width()), wanted,
                              qMax(client, TwipsToPixels(DataFileDesign.width()))),
                       m_dataFile->height());
    const int logoLeft = CentredLeft(client, m_picture1->width());
    m_picture1->move(logoLeft, m_picture1->y());
    // The title block lines up with the logo.
    m_titleBlock->move(logoLeft, m_titleBlock->y());
    m_showTime->move(CentredLeft(client, m_showTime->width()), m_showTime->y());
    m_dataFile->move(CentredLeft(client, m_dataFile->width()), m_dataFile->y());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    // The window's layout has already given the client area its new size.
    QMainWindow::resizeEvent(event);
    PlaceFace();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        PlaceFace();
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // These steps run each time the window becomes the active one, which includes the return
        // from a dialog. Reading the file again comes last because it may put up a message, and by
        // then the clock and the pointer are already in order.
        m_platform.ProcessEvents();
        UpdateClockText();
        m_platform.SetPointer(Pointer::Normal);
        ReadAgainIfChanged();
    }
}

void MainWindow::ReadAgainIfChanged() {
    // The message takes the activation away and gives it back.
    if (m_ending || m_checkingDataFile)
        return;
    // The flag is put back on every way out of the method. While it is set, the activation that
    // returns when a message closes ends at the check above and does not start a second read
    // inside the first.
    const QScopedValueRollback checking(m_checkingDataFile, true);
    if (!ReadAgainIfChangedOutside(m_state, m_platform))
        return;
    // Reached only when the file was read again, so an ordinary activation leaves the status line
    // alone.
    RecountAfterChange();
}

// The flag m_ending is read twice. The first check avoids a second farewell when the program is
// already ending; the second sees what the farewell decided, since Quit sets the flag only by way
// of EndProgram.
void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the window says goodbye as "&Quit" does; Restart keeps it open.
    if (!m_ending)
        Quit();
    if (m_ending)
        event->accept();
    else
        event->ignore();
}

// --- guards -------------------------------------------------------------------

bool MainWindow::HasRecords() {
    // An empty message means that the guard has no objection. The other record guard works the
    // same way, and in both the refusal is shown here, so callers need only the answer.
    const Message refusal = NoRecordsGuard(m_state.RecordCount());
    if (refusal.isEmpty())
        return true;
    ShowMessage(m_platform, refusal);
    return false;
}

bool MainWindow::HasTwoRecords() {
    const Message refusal = TwoRecordsGuard(m_state.RecordCount());
    if (refusal.isEmpty())
        return true;
    ShowMessage(m_platform, refusal);
    return false;
}

bool MainWindow::PrinterReady() {
    return CheckPrinterReady(m_platform);
}

// This guard does more than answer: without symbols it opens the definition window itself. It
// returns false even if symbols were defined there, so the command first asked for has to be
// chosen again. CurrentDefine must not carry the Symbols guard, or the two would call each other
// for as long as no symbol exists.
bool MainWindow::SymbolsDefined() {
    if (m_state.Portfolio.SymbolCountOf(m_state.ProgramDir) > 0)
        return true;
    ShowMessage(m_platform, NoSymbolsMessage());
    // The symbol definition window opens instead of the one asked for.
    RunCommand(QStringLiteral("CurrentDefine"));
    return false;
}

void MainWindow::RecountAfterChange() {
    // A file refused for its format stays refused, whatever was added to it;
    // the status line still says what the file holds.
    ShowStatusLine(DataFileStatusLine(m_state.ActiveDataFile(), m_state.Portfolio.CountRecords()));
}

// --- running a command ------------------------------------------------------------

void MainWindow::RunCommand(const QString& name) {
    // Names come from menu actions and from code, and one the table does not hold is ignored
    // without a message.
    const MenuItem* command = MainMenuCommand(name);
    if (!command)
        return;
    // Each graph starts afresh: a graph or graph selection still open is
    // closed first, whether or not the guards let the new one open.
    if (GraphOfCommand(name) != GraphKind::None) {
        delete m_graph;
        delete m_graphSelection;
    }
    if (!PassesGuards(command->guards))
        return;
    // A command that has no entry in m_openers passes its guards and then does nothing, so a new
    // menu command needs an entry in BuildOpeners under exactly the same name.
    if (const auto opener = m_openers.constFind(name); opener != m_openers.cend())
        (*opener)();
}

// The guards are tried in a fixed order and the first refusal ends the check, so the user gets one
// refusal at a time. A command with both the Records and the Printer guard, chosen on an empty
// file, reports the missing records and never asks about the printer.
bool MainWindow::PassesGuards(unsigned guards) {
    if ((guards & MenuGuards::Records) && !HasRecords())
        return false;
    if ((guards & MenuGuards::TwoRecords) && !HasTwoRecords())
        return false;
    if ((guards & MenuGuards::Printer) && !PrinterReady())
        return false;
    return !(guards & MenuGuards::Symbols) || SymbolsDefined();
}

// This table serves two ends: RunCommand uses it to know which commands close the graph windows
// first, and BuildOpeners to give those commands their opener. A graph left out of it would get
// neither.
GraphKind MainWindow::GraphOfCommand(const QString& name) {
    static const QHash<QString, GraphKind> graphs{
        {QStringLiteral("GraphProfit"), GraphKind::Profit},
        {QStringLiteral("GraphPercent"), GraphKind::Percent},
        {QStringLiteral("GraphCurrent"), GraphKind::Current},
        {QStringLiteral("GraphFees"), GraphKind::Fees},
        {QStringLiteral("GraphSummary"), GraphKind::Summary},
    };
    return graphs.value(name, GraphKind::None);
}

// The window lives on the stack for as long as it is shown, and a failed load means that it never
// appears. Both branches are compiled for every window type, so each type needs a Load that can be
// called without arguments, even where a loader is passed.
template <typename Window> void MainWindow::OpenModal(const std::function<bool(Window&)>& load) {
    Window window(m_state, m_platform, this);
    if (load ? load(window) : window.Load())
        m_platform.ShowModal(window);
}

// Keeps one window of a kind at a time. BringBack shows the open one again just as it is, without
// loading it; Replace closes it and builds a new one. The held QPointer empties itself when its
// window is destroyed, so a closed window is never taken for an open one.
template <typename Window, typename Held>
void MainWindow::OpenModeless(QPointer<Held>& open, OneAtATime rule,
                              const std::function<bool(Window&)>& load) {
    if (open && rule == OneAtATime::BringBack) {
        m_platform.ShowModeless(*open);
        return;
    }
    if (open)
        open->close();
    auto* window = new Window(m_state, m_platform, this);
    // The window frees itself once it is finished. The deletion waits for the event loop, so code
    // still running inside the window when it closes does not lose its object.
    connect(window, &QDialog::finished, window, &QObject::deleteLater);
    // The loader runs before the pointer is stored, so a window that fails to load is deleted at
    // once and never becomes the held one. The pointer shape is reset here because callers may
    // have set the hourglass.
    if (!load(*window)) {
        delete window;
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    open = window;
    m_platform.ShowModeless(*window);
}

// What each command opens once its guards passed (the table of
// app/menu_commands.h names the guards).
void MainWindow::BuildOpeners() {
    // The commands whose window may change the records. The open grids,
    // graphs and selections follow the portfolio model by themselves; the
    // status line is recounted where records may have been added or deleted.
    const auto changing = [this](std::function<void()> command, bool recount = false) {
        // The wrapper copies command and recount, since it is kept in m_openers long after this
        // method has returned. The recount follows the command, when the window has closed and the
        // number of records is final.
        return [this, command, recount] {
            m_platform.SetPointer(Pointer::Hourglass);
            command();
            if (recount)
                RecountAfterChange();
            m_platform.SetPointer(Pointer::Normal);
        };
    };

    m_openers = {
        {QStringLiteral("DisplayIndex"), [this] { OpenIndexSelection(); }},
        {QStringLiteral("DisplaySingle"),
         [this] {
             m_state.WindowChoice = 0;
             ChooseRecord(RecordListPurpose::View);
         }},
        {QStringLiteral("AnalyzeMenu"), [this] { OpenAnalysis(); }},
        {QStringLiteral("AddData"), changing([this] { OpenModal<AddInvestmentWindow>(); }, true)},
        {QStringLiteral("EditItem"),
         [this] {
             m_state.WindowChoice = 1;
             ChooseRecord(RecordListPurpose::Edit);
             // Records may have been added or deleted.
             RecountAfterChange();
         }},
        {QStringLiteral("PrintIndex"), [this] { OpenPrintSelection(ReportKind::Listing); }},
        {QStringLiteral("PrintAnalyze"), [this] { OpenPrintAnalysis(); }},
        {QStringLiteral("PrintSingle"), [this] { OpenPrintSelection(ReportKind::Detail); }},
        {QStringLiteral("PrintSingleDetail"),
         [this] {
             // A lone record leaves nothing to choose, so it is printed directly; records count
             // from 1.
             if (m_state.RecordCount() == 1) {
                 m_state.CurrentRecord = 1;
                 m_state.WindowChoice = 1;
                 OpenPrintStatus(ReportKind::DetailSingle, m_state.Selection, 1);
                 return;
             }
             ChooseRecord(RecordListPurpose::PrintDetail);
         }},
        {QStringLiteral("PrintGains"), [this] { OpenModal<RealisedGainsWindow>(); }},
        {QStringLiteral("CurrentUpdate"), changing([this] { OpenModal<PriceEntryWindow>(); })},
        {QStringLiteral("CurrentDefine"),
         changing([this] { OpenModal<SymbolAssignmentWindow>(); })},
        {QStringLiteral("CurSumWithYTD"), [this] { OpenSummary(SummarySales::WithYearToDate); }},
        {QStringLiteral("CurSumWithoutYTD"), [this] { OpenSummary(SummarySales::CurrentOnly); }},
        {QStringLiteral("CurrentImport"), changing([this] { OpenModal<PriceImportWindow>(); })},
        {QStringLiteral("CurrentOnline"), changing([this] { OpenModal<PriceFetchWindow>(); })},
        {QStringLiteral("CurrentIncome"), [this] { OpenModal<IncomeWindow>(); }},
        {QStringLiteral("UFNewFile"), [this] { SelectDataFile(); }},
        {QStringLiteral("UFDelete"), [this] { DeleteDataFile(); }},
        {QStringLiteral("UFCopyFile"), [this] { CopyDataFile(); }},
        {QStringLiteral("FNSort"),
         [this, changing] {
             // The question is asked outside the wrapper, so the hourglass appears only once the
             // user has agreed, and a refusal leaves the pointer untouched.
             const Message question = SortLimitQuestion(m_state.RecordCount());
             if (!question.isEmpty() && ShowMessage(m_platform, question) != MessageAnswer::OK)
                 return;
             changing([this] { OpenModal<SortWindow>(); })();
         }},
        {QStringLiteral("UFImport"),
         changing([this] { OpenModal<TransactionImportWindow>(); }, true)},
        {QStringLiteral("LCalculator"), [this] { OpenCalculator(); }},
        {QStringLiteral("InvestTable"), [this] { OpenModal<InvestmentCalculatorWindow>(); }},
        {QStringLiteral("UtilityCalendar"), [this] { OpenModal<CalendarWindow>(); }},
        {QStringLiteral("Notepad"), [this] { OpenNotepad(); }},
        {QStringLiteral("UtilityTime"),
         [this] {
             OpenModal<SetDateWindow>([](SetDateWindow& w) { return w.Load(ClockPart::Time); });
         }},
        {QStringLiteral("UtilityDate"),
         [this] {
             OpenModal<SetDateWindow>([](SetDateWindow& w) { return w.Load(ClockPart::Date); });
         }},
        {QStringLiteral("UtilitySystem"), [this] { OpenModal<EquipmentWindow>(); }},
        {QStringLiteral("UtilityDriveFormat"), [this] { OpenModal<FloppyWindow>(); }},
        {QStringLiteral("GRDEMO"), [this] { OpenModal<GraphicDemoWindow>(); }},
        {QStringLiteral("ViewDocs"), [this] { OpenReleaseNotes(); }},
        {QStringLiteral("ColorMainScreen"),
         [this] {
             // The colour window gets its way back to this window before it loads, so it can
             // recolour the face while it is still open. The callback holds this window by
             // pointer, which is sound because the colour window is modal and gone first.
             OpenModal<ScreenColourWindow>([this](ScreenColourWindow& w) {
                 w.SetMainWindowColourer([this](quint32 colour) { SetBackgroundColour(colour); });
                 return w.Load();
             });
         }},
        {QStringLiteral("QUIT"), [this] { Quit(); }},
        {QStringLiteral("EXITWin"), [this] { ExitWindows(); }},
        {QStringLiteral("HelpF1"), [this] { m_platform.Help(HelpFile, HelpCommand::Contents); }},
        {QStringLiteral("HelponHelp"),
         [this] { m_platform.Help(QStringLiteral("Winhelp.hlp"), HelpCommand::HelpOnHelp); }},
        {QStringLiteral("UtilityAbout"), [this] { OpenAbout(); }},
    };
    // The graph commands are added here and not in the list above; each opener keeps its own copy
    // of the kind, so all of them share OpenGraphSelection.
    for (const MenuItem& command : MainMenuCommands()) {
        if (const GraphKind kind = GraphOfCommand(command.name); kind != GraphKind::None)
            m_openers.insert(command.name, [this, kind] { OpenGraphSelection(kind); });
    }
}

// --- the Display menu and the two commands -------------------------------------

void MainWindow::OpenIndexSelection() {
    m_platform.SetPointer(Pointer::Hourglass);
    OpenModeless<RecordSelectionWindow>(m_recordSelection, OneAtATime::Replace,
                                        [this](RecordSelectionWindow& window) {
                                            // "Main Menu" in the grid closes the analysis
                                            // selection too.
                                            connect(&window, &QDialog::accepted, this, [this] {
                                                // The selection and the analysis window each close
                                                // the other when accepted. Closing a QDialog rejects
                                                // it by default and does not accept it, so the two
                                                // do not set each other off in a circle.
                                                if (m_analysis)
                                                    m_analysis->close();
                                            });
                                            return window.Load();
                                        });
}

void MainWindow::OpenAnalysis() {
    m_platform.SetPointer(Pointer::Hourglass);
    // BringBack keeps an open analysis with whatever it shows, whereas the record selection above
    // is replaced and loaded afresh on each command.
    OpenModeless<YearAnalysisWindow>(m_analysis, OneAtATime::BringBack,
                                     [this](YearAnalysisWindow& window) {
                                         connect(&window, &QDialog::accepted, this, [this] {
                                             if (m_recordSelection)
                                                 m_recordSelection->close();
                                         });
                                         return window.Load();
                                     });
}

// With one record its window opens at once; otherwise the record list asks
// which one, and opens it from there as often as the user likes.
void MainWindow::ChooseRecord(RecordListPurpose purpose) {
    m_platform.SetPointer(Pointer::Hourglass);
    if (m_state.RecordCount() == 1) {
        m_state.CurrentRecord = 1;
        OpenChosenRecord(1, purpose);
    } else {
        RecordListWindow list(m_state, m_platform, this);
        // The opener refers to the list itself, which stays valid because the list is shown
        // modally and can call back only while this block is running. Passing the list on lets the
        // print window open over it.
        list.SetRecordOpener(
            [this, purpose, &list](int n) { return OpenChosenRecord(n, purpose, &list); });
        if (list.Load(purpose))
            m_platform.ShowModal(list);
    }
    m_platform.SetPointer(Pointer::Normal);
}

// The result tells the record list what became of the record, so that it need not know which
// window was opened. Printing, and a window that fails to load, report Unchanged.
WindowOutcome MainWindow::OpenChosenRecord(int n, RecordListPurpose purpose, QWidget* list) {
    switch (purpose) {
    case RecordListPurpose::PrintDetail:
        // The single-investment report prints the record chosen in the list,
        // which steps aside meanwhile.
        OpenPrintStatus(ReportKind::DetailSingle, m_state.Selection, n, list);
        return WindowOutcome::Unchanged;
    case RecordListPurpose::Edit: {
        EditInvestmentWindow window(m_state, m_platform, this);
        if (!window.Load())
            return WindowOutcome::Unchanged;
        // The record is set after a successful load and before the window is shown, so that it
        // opens on record n.
        window.SetRecord(n);
        m_platform.ShowModal(window);
        return window.Outcome();
    }
    case RecordListPurpose::View:
        break;
    }
    RecordDisplayWindow window(m_state, m_platform, this);
    if (!window.Load())
        return WindowOutcome::Unchanged;
    window.SetRecord(n);
    m_platform.ShowModal(window);
    return window.Outcome();
}

// --- Graphs ---------------------------------------------------------------------

void MainWindow::OpenGraphSelection(GraphKind kind) {
    m_platform.SetPointer(Pointer::Hourglass);
    // This graph is drawn from the selection already held in the program state, so no selection
    // window comes first.
    if (kind == GraphKind::Current) {
        OpenGraph(kind, m_state.Selection);
        return;
    }
    // The selection stays open behind the graph and may show it again with
    // another choice.
    OpenModeless<GRRecSelectForm>(
        m_graphSelection, OneAtATime::Replace, [this, kind](GRRecSelectForm& window) {
            window.SetSelectionOpener(
                [this, kind](const RecordSelection& selection) { OpenGraph(kind, selection); });
            // Cancelling takes the graph away together with its selection window and brings the
            // main window to the front, since either of the two may have been covering it.
            window.SetCancelHandler([this] {
                delete m_graph;
                raise();
                activateWindow();
            });
            return window.Load({.graph = kind});
        });
}

void MainWindow::OpenGraph(GraphKind kind, const RecordSelection& selection) {
    // A graph still open is loaded again in place. RunCommand removes any graph before a graph
    // command, so this happens when the selection window behind the graph asks for another choice.
    if (!m_graph) {
        auto* graph = new GraphWindow(m_state, m_platform, this);
        graph->setAttribute(Qt::WA_DeleteOnClose);
        graph->SetNotepadOpener([this] { OpenNotepad(); });
        m_graph = graph;
    }
    // A failed load removes the window even if it was showing an earlier selection, so no graph
    // stays up that does not match the last choice.
    if (!m_graph->Load(kind, selection)) {
        delete m_graph;
        return;
    }
    m_platform.ShowModeless(*m_graph);
}

// --- Print Rpts -----------------------------------------------------------------

// The print window opens over the window that chose its records.
void MainWindow::OpenPrintStatus(ReportKind report, const RecordSelection& selection,
                                 int singleRecord, QWidget* opener) {
    m_platform.SetPointer(Pointer::Hourglass);
    PrintStatusWindow window(m_state, m_platform, opener ? opener : this);
    // The records are handed over before Load, which is given only the kind of report. A record
    // number of 0 is what the reports on a whole selection pass, since record numbers start at 1.
    window.SetSelection(selection);
    window.SetSingleRecord(singleRecord);
    if (window.Load(report))
        m_platform.ShowModal(window);
    m_platform.SetPointer(Pointer::Normal);
}

void MainWindow::OpenPrintSelection(ReportKind report) {
    m_platform.SetPointer(Pointer::Hourglass);
    if (m_printSelection)
        m_printSelection->close();
    auto* window = new PTRecSelectForm(m_state, m_platform, this);
    connect(window, &QDialog::finished, window, &QObject::deleteLater);
    // The selection window passes itself as the opener, so the print window opens over it. The
    // lambda is held by that same window, so the bare pointer does not outlast it.
    window->SetSelectionOpener([this, report, window](const RecordSelection& selection) {
        OpenPrintStatus(report, selection, 0, window);
    });
    if (!window->Load({.report = report})) {
        delete window;
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    // The window is held only after it has loaded, so that the next command finds and closes only
    // one that was really shown.
    m_printSelection = window;
    m_platform.ShowModeless(*window);
}

void MainWindow::OpenPrintAnalysis() {
    m_platform.SetPointer(Pointer::Hourglass);
    PTAnalysis window(m_state, m_platform, this);
    // Capturing the local window by reference is sound here, because it is shown modally and calls
    // back only before this method returns.
    window.SetAnalysisOpener([this, &window](const RecordSelection& selection) {
        OpenPrintStatus(ReportKind::Listing, selection, 0, &window);
    });
    if (window.Load())
        m_platform.ShowModal(window);
    m_platform.SetPointer(Pointer::Normal);
}

// --- Current ----------------------------------------------------------------------

void MainWindow::OpenSummary(SummarySales sales) {
    m_platform.SetPointer(Pointer::Hourglass);
    OpenModeless<CurrentSummaryWindow>(
        m_summary, OneAtATime::Replace,
        [sales](CurrentSummaryWindow& window) { return window.Load(sales); });
}

// --- Utilities --------------------------------------------------------------------

void MainWindow::SelectDataFile(const QString& offered) {
    ShowStatusLine(QString());
    // The line that comes back is shown whatever the user did, so it replaces the blank set just
    // before even when no other file was chosen.
    ShowStatusLine(SelectActiveDataFile(m_state, m_platform, this, offered));
    UpdateClockText();
    m_platform.SetPointer(Pointer::Normal);
}

void MainWindow::DataFileClicked() {
    ShowStatusLine(FileSelectionWaitText);
    // The wait text must be drawn at once. An ordinary update waits for the event loop, and by
    // then SelectDataFile has already cleared the line.
    m_dataFile->repaint();
    SelectDataFile();
}

// The leading :: reaches the free function of the same name; without it the name would find this
// method. DeleteDataFile does the same.
void MainWindow::CopyDataFile() {
    ::CopyDataFile(m_state, m_platform, this);
}

void MainWindow::DeleteDataFile() {
    ::DeleteDataFile(m_state, m_platform, this);
}

void MainWindow::OpenCalculator() {
    // One calculator at a time: the command brings back the one already open.
    for (CalculatorWindow* open :
         findChildren<CalculatorWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A calculator that has finished stays among the children until its delayed deletion runs.
        // Skipping it keeps the command from bringing back a window about to vanish.
        if (!open->Finished()) {
            m_platform.ShowModeless(*open);
            return;
        }
    }
    auto* calculator = new CalculatorWindow(m_state, m_platform, this);
    connect(calculator, &QDialog::finished, calculator, &QObject::deleteLater);
    if (!calculator->Load()) {
        delete calculator;
        return;
    }
    m_platform.ShowModeless(*calculator);
}

void MainWindow::OpenNotepad() {
    // One notepad at a time: the command brings back the one already open.
    OpenModeless<NotepadWindow>(m_notepad, OneAtATime::BringBack,
                                [](NotepadWindow& window) { return window.Load(); });
}

void MainWindow::OpenReleaseNotes() {
    // The file is looked for first, so that a missing one gives a clear message and no viewer.
    // Nothing here searches for a viewer already open, so each command opens another.
    if (!QFileInfo::exists(QDir(m_state.ProgramDir).filePath(ReleaseNotesFileName))) {
        ShowMessage(m_platform, ReleaseNotesMissingMessage());
        return;
    }
    // Modeless, beside the main window; closed, it goes.
    auto* viewer = new TextViewerWindow(m_state, m_platform, this);
    connect(viewer, &QDialog::finished, viewer, &QObject::deleteLater);
    if (!viewer->Load()) {
        delete viewer;
        return;
    }
    m_platform.ShowModeless(*viewer);
}

// --- Quit and Help ----------------------------------------------------------------

void MainWindow::Quit() {
    m_platform.SetPointer(Pointer::Hourglass);
    // The add, edit and record list windows are modal and so already closed.
    if (m_summary)
        m_summary->close();
    // The farewell's own answer decides what follows. Only if it says the program ends does
    // EndProgram run; otherwise this window stays as it was, apart from the summary closed above.
    ExitForm farewell(m_state, m_platform, this);
    if (farewell.Load())
        m_platform.ShowModal(farewell);
    if (farewell.EndsProgram())
        EndProgram();
}

void MainWindow::ExitWindows() {
    if (ShowMessage(m_platform, ExitWindowsQuestion()) != MessageAnswer::OK)
        return;
    // The request comes before anything is shut down, so when the session does not end, the data
    // file is still open and the program simply carries on. Once it is granted, EndProgram is
    // called directly and no farewell is shown.
    if (!m_platform.RequestEndSession()) {
        ShowMessage(m_platform, SessionNotEndedMessage());
        return;
    }
    m_platform.Help(HelpFile, HelpCommand::Quit);
    EndProgram();
}

void MainWindow::EndProgram() {
    // The notepad leaves as its own Exit does, asking to save notes typed
    // since the last save, rather than vanishing with them.
    if (m_notepad)
        m_notepad->close();
    // Set before the portfolio closes, so that an activation from here on no longer reads the file
    // again, and a close event is accepted without a second farewell.
    m_ending = true;
    m_state.Portfolio.Close();
    // The lock is released only after the portfolio has closed, so that no other holder can take
    // the file while it is still open here.
    m_state.ActiveFileLock.Release();
    hide();
    // The signal comes last, when the file is closed, the lock is free and the window is hidden,
    // so whoever receives it finds nothing left to shut down here.
    emit programEnded();
}

void MainWindow::OpenAbout() {
    m_platform.SetPointer(Pointer::Hourglass);
    OpenModal<WelcomeBox>([](WelcomeBox& about) { return about.Load(WelcomeRole::About); });
}
