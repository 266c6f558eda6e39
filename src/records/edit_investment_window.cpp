#include "edit_investment_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/edit_operations.h"
#include "app/outside_change.h"
#include "app/program_state.h"
#include "core/blank_trimming.h"
#include "platform/button_3d.h"
#include "platform/figure_display.h"
#include "platform/masked_entry_field.h"
#include "platform/option_button.h"
#include "platform/platform.h"
#include "platform/printer_check.h"
#include "platform/scroll_bar_3d.h"
#include "platform/show_message.h"
#include "platform/twips.h"
#include "platform/window_controls.h"
#include "platform/window_placement.h"
#include "records/amount_limit.h"
#include "records/day_numbers.h"
#include "records/edit_investment_figures.h"
#include "records/entry_helpers.h"
#include "records/partial_sale_window.h"
#include "records/record_delete_window.h"
#include "records/record_display_figures.h"
#include "records/split_window.h"

namespace {

// Files up to 50 records page by 5, larger ones by a tenth of the file.
int PageStep(int recordCount) {
    return recordCount > 50 ? recordCount / 10 : 5;
}

} // namespace

ERForm::ERForm(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("ERForm"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
    ConnectFields();
}

ERForm::~ERForm() = default;

void ERForm::BuildControls() {
    // Created in the order the Tab key visits them.
    m_newName = EntryField("NewName", QStringLiteral("A?"), 20, this);
    m_newShares = EntryField("NewShares", QStringLiteral("##########"), 10, this);
    m_newBuyDate = EntryField("NewBuyDate", QStringLiteral("99/99/9999"), 10, this);
    m_newBuyPrice = EntryField("NewBuyPrice", QStringLiteral("?"), 12, this);
    m_bcomm1 = EntryField("BComm1", QStringLiteral("#"), 8, this);
    m_newBuyComm = EntryField("NewBuyComm", QStringLiteral("#"), 8, this);
    m_newSellDate = EntryField("NewSellDate", QStringLiteral("99/99/9999"), 10, this);
    m_newSellPrice = EntryField("NewSellPrice", QStringLiteral("?"), 12, this);
    m_scomm1 = EntryField("Scomm1", QStringLiteral("#"), 8, this);
    m_newSellComm = EntryField("NewSellComm", QStringLiteral("#"), 8, this);
    m_newRtype = EntryField("NewRtype", QStringLiteral("A???"), 4, this);
    // Symbols are six characters in the record and the symbol database.
    m_cSymb = EntryField("CSymb", QStringLiteral("Aaaaaa"), 6, this);
    m_curPrice = EntryField("CurPrice", QStringLiteral("?????????"), 9, this);
    m_cpeRatio = EntryField("CPERatio", QStringLiteral("999999"), 6, this);
    m_cDiv = EntryField("CDiv", QStringLiteral("######"), 6, this);
    m_newComment = new MaskedEntryField(MaskedEntryField::Mode::MultiLine, this);
    m_newComment->setObjectName(QStringLiteral("NewComment"));
    m_newComment->setMask(QStringLiteral("?"));
    m_newComment->setMaxLength(200);
    m_newComment->setMinimumHeight(TwipsToPixels(900));

    m_std = new OptionButton(QStringLiteral("S&td Investment"), this);
    m_std->setObjectName(QStringLiteral("Std"));
    m_short = new OptionButton(QStringLiteral("Sho&rt Sale"), this);
    m_short->setObjectName(QStringLiteral("Short"));
    m_complete = new OptionButton(QStringLiteral("Complete &Investment"), this);
    m_complete->setObjectName(QStringLiteral("Complete"));
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_std);
    kinds->addButton(m_short);
    kinds->addButton(m_complete);

    m_addIt = CommandButton("ADDIt", QStringLiteral("&Save It"), this, 1500);
    m_addIt->setDefault(true);
    m_newOne = CommandButton("NewOne", QStringLiteral("&Different One"), this, 1500);
    m_canIt = CommandButton("CanIt", QStringLiteral("&Cancel"), this, 1500);
    m_rtnMain = CommandButton("RtnMain", QStringLiteral("Main &Menu"), this, 1500);
    m_printIt = CommandButton("PrintIt", QStringLiteral("&Print Form"), this, 1500);
    m_shrSplit = CommandButton("ShrSplit", QStringLiteral("Sp&lit"), this, 1500);
    m_dividend = CommandButton("Dividend", QStringLiteral("Di&vidend"), this, 1500);
    m_partSell = CommandButton("PartSell", QStringLiteral("P&artial Sale"), this, 1500);
    m_deleteIt = CommandButton("DeleteIt", QStringLiteral("D&elete It"), this, 1500);
    m_copyRec = CommandButton("CopyRec", QStringLiteral("C&opy Record"), this, 1500);

    m_scrollBar = new ScrollBar3D(this);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBar"));
    m_scrollBar->setOrientation(Qt::Vertical);

    m_bdow = new QLabel(this);
    m_bdow->setObjectName(QStringLiteral("BDOW"));
    m_sdow = new QLabel(this);
    m_sdow->setObjectName(QStringLiteral("SDOW"));
    m_bplus = new QLabel(ExtraFeeMark, this);
    m_bplus->setObjectName(QStringLiteral("BPLUS"));
    m_splus = new QLabel(ExtraFeeMark, this);
    m_splus->setObjectName(QStringLiteral("SPLUS"));
    for (QLabel* mark : {m_bplus, m_splus}) {
        QSizePolicy policy = mark->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        mark->setSizePolicy(policy);
    }
    auto result = [this](const char* name) {
        return ValueLabel(name, this, 1500, Qt::AlignRight | Qt::AlignVCenter);
    };
    auto* heldCaption = CaptionLabel(QStringLiteral(" Number of Days Investment Held:"), this);
    heldCaption->setObjectName(QStringLiteral("LNDH"));
    m_daysToDate = CaptionLabel(HoldingPeriodCaptions::HeldToDate, this);
    m_daysToDate->setObjectName(QStringLiteral("DaysToDate"));
    // Room for its longest caption, so no kind of record widens the window.
    ReserveWidthFor(m_daysToDate,
                    {HoldingPeriodCaptions::HeldToDate, HoldingPeriodCaptions::SinceShortSale,
                     HoldingPeriodCaptions::SinceInvestment});
    ReserveWidthFor(m_bdow, WeekdayLabelTexts());
    ReserveWidthFor(m_sdow, WeekdayLabelTexts());
    ReserveWidthFor(m_bplus, {ExtraFeeMark});
    ReserveWidthFor(m_splus, {ExtraFeeMark});

    CaptionValueGrid entry(this, 3);
    entry.AddRow(QStringLiteral(" Investment Item Description:"), {m_newName});
    entry.AddRow(QStringLiteral(" Number of Shares/Items This Investment:"), {m_newShares});
    entry.AddRow(QStringLiteral(" Date Investment Purchased:"), {m_newBuyDate, m_bdow});
    entry.AddRow(QStringLiteral(" Price Per Share or Item (Bought):"), {m_newBuyPrice});
    entry.AddRow(QStringLiteral(" Commissions/Fees (Bought):"), {m_bcomm1, m_bplus, m_newBuyComm});
    entry.AddRow(QStringLiteral(" Total Investment Cost:"), {result("TTLPur")});
    entry.AddRow(QStringLiteral(" Date Investment Sold:"), {m_newSellDate, m_sdow});
    entry.AddRow(QStringLiteral(" Price Per Share or Item (Sold):"), {m_newSellPrice});
    entry.AddRow(QStringLiteral(" Commission / Fees (Sold):"), {m_scomm1, m_splus, m_newSellComm});
    entry.AddRow(QStringLiteral(" Total Amount Recieved at Sale:"), {result("TTLSold")});
    entry.AddRow(QStringLiteral(" Total Amount of Profit:"), {result("TTLProfit")});
    entry.AddRow(QStringLiteral(" Profit as a Percent of Investment:"), {result("PftPercent")});
    entry.AddRow(QStringLiteral(" Effective Annual Percentage Profit:"), {result("PftAnnual")});
    entry.AddRow(heldCaption, {result("NDaysHeld")});
    entry.Layout()->setColumnMinimumWidth(1, TwipsToPixels(1500));
    entry.Layout()->setColumnMinimumWidth(3, TwipsToPixels(1200));

    CaptionValueGrid side(this, 1);
    side.AddRow(QStringLiteral(" Record Type:"), {m_newRtype});
    side.AddRow(QStringLiteral(" Track Symbol:"), {m_cSymb});
    side.AddRow(m_daysToDate, {result("DTD")});
    side.AddRow(QStringLiteral(" Cur Price:"), {m_curPrice});
    side.AddRow(QStringLiteral(" PE:"), {m_cpeRatio});
    side.AddRow(QStringLiteral(" Div%:"), {m_cDiv});
    auto* kindBox = new QGroupBox(this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    kindLayout->addWidget(m_std);
    kindLayout->addWidget(m_short);
    kindLayout->addWidget(m_complete);
    side.AddFullRow(kindBox);
    side.AddFullRow(m_newComment);
    side.EndWithStretch();

    LayOutRecordWindowRows(this, entry.Layout(), side.Layout(), m_scrollBar,
                           {{m_addIt, m_canIt, m_newOne, m_rtnMain, m_printIt},
                            {m_copyRec, m_dividend, m_partSell, m_shrSplit, m_deleteIt}});

    QWidget* order[] = {m_newName,    m_newShares,   m_newBuyDate,   m_newBuyPrice, m_bcomm1,
                        m_newBuyComm, m_newSellDate, m_newSellPrice, m_scomm1,      m_newSellComm,
                        m_newRtype,   m_cSymb,       m_curPrice,     m_cpeRatio,    m_cDiv,
                        m_newComment, m_std,         m_short,        m_complete,    m_addIt,
                        m_canIt,      m_newOne,      m_rtnMain,      m_printIt,     m_copyRec,
                        m_dividend,   m_partSell,    m_shrSplit,     m_deleteIt,    m_scrollBar};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ERForm::ConnectFields() {
    for (MaskedEntryField* field :
         {m_newName, m_newShares, m_newBuyDate, m_newBuyPrice, m_newBuyComm, m_newSellDate,
          m_newSellPrice, m_newSellComm, m_curPrice, m_cpeRatio, m_newComment})
        connect(field, &MaskedEntryField::focusReceived, this, [this, field] { Remember(field); });
    for (MaskedEntryField* field : {m_newRtype, m_cSymb, m_cDiv})
        connect(field, &MaskedEntryField::focusReceived, this,
                [this, field] { EmptyingFieldReceived(field); });

    connect(m_newName, &MaskedEntryField::confirmed, this, [this] { NameLeft(true); });
    connect(m_newName, &MaskedEntryField::focusLost, this, [this] { NameLeft(false); });
    connect(m_newShares, &MaskedEntryField::confirmed, this, [this] { SharesLeft(true); });
    connect(m_newShares, &MaskedEntryField::focusLost, this, [this] { SharesLeft(false); });
    connect(m_newBuyDate, &MaskedEntryField::focusLost, this, [this] { DateLeft(true); });
    connect(m_newSellDate, &MaskedEntryField::focusLost, this, [this] { DateLeft(false); });
    connect(m_newBuyPrice, &MaskedEntryField::focusLost, this, [this] { PriceLeft(true); });
    connect(m_newSellPrice, &MaskedEntryField::focusLost, this, [this] { PriceLeft(false); });

    connect(m_bcomm1, &MaskedEntryField::focusReceived, this, [this] { ExtraFeeReceived(true); });
    connect(m_bcomm1, &MaskedEntryField::focusLost, this, [this] { ExtraFeeLeft(true); });
    connect(m_scomm1, &MaskedEntryField::focusReceived, this, [this] { ExtraFeeReceived(false); });
    connect(m_scomm1, &MaskedEntryField::focusLost, this, [this] { ExtraFeeLeft(false); });
    connect(m_newBuyComm, &MaskedEntryField::focusLost, this, [this] { CommissionLeft(true); });
    connect(m_newSellComm, &MaskedEntryField::focusLost, this, [this] { CommissionLeft(false); });

    connect(m_newRtype, &MaskedEntryField::confirmed, this, [this] { RecordTypeLeft(true); });
    connect(m_newRtype, &MaskedEntryField::focusLost, this, [this] { RecordTypeLeft(false); });
    connect(m_newComment, &MaskedEntryField::confirmed, this, [this] { CommentLeft(); });
    connect(m_newComment, &MaskedEntryField::focusLost, this, [this] { CommentLeft(); });
    connect(m_cSymb, &MaskedEntryField::focusLost, this, [this] { SymbolLeft(); });
    for (MaskedEntryField* field : {m_curPrice, m_cpeRatio, m_cDiv})
        connect(field, &MaskedEntryField::focusLost, this, [this, field] { PricingLeft(field); });

    connect(m_std, &QRadioButton::clicked, this, [this] { ChooseStandard(); });
    connect(m_short, &QRadioButton::clicked, this, [this] { ChooseShortSale(); });
    connect(m_complete, &QRadioButton::clicked, this, [this] { ChooseComplete(); });

    // The save question of a move holds off every other move of the bar.
    connect(m_scrollBar, &ScrollBar3D::recordChanged, this, [this](int n) { MoveToRecord(n); });
    connect(m_addIt, &QPushButton::clicked, this, [this] { SaveIt(); });
    connect(m_canIt, &QPushButton::clicked, this, [this] { CancelChanges(); });
    connect(m_newOne, &QPushButton::clicked, this, [this] { DifferentOne(); });
    connect(m_rtnMain, &QPushButton::clicked, this, [this] { ReturnToMainMenu(); });
    connect(m_printIt, &QPushButton::clicked, this, [this] { PrintForm(); });
    connect(m_copyRec, &QPushButton::clicked, this, [this] { CopyRecord(); });
    connect(m_dividend, &QPushButton::clicked, this, [this] { AddDividend(); });
    connect(m_partSell, &QPushButton::clicked, this, [this] { PartialSale(); });
    connect(m_shrSplit, &QPushButton::clicked, this, [this] { Split(); });
    connect(m_deleteIt, &QPushButton::clicked, this, [this] { DeleteIt(); });
}

bool ERForm::Load() {
    m_platform.SetPointer(Pointer::Normal);
    m_changed = false;
    m_pricingNoteShown = false;
    KeepSizeWhileOpen(*this);
    CentreOnScreen(*this);
    if (m_state.RecordCount() < 1)
        return false;
    SetUpScrollBar();
    LoadRecord(m_scrollBar->value());
    m_newName->setFocus(Qt::OtherFocusReason);
    return true;
}

void ERForm::SetRecord(int n) {
    m_scrollBar->setValue(n);
}

void ERForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

// Esc and the window's close box leave as Main Menu does, asking about
// unsaved changes first.
void ERForm::reject() {
    ReturnToMainMenu();
}

void ERForm::SetUpScrollBar() {
    const QSignalBlocker quiet(m_scrollBar);
    m_scrollBar->setMinimum(1);
    m_scrollBar->setMaximum(m_state.RecordCount());
    m_scrollBar->setSmallStep(1);
    m_scrollBar->setLargeStep(PageStep(m_state.RecordCount()));
    m_scrollBar->setValue(qBound(1, m_state.CurrentRecord, m_state.RecordCount()));
}

// --- records ------------------------------------------------------------------

void ERForm::MoveToRecord(int n) {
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

void ERForm::LoadRecord(int n) {
    m_changed = false;
    m_state.CurrentRecord = n;
    m_loadedRecord = n;
    // A change of kind applies to the record it was made on only.
    if (m_state.EditOperation.startsWith(u"SET"))
        m_state.EditOperation.clear();
    m_extraBuyFee = Money();
    m_extraSellFee = Money();
    m_bcomm1->clear();
    m_scomm1->clear();
    m_bplus->setText(ExtraFeeMark);
    m_splus->setText(ExtraFeeMark);
    setWindowTitle(EditRecordCaption(n, m_state.RecordCount()));
    SelectComplete();

    const std::optional<InvestmentRecord> record = m_state.Portfolio.ReadRecord(n);
    m_record = record ? *record : InvestmentRecord();
    ShowRecordBuffer();
    if (!record)
        ShowMessage(m_platform, RecordUnreadableMessage(n));
}

void ERForm::ShowRecordBuffer() {
    ShowFigures(*this, ShowEditRecordFigures(m_record, DayNumber(m_platform.Today())));
}

// True when nothing is left unsaved: there was no change, the user chose
// not to keep it, or it was saved.
bool ERForm::AskToSaveChanges() {
    if (!m_changed)
        return true;
    m_platform.SetPointer(Pointer::Normal);
    if (ShowMessage(m_platform, SaveChangesQuestion()) != MessageAnswer::Yes) {
        m_changed = false;
        return true;
    }
    return SaveIt();
}

void ERForm::StoreFieldFirst() {
    // The scroll bar reacts to nothing by taking the focus, so the field
    // being edited is stored and no button acts on its own.
    m_scrollBar->setFocus(Qt::OtherFocusReason);
}

// --- entry fields -------------------------------------------------------------

void ERForm::Remember(MaskedEntryField* field) {
    m_entryText[field] = field->text();
}

bool ERForm::Edited(MaskedEntryField* field) const {
    return field->text() != m_entryText.value(field, field->text());
}

void ERForm::FieldHandled(MaskedEntryField* field, bool changed) {
    if (changed)
        m_changed = true;
    ShowRecordBuffer();
    // Enter keeps the focus in the field; leaving it later is no new edit.
    m_entryText[field] = field->text();
}

void ERForm::NameLeft(bool byEnter) {
    const bool edited = Edited(m_newName);
    if (edited)
        m_record.Name = WithoutTrailingBlanks(m_newName->text());
    FieldHandled(m_newName, edited);
    if (byEnter)
        m_newShares->setFocus(Qt::OtherFocusReason);
}

void ERForm::SharesLeft(bool byEnter) {
    const bool edited = Edited(m_newShares);
    if (edited)
        m_record.Shares = NormaliseEditSharesField(m_newShares->text()).shares;
    FieldHandled(m_newShares, edited);
    if (byEnter) {
        MaskedEntryField* next = m_newBuyDate->isEnabled() ? m_newBuyDate : m_newSellDate;
        next->setFocus(Qt::OtherFocusReason);
    }
}

void ERForm::DateLeft(bool purchase) {
    MaskedEntryField* field = purchase ? m_newBuyDate : m_newSellDate;
    if (!Edited(field)) {
        FieldHandled(field, false);
        return;
    }
    const DateFieldResult date = NormaliseDateField(field->text(), m_entryText.value(field),
                                                    EntryWindow::Edit, m_platform.Today());
    if (date.invalidDateMessage) {
        field->setFocus(Qt::OtherFocusReason);
        ShowMessage(m_platform, InvalidDateMessage(EntryWindow::Edit));
    }
    if (date.unchanged) {
        FieldHandled(field, false);
        return;
    }
    if (purchase) {
        m_record.BuyYear = static_cast<qint16>(date.year);
        m_record.BuyMonth = static_cast<qint16>(date.month);
        m_record.BuyDay = static_cast<qint16>(date.day);
    } else {
        m_record.SellYear = static_cast<qint16>(date.year);
        m_record.SellMonth = static_cast<qint16>(date.month);
        m_record.SellDay = static_cast<qint16>(date.day);
    }
    FieldHandled(field, true);
}

void ERForm::PriceLeft(bool purchase) {
    MaskedEntryField* field = purchase ? m_newBuyPrice : m_newSellPrice;
    const bool edited = Edited(field);
    if (edited)
        (purchase ? m_record.BuyPrice : m_record.SellPrice) =
            NormaliseEditPriceField(field->text()).amount;
    FieldHandled(field, edited);
}

void ERForm::ExtraFeeReceived(bool purchase) {
    // A fee is added to the commission typed afresh beside it.
    (purchase ? m_newBuyComm : m_newSellComm)->clear();
    (purchase ? m_bplus : m_splus)->setText(ExtraFeeMark);
}

void ERForm::ExtraFeeLeft(bool purchase) {
    MaskedEntryField* field = purchase ? m_bcomm1 : m_scomm1;
    const MoneyEntry fee = NormaliseExtraFeeField(field->text(), EntryWindow::Edit);
    (purchase ? m_extraBuyFee : m_extraSellFee) = fee.amount;
    field->setText(fee.amount.isZero() ? QString() : fee.text);
}

void ERForm::CommissionLeft(bool purchase) {
    MaskedEntryField* field = purchase ? m_newBuyComm : m_newSellComm;
    Money& extraFee = purchase ? m_extraBuyFee : m_extraSellFee;
    Money& commission = purchase ? m_record.BuyCommission : m_record.SellCommission;
    const bool edited = Edited(field) || !extraFee.isZero();
    if (edited)
        commission = NormaliseEditCommissionField(field->text(), extraFee, commission).amount;
    extraFee = Money();
    (purchase ? m_bcomm1 : m_scomm1)->clear();
    FieldHandled(field, edited);
}

void ERForm::EmptyingFieldReceived(MaskedEntryField* field) {
    // Typing starts afresh; a field left empty keeps what it holds.
    Remember(field);
    field->clear();
}

void ERForm::RecordTypeLeft(bool byEnter) {
    const bool edited = !m_newRtype->text().trimmed().isEmpty() && Edited(m_newRtype);
    if (edited)
        m_record.RecordType = m_newRtype->text();
    FieldHandled(m_newRtype, edited);
    if (byEnter)
        m_newComment->setFocus(Qt::OtherFocusReason);
}

void ERForm::CommentLeft() {
    const bool edited = Edited(m_newComment);
    if (edited)
        m_record.Comment = WithoutTrailingBlanks(m_newComment->text());
    FieldHandled(m_newComment, edited);
}

void ERForm::SymbolLeft() {
    const QString symbol = SymbolOfField(m_cSymb->text());
    const bool edited = !symbol.isEmpty() && symbol != m_record.Symbol.trimmed();
    if (edited) {
        if (m_record.BuyYear == 0 || m_record.SellYear == 0)
            ShowMessage(m_platform, SymbolAssignmentNote());
        m_record.Symbol = symbol;
    }
    FieldHandled(m_cSymb, edited);
}

void ERForm::PricingLeft(MaskedEntryField* field) {
    const QString text = field->text();
    const bool edited =
        field == m_cDiv ? !text.trimmed().isEmpty() && Edited(field) : Edited(field);
    if (edited) {
        const PricingField which = field == m_curPrice   ? PricingField::CurrentPrice
                                   : field == m_cpeRatio ? PricingField::PERatio
                                                         : PricingField::DividendYield;
        if (!m_pricingNoteShown) {
            ShowMessage(m_platform, PricingNoteMessage(m_record.Symbol, which, EntryWindow::Edit));
            m_pricingNoteShown = true;
        }
        if (which == PricingField::CurrentPrice)
            m_record.CurrentPrice = CurrentPriceOfField(text);
        else if (which == PricingField::PERatio)
            m_record.PERatio = PERatioOfField(text);
        else
            m_record.DividendYield = DividendYieldOfField(text);
    }
    FieldHandled(field, edited);
}

// --- kind of record ------------------------------------------------------------

void ERForm::EnablePurchase(bool enabled) {
    for (MaskedEntryField* field : {m_newBuyDate, m_newBuyPrice, m_bcomm1, m_newBuyComm})
        field->setEnabled(enabled);
    m_bplus->setVisible(enabled);
}

void ERForm::EnableSale(bool enabled) {
    for (MaskedEntryField* field : {m_newSellDate, m_newSellPrice, m_scomm1, m_newSellComm})
        field->setEnabled(enabled);
    m_splus->setVisible(enabled);
}

void ERForm::SelectComplete() {
    m_complete->setChecked(true);
    EnablePurchase(true);
    EnableSale(true);
}

void ERForm::ChooseStandard() {
    m_state.EditOperation = EditOperations::SetStandard;
    EnablePurchase(true);
    EnableSale(false);
    m_record.SellYear = 0;
    m_record.SellMonth = 0;
    m_record.SellDay = 0;
    m_record.SellPrice = Money();
    m_record.SellCommission = Money();
    m_extraSellFee = Money();
    m_changed = true;
    ShowRecordBuffer();
    m_newName->setFocus(Qt::OtherFocusReason);
}

void ERForm::ChooseShortSale() {
    m_state.EditOperation = EditOperations::SetShortSale;
    EnableSale(true);
    EnablePurchase(false);
    m_record.BuyYear = 0;
    m_record.BuyMonth = 0;
    m_record.BuyDay = 0;
    m_record.BuyPrice = Money();
    m_record.BuyCommission = Money();
    m_extraBuyFee = Money();
    m_changed = true;
    ShowRecordBuffer();
    m_newName->setFocus(Qt::OtherFocusReason);
}

void ERForm::ChooseComplete() {
    SelectComplete();
    ShowRecordBuffer();
    if (m_record.BuyYear == 0)
        m_newBuyDate->setFocus(Qt::OtherFocusReason);
    else if (m_record.SellYear == 0)
        m_newSellDate->setFocus(Qt::OtherFocusReason);
    else
        m_newName->setFocus(Qt::OtherFocusReason);
}

// --- buttons -----------------------------------------------------------------

bool ERForm::SaveIt() {
    StoreFieldFirst();
    m_platform.SetPointer(Pointer::Hourglass);
    if (CheckBeforeSave(m_record) != SaveProblem::None) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, EditIncompleteMessage());
        return false;
    }
    if (!FitsMoneyRange(m_record)) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, AmountTooLargeMessage());
        return false;
    }
    m_record.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    const FileResult written = m_state.Portfolio.WriteRecord(m_loadedRecord, m_record);
    m_platform.SetPointer(Pointer::Normal);
    if (ReadAgainAfterRefusal(m_state, m_platform, written, [this] { ShowFileReadAgain(); }))
        return false;
    if (!written) {
        ShowMessage(m_platform, EditWriteFailedMessage(m_loadedRecord, written.error));
        return false;
    }
    m_outcome = WindowOutcome::RecordsChanged;
    const QString caption = windowTitle();
    setWindowTitle(ChangesSavedCaption);
    m_platform.WaitTicks(12);
    setWindowTitle(caption);
    m_changed = false;
    return true;
}

