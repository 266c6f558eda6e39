// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/task_runner.h"

#include <QDialog>
#include <QEvent>

#include "widgets/gauge.h"

TaskRunner::TaskRunner(QDialog& window) : QObject(&window), m_window(window) {
    m_window.installEventFilter(this);
}

void TaskRunner::StartOnceShown(std::function<void()> start) {
    m_start = std::move(start);
    m_awaitingStart = static_cast<bool>(m_start);
}

void TaskRunner::DriveGauge(Gauge* gauge) {
    m_gauge = gauge;
}

bool TaskRunner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == QEvent::Show && m_awaitingStart && m_start) {
        // The show event comes before the window is painted: the work waits
        // for the event loop to have put it on the screen.
        QMetaObject::invokeMethod(this, &TaskRunner::Start, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void TaskRunner::Start() {
    if (!m_awaitingStart)
        return;
    m_awaitingStart = false;
    const std::function<void()> start = std::move(m_start);
    m_start = {};
    // Still refused while the start runs, which runs the work.
    m_running = true;
    start();
    m_running = false;
}

const FileResult& TaskRunner::Run(LongTask& task, const LongTask::Work& work) {
    const LongTask::Watchers own = task.Watching();
    LongTask::Watchers watchers = own;
    watchers.stepDone = [this, own](const LongTask& running) {
        if (m_gauge) {
            if (running.Steps() > 0)
                m_gauge->setRange(0, running.Steps());
            m_gauge->setValue(running.Done());
        }
        if (own.stepDone)
            own.stepDone(running);
    };
    task.Watch(watchers);
    const bool nested = m_running;
    m_running = true;
    const FileResult& result = task.Run(work);
    m_running = nested;
    task.Watch(own);
    return result;
}
