/*
 * Builds the input side of the add and edit record dialogs and routes its Qt signals to a
 * RecordFieldHandler. The constructor creates the controls, and the two layout methods then place
 * them, so a window calls each layout method once. Connect turns focus, Enter and click signals
 * into handler calls that carry a side, a kind or the field itself. No value is checked or stored
 * here; the controls only report that something was entered, left or chosen. The symbol field
 * exists in the edit window alone, and its null pointer elsewhere is what the methods test to tell
 * the two windows apart.
 */
#include "records/record_editor_controls.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

#include "platform/masked_entry_field.h"
#include "platform/option_button.h"
#include "platform/twips.h"
#include "platform/window_controls.h"
#include "platform/window_placement.h"
#include "records/add_investment_figures.h"

// Belongs before the dialog is shown: Qt applies a changed modality only the next time a window is
// shown.
void SetUpRecordWindow(QDialog& window, const char* name) {
    window.setObjectName(QLatin1String(name));
    SetFixedDialogFlags(window);
    window.setModal(true);
}

// The parameter is called parent so that window in the body means the member, which the layout
// methods use again later.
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
    // cSymb stays null in the add window, so code using it must test it first. The object names
    // are case-sensitive for a lookup, and the dividend field is spelled Cdiv here but CDiv in the
    // edit window.
    if (add) {
        curPrice = EntryField("CurPrice", QStringLiteral("##########"), 9, window);
        cpeRatio = EntryField("CPERatio", QStringLiteral("999999"), 6, window);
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
    // The prompt is real text in the field, not a placeholder, so it comes back when the field is
    // read; RecordEditor::StoreComment has to tell it from a comment.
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
    // A QButtonGroup is exclusive by default, so checking one kind unchecks the other two. The
    // window owns the group.
    auto* kinds = new QButtonGroup(window);
    kinds->addButton(standard);
    kinds->addButton(shortSale);
    kinds->addButton(complete);

    bdow = new QLabel(window);
    bdow->setObjectName(QStringLiteral("BDOW"));
    sdow = new QLabel(window);
    sdow->setObjectName(QStringLiteral("SDOW"));
    bplus = new QLabel(ExtraFeeMark, window);
    bplus->setObjectName(QStringLiteral("BPLUS"));
    splus = new QLabel(ExtraFeeMark, window);
    splus->setObjectName(QStringLiteral("SPLUS"));
    // The marks hide with their side; the columns keep their width.
    for (QLabel* mark : {bplus, splus}) {
        // sizePolicy() returns a copy, so the change takes effect only once it is set back on the
        // label.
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

// The struct keeps no pointer to these labels, and each call creates a new one. Running a layout
// method twice would leave two labels for the same result in the window.
QLabel* ResultLabel(const char* name, QWidget* window) {
    return ValueLabel(name, window, 1500, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// Every connection ends when context is destroyed, but handler is held as a plain pointer and must
// live as long as context does. A second call would connect everything again, and each event would
// then be handled twice.
void RecordEntryControls::Connect(QObject* context, RecordFieldHandler& handler) {
    RecordFieldHandler* h = &handler;
    // TabOrder also lists the kind options; the cast gives null for them, so only entry fields
    // report FieldReceived.
    for (QWidget* control : TabOrder()) {
        if (auto* field = qobject_cast<MaskedEntryField*>(control))
            QObject::connect(field, &MaskedEntryField::focusReceived, context,
                             [h, field] { h->FieldReceived(field); });
    }
    // The inner lambdas copy left, because the reference ends with this call while the connections
    // live on. Enter passes true and loss of focus false; a field that emits both signals calls
    // the handler once for each.
    auto onLeaving = [context](MaskedEntryField* field, const std::function<void(bool)>& left) {
        QObject::connect(field, &MaskedEntryField::confirmed, context, [left] { left(true); });
        QObject::connect(field, &MaskedEntryField::focusLost, context, [left] { left(false); });
    };
    onLeaving(newName, [h](bool byEnter) { h->NameLeft(byEnter); });
    onLeaving(newShares, [h](bool byEnter) { h->SharesLeft(byEnter); });
    onLeaving(newRtype, [h](bool byEnter) { h->RecordTypeLeft(byEnter); });
    onLeaving(newComment, [h](bool) { h->CommentLeft(); });

    auto onLost = [context](MaskedEntryField* field, const std::function<void()>& left) {
        QObject::connect(field, &MaskedEntryField::focusLost, context, left);
    };
    // Only loss of focus counts for these fields; their confirmed signal is not connected. Each
    // lambda copies side, so the second pass ties newSellDate to DateLeft(Sale).
    for (TradeSide side : {TradeSide::Purchase, TradeSide::Sale}) {
        onLost(DateField(side), [h, side] { h->DateLeft(side); });
        onLost(PriceField(side), [h, side] { h->PriceLeft(side); });
        onLost(ExtraFeeField(side), [h, side] { h->ExtraFeeLeft(side); });
        onLost(CommissionField(side), [h, side] { h->CommissionLeft(side); });
    }
    // The three pricing fields share one handler method and pass themselves along; PricingFieldOf
    // turns the pointer back into a PricingField.
    for (MaskedEntryField* field : {curPrice, cpeRatio, cDiv})
        onLost(field, [h, field] { h->PricingLeft(field); });
    if (cSymb)
        onLost(cSymb, [h] { h->SymbolLeft(); });

    // clicked, unlike toggled, is not emitted when code calls setChecked, so a window can preset
    // the kind without triggering KindChosen. Clicking the option already checked does emit it, so
    // KindChosen can repeat the current kind.
    QObject::connect(standard, &QRadioButton::clicked, context,
                     [h] { h->KindChosen(EntryKind::Standard); });
    QObject::connect(shortSale, &QRadioButton::clicked, context,
                     [h] { h->KindChosen(EntryKind::ShortSale); });
    QObject::connect(complete, &QRadioButton::clicked, context,
                     [h] { h->KindChosen(EntryKind::Complete); });
}

// Up to three controls follow each caption; the commission rows use all three, for the extra fee,
// its mark and the commission. The last caption comes from the caller because its wording depends
// on the window.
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
    auto* kindBox = new QGroupBox(window);
    auto* kindLayout = new QVBoxLayout(kindBox);
    // Adding the options to this layout makes kindBox their parent instead of the window. The
    // button group still holds them, so they stay exclusive.
    kindLayout->addWidget(standard);
    kindLayout->addWidget(shortSale);
    kindLayout->addWidget(complete);
    side.AddFullRow(kindBox);
    side.AddFullRow(newComment);
    side.EndWithStretch();
    return side.Layout();
}

// Connect relies on this list too: an entry field missing here would never report that it received
// the focus. The add window gets 18 controls, 15 of them entry fields; the edit window gets one
// more, cSymb, between newRtype and curPrice.
QList<QWidget*> RecordEntryControls::TabOrder() const {
    QList<QWidget*> order = {newName, newShares,   newBuyDate,  newBuyPrice,
                             bcomm1,  newBuyComm,  newSellDate, newSellPrice,
                             scomm1,  newSellComm, newRtype};
    if (cSymb)
        order.append(cSymb);
    order.append({curPrice, cpeRatio, cDiv, newComment, standard, shortSale, complete});
    return order;
}

// Changes only what can be used and seen. Text in the fields stays, and the record's values for a
// dropped side are cleared by RecordEditor::ChooseKind, not here.
void RecordEntryControls::EnableSide(TradeSide side, bool enabled) {
    for (MaskedEntryField* field :
         {DateField(side), PriceField(side), ExtraFeeField(side), CommissionField(side)})
        field->setEnabled(enabled);
    ExtraFeeMarkLabel(side)->setVisible(enabled);
}

// Standard gives purchase true and sale false, ShortSale the reverse, and Complete true for both.
// The order matters because Qt moves the focus on when the widget holding it is disabled: with the
// kept side enabled first, its fields can already take it.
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

MaskedEntryField* RecordEntryControls::DateField(TradeSide side) const {
    return side == TradeSide::Purchase ? newBuyDate : newSellDate;
}

MaskedEntryField* RecordEntryControls::PriceField(TradeSide side) const {
    return side == TradeSide::Purchase ? newBuyPrice : newSellPrice;
}

MaskedEntryField* RecordEntryControls::ExtraFeeField(TradeSide side) const {
    return side == TradeSide::Purchase ? bcomm1 : scomm1;
}

MaskedEntryField* RecordEntryControls::CommissionField(TradeSide side) const {
    return side == TradeSide::Purchase ? newBuyComm : newSellComm;
}

QLabel* RecordEntryControls::WeekdayLabel(TradeSide side) const {
    return side == TradeSide::Purchase ? bdow : sdow;
}

QLabel* RecordEntryControls::ExtraFeeMarkLabel(TradeSide side) const {
    return side == TradeSide::Purchase ? bplus : splus;
}

// Compares pointers, not object names, so it works the same in both windows. Any other field,
// cSymb included, gives nullopt, which the caller must check before using the result.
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