void ERForm::CancelChanges() {
    StoreFieldFirst();
    SetUpScrollBar();
    LoadRecord(m_loadedRecord);
    m_newName->setFocus(Qt::OtherFocusReason);
}

void ERForm::DifferentOne() {
    StoreFieldFirst();
    if (!AskToSaveChanges())
        return;
    m_state.CurrentRecord = 0;
    SelectComplete();
    done(QDialog::Accepted);
}

void ERForm::ReturnToMainMenu() {
    StoreFieldFirst();
    m_pricingNoteShown = false;
    if (!AskToSaveChanges())
        return;
    m_outcome = WindowOutcome::ReturnToMainMenu;
    done(QDialog::Accepted);
}

void ERForm::ShowFileReadAgain() {
    // What was typed belonged to a record the file may no longer hold.
    m_changed = false;
    m_outcome = WindowOutcome::RecordsChanged;
    if (m_state.RecordCount() < 1) {
        m_outcome = WindowOutcome::ReturnToMainMenu;
        done(QDialog::Accepted);
        return;
    }
    m_state.CurrentRecord = qBound(1, m_loadedRecord, m_state.RecordCount());
    SetUpScrollBar();
    LoadRecord(m_scrollBar->value());
    m_newName->setFocus(Qt::OtherFocusReason);
}

