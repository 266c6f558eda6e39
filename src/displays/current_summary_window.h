// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "displays/current_summary_figures.h"

class Button3D;
class Platform;
class PortfolioGrid;
class ProgressPanel;
class QAction;
class QLabel;
class SpreadsheetGrid;
struct ProgramState;

// The current investments summary grid: every open investment valued at
// its current price, with this year's completed sales unless it is loaded
// for the current investments only. Modeless; it reads the file once, as it
// loads.
enum class SummarySales { WithYearToDate, CurrentOnly };

class CurrentSummaryWindow : public QDialog {
    Q_OBJECT

public:
    CurrentSummaryWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~CurrentSummaryWindow() override;

    bool Load(SummarySales sales = SummarySales::WithYearToDate);
    void SetView(SummaryView view);
    SummaryView View() const { return m_view; }

private:
    void BuildControls();
    void Fill();
    // The records changed: the grid shows them anew where the user was in
    // it, and the window closes once the file holds no records.
    void ShowAgain();

    ProgramState& m_state;
    Platform& m_platform;
    bool m_withYTD = true;
    SummaryView m_view = SummaryView::ProfitLoss;

    SpreadsheetGrid* m_mainData = nullptr;
    PortfolioGrid* m_grid = nullptr;
    ProgressPanel* m_continue = nullptr;
    Button3D* m_printTheForm = nullptr;
    Button3D* m_continueCmd = nullptr;
    QList<QWidget*> m_ytdControls;
    // The income labels, shown once there is income.
    QList<QWidget*> m_incomeControls;
    QList<std::pair<QAction*, SummaryView>> m_viewActions;
};
