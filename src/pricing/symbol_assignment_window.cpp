// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/symbol_assignment_window.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <utility>

#include "app/outside_change.h"
#include "app/program_state.h"
#include "core/blank_trimming.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "pricing/symbol_assignment_figures.h"
#include "pricing/symbol_assignment_walk.h"
#include "widgets/button_3d.h"
#include "widgets/figure_display.h"
#include "widgets/masked_entry_field.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// Enables or disables each of the buttons.
void Enable(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

} // namespace

// Only borrows the database from the program state; Load opens it and fills the controls, so it
// has to succeed before the window is used.
SymbolAssignmentWindow::SymbolAssignmentWindow(ProgramState& state, Platform& platform,
                                               QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_database(state.Symbols()) {
    setObjectName(QStringLiteral("CPDefSym"));
    setWindowTitle(QStringLiteral("Define Symbols for Current Investments"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

// After CanIt the database is closed already; closing it a second time does nothing.
SymbolAssignmentWindow::~SymbolAssignmentWindow() {
    // The database is the portfolio's; it is open only while a window uses it.
    m_database.Close();
}

void SymbolAssignmentWindow::BuildControls() {
    // These labels are not kept in members. Figures reach them by name, as ShowSymbolCount does
    // with NSymb, so a name changed here has to change there too.
    auto* nSymb = ValueLabel("NSymb", this, 5400);
    auto* afName = ValueLabel("AFName", this, 5400);
    auto* rStatus = ValueLabel("RStatus", this, 2400);
    auto* sName = ValueLabel("SName", this, 3000);
    auto* sYear = ValueLabel("SYear", this, 1200);
    auto* sType = ValueLabel("Stype", this, 900);

    m_symbol = EntryField("Symbol", QStringLiteral("A?????"), 6, this);
    m_symbol->setFixedWidth(TwipsToPixels(1200));
    // Entering the field empties it for typing; left empty, it shows the
    // investment's symbol again, and that symbol is what the buttons store.
    connect(m_symbol, &MaskedEntryField::focusReceived, this, [this] { m_symbol->clear(); });
    connect(m_symbol, &MaskedEntryField::focusLost, this, [this] {
        if (WithoutSurroundingBlanks(m_symbol->text()).isEmpty())
            m_symbol->setText(m_shownSymbol);
    });
    // Enter stores the typed symbol and scans on, as the default button does.
    connect(m_symbol, &MaskedEntryField::confirmed, this, [this] {
        // ScanFile turns its button off at the end of the file, and Enter must not start another
        // scan then.
        if (m_scanFile->isEnabled())
            ScanFile();
    });

    m_symbolList = new QListWidget(this);
    m_symbolList->setObjectName(QStringLiteral("SymbolList"));
    m_symbolList->setMinimumHeight(TwipsToPixels(1800));
    m_symbolList->installEventFilter(this);
    // Both buttons act on the list's current item, so they stay off until a row is clicked.
    connect(m_symbolList, &QListWidget::itemClicked, this, [this] {
        Enable({m_selectSymbol, m_deleteSymbol}, true);
    });
    connect(m_symbolList, &QListWidget::itemDoubleClicked, this, [this] { StoreSelectedSymbol(); });

    m_scanFile = CommandButton("ScanFile", QStringLiteral("&Scan for New Investment"), this);
    m_scanFile->setDefault(true);
    m_nextItem = CommandButton("NextItem", QStringLiteral("&Next Investment"), this);
    m_previousOne = CommandButton("PreviousOne", QStringLiteral("&Previous Investment"), this);
    m_selectSymbol = CommandButton("SelectSymbol", QStringLiteral("S&elect Symbol"), this);
    m_deleteSymbol = CommandButton("DeleteSymbol", QStringLiteral("&Delete Symb"), this);
    m_scanAdd = CommandButton(
        "ScanAdd", QStringLiteral("Scan Existing Data File / &Add Existing Symbols"), this);
    m_initialize = CommandButton(
        "Initialize", QStringLiteral("&Initialize Current Pricing / Symbol Data Base"), this);
    m_canIt = CommandButton("CanIt", QStringLiteral("&Main Menu"), this);
    m_canIt->setCancel(true);
    Enable({m_selectSymbol, m_deleteSymbol}, false);

    connect(m_scanFile, &QPushButton::clicked, this, [this] { ScanFile(); });
    connect(m_nextItem, &QPushButton::clicked, this, [this] { NextItem(); });
    connect(m_previousOne, &QPushButton::clicked, this, [this] { PreviousOne(); });
    connect(m_selectSymbol, &QPushButton::clicked, this, [this] { SelectSymbol(); });
    connect(m_deleteSymbol, &QPushButton::clicked, this, [this] { DeleteSymbol(); });
    connect(m_scanAdd, &QPushButton::clicked, this, [this] { ScanAdd(); });
    connect(m_initialize, &QPushButton::clicked, this, [this] { Initialize(); });
    connect(m_canIt, &QPushButton::clicked, this, [this] { CanIt(); });

    CaptionValueGrid investment(this, 2);
    investment.AddRow(QStringLiteral("Name:"), {sName});
    investment.AddRow(QStringLiteral("Date:"), {sYear});
    investment.AddRow(QStringLiteral("Type:"), {sType});
    investment.AddFullRow(
        CaptionLabel(QStringLiteral("Investment Symbol Currently Assigned To This Item:"), this));
    investment.AddFullRow(m_symbol);
    investment.AddFullRow(rStatus);
    investment.EndWithStretch();

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(
        CaptionLabel(QStringLiteral("Select from Existing - Currently Defined Symbols:"), this));
    listColumn->addWidget(m_symbolList);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_selectSymbol);
    listButtons->addWidget(m_deleteSymbol);
    listColumn->addLayout(listButtons);

    auto* columns = new QHBoxLayout;
    columns->addLayout(investment.Layout(), 3);
    columns->addSpacing(TwipsToPixels(240));
    columns->addLayout(listColumn, 2);

    auto* walk = new QHBoxLayout;
    for (QWidget* button : {static_cast<QWidget*>(m_scanFile), static_cast<QWidget*>(m_nextItem),
                            static_cast<QWidget*>(m_previousOne)})
        walk->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nSymb);
    layout->addWidget(afName);
    layout->addLayout(columns);
    layout->addLayout(walk);
    layout->addWidget(m_scanAdd);
    layout->addWidget(m_initialize);
    layout->addWidget(m_canIt);
    // The dialog always takes the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool SymbolAssignmentWindow::eventFilter(QObject* watched, QEvent* event) {
    // The user moving into the list offers its delete button; the window's
    // own activation handing the focus around does not.
    if (watched == m_symbolList && event->type() == QEvent::FocusIn) {
        // Load and the walks move the focus with OtherFocusReason, which is not among the reasons
        // accepted here.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
            reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            m_deleteSymbol->setEnabled(true);
    }
    return QDialog::eventFilter(watched, event);
}

// The hourglass set here is taken away by FindFirstOpen, the last of the loading steps. A file
// without open investments still counts as loaded.
bool SymbolAssignmentWindow::Load() {
    m_platform.SetPointer(Pointer::Hourglass);
    m_showInstructions = true;
    if (const FileResult opened = m_database.OpenSymbolDatabase(); !opened) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, SymbolStoreFailedMessage(opened.error));
        return false;
    }
    // Sized first, because centring needs the final size.
    adjustSize();
    CentreOnScreen(*this);
    LoadSteps();
    // The default button has the focus, so the symbol field shows the
    // investment's symbol until the user enters it.
    m_scanFile->setFocus(Qt::OtherFocusReason);
    return true;
}