bool ERForm::FileIsEmpty() {
    if (m_state.RecordCount() > 0)
        return false;
    m_platform.Beep();
    return true;
}

// After Copy Record or Dividend: the scroll bar reaches the new last record
// and shows it.
void ERForm::AfterAppend(int newNumber) {
    m_outcome = WindowOutcome::RecordsChanged;
    {
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setMaximum(m_state.RecordCount());
        m_scrollBar->setLargeStep(PageStep(m_state.RecordCount()));
    }
    m_scrollBar->setValue(newNumber);
    m_newName->setFocus(Qt::OtherFocusReason);
}

// A full data file takes no other record: Copy Record, Dividend and Partial
// Sale say so, as the add window does, before they ask anything.
bool ERForm::FileIsFull() {
    if (!AddIsRefused(m_state.RecordCount()))
        return false;
    ShowMessage(m_platform, RecordLimitMessage());
    return true;
}

void ERForm::CopyRecord() {
    StoreFieldFirst();
    if (FileIsEmpty() || FileIsFull())
        return;
    SelectComplete();
    ShowRecordBuffer();
    if (ShowMessage(m_platform, CopyRecordNote()) != MessageAnswer::OK)
        return;
    InvestmentRecord copy = m_record;
    copy.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    int newNumber = 0;
    const FileResult appended = m_state.Portfolio.AppendRecord(copy, &newNumber);
    if (ReadAgainAfterRefusal(m_state, m_platform, appended, [this] { ShowFileReadAgain(); }))
        return;
    if (!appended) {
        ShowMessage(m_platform, EditAppendFailedMessage(appended.error));
        return;
    }
    // The edits went into the copy; the record copied from stays as it is
    // in the file.
    m_changed = false;
    AfterAppend(newNumber);
}

