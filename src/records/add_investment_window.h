#pragma once

#include <QDialog>

#include "records/investment_record.h"
#include "records/record_editor.h"
#include "records/record_editor_controls.h"

class Button3D;
class MaskedEntryField;
class Platform;
struct ProgramState;

// The add investment window: the user types a new investment, sees its
// totals, profit and holding period as each field is left, and appends it to
// the active data file with "&Save It ".
class ARForm : public QDialog, private RecordFieldHandler {
    Q_OBJECT

public:
    ARForm(ProgramState& state, Platform& platform, QWidget* parent = nullptr);

    // False when the file is full: the limit message has been shown and the
    // window must not be shown.
    bool Load();

    // The investment as typed so far.
    const InvestmentRecord& RecordBuffer() const { return m_editor.Record(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ConnectFields();

    void FieldReceived(MaskedEntryField* field) override;
    void NameLeft(bool byEnter) override;
    void SharesLeft(bool byEnter) override;
    void DateLeft(TradeSide side) override;
    void PriceLeft(TradeSide side) override;
    void ExtraFeeLeft(TradeSide side) override;
    void CommissionLeft(TradeSide side) override;
    void PricingLeft(MaskedEntryField* field) override;
    void RecordTypeLeft(bool byEnter) override;
    void CommentLeft() override;
    void KindChosen(EntryKind kind) override;
    void ShowKind(EntryKind kind);

    void Recalculate();
    void SaveIt();
    void ClearEntry();
    void ReturnToMainMenu();
    void PrintForm();

    ProgramState& m_state;
    Platform& m_platform;

    RecordEditor m_editor;
    RecordEntryControls m_c;
    // What each date field (purchase, sale) showed when it received the focus.
    QString m_dateEntryValue[2];
    // What the current pricing field being typed in showed when it received
    // the focus.
    QString m_pricingEntryText;

    Button3D* m_printIt = nullptr;
    Button3D* m_rtnMain = nullptr;
    Button3D* m_canIt = nullptr;
    Button3D* m_addIt = nullptr;
};
