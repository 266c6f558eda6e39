// SPDX-License-Identifier: GPL-3.0-or-later
#include "add_investment_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "app/outside_change.h"
#include "app/program_state.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "records/add_investment_figures.h"
#include "records/data_file_selection.h"
#include "records/day_numbers.h"
#include "records/edit_investment_figures.h"
#include "records/entry_helpers.h"
#include "records/record_editor_window.h"
#include "widgets/button_3d.h"
#include "widgets/figure_display.h"
#include "widgets/masked_entry_field.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

AddInvestmentWindow::AddInvestmentWindow(ProgramState& state, Platform& platform, QWidget* parent)
    : RecordEditorWindow(state, platform, EntryWindow::Add, "ARForm", parent) {
    BuildControls();
}

void AddInvestmentWindow::BuildControls() {
    m_printIt = Command("PrintIt", QStringLiteral("&Print Form"), [this] { PrintForm(); });
    m_rtnMain = Command("RtnMain", QStringLiteral("Main &Menu"), [this] { ReturnToMainMenu(); });
    m_canIt = Command("CanIt", QStringLiteral("&Clear"), [this] { ClearEntry(); });
    m_canIt->setCancel(true);
    m_addIt = Command("ADDIt", QStringLiteral("&Save It "), [this] { SaveIt(); });
    m_addIt->setDefault(true);

    QGridLayout* trade =
        m_c.TradeLayout(CaptionLabel(QStringLiteral(" Number of Days Investment Held:"), this));
    QGridLayout* side = m_c.SideLayout(CaptionLabel(HoldingPeriodCaptions::HeldToDate, this));
    LayOutRecordWindow(this, trade, side, nullptr, {m_printIt, m_rtnMain, m_canIt, m_addIt});

    QList<QWidget*> order = m_c.TabOrder();
    order.append({m_printIt, m_rtnMain, m_canIt, m_addIt});
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool AddInvestmentWindow::Load() {
    StartVisit();

    if (AddIsRefused(m_state.RecordCount())) {
        ShowMessage(m_platform, RecordLimitMessage());
        return false;
    }
    // A file refused for its format counts as empty, yet it holds the old
    // format's records: a record appended to it would land among their bytes.
    if (m_state.Portfolio.HoldsUnconvertedRecords()) {
        ShowMessage(m_platform, UnconvertedFileMessage());
        return false;
    }

    m_editor.Start();
    m_c.newBuyDate->setText(EmptyDateField);
    m_c.newSellDate->setText(EmptyDateField);
    setWindowTitle(NextRecordCaption(m_state.RecordCount()));
    m_c.standard->setChecked(true);
    ShowKind(EntryKind::Standard);
    m_c.newName->setFocus(Qt::OtherFocusReason);
    return true;
}

// --- entry fields -------------------------------------------------------------

void AddInvestmentWindow::FieldEntered(MaskedEntryField* field) {
    for (TradeSide side : {TradeSide::Purchase, TradeSide::Sale}) {
        if (field == m_c.Of(side).date)
            field->setText(EmptyDateField);
        else if (field == m_c.Of(side).extraFee)
            m_c.Of(side).extraFeeMark->setText(ExtraFeeMark);
    }
    if (field == m_c.cDiv) {
        // The dividend field shows the stored yield as a percentage; typing
        // starts afresh.
        field->setText(QString());
    } else if (field == m_c.newComment && IsCommentPrompt(field->text())) {
        // The prompt is selected, so typing replaces it.
        field->selectAll();
    }
}

// Each field shows what it stored in its picture, and the figures follow.
// The name and the record type show what was typed; the pricing fields are
// shown again by the figures while they apply.
void AddInvestmentWindow::FieldStored(MaskedEntryField* field, const QString& shown) {
    if (field == m_c.newName || field == m_c.newRtype)
        return;
    if (!m_c.PricingFieldOf(field))
        field->setText(shown);
    if (field == m_c.newComment)
        return;
    for (TradeSide side : {TradeSide::Purchase, TradeSide::Sale}) {
        if (field == m_c.Of(side).commission)
            m_c.Of(side).extraFeeMark->setText(QString());
    }
    Recalculate();
}

// --- kind of record ------------------------------------------------------------

// The fields of a side the kind has no use for are emptied.
void AddInvestmentWindow::ShowKind(EntryKind kind) {
    m_c.EnableSidesFor(kind);
    for (TradeSide side : {TradeSide::Purchase, TradeSide::Sale}) {
        if (m_c.Of(side).date->isEnabled())
            continue;
        m_c.Of(side).date->setText(EmptyDateField);
        for (MaskedEntryField* field :
             {m_c.Of(side).price, m_c.Of(side).extraFee, m_c.Of(side).commission})
            field->setText(QString());
        m_c.Of(side).weekday->clear();
    }
}

// A kind that drops the purchase or the sale also drops its figures.
void AddInvestmentWindow::KindChosen(EntryKind kind) {
    ShowKind(kind);
    m_editor.ChooseKind(kind);
    if (kind != EntryKind::Complete)
        Recalculate();
    m_c.newName->setFocus(Qt::OtherFocusReason);
}

// --- figures -----------------------------------------------------------------

void AddInvestmentWindow::Recalculate() {
    ShowFigures(*this, CalculateAddInvestmentFigures(
                           m_editor.Record(), m_editor.DayNumber(TradeSide::Purchase),
                           m_editor.DayNumber(TradeSide::Sale), DayNumber(m_platform.Today())));
}

// --- buttons -----------------------------------------------------------------

void AddInvestmentWindow::SaveIt() {
    // The field being typed in stores its text first: the access key and a
    // click from code press the button without moving the focus.
    m_addIt->setFocus(Qt::OtherFocusReason);

    // The limit holds for every record added, not only the first one of a
    // visit: another investment after the 500th is refused too.
    if (AddIsRefused(m_state.RecordCount())) {
        ShowMessage(m_platform, RecordLimitMessage());
        done(QDialog::Accepted);
        return;
    }
    if (SaveNeedsSizeWarning(m_state.RecordCount()) &&
        ShowMessage(m_platform, FileSizeWarningMessage()) != MessageAnswer::OK)
        return;

    m_platform.SetPointer(Pointer::Hourglass);
    const StoreOutcome stored = StoreThroughPortfolio(
        m_state.Portfolio, [this](InvestmentFile& file) { return m_editor.AppendTo(file); });
    if (stored.refusal == StoreRefusal::Incomplete) {
        if (stored.problem == SaveProblem::Shares)
            m_c.newShares->setFocus(Qt::OtherFocusReason);
        else if (stored.problem == SaveProblem::Name)
            m_c.newName->setFocus(Qt::OtherFocusReason);
        ShowMessage(m_platform, m_editor.RefusalMessage(stored));
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    if (stored.refusal == StoreRefusal::AmountTooLarge) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, m_editor.RefusalMessage(stored));
        return;
    }
    // The new investment stays on screen: once the file has been read
    // again, Add puts it at the end of the file as it is now.
    if (ReadAgainAfterRefusal(m_state, m_platform, stored.file)) {
        m_platform.SetPointer(Pointer::Normal);
        // A file that is no file of current records now takes none.
        if (!m_state.Portfolio.IsOpen() || m_state.Portfolio.HoldsUnconvertedRecords()) {
            done(QDialog::Rejected);
            return;
        }
        setWindowTitle(NextRecordCaption(m_state.RecordCount()));
        return;
    }
    if (!stored) {
        ShowMessage(m_platform, m_editor.RefusalMessage(stored));
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    m_state.CurrentRecord = stored.recordNumber;
    setWindowTitle(StoredRecordCaption(m_state.RecordCount()));

    // A full file takes no other investment: say so instead of offering one.
    if (AddIsRefused(m_state.RecordCount())) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, RecordLimitMessage());
        done(QDialog::Accepted);
        return;
    }
    const int answer = ShowMessage(m_platform, AddAnotherQuestion());
    m_platform.SetPointer(Pointer::Normal);
    if (answer != MessageAnswer::Yes) {
        done(QDialog::Accepted);
        return;
    }
    setWindowTitle(NextRecordCaption(m_state.RecordCount()));
    ClearEntry();
}

void AddInvestmentWindow::ClearEntry() {
    // The field being left stores its text first (Esc clicks Clear without
    // moving the focus), so nothing typed there outlives the clearing. A date
    // found invalid takes the focus back with today's date in it; the second
    // move lets it go.
    m_c.newName->setFocus(Qt::OtherFocusReason);
    m_c.newName->setFocus(Qt::OtherFocusReason);
    ShowFigures(*this, ClearedEntryFigures());

    // The dates go with the fields: figures of the next entry never reach
    // back to the dates of the last one.
    m_editor.Start();
}

void AddInvestmentWindow::ReturnToMainMenu() {
    done(QDialog::Accepted);
}

void AddInvestmentWindow::PrintForm() {
    if (CheckPrinterReady(m_platform))
        PrintWindowImageOrReport(m_platform, *this);
}
