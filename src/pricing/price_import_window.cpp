// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/price_import_window.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/outside_change.h"
#include "app/program_state.h"
#include "app/settings_file.h"
#include "core/blank_trimming.h"
#include "core/file_names.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "pricing/price_csv_reader.h"
#include "pricing/price_entry_figures.h"
#include "pricing/price_history.h"
#include "pricing/price_import_figures.h"
#include "pricing/price_store.h"
#include "pricing/quote_file.h"
#include "utilities/text_viewer_window.h"
#include "widgets/button_3d.h"
#include "widgets/task_runner.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// The pauses of the Slow mode, in clock ticks.
constexpr int SkippedLineTicks = 3;
// Waited once for each line that reaches a lookup: 50 such lines take 500 ticks in Slow mode and
// none in Fast.
constexpr int LookupTicks = 10;
// Waited once an import, after the table has been saved or the saving has failed.
constexpr int EndOfFileTicks = 15;
// While the lines go by, the lists and status lines are painted at most this
// often: painting four growing lists at every line took longer than the
// import itself.
constexpr qint64 RepaintMilliseconds = 50;

// The settings record that remembers the quote file.
constexpr int QuoteFileSettingsRecord = 2;

QListWidget* ImportList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setMinimumHeight(TwipsToPixels(2400));
    list->setMinimumWidth(TwipsToPixels(1300));
    return list;
}

// True for an existing regular file only; an empty name or a folder gives false. Load, the
// chooser, the viewer and the import all test with it, so they agree on what counts as a file.
bool IsFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

OpenFileRequest QuoteFileRequest() {
    OpenFileRequest request;
    request.title = QStringLiteral("Tallyport - Select File for Current Price Import");
    request.filters = {{QStringLiteral("Current Price Text Files"), QStringLiteral("*.Txt")},
                       {QStringLiteral("All Files"), QStringLiteral("*.*")}};
    request.selectedFilter = 1;
    request.defaultExtension = QStringLiteral("Txt");
    return request;
}

} // namespace

