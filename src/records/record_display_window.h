// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>

#include "app/window_outcome.h"

class Button3D;
class Platform;
class QLabel;
class ScrollBar3D;
struct ProgramState;

// The single record display: one record of the active data file, read-only,
// with its figures, holding period and current pricing. The scroll bar steps
// through the file; CurrentRecord names the record shown.
class RecordDisplayWindow : public QDialog {
    Q_OBJECT

public:
    RecordDisplayWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~RecordDisplayWindow() override;

    // Shows CurrentRecord (kept within 1..RecordCount). False when the file
    // holds no record: the window must not be shown.
    bool Load();

    // Moves the scroll bar, which shows record n.
    void SetRecord(int n);

    // ReturnToMainMenu once "Return to Main Menu" closed it; otherwise
    // Unchanged (the window never writes).
    WindowOutcome Outcome() const { return m_outcome; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ShowRecord(int n);
    void PrintForm();
    void SelectNewRecord();
    void ReturnToMainMenu();

    ProgramState& m_state;
    Platform& m_platform;
    WindowOutcome m_outcome = WindowOutcome::Unchanged;

    QLabel* m_comment = nullptr;
    ScrollBar3D* m_scrollBar = nullptr;
    Button3D* m_selectNewRec = nullptr;
    Button3D* m_rtnMain = nullptr;
    Button3D* m_printIt = nullptr;
};
