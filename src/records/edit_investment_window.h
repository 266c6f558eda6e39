// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/window_outcome.h"
#include "records/investment_record.h"
#include "records/record_editor_window.h"

class Button3D;
class QLabel;
class ScrollBar3D;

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
class EditInvestmentWindow : public RecordEditorWindow {
    Q_OBJECT

public:
    EditInvestmentWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);

    // Shows CurrentRecord (kept within 1..RecordCount). False when the file
    // holds no record: the window must not be shown.
    bool Load();

    // Moves the scroll bar, which shows record n (asking first about unsaved
    // changes, as any move does).
    void SetRecord(int n);

    // The record as edited so far, and whether it differs from the file.
    const InvestmentRecord& RecordBuffer() const { return m_editor.Record(); }
    bool Changed() const { return m_editor.Changed(); }

    // RecordsChanged once the window stored, added or deleted a record, so
    // the record list fills itself again; ReturnToMainMenu when the user went
    // back to the main menu (or no record is left).
    WindowOutcome Outcome() const { return m_outcome; }

protected:
    void reject() override;

private:
    void BuildControls();
    void SetUpScrollBar();

    void MoveToRecord(int n);
    void LoadRecord(int n);
    void ShowRecordBuffer();
    bool AskToSaveChanges();
    void StoreFieldFirst();

    void FieldEntered(MaskedEntryField* field) override;
    void FieldStored(MaskedEntryField* field, const QString& shown) override;
    void KindChosen(EntryKind kind) override;
    void ChooseComplete();
    void SelectComplete();

    bool SaveIt();
    void CancelChanges();
    void DifferentOne();
    void ReturnToMainMenu();
    void CopyRecord();
    void AddDividend();
    // Runs PShares or SSPLIT over the window on the record: whether it
    // completed its change. False when that window found the data file
    // changed by another program; the file read again is shown then.
    template <class ChangeWindow> bool RunChangeWindow();
    void PartialSale();
    void Split();
    void DeleteIt();
    void PrintForm();
    bool FileIsEmpty();
    bool FileIsFull();
    void AfterAppend(const StoreOutcome& appended);
    // Once the file has been read again after another program changed it:
    // the record at the same number as it is now, or back to the main
    // window when the file holds none.
    void ShowFileReadAgain();
    // After a store the file refused because another program changed it:
    // reads the file again and shows it (ShowFileReadAgain). Returns whether
    // it did.
    bool ReadAgainAfterRefusal(const StoreOutcome& stored);

    // The record number the buffer was read from: a save writes there.
    int m_loadedRecord = 0;
    WindowOutcome m_outcome = WindowOutcome::Unchanged;

    QLabel* m_daysToDate = nullptr;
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
