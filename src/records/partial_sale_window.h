// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "records/investment_record.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QLabel;
struct ProgramState;

// The partial sale window: the user types how many shares of the
// investment in the edit window were sold; the investment's record keeps
// the shares sold, for the user to complete with the sale, and the rest
// goes into a new record at the end of the file.
class PartialSaleWindow : public QDialog {
    Q_OBJECT

public:
    // record is the edit window's record buffer for record CurrentRecord,
    // edits not yet saved included.
    PartialSaleWindow(ProgramState& state, Platform& platform, const InvestmentRecord& record,
                      QWidget* parent = nullptr);
    ~PartialSaleWindow() override;

    // False when there is no record CurrentRecord in the file to divide, or
    // the file is full (the limit message is shown): the remainder would be
    // one record too many.
    bool Load();

    // Whether the sale has been stored.
    bool Completed() const { return m_completed; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void CompleteSale();

    ProgramState& m_state;
    Platform& m_platform;
    const InvestmentRecord m_record;
    bool m_completed = false;

    MaskedEntryField* m_inputShares = nullptr;
    QLabel* m_enterMsg0 = nullptr;
    QLabel* m_enterMsg1 = nullptr;
    Button3D* m_complete = nullptr;
    Button3D* m_rtnToEdit = nullptr;
    Button3D* m_cancel = nullptr;
};
