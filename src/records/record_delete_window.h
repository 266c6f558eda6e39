// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "core/long_task.h"

class Button3D;
class Gauge;
class Platform;
class QLabel;
class TaskRunner;
struct DeleteView;
struct ProgramState;

// The record delete window: asks the user to confirm the delete of record
// CurrentRecord of the active data file, then removes it while the status
// line and the gauge report the progress, and closes on its own.
class RecordDeleteWindow : public QDialog {
    Q_OBJECT

public:
    RecordDeleteWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~RecordDeleteWindow() override;

    // False when there is no record CurrentRecord to delete: the message has
    // been shown, the edit operation emptied, and the window must not be
    // shown.
    bool Load();

    // Whether the record has left the data file.
    bool Deleted() const { return m_deleted; }

public slots:
    // Esc and the close box cancel, except while the delete runs: then
    // nothing closes the window.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void DeleteThisRecord();
    FileResult DeleteAndShow(LongTask& task);
    void Show(const DeleteView& view);

    ProgramState& m_state;
    Platform& m_platform;
    bool m_deleted = false;
    int m_record = 0;
    LongTask m_deletion;

    TaskRunner* m_runner = nullptr;
    QLabel* m_label = nullptr;
    Gauge* m_gauge = nullptr;
    Button3D* m_delete = nullptr;
    Button3D* m_cancel = nullptr;
};
