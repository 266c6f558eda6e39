// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/long_task.h"

#include <algorithm>

void LongTask::SetSteps(int steps) {
    m_steps = std::max(steps, 0);
    m_done = 0;
}

void LongTask::Advance(int done, const QString& about) {
    // With 5 steps, Advance(7) stores 5; with 0 steps the total counts as unknown and 7 is kept.
    m_done = m_steps > 0 ? std::clamp(done, 0, m_steps) : std::max(done, 0);
    m_about = about;
    if (m_watchers.stepDone)
        m_watchers.stepDone(*this);
}

void LongTask::EndRound() {
    if (m_watchers.roundEnded)
        m_watchers.roundEnded(*this);
}

FileResult LongTask::Cancelled(const QString& reason) {
    return FileResult::failure(reason, FileCode::Cancelled);
}

const FileResult& LongTask::Run(const Work& work) {
    // A call made from inside the work gets the initial success, since m_result is assigned only
    // when the work returns.
    if (m_running || m_finished)
        return m_result;
    m_running = true;
    // An empty function counts as work that succeeded.
    m_result = work ? work(*this) : FileResult::success();
    m_running = false;
    m_finished = true;
    return m_result;
}