// Only builds the controls. The symbol database is borrowed from the program state and still
// closed here; Load must open it and return true before the window is shown.
PriceImportWindow::PriceImportWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_database(state.Symbols()) {
    setObjectName(QStringLiteral("CPImport"));
    setWindowTitle(QStringLiteral("Import Current Prices From External File"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

PriceImportWindow::~PriceImportWindow() {
    // The database is the portfolio's; it is open only while a window uses it.
    m_database.Close();
}

void PriceImportWindow::BuildControls() {
    auto* menuBar = new QMenuBar(this);
    QMenu* monitor = menuBar->addMenu(QStringLiteral("Import &Status monitor"));
    monitor->setObjectName(QStringLiteral("StatusMonitor"));
    m_fast = monitor->addAction(QStringLiteral("&Fast Without Status Reporting"));
    m_fast->setObjectName(QStringLiteral("IFast"));
    m_fast->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_slow = monitor->addAction(QStringLiteral("&Slow With Status Reporting"));
    m_slow->setObjectName(QStringLiteral("ISlow"));
    m_slow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // An action group is exclusive by default, so exactly one of the two modes stays checked. That
    // is why Pause needs to ask only m_slow.
    auto* speed = new QActionGroup(this);
    for (QAction* action : {m_fast, m_slow}) {
        action->setCheckable(true);
        speed->addAction(action);
        // Added to the window as well as to the menu, so that the shortcuts belong to the dialog
        // itself.
        addAction(action);
    }
    m_fast->setChecked(true);

    // Has no caption yet; Load sets it once the remembered file is known.
    m_importFile = CommandButton("ImportFile", QString(), this, 7200);
    m_goImport = CommandButton(
        "GOImport", QStringLiteral("&Import Prices and Store in Current Pricing File:"), this);
    m_viewFile =
        CommandButton("CPViewFile", QStringLiteral("&View Current Pricing Import File:"), this);
    m_exit = CommandButton("ExitCPImport", QStringLiteral("Return To &Main Menu:"), this);
    m_exit->setCancel(true);
    connect(m_importFile, &QPushButton::clicked, this, [this] { ChooseImportFile(); });
    connect(m_goImport, &QPushButton::clicked, this, [this] { GOImport(); });
    connect(m_viewFile, &QPushButton::clicked, this, [this] { ViewImportFile(); });
    // Leaves through reject, as Esc and the close box do, so that the check for a running import
    // and the closing of the database are in one place.
    connect(m_exit, &QPushButton::clicked, this, [this] { reject(); });

    m_symbols = ImportList("ISym0", this);
    m_prices = ImportList("ISym1", this);
    m_updated = ImportList("CPSym0", this);
    m_investments = ImportList("ADFSym0", this);
    const char* statusNames[] = {"ImportMSG0", "ImportMSG1"};
    for (int i = 0; i < 2; ++i) {
        m_status[i] = ValueLabel(statusNames[i], this, 7200);
        ShowStatus(i, i == 0 ? InitialImportStatus : InitialMatchStatus);
    }

    auto* lists = new QGridLayout;
    auto* heading0 = CaptionLabel(QStringLiteral("Import File/Symb/Prices"), this);
    heading0->setObjectName(QStringLiteral("Label0"));
    auto* heading1 = CaptionLabel(QStringLiteral("Cur Price File"), this);
    heading1->setObjectName(QStringLiteral("Label1"));
    auto* heading2 = CaptionLabel(QStringLiteral("Active File"), this);
    heading2->setObjectName(QStringLiteral("Label2"));
    lists->addWidget(heading0, 0, 0, 1, 2);
    lists->addWidget(heading1, 0, 2);
    lists->addWidget(heading2, 0, 3);
    lists->addWidget(m_symbols, 1, 0);
    lists->addWidget(m_prices, 1, 1);
    lists->addWidget(m_updated, 1, 2);
    lists->addWidget(m_investments, 1, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_importFile);
    layout->addLayout(lists);
    layout->addWidget(m_status[0]);
    layout->addWidget(m_status[1]);
    layout->addWidget(m_goImport);
    layout->addWidget(m_viewFile);
    layout->addWidget(m_exit);
    // Ties the dialog to the size its layout asks for, so it follows a longer file caption and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_runner = new TaskRunner(*this);
}

// A settings file that cannot be read is reported but does not stop the window, since the user can
// choose a quote file again. Only a symbol database that cannot be opened makes this false, as no
// import could work without it.
bool PriceImportWindow::Load() {
    m_platform.SetPointer(Pointer::Hourglass);
    SettingsRecord record;
    if (const FileResult read =
            ReadSettingsRecord(m_state.ProgramDir, QuoteFileSettingsRecord, record);
        !read) {
        // The hourglass is taken away while the message waits for an answer, then put back for the
        // rest of the loading.
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, RememberedQuoteFileUnreadableMessage(read.error));
        m_platform.SetPointer(Pointer::Hourglass);
    }
    m_importFileName = WithoutTrailingBlanks(record.FilePath);
    m_importFile->setCaption(ImportFileCaptionAtLoad(m_importFileName, IsFile(m_importFileName)));
    if (const FileResult opened = m_database.OpenSymbolDatabase(); !opened) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, PriceStoreFailedMessage(opened.error));
        return false;
    }
    // Sized first, because centring depends on the final size, and only after the caption is set,
    // because its length changes the width.
    adjustSize();
    CentreOnScreen(*this);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

// The line is 0 or 1, the index into m_status. The colour is set on every call, so an ordinary
// text clears the warning colour of the one before.
void PriceImportWindow::ShowStatus(int line, const QString& text, bool warning) {
    m_status[line]->setText(text);
    SetTextColour(m_status[line], warning ? TextColours::Loss : TextColours::Normal);
}

// The mode is asked at each pause and not once at the start of an import, so a change of mode
// counts from the next pause on.
void PriceImportWindow::Pause(int ticks) {
    if (m_slow->isChecked())
        m_platform.WaitTicks(ticks);
}

void PriceImportWindow::EnableButtons(bool enabled) {
    for (QWidget* button : {m_importFile, m_goImport, m_viewFile, m_exit})
        button->setEnabled(enabled);
}

// Lets the user pick the quote file and remembers it in the settings. Cancelling the dialog, or
// picking a name that cannot be decoded, keeps the previous file. Every path ends at the bottom,
// where the real caption replaces "Please Wait ..." and the pointer is restored.
void PriceImportWindow::ChooseImportFile() {
    m_platform.SetPointer(Pointer::Hourglass);
    m_importFile->setCaption(QStringLiteral("Please Wait ..."));
    const QString chosen = m_platform.OpenFileDialog(QuoteFileRequest());
    if (!chosen.isEmpty() && NameLostInDecoding(chosen)) {
        ShowMessage(m_platform, UnreadableQuoteFileNameMessage());
    } else if (!chosen.isEmpty()) {
        // Taken over before the file is looked for, so the caption shows the name even if no such
        // file exists; only an existing file is written to the settings.
        m_importFileName = chosen;
        if (!IsFile(chosen)) {
            ShowMessage(m_platform, QuoteFileNotFoundMessage());
        } else {
            // Only the remembered quote file changes in the settings file.
            const FileResult stored = UpdateSettingsRecord(
                m_state.ProgramDir, QuoteFileSettingsRecord,
                [&chosen](SettingsRecord& record) { record.FilePath = chosen; });
            // A failed save concerns only the remembering: this window goes on with the chosen
            // file.
            if (!stored)
                ShowMessage(m_platform, PriceStoreFailedMessage(stored.error));
        }
    }
    m_importFile->setCaption(ImportFileCaption(m_importFileName));
    m_platform.SetPointer(Pointer::Normal);
}

void PriceImportWindow::ViewImportFile() {
    if (!IsFile(m_importFileName)) {
        ShowMessage(m_platform, ViewedFileNotFoundMessage());
        return;
    }
    m_platform.SetPointer(Pointer::Hourglass);
    TextViewerWindow viewer(m_state, m_platform, this);
    // The viewer is shown only if it could load the file. ShowModal has to return before the
    // viewer, a local object, is destroyed.
    if (viewer.Load(m_importFileName))
        m_platform.ShowModal(viewer);
    m_platform.SetPointer(Pointer::Normal);
}

// Gathers all that can fail or needs an answer first (the file, its lines, the symbol of a
// history) and only then disables the buttons and runs ImportLines. Each early return therefore
// leaves the buttons usable and the pointer normal.
void PriceImportWindow::GOImport() {
    // Events are processed while the lines go by, so a second request can arrive during an import;
    // it is dropped.
    if (m_runner->Running())
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    for (QListWidget* list : {m_symbols, m_prices, m_updated, m_investments})
        list->clear();
    if (!IsFile(m_importFileName)) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, NoQuoteFileMessage());
        // Choosing a file does not start the import; the user presses the button again.
        ChooseImportFile();
        return;
    }
    QStringList lines;
    if (const FileResult read = ReadQuoteFileLines(m_importFileName, lines); !read) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, QuoteFileUnreadableMessage(read.error));
        return;
    }
    // A price history names no symbol: its file's name does, or the user.
    QString historySymbol;
    if (DetectQuoteFileKind(lines) == QuoteFileKind::PriceHistory) {
        historySymbol = HistorySymbolOfFileName(m_importFileName);
        if (historySymbol.isEmpty()) {
            m_platform.SetPointer(Pointer::Normal);
            // Goes through NormalizeSymbol before the test for empty, so an answer that comes to
            // nothing counts as none. The import then ends with both files untouched.
            historySymbol = NormalizeSymbol(
                m_platform.InputBox(HistorySymbolPrompt(), windowTitle(), QString()));
            if (historySymbol.isEmpty())
                return;
            m_platform.SetPointer(Pointer::Hourglass);
        }
    }
    // Nothing may return between here and the call that enables the buttons again, or the window
    // would stay without usable buttons.
    EnableButtons(false);
    const QuoteFileReading reading = ReadPriceFileLines(lines, historySymbol);
    // A task of its own each time: the window imports as often as the user
    // asks.
    LongTask import;
    // The result is not looked at here, because ImportLines has already shown its own failures.
    // The task and the reading are locals used by reference, so they must outlive the run.
    m_runner->Run(import, [&](LongTask& task) { return ImportLines(task, reading); });
    EnableButtons(true);
    // Comes after the buttons are enabled, since a disabled button cannot take the focus.
    m_exit->setFocus(Qt::OtherFocusReason);
    m_platform.SetPointer(Pointer::Normal);
}