// Run on opening, after Initialize and after the data file was read again. The count comes first,
// since the list is filled up to it.
void SymbolAssignmentWindow::LoadSteps() {
    m_symbolCount = m_database.CountSymbols();
    m_initialize->setEnabled(m_symbolCount > 0);
    FillSymbolList();
    m_symbolList->setEnabled(m_symbolCount > 0);
    FindFirstOpen();
}

void SymbolAssignmentWindow::FillSymbolList() {
    m_symbolList->clear();
    // A record that cannot be read gets no row, and ListSymbol appends rows of its own, so a row
    // number is not a record number. Symbols are looked up and removed by their text instead.
    for (int n = 1; n <= m_symbolCount; ++n) {
        if (const std::optional<SymbolRecord> record = m_database.ReadSymbol(n))
            m_symbolList->addItem(WithoutSurroundingBlanks(record->Symbol));
    }
}

InvestmentRecords SymbolAssignmentWindow::Records() const {
    // The walk reads and writes through the portfolio, so the open views
    // follow every symbol it stores.
    InvestmentRecords records;
    // The count is taken now while the two functions go to the portfolio at each call, so each
    // step of a walk asks for a new set of records.
    records.count = m_state.RecordCount();
    records.read = [this](int n) { return m_state.Portfolio.ReadRecord(n); };
    records.write = [this](int n, const InvestmentRecord& record) {
        return m_state.Portfolio.WriteRecord(n, record);
    };
    return records;
}

