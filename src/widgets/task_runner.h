// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "core/long_task.h"

class Gauge;
class QDialog;

// What every window of a long operation shares: it starts the work once the
// window is on the screen (or when a button asks), lets nothing close the
// window while the work runs, and moves the gauge with the task's steps.
// The window keeps its own texts, waits and messages; its reject() asks
// RefusesClose() first.
//
//   m_runner = new TaskRunner(*this);
//   m_runner->DriveGauge(m_gauge);
//   m_runner->StartOnceShown([this] { Convert(); });
//   ...
//   void Window::reject() { if (!m_runner->RefusesClose()) QDialog::reject(); }
class TaskRunner : public QObject {
    Q_OBJECT

public:
    explicit TaskRunner(QDialog& window);

    // start runs once, as soon as the window has first been shown: queued
    // behind the show, so the window is on the screen before the work
    // begins. Until then, too, nothing closes the window.
    void StartOnceShown(std::function<void()> start);
    // The gauge follows the steps of every task run: the range 0 to the
    // task's steps (once it knows them), the value the steps done, set
    // before the window's own watcher hears of the step.
    void DriveGauge(Gauge* gauge);

    // Runs task's work now (once; see LongTask::Run), the gauge following it.
    const FileResult& Run(LongTask& task, const LongTask::Work& work);
    bool Running() const { return m_running; }
    // Whether Esc, the close box and reject() must be refused: while a work
    // runs, and while a start waits for the window to be shown.
    bool RefusesClose() const { return m_running || m_awaitingStart; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Start();

    QDialog& m_window;
    QPointer<Gauge> m_gauge;
    std::function<void()> m_start;
    bool m_awaitingStart = false;
    bool m_running = false;
};
