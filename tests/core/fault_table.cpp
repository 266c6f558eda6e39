// SPDX-License-Identifier: GPL-3.0-or-later
#include "fault_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/save_file.h"
#include "system/posix_io.h"

using namespace Qt::StringLiterals;

namespace {

// What a child tells its parent through a pipe.
struct ChildReport {
    // Stays negative until a report arrives, which is how RunInChild tells a child that died
    // before finishing from one that returned an outcome.
    int outcome = -1;
    int counted = 0;
    // A fixed array, not a string, because the struct crosses the pipe as raw bytes. It starts
    // zeroed and at most 31 characters are copied in, so it is always terminated.
    char met[32] = {};
};

// The mode Prepare gives the old files. A replacement created with default permissions under the
// common umask 022 would be 0644, so a save that fails to carry the mode over shows up.
constexpr mode_t UserMode = 0640;

// Runs the operation in a forked copy of the process, so a planned kill ends only the copy, and
// the fault plan and call count set there never reach the parent or the next run.
ChildReport RunInChild(const FaultRow& row, const PosixIo::FaultPlan& plan) {
    ChildReport report;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return report;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Planned only after the fork: the parent prepares and inspects the files itself, and
        // those calls must not meet the fault.
        PosixIo::PlanFault(plan);
        ChildReport mine;
        mine.outcome = static_cast<int>(row.operation());
        mine.counted = PosixIo::CountedCalls();
        if (const char* met = PosixIo::FaultMet())
            std::strncpy(mine.met, met, sizeof mine.met - 1);
        // The report is far below PIPE_BUF, so it goes through in one piece, and both ends share
        // one build and so one layout. Leaving by _exit then skips the exit handlers and static
        // destructors inherited from the parent.
        [[maybe_unused]] const ssize_t sent = ::write(pipeEnds[1], &mine, sizeof mine);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own write end, so a child that dies without writing gives end of
    // file here instead of blocking forever. Anything short of a full struct is discarded.
    if (::read(pipeEnds[0], &report, sizeof report) != sizeof report)
        report = ChildReport();
    ::close(pipeEnds[0]);
    // Waiting also reaps the child; a row forks one for every faulted call, and they would
    // otherwise pile up as zombies.
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        report.outcome = static_cast<int>(FaultOutcome::Killed);
    else if (report.outcome < 0)
        report.outcome = static_cast<int>(FaultOutcome::Crashed);
    return report;
}

// Gives both kinds of row the same report: an operation run in a forked child, or a whole program
// that is told its fault by name.
ChildReport Run(const FaultRow& row, const PosixIo::FaultPlan& plan) {
    if (!row.program)
        return RunInChild(row, plan);
    // The short write is tested before the error number because its plan also carries ENOSPC; in
    // the other order it would pass for a plain ENOSPC.
    const char* kind = plan.fault == PosixIo::Fault::Kill         ? "KILL"
                       : plan.fault == PosixIo::Fault::ShortWrite ? "SHORT"
                       : plan.error == EIO                        ? "EIO"
                                                                  : "ENOSPC";
    ChildReport report;
    QString met;
    report.outcome = static_cast<int>(row.program(plan.at, kind, report.counted, met));
    std::strncpy(report.met, met.toLatin1().constData(), sizeof report.met - 1);
    return report;
}

// An absent file gives nullopt, which stays distinct from an empty file's zero bytes.
std::optional<QByteArray> Content(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    // The marker matches neither old nor new content, so an unreadable file is reported instead of
    // passing for an absent one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. A failed
// stat gives 0, which never equals UserMode.
mode_t ModeOf(const QString& path) {
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Puts the files back to their old state before a run, since the previous run may have replaced
// them. An entry of nullopt in row.before means that file must not exist at the start, so it is
// removed and not rewritten.
bool Prepare(const FaultRow& row) {
    for (qsizetype i = 0; i < row.files.size(); ++i) {
        const QString& path = row.files[i];
        QFile::remove(path);
        if (!row.before[i])
            continue;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(*row.before[i]) != row.before[i]->size())
            return false;
        file.close();
        if (::chmod(QFile::encodeName(path).constData(), UserMode) != 0)
            return false;
    }
    if (row.reset)
        row.reset();
    return true;
}

QString OutcomeName(FaultOutcome outcome) {
    switch (outcome) {
    case FaultOutcome::Saved:
        return u"saved"_s;
    case FaultOutcome::Refused:
        return u"failed"_s;
    case FaultOutcome::SavedUnsynced:
        return u"saved unsynced"_s;
    case FaultOutcome::Killed:
        return u"killed"_s;
    case FaultOutcome::Crashed:
        return u"crashed"_s;
    }
    return QString();
}

// Files saved before a kill are new, the ones after it old.
bool SavedInOrder(const QList<bool>& isNew) {
    // New, new, old passes, as a kill between the second and third save would leave it; old, new
    // fails at the second entry.
    for (qsizetype i = 1; i < isNew.size(); ++i)
        if (isNew[i] && !isNew[i - 1])
            return false;
    return true;
}

} // namespace

FaultOutcome OutcomeOf(const FileResult& result) {
    if (result)
        return FaultOutcome::Saved;
    // A failed result can still have replaced the file. That case is kept apart from a refusal,
    // after which the old content is expected to remain.
    return result.newContentInPlace ? FaultOutcome::SavedUnsynced : FaultOutcome::Refused;
}

// Runs the row once without a fault to learn the new content and the number of calls, then once
// per call and fault kind: 20 calls make 80 faulted runs. After each run the files are compared
// with the old and new content. An empty list means every check held; the counts are added to what
// tallies already holds.
QStringList RunFaultRow(const FaultRow& row, FaultTallies& tallies) {
    QStringList problems;
    const auto problem = [&](const QString& text) {
        // Only the first 12 problems are kept, as one fault in the code can repeat at every call;
        // the tallies go on counting.
        if (problems.size() < 12)
            problems.append(row.name + u": "_s + text);
    };
    QSet<QString> folders;
    for (const QString& file : row.files)
        folders.insert(QFileInfo(file).absolutePath());

    const auto contentOf = [&](const QString& file) {
        return row.read ? row.read(file) : Content(file);
    };
    // The new content: the operation run once with nothing going wrong.
    if (!Prepare(row))
        return {row.name + u": the old files could not be written"_s};
    // row.before keeps the raw bytes that Prepare writes. When the row has its own reader, this
    // copy holds what that reader returns for them, so that it can be compared with contents read
    // the same way after a run.
    QList<std::optional<QByteArray>> before = row.before;
    if (row.read) {
        for (qsizetype i = 0; i < row.files.size(); ++i)
            before[i] = row.read(row.files[i]);
        if (!Prepare(row))
            return {row.name + u": the old files could not be written"_s};
    }
    const ChildReport clean = Run(row, {});
    if (static_cast<FaultOutcome>(clean.outcome) != FaultOutcome::Saved)
        return {row.name + u": "_s + OutcomeName(static_cast<FaultOutcome>(clean.outcome)) +
                u" with no fault"_s};
    QList<std::optional<QByteArray>> after;
    for (qsizetype i = 0; i < row.files.size(); ++i) {
        after.append(contentOf(row.files[i]));
        // Every file has to differ after the clean run, or old and new could not be told apart in
        // the faulted runs.
        if (after[i] == before[i])
            return {row.name + u": "_s + row.files[i] + u" is not changed"_s};
    }
    const int calls = clean.counted;
    // The count sets how many faults are tried, so a count near zero would let the row pass with
    // almost nothing tested.
    if (calls < 5)
        return {row.name + u": only %1 calls counted"_s.arg(calls)};
    const auto same = [&](const std::optional<QByteArray>& a, const std::optional<QByteArray>& b) {
        // An absent file equals only another absent one; the row's own comparison is asked only
        // when both contents exist.
        if (!a || !b)
            return !a && !b;
        return row.same ? row.same(*a, *b) : *a == *b;
    };

    const struct {
        PosixIo::Fault fault;
        int error;
        // A reference to the caller's tally, which is why the totals can be added through the
        // const table entry at the end of each kind.
        FaultTally& tally;
        const char* name;
    } kinds[] = {{PosixIo::Fault::Kill, 0, tallies.kill, "kill"},
                 {PosixIo::Fault::Error, ENOSPC, tallies.noSpace, "ENOSPC"},
                 {PosixIo::Fault::Error, EIO, tallies.ioError, "EIO"},
                 {PosixIo::Fault::ShortWrite, ENOSPC, tallies.shortWrite, "short write"}};
    for (const auto& kind : kinds) {
        // Counted afresh for this row and kind, so the checks below are not disturbed by totals
        // from earlier rows.
        FaultTally tally;
        for (int at = 1; at <= calls; ++at) {
            if (!Prepare(row))
                return problems << row.name + u": the old files could not be written"_s;
            const ChildReport report = Run(row, {at, kind.fault, kind.error});
            const auto outcome = static_cast<FaultOutcome>(report.outcome);
            const QString met = QString::fromLatin1(report.met);
            const QString where = u"%1 at call %2 of %3%4, %5"_s.arg(QLatin1String(kind.name))
                                      .arg(at)
                                      .arg(calls)
                                      .arg(met.isEmpty() ? QString() : u" ("_s + met + u')')
                                      .arg(OutcomeName(outcome));
            ++tally.runs;
            if (outcome == FaultOutcome::Killed)
                ++tally.killed;
            if (outcome == FaultOutcome::Refused)
                ++tally.failures;
            if (outcome == FaultOutcome::Crashed)
                problem(where);
            // A forked child that is killed never sends its report, so met is empty and the kill
            // is judged by the killed count instead. For the other kinds, a reached fault must
            // surface as a failure or an unsynced save, unless the row lists the call as harmless.
            if (!met.isEmpty()) {
                ++tally.met;
                if (outcome == FaultOutcome::Refused || outcome == FaultOutcome::SavedUnsynced)
                    ++tally.reported;
                else if (outcome == FaultOutcome::Saved && row.harmless.contains(met))
                    ++tally.harmless;
                else if (outcome == FaultOutcome::Saved)
                    problem(where + u": the fault was not reported"_s);
            }

            QList<bool> isNew;
            bool mixed = false;
            for (qsizetype i = 0; i < row.files.size(); ++i) {
                const std::optional<QByteArray> now = contentOf(row.files[i]);
                const bool isOld = same(now, before[i]);
                isNew.append(!isOld && same(now, after[i]));
                // A truncated or half-written file lands here, being neither old nor new.
                if (!isOld && !isNew.last()) {
                    mixed = true;
                    problem(where + u": "_s + row.files[i] +
                            u" holds neither the old content "
                            u"nor the new"_s);
                }
                // Only a file that existed before the run and still exists has a mode to keep.
                if (now && row.before[i] && ModeOf(row.files[i]) != UserMode)
                    problem(where + u": "_s + row.files[i] + u" lost its mode"_s);
            }
            // These checks need each file to be plainly old or new; after a mixed one they would
            // only add misleading follow-on problems.
            if (!mixed) {
                const bool allNew = !isNew.contains(false);
                if (outcome == FaultOutcome::Saved && !allNew)
                    problem(where + u": saved, yet a file is old"_s);
                // By default a refusal must leave every file old. A row whose operation saves
                // several files can accept some new ones through failureMayLeave.
                if (outcome == FaultOutcome::Refused &&
                    !(row.failureMayLeave ? row.failureMayLeave(isNew) : !isNew.contains(true)))
                    problem(where + u": failed, yet a file is new"_s);
                if (outcome == FaultOutcome::Killed && !SavedInOrder(isNew))
                    problem(where + u": a later file is new, an earlier one old"_s);
                if (row.afterwards)
                    if (const QString text = row.afterwards(outcome, isNew); !text.isEmpty())
                        problem(where + u": "_s + text);
            }
            // A killed save leaves its temporary file; the next run of the
            // program clears it, and it is never read as data.
            for (const QString& folder : folders) {
                // Cleared before listing, so only what the cleanup itself misses counts as left
                // over. This also gives the next run a folder without old temporary files.
                RemoveStaleSaveFiles(folder);
                const QStringList left = QDir(folder).entryList(
                    {u"*"_s + QLatin1String(SaveFileMarker) + u"*"_s}, QDir::Files | QDir::Hidden);
                if (!left.isEmpty())
                    problem(where + u": left "_s + left.join(u", "_s));
            }
        }

        // The tallies each kind must reach: every planned fault reached and
        // either reported or harmless where the row says so; a kill always
        // ends the run.
        const QString kindName = QLatin1String(kind.name);
        if (kind.fault == PosixIo::Fault::Kill) {
            if (tally.killed != tally.runs)
                problem(
                    u"%1: %2 of %3 runs killed"_s.arg(kindName).arg(tally.killed).arg(tally.runs));
        } else {
            if (tally.met != tally.runs)
                problem(
                    u"%1: %2 of %3 faults reached"_s.arg(kindName).arg(tally.met).arg(tally.runs));
            // A negative harmlessShortWriteRuns means the row sets no separate figure: with
            // harmlessRuns at 2, short writes expect 2 if it is -1 and none if it is 0.
            const int harmlessRuns =
                kind.fault == PosixIo::Fault::ShortWrite && row.harmlessShortWriteRuns >= 0
                    ? row.harmlessShortWriteRuns
                    : row.harmlessRuns;
            if (tally.harmless != harmlessRuns)
                problem(u"%1: %2 harmless faults, %3 expected"_s.arg(kindName)
                            .arg(tally.harmless)
                            .arg(harmlessRuns));
            // With 20 faults reached and 2 expected harmless, 18 must have been reported.
            if (tally.reported != tally.met - harmlessRuns)
                problem(u"%1: %2 of %3 faults reported"_s.arg(kindName)
                            .arg(tally.reported)
                            .arg(tally.met - harmlessRuns));
        }
        kind.tally.runs += tally.runs;
        kind.tally.met += tally.met;
        kind.tally.reported += tally.reported;
        kind.tally.harmless += tally.harmless;
        kind.tally.killed += tally.killed;
        kind.tally.failures += tally.failures;
    }
    return problems;
}

QString TalliesText(const FaultTallies& tallies) {
    const auto text = [](const char* name, const FaultTally& tally) {
        return u"%1: %2 runs, %3 reached, %4 reported, %5 harmless, %6 killed, %7 failed"_s
            .arg(QLatin1String(name))
            .arg(tally.runs)
            .arg(tally.met)
            .arg(tally.reported)
            .arg(tally.harmless)
            .arg(tally.killed)
            .arg(tally.failures);
    };
    return QStringList{text("kill", tallies.kill), text("ENOSPC", tallies.noSpace),
                       text("EIO", tallies.ioError), text("short write", tallies.shortWrite)}
        .join(u"; "_s);
}

std::function<FaultOutcome(int, const char*, int&, QString&)>
ProgramRun(const QString& executable, const QString& shim, const QStringList& arguments,
           const QStringList& environment, const QString& folder,
           const std::function<FaultOutcome(int exitStatus, const QByteArray& err)>& judge) {
    // The captures are copies, so the returned function can be stored in a row and called after
    // the arguments here are gone.
    return [=](int at, const char* kind, int& counted, QString& met) {
        counted = 0;
        met.clear();
        QTemporaryDir reports;
        const QString report = reports.filePath(u"report"_s);
        QProcess process;
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        // Splits at the first equals sign only, so "A=b=c" sets A to "b=c".
        for (const QString& variable : environment)
            variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        // Set after the caller's variables, so neither they nor the inherited environment can
        // replace the shim or its fault settings.
        variables.insert(u"LD_PRELOAD"_s, shim);
        // One order of Qt's hashes in every run, so that runs write the
        // same bytes (a PDF's fonts, say).
        variables.insert(u"QT_HASH_SEED"_s, u"0"_s);
        variables.insert(u"TALLYPORT_SHIM_FAULT_IN"_s, folder);
        variables.insert(u"TALLYPORT_SHIM_FAULT_AT"_s, QString::number(at));
        variables.insert(u"TALLYPORT_SHIM_FAULT"_s, QLatin1String(kind));
        variables.insert(u"TALLYPORT_SHIM_REPORT"_s, report);
        process.setProcessEnvironment(variables);
        process.start(executable, arguments);
        // A program that does not start or runs past 30 seconds counts as crashed, with no calls
        // counted.
        if (!process.waitForFinished(30000))
            return FaultOutcome::Crashed;
        QFile shimReport(report);
        if (shimReport.open(QIODevice::ReadOnly)) {
            // The first word is the call count and the rest names the call that met the fault, a
            // lone dash standing for none: "12 -" gives 12 and an empty met. Without a report the
            // count stays 0, which RunFaultRow rejects in the clean run.
            const QList<QByteArray> words = shimReport.readAll().trimmed().split(' ');
            counted = words.value(0).toInt();
            met = QString::fromLatin1(words.mid(1).join(' '));
            if (met == u"-"_s)
                met.clear();
        }
        // A crash tells its signal as the exit code.
        if (process.exitStatus() == QProcess::CrashExit)
            return process.exitCode() == SIGKILL ? FaultOutcome::Killed : FaultOutcome::Crashed;
        // A normal exit has no outcome of its own, so the caller's judge derives one from the exit
        // status and the error output.
        return judge(process.exitCode(), process.readAllStandardError());
    };
}
