// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/record_editor_window.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/blank_trimming.h"
#include "platform/platform.h"
#include "platform/show_message.h"
#include "records/add_investment_figures.h"
#include "records/edit_investment_figures.h"
#include "widgets/masked_entry_field.h"
#include "widgets/option_button.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// Lays out the entry controls that adding and editing a record have in common, and carries each
// field's text into the record editor as the field is left. RecordEntryControls builds and groups
// the widgets; RecordEditorWindow connects their signals. On focus the window remembers a field's
// text. When the field is left, its handler lets the editor judge whether the text was typed,
// stores it if so, and passes the outcome to FieldStored in the derived window. That remembered
// text, m_entryText, is the state these steps share, so it has to be refreshed whenever a field is
// left.
RecordEntryControls::RecordEntryControls(QWidget* parent, EntryWindow kind) : window(parent) {
    const bool add = kind == EntryWindow::Add;
    newName = EntryField("NewName", QStringLiteral("A?"), 20, window);
    newShares = EntryField("NewShares", QStringLiteral("##########"), 10, window);
    newBuyDate = EntryField("NewBuyDate", QStringLiteral("99/99/9999"), 10, window);
    newBuyPrice = EntryField("NewBuyPrice", QStringLiteral("?"), 12, window);
    bcomm1 = EntryField("BComm1", QStringLiteral("#"), 8, window);
    newBuyComm = EntryField("NewBuyComm", QStringLiteral("#"), 8, window);
    newSellDate = EntryField("NewSellDate", QStringLiteral("99/99/9999"), 10, window);
    newSellPrice = EntryField("NewSellPrice", QStringLiteral("?"), 12, window);
    scomm1 = EntryField("Scomm1", QStringLiteral("#"), 8, window);
    newSellComm = EntryField("NewSellComm", QStringLiteral("#"), 8, window);
    newRtype = EntryField("NewRtype", QStringLiteral("A???"), 4, window);
    // In the add window cSymb keeps its null default, so code that uses it has to test it first,
    // as SideLayout, TabOrder and ConnectEntryControls do.
    if (add) {
        curPrice = EntryField("CurPrice", QStringLiteral("##########"), 9, window);
        cpeRatio = EntryField("CPERatio", QStringLiteral("999999"), 6, window);
        // Object names are case sensitive, and this one is "Cdiv" while the edit window's is
        // "CDiv"; a lookup by name has to use the spelling of its own window.
        cDiv = EntryField("Cdiv", QStringLiteral("#########"), 6, window);
    } else {
        // Symbols are six characters in the record and the symbol database.
        cSymb = EntryField("CSymb", QStringLiteral("Aaaaaa"), 6, window);
        curPrice = EntryField("CurPrice", QStringLiteral("?????????"), 9, window);
        cpeRatio = EntryField("CPERatio", QStringLiteral("999999"), 6, window);
        cDiv = EntryField("CDiv", QStringLiteral("######"), 6, window);
    }
    newComment = new MaskedEntryField(MaskedEntryField::Mode::MultiLine, window);
    newComment->setObjectName(QStringLiteral("NewComment"));
    newComment->setMask(QStringLiteral("?"));
    newComment->setMaxLength(200);
    if (add)
        newComment->setText(CommentPrompt);
    newComment->setMinimumHeight(TwipsToPixels(900));

    standard = new OptionButton(QStringLiteral("S&td Investment"), window);
    standard->setObjectName(QStringLiteral("Std"));
    shortSale = new OptionButton(
        add ? QStringLiteral("Sho&rt Sell") : QStringLiteral("Sho&rt Sale"), window);
    shortSale->setObjectName(QStringLiteral("Short"));
    complete = new OptionButton(QStringLiteral("Complete &Investment"), window);
    complete->setObjectName(QStringLiteral("Complete"));
    // The group makes the three options exclude one another whatever widget they end up under.
    // None is checked here, so the starting kind is left to the code that uses the controls.
    auto* kinds = new QButtonGroup(window);
    kinds->addButton(standard);
    kinds->addButton(shortSale);
    kinds->addButton(complete);

    bdow = new CaptionTextLabel(window);
    bdow->setObjectName(QStringLiteral("BDOW"));
    sdow = new CaptionTextLabel(window);
    sdow->setObjectName(QStringLiteral("SDOW"));
    bplus = new CaptionTextLabel(ExtraFeeMark, window);
    bplus->setObjectName(QStringLiteral("BPLUS"));
    splus = new CaptionTextLabel(ExtraFeeMark, window);
    splus->setObjectName(QStringLiteral("SPLUS"));
    // The marks hide with their side; the columns keep their width.
    for (QLabel* mark : {bplus, splus}) {
        // sizePolicy() returns a copy, so the changed policy has to be set back on the label to
        // take effect.
        QSizePolicy policy = mark->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        mark->setSizePolicy(policy);
    }
    // Room for every weekday, and for a mark emptied once its fee is added,
    // so typing never widens or narrows the window.
    ReserveWidthFor(bdow, WeekdayLabelTexts());
    ReserveWidthFor(sdow, WeekdayLabelTexts());
    ReserveWidthFor(bplus, {ExtraFeeMark});
    ReserveWidthFor(splus, {ExtraFeeMark});
}

