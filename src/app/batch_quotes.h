// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "app/batch_home_lock.h"
#include "app/command_line.h"
#include "core/file_result.h"
#include "core/message.h"

class QTemporaryDir;

struct QuoteImport;

// tallyport import-quotes [--home DIR] [--dry-run] QUOTEFILE [FILE]: the quote
// import of the price import window, on the home's symbol database and the
// data file FILE (by default the active data file). It prints the kind of
// quote file found, one line for each data line (its symbol and price, and
// whether the database holds the symbol, or why the line was skipped), then
// the counts the window shows. The import runs on both files' content in
// memory; only when a symbol matched, and not with --dry-run, is each saved
// over its original through the crash-safe save, the database first, with the
// import journal (ImportJournalPath) written before the pair and removed
// after it.
ToolRun RunImportQuotesCommand(const CommandLine& commandLine, const HomeEnvironment& environment);

// What a command that stores prices (import-quotes, and any other that
// stores prices as it does) works on once it may run: the home, the data
// file (FILE, else the active data file of the home), and, unless --dry-run,
// the locks of both held, the leftovers of killed saves removed and an
// interrupted import finished. error, when not empty, is why the command
// may not run (nothing was changed); err holds the warnings to print first.
struct BatchPriceStore {
    QString home;
    QString dataPath;
    BatchHomeLock lock;
    QByteArray err;
    QString error;
};
BatchPriceStore PrepareBatchPriceStore(const CommandLine& commandLine,
                                       const HomeEnvironment& environment, const QString& command);

// The lines that end an import, as the window's status lines show them.
QStringList QuoteImportCountLines(const QuoteImport& import);

// The import journal: a name in the home for the data file of an import
// whose pair of saves (the symbol database, then the data file) has begun (a
// symbolic link to it, or where the home takes none a file holding its path
// and a line break). It is made before the database is saved, lasting with
// that save's folder sync, and removed once the data file is saved too, so
// one left behind means the data file may lack
// the database's new prices. Copying every priced symbol of the database into
// the investments again (UpdateInvestmentsFromDatabase) finishes the update,
// and changes nothing where it was finished already.
QString ImportJournalPath(const QString& homeDir);

// Finishes an import that a kill or a failed save interrupted between its two
// saves, as the journal of the home says: the database's prices into the
// data file it names, saved whole, then the journal removed. Nothing to do
// (success) without a journal. heldDataFile names a data file whose lock the
// caller holds already; any other file's lock is taken for the update, and a
// file in use keeps the journal for a later try. The caller holds the home's
// lock. updatedFile receives the data file that was brought up to date.
FileResult FinishInterruptedImport(const QString& homeDir, const QString& heldDataFile,
                                   QString* updatedFile = nullptr);

// The pair of saves of a command that stores prices (import-quotes, and
// every command that stores prices as it does): the journal, the symbol
// database of homeDir, the data file dataPath, the journal removed. A
// failure says which of the two holds the new prices; warnings receive
// what went wrong once both were in place. The caller holds both locks.
FileResult SaveImportedFiles(const QString& homeDir, const QString& dataPath,
                             const QByteArray& symbols, const QByteArray& records,
                             QStringList& warnings);

// Told at start-up when an interrupted import could not be finished.
Message InterruptedImportMessage(const QString& reason);

// A folder of the home for an import's copies of the files, named after the
// process (".tpimport-<pid>-XXXXXX"), so whatever a killed import left is
// told apart from an import still running; in the temporary folder when the
// home takes no folder (a dry run on a home that may not be written).
std::unique_ptr<QTemporaryDir> MakeImportScratch(const QString& homeDir);
// Removes the copies that imports which have ended left in the home.
void RemoveStaleImportScratch(const QString& homeDir);