// Paints what the lines did so far, unless that was done less than
// RepaintMilliseconds ago; a clock set back paints at once.
void PriceImportWindow::ShowLines() {
    const QDateTime now = m_platform.Now();
    if (m_lastPainted.isValid()) {
        const qint64 since = m_lastPainted.msecsTo(now);
        // With the last painting at 0 ms, a call at 30 ms returns and one at 60 ms paints.
        if (since >= 0 && since < RepaintMilliseconds)
            return;
    }
    // Noted before the events are processed, so the time spent painting counts towards the next
    // interval.
    m_lastPainted = now;
    m_platform.ProcessEvents();
}

// Line by line, as ImportQuotes does, for the status texts and the pauses
// of the Slow mode. The database is read once and saved once, after the
// last line.
FileResult PriceImportWindow::ImportLines(LongTask& task, const QuoteFileReading& reading) {
    ShowStatus(0, QuoteFileKindText(reading.kind));
    // The kind found is on the screen before the first line's count takes
    // its place.
    m_lastPainted = QDateTime();
    ShowLines();

    SymbolTable table;
    // A table that cannot be read ends the import before any line is taken, so nothing is saved.
    if (FileResult read = m_database.ReadTable(table); !read) {
        ShowMessage(m_platform, PriceStoreFailedMessage(read.error));
        return read;
    }
    int symbolsFound = 0;
    int symbolsMatched = 0;
    const QDate today = m_platform.Today();
    // Counts every line of the reading, the skipped and history-only ones too. Advance is called
    // before either kind is passed over, so the progress still reaches the total.
    task.SetSteps(static_cast<int>(reading.lines.size()));
    int done = 0;
    const QString comment = ImportedPriceComment(m_importFileName, today);
    for (const QuoteLine& line : reading.lines) {
        task.Advance(++done, line.symbol);
        // The older lines of a history go into the price history alone.
        if (line.historyOnly)
            continue;
        if (line.skip != QuoteSkip::None) {
            ShowStatus(1, SkippedLineText(line.skip));
            Pause(SkippedLineTicks);
            continue;
        }
        // Counts the lines that carry a usable price, whether or not the database knows the
        // symbol. Symbol and price are added together, which keeps the rows of the two lists side
        // by side.
        ++symbolsFound;
        m_symbols->addItem(line.symbol);
        m_prices->addItem(ImportedPriceText(line.price));
        ShowStatus(0, SymbolsLocatedText(symbolsFound));

        QStringList updated;
        // A copy, because the reading is const and is used again for the history. A line's own
        // valid date wins; otherwise the date from the file's header is put in.
        QuoteLine dated = line;
        if (!dated.date.isValid())
            dated.date = reading.headerDate;
        // Changes only the table in memory. The returned count is added to the matches, and the
        // entries put in updated go into the third list.
        const int matched = ImportQuoteLine(table, dated, today, comment, &updated);
        symbolsMatched += matched;
        m_updated->addItems(updated);
        ShowStatus(1, MatchText(line.symbol, matched > 0), matched == 0);
        ShowLines();
        Pause(LookupTicks);
    }
    // The last lines may have come within the repaint interval and not been painted yet, so they
    // are shown before the saving starts.
    m_platform.ProcessEvents();
    const FileResult stored = m_database.SaveTable(table);
    // The note about the line limit appears only when the prices were saved. It waits with
    // WaitSeconds and not Pause, so it stays readable for three seconds in Fast mode as well.
    if (stored && reading.truncated) {
        m_platform.Beep();
        ShowStatus(1, LineLimitText, true);
        m_platform.WaitSeconds(3);
    }
    Pause(EndOfFileTicks);

    if (!stored) {
        ShowMessage(m_platform, PriceStoreFailedMessage(stored.error));
    } else if (symbolsMatched > 0) {
        UpdateInvestments(table, reading, symbolsFound, symbolsMatched);
    } else {
        ShowStatus(0, NoMatchText, true);
        ShowStatus(1, NoMatchAdvice, true);
    }
    return stored;
}

