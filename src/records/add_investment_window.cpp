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

#include "app/outside_change.h"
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
#include "records/entry_helpers.h"

ARForm::ARForm(ProgramState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform) {
    setObjectName(QStringLiteral("ARForm"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
    ConnectFields();
}

ARForm::~ARForm() = default;

void ARForm::BuildControls() {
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
    m_curPrice = EntryField("CurPrice", QStringLiteral("##########"), 9, this);
    m_cpeRatio = EntryField("CPERatio", QStringLiteral("999999"), 6, this);
    m_cdiv = EntryField("Cdiv", QStringLiteral("#########"), 6, this);
    m_newComment = new MaskedEntryField(MaskedEntryField::Mode::MultiLine, this);
    m_newComment->setObjectName(QStringLiteral("NewComment"));
    m_newComment->setMask(QStringLiteral("?"));
    m_newComment->setMaxLength(200);
    m_newComment->setText(CommentPrompt);
    m_newComment->setMinimumHeight(TwipsToPixels(900));

    m_std = new OptionButton(QStringLiteral("S&td Investment"), this);
    m_std->setObjectName(QStringLiteral("Std"));
    m_short = new OptionButton(QStringLiteral("Sho&rt Sell"), this);
    m_short->setObjectName(QStringLiteral("Short"));
    m_complete = new OptionButton(QStringLiteral("Complete &Investment"), this);
    m_complete->setObjectName(QStringLiteral("Complete"));
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(m_std);
    kinds->addButton(m_short);
    kinds->addButton(m_complete);

    m_printIt = CommandButton("PrintIt", QStringLiteral("&Print Form"), this);
    m_rtnMain = CommandButton("RtnMain", QStringLiteral("Main &Menu"), this);
    m_canIt = CommandButton("CanIt", QStringLiteral("&Clear"), this);
    m_canIt->setCancel(true);
    m_addIt = CommandButton("ADDIt", QStringLiteral("&Save It "), this);
    m_addIt->setDefault(true);

    m_bdow = new QLabel(this);
    m_bdow->setObjectName(QStringLiteral("BDOW"));
    m_sdow = new QLabel(this);
    m_sdow->setObjectName(QStringLiteral("SDOW"));
    m_bplus = new QLabel(ExtraFeeMark, this);
    m_bplus->setObjectName(QStringLiteral("BPLUS"));
    m_splus = new QLabel(ExtraFeeMark, this);
    m_splus->setObjectName(QStringLiteral("SPLUS"));
    // The marks hide with their side; the columns keep their width.
    for (QLabel* mark : {m_bplus, m_splus}) {
        QSizePolicy policy = mark->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        mark->setSizePolicy(policy);
    }
    // Room for every weekday, and for a mark emptied once its fee is added,
    // so typing never widens or narrows the window.
    ReserveWidthFor(m_bdow, WeekdayLabelTexts());
    ReserveWidthFor(m_sdow, WeekdayLabelTexts());
    ReserveWidthFor(m_bplus, {ExtraFeeMark});
    ReserveWidthFor(m_splus, {ExtraFeeMark});
    auto result = [this](const char* name) {
        return ValueLabel(name, this, 1500, Qt::AlignRight | Qt::AlignVCenter);
    };

    // Left: the investment, its purchase, its sale and the results.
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
    entry.AddRow(QStringLiteral(" Number of Days Investment Held:"), {result("NDaysHeld")});
    entry.Layout()->setColumnMinimumWidth(1, TwipsToPixels(1500));
    entry.Layout()->setColumnMinimumWidth(3, TwipsToPixels(1200));

    // Right: the category, the holding period, current pricing and the kind.
    CaptionValueGrid side(this, 1);
    side.AddRow(QStringLiteral(" Record Type:"), {m_newRtype});
    side.AddRow(QStringLiteral(" Days Held To Date:"), {result("DTD")});
    side.AddRow(QStringLiteral(" Cur Price:"), {m_curPrice});
    side.AddRow(QStringLiteral(" PE:"), {m_cpeRatio});
    side.AddRow(QStringLiteral(" Div%:"), {m_cdiv});
    auto* kindBox = new QGroupBox(this);
    auto* kindLayout = new QVBoxLayout(kindBox);
    kindLayout->addWidget(m_std);
    kindLayout->addWidget(m_short);
    kindLayout->addWidget(m_complete);
    side.AddFullRow(kindBox);
    side.AddFullRow(m_newComment);
    side.EndWithStretch();

    for (Button3D* button : {m_printIt, m_rtnMain, m_canIt, m_addIt})
        button->setMinimumWidth(TwipsToPixels(1500));
    LayOutRecordWindow(this, entry.Layout(), side.Layout(), nullptr,
                       {m_printIt, m_rtnMain, m_canIt, m_addIt});

    QWidget* order[] = {m_newName,    m_newShares,   m_newBuyDate,   m_newBuyPrice, m_bcomm1,
                        m_newBuyComm, m_newSellDate, m_newSellPrice, m_scomm1,      m_newSellComm,
                        m_newRtype,   m_curPrice,    m_cpeRatio,     m_cdiv,        m_newComment,
                        m_std,        m_short,       m_complete,     m_printIt,     m_rtnMain,
                        m_canIt,      m_addIt};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ARForm::ConnectFields() {
    connect(m_newName, &MaskedEntryField::confirmed, this, [this] { NameLeft(true); });
    connect(m_newName, &MaskedEntryField::focusLost, this, [this] { NameLeft(false); });
    connect(m_newShares, &MaskedEntryField::confirmed, this, [this] { SharesLeft(true); });
    connect(m_newShares, &MaskedEntryField::focusLost, this, [this] { SharesLeft(false); });

    connect(m_newBuyDate, &MaskedEntryField::focusReceived, this, [this] { DateReceived(true); });
    connect(m_newBuyDate, &MaskedEntryField::focusLost, this, [this] { DateLeft(true); });
    connect(m_newSellDate, &MaskedEntryField::focusReceived, this, [this] { DateReceived(false); });
    connect(m_newSellDate, &MaskedEntryField::focusLost, this, [this] { DateLeft(false); });

    connect(m_newBuyPrice, &MaskedEntryField::focusLost, this, [this] { PriceLeft(true); });
    connect(m_newSellPrice, &MaskedEntryField::focusLost, this, [this] { PriceLeft(false); });

    connect(m_bcomm1, &MaskedEntryField::focusReceived, this, [this] { ExtraFeeReceived(true); });
    connect(m_bcomm1, &MaskedEntryField::focusLost, this, [this] { ExtraFeeLeft(true); });
    connect(m_scomm1, &MaskedEntryField::focusReceived, this, [this] { ExtraFeeReceived(false); });
    connect(m_scomm1, &MaskedEntryField::focusLost, this, [this] { ExtraFeeLeft(false); });
    connect(m_newBuyComm, &MaskedEntryField::focusLost, this, [this] { CommissionLeft(true); });
    connect(m_newSellComm, &MaskedEntryField::focusLost, this, [this] { CommissionLeft(false); });

    for (MaskedEntryField* field : {m_curPrice, m_cpeRatio, m_cdiv}) {
        connect(field, &MaskedEntryField::focusReceived, this,
                [this, field] { PricingReceived(field); });
        connect(field, &MaskedEntryField::focusLost, this, [this, field] { PricingLeft(field); });
    }

    connect(m_newRtype, &MaskedEntryField::confirmed, this, [this] { RecordTypeLeft(true); });
    connect(m_newRtype, &MaskedEntryField::focusLost, this, [this] { RecordTypeLeft(false); });
    connect(m_newComment, &MaskedEntryField::focusReceived, this, [this] { CommentReceived(); });
    connect(m_newComment, &MaskedEntryField::confirmed, this, [this] { CommentLeft(); });
    connect(m_newComment, &MaskedEntryField::focusLost, this, [this] { CommentLeft(); });

    connect(m_std, &QRadioButton::clicked, this, [this] { ChooseStandard(); });
    connect(m_short, &QRadioButton::clicked, this, [this] { ChooseShortSale(); });
    connect(m_complete, &QRadioButton::clicked, this, [this] { ChooseComplete(); });

    connect(m_addIt, &QPushButton::clicked, this, [this] { SaveIt(); });
    connect(m_canIt, &QPushButton::clicked, this, [this] { ClearEntry(); });
    connect(m_rtnMain, &QPushButton::clicked, this, [this] { ReturnToMainMenu(); });
    connect(m_printIt, &QPushButton::clicked, this, [this] { PrintForm(); });
}

bool ARForm::Load() {
    m_platform.SetPointer(Pointer::Normal);
    m_pricingNoteShown = false;
    KeepSizeWhileOpen(*this);
    CentreOnScreen(*this);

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

    m_record = InvestmentRecord();
    m_buyDateValue = 0;
    m_sellDateValue = 0;
    m_extraBuyFee = Money();
    m_extraSellFee = Money();
    m_newBuyDate->setText(EmptyDateField);
    m_newSellDate->setText(EmptyDateField);
    setWindowTitle(NextRecordCaption(m_state.RecordCount()));
    m_std->setChecked(true);
    EnablePurchase(true);
    EnableSale(false);
    m_newName->setFocus(Qt::OtherFocusReason);
    return true;
}

void ARForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

// --- entry fields -------------------------------------------------------------

void ARForm::NameLeft(bool byEnter) {
    const QString text = m_newName->text();
    if (NameIsRefused(text)) {
        m_newName->setText(QString());
        m_record.Name.clear();
        m_newName->setFocus(Qt::OtherFocusReason);
        ShowMessage(m_platform, NameAmpersandMessage());
        return;
    }
    m_record.Name = WithoutTrailingBlanks(text);
    if (byEnter)
        m_newShares->setFocus(Qt::OtherFocusReason);
}

void ARForm::SharesLeft(bool byEnter) {
    const SharesEntry entry = NormaliseSharesField(
        m_newShares->text(), byEnter ? SharesExit::Enter : SharesExit::FocusLost);
    m_record.Shares = entry.shares;
    m_newShares->setText(entry.text);
    Recalculate();
    if (byEnter) {
        // A short sale has no purchase date to go to.
        MaskedEntryField* next = m_newBuyDate->isEnabled() ? m_newBuyDate : m_newSellDate;
        next->setFocus(Qt::OtherFocusReason);
    }
}

void ARForm::DateReceived(bool purchase) {
    MaskedEntryField* field = purchase ? m_newBuyDate : m_newSellDate;
    (purchase ? m_buyDateEntryValue : m_sellDateEntryValue) = field->text();
    field->setText(EmptyDateField);
}

void ARForm::DateLeft(bool purchase) {
    MaskedEntryField* field = purchase ? m_newBuyDate : m_newSellDate;
    const QString& entryValue = purchase ? m_buyDateEntryValue : m_sellDateEntryValue;
    const DateFieldResult date =
        NormaliseDateField(field->text(), entryValue, EntryWindow::Add, m_platform.Today());
    if (date.invalidDateMessage) {
        // Back to the field first, so the window gives it the focus again
        // when the message closes.
        field->setFocus(Qt::OtherFocusReason);
        ShowMessage(m_platform, InvalidDateMessage());
    }
    field->setText(date.text);
    if (purchase) {
        m_record.BuyYear = static_cast<qint16>(date.year);
        m_record.BuyMonth = static_cast<qint16>(date.month);
        m_record.BuyDay = static_cast<qint16>(date.day);
        m_buyDateValue = date.dayNumber;
        m_bdow->setText(date.weekday);
    } else {
        m_record.SellYear = static_cast<qint16>(date.year);
        m_record.SellMonth = static_cast<qint16>(date.month);
        m_record.SellDay = static_cast<qint16>(date.day);
        m_sellDateValue = date.dayNumber;
        m_sdow->setText(date.weekday);
    }
    Recalculate();
}

void ARForm::PriceLeft(bool purchase) {
    MaskedEntryField* field = purchase ? m_newBuyPrice : m_newSellPrice;
    const MoneyEntry price = NormalisePriceField(field->text());
    (purchase ? m_record.BuyPrice : m_record.SellPrice) = price.amount;
    field->setText(price.text);
    Recalculate();
}

void ARForm::ExtraFeeReceived(bool purchase) {
    (purchase ? m_bplus : m_splus)->setText(ExtraFeeMark);
}

void ARForm::ExtraFeeLeft(bool purchase) {
    MaskedEntryField* field = purchase ? m_bcomm1 : m_scomm1;
    const MoneyEntry fee = NormaliseExtraFeeField(field->text());
    (purchase ? m_extraBuyFee : m_extraSellFee) = fee.amount;
    field->setText(fee.text);
}

void ARForm::CommissionLeft(bool purchase) {
    MaskedEntryField* field = purchase ? m_newBuyComm : m_newSellComm;
    Money& extraFee = purchase ? m_extraBuyFee : m_extraSellFee;
    const MoneyEntry commission = NormaliseCommissionField(field->text(), extraFee);
    (purchase ? m_record.BuyCommission : m_record.SellCommission) = commission.amount;
    extraFee = Money();
    field->setText(commission.text);
    (purchase ? m_bplus : m_splus)->setText(QString());
    (purchase ? m_bcomm1 : m_scomm1)->setText(QString());
    Recalculate();
}

void ARForm::PricingReceived(MaskedEntryField* field) {
    m_pricingEntryText = field->text();
    // The dividend field shows the stored yield as a percentage; typing
    // starts afresh.
    if (field == m_cdiv)
        field->setText(QString());
}

void ARForm::PricingLeft(MaskedEntryField* field) {
    if (!m_pricingNoteShown) {
        const PricingField which = field == m_curPrice   ? PricingField::CurrentPrice
                                   : field == m_cpeRatio ? PricingField::PERatio
                                                         : PricingField::DividendYield;
        ShowMessage(m_platform, PricingNoteMessage(m_record.Symbol, which));
        m_pricingNoteShown = true;
    }
    // A field passed over keeps its value: it shows the value in a picture
    // (cents, thousands from 999,999 on, a whole P/E), and reading that back
    // would change it ("$1,200K" is not 1,200). The emptied dividend field
    // left empty keeps its yield too.
    const QString text = field->text();
    const bool untouched = field == m_cdiv ? text.trimmed().isEmpty() : text == m_pricingEntryText;
    if (!untouched) {
        if (field == m_curPrice)
            m_record.CurrentPrice = CurrentPriceOfField(text);
        else if (field == m_cpeRatio)
            m_record.PERatio = PERatioOfField(text);
        else
            m_record.DividendYield = DividendYieldOfField(text);
    }
    Recalculate();
}

void ARForm::RecordTypeLeft(bool byEnter) {
    // Kept when the field is left with Tab as well, so what the field shows
    // is what gets stored.
    m_record.RecordType = m_newRtype->text();
    if (byEnter)
        m_newComment->setFocus(Qt::OtherFocusReason);
}

void ARForm::CommentReceived() {
    // The prompt is selected, so typing replaces it.
    if (IsCommentPrompt(m_newComment->text()))
        m_newComment->selectAll();
}

void ARForm::CommentLeft() {
    const QString comment = WithoutTrailingBlanks(m_newComment->text());
    m_record.Comment = CommentOfField(comment);
    m_newComment->setText(comment);
}

// --- kind of record ------------------------------------------------------------

void ARForm::EnablePurchase(bool enabled) {
    for (MaskedEntryField* field : {m_newBuyDate, m_newBuyPrice, m_bcomm1, m_newBuyComm})
        field->setEnabled(enabled);
    m_bplus->setVisible(enabled);
    if (enabled)
        return;
    m_newBuyDate->setText(EmptyDateField);
    for (MaskedEntryField* field : {m_newBuyPrice, m_bcomm1, m_newBuyComm})
        field->setText(QString());
    m_bdow->clear();
    m_record.BuyYear = 0;
    m_record.BuyMonth = 0;
    m_record.BuyDay = 0;
    m_record.BuyPrice = Money();
    m_record.BuyCommission = Money();
    m_buyDateValue = 0;
    m_extraBuyFee = Money();
}

void ARForm::EnableSale(bool enabled) {
    for (MaskedEntryField* field : {m_newSellDate, m_newSellPrice, m_scomm1, m_newSellComm})
        field->setEnabled(enabled);
    m_splus->setVisible(enabled);
    if (enabled)
        return;
    m_newSellDate->setText(EmptyDateField);
    for (MaskedEntryField* field : {m_newSellPrice, m_scomm1, m_newSellComm})
        field->setText(QString());
    m_sdow->clear();
    m_record.SellYear = 0;
    m_record.SellMonth = 0;
    m_record.SellDay = 0;
    m_record.SellPrice = Money();
    m_record.SellCommission = Money();
    m_sellDateValue = 0;
    m_extraSellFee = Money();
}

// A kind that drops the purchase or the sale also drops its figures.
void ARForm::ChooseStandard() {
    EnablePurchase(true);
    EnableSale(false);
    Recalculate();
    m_newName->setFocus(Qt::OtherFocusReason);
}

void ARForm::ChooseShortSale() {
    EnableSale(true);
    EnablePurchase(false);
    Recalculate();
    m_newName->setFocus(Qt::OtherFocusReason);
}

void ARForm::ChooseComplete() {
    EnablePurchase(true);
    EnableSale(true);
    m_newName->setFocus(Qt::OtherFocusReason);
}

// --- figures -----------------------------------------------------------------

void ARForm::Recalculate() {
    ShowFigures(*this, CalculateAddInvestmentFigures(m_record, m_buyDateValue, m_sellDateValue,
                                                     DayNumber(m_platform.Today())));
}

// --- buttons -----------------------------------------------------------------

void ARForm::SaveIt() {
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
    const SaveProblem problem = CheckBeforeSave(m_record);
    if (problem != SaveProblem::None) {
        if (problem == SaveProblem::Shares)
            m_newShares->setFocus(Qt::OtherFocusReason);
        else if (problem == SaveProblem::Name)
            m_newName->setFocus(Qt::OtherFocusReason);
        ShowMessage(m_platform, SaveProblemMessage(problem));
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    // Amounts no file of the program could add up are refused, so nothing
    // stored ever wraps round in a total.
    if (!FitsMoneyRange(m_record)) {
        m_platform.SetPointer(Pointer::Normal);
        ShowMessage(m_platform, AmountTooLargeMessage());
        return;
    }

    m_record.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    int newNumber = 0;
    const FileResult appended = m_state.Portfolio.AppendRecord(m_record, &newNumber);
    // The new investment stays on screen: once the file has been read
    // again, Add puts it at the end of the file as it is now.
    if (ReadAgainAfterRefusal(m_state, m_platform, appended)) {
        m_platform.SetPointer(Pointer::Normal);
        // A file that is no file of current records now takes none.
        if (!m_state.Portfolio.IsOpen() || m_state.Portfolio.HoldsUnconvertedRecords()) {
            done(QDialog::Rejected);
            return;
        }
        setWindowTitle(NextRecordCaption(m_state.RecordCount()));
        return;
    }
    if (!appended) {
        ShowMessage(m_platform, AppendFailedMessage(appended.error));
        m_platform.SetPointer(Pointer::Normal);
        return;
    }
    m_state.CurrentRecord = newNumber;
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

void ARForm::ClearEntry() {
    // The field being left stores its text first (Esc clicks Clear without
    // moving the focus), so nothing typed there outlives the clearing. A date
    // found invalid takes the focus back with today's date in it; the second
    // move lets it go.
    m_newName->setFocus(Qt::OtherFocusReason);
    m_newName->setFocus(Qt::OtherFocusReason);
    ShowFigures(*this, ClearedEntryFigures());

    // The dates go with the fields: figures of the next entry never reach
    // back to the dates of the last one.
    m_record = InvestmentRecord();
    m_buyDateValue = 0;
    m_sellDateValue = 0;
    m_extraBuyFee = Money();
    m_extraSellFee = Money();
}

void ARForm::ReturnToMainMenu() {
    done(QDialog::Accepted);
}

void ARForm::PrintForm() {
    if (CheckPrinterReady(m_platform))
        PrintWindowImageOrReport(m_platform, *this);
}
