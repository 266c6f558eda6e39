// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/investment_record.h"
#include "records/record_editor_window.h"

class Button3D;

// The add investment window: the user types a new investment, sees its
// totals, profit and holding period as each field is left, and appends it to
// the active data file with "&Save It ".
class AddInvestmentWindow : public RecordEditorWindow {
    Q_OBJECT

public:
    AddInvestmentWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);

    // False when the file is full: the limit message has been shown and the
    // window must not be shown.
    bool Load();

    // The investment as typed so far.
    const InvestmentRecord& RecordBuffer() const { return m_editor.Record(); }

private:
    void BuildControls();

    void FieldEntered(MaskedEntryField* field) override;
    void FieldStored(MaskedEntryField* field, const QString& shown) override;
    void KindChosen(EntryKind kind) override;
    void ShowKind(EntryKind kind);

    void Recalculate();
    void SaveIt();
    void ClearEntry();
    void ReturnToMainMenu();
    void PrintForm();

    Button3D* m_printIt = nullptr;
    Button3D* m_rtnMain = nullptr;
    Button3D* m_canIt = nullptr;
    Button3D* m_addIt = nullptr;
};
