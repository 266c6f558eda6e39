// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_investment_window.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/edit_operations.h"
#include "app/outside_change.h"
#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "records/day_numbers.h"
#include "records/edit_investment_figures.h"
#include "records/entry_helpers.h"
#include "records/partial_sale_window.h"
#include "records/record_delete_window.h"
#include "records/record_display_figures.h"
#include "records/record_editor_window.h"
#include "records/split_window.h"
#include "widgets/button_3d.h"
#include "widgets/figure_display.h"
#include "widgets/masked_entry_field.h"
#include "widgets/scroll_bar_3d.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

namespace {

// Files up to 50 records page by 5, larger ones by a tenth of the file.
int PageStep(int recordCount) {
    // Integer division keeps the step from dropping at the boundary: 50 records page by 5, 51 also
    // by 5, and 120 by 12.
    return recordCount > 50 ? recordCount / 10 : 5;
}

} // namespace

EditInvestmentWindow::EditInvestmentWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : RecordEditorWindow(state, platform, EntryWindow::Edit, "ERForm", parent) {
    BuildControls();
}

void EditInvestmentWindow::BuildControls() {
    m_addIt = Command("ADDIt", QStringLiteral("&Save It"), [this] { SaveIt(); });
    m_addIt->setDefault(true);
    m_newOne = Command("NewOne", QStringLiteral("&Different One"), [this] { DifferentOne(); });
    m_canIt = Command("CanIt", QStringLiteral("&Cancel"), [this] { CancelChanges(); });
    m_rtnMain = Command("RtnMain", QStringLiteral("Main &Menu"), [this] { ReturnToMainMenu(); });
    m_printIt = Command("PrintIt", QStringLiteral("&Print Form"), [this] { PrintForm(); });
    m_shrSplit = Command("ShrSplit", QStringLiteral("Sp&lit"), [this] { Split(); });
    m_dividend = Command("Dividend", QStringLiteral("Di&vidend"), [this] { AddDividend(); });
    m_partSell = Command("PartSell", QStringLiteral("P&artial Sale"), [this] { PartialSale(); });
    m_deleteIt = Command("DeleteIt", QStringLiteral("D&elete It"), [this] { DeleteIt(); });
    m_copyRec = Command("CopyRec", QStringLiteral("C&opy Record"), [this] { CopyRecord(); });

    m_scrollBar = new ScrollBar3D(this);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBar"));
    m_scrollBar->setOrientation(Qt::Vertical);

    auto* heldCaption = CaptionLabel(QStringLiteral(" Number of Days Investment Held:"), this);
    heldCaption->setObjectName(QStringLiteral("LNDH"));
    m_daysToDate = CaptionLabel(HoldingPeriodCaptions::HeldToDate, this);
    m_daysToDate->setObjectName(QStringLiteral("DaysToDate"));
    // Room for its longest caption, so no kind of record widens the window.
    ReserveWidthFor(m_daysToDate,
                    {HoldingPeriodCaptions::HeldToDate, HoldingPeriodCaptions::SinceShortSale,
                     HoldingPeriodCaptions::SinceInvestment});

    LayOutRecordWindowRows(this, m_c.TradeLayout(heldCaption), m_c.SideLayout(m_daysToDate),
                           m_scrollBar,
                           {{m_addIt, m_canIt, m_newOne, m_rtnMain, m_printIt},
                            {m_copyRec, m_dividend, m_partSell, m_shrSplit, m_deleteIt}});

    QList<QWidget*> order = m_c.TabOrder();
    order.append({m_addIt, m_canIt, m_newOne, m_rtnMain, m_printIt, m_copyRec, m_dividend,
                  m_partSell, m_shrSplit, m_deleteIt, m_scrollBar});
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The save question of a move holds off every other move of the bar.
    connect(m_scrollBar, &ScrollBar3D::recordChanged, this, [this](int n) { MoveToRecord(n); });
}

bool EditInvestmentWindow::Load() {
    StartVisit();
    m_editor.ForgetChanges();
    if (m_state.RecordCount() < 1)
        return false;
    SetUpScrollBar();
    LoadRecord(m_scrollBar->value());
    m_c.newName->setFocus(Qt::OtherFocusReason);
    return true;
}

void EditInvestmentWindow::SetRecord(int n) {
    m_scrollBar->setValue(n);
}

