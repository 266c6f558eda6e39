#include "add_investment_window.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/program_state.h"
#include "core/blank_trimming.h"
#include "platform/button_3d.h"
#include "platform/figure_display.h"
#include "platform/masked_entry_field.h"
#include "platform/option_button.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/show_message.h"
#include "platform/twips.h"
#include "platform/window_controls.h"
#include "platform/window_placement.h"
#include "records/add_investment_figures.h"
#include "records/amount_limit.h"
#include "records/data_file_selection.h"
#include "records/day_numbers.h"
#include "records/edit_investment_figures.h"
#include "records/entry_helpers.h"
#include "records/record_editor_controls.h"

ARForm::ARForm(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_editor(EntryWindow::Add),
      m_c(this, EntryWindow::Add) {
    SetUpRecordWindow(*this, "ARForm");
    BuildControls();
    ConnectFields();
}

void ARForm::BuildControls() {
    m_printIt = CommandButton("PrintIt", QStringLiteral("&Print Form"), this);
    m_rtnMain = CommandButton("RtnMain", QStringLiteral("Main &Menu"), this);
    m_canIt = CommandButton("CanIt", QStringLiteral("&Clear"), this);
    m_canIt->setCancel(true);
    m_addIt = CommandButton("ADDIt", QStringLiteral("&Save It "), this);
    m_addIt->setDefault(true);

    QGridLayout* trade =
        m_c.TradeLayout(CaptionLabel(QStringLiteral(" Number of Days Investment Held:"), this));
    QGridLayout* side = m_c.SideLayout(CaptionLabel(HoldingPeriodCaptions::HeldToDate, this));
    for (Button3D* button : {m_printIt, m_rtnMain, m_canIt, m_addIt})
        button->setMinimumWidth(TwipsToPixels(1500));
    LayOutRecordWindow(this, trade, side, nullptr, {m_printIt, m_rtnMain, m_canIt, m_addIt});

    QList<QWidget*> order = m_c.TabOrder();
    order.append({m_printIt, m_rtnMain, m_canIt, m_addIt});
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ARForm::ConnectFields() {
    m_c.Connect(this, *this);
    connect(m_addIt, &QPushButton::clicked, this, [this] { SaveIt(); });
    connect(m_canIt, &QPushButton::clicked, this, [this] { ClearEntry(); });
    connect(m_rtnMain, &QPushButton::clicked, this, [this] { ReturnToMainMenu(); });
    connect(m_printIt, &QPushButton::clicked, this, [this] { PrintForm(); });
}

bool ARForm::Load() {
    m_platform.SetPointer(Pointer::Normal);
    m_editor.ResetPricingNote();
    KeepSizeWhileOpen(*this);
    CentreOnScreen(*this);

    if (AddIsRefused(m_state.RecordCount)) {
        ShowMessage(m_platform, RecordLimitMessage());
        return false;
    }
    // A file refused for its format counts as empty, yet it holds the old
    // format's records: a record appended to it would land among their bytes.
    if (m_state.DataFile.HoldsUnconvertedRecords()) {
        ShowMessage(m_platform, UnconvertedFileMessage());
        return false;
    }

    m_editor.Start();
    m_c.newBuyDate->setText(EmptyDateField);
    m_c.newSellDate->setText(EmptyDateField);
    setWindowTitle(NextRecordCaption(m_state.RecordCount));
    m_c.standard->setChecked(true);
    ShowKind(EntryKind::Standard);
    m_c.newName->setFocus(Qt::OtherFocusReason);
    return true;
}

void ARForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

// --- entry fields -------------------------------------------------------------

void ARForm::NameLeft(bool byEnter) {
    const QString text = m_c.newName->text();
    if (NameIsRefused(text)) {
        m_c.newName->setText(QString());
        m_editor.StoreName(QString());
        m_c.newName->setFocus(Qt::OtherFocusReason);
        ShowMessage(m_platform, NameAmpersandMessage());
        return;
    }
    m_editor.StoreName(text);
    if (byEnter)
        m_c.newShares->setFocus(Qt::OtherFocusReason);
}

void ARForm::SharesLeft(bool byEnter) {
    m_c.newShares->setText(
        m_editor
            .StoreShares(m_c.newShares->text(), byEnter ? SharesExit::Enter : SharesExit::FocusLost)
            .text);
    Recalculate();
    if (byEnter) {
        // A short sale has no purchase date to go to.
        MaskedEntryField* next = m_c.newBuyDate->isEnabled() ? m_c.newBuyDate : m_c.newSellDate;
        next->setFocus(Qt::OtherFocusReason);
    }
}

void ARForm::FieldReceived(MaskedEntryField* field) {
    for (TradeSide side : {TradeSide::Purchase, TradeSide::Sale}) {
        if (field == m_c.DateField(side)) {
            m_dateEntryValue[side == TradeSide::Purchase ? 0 : 1] = field->text();
            field->setText(EmptyDateField);
        } else if (field == m_c.ExtraFeeField(side)) {
            m_c.ExtraFeeMarkLabel(side)->setText(ExtraFeeMark);
        }
    }
    if (m_c.PricingFieldOf(field)) {
        m_pricingEntryText = field->text();
        // The dividend field shows the stored yield as a percentage; typing
        // starts afresh.
        if (field == m_c.cDiv)
            field->setText(QString());
    } else if (field == m_c.newComment && IsCommentPrompt(field->text())) {
        // The prompt is selected, so typing replaces it.
        field->selectAll();
    }
}

void ARForm::DateLeft(TradeSide side) {
    MaskedEntryField* field = m_c.DateField(side);
    const DateFieldResult date =
        NormaliseDateField(field->text(), m_dateEntryValue[side == TradeSide::Purchase ? 0 : 1],
                           EntryWindow::Add, m_platform.Today());
    if (date.invalidDateMessage) {
        // Back to the field first, so the window gives it the focus again
        // when the message closes.
        field->setFocus(Qt::OtherFocusReason);
        ShowMessage(m_platform, InvalidDateMessage());
    }
    field->setText(date.text);
    m_editor.StoreDate(side, date);
    m_c.WeekdayLabel(side)->setText(date.weekday);
    Recalculate();
}

void ARForm::PriceLeft(TradeSide side) {
    MaskedEntryField* field = m_c.PriceField(side);
    field->setText(m_editor.StorePrice(side, field->text()).text);
    Recalculate();
}

void ARForm::ExtraFeeLeft(TradeSide side) {
    MaskedEntryField* field = m_c.ExtraFeeField(side);
    field->setText(m_editor.EnterExtraFee(side, field->text()).text);
}

void ARForm::CommissionLeft(TradeSide side) {
    MaskedEntryField* field = m_c.CommissionField(side);
    MoneyEntry commission;
    m_editor.StoreCommission(side, field->text(), true, &commission);
    field->setText(commission.text);
    m_c.ExtraFeeMarkLabel(side)->setText(QString());
    m_c.ExtraFeeField(side)->setText(QString());
    Recalculate();
}

void ARForm::PricingLeft(MaskedEntryField* field) {
    const PricingField which = *m_c.PricingFieldOf(field);
    if (m_editor.PricingNoteDue())
        ShowMessage(m_platform, PricingNoteMessage(m_editor.Record().Symbol, which));
    // A field passed over keeps its value: it shows the value in a picture
    // (cents, thousands from 999,999 on, a whole P/E), and reading that back
    // would change it ("$1,200K" is not 1,200). The emptied dividend field
    // left empty keeps its yield too.
    const QString text = field->text();
    if (m_editor.PricingTyped(which, text, m_pricingEntryText))
        m_editor.StorePricing(which, text);
    Recalculate();
}

void ARForm::RecordTypeLeft(bool byEnter) {
    // Kept when the field is left with Tab as well, so what the field shows
    // is what gets stored.
    m_editor.StoreRecordType(m_c.newRtype->text());
    if (byEnter)
        m_c.newComment->setFocus(Qt::OtherFocusReason);
}

void ARForm::CommentLeft() {
    const QString comment = WithoutTrailingBlanks(m_c.newComment->text());
    m_editor.StoreComment(comment);
    m_c.newComment->setText(comment);
}

// --- kind of record ------------------------------------------------------------

// The fields of a side the kind has no use for are emptied.
void ARForm::ShowKind(EntryKind kind) {
    m_c.EnableSidesFor(kind);
    for (TradeSide side : {TradeSide::Purchase, TradeSide::Sale}) {
        if (m_c.DateField(side)->isEnabled())
            continue;
        m_c.DateField(side)->setText(EmptyDateField);
        for (MaskedEntryField* field :
             {m_c.PriceField(side), m_c.ExtraFeeField(side), m_c.CommissionField(side)})
            field->setText(QString());
        m_c.WeekdayLabel(side)->clear();
    }
}

// A kind that drops the purchase or the sale also drops its figures.
void ARForm::KindChosen(EntryKind kind) {
    ShowKind(kind);
    m_editor.ChooseKind(kind);
    if (kind != EntryKind::Complete)
        Recalculate();
    m_c.newName->setFocus(Qt::OtherFocusReason);
}

// --- figures -----------------------------------------------------------------

void ARForm::Recalculate() {
    ShowFigures(*this, CalculateAddInvestmentFigures(
                           m_editor.Record(), m_editor.DayNumber(TradeSide::Purchase),
                           m_editor.DayNumber(TradeSide::Sale), DayNumber(m_platform.Today())));
}

// --- buttons -----------------------------------------------------------------

void ARForm::SaveIt() {
    // The field being typed in stores its text first: the access key and a
    // click from code press the button without moving the focus.
    m_addIt->setFocus(Qt::OtherFocusReason);

    // The limit holds for every record added, not only the first one of a
    // visit: another investment after the 500th is refused too.
    if (AddIsRefused(m_state.RecordCount)) {
        ShowMessage(m_platform, RecordLimitMessage());
        done(QDialog::Accepted);
        return;
    }
    if (SaveNeedsSizeWarning(m_state.RecordCount) &&
        ShowMessage(m_platform, FileSizeWarningMessage()) != MessageAnswer::OK)
        return;

    m_platform.SetPointer(Pointer::Hourglass);
    const StoreOutcome stored = m_editor.AppendTo(m_state.DataFile);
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
    m_state.RecountRecords();
    if (!stored) {
        ShowMessage(m_platform, m_editor.RefusalMessage(stored));
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    m_state.CurrentRecord = stored.recordNumber;
    setWindowTitle(StoredRecordCaption(m_state.RecordCount));

    // A full file takes no other investment: say so instead of offering one.
    if (AddIsRefused(m_state.RecordCount)) {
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
    setWindowTitle(NextRecordCaption(m_state.RecordCount));
    ClearEntry();
}

void ARForm::ClearEntry() {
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

void ARForm::ReturnToMainMenu() {
    m_state.RecountRecords();
    done(QDialog::Accepted);
}

void ARForm::PrintForm() {
    if (CheckPrinterReady(m_platform))
        PrintWindowImageOrReport(m_platform, *this);
}
