// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch_data_files.h"

#include <QFile>
#include <QFileInfo>

#include "app/batch_home_lock.h"
#include "core/save_file.h"
#include "records/investment_file.h"
#include "records/old_format_conversion.h"

namespace {

// Checks data files and rewrites them for the sort and convert commands. The path checks hand back
// an empty string for a usable file and a complete message otherwise, and both commands turn such
// a message straight into their failure. A command takes the home's write lock only after these
// checks, clears stale save files under it, and then does its rewriting inside a LongTask. The
// FileResult that comes back separates a failure that left the old content from one that came
// after the new content was in place, and only the first ends the command as failed.
QString LowerCaseWord(SortKey key) {
    return SortKeyName(key).toLower();
}

} // namespace

QString ExistingFileProblem(const QString& path) {
    // The kind check goes first because exists() is also true for a folder or a pipe, which would
    // then pass as a usable file.
    if (const QString reason = FileKindProblem(path); !reason.isEmpty())
        return QStringLiteral("%1: %2").arg(path, reason);
    if (!QFileInfo::exists(path))
        return QStringLiteral("%1: No such file or directory").arg(path);
    return QString();
}

// Accepts a file on two tests, a length of whole records and the current marker in record 1;
// records after the first are not looked at. A file that fails either one goes through the checks
// below, which run in order from the most helpful message to the most general.
QString CurrentDataFileProblem(const QString& path) {
    if (const QString problem = ExistingFileProblem(path); !problem.isEmpty())
        return problem;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    const qint64 size = file.size();
    // An empty file has no record 1 to test and counts as current, so a caller that needs records
    // must check the count itself, as sort does.
    if (size == 0)
        return QString();
    const std::optional<InvestmentRecord> first = ReadRecord(file, 1);
    const bool whole = size % InvestmentRecord::Length == 0;
    if (whole && first && first->FormatMarker == InvestmentRecord::CurrentFormatMarker)
        return QString();
    // Reading record 1 may have moved the position, and the marker test below must see the first
    // bytes of the file.
    if (!file.seek(0))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    // Asked before the length is judged: an old file's length need not fit the current record
    // length, and its user should hear about convert rather than about odd bytes.
    if (OldFormatOf(file.read(ShortOldRecordLength)) != OldFormat::Unknown)
        return QStringLiteral("%1: holds records of an older Tallyport format, not a current data "
                              "file; 'tallyport convert %1' converts it")
            .arg(path);
    if (!whole)
        return QStringLiteral("%1: its %2 bytes are no whole number of %3-byte records, so this "
                              "is not a current Tallyport data file")
            .arg(path)
            .arg(size)
            .arg(InvestmentRecord::Length);
    // The length is right here, so a missing record 1 means that the read itself failed.
    if (!first)
        return QStringLiteral("%1: record 1 could not be read: %2").arg(path, file.errorString());
    return QStringLiteral("%1: record 1 lacks the format marker %2, so this is not a current "
                          "Tallyport data file")
        .arg(path)
        .arg(InvestmentRecord::CurrentFormatMarker);
}

ToolRun RunSortCommand(const CommandLine& commandLine, const HomeEnvironment& environment) {
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    // The home is needed even when FILE is given, because the write lock is taken in it.
    if (!home.result)
        return ToolFailure(home.result.error);
    DefaultDataFile chosen;
    chosen.path = commandLine.file;
    if (chosen.path.isEmpty())
        chosen = ActiveDataFileOfHome(commandLine, environment, QStringLiteral("sort"),
                                      QStringLiteral("sorted"));
    // Made into an output line this early so that each return below, failed or not, can carry it.
    const QByteArray warning = chosen.warning.isEmpty() ? QByteArray() : ErrorLine(chosen.warning);
    if (!chosen.error.isEmpty())
        return ToolFailure(chosen.error, warning);
    const QString path = chosen.path;
    if (const QString problem = CurrentDataFileProblem(path); !problem.isEmpty())
        return ToolFailure(problem, warning);

    // Held in a local until the function returns, so the lock spans the clean-up, the opening and
    // the sort.
    const BatchHomeLock lock = LockForWriting(home.dir, {path}, QStringLiteral("sort"));
    if (lock.Refused())
        return ToolFailure(lock.Refusal(), warning);
    // What a save of this file that was killed left beside it; only the
    // holder of the file's lock may tell it from a save being made.
    RemoveStaleSaveFilesOf(path);

    InvestmentFile file;
    if (const FileResult opened = file.OpenActiveDataFile(path); !opened)
        return ToolFailure(opened.error, warning);
    // Checked again now that the file is open, in case it changed meanwhile.
    if (file.HoldsUnconvertedRecords())
        return ToolFailure(CurrentDataFileProblem(path), warning);
    const int count = file.CountRecords();
    if (count == 0)
        return ToolFailure(
            QStringLiteral("%1: holds no records, so there is nothing to sort").arg(path), warning);

    // A command shows no progress: nobody watches its task.
    LongTask sort;
    // Filled through the pointer by the task; its count of exchanges decides below which message
    // is true.
    SortRun sorted;
    const FileResult result = sort.Run(
        [&](LongTask& task) { return SortDataFile(file, commandLine.sortKey, task, &sorted); });
    // Only a failure that left the old content ends here. One with the new content in place goes
    // on to the normal report and adds a warning at the end.
    if (!result && !result.newContentInPlace)
        return ToolFailure(QStringLiteral("%1; the file keeps its old order").arg(result.error),
                           warning);

    ToolRun run;
    run.err = warning;
    // With the limit of 200 records, a file of 250 gives 51: records 51 to 250 are sorted and 1 to
    // 50 stay. A file within the limit gives 1, and the addition about untouched records is left
    // out.
    const int first = FirstSortedRecord(count);
    const QString range = QStringLiteral("records %1 to %2").arg(first).arg(count);
    QString line;
    if (sorted.exchanges == 0)
        line = QStringLiteral("%1: %2 are in %3 order already; nothing was written")
                   .arg(path, range, LowerCaseWord(commandLine.sortKey));
    else
        line = QStringLiteral("%1: sorted %2 by %3")
                   .arg(path, range, LowerCaseWord(commandLine.sortKey));
    if (first > 1)
        line += QStringLiteral("; only the last %1 records are sorted, and records 1 to %2 keep "
                               "their places")
                    .arg(MostRecordsSorted)
                    .arg(first - 1);
    run.out = (line + QLatin1Char('\n')).toUtf8();
    // The new order is in place, but may not last through a power cut.
    if (!result)
        run.err += ErrorLine(QStringLiteral("warning: ") + result.error);
    return run;
}