void ERForm::AddDividend() {
    StoreFieldFirst();
    if (FileIsEmpty() || FileIsFull())
        return;
    if (ShowMessage(m_platform, DividendNote()) != MessageAnswer::OK)
        return;
    // Built from a copy: the record on screen keeps its own values, so its
    // unsaved edits (if any) are still asked about when the window moves on.
    const InvestmentRecord dividend = DividendRecordOf(m_record, m_platform.Today());
    int newNumber = 0;
    const FileResult appended = m_state.Portfolio.AppendRecord(dividend, &newNumber);
    if (ReadAgainAfterRefusal(m_state, m_platform, appended, [this] { ShowFileReadAgain(); }))
        return;
    if (!appended) {
        ShowMessage(m_platform, EditAppendFailedMessage(appended.error));
        return;
    }
    AfterAppend(newNumber);
}

void ERForm::PartialSale() {
    StoreFieldFirst();
    if (FileIsEmpty())
        return;
    if (IsSold(m_record)) {
        ShowMessage(m_platform, PartialSaleOfSoldMessage());
        return;
    }
    SelectComplete();
    ShowRecordBuffer();
    bool completed = false;
    const int readings = m_state.DataFileReadings;
    {
        PShares window(m_state, m_platform, m_record, this);
        if (window.Load()) {
            m_platform.ShowModal(window);
            completed = window.Completed();
        }
    }
    if (m_state.DataFileReadings != readings) {
        ShowFileReadAgain();
        return;
    }
    if (!completed)
        return;
    // The file now holds the sold part in this record's place and the
    // remainder at its end: show what is stored.
    m_outcome = WindowOutcome::RecordsChanged;
    m_state.CurrentRecord = m_loadedRecord;
    SetUpScrollBar();
    LoadRecord(m_loadedRecord);
    m_newName->setFocus(Qt::OtherFocusReason);
}