// Esc and the window's close box leave as Main Menu does, asking about
// unsaved changes first.
void EditInvestmentWindow::reject() {
    ReturnToMainMenu();
}

void EditInvestmentWindow::SetUpScrollBar() {
    const QSignalBlocker quiet(m_scrollBar);
    m_scrollBar->setMinimum(1);
    m_scrollBar->setMaximum(m_state.RecordCount());
    m_scrollBar->setSmallStep(1);
    m_scrollBar->setLargeStep(PageStep(m_state.RecordCount()));
    m_scrollBar->setValue(qBound(1, m_state.CurrentRecord, m_state.RecordCount()));
}

// --- records ------------------------------------------------------------------

void EditInvestmentWindow::MoveToRecord(int n) {
    if (n != m_loadedRecord) {
        m_platform.SetPointer(Pointer::Hourglass);
        SelectComplete();
        // Changes that could not be stored stay on screen under their own
        // record number.
        if (AskToSaveChanges())
            LoadRecord(n);
        m_platform.SetPointer(Pointer::Normal);
    }
    // The thumb stands at the record shown, so the next step goes on from it.
    const QSignalBlocker quiet(m_scrollBar);
    m_scrollBar->setValue(m_loadedRecord);
}

void EditInvestmentWindow::LoadRecord(int n) {
    m_state.CurrentRecord = n;
    m_loadedRecord = n;
    // A change of kind applies to the record it was made on only.
    if (m_state.EditOperation.startsWith(u"SET"))
        m_state.EditOperation.clear();
    for (TradeSide side : {TradeSide::Purchase, TradeSide::Sale}) {
        m_c.Of(side).extraFee->clear();
        m_c.Of(side).extraFeeMark->setText(ExtraFeeMark);
    }
    setWindowTitle(EditRecordCaption(n, m_state.RecordCount()));
    SelectComplete();

    const std::optional<InvestmentRecord> record = m_state.Portfolio.ReadRecord(n);
    m_editor.Start(record ? *record : InvestmentRecord());
    ShowRecordBuffer();
    if (!record)
        ShowMessage(m_platform, RecordUnreadableMessage(n));
}

void EditInvestmentWindow::ShowRecordBuffer() {
    ShowFigures(*this, ShowEditRecordFigures(m_editor.Record(), DayNumber(m_platform.Today())));
}

// True when nothing is left unsaved: there was no change, the user chose
// not to keep it, or it was saved.
bool EditInvestmentWindow::AskToSaveChanges() {
    if (!m_editor.Changed())
        return true;
    m_platform.SetPointer(Pointer::Normal);
    if (ShowMessage(m_platform, SaveChangesQuestion()) != MessageAnswer::Yes) {
        m_editor.ForgetChanges();
        return true;
    }
    return SaveIt();
}

void EditInvestmentWindow::StoreFieldFirst() {
    // The scroll bar reacts to nothing by taking the focus, so the field
    // being edited is stored and no button acts on its own.
    m_scrollBar->setFocus(Qt::OtherFocusReason);
}

// --- entry fields -------------------------------------------------------------

void EditInvestmentWindow::FieldEntered(MaskedEntryField* field) {
    for (TradeSide side : {TradeSide::Purchase, TradeSide::Sale}) {
        if (field == m_c.Of(side).extraFee) {
            // A fee is added to the commission typed afresh beside it.
            m_c.Of(side).commission->clear();
            m_c.Of(side).extraFeeMark->setText(ExtraFeeMark);
        }
    }
    // Typing starts afresh; a field left empty keeps what it holds.
    if (field == m_c.newRtype || field == m_c.cSymb || field == m_c.cDiv)
        field->clear();
}

// Whatever was stored, the fields show the record buffer in its pictures.
void EditInvestmentWindow::FieldStored(MaskedEntryField*, const QString&) {
    ShowRecordBuffer();
}

// --- kind of record ------------------------------------------------------------

void EditInvestmentWindow::SelectComplete() {
    m_c.complete->setChecked(true);
    m_c.EnableSidesFor(EntryKind::Complete);
}

// A kind that drops the purchase or the sale also drops its figures.
void EditInvestmentWindow::KindChosen(EntryKind kind) {
    if (kind == EntryKind::Complete) {
        ChooseComplete();
        return;
    }
    m_state.EditOperation =
        kind == EntryKind::Standard ? EditOperations::SetStandard : EditOperations::SetShortSale;
    m_c.EnableSidesFor(kind);
    m_editor.ChooseKind(kind);
    ShowRecordBuffer();
    m_c.newName->setFocus(Qt::OtherFocusReason);
}