bool SymbolAssignmentWindow::FindFirstOpen() {
    if (const std::optional<OpenInvestment> first =
            FindOpenInvestment(Records(), 0, WalkDirection::Forward)) {
        ShowInvestment(*first);
        m_platform.SetPointer(Pointer::Normal);
        return true;
    }
    // With 0 the walk buttons return early and a double click in the list stores nothing.
    m_currentInvestment = 0;
    ShowSymbolCount();
    m_platform.SetPointer(Pointer::Normal);
    ShowMessage(m_platform, NoHeldInvestmentsMessage());
    return false;
}

void SymbolAssignmentWindow::ShowInvestment(const OpenInvestment& investment) {
    m_currentInvestment = investment.number;
    ShowRecord(investment.record);
}

// Leaves m_currentInvestment as it is, which lets DeleteSymbol refresh the record on show.
void SymbolAssignmentWindow::ShowRecord(const InvestmentRecord& record) {
    m_symbolCount = m_database.CountSymbols();
    ShowFigures(*this, SymbolAssignmentFigures(record, m_currentInvestment, m_state.RecordCount(),
                                               m_symbolCount, m_state.ActiveDataFile()));
    // Has to follow each record shown: EnteredSymbol falls back on it, and an old value would be
    // stored into the wrong investment.
    m_shownSymbol = WithoutSurroundingBlanks(record.Symbol);
    // The scans show one record after another without going back to the event loop; pending events
    // are handled here so the window can repaint in between.
    m_platform.ProcessEvents();
}

void SymbolAssignmentWindow::ShowSymbolCount() {
    m_symbolCount = m_database.CountSymbols();
    WindowFigures figures;
    figures.texts[QStringLiteral("NSymb")] = SymbolCountText(m_symbolCount);
    ShowFigures(*this, figures);
}

QString SymbolAssignmentWindow::EnteredSymbol() const {
    // The field empties itself for typing; left empty it keeps the symbol.
    const QString typed = m_symbol->text();
    return WithoutSurroundingBlanks(typed).isEmpty() ? m_shownSymbol : typed;
}

// Changes only the field and the list; StoreSymbol writes the investment and the database.
void SymbolAssignmentWindow::ListSymbol() {
    const QString symbol = NormalizeSymbol(EnteredSymbol());
    // The field now holds the form that is stored: "msft " becomes "MSFT".
    m_symbol->setText(symbol);
    if (symbol.isEmpty())
        return;
    // SameSymbol ignores surrounding blanks but not case; the entered symbol is in upper case by
    // now.
    for (int row = 0; row < m_symbolList->count(); ++row) {
        if (SameSymbol(m_symbolList->item(row)->text(), symbol))
            return;
    }
    // The limit counts database records, not rows. Once it is reached, StoreSymbol still writes
    // the symbol into the investment but does not add it to the database.
    if (m_symbolCount >= MaximumSymbols) {
        ShowMessage(m_platform, SymbolLimitMessage());
        return;
    }
    m_symbolList->addItem(symbol);
    m_initialize->setEnabled(true);
}

