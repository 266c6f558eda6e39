#pragma once

#include <QList>

#include <optional>

#include "records/entry_pictures.h"
#include "records/record_editor.h"

class MaskedEntryField;
class QGridLayout;
class QLabel;
class QRadioButton;
class QWidget;

// The entry fields, labels and kind options the add and edit windows share,
// each with its designed name, and their layout. The two windows differ in
// a few masks and captions (the edit window's current pricing fields, its
// "Sho&rt Sale", its symbol field CSymb and holding-period caption
// DaysToDate); the window kind chooses them.
struct RecordEntryControls {
    // Creates every control of the window kind as a child of window, in the
    // order the Tab key visits them.
    RecordEntryControls(QWidget* window, EntryWindow kind);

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