namespace {

// No member holds these labels; the name given here, such as "TTLPur", is what tells one from
// another.
QLabel* ResultLabel(const char* name, QWidget* window) {
    return ValueLabel(name, window, 1500, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// Each call creates the result labels anew, so a second call for the same window would leave two
// labels under each of their names. The entry fields, in contrast, are the ones the constructor
// made.
QGridLayout* RecordEntryControls::TradeLayout(QWidget* heldCaption) {
    CaptionValueGrid entry(window, 3);
    entry.AddRow(QStringLiteral(" Investment Item Description:"), {newName});
    entry.AddRow(QStringLiteral(" Number of Shares/Items This Investment:"), {newShares});
    entry.AddRow(QStringLiteral(" Date Investment Purchased:"), {newBuyDate, bdow});
    entry.AddRow(QStringLiteral(" Price Per Share or Item (Bought):"), {newBuyPrice});
    entry.AddRow(QStringLiteral(" Commissions/Fees (Bought):"), {bcomm1, bplus, newBuyComm});
    entry.AddRow(QStringLiteral(" Total Investment Cost:"), {ResultLabel("TTLPur", window)});
    entry.AddRow(QStringLiteral(" Date Investment Sold:"), {newSellDate, sdow});
    entry.AddRow(QStringLiteral(" Price Per Share or Item (Sold):"), {newSellPrice});
    entry.AddRow(QStringLiteral(" Commission / Fees (Sold):"), {scomm1, splus, newSellComm});
    entry.AddRow(QStringLiteral(" Total Amount Recieved at Sale:"),
                 {ResultLabel("TTLSold", window)});
    entry.AddRow(QStringLiteral(" Total Amount of Profit:"), {ResultLabel("TTLProfit", window)});
    entry.AddRow(QStringLiteral(" Profit as a Percent of Investment:"),
                 {ResultLabel("PftPercent", window)});
    entry.AddRow(QStringLiteral(" Effective Annual Percentage Profit:"),
                 {ResultLabel("PftAnnual", window)});
    entry.AddRow(heldCaption, {ResultLabel("NDaysHeld", window)});
    entry.Layout()->setColumnMinimumWidth(1, TwipsToPixels(1500));
    entry.Layout()->setColumnMinimumWidth(3, TwipsToPixels(1200));
    return entry.Layout();
}

QGridLayout* RecordEntryControls::SideLayout(QWidget* daysCaption) {
    CaptionValueGrid side(window, 1);
    side.AddRow(QStringLiteral(" Record Type:"), {newRtype});
    if (cSymb)
        side.AddRow(QStringLiteral(" Track Symbol:"), {cSymb});
    side.AddRow(daysCaption, {ResultLabel("DTD", window)});
    side.AddRow(QStringLiteral(" Cur Price:"), {curPrice});
    side.AddRow(QStringLiteral(" PE:"), {cpeRatio});
    side.AddRow(QStringLiteral(" Div%:"), {cDiv});
    // Adding the options to this box's layout makes them children of the box instead of the
    // window. The button group made in the constructor is not affected by that and still ties them
    // together.
    auto* kindBox = new QGroupBox(window);
    auto* kindLayout = new QVBoxLayout(kindBox);
    kindLayout->addWidget(standard);
    kindLayout->addWidget(shortSale);
    kindLayout->addWidget(complete);
    side.AddFullRow(kindBox);
    side.AddFullRow(newComment);
    side.EndWithStretch();
    return side.Layout();
}

// ConnectEntryControls walks this list to connect focusReceived, so a field left out here would
// lose more than its place in the order: its text would not be remembered when it gets the focus.
QList<QWidget*> RecordEntryControls::TabOrder() const {
    QList<QWidget*> order = {newName, newShares,   newBuyDate,  newBuyPrice,
                             bcomm1,  newBuyComm,  newSellDate, newSellPrice,
                             scomm1,  newSellComm, newRtype};
    if (cSymb)
        order.append(cSymb);
    order.append({curPrice, cpeRatio, cDiv, newComment, standard, shortSale, complete});
    return order;
}

// Only the four fields and the fee mark change. The weekday label keeps its text, and a value
// already typed stays in its disabled field.
void RecordEntryControls::EnableSide(TradeSide side, bool enabled) {
    for (MaskedEntryField* field :
         {Of(side).date, Of(side).price, Of(side).extraFee, Of(side).commission})
        field->setEnabled(enabled);
    Of(side).extraFeeMark->setVisible(enabled);
}

// A standard investment has the purchase side only, a short sale the sale side only, and a
// complete investment both. The order matters when the side being disabled holds the focus: Qt
// then moves the focus on to a widget that can take it, and the fields of the kept side qualify
// only if they are enabled by that time.
void RecordEntryControls::EnableSidesFor(EntryKind kind) {
    const bool purchase = kind != EntryKind::ShortSale;
    const bool sale = kind != EntryKind::Standard;
    if (kind == EntryKind::ShortSale) {
        EnableSide(TradeSide::Sale, sale);
        EnableSide(TradeSide::Purchase, purchase);
    } else {
        EnableSide(TradeSide::Purchase, purchase);
        EnableSide(TradeSide::Sale, sale);
    }
}

// Hands out the pointers of one side under common names, so that one handler serves both sides.
// They are the same widgets as the members, not new ones.
RecordEntryControls::SideControls RecordEntryControls::Of(TradeSide side) const {
    if (side == TradeSide::Purchase)
        return {newBuyDate, bdow, newBuyPrice, bcomm1, bplus, newBuyComm};
    return {newSellDate, sdow, newSellPrice, scomm1, splus, newSellComm};
}

std::optional<PricingField>
RecordEntryControls::PricingFieldOf(const MaskedEntryField* field) const {
    if (field == curPrice)
        return PricingField::CurrentPrice;
    if (field == cpeRatio)
        return PricingField::PERatio;
    if (field == cDiv)
        return PricingField::DividendYield;
    return std::nullopt;
}

// --- the window ---------------------------------------------------------------

RecordEditorWindow::RecordEditorWindow(ProgramState& state, Platform& platform, EntryWindow kind,
                                       const char* name, QWidget* parent)
    : QDialog(parent), m_state(state), m_platform(platform), m_editor(kind), m_c(this, kind) {
    setObjectName(QLatin1String(name));
    SetFixedDialogFlags(*this);
    setModal(true);
    // The connected lambdas reach the pure virtual FieldEntered and FieldStored, so none of these
    // signals may fire until the derived window is constructed. Connecting last also means that
    // the comment prompt set by RecordEntryControls is not taken for an entry.
    ConnectEntryControls();
}

void RecordEditorWindow::ConnectEntryControls() {
    for (QWidget* control : m_c.TabOrder()) {
        // The cast gives null for the three kind options, which are in the Tab order but have no
        // text to remember.
        if (auto* field = qobject_cast<MaskedEntryField*>(control))
            connect(field, &MaskedEntryField::focusReceived, this,
                    [this, field] { FieldReceived(field); });
    }
    const std::pair<MaskedEntryField*, void (RecordEditorWindow::*)(bool)> confirmable[] = {
        {m_c.newName, &RecordEditorWindow::NameLeft},
        {m_c.newShares, &RecordEditorWindow::SharesLeft},
        {m_c.newRtype, &RecordEditorWindow::RecordTypeLeft}};
    for (const auto& [field, left] : confirmable) {
        // Enter normally runs the handler twice: first with true, and again with false when its
        // own setFocus takes the focus off the field. FieldLeft has refreshed the remembered text
        // by then, so the second run compares with what the first one left behind, not with the
        // text from before the edit.
        connect(field, &MaskedEntryField::confirmed, this, [this, left] { (this->*left)(true); });
        connect(field, &MaskedEntryField::focusLost, this, [this, left] { (this->*left)(false); });
    }
    // Enter and loss of focus share one handler without a flag, because Enter in the comment does
    // not send the focus anywhere.
    connect(m_c.newComment, &MaskedEntryField::confirmed, this, [this] { CommentLeft(); });
    connect(m_c.newComment, &MaskedEntryField::focusLost, this, [this] { CommentLeft(); });
    for (TradeSide side : {TradeSide::Purchase, TradeSide::Sale}) {
        const std::pair<MaskedEntryField*, void (RecordEditorWindow::*)(TradeSide)> fields[] = {
            {m_c.Of(side).date, &RecordEditorWindow::DateLeft},
            {m_c.Of(side).price, &RecordEditorWindow::PriceLeft},
            {m_c.Of(side).extraFee, &RecordEditorWindow::ExtraFeeLeft},
            {m_c.Of(side).commission, &RecordEditorWindow::CommissionLeft}};
        // Only focusLost is connected for these fields. The lambda copies left and side, since the
        // array and the loop variables are gone by the time it runs.
        for (const auto& [field, left] : fields)
            connect(field, &MaskedEntryField::focusLost, this,
                    [this, left, side] { (this->*left)(side); });
    }
    for (MaskedEntryField* field : {m_c.curPrice, m_c.cpeRatio, m_c.cDiv})
        connect(field, &MaskedEntryField::focusLost, this, [this, field] { PricingLeft(field); });
    if (m_c.cSymb)
        connect(m_c.cSymb, &MaskedEntryField::focusLost, this, [this] { SymbolLeft(); });

    const std::pair<QRadioButton*, EntryKind> kinds[] = {{m_c.standard, EntryKind::Standard},
                                                         {m_c.shortSale, EntryKind::ShortSale},
                                                         {m_c.complete, EntryKind::Complete}};
    // Qt emits clicked for a click but not for setChecked, so code can preset an option without
    // setting off KindChosen.
    for (const auto& [option, kind] : kinds)
        connect(option, &QRadioButton::clicked, this, [this, kind] { KindChosen(kind); });
}

Button3D* RecordEditorWindow::Command(const char* name, const QString& caption,
                                      const std::function<void()>& handler) {
    Button3D* button = CommandButton(name, caption, this, 1500);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

// The size is settled before the window is centred; a size change after the centring would leave
// it off the middle.
void RecordEditorWindow::StartVisit() {
    m_platform.SetPointer(Pointer::Normal);
    m_editor.ResetPricingNote();
    KeepSizeWhileOpen(*this);
    CentreOnScreen(*this);
}

void RecordEditorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

// A field with nothing remembered yet answers with its present text, so Typed then compares two
// equal texts.
QString RecordEditorWindow::EntryText(MaskedEntryField* field) const {
    return m_entryText.value(field, field->text());
}

// The flag marks the record type, symbol and dividend fields for the editor's comparison. In the
// add window cSymb is null and matches no field, so the test needs no guard.
bool RecordEditorWindow::Typed(MaskedEntryField* field) const {
    const bool emptiesItself = field == m_c.newRtype || field == m_c.cSymb || field == m_c.cDiv;
    return m_editor.FieldTyped(field->text(), EntryText(field), emptiesItself);
}

void RecordEditorWindow::FieldReceived(MaskedEntryField* field) {
    // Remembered before FieldEntered runs, because the derived window may change the text there,
    // and the comparison on leaving needs what the field showed on arrival.
    m_entryText[field] = field->text();
    FieldEntered(field);
}

void RecordEditorWindow::FieldLeft(MaskedEntryField* field, const QString& shown) {
    // FieldStored comes first because it may rewrite the field. If a window turns a typed 5 into
    // 5.00, then 5.00 has to be the text remembered, or the next exit would find a difference the
    // user never typed.
    FieldStored(field, shown);
    // Enter keeps the focus in the field; leaving it later is no new edit.
    m_entryText[field] = field->text();
}

void RecordEditorWindow::NameLeft(bool byEnter) {
    MaskedEntryField* field = m_c.newName;
    const QString text = field->text();
    // This test comes before Typed, so a refused name is caught even when it was not edited during
    // this stay. Field and record are emptied together and so agree. Both are done before the
    // message opens: should the message take the focus and bring the handler round again, the
    // refused text is already gone. FieldStored is not called on this path.
    if (m_editor.NameRefused(text)) {
        field->setText(QString());
        m_editor.StoreName(QString());
        field->setFocus(Qt::OtherFocusReason);
        ShowMessage(m_platform, NameAmpersandMessage());
        return;
    }
    if (Typed(field))
        m_editor.StoreName(text);
    FieldLeft(field, text);
    if (byEnter)
        m_c.newShares->setFocus(Qt::OtherFocusReason);
}

void RecordEditorWindow::SharesLeft(bool byEnter) {
    MaskedEntryField* field = m_c.newShares;
    QString shown = field->text();
    // A field merely passed over hands its own text on to FieldLeft; after an edit it is the text
    // StoreShares returns, which may depend on whether Enter or a loss of focus ended the entry.
    if (Typed(field))
        shown =
            m_editor.StoreShares(shown, byEnter ? SharesExit::Enter : SharesExit::FocusLost).text;
    FieldLeft(field, shown);
    if (byEnter) {
        // A short sale has no purchase date to go to.
        MaskedEntryField* next = m_c.newBuyDate->isEnabled() ? m_c.newBuyDate : m_c.newSellDate;
        next->setFocus(Qt::OtherFocusReason);
    }
}

void RecordEditorWindow::DateLeft(TradeSide side) {
    MaskedEntryField* field = m_c.Of(side).date;
    // A date passed over is neither checked nor stored, and its weekday label stays as it was.
    if (!Typed(field)) {
        FieldLeft(field, field->text());
        return;
    }
    const DateFieldResult date =
        NormaliseDateField(field->text(), EntryText(field), m_editor.Window(), m_platform.Today());
    if (date.invalidDateMessage) {
        // Back to the field first, so the window gives it the focus again
        // when the message closes.
        field->setFocus(Qt::OtherFocusReason);
        ShowMessage(m_platform, InvalidDateMessage(m_editor.Window()));
    }
    // An invalid date does not end the handler. Whether to store depends on the unchanged flag
    // alone, and the weekday and text of the result are shown in either case.
    if (!date.unchanged)
        m_editor.StoreDate(side, date);
    m_c.Of(side).weekday->setText(date.weekday);
    FieldLeft(field, date.text);
}

void RecordEditorWindow::PriceLeft(TradeSide side) {
    MaskedEntryField* field = m_c.Of(side).price;
    QString shown = field->text();
    if (Typed(field))
        shown = m_editor.StorePrice(side, shown).text;
    FieldLeft(field, shown);
}

// Neither Typed nor FieldLeft takes part here: the editor gets the text at each exit, and the
// field shows whatever comes back. FieldStored is therefore not called for an extra fee, and the
// remembered text is not refreshed.
void RecordEditorWindow::ExtraFeeLeft(TradeSide side) {
    MaskedEntryField* field = m_c.Of(side).extraFee;
    field->setText(m_editor.EnterExtraFee(side, field->text()).text);
}

void RecordEditorWindow::CommissionLeft(TradeSide side) {
    MaskedEntryField* field = m_c.Of(side).commission;
    // Starts out as the field's own text, so the field has something to show if StoreCommission
    // leaves the value alone.
    MoneyEntry shown;
    shown.text = field->text();
    // Called even when nothing was typed; the editor is told so by the flag and decides for
    // itself. The extra fee field is emptied afterwards in both cases.
    m_editor.StoreCommission(side, field->text(), Typed(field), &shown);
    m_c.Of(side).extraFee->clear();
    FieldLeft(field, shown.text);
}

void RecordEditorWindow::PricingLeft(MaskedEntryField* field) {
    // Dereferenced without a test, so this handler may be connected only to the three fields
    // PricingFieldOf knows; for another field the optional would be empty.
    const PricingField which = *m_c.PricingFieldOf(field);
    // Text and typed are both settled before the note can open, so what is stored afterwards is
    // what the field held when it was left.
    const QString text = field->text();
    // A field passed over keeps its value: it shows the value in a picture
    // (cents, thousands from 999,999 on, a whole P/E), and reading that back
    // would change it ("$1,200K" is not 1,200).
    const bool typed = m_editor.PricingTyped(which, text, EntryText(field));
    if (m_editor.PricingNoteDue(typed))
        ShowMessage(m_platform,
                    PricingNoteMessage(m_editor.Record().Symbol, which, m_editor.Window()));
    if (typed)
        m_editor.StorePricing(which, text);
    FieldLeft(field, text);
}

void RecordEditorWindow::RecordTypeLeft(bool byEnter) {
    MaskedEntryField* field = m_c.newRtype;
    // The add window keeps the type when the field is left with Tab as well,
    // so what the field shows is what gets stored.
    if (Typed(field))
        m_editor.StoreRecordType(field->text());
    FieldLeft(field, field->text());
    // Enter goes straight to the comment, past the symbol and the three pricing fields that stand
    // between the two in TabOrder.
    if (byEnter)
        m_c.newComment->setFocus(Qt::OtherFocusReason);
}

void RecordEditorWindow::CommentLeft() {
    MaskedEntryField* field = m_c.newComment;
    // The editor receives the text with its trailing blanks; only the text passed on to
    // FieldStored is trimmed here.
    if (Typed(field))
        m_editor.StoreComment(field->text());
    FieldLeft(field, WithoutTrailingBlanks(field->text()));
}

void RecordEditorWindow::SymbolLeft() {
    // ChangedSymbol takes the place of Typed, and an empty answer means there is nothing to store.
    // FieldStored then gets an empty text, not the one in the field, so a derived window must not
    // take it for the symbol shown. Any note appears before the symbol is stored.
    const QString symbol = m_editor.ChangedSymbol(m_c.cSymb->text());
    if (!symbol.isEmpty()) {
        if (m_editor.SymbolNoteApplies())
            ShowMessage(m_platform, SymbolAssignmentNote());
        m_editor.StoreSymbol(symbol);
    }
    FieldLeft(m_c.cSymb, symbol);
}
