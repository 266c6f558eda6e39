// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

#include "core/file_result.h"

// A long operation (a delete, a sort, a conversion, an import, a printout):
// how many steps it has, how many are done, whether it has been asked to
// stop, and how it ended. The work runs once through Run and reports its
// steps; a window's gauge and status line watch them (TaskRunner), a command
// of the command line runs it unwatched. Nothing here waits or repaints.
//
//   LongTask task({.stepDone = [&](const LongTask& t) { ShowRecord(t.Done()); }});
//   const FileResult result = task.Run([&](LongTask& t) { return SortDataFile(file, key, t); });
class LongTask {
public:
    using Watcher = std::function<void(const LongTask&)>;
    struct Watchers {
        // After each step the work reports.
        Watcher stepDone = {};
        // At the end of each round over the steps (a sort's pass), a moment
        // for a watcher that does not follow every step.
        Watcher roundEnded = {};
    };
    using Work = std::function<FileResult(LongTask&)>;

    LongTask() = default;
    explicit LongTask(Watchers watchers) : m_watchers(std::move(watchers)) {}

    const Watchers& Watching() const { return m_watchers; }
    void Watch(Watchers watchers) { m_watchers = std::move(watchers); }

    // --- for the work -----------------------------------------------------
    // The number of steps, once the work knows it; Done() starts at 0.
    void SetSteps(int steps);
    // Step done reached (kept within 0 to Steps() when the steps are known),
    // with what it was about (a record's name), and tells the watcher.
    void Advance(int done, const QString& about = {});
    void EndRound();
    // Whether the work should stop at its next step, before it writes.
    bool CancelRequested() const { return m_cancelRequested; }
    // What a work that stopped on request returns, with the reason saying
    // what was left as it was.
    static FileResult Cancelled(const QString& reason);

    // --- for whoever started it ---------------------------------------------
    void RequestCancel() { m_cancelRequested = true; }
    int Steps() const { return m_steps; }
    int Done() const { return m_done; }
    const QString& About() const { return m_about; }
    bool Running() const { return m_running; }
    bool Finished() const { return m_finished; }
    // How the work ended; success until it has.
    const FileResult& Result() const { return m_result; }

    // Runs work, once: a task that has run (or is running) returns its
    // result again without running anything.
    const FileResult& Run(const Work& work);

private:
    Watchers m_watchers;
    int m_steps = 0;
    int m_done = 0;
    QString m_about;
    bool m_cancelRequested = false;
    bool m_running = false;
    bool m_finished = false;
    FileResult m_result;
};