// Second half of an import: copies the saved prices from the table into the investments, then
// records the history, then shows the counts. The caller must have saved the table already, as
// nothing here saves it.
void PriceImportWindow::UpdateInvestments(const SymbolTable& table, const QuoteFileReading& reading,
                                          int symbolsFound, int symbolsMatched) {
    ShowStatus(0, UpdatingText);
    m_platform.ProcessEvents();
    InvestmentUpdate update;
    // The callback fills update and hands its result to Change; the value Change returns then
    // replaces update.result. The tests below thus see the outcome of the whole change and not
    // just of the copying.
    update.result = m_state.Portfolio.Change([&](InvestmentFile& file) {
        update = UpdateInvestmentsFromDatabase(table, file, m_state.RecordCount());
        return update.result;
    });
    for (const UpdatedInvestment& investment : update.updated) {
        if (investment.open)
            m_investments->addItem(UpdatedInvestmentText(investment));
    }
    // The database keeps the imported prices; a second import copies them
    // into the investments of the file as it is now.
    if (!ReadAgainAfterRefusal(m_state, m_platform, update.result) && !update.result)
        ShowMessage(m_platform, PriceStoreFailedMessage(update.result.error));
    // The history keeps only prices both files took.
    if (update.result) {
        const FileResult kept = RecordPriceHistory(
            m_state.ProgramDir,
            HistoryPricesOf(reading, table, PriceOrigin{PriceSource::Import, m_importFileName},
                            m_platform.Today(), m_platform.Now()));
        if (!kept)
            ShowMessage(m_platform, PriceHistoryFailedMessage(kept.error));
    }
    ShowStatus(0, UpdateCompleteText);
    ShowStatus(1, ImportSummaryText(symbolsFound, symbolsMatched, update.recordsUpdated));
    // Shows the completion text for a second before the note that no investment matched takes its
    // place in the same line.
    if (update.recordsUpdated == 0) {
        m_platform.ProcessEvents();
        m_platform.WaitSeconds(1);
        ShowStatus(0, NoInvestmentMatchText, true);
    }
    m_platform.ProcessEvents();
    // Holds the final texts for a second before GOImport gives the buttons back.
    m_platform.WaitSeconds(1);
}

// While an import runs the runner can refuse, and the window stays with its database open.
// Otherwise the database is closed before the dialog ends; the destructor closes it again, which
// covers a window destroyed without passing here.
void PriceImportWindow::reject() {
    if (m_runner->RefusesClose())
        return;
    m_database.Close();
    QDialog::reject();
}
