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
#include "app/outside_change.h"
#include "app/program_state.h"
#include "app/screen_colour_window.h"
#include "app/set_date_window.h"
#include "app/shell_resources.h"
#include "app/shell_texts.h"
#include "app/start_file.h"
#include "app/welcome_box.h"
#include "displays/current_summary_window.h"
#include "platform/caption_panel.h"
#include "platform/picture_control.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "platform/twips.h"
#include "platform/window_placement.h"
#include "pricing/price_entry_window.h"
#include "pricing/price_import_window.h"
#include "pricing/symbol_assignment_window.h"
#include "pricing/symbol_database.h"
#include "records/add_investment_window.h"
#include "records/data_file_selection.h"
#include "records/edit_investment_window.h"
#include "records/investment_file.h"
#include "records/record_display_window.h"
#include "records/record_list_window.h"
#include "reports/graph_window.h"
#include "reports/investment_calculator_window.h"
#include "reports/print_status_window.h"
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

namespace {

// Design size and the face's controls (left, top, width, height in twips).
constexpr int DesignWidth = 9450;
constexpr int DesignHeight = 6480;
const QRect Picture1Design(2160, 960, 5550, 1755);
const QRect TitleBlockDesign(2160, 2625, 5550, 630);
const QRect ShowTimeDesign(2160, 3255, 5550, 450);
const QRect DataFileDesign(1560, 4095, 6750, 405);

const QString HelpFile = QStringLiteral("TY$Help.hlp");

} // namespace

TYMainForm::TYMainForm(ProgramState& state, Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_platform(platform) {
    RegisterShellResources();
    setObjectName(QStringLiteral("TYMainForm"));
    setWindowTitle(QStringLiteral("Tallyport for Windows"));
    setWindowIcon(QIcon(QStringLiteral(":/images/icon.svg")));
    BuildControls();
    BuildMenus();
    SetBackgroundColour(DefaultScreenColour);
}

TYMainForm::~TYMainForm() = default;

void TYMainForm::BuildControls() {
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
    connect(m_titleBlock, &CaptionPanel::clicked, this, &TYMainForm::About);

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
    connect(m_dataFile, &CaptionPanel::clicked, this, &TYMainForm::DataFileClicked);

    const auto place = [](QWidget* control, const QRect& design) {
        control->setGeometry(
            TwipsRect(design.left(), design.top(), design.width(), design.height()));
    };
    place(m_picture1, Picture1Design);
    place(m_titleBlock, TitleBlockDesign);
    place(m_showTime, ShowTimeDesign);
    place(m_dataFile, DataFileDesign);
}

QMenu* TYMainForm::AddMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction* TYMainForm::AddEntry(QMenu* menu, const char* name, const QString& caption, int key,
                              void (TYMainForm::*handler)()) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    if (key != 0)
        action->setShortcut(QKeySequence(key));
    connect(action, &QAction::triggered, this, handler);
    if (menu)
        menu->addAction(action);
    else
        menuBar()->addAction(action);
    return action;
}

