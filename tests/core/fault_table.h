// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/file_result.h"

// The fault table: an operation that writes files, run again and again in a
// child process with one fault at each of its system calls in turn (a call
// failing with a full disk or an I/O error, a write stopping half-way, or the
// process killed there). After each run every file must hold its old content
// or its new one, byte for byte, and every fault must have been reported or
// be harmless by its kind: a save that goes on as if a failed sync or close
// had worked is caught by the run that fails that call.

// How a run of the operation ended.
enum class FaultOutcome {
    Saved,         // reported success
    Refused,       // reported a failure
    SavedUnsynced, // reported that the new content is in place, not synced
    Killed,        // ended by the planned kill
    Crashed,       // ended any other way: always a fault of the program
};

FaultOutcome OutcomeOf(const FileResult& result);

struct FaultRow {
    QString name;
    // The files the operation writes, in the order it writes them, and what
    // each holds before it runs (nothing: no such file).
    QStringList files;
    QList<std::optional<QByteArray>> before;
    // Run in the child process.
    std::function<FaultOutcome()> operation;
    // Run before each run, once the files hold their old content: for what
    // else the operation starts from.
    std::function<void()> reset = {};
    // Whether two contents of a file are the same one (a PDF's creation time
    // differs from run to run); byte for byte when not given.
    std::function<bool(const QByteArray&, const QByteArray&)> same = {};
    // What a file holds where its bytes alone do not say it (a database with
    // its write-ahead log beside it): read after the old files are written,
    // after the run with no fault and after each run, and compared in place
    // of the bytes; nothing for a file that holds nothing yet. The bytes of
    // before are still what each run starts from (reset clears the rest).
    std::function<std::optional<QByteArray>(const QString& file)> read = {};
    // What a reported failure may leave: which files hold their new content
    // (all old when not given). A kill always leaves the files saved before
    // it new and the others old.
    std::function<bool(const QList<bool>& isNew)> failureMayLeave = {};
    // Any further check after a run (the parent's): empty when all is well.
    std::function<QString(FaultOutcome, const QList<bool>& isNew)> afterwards = {};
    // Instead of operation in a child: runs the program itself under the
    // fault shim (ProgramRun) with the fault at call at of the kind (at 0:
    // none), telling the calls the shim counted and the kind of call that
    // met the fault.
    std::function<FaultOutcome(int at, const char* kind, int& counted, QString& met)> program = {};
    // The kinds of call (PosixIo::FaultMet, or the shim's) whose fault this operation may
    // leave unreported, and how many such runs each error kind expects.
    QStringList harmless = {};
    int harmlessRuns = 0;
    // The runs of short writes among them where those differ (a library
    // that writes the rest of a short write itself); -1: harmlessRuns.
    int harmlessShortWriteRuns = -1;
};

struct FaultTally {
    int runs = 0;
    int met = 0;      // runs whose planned fault was reached
    int reported = 0; // ... and said so
    int harmless = 0; // ... or went on where that is harmless
    int killed = 0;
    int failures = 0; // runs that reported a failure
};

// The tallies of the four kinds of fault: kill, ENOSPC, EIO, short write.
struct FaultTallies {
    FaultTally kill;
    FaultTally noSpace;
    FaultTally ioError;
    FaultTally shortWrite;
};

// Runs the row with every fault at every call; the problems found, at most a
// few of each kind (empty when the row holds). tallies grows by its runs.
QStringList RunFaultRow(const FaultRow& row, FaultTallies& tallies);

QString TalliesText(const FaultTallies& tallies);

// The program (executable) run with arguments and the environment's extra
// variables, the fault shim (shim) preloaded and counting the calls under
// folder; for FaultRow::program. judge tells the outcome from the exit status
// and standard error of a run that was not killed.
std::function<FaultOutcome(int, const char*, int&, QString&)>
ProgramRun(const QString& executable, const QString& shim, const QStringList& arguments,
           const QStringList& environment, const QString& folder,
           const std::function<FaultOutcome(int exitStatus, const QByteArray& err)>& judge);
