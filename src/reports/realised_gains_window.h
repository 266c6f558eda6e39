// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "reports/realised_gains_figures.h"

class Button3D;
class MaskedEntryField;
class Platform;
class QLabel;
class SpreadsheetGrid;
struct ProgramState;

// GainsForm: the realised gains of a tax year on the screen. The user types
// the year (the analysis windows' year rules), the grid shows every lot
// closed in it with the totals of each term, Ctrl+C copies the selected
// cells (all of them when none is selected), and Print Report prints the
// same report through the print window.
class RealisedGainsWindow : public QDialog {
    Q_OBJECT

public:
    RealisedGainsWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~RealisedGainsWindow() override;

    // Shows the current year; false for a file without records.
    bool Load();
    // The year shown; 0 before any.
    int YearShown() const { return m_gains.year; }
    const RealisedGains& Gains() const { return m_gains; }
    const GridContents& Contents() const { return m_contents; }

private:
    void BuildControls();
    void ShowYear();
    void ShowGains(int year);
    void CopyCells();
    void PrintReport();

    ProgramState& m_state;
    Platform& m_platform;
    RealisedGains m_gains;
    GridContents m_contents;

    MaskedEntryField* m_yearSelected = nullptr;
    Button3D* m_execute = nullptr;
    SpreadsheetGrid* m_grid = nullptr;
    QLabel* m_shortTotal = nullptr;
    QLabel* m_longTotal = nullptr;
    QLabel* m_yearTotal = nullptr;
    QLabel* m_washNote = nullptr;
    Button3D* m_printIt = nullptr;
    Button3D* m_rtnMain = nullptr;
};
