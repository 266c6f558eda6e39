// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "records/investment_record.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QLabel;
struct ProgramState;

// The split window: the user types the ratio of a stock split ("3 for 2")
// for the investment in the edit window, and its shares and purchase price
// are changed to match.
class SplitWindow : public QDialog {
    Q_OBJECT

public:
    // record is the edit window's record buffer for record CurrentRecord,
    // edits not yet saved included.
    SplitWindow(ProgramState& state, Platform& platform, const InvestmentRecord& record,
                QWidget* parent = nullptr);
    ~SplitWindow() override;

    // False when there is no record CurrentRecord in the file to split.
    bool Load();

    // Whether the split has been stored.
    bool Completed() const { return m_completed; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void CompleteSplit();

    ProgramState& m_state;
    Platform& m_platform;
    const InvestmentRecord m_record;
    bool m_completed = false;

    MaskedEntryField* m_in1 = nullptr;
    MaskedEntryField* m_in2 = nullptr;
    QLabel* m_enterMsg = nullptr;
    Button3D* m_complete = nullptr;
    Button3D* m_cancel = nullptr;
};