void EditInvestmentWindow::ChooseComplete() {
    SelectComplete();
    ShowRecordBuffer();
    if (m_editor.Record().BuyYear == 0)
        m_c.newBuyDate->setFocus(Qt::OtherFocusReason);
    else if (m_editor.Record().SellYear == 0)
        m_c.newSellDate->setFocus(Qt::OtherFocusReason);
    else
        m_c.newName->setFocus(Qt::OtherFocusReason);
}

// --- buttons -----------------------------------------------------------------

bool EditInvestmentWindow::SaveIt() {
    StoreFieldFirst();
    m_platform.SetPointer(Pointer::Hourglass);
    const StoreOutcome stored =
        StoreThroughPortfolio(m_state.Portfolio, [this](InvestmentFile& file) {
            return m_editor.WriteTo(file, m_loadedRecord);
        });
    if (stored.refusal != StoreRefusal::FileFailed && !stored) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, m_editor.RefusalMessage(stored));
        return false;
    }
    m_platform.SetPointer(Pointer::Normal);
    if (ReadAgainAfterRefusal(stored))
        return false;
    if (!stored) {
        ShowMessage(m_platform, m_editor.RefusalMessage(stored));
        return false;
    }
    m_outcome = WindowOutcome::RecordsChanged;
    const QString caption = windowTitle();
    setWindowTitle(ChangesSavedCaption);
    m_platform.WaitTicks(12);
    setWindowTitle(caption);
    return true;
}

void EditInvestmentWindow::CancelChanges() {
    StoreFieldFirst();
    SetUpScrollBar();
    LoadRecord(m_loadedRecord);
    m_c.newName->setFocus(Qt::OtherFocusReason);
}

void EditInvestmentWindow::DifferentOne() {
    StoreFieldFirst();
    if (!AskToSaveChanges())
        return;
    m_state.CurrentRecord = 0;
    SelectComplete();
    done(QDialog::Accepted);
}

void EditInvestmentWindow::ReturnToMainMenu() {
    StoreFieldFirst();
    m_editor.ResetPricingNote();
    if (!AskToSaveChanges())
        return;
    m_outcome = WindowOutcome::ReturnToMainMenu;
    done(QDialog::Accepted);
}

void EditInvestmentWindow::ShowFileReadAgain() {
    // What was typed belonged to a record the file may no longer hold.
    m_editor.ForgetChanges();
    m_outcome = WindowOutcome::RecordsChanged;
    if (m_state.RecordCount() < 1) {
        m_outcome = WindowOutcome::ReturnToMainMenu;
        done(QDialog::Accepted);
        return;
    }
    m_state.CurrentRecord = qBound(1, m_loadedRecord, m_state.RecordCount());
    SetUpScrollBar();
    LoadRecord(m_scrollBar->value());
    m_c.newName->setFocus(Qt::OtherFocusReason);
}

bool EditInvestmentWindow::ReadAgainAfterRefusal(const StoreOutcome& stored) {
    return ::ReadAgainAfterRefusal(m_state, m_platform, stored.file,
                                   [this] { ShowFileReadAgain(); });
}

bool EditInvestmentWindow::FileIsEmpty() {
    if (m_state.RecordCount() > 0)
        return false;
    m_platform.Beep();
    return true;
}

// After Copy Record or Dividend: a refusal is reported (a file changed by
// another program is read again and shown); else the scroll bar
// reaches the new last record and shows it.
void EditInvestmentWindow::AfterAppend(const StoreOutcome& appended) {
    if (ReadAgainAfterRefusal(appended))
        return;
    if (!appended) {
        ShowMessage(m_platform, m_editor.AppendRefusalMessage(appended));
        return;
    }
    const int newNumber = appended.recordNumber;
    m_outcome = WindowOutcome::RecordsChanged;
    {
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setMaximum(m_state.RecordCount());
        m_scrollBar->setLargeStep(PageStep(m_state.RecordCount()));
    }
    m_scrollBar->setValue(newNumber);
    m_c.newName->setFocus(Qt::OtherFocusReason);
}

// A full data file takes no other record: Copy Record, Dividend and Partial
// Sale say so, as the add window does, before they ask anything.
bool EditInvestmentWindow::FileIsFull() {
    if (!AddIsRefused(m_state.RecordCount()))
        return false;
    ShowMessage(m_platform, RecordLimitMessage());
    return true;
}