// Reads and judges the old file before it looks for the home, so an unsuitable file is refused
// without a home or a lock.
ToolRun RunConvertCommand(const CommandLine& commandLine, const HomeEnvironment& environment) {
    const QString path = commandLine.file;
    if (const QString problem = ExistingFileProblem(path); !problem.isEmpty())
        return ToolFailure(problem);
    // suffix() takes what follows the last dot, so "1995.old.DAT" gives "dat" and is accepted.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("dat") && suffix != QLatin1String("xat") &&
        suffix != QLatin1String("wat"))
        return ToolFailure(
            QStringLiteral("%1: an old data file is named .dat, .xat or .wat, and the "
                           "converted file takes its name with .wat")
                .arg(path));
    const OldDataFile old = ReadOldDataFile(path);
    // Taken before the conversion: a .wat input shares its name with the converted file, so
    // afterwards this path would give the new file's size and spoil the count of trailing bytes
    // below.
    const qint64 size = QFileInfo(path).size();
    if (!old.result)
        return ToolFailure(old.result.error);
    // An unknown format is no read error, so it arrives with a good result and needs its own test.
    if (old.format == OldFormat::Unknown) {
        if (CurrentDataFileProblem(path).isEmpty())
            return ToolFailure(
                QStringLiteral("%1: holds current Tallyport records already, so there "
                               "is nothing to convert")
                    .arg(path));
        return ToolFailure(QStringLiteral("%1: is no Tallyport data file of an older format (its "
                                          "first record carries neither the marker %2 nor %3)")
                               .arg(path)
                               .arg(ShortOldFormatMarker)
                               .arg(LongOldFormatMarker));
    }

    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result)
        return ToolFailure(home.result.error);
    // The converted file may be the one a running windowed program has open.
    const QString target = ConversionTargetPath(path);
    // Names the target, not the old file, since the target is what gets written.
    const BatchHomeLock lock = LockForWriting(home.dir, {target}, QStringLiteral("convert"));
    if (lock.Refused())
        return ToolFailure(lock.Refusal());
    RemoveStaleSaveFilesOf(target);

    LongTask conversion;
    // Kept outside the task because Run returns only the FileResult, while the counts, the target
    // and the backup name are needed for the report.
    ConversionOutcome outcome;
    const FileResult converted = conversion.Run([&](LongTask& task) {
        outcome = ConvertOldDataFile(path, old, task);
        return outcome.result;
    });
    // Tested before the general failure so that the user learns how many records were bad. A
    // single bad one among 500 is enough to stop the whole file.
    if (outcome.errors > 0)
        return ToolFailure(
            QStringLiteral("%1: %2 of its %3 records could not be converted (a value "
                           "that is no number, or an amount beyond what a record "
                           "holds), so nothing was written")
                .arg(path)
                .arg(outcome.errors)
                .arg(outcome.records));
    if (!converted && !converted.newContentInPlace)
        return ToolFailure(QStringLiteral("%1; no file was changed").arg(converted.error));

    ToolRun run;
    QString text = QStringLiteral("%1: converted %2 records into %3\n")
                       .arg(path)
                       .arg(outcome.records)
                       .arg(outcome.target);
    // Empty when no earlier file had to make way for the converted one.
    if (!outcome.backup.isEmpty())
        text += QStringLiteral("%1: the file that had this name is kept as %2\n")
                    .arg(outcome.target, outcome.backup);
    run.out = text.toUtf8();
    // As export says it: the bytes after the last whole record were no record.
    const qint64 tail = size - qint64(old.count) * OldRecordLength(old.format);
    if (tail > 0)
        run.err = ErrorLine(TrailingBytesWarning(path, tail, OldRecordLength(old.format)));
    // A failure that reaches this point left the converted file in place, so it is a warning
    // beside the normal report.
    if (!converted)
        run.err += ErrorLine(QStringLiteral("warning: ") + converted.error);
    return run;
}