void TYMainForm::BuildMenus() {
    using Self = TYMainForm;
    const int shift = Qt::SHIFT;
    const int ctrl = Qt::CTRL;

    QMenu* display = AddMenu(nullptr, "DisplayMenu", QStringLiteral("&Display "));
    AddEntry(display, "DisplayIndex", QStringLiteral("&Index of Investments"), Qt::Key_F2,
             &Self::DisplayIndex);
    AddEntry(display, "DisplaySingle", QStringLiteral("Investment &Details"), Qt::Key_F3,
             &Self::DisplaySingle);
    AddEntry(display, "AnalyzeMenu", QStringLiteral("&Analyze Invest/Profit/Current"), Qt::Key_F4,
             &Self::AnalyzeMenu);

    // Commands on the menu bar itself: choosing the title runs them.
    AddEntry(nullptr, "AddData", QStringLiteral("&Add Data"), Qt::Key_F5, &Self::AddData);
    AddEntry(nullptr, "EditItem", QStringLiteral("&Edit Data"), Qt::Key_F6, &Self::EditItem);

    QMenu* graphs = AddMenu(nullptr, "GraphMenu", QStringLiteral("&Graphs"));
    AddEntry(graphs, "GraphProfit", QStringLiteral("&Profit in $"), shift | Qt::Key_F1,
             &Self::GraphProfit);
    AddEntry(graphs, "GraphPercent", QStringLiteral("P&ercent Profit"), shift | Qt::Key_F2,
             &Self::GraphPercent);
    AddEntry(graphs, "GraphCurrent", QStringLiteral("&Current Investments"), shift | Qt::Key_F3,
             &Self::GraphCurrent);
    // "&&" shows the ampersand itself; a single one would mark the blank.
    AddEntry(graphs, "GraphFees", QStringLiteral("&Fees Paid (Buy && Sell)"), shift | Qt::Key_F4,
             &Self::GraphFees);
    AddEntry(graphs, "GraphSummary", QStringLiteral("&Summary (Cummulative)"), shift | Qt::Key_F5,
             &Self::GraphSummary);

    QMenu* print = AddMenu(nullptr, "PrintMenu", QStringLiteral("&Print Rpts"));
    AddEntry(print, "PrintIndex", QStringLiteral("&Index Of Investments"), ctrl | Qt::Key_F2,
             &Self::PrintIndex);
    AddEntry(print, "PrintAnalyze", QStringLiteral("&Analyze History/Profit/Current"),
             ctrl | Qt::Key_F3, &Self::PrintAnalyze);
    AddEntry(print, "PrintSingle", QStringLiteral("Investment &Details"), ctrl | Qt::Key_F4,
             &Self::PrintSingle);
    AddEntry(print, "PrintSingleDetail", QStringLiteral("&Single Investment Details"),
             ctrl | Qt::Key_F5, &Self::PrintSingleDetail);

    QMenu* current = AddMenu(nullptr, "CurrentMenu", QStringLiteral("&Current"));
    AddEntry(current, "CurrentUpdate", QStringLiteral("&Update Current Price Data"),
             shift | Qt::Key_F6, &Self::CurrentUpdate);
    AddEntry(current, "CurrentDefine", QStringLiteral("&Define Investment Symbols"),
             shift | Qt::Key_F7, &Self::CurrentDefine);
    QMenu* summary =
        AddMenu(current, "CurrentSummary", QStringLiteral("&Summary Current Investments"));
    AddEntry(summary, "CurSumWithYTD", QStringLiteral("With &YTD Sales"), shift | Qt::Key_F8,
             &Self::CurSumWithYTD);
    AddEntry(summary, "CurSumWithoutYTD", QStringLiteral("&Current Only"), shift | Qt::Key_F9,
             &Self::CurSumWithoutYTD);
    AddEntry(current, "CurrentImport", QStringLiteral("&Import Prices (External File)"),
             shift | Qt::Key_F12, &Self::CurrentImport);

    QMenu* utilities = AddMenu(nullptr, "UtilityMenu", QStringLiteral("&Utilities"));
    QMenu* file = AddMenu(utilities, "UtilityFile", QStringLiteral("Data &File "));
    AddEntry(file, "UFNewFile", QStringLiteral("&Select File"), Qt::Key_F7, &Self::SelectDataFile);
    AddEntry(file, "UFDelete", QStringLiteral("&Delete File"), ctrl | Qt::Key_D,
             &Self::DeleteDataFile);
    AddEntry(file, "UFCopyFile", QStringLiteral("&Copy File"), ctrl | Qt::Key_C,
             &Self::CopyDataFile);
    AddEntry(file, "FNSort", QStringLiteral("S&ort Active File"), ctrl | Qt::Key_S, &Self::FNSort);
    utilities->addSeparator()->setObjectName(QStringLiteral("Dash1"));
    AddEntry(utilities, "LCalculator", QStringLiteral("&Calculator"), ctrl | Qt::Key_L,
             &Self::LCalculator);
    AddEntry(utilities, "InvestTable", QStringLiteral("Personal &Banker"), ctrl | Qt::Key_I,
             &Self::InvestTable);
    AddEntry(utilities, "UtilityCalendar", QStringLiteral("Ca&lendar (Monthly)"), ctrl | Qt::Key_A,
             &Self::UtilityCalendar);
    AddEntry(utilities, "Notepad", QStringLiteral("Investment &Notepad"), ctrl | Qt::Key_N,
             &Self::Notepad);
    utilities->addSeparator()->setObjectName(QStringLiteral("Dash2"));
    QMenu* other = AddMenu(utilities, "UtilityOther", QStringLiteral("Other &Utilities"));
    AddEntry(other, "UtilityTime", QStringLiteral("System &Time (Set)"), ctrl | Qt::Key_M,
             &Self::UtilityTime);
    AddEntry(other, "UtilityDate", QStringLiteral("System &Date (Set)"), ctrl | Qt::Key_T,
             &Self::UtilityDate);
    AddEntry(other, "UtilitySystem", QStringLiteral("Hardware / Drive &Status"), ctrl | Qt::Key_H,
             &Self::UtilitySystem);
    AddEntry(other, "UtilityDriveFormat", QStringLiteral("&Format Floppy Disk"), ctrl | Qt::Key_F,
             &Self::UtilityDriveFormat);
    AddEntry(other, "GRDEMO", QStringLiteral("&Graphic Demo"), ctrl | Qt::Key_G, &Self::GRDEMO);
    AddEntry(other, "ViewDocs", QStringLiteral("&View Release Notes"), ctrl | Qt::Key_F1,
             &Self::ViewDocs);
    AddEntry(other, "ColorMainScreen", QStringLiteral("Main Screen &Color"),
             shift | ctrl | Qt::Key_F12, &Self::ColorMainScreen);

    QMenu* quit = AddMenu(nullptr, "QUITKey", QStringLiteral("&Quit"));
    AddEntry(quit, "QUIT", QStringLiteral("&Quit"), ctrl | Qt::Key_Q, &Self::Quit);
    AddEntry(quit, "EXITWin", QStringLiteral("E&XIT Windows"), ctrl | Qt::Key_X,
             &Self::ExitWindows);

    QMenu* help = AddMenu(nullptr, "HelpKey", QStringLiteral("&Help"));
    AddEntry(help, "HelpF1", QStringLiteral("&Help On Tallyport"), Qt::Key_F1, &Self::HelpContents);
    AddEntry(help, "HelponHelp", QStringLiteral("Help &On Help"), 0, &Self::HelpOnHelp);
    help->addSeparator()->setObjectName(QStringLiteral("Dash4"));
    AddEntry(help, "UtilityAbout", QStringLiteral("A&bout"), shift | ctrl | Qt::Key_F1,
             &Self::About);
}

