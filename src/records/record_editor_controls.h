#pragma once

#include <QList>

#include <optional>

#include "records/entry_pictures.h"
#include "records/record_editor.h"

class MaskedEntryField;
class QDialog;
class QGridLayout;
class QLabel;
class QObject;
class QRadioButton;
class QWidget;

// What a record window does as its entry fields are entered and left; the
// controls connect each field's signals to these (RecordEntryControls::
// Connect). byEnter: the field was confirmed with Enter rather than left.
class RecordFieldHandler {
public:
    virtual ~RecordFieldHandler() = default;
    // Any entry field received the focus.
    virtual void FieldReceived(MaskedEntryField* field) = 0;
    virtual void NameLeft(bool byEnter) = 0;
    virtual void SharesLeft(bool byEnter) = 0;
    virtual void DateLeft(TradeSide side) = 0;
    virtual void PriceLeft(TradeSide side) = 0;
    virtual void ExtraFeeLeft(TradeSide side) = 0;
    virtual void CommissionLeft(TradeSide side) = 0;
    virtual void PricingLeft(MaskedEntryField* field) = 0;
    virtual void RecordTypeLeft(bool byEnter) = 0;
    virtual void CommentLeft() = 0;
    // The edit window's symbol field CSymb.
    virtual void SymbolLeft() {}
    // One of the kind options was clicked.
    virtual void KindChosen(EntryKind kind) = 0;
};

// The add and edit windows are fixed-size modal dialogs named name.
void SetUpRecordWindow(QDialog& window, const char* name);

// The entry fields, labels and kind options the add and edit windows share,
// each with its designed name, and their layout. The two windows differ in
// a few masks and captions (the edit window's current pricing fields, its
// "Sho&rt Sale", its symbol field CSymb and holding-period caption
// DaysToDate); the window kind chooses them.
struct RecordEntryControls {
    // Creates every control of the window kind as a child of window, in the
    // order the Tab key visits them.
    RecordEntryControls(QWidget* window, EntryWindow kind);

    // Connects every entry field and kind option to handler, for as long
    // as context lives.
    void Connect(QObject* context, RecordFieldHandler& handler);

    // The left column: the investment, its purchase, its sale and the
    // result labels, with the caption of NDaysHeld given.
    QGridLayout* TradeLayout(QWidget* heldCaption);
    // The right column: the record type, (the edit window's symbol,) the
    // holding period with its caption, the current pricing fields, the kind
    // options and the comment.
    QGridLayout* SideLayout(QWidget* daysCaption);
    // The controls in the order the Tab key visits them, buttons excluded.
    QList<QWidget*> TabOrder() const;

    // The fields of a side are usable only when the kind has that side; the
    // "+ " mark hides with them.
    void EnableSide(TradeSide side, bool enabled);
    // Both sides as the kind has them: the side kept is enabled first.
    void EnableSidesFor(EntryKind kind);
    MaskedEntryField* DateField(TradeSide side) const;
    MaskedEntryField* PriceField(TradeSide side) const;
    MaskedEntryField* ExtraFeeField(TradeSide side) const;
    MaskedEntryField* CommissionField(TradeSide side) const;
    QLabel* WeekdayLabel(TradeSide side) const;
    QLabel* ExtraFeeMarkLabel(TradeSide side) const;
    // Which current pricing field a field is, or nothing for another one.
    std::optional<PricingField> PricingFieldOf(const MaskedEntryField* field) const;

    QWidget* window;
    MaskedEntryField* newName = nullptr;
    MaskedEntryField* newShares = nullptr;
    MaskedEntryField* newBuyDate = nullptr;
    QLabel* bdow = nullptr;
    MaskedEntryField* newBuyPrice = nullptr;
    MaskedEntryField* bcomm1 = nullptr;
    QLabel* bplus = nullptr;
    MaskedEntryField* newBuyComm = nullptr;
    MaskedEntryField* newSellDate = nullptr;
    QLabel* sdow = nullptr;
    MaskedEntryField* newSellPrice = nullptr;
    MaskedEntryField* scomm1 = nullptr;
    QLabel* splus = nullptr;
    MaskedEntryField* newSellComm = nullptr;
    MaskedEntryField* newRtype = nullptr;
    MaskedEntryField* cSymb = nullptr; // the edit window's only
    MaskedEntryField* curPrice = nullptr;
    MaskedEntryField* cpeRatio = nullptr;
    MaskedEntryField* cDiv = nullptr;
    MaskedEntryField* newComment = nullptr;
    QRadioButton* standard = nullptr;
    QRadioButton* shortSale = nullptr;
    QRadioButton* complete = nullptr;
};