void ERForm::Split() {
    StoreFieldFirst();
    if (FileIsEmpty())
        return;
    if (IsSold(m_record)) {
        ShowMessage(m_platform, SplitOfSoldMessage());
        return;
    }
    bool completed = false;
    const int readings = m_state.DataFileReadings;
    {
        SSPLIT window(m_state, m_platform, m_record, this);
        if (window.Load()) {
            m_platform.ShowModal(window);
            completed = window.Completed();
        }
    }
    if (m_state.DataFileReadings != readings) {
        ShowFileReadAgain();
        return;
    }
    if (!completed)
        return;
    m_outcome = WindowOutcome::RecordsChanged;
    LoadRecord(m_loadedRecord);
}

void ERForm::DeleteIt() {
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
        StatusForm window(m_state, m_platform, this);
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
    m_changed = false;
    m_record = InvestmentRecord();
    m_outcome = WindowOutcome::RecordsChanged;
    if (m_state.RecordCount() < 1) {
        m_outcome = WindowOutcome::ReturnToMainMenu;
        done(QDialog::Accepted);
        return;
    }
    SetUpScrollBar();
    LoadRecord(m_scrollBar->value());
    m_newName->setFocus(Qt::OtherFocusReason);
}

void ERForm::PrintForm() {
    StoreFieldFirst();
    if (CheckPrinterReady(m_platform))
        PrintWindowImageOrReport(m_platform, *this);
}