bool TYMainForm::Load() {
    // Where the window goes when the user restores it from maximised.
    resize(TwipsToPixels(DesignWidth, DesignHeight));
    move(RestoredMainWindowPlacement(ScreenAreaOf(*this), size(), TwipsToPixels(1000)).topLeft());

    m_state.StartTime = m_platform.Now();
    m_showTime->setText(ShowTimeAtLoad(m_state.PreviousActive, m_state.StartTime));

    const DataFileOpening opening = OpenLockedDataFileAtStartUp(m_state);
    m_state.SetActiveDataFile(opening.activeDataFile);
    ShowStatusLine(opening.statusLine);
    if (!opening.result)
        ShowMessage(m_platform, DataFileNotOpenedMessage(opening.result.error));
    else if (!opening.message.isEmpty())
        ShowMessage(m_platform, opening.message);
    return true;
}

void TYMainForm::SetBackgroundColour(quint32 windowsColour) {
    SetBackground(centralWidget(), FromWindowsColour(windowsColour));
}

void TYMainForm::ShowStatusLine(const QString& line) {
    m_dataFile->setCaption(line);
    PlaceFace();
}

void TYMainForm::UpdateClockText() {
    if (!ClockLineDue(isEnabled(), !m_showTime->isHidden(), m_state.StartTime, m_platform.Now()))
        return;
    m_showTime->setText(ClockText(m_platform.Now()));
}

void TYMainForm::PlaceFace() {
    QWidget* const face[] = {m_picture1, m_titleBlock, m_showTime, m_dataFile};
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

void TYMainForm::resizeEvent(QResizeEvent* event) {
    // The window's layout has already given the client area its new size.
    QMainWindow::resizeEvent(event);
    PlaceFace();
}

void TYMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        PlaceFace();
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        m_platform.ProcessEvents();
        UpdateClockText();
        m_platform.SetPointer(Pointer::Normal);
        ReadAgainIfChanged();
    }
}

void TYMainForm::ReadAgainIfChanged() {
    // The message takes the activation away and gives it back.
    if (m_ending || m_checkingDataFile)
        return;
    const QScopedValueRollback checking(m_checkingDataFile, true);
    if (!ReadAgainIfChangedOutside(m_state, m_platform))
        return;
    RecountAfterChange();
}