void EditInvestmentWindow::CopyRecord() {
    StoreFieldFirst();
    if (FileIsEmpty() || FileIsFull())
        return;
    SelectComplete();
    ShowRecordBuffer();
    if (ShowMessage(m_platform, CopyRecordNote()) != MessageAnswer::OK)
        return;
    AfterAppend(StoreThroughPortfolio(
        m_state.Portfolio, [this](InvestmentFile& file) { return m_editor.AppendCopyTo(file); }));
}

void EditInvestmentWindow::AddDividend() {
    StoreFieldFirst();
    if (FileIsEmpty() || FileIsFull())
        return;
    if (ShowMessage(m_platform, DividendNote()) != MessageAnswer::OK)
        return;
    // Built from a copy: the record on screen keeps its own values, so its
    // unsaved edits (if any) are still asked about when the window moves on.
    AfterAppend(StoreThroughPortfolio(m_state.Portfolio, [this](InvestmentFile& file) {
        return m_editor.AppendDividendTo(file, m_platform.Today());
    }));
}

template <class ChangeWindow> bool EditInvestmentWindow::RunChangeWindow() {
    bool completed = false;
    const int readings = m_state.DataFileReadings;
    {
        ChangeWindow window(m_state, m_platform, m_editor.Record(), this);
        if (window.Load()) {
            m_platform.ShowModal(window);
            completed = window.Completed();
        }
    }
    // The window found the file changed by another program and read it
    // again: what it holds now is shown instead.
    if (m_state.DataFileReadings != readings) {
        ShowFileReadAgain();
        return false;
    }
    return completed;
}

void EditInvestmentWindow::PartialSale() {
    StoreFieldFirst();
    if (FileIsEmpty())
        return;
    if (IsSold(m_editor.Record())) {
        ShowMessage(m_platform, PartialSaleOfSoldMessage());
        return;
    }
    SelectComplete();
    ShowRecordBuffer();
    if (!RunChangeWindow<PartialSaleWindow>())
        return;
    // The file now holds the sold part in this record's place and the
    // remainder at its end: show what is stored.
    m_outcome = WindowOutcome::RecordsChanged;
    m_state.CurrentRecord = m_loadedRecord;
    SetUpScrollBar();
    LoadRecord(m_loadedRecord);
    m_c.newName->setFocus(Qt::OtherFocusReason);
}

void EditInvestmentWindow::Split() {
    StoreFieldFirst();
    if (FileIsEmpty())
        return;
    if (IsSold(m_editor.Record())) {
        ShowMessage(m_platform, SplitOfSoldMessage());
        return;
    }
    if (!RunChangeWindow<SplitWindow>())
        return;
    m_outcome = WindowOutcome::RecordsChanged;
    LoadRecord(m_loadedRecord);
}

void EditInvestmentWindow::DeleteIt() {
    StoreFieldFirst();
    if (FileIsEmpty())
        return;
    SelectComplete();
    ShowRecordBuffer();
    m_state.EditOperation = EditOperations::Delete;
    m_state.CurrentRecord = m_loadedRecord;
    bool deleted = false;
    const int readings = m_state.DataFileReadings;
    {
        RecordDeleteWindow window(m_state, m_platform, this);
        if (window.Load()) {
            m_platform.ShowModal(window);
            deleted = window.Deleted();
        }
    }
    // The delete window empties the operation when it is done; so does a
    // window that refused to open.
    m_state.EditOperation.clear();
    if (m_state.DataFileReadings != readings) {
        ShowFileReadAgain();
        return;
    }
    if (!deleted) {
        m_state.CurrentRecord = m_loadedRecord;
        return;
    }
    // The deleted record is gone from the buffer too: nothing of it can be
    // saved over another record.
    m_editor.Start();
    m_outcome = WindowOutcome::RecordsChanged;
    if (m_state.RecordCount() < 1) {
        m_outcome = WindowOutcome::ReturnToMainMenu;
        done(QDialog::Accepted);
        return;
    }
    SetUpScrollBar();
    LoadRecord(m_scrollBar->value());
    m_c.newName->setFocus(Qt::OtherFocusReason);
}

void EditInvestmentWindow::PrintForm() {
    StoreFieldFirst();
    if (CheckPrinterReady(m_platform))
        PrintWindowImageOrReport(m_platform, *this);
}