// True only when the record was read and written. An empty symbol is stored too and clears the one
// in the record.
bool SymbolAssignmentWindow::StoreRecordSymbol(const QString& symbol) {
    const SymbolRewrite rewrite = StoreInvestmentSymbol(Records(), m_currentInvestment, symbol);
    // A file another program changed is read again instead: the walk starts
    // over on it.
    if (rewrite.read && !ReadAgainAfterRefusal(rewrite.written))
        Report(rewrite.written);
    if (!rewrite.Stored())
        return false;
    // Only after a successful write: a refused one may have moved the window to another
    // investment, whose symbol must stay.
    m_shownSymbol = rewrite.symbol;
    return true;
}

// The investment is written first, and the database gets the symbol only if that worked, so a
// refused write adds nothing to it.
void SymbolAssignmentWindow::StoreSymbol() {
    const QString symbol = NormalizeSymbol(EnteredSymbol());
    if (!StoreRecordSymbol(symbol))
        return;
    // AddSymbol leaves the database alone when the symbol is in it already, so no search is needed
    // here.
    m_symbolCount = m_database.CountSymbols();
    if (!symbol.isEmpty() && m_symbolCount < MaximumSymbols)
        Report(m_database.AddSymbol(symbol));
}

// Listing comes first because it puts the normalized symbol into the field that StoreSymbol reads.
// Storing may end in the data file being read again, so a walk has to ask FileReadAgain after this
// call before it goes on.
void SymbolAssignmentWindow::AssignSymbol() {
    ListSymbol();
    StoreSymbol();
}

bool SymbolAssignmentWindow::ReadAgainAfterRefusal(const FileResult& result) {
    // The leading colons pick the free function of the same name, not this method.
    if (!::ReadAgainAfterRefusal(m_state, m_platform, result))
        return false;
    m_fileReadAgain = true;
    // ScanFile turns these buttons off before it stores, and the walk starts over from the first
    // open investment, so all three are needed again.
    Enable({m_previousOne, m_nextItem}, true);
    m_scanFile->setEnabled(true);
    // This changes m_currentInvestment, so a record number a caller took earlier no longer fits
    // what is shown.
    LoadSteps();
    return true;
}

// Reads and clears the flag in one step, so one reading of the file stops one walk; left set, it
// would stop the next walk as well.
bool SymbolAssignmentWindow::FileReadAgain() {
    return std::exchange(m_fileReadAgain, false);
}

void SymbolAssignmentWindow::Report(const FileResult& result) {
    if (!result)
        ShowMessage(m_platform, SymbolStoreFailedMessage(result.error));
}

