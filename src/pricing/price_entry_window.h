// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QMap>

#include "pricing/price_entry_figures.h"
#include "pricing/symbol_database.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QLabel;
class TagList;
struct ProgramState;

// Current Pricing Module - Update Data: the user picks a symbol and edits its
// current price, reference prices, earnings, dividend and comment; saving
// stamps it with today, stores it and copies it into every investment that
// carries it, then shows the next symbol.
class PriceEntryWindow : public QDialog {
    Q_OBJECT

public:
    PriceEntryWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~PriceEntryWindow() override;

    // Opens the database and lists its symbols. False when it cannot be
    // opened (the message has been shown).
    bool Load();

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    MaskedEntryField* NumericField(PriceField field, int length);
    void FieldEntered(MaskedEntryField* field);
    // False when the field was refused (the message has been shown and the
    // focus is back in the field).
    bool FieldLeft(MaskedEntryField* field);
    bool CommitPendingFields();
    void ShowChosen(int row = -1);
    void Display();
    void EnableFields(bool enabled);
    void DispNextOne();
    void ShowLastPrices();
    // The saved price into the price history.
    void KeepTypedPrice();
    void PrintIt();

    ProgramState& m_state;
    Platform& m_platform;
    SymbolDatabase& m_database;
    SymbolRecord m_shown;
    int m_shownNumber = 0; // 0: nothing shown yet
    int m_databaseCount = 0;
    bool m_saving = false;

    TagList* m_nameList = nullptr;
    Button3D* m_okBtn = nullptr;
    Button3D* m_dispNextOne = nullptr;
    Button3D* m_printIt = nullptr;
    Button3D* m_cancelBtn = nullptr;
    QLabel* m_cDate = nullptr;
    QLabel* m_lastPrices = nullptr;
    bool m_historyProblemShown = false;
    MaskedEntryField* m_comment = nullptr;
    // The numeric fields and which one each is.
    QMap<MaskedEntryField*, PriceField> m_fields;
    // Fields entered whose text is not stored yet, with the text each showed
    // when it was entered: a field left as it was shown stores nothing, as
    // its picture rounds the stored value.
    QMap<MaskedEntryField*, QString> m_pending;
    // The field just refused, while the event that left it is handled: the
    // button pressed to leave it does nothing then.
    MaskedEntryField* m_refusedField = nullptr;
};
