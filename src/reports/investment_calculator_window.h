// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "reports/investment_calculator_figures.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QAction;
class QLabel;
struct ProgramState;

// The personal banker: future and present value, the rate or the time that
// grows one amount into another, a loan's monthly payment and the capital an
// annuity needs. The answer follows every field left and "&Calculate". It
// touches no file.
class InvestmentCalculatorWindow : public QDialog {
    Q_OBJECT

public:
    InvestmentCalculatorWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~InvestmentCalculatorWindow() override;

    bool Load();
    // Chooses a calculation as its menu entry does.
    void SelectCalculation(Calculation calculation, bool moveFocus = true);
    const CalculatorValues& Values() const { return m_values; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void FieldReceived(int field);
    void FieldLeft(int field);
    void Recalculate();

    Platform& m_platform;
    Calculation m_calculation = Calculation::FutureValue;
    CalculatorValues m_values;
    MaskedEntryField* m_in[4] = {};
    QLabel* m_label[5] = {};
    QLabel* m_answer = nullptr;
    QAction* m_entries[6] = {};
    Button3D* m_calcCmd = nullptr;
    Button3D* m_endIC = nullptr;
};