void TYMainForm::closeEvent(QCloseEvent* event) {
    // Closing the window says goodbye as "&Quit" does; Restart keeps it open.
    if (!m_ending)
        Quit();
    if (m_ending)
        event->accept();
    else
        event->ignore();
}

// --- guards -------------------------------------------------------------------

bool TYMainForm::HasRecords() {
    const Message refusal = NoRecordsGuard(m_state.RecordCount());
    if (refusal.isEmpty())
        return true;
    ShowMessage(m_platform, refusal);
    return false;
}

bool TYMainForm::HasTwoRecords() {
    const Message refusal = TwoRecordsGuard(m_state.RecordCount());
    if (refusal.isEmpty())
        return true;
    ShowMessage(m_platform, refusal);
    return false;
}

bool TYMainForm::PrinterReady() {
    return CheckPrinterReady(m_platform);
}

bool TYMainForm::SymbolsDefined() {
    if (m_state.Portfolio.SymbolCountOf(m_state.ProgramDir) > 0)
        return true;
    ShowMessage(m_platform, NoSymbolsMessage());
    // The symbol definition window opens instead of the one asked for.
    CurrentDefine();
    return false;
}

void TYMainForm::RecountAfterChange() {
    // A file refused for its format stays refused, whatever was added to it;
    // the status line still says what the file holds.
    ShowStatusLine(DataFileStatusLine(m_state.ActiveDataFile(), m_state.Portfolio.CountRecords()));
}

// --- the Display menu and the two commands -------------------------------------
// Commands whose windows do not exist yet run their guards and set the
// program-wide state their window reads, then open nothing.

