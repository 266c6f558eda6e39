// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

#include "reports/record_coverage.h"

class Button3D;
#include "displays/investment_grid_window.h"
class MaskedEntryField;
class OptionButton;
class Platform;
struct ProgramState;

// The analysis selection: the investments held now, one year's activity or
// one year's realised profit, for the screen (DispAnalysis, which opens the
// display grid) or the printer (PTAnalysis, which adds the current
// investments at current prices and opens the print window). The window
// stays open and keeps its choices, so the user can run another analysis.
class YearAnalysisWindow : public QDialog {
    Q_OBJECT

public:
    YearAnalysisWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~YearAnalysisWindow() override;

    bool Load();

    // Opens the working window for the analysis chosen (the selection's
    // kind: "CY", "SY", "PY", "CP"); ProgramState holds the year too when it
    // is called. The display variant opens DIForm itself unless one is set.
    using AnalysisOpener = std::function<void(const RecordSelection& selection)>;
    void SetAnalysisOpener(AnalysisOpener opener);

    bool ForPrinting() const { return m_printing; }
    InvestmentGridWindow* OpenDisplay() const { return m_display; }

protected:
    YearAnalysisWindow(bool printing, ProgramState& state, Platform& platform, QWidget* parent);
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void YearOptionChosen();
    void CurrentOptionChosen();
    void YearFocused();
    void Execute();
    void OpenDisplay(const RecordSelection& selection);
    QString ThisYearText();

    bool m_printing;
    ProgramState& m_state;
    Platform& m_platform;
    AnalysisOpener m_opener;
    QPointer<InvestmentGridWindow> m_display;

    OptionButton* m_singleYr = nullptr;
    OptionButton* m_profitYr = nullptr;
    OptionButton* m_currentYr = nullptr;
    OptionButton* m_currentPrices = nullptr;
    MaskedEntryField* m_yearSelected = nullptr;
    Button3D* m_execute = nullptr;
    Button3D* m_cancel = nullptr;
};

class PTAnalysis : public YearAnalysisWindow {
    Q_OBJECT
public:
    PTAnalysis(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
};