void SymbolAssignmentWindow::NextItem() {
    m_previousOne->setEnabled(true);
    if (m_currentInvestment == 0)
        return;
    m_deleteSymbol->setEnabled(false);
    m_symbolList->setEnabled(true);
    // Next and Previous do not leave an investment without a symbol, whereas ScanFile does.
    if (IsNoSymbol(EnteredSymbol())) {
        ShowMessage(m_platform, SymbolInstructionMessage(InstructionTitle::Next));
        m_symbol->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_platform.SetPointer(Pointer::Hourglass);
    // The typed symbol is stored before the walk, on the last investment too.
    AssignSymbol();
    // The window is back at the first open investment; walking on from there would skip it. The
    // pointer was already reset by FindFirstOpen.
    if (FileReadAgain())
        return;
    // With 10 records and record 10 open, Next turns off as soon as 10 is shown. If 8 is the last
    // open one, Next stays on there, and the following press finds nothing, turns it off and gives
    // the message.
    const std::optional<OpenInvestment> next =
        FindOpenInvestment(Records(), m_currentInvestment, WalkDirection::Forward);
    // Next goes no further once the walk has reached the last record.
    if (!next || next->number == m_state.RecordCount())
        m_nextItem->setEnabled(false);
    if (next) {
        ShowInvestment(*next);
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    m_platform.SetPointer(Pointer::Normal);
    ShowMessage(m_platform, LastInvestmentMessage());
}

void SymbolAssignmentWindow::PreviousOne() {
    // NextItem, ScanFile or ScanAdd may have turned this off at the end of the file; going back
    // makes it useful again.
    m_nextItem->setEnabled(true);
    m_deleteSymbol->setEnabled(false);
    m_symbolList->setEnabled(true);
    if (m_currentInvestment == 0)
        return;
    if (IsNoSymbol(EnteredSymbol())) {
        ShowMessage(m_platform, SymbolInstructionMessage(InstructionTitle::Other));
        m_symbol->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_platform.SetPointer(Pointer::Hourglass);
    AssignSymbol();
    if (FileReadAgain())
        return;
    if (const std::optional<OpenInvestment> previous =
            FindOpenInvestment(Records(), m_currentInvestment, WalkDirection::Backward)) {
        ShowInvestment(*previous);
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    m_platform.SetPointer(Pointer::Normal);
    ShowMessage(m_platform, FirstInvestmentMessage());
    m_previousOne->setEnabled(false);
    // Shows the first open investment from a new read, with a count that includes a symbol just
    // added.
    FindFirstOpen();
}

void SymbolAssignmentWindow::ScanFile() {
    // Off while the scan runs; turned on again where it stops for a symbol to be typed.
    Enable({m_previousOne, m_nextItem}, false);
    m_symbolList->setEnabled(true);
    if (m_currentInvestment == 0)
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    // An entry that counts as no symbol goes into the investment alone, not into the list or the
    // database.
    if (!IsNoSymbol(EnteredSymbol()))
        AssignSymbol();
    else
        StoreRecordSymbol(EnteredSymbol());
    if (FileReadAgain())
        return;

    // The scan goes on after this record, and at the end of the file it is the one that stays
    // current.
    int lastShown = m_currentInvestment;
    for (;;) {
        const ScanStretch stretch = ScanToNextOpenInvestment(Records(), lastShown);
        if (!stretch.investment) {
            // Only a failed rewrite can lead to a new reading here. The flag is cleared at once,
            // because this path returns without the usual check.
            if (ReadAgainAfterRefusal(stretch.failure)) {
                FileReadAgain();
                return;
            }
            Report(stretch.failure);
            break;
        }
        lastShown = stretch.investment->number;
        ShowInvestment(*stretch.investment);
        // An investment that already has a symbol needs no typing: the symbol is taken into the
        // list and the database, and the scan moves on.
        if (!IsNoSymbol(stretch.investment->record.Symbol)) {
            AssignSymbol();
            if (FileReadAgain())
                return;
            continue;
        }
        m_platform.SetPointer(Pointer::Normal);
        // Cancel silences these instructions until Load or Initialize turns them on again.
        if (m_showInstructions &&
            ShowMessage(m_platform, ScanInstructionMessage()) == MessageAnswer::Cancel)
            m_showInstructions = false;
        Enable({m_previousOne, m_nextItem}, true);
        // Gaining the focus empties the field. If the scan stopped at record 7, Enter stores the
        // typed symbol there and resumes at record 8.
        m_symbol->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_currentInvestment = lastShown;
    // Nothing open follows, so only the way back is offered. Enter in the symbol field respects
    // the disabled scan button too.
    Enable({m_scanFile, m_nextItem}, false);
    m_platform.SetPointer(Pointer::Normal);
    ShowMessage(m_platform, ScanCompleteMessage());
    m_previousOne->setEnabled(true);
}

void SymbolAssignmentWindow::ScanAdd() {
    Enable({m_selectSymbol, m_deleteSymbol}, false);
    m_symbolList->setEnabled(true);
    m_platform.SetPointer(Pointer::Hourglass);
    // Starts at the first open investment whatever is shown now, while ScanFile goes on from the
    // current one. Each step searches from the number of the record just handled.
    for (std::optional<OpenInvestment> investment =
             FindOpenInvestment(Records(), 0, WalkDirection::Forward);
         investment;
         investment = FindOpenInvestment(Records(), investment->number, WalkDirection::Forward)) {
        ShowInvestment(*investment);
        // Stops at the first investment with a blank symbol; those before it have been stored
        // already.
        if (WithoutSurroundingBlanks(investment->record.Symbol).isEmpty()) {
            m_platform.SetPointer(Pointer::Normal);
            ShowMessage(m_platform, SymbolInstructionMessage(InstructionTitle::Other));
            m_symbol->setFocus(Qt::OtherFocusReason);
            return;
        }
        AssignSymbol();
        if (FileReadAgain())
            return;
        // ShowInvestment counted before AssignSymbol could add the symbol, so the count is shown
        // again.
        ShowSymbolCount();
    }
    m_nextItem->setEnabled(false);
    m_previousOne->setEnabled(true);
    m_platform.SetPointer(Pointer::Normal);
}

// Only fills the field; the investment keeps its symbol until a walk button or a double click
// stores the new one.
void SymbolAssignmentWindow::SelectSymbol() {
    // A list can have a current row that is not selected, so both are checked.
    const QListWidgetItem* item = m_symbolList->currentItem();
    if (!item || !item->isSelected())
        return;
    m_symbol->setText(WithoutSurroundingBlanks(item->text()));
    Enable({m_selectSymbol, m_deleteSymbol}, false);
}

void SymbolAssignmentWindow::StoreSelectedSymbol() {
    SelectSymbol();
    // The symbol comes from the list, so it needs no listing and StoreSymbol is enough.
    if (m_currentInvestment != 0)
        StoreSymbol();
    // There is no walk to stop here, but a flag left set would end the next one after its first
    // store.
    FileReadAgain();
}

void SymbolAssignmentWindow::DeleteSymbol() {
    QListWidgetItem* item = m_symbolList->currentItem();
    // Nothing is removed without a chosen symbol.
    if (!item || !item->isSelected())
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    // Copied before the row goes: takeItem hands over the item, which is deleted on the next line.
    const QString symbol = item->text();
    delete m_symbolList->takeItem(m_symbolList->row(item));
    // Removes each database record with this symbol; investments that carry it keep it.
    Report(m_database.RemoveSymbol(symbol));
    // Record 0 is never read; without a current investment only the count is refreshed.
    if (const std::optional<InvestmentRecord> record =
            m_currentInvestment ? m_state.Portfolio.ReadRecord(m_currentInvestment) : std::nullopt)
        ShowRecord(*record);
    else
        ShowSymbolCount();
    Enable({m_deleteSymbol, m_selectSymbol}, false);
    m_platform.SetPointer(Pointer::Normal);
}

void SymbolAssignmentWindow::Initialize() {
    if (ShowMessage(m_platform, InitializeWarningMessage()) != MessageAnswer::Yes)
        return;
    m_symbol->clear();
    m_platform.SetPointer(Pointer::Hourglass);
    // An earlier walk may have reached the end and turned this off; the walk now starts over.
    m_nextItem->setEnabled(true);
    m_symbolList->clear();
    // Only the database is emptied. The investments keep their symbols, so ScanAdd can collect
    // them again.
    Report(m_database.InitializeSymbolDatabase());
    m_platform.SetPointer(Pointer::Normal);
    ShowMessage(m_platform, InitializedNotice());
    // The loading steps again, on the database that is open already.
    m_showInstructions = true;
    LoadSteps();
    // The first open investment is shown, so there is nothing before it.
    m_previousOne->setEnabled(false);
}

void SymbolAssignmentWindow::CanIt() {
    // Leaving can be asked for again while a message is up; the sorting and closing must run only
    // once.
    if (m_leaving)
        return;
    m_leaving = true;
    m_platform.SetPointer(Pointer::Hourglass);
    // Sorting needs the open database, so it comes before Close. Its result is kept and reported
    // once the pointer is normal again.
    const FileResult sorted = m_database.SortSymbols();
    m_database.Close();
    m_platform.SetPointer(Pointer::Normal);
    Report(sorted);
    // The base class is named because this window's own reject calls CanIt, which would return at
    // the m_leaving test and leave the dialog open.
    QDialog::reject();
}

void SymbolAssignmentWindow::reject() {
    CanIt();
}
