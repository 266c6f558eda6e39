// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "core/long_task.h"

class Button3D;
class OptionButton;
class Platform;
class ProgressPanel;
class QAction;
class QMenuBar;
class TaskRunner;
struct ProgramState;

// The sort window: reorders the records of the active data file by date,
// name or type (the last 200 of a larger file), fast or with the exchange
// monitor, shows the completion and the time taken, and closes on its own.
class SortWindow : public QDialog {
    Q_OBJECT

public:
    SortWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~SortWindow() override;

    // The window opens on any file; the main window refuses an empty one
    // and asks first about a file of more than 200 records.
    bool Load();

    // Whether the records were sorted and stored.
    bool Sorted() const { return m_sorted; }
    bool FastSort() const { return m_fastSort; }

public slots:
    // Esc and the close box cancel, except while the sort runs.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ChooseSpeed(bool fast);
    void DoSort();
    FileResult SortAndShow(LongTask& task);
    void ShowExchange(int i);
    void ShowFill(int value);

    ProgramState& m_state;
    Platform& m_platform;
    bool m_fastSort = true;
    bool m_sorted = false;
    LongTask m_sort;

    TaskRunner* m_runner = nullptr;
    ProgressPanel* m_fileStatus = nullptr;
    OptionButton* m_sDate = nullptr;
    OptionButton* m_sName = nullptr;
    OptionButton* m_sType = nullptr;
    Button3D* m_doSort = nullptr;
    Button3D* m_canIt = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QAction* m_srtFast = nullptr;
    QAction* m_srtSlow = nullptr;
};