void TYMainForm::DisplayIndex() {
    if (!HasRecords())
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    if (m_recordSelection)
        m_recordSelection->close();
    auto* window = new RecSelectForm(m_state, m_platform, this);
    connect(window, &QDialog::finished, window, &QObject::deleteLater);
    // "Main Menu" in the grid closes the analysis selection too.
    connect(window, &QDialog::accepted, this, [this] {
        if (m_analysis)
            m_analysis->close();
    });
    if (!window->Load()) {
        delete window;
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    m_recordSelection = window;
    m_platform.ShowModeless(*window);
}

void TYMainForm::DisplaySingle() {
    if (!HasRecords())
        return;
    m_state.DisplayMode = DisplayModes::Display;
    m_state.WindowChoice = 0;
    ChooseRecord();
}

// With one record its window opens at once; otherwise the record list asks
// which one, and opens it from there as often as the user likes.
void TYMainForm::ChooseRecord() {
    m_platform.SetPointer(Pointer::Hourglass);
    if (m_state.RecordCount() == 1) {
        m_state.CurrentRecord = 1;
        OpenChosenRecord(1);
    } else {
        SelectRecord list(m_state, m_platform, this);
        list.SetRecordOpener([this, &list](int n) { OpenChosenRecord(n, &list); });
        if (list.Load())
            m_platform.ShowModal(list);
    }
    m_platform.SetPointer(Pointer::Normal);
}

void TYMainForm::OpenChosenRecord(int n, QWidget* list) {
    // The single-investment report prints the record chosen in the list,
    // which steps aside meanwhile.
    if (m_state.DisplayMode == DisplayModes::DetailSingle) {
        OpenPrintStatus(m_state.Selection, n, list);
        return;
    }
    if (m_state.WindowChoice == 1) {
        ERForm window(m_state, m_platform, this);
        if (window.Load()) {
            window.SetRecord(n);
            m_platform.ShowModal(window);
        }
        return;
    }
    DRForm window(m_state, m_platform, this);
    if (window.Load()) {
        window.SetRecord(n);
        m_platform.ShowModal(window);
    }
}

void TYMainForm::AnalyzeMenu() {
    if (!HasRecords())
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    if (m_analysis) {
        m_platform.ShowModeless(*m_analysis);
        return;
    }
    auto* window = new DispAnalysis(m_state, m_platform, this);
    connect(window, &QDialog::finished, window, &QObject::deleteLater);
    connect(window, &QDialog::accepted, this, [this] {
        if (m_recordSelection)
            m_recordSelection->close();
    });
    if (!window->Load()) {
        delete window;
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    m_analysis = window;
    m_platform.ShowModeless(*window);
}

void TYMainForm::AddData() {
    m_platform.SetPointer(Pointer::Hourglass);
    {
        ARForm window(m_state, m_platform, this);
        if (window.Load())
            m_platform.ShowModal(window);
    }
    RecountAfterChange();
    m_platform.SetPointer(Pointer::Normal);
}

void TYMainForm::EditItem() {
    if (!HasRecords())
        return;
    m_state.DisplayMode = DisplayModes::Edit;
    m_state.WindowChoice = 1;
    ChooseRecord();
    // Records may have been added or deleted.
    RecountAfterChange();
}

// --- Graphs ---------------------------------------------------------------------

void TYMainForm::GraphSelection(const QString& mode) {
    // Each graph starts afresh: a graph or graph selection still open is
    // closed first.
    delete m_graph;
    delete m_graphSelection;
    if (!HasTwoRecords())
        return;
    m_state.DisplayMode = mode;
    m_platform.SetPointer(Pointer::Hourglass);
    if (mode == DisplayModes::GCurrent) {
        OpenGraph(nullptr);
        return;
    }
    auto* window = new GRRecSelectForm(m_state, m_platform, this);
    connect(window, &QDialog::finished, window, &QObject::deleteLater);
    // The selection stays open behind the graph and may show it again with
    // another choice.
    window->SetSelectionOpener([this](const RecordSelection& selection) { OpenGraph(&selection); });
    window->SetCancelHandler([this] {
        delete m_graph;
        raise();
        activateWindow();
    });
    if (!window->Load()) {
        delete window;
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    m_graphSelection = window;
    m_platform.ShowModeless(*window);
}

void TYMainForm::OpenGraph(const RecordSelection* selection) {
    if (!m_graph) {
        auto* graph = new GraphForm(m_state, m_platform, this);
        graph->setAttribute(Qt::WA_DeleteOnClose);
        graph->SetNotepadOpener([this] { Notepad(); });
        m_graph = graph;
    }
    const bool loaded = selection ? m_graph->Load(*selection) : m_graph->Load();
    if (!loaded) {
        delete m_graph;
        return;
    }
    m_platform.ShowModeless(*m_graph);
}

void TYMainForm::GraphProfit() {
    GraphSelection(DisplayModes::GProfit);
}

void TYMainForm::GraphPercent() {
    GraphSelection(DisplayModes::GPercent);
}

void TYMainForm::GraphCurrent() {
    GraphSelection(DisplayModes::GCurrent);
}

void TYMainForm::GraphFees() {
    GraphSelection(DisplayModes::GFees);
}

void TYMainForm::GraphSummary() {
    GraphSelection(DisplayModes::GSummary);
}

// --- Print Rpts -----------------------------------------------------------------

// The print window opens over the window that chose its records.
void TYMainForm::OpenPrintStatus(const RecordSelection& selection, int singleRecord,
                                 QWidget* opener) {
    m_platform.SetPointer(Pointer::Hourglass);
    PrintStatus window(m_state, m_platform, opener ? opener : this);
    window.SetSelection(selection);
    window.SetSingleRecord(singleRecord);
    if (window.Load())
        m_platform.ShowModal(window);
    m_platform.SetPointer(Pointer::Normal);
}

void TYMainForm::OpenPrintSelection() {
    m_platform.SetPointer(Pointer::Hourglass);
    if (m_printSelection)
        m_printSelection->close();
    auto* window = new PTRecSelectForm(m_state, m_platform, this);
    connect(window, &QDialog::finished, window, &QObject::deleteLater);
    window->SetSelectionOpener([this, window](const RecordSelection& selection) {
        OpenPrintStatus(selection, 0, window);
    });
    if (!window->Load()) {
        delete window;
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    m_printSelection = window;
    m_platform.ShowModeless(*window);
}

void TYMainForm::PrintIndex() {
    if (!HasRecords() || !PrinterReady())
        return;
    m_state.DisplayMode = DisplayModes::Index;
    OpenPrintSelection();
}

void TYMainForm::PrintAnalyze() {
    if (!HasRecords() || !PrinterReady())
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    PTAnalysis window(m_state, m_platform, this);
    window.SetAnalysisOpener([this, &window](const RecordSelection& selection) {
        OpenPrintStatus(selection, 0, &window);
    });
    if (window.Load())
        m_platform.ShowModal(window);
    m_platform.SetPointer(Pointer::Normal);
}

void TYMainForm::PrintSingle() {
    if (!HasRecords() || !PrinterReady())
        return;
    m_state.DisplayMode = DisplayModes::Detail;
    OpenPrintSelection();
}

void TYMainForm::PrintSingleDetail() {
    if (!HasRecords() || !PrinterReady())
        return;
    m_state.DisplayMode = DisplayModes::DetailSingle;
    if (m_state.RecordCount() == 1) {
        m_state.CurrentRecord = 1;
        m_state.WindowChoice = 1;
        OpenPrintStatus(m_state.Selection, 1);
        return;
    }
    ChooseRecord();
}

// --- Current ----------------------------------------------------------------------

void TYMainForm::CurrentUpdate() {
    if (!HasRecords() || !SymbolsDefined())
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    {
        CPSelectRecord window(m_state, m_platform, this);
        if (window.Load())
            m_platform.ShowModal(window);
    }
    m_platform.SetPointer(Pointer::Normal);
}

void TYMainForm::CurrentDefine() {
    if (!HasRecords())
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    {
        CPDefSym window(m_state, m_platform, this);
        if (window.Load())
            m_platform.ShowModal(window);
    }
    m_platform.SetPointer(Pointer::Normal);
}

void TYMainForm::CurSumWithYTD() {
    // A "NoYTD" left by a refused "Current Only" is not this command's.
    if (m_state.DisplayMode == DisplayModes::NoYTD)
        m_state.DisplayMode.clear();
    OpenSummary();
}

void TYMainForm::CurSumWithoutYTD() {
    m_state.DisplayMode = DisplayModes::NoYTD;
    OpenSummary();
}

void TYMainForm::OpenSummary() {
    if (!HasRecords())
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    if (m_summary)
        m_summary->close();
    auto* window = new DCForm(m_state, m_platform, this);
    connect(window, &QDialog::finished, window, &QObject::deleteLater);
    const bool loaded = window->Load();
    // "NoYTD" was for this window only.
    if (m_state.DisplayMode == DisplayModes::NoYTD)
        m_state.DisplayMode.clear();
    if (!loaded) {
        delete window;
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    m_summary = window;
    m_platform.ShowModeless(*window);
}

void TYMainForm::CurrentImport() {
    if (!HasRecords() || !SymbolsDefined())
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    {
        CPImport window(m_state, m_platform, this);
        if (window.Load())
            m_platform.ShowModal(window);
    }
    m_platform.SetPointer(Pointer::Normal);
}

// --- Utilities --------------------------------------------------------------------

void TYMainForm::SelectDataFile() {
    m_state.DisplayMode = DisplayModes::OpenFile;
    ShowStatusLine(QString());
    ShowStatusLine(SelectActiveDataFile(m_state, m_platform, this));
    UpdateClockText();
    m_platform.SetPointer(Pointer::Normal);
}

void TYMainForm::DataFileClicked() {
    ShowStatusLine(FileSelectionWaitText);
    m_dataFile->repaint();
    SelectDataFile();
}

void TYMainForm::CopyDataFile() {
    m_state.DisplayMode = DisplayModes::CopyFile;
    ::CopyDataFile(m_state, m_platform, this);
}

void TYMainForm::DeleteDataFile() {
    m_state.DisplayMode = DisplayModes::DeleteFile;
    ::DeleteDataFile(m_state, m_platform, this);
}

void TYMainForm::FNSort() {
    if (!HasRecords())
        return;
    const Message question = SortLimitQuestion(m_state.RecordCount());
    if (!question.isEmpty() && ShowMessage(m_platform, question) != MessageAnswer::OK)
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    {
        SortDataForm sort(m_state, m_platform, this);
        if (sort.Load())
            m_platform.ShowModal(sort);
    }
    m_platform.SetPointer(Pointer::Normal);
}

void TYMainForm::LCalculator() {
    // One calculator at a time: the command brings back the one already open.
    for (PopCalc* open : findChildren<PopCalc*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!open->Finished()) {
            m_platform.ShowModeless(*open);
            return;
        }
    }
    auto* calculator = new PopCalc(m_state, m_platform, this);
    connect(calculator, &QDialog::finished, calculator, &QObject::deleteLater);
    if (!calculator->Load()) {
        delete calculator;
        return;
    }
    m_platform.ShowModeless(*calculator);
}

void TYMainForm::InvestTable() {
    InvestCalc window(m_state, m_platform, this);
    if (window.Load())
        m_platform.ShowModal(window);
}

void TYMainForm::UtilityCalendar() {
    Calendar window(m_state, m_platform, this);
    if (window.Load())
        m_platform.ShowModal(window);
}

void TYMainForm::Notepad() {
    // One notepad at a time: the command brings back the one already open.
    if (m_notepad) {
        m_platform.ShowModeless(*m_notepad);
        return;
    }
    auto* notepad = new NotepadForm(m_state, m_platform, this);
    connect(notepad, &QDialog::finished, notepad, &QObject::deleteLater);
    if (!notepad->Load()) {
        delete notepad;
        return;
    }
    m_notepad = notepad;
    m_platform.ShowModeless(*notepad);
}

void TYMainForm::UtilityTime() {
    m_state.DisplayMode = DisplayModes::Time;
    OpenSetDateForm();
}

void TYMainForm::UtilityDate() {
    OpenSetDateForm();
}

void TYMainForm::OpenSetDateForm() {
    SetDateForm window(m_state, m_platform, this);
    if (window.Load())
        m_platform.ShowModal(window);
}

void TYMainForm::UtilitySystem() {
    Equipment window(m_state, m_platform, this);
    if (window.Load())
        m_platform.ShowModal(window);
}

void TYMainForm::UtilityDriveFormat() {
    FormatForm window(m_state, m_platform, this);
    if (window.Load())
        m_platform.ShowModal(window);
}

void TYMainForm::GRDEMO() {
    GraphicDemo window(m_state, m_platform, this);
    if (window.Load())
        m_platform.ShowModal(window);
}

void TYMainForm::ViewDocs() {
    if (!QFileInfo::exists(QDir(m_state.ProgramDir).filePath(ReleaseNotesFileName))) {
        ShowMessage(m_platform, ReleaseNotesMissingMessage());
        return;
    }
    m_state.DisplayMode.clear();
    // Modeless, beside the main window; closed, it goes.
    auto* viewer = new FileView(m_state, m_platform, this);
    connect(viewer, &QDialog::finished, viewer, &QObject::deleteLater);
    if (!viewer->Load()) {
        delete viewer;
        return;
    }
    m_platform.ShowModeless(*viewer);
}

void TYMainForm::ColorMainScreen() {
    SetScreenColor window(m_state, m_platform, this);
    window.SetMainWindowColourer([this](quint32 colour) { SetBackgroundColour(colour); });
    if (window.Load())
        m_platform.ShowModal(window);
}

// --- Quit and Help ----------------------------------------------------------------

void TYMainForm::Quit() {
    m_platform.SetPointer(Pointer::Hourglass);
    // The add, edit and record list windows are modal and so already closed.
    if (m_summary)
        m_summary->close();
    ExitForm farewell(m_state, m_platform, this);
    if (farewell.Load())
        m_platform.ShowModal(farewell);
    if (farewell.EndsProgram())
        EndProgram();
}

void TYMainForm::ExitWindows() {
    if (ShowMessage(m_platform, ExitWindowsQuestion()) != MessageAnswer::OK)
        return;
    if (!m_platform.RequestEndSession()) {
        ShowMessage(m_platform, SessionNotEndedMessage());
        return;
    }
    m_platform.Help(HelpFile, HelpCommand::Quit);
    EndProgram();
}

void TYMainForm::EndProgram() {
    // The notepad leaves as its own Exit does, asking to save notes typed
    // since the last save, rather than vanishing with them.
    if (m_notepad)
        m_notepad->close();
    m_ending = true;
    m_state.Portfolio.Close();
    m_state.ActiveFileLock.Release();
    hide();
    emit programEnded();
}

void TYMainForm::HelpContents() {
    m_platform.Help(HelpFile, HelpCommand::Contents);
}

void TYMainForm::HelpOnHelp() {
    m_platform.Help(QStringLiteral("Winhelp.hlp"), HelpCommand::HelpOnHelp);
}

void TYMainForm::About() {
    m_platform.SetPointer(Pointer::Hourglass);
    m_state.DisplayMode = DisplayModes::About;
    {
        WelcomeBox about(m_state, m_platform, this);
        if (about.Load())
            m_platform.ShowModal(about);
    }
    m_state.DisplayMode.clear();
}
