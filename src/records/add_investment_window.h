#pragma once

#include <QColor>
#include <QDialog>

#include "records/investment_record.h"
#include "records/money.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QLabel;
class QRadioButton;
struct ProgramState;

// The add investment window: the user types a new investment, sees its
// totals, profit and holding period as each field is left, and appends it to
// the active data file with "&Save It ".
class ARForm : public QDialog {
    Q_OBJECT

public:
    ARForm(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~ARForm() override;

    // False when the file is full: the limit message has been shown and the
    // window must not be shown.
    bool Load();

    // The investment as typed so far.
    const InvestmentRecord& RecordBuffer() const { return m_record; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ConnectFields();

    void NameLeft(bool byEnter);
    void SharesLeft(bool byEnter);
    void DateReceived(bool purchase);
    void DateLeft(bool purchase);
    void PriceLeft(bool purchase);
    void ExtraFeeReceived(bool purchase);
    void ExtraFeeLeft(bool purchase);
    void CommissionLeft(bool purchase);
    void PricingReceived(MaskedEntryField* field);
    void PricingLeft(MaskedEntryField* field);
    void RecordTypeLeft(bool byEnter);
    void CommentReceived();
    void CommentLeft();

    void ChooseStandard();
    void ChooseShortSale();
    void ChooseComplete();
    void EnablePurchase(bool enabled);
    void EnableSale(bool enabled);

    void Recalculate();
    void SaveIt();
    void ClearEntry();
    void ReturnToMainMenu();
    void PrintForm();

    ProgramState& m_state;
    Platform& m_platform;

    InvestmentRecord m_record;
    int m_buyDateValue = 0;
    int m_sellDateValue = 0;
    Money m_extraBuyFee;
    Money m_extraSellFee;
    bool m_pricingNoteShown = false;
    // What each date field showed when it received the focus.
    QString m_buyDateEntryValue;
    QString m_sellDateEntryValue;
    // What the current pricing field being typed in showed when it received
    // the focus.
    QString m_pricingEntryText;

    MaskedEntryField* m_newName = nullptr;
    MaskedEntryField* m_newShares = nullptr;
    MaskedEntryField* m_newBuyDate = nullptr;
    QLabel* m_bdow = nullptr;
    MaskedEntryField* m_newBuyPrice = nullptr;
    MaskedEntryField* m_bcomm1 = nullptr;
    QLabel* m_bplus = nullptr;
    MaskedEntryField* m_newBuyComm = nullptr;
    MaskedEntryField* m_newSellDate = nullptr;
    QLabel* m_sdow = nullptr;
    MaskedEntryField* m_newSellPrice = nullptr;
    MaskedEntryField* m_scomm1 = nullptr;
    QLabel* m_splus = nullptr;
    MaskedEntryField* m_newSellComm = nullptr;
    MaskedEntryField* m_newRtype = nullptr;
    MaskedEntryField* m_curPrice = nullptr;
    MaskedEntryField* m_cpeRatio = nullptr;
    MaskedEntryField* m_cdiv = nullptr;
    MaskedEntryField* m_newComment = nullptr;
    QRadioButton* m_std = nullptr;
    QRadioButton* m_short = nullptr;
    QRadioButton* m_complete = nullptr;
    Button3D* m_printIt = nullptr;
    Button3D* m_rtnMain = nullptr;
    Button3D* m_canIt = nullptr;
    Button3D* m_addIt = nullptr;
};
