// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/price_entry_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/outside_change.h"
#include "app/program_state.h"
#include "core/blank_trimming.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "pricing/price_history.h"
#include "pricing/price_import_figures.h"
#include "widgets/button_3d.h"
#include "widgets/figure_display.h"
#include "widgets/masked_entry_field.h"
#include "widgets/tag_list.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// The colour of the "Saved" notice.
constexpr QRgb SavedColour = qRgb(0x00, 0x00, 0xC0);
// The notice stays this many clock ticks (about a quarter of a second).
constexpr int SavedTicks = 5;

} // namespace

// Lets the user pick a symbol, change its figures and save them. ShowChosen reads a symbol into
// m_shown and Display draws it; what is typed reaches m_shown through FieldEntered and FieldLeft,
// with m_pending naming the fields not yet taken over. DispNextOne writes m_shown to the symbol
// database, then to the investments, then to the price history, and moves on to the next symbol.
// Load has to succeed first, as it opens the database and fills the list. While m_shownNumber is 0
// nothing can be saved, and while m_saving is set neither a second save nor closing gets through.
PriceEntryWindow::PriceEntryWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_database(state.Symbols()) {
    setObjectName(QStringLiteral("CPSelectRecord"));
    setWindowTitle(QStringLiteral("Current Pricing Module - Update Data"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

// Closes the database also for a window that goes without passing through reject, such as one
// whose Load failed.
PriceEntryWindow::~PriceEntryWindow() {
    // The database is the portfolio's; it is open only while a window uses it.
    m_database.Close();
}

// Builds a numeric field and enters it in m_fields, through which EnableFields reaches it and
// FieldLeft learns which price rules apply. The length sets the mask as well: 6 gives "######".
MaskedEntryField* PriceEntryWindow::NumericField(PriceField field, int length) {
    const QString name = PriceFieldName(field);
    auto* entry = EntryField(name.toLatin1().constData(), QString(length, u'#'), length, this);
    entry->setFixedWidth(TwipsToPixels(1500));
    m_fields.insert(entry, field);
    connect(entry, &MaskedEntryField::focusReceived, this, [this, entry] { FieldEntered(entry); });
    connect(entry, &MaskedEntryField::focusLost, this, [this, entry] { FieldLeft(entry); });
    // Confirming any single field saves the whole symbol and moves on, just as the Save button
    // does.
    connect(entry, &MaskedEntryField::confirmed, this, [this] { DispNextOne(); });
    return entry;
}

// Creates the controls, then lays them out. Qt's default tab order follows the order in which the
// children are created, so moving a creation line also moves that control in the tab order.
void PriceEntryWindow::BuildControls() {
    auto* numberRecords = ValueLabel("NumberRecords", this, 4200);
    m_nameList = new TagList(this);
    m_nameList->setObjectName(QStringLiteral("NameList"));
    m_nameList->setMinimumHeight(TwipsToPixels(3000));
    m_nameList->setFixedWidth(TwipsToPixels(1500));
    // Display It starts disabled and is enabled by the first click or tag; nothing in this class
    // disables it again.
    connect(m_nameList, &TagList::itemTagClicked, this, [this] { m_okBtn->setEnabled(true); });
    // Tagged by Space, a symbol may be displayed too.
    connect(m_nameList, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_nameList->taggedCount() > 0)
            m_okBtn->setEnabled(true);
    });
    // A double click, or Enter on the list, shows the item's symbol at once.
    connect(m_nameList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ShowChosen(m_nameList->row(item)); });
    // The list is watched so that eventFilter sees Enter before the dialog hands it to the default
    // button.
    m_nameList->installEventFilter(this);

    m_okBtn = CommandButton("OkBtn", QStringLiteral("&Display It"), this);
    m_dispNextOne =
        CommandButton("DispNextOne", QStringLiteral("&Save Changes  /  Display Next"), this);
    m_dispNextOne->setDefault(true);
    m_printIt = CommandButton("PrintIt", QStringLiteral("&Print Form"), this);
    m_cancelBtn = CommandButton("CancelBtn", QStringLiteral("&Main Menu"), this);
    m_cancelBtn->setCancel(true);
    // The clicked signal carries a bool. The lambda drops it, so ShowChosen gets its default row
    // of -1 (take the tagged symbol) and not a false converted to row 0.
    connect(m_okBtn, &QPushButton::clicked, this, [this] { ShowChosen(); });
    connect(m_dispNextOne, &QPushButton::clicked, this, [this] { DispNextOne(); });
    connect(m_printIt, &QPushButton::clicked, this, [this] { PrintIt(); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    m_okBtn->setEnabled(false);
    // The buttons are watched for the mouse press that follows a refused amount; see eventFilter.
    for (QWidget* button : {m_okBtn, m_dispNextOne, m_printIt, m_cancelBtn})
        button->installEventFilter(this);

    auto* noInFile = ValueLabel("NoInFile", this, 900);
    auto* nSymbol = ValueLabel("NSymbol", this, 1200);
    m_cDate = ValueLabel("CDate", this, 1200);
    auto* price = NumericField(PriceField::Price, 8);
    auto* high = NumericField(PriceField::High, 8);
    auto* ofHigh = ValueLabel("PofHigh", this, 1200);
    auto* low = NumericField(PriceField::Low, 8);
    auto* ofLow = ValueLabel("Poflow", this, 1200);
    auto* earnings = NumericField(PriceField::Earnings, 6);
    auto* peRatio = ValueLabel("PERatio", this, 1200);
    auto* dividend = NumericField(PriceField::Dividend, 6);
    auto* percentDiv = ValueLabel("PercentDiv", this, 1200);

    // The comment is not in m_fields, as it has no PriceField; EnableFields, FieldLeft and Display
    // therefore each name it separately.
    m_comment = new MaskedEntryField(MaskedEntryField::Mode::MultiLine, this);
    m_comment->setObjectName(QStringLiteral("CPComment"));
    m_comment->setMaxLength(200);
    m_comment->setText(CommentPlaceholder);
    m_comment->setMinimumHeight(TwipsToPixels(900));
    connect(m_comment, &MaskedEntryField::focusReceived, this, [this] { FieldEntered(m_comment); });
    connect(m_comment, &MaskedEntryField::focusLost, this, [this] { FieldLeft(m_comment); });
    connect(m_comment, &MaskedEntryField::confirmed, this, [this] { DispNextOne(); });

    CaptionValueGrid grid(this, 2);
    grid.AddRow(QStringLiteral("Number Of Current Investments Assigned To This Symbol:"),
                {noInFile});
    grid.AddRow(QStringLiteral("Current Investment Symbol:"), {nSymbol});
    grid.AddRow(QStringLiteral("This Symbol Last Updated: "), {m_cDate});
    grid.AddRow(QStringLiteral("Current Investment Price:"), {price});
    grid.AddRow(QStringLiteral("Reference High Price:"), {high});
    grid.AddRow(QStringLiteral("Percent of Current Price:"), {ofHigh});
    grid.AddRow(QStringLiteral("Reference Low Price:"), {low});
    grid.AddRow(QStringLiteral("Percent of Current Price:"), {ofLow});
    grid.AddRow(QStringLiteral("$ Earnings Per Share:"), {earnings});
    grid.AddRow(QStringLiteral("Price to Earnings Ratio:"), {peRatio});
    grid.AddRow(QStringLiteral("Dividend Paid Per Share:"), {dividend});
    grid.AddRow(QStringLiteral("% Dividend Yield:"), {percentDiv});
    grid.AddFullRow(m_comment);
    m_lastPrices = ValueLabel("PriceHistory", this, 3600);
    m_lastPrices->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the most lines it shows, so the window keeps its size.
    m_lastPrices->setMinimumHeight(m_lastPrices->fontMetrics().lineSpacing() * LastPricesShown);
    grid.AddRow(QStringLiteral("Last Prices Kept:"), {m_lastPrices});

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(CaptionLabel(QStringLiteral("Symbol"), this));
    listColumn->addWidget(m_nameList, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(listColumn);
    columns->addSpacing(TwipsToPixels(240));
    columns->addLayout(grid.Layout(), 1);

    auto* buttons = new QHBoxLayout;
    for (QWidget* button : {m_okBtn, m_dispNextOne, m_printIt, m_cancelBtn})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(numberRecords);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Disables saving, printing and the fields until a symbol is shown, then opens the database and
// fills the list. A caller that gets false has no list and no open database to work with.
bool PriceEntryWindow::Load() {
    m_platform.SetPointer(Pointer::Hourglass);
    m_dispNextOne->setEnabled(false);
    m_printIt->setEnabled(false);
    EnableFields(false);
    if (const FileResult opened = m_database.OpenSymbolDatabase(); !opened) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, PriceStoreFailedMessage(opened.error));
        return false;
    }
    m_databaseCount = m_database.CountSymbols();
    WindowFigures figures;
    figures.texts[QStringLiteral("NumberRecords")] = SymbolsOnFileText(m_databaseCount);
    ShowFigures(*this, figures);
    QStringList items;
    // Records are numbered from 1. One that cannot be read is left out, so a row does not give the
    // record number: if record 2 of 3 fails, row 1 holds record 3. ShowChosen therefore looks a
    // symbol up by its text.
    for (int n = 1; n <= m_databaseCount; ++n) {
        if (const std::optional<SymbolRecord> record = m_database.ReadSymbol(n))
            items << SymbolListItem(record->Symbol);
    }
    m_nameList->setItems(items);
    // Sized before it is centred, as the texts and items just set can change the size that
    // centring has to work from.
    adjustSize();
    CentreOnScreen(*this);
    m_platform.SetPointer(Pointer::Normal);
    return true;
}

// Stops two kinds of event by returning true: Enter on the list, and the press on a button that
// made a field with a refused amount lose the focus. Other events go on to QDialog.
bool PriceEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the list shows its current item; it goes no further, so the
    // default button does not save the symbol just shown.
    if (watched == m_nameList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The current row is -1 when no item is current; Enter is still swallowed then, so it
            // cannot save.
            if (m_nameList->currentRow() >= 0)
                ShowChosen(m_nameList->currentRow());
            return true;
        }
    }
    // A press on a button that took the focus from a field holding a
    // refused amount only brought the focus back there: it saves nothing
    // and does not close the window.
    if (event->type() == QEvent::MouseButtonPress && m_refusedField &&
        QApplication::focusWidget() == m_refusedField &&
        (watched == m_okBtn || watched == m_dispNextOne || watched == m_printIt ||
         watched == m_cancelBtn)) {
        // One refusal swallows one press; the next press on a button works as usual.
        m_refusedField = nullptr;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void PriceEntryWindow::EnableFields(bool enabled) {
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.key()->setEnabled(enabled);
    m_comment->setEnabled(enabled);
}

// Marks a field as being edited by noting its text in m_pending. With no symbol shown nothing is
// noted, and FieldLeft then has nothing to store.
void PriceEntryWindow::FieldEntered(MaskedEntryField* field) {
    if (m_shownNumber == 0)
        return;
    // A numeric field shows its value selected, so typing replaces it; the
    // comment empties itself when it holds the placeholder.
    if (field != m_comment)
        field->selectAll();
    else if (WithoutTrailingBlanks(field->text()) == CommentPlaceholder)
        field->clear();
    // Taken after the placeholder is cleared, so the noted text is what the user starts typing
    // from.
    m_pending[field] = field->text();
}

// Takes the text of an edited field over into m_shown. The entry in m_pending is the gate: it is
// removed here, so a field already taken over by a save is not handled again when it later loses
// the focus.
bool PriceEntryWindow::FieldLeft(MaskedEntryField* field) {
    const auto pending = m_pending.constFind(field);
    if (pending == m_pending.cend())
        return true;
    // Copied before the removal, which makes the iterator invalid.
    const QString entered = *pending;
    m_pending.remove(field);
    // The comment has no rule that could refuse it and is stored whether or not it changed.
    if (field == m_comment) {
        m_shown.Comment = StoredComment(field->text());
        return true;
    }
    const PriceField which = m_fields.value(field);
    if (field->text() == entered)
        return true;
    if (const std::optional<Message> refused = NegativeAmountRefusal(which, field->text())) {
        // The stored value again, selected for typing once the message closes.
        ShowFigures(*this, EnterPriceField(which, QString(), m_shown));
        field->setFocus(Qt::OtherFocusReason);
        // Pending again with the restored text, so leaving the field without typing stores nothing
        // and brings no second refusal.
        m_pending[field] = field->text();
        field->selectAll();
        ShowMessage(m_platform, *refused);
        // Set only once the message is closed, because events handled while it is open must not
        // use up or clear the mark.
        m_refusedField = field;
        // The queued call runs when control is back in the event loop, after the press being
        // handled has reached eventFilter. It clears the mark when the field was left in some
        // other way, such as by Tab, so that a later press is not lost.
        QMetaObject::invokeMethod(
            this, [this] { m_refusedField = nullptr; }, Qt::QueuedConnection);
        return false;
    }
    // One amount can change several texts, as a new price may move the high and the low too; all
    // those returned are redrawn.
    ShowFigures(*this, EnterPriceField(which, field->text(), m_shown));
    return true;
}

// Takes over each field still being edited; false when at least one was refused. The keys are
// copied first, because FieldLeft removes entries from m_pending and puts a refused field back.
bool PriceEntryWindow::CommitPendingFields() {
    // Whatever is typed when Save is pressed is stored, in any field.
    const QList<MaskedEntryField*> fields = m_pending.keys();
    bool stored = true;
    // FieldLeft stands first in the condition so that it runs for the remaining fields even after
    // one was refused.
    for (MaskedEntryField* field : fields)
        stored = FieldLeft(field) && stored;
    return stored;
}

// Shows the symbol of the given row. With -1 it takes the first tagged row, or tags and takes row
// 0 when none is tagged. Save is enabled even if no symbol can be read; DispNextOne does nothing
// while m_shownNumber is 0.
void PriceEntryWindow::ShowChosen(int row) {
    m_dispNextOne->setEnabled(true);
    m_printIt->setEnabled(true);
    m_platform.SetPointer(Pointer::Normal);
    if (m_nameList->count() == 0)
        return;
    if (row < 0) {
        const QList<int> tagged = m_nameList->taggedRows();
        if (tagged.isEmpty())
            m_nameList->setTagged(0, true);
        row = tagged.isEmpty() ? 0 : tagged.first();
    }
    // The list shows each symbol behind three blanks, so the text is trimmed before the search. A
    // result of 0 counts as not found and leaves the window as it was.
    const int n = m_database.FindSymbol(WithoutSurroundingBlanks(m_nameList->item(row)->text()));
    const std::optional<SymbolRecord> record = n ? m_database.ReadSymbol(n) : std::nullopt;
    if (!record)
        return;
    // Replaces the working copy: changes to the previous symbol that were not saved are dropped.
    m_shown = *record;
    m_shownNumber = n;
    Display();
}

// Draws m_shown afresh, with the holders counted by reading through the whole portfolio.
void PriceEntryWindow::Display() {
    int holders = 0;
    for (int n = 1; n <= m_state.RecordCount(); ++n) {
        const std::optional<InvestmentRecord> record = m_state.Portfolio.ReadRecord(n);
        // The test for a blank keeps investments without a symbol out of the count, even if the
        // shown symbol is blank as well.
        if (record && IsOpenInvestment(*record) && SameSymbol(record->Symbol, m_shown.Symbol) &&
            !WithoutSurroundingBlanks(record->Symbol).isEmpty())
            ++holders;
    }
    EnableFields(true);
    // Text noted for the previous symbol must not be stored into the one now in m_shown.
    m_pending.clear();
    ShowFigures(*this, PriceEntryFigures(m_shown, holders));
    ShowLastPrices();
    // A field that keeps the focus is ready for typing again, as if entered.
    if (auto* focused = qobject_cast<MaskedEntryField*>(QApplication::focusWidget());
        focused && (m_fields.contains(focused) || focused == m_comment))
        FieldEntered(focused);
}

// Sets the label even after a failed read, from whatever the list then holds, so the lines of the
// previous symbol do not stay.
void PriceEntryWindow::ShowLastPrices() {
    QList<HistoryPrice> prices;
    const FileResult read =
        ReadPriceHistory(m_state.ProgramDir, m_shown.Symbol, LastPricesShown, prices);
    m_lastPrices->setText(LastPricesText(prices));
    // Told once a visit: the window works without the history.
    if (!read && !m_historyProblemShown) {
        m_historyProblemShown = true;
        ShowMessage(m_platform, PriceHistoryFailedMessage(read.error));
    }
}

// Adds the saved price to the history under the date in the record, which StampSavedSymbol has
// just set. A price of 0 or less is not kept.
void PriceEntryWindow::KeepTypedPrice() {
    if (m_shown.CurrentPrice <= Money())
        return;
    HistoryPrice price;
    price.symbol = m_shown.Symbol;
    price.date = QDate(m_shown.PriceYear, m_shown.PriceMonth, m_shown.PriceDay);
    price.price = m_shown.CurrentPrice;
    price.source = PriceSource::Entry;
    price.learnt = m_platform.Now();
    // A failure here is told but undoes nothing, as the price is already stored. Setting the flag
    // keeps ShowLastPrices from reporting history trouble again in the Display that follows.
    if (const FileResult kept = RecordPriceHistory(m_state.ProgramDir, {price}); !kept) {
        m_historyProblemShown = true;
        ShowMessage(m_platform, PriceHistoryFailedMessage(kept.error));
    }
}

// Saves the shown symbol and shows the next one. m_saving is needed because ProcessEvents and the
// messages let other events in; each way out has to clear it, or the window could neither save nor
// close again.
void PriceEntryWindow::DispNextOne() {
    if (m_shownNumber == 0 || m_saving)
        return;
    m_saving = true;
    // A refused amount saves nothing: the user sees the value kept first.
    if (!CommitPendingFields()) {
        m_saving = false;
        return;
    }
    m_platform.SetPointer(Pointer::Hourglass);
    m_cDate->clear();
    SetTextColour(m_cDate, SavedColour);
    m_cDate->setText(QStringLiteral("Saved"));
    // Lets the notice be painted before the writes keep the program busy.
    m_platform.ProcessEvents();

    ShowFigures(*this, StampSavedSymbol(m_shown, m_platform.Today()));
    FileResult stored = m_database.WriteSymbol(m_shownNumber, m_shown);
    // The investments are changed only once the symbol itself is written. An error met while
    // copying is put into stored, and returning it passes it on to Change.
    if (stored)
        stored = m_state.Portfolio.Change([&](InvestmentFile& file) {
            ApplySymbolToInvestments(m_shown, file, m_state.RecordCount(), &stored);
            return stored;
        });

    m_platform.WaitTicks(SavedTicks);
    m_cDate->clear();
    SetTextColour(m_cDate, TextColours::Normal);
    // The symbol keeps its new price; Save copies it into the investments
    // of the file as it is now.
    if (ReadAgainAfterRefusal(m_state, m_platform, stored)) {
        m_platform.SetPointer(Pointer::Normal);
        // The same symbol again, with its holders counted anew.
        Display();
        m_saving = false;
        return;
    }
    // m_shown and m_shownNumber stay as they are, so pressing Save again tries the same values
    // once more.
    if (!stored) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, PriceStoreFailedMessage(stored.error));
        m_saving = false;
        return;
    }
    // Once both files hold the price.
    KeepTypedPrice();

    // Goes round at the end: of 12 symbols, 5 is followed by 6 and 12 by 1. If the next one cannot
    // be read, the symbol just saved stays on show.
    const int next = m_shownNumber >= m_database.CountSymbols() ? 1 : m_shownNumber + 1;
    if (const std::optional<SymbolRecord> record = m_database.ReadSymbol(next)) {
        m_shown = *record;
        m_shownNumber = next;
    }
    Display();
    m_platform.SetPointer(Pointer::Normal);
    m_saving = false;
}

void PriceEntryWindow::PrintIt() {
    if (!CheckPrinterReady(m_platform))
        return;
    m_platform.SetPointer(Pointer::Hourglass);
    PrintWindowImageOrReport(m_platform, *this);
    m_platform.SetPointer(Pointer::Normal);
}

// Escape, the title bar and Main Menu all end here. Closing is ignored during a save, since an
// event let in by ProcessEvents would otherwise close the database before WriteSymbol uses it.
// Changes not saved are dropped without a question.
void PriceEntryWindow::reject() {
    if (m_saving)
        return;
    m_database.Close();
    QDialog::reject();
}
