#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

#include "app/window_outcome.h"
#include "records/investment_record.h"
#include "records/money.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QLabel;
class QRadioButton;
class ScrollBar3D;
struct ProgramState;

// The edit investment window: one record of the active data file at a time,
// every field editable and saved back in place. The scroll bar steps through
// the file; from here a record is also copied, given a dividend record,
// partly sold, split, deleted and printed. CurrentRecord names the record
// shown.
//
// A field is read back into the record only when the user changed its
// text, so a record whose fields were merely passed over is stored as it
// was read (a shown "$250K" or a rounded P/E never replaces the stored
// value). Before Save and every other record button act, the focus moves to
// the scroll bar, so the field being typed in is taken into the record
// first; the Save button acts on a click, its key or Enter, not on merely
// receiving the focus.
class ERForm : public QDialog {
    Q_OBJECT

public:
    ERForm(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~ERForm() override;

    // Shows CurrentRecord (kept within 1..RecordCount). False when the file
    // holds no record: the window must not be shown.
    bool Load();

    // Moves the scroll bar, which shows record n (asking first about unsaved
    // changes, as any move does).
    void SetRecord(int n);

    // The record as edited so far, and whether it differs from the file.
    const InvestmentRecord& RecordBuffer() const { return m_record; }
    bool Changed() const { return m_changed; }

    // RecordsChanged once the window stored, added or deleted a record, so
    // the record list fills itself again; ReturnToMainMenu when the user went
    // back to the main menu (or no record is left).
    WindowOutcome Outcome() const { return m_outcome; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void BuildControls();
    void ConnectFields();
    void SetUpScrollBar();

    void MoveToRecord(int n);
    void LoadRecord(int n);
    void ShowRecordBuffer();
    bool AskToSaveChanges();
    void StoreFieldFirst();

    // What a field showed when it received the focus, and whether its text
    // differs from that now.
    void Remember(MaskedEntryField* field);
    bool Edited(MaskedEntryField* field) const;
    void FieldHandled(MaskedEntryField* field, bool changed);

    void NameLeft(bool byEnter);
    void SharesLeft(bool byEnter);
    void DateLeft(bool purchase);
    void PriceLeft(bool purchase);
    void ExtraFeeReceived(bool purchase);
    void ExtraFeeLeft(bool purchase);
    void CommissionLeft(bool purchase);
    void EmptyingFieldReceived(MaskedEntryField* field);
    void RecordTypeLeft(bool byEnter);
    void CommentLeft();
    void SymbolLeft();
    void PricingLeft(MaskedEntryField* field);

    void ChooseStandard();
    void ChooseShortSale();
    void ChooseComplete();
    void SelectComplete();
    void EnablePurchase(bool enabled);
    void EnableSale(bool enabled);

    bool SaveIt();
    void CancelChanges();
    void DifferentOne();
    void ReturnToMainMenu();
    void CopyRecord();
    void AddDividend();
    void PartialSale();
    void Split();
    void DeleteIt();
    void PrintForm();
    bool FileIsEmpty();
    bool FileIsFull();
    void AfterAppend(int newNumber);
    // Once the file has been read again after another program changed it:
    // the record at the same number as it is now, or back to the main
    // window when the file holds none.
    void ShowFileReadAgain();

    ProgramState& m_state;
    Platform& m_platform;

    InvestmentRecord m_record;
    // The record number the buffer was read from: a save writes there.
    int m_loadedRecord = 0;
    bool m_changed = false;
    WindowOutcome m_outcome = WindowOutcome::Unchanged;
    bool m_pricingNoteShown = false;
    Money m_extraBuyFee;
    Money m_extraSellFee;
    QHash<MaskedEntryField*, QString> m_entryText;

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
    MaskedEntryField* m_cSymb = nullptr;
    MaskedEntryField* m_curPrice = nullptr;
    MaskedEntryField* m_cpeRatio = nullptr;
    MaskedEntryField* m_cDiv = nullptr;
    MaskedEntryField* m_newComment = nullptr;
    QLabel* m_daysToDate = nullptr;
    QRadioButton* m_std = nullptr;
    QRadioButton* m_short = nullptr;
    QRadioButton* m_complete = nullptr;
    ScrollBar3D* m_scrollBar = nullptr;
    Button3D* m_addIt = nullptr;
    Button3D* m_newOne = nullptr;
    Button3D* m_canIt = nullptr;
    Button3D* m_rtnMain = nullptr;
    Button3D* m_printIt = nullptr;
    Button3D* m_shrSplit = nullptr;
    Button3D* m_dividend = nullptr;
    Button3D* m_partSell = nullptr;
    Button3D* m_deleteIt = nullptr;
    Button3D* m_copyRec = nullptr;
};
