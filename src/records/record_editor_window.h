// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "records/entry_pictures.h"
#include "records/record_editor.h"

class Button3D;
class MaskedEntryField;
class QGridLayout;
class QLabel;
class QRadioButton;
class QWidget;
class Platform;
struct ProgramState;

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
    // The controls of the purchase or the sale.
    struct SideControls {
        MaskedEntryField* date;
        QLabel* weekday;
        MaskedEntryField* price;
        MaskedEntryField* extraFee;
        QLabel* extraFeeMark;
        MaskedEntryField* commission;
    };
    SideControls Of(TradeSide side) const;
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

// What the add and edit windows share: their entry controls, the record
// editor behind them, and what happens as a field is entered and left. A
// field left is read back into the editor when the editor counts it as typed
// (RecordEditor::FieldTyped, from the text it showed on receiving the focus);
// the window then shows the outcome its own way (FieldStored). Enter in the
// name, shares and record type fields moves on as Tab does.
class RecordEditorWindow : public QDialog {
protected:
    // A fixed-size modal dialog named name, with the entry controls of kind.
    RecordEditorWindow(ProgramState& state, Platform& platform, EntryWindow kind, const char* name,
                       QWidget* parent);

    // The start of each load step: the normal pointer, the pricing note not
    // shown yet, the window at its size in the middle of its screen.
    void StartVisit();
    // The pointer is the normal one while the window is shown.
    void showEvent(QShowEvent* event) override;

    // A command button of the window (see CommandButton), 1500 twips wide at
    // least, that runs handler when it acts.
    Button3D* Command(const char* name, const QString& caption,
                      const std::function<void()>& handler);

    // A field received the focus; its text has been remembered.
    virtual void FieldEntered(MaskedEntryField* field) = 0;
    // A field was left, whether anything was stored or not; shown is the text
    // of what was stored, in the add window's pictures.
    virtual void FieldStored(MaskedEntryField* field, const QString& shown) = 0;
    // One of the kind options was clicked.
    virtual void KindChosen(EntryKind kind) = 0;

    // Whether the field's text counts as typed in since it received the
    // focus.
    bool Typed(MaskedEntryField* field) const;
    // What the field showed when it received the focus.
    QString EntryText(MaskedEntryField* field) const;

    ProgramState& m_state;
    Platform& m_platform;
    RecordEditor m_editor;
    RecordEntryControls m_c;

private:
    void ConnectEntryControls();
    void FieldReceived(MaskedEntryField* field);
    void FieldLeft(MaskedEntryField* field, const QString& shown);
    void NameLeft(bool byEnter);
    void SharesLeft(bool byEnter);
    void DateLeft(TradeSide side);
    void PriceLeft(TradeSide side);
    void ExtraFeeLeft(TradeSide side);
    void CommissionLeft(TradeSide side);
    void PricingLeft(MaskedEntryField* field);
    void RecordTypeLeft(bool byEnter);
    void CommentLeft();
    void SymbolLeft();

    QHash<MaskedEntryField*, QString> m_entryText;
};
