// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

#include "displays/investment_grid_figures.h"
#include "reports/record_coverage.h"

class Button3D;
class Platform;
class PortfolioGrid;
class ProgressPanel;
class QAction;
class SpreadsheetGrid;
struct ProgramState;

// The investment display grid: the records of a record selection or of a
// year analysis with their realised profit or loss. Opened modeless by the
// record selection window and by the analysis selection, each handing over
// its own selection.
class InvestmentGridWindow : public QDialog {
    Q_OBJECT

public:
    InvestmentGridWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~InvestmentGridWindow() override;

    // The selection to show; without one, the program's last selection.
    void SetSelection(const RecordSelection& selection);
    // "Select New Records" shows the window that opened this one again;
    // "Main Menu" closes that window too. Both close this window.
    void SetReturnHandlers(std::function<void()> selectNew, std::function<void()> mainMenu);

    bool Load();
    void SetDetails(bool on);
    bool DetailsOn() const { return m_detailsOn; }

private:
    void BuildControls();
    void Fill();
    // The records changed: the grid shows them anew where the user was in
    // it, and the window closes once the file holds no records.
    void ShowAgain();

    ProgramState& m_state;
    Platform& m_platform;
    RecordSelection m_selection;
    bool m_selectionGiven = false;
    bool m_detailsOn = false;
    std::function<void()> m_selectNew;
    std::function<void()> m_mainMenu;

    SpreadsheetGrid* m_mainData = nullptr;
    PortfolioGrid* m_grid = nullptr;
    ProgressPanel* m_continue = nullptr;
    QAction* m_detailsOff = nullptr;
    QAction* m_detailsOnAction = nullptr;
};

// Opens the grid for a selection made in a selection window (the record
// selection or the analysis selection): the grid it opened before closes,
// "Select New Records" shows the opener again and "Main Menu" closes it
// (accepted). Nothing when the grid refused to open.
InvestmentGridWindow* OpenGridFrom(QDialog& opener, ProgramState& state, Platform& platform,
                                   QPointer<InvestmentGridWindow>& last,
                                   const RecordSelection& selection);
