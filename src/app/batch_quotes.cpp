// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch_quotes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include "app/batch_data_files.h"
#include "app/batch_home_lock.h"
#include "app/data_file_command_texts.h"
#include "core/blank_trimming.h"
#include "core/save_file.h"
#include "pricing/price_csv_reader.h"
#include "pricing/price_import_figures.h"
#include "pricing/price_store.h"
#include "pricing/quote_file.h"
#include "pricing/symbol_database.h"
#include "records/investment_file.h"
#include "records/investment_record.h"
#include "system/data_file_lock.h"
#include "system/posix_io.h"
#include "system/process_environment.h"

namespace {

// The price list's text without its blank: "$112.375".
QString PriceText(Money price) {
    return ImportedPriceText(price).remove(u' ');
}

QString LineText(const QuoteLine& line, bool inDatabase) {
    const QString start = QStringLiteral("line %1: ").arg(line.lineNumber);
    switch (line.skip) {
    case QuoteSkip::NoSymbol:
        return start + QStringLiteral("skipped, no symbol");
    case QuoteSkip::NoPrice:
        return start + line.symbol + QStringLiteral(" skipped, no price");
    case QuoteSkip::NoDate:
        return start + line.symbol + QStringLiteral(" skipped, no date");
    case QuoteSkip::None:
        break;
    }
    return start + line.symbol + QLatin1Char(' ') + PriceText(line.price) +
           (inDatabase ? QStringLiteral(" matched") : QStringLiteral(" not in the database"));
}

// The file at path copied to copyPath, or why it could not be.
QString CopyInto(const QString& path, const QString& copyPath) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(path, source.errorString());
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return QStringLiteral("%1: %2").arg(path, source.errorString());
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush())
        return QStringLiteral("%1: %2").arg(copyPath, copy.errorString());
    // The import reads the copy back for what it saves over the real file:
    // a copy whose close failed may not hold what was written.
    copy.close();
    if (copy.error() != QFileDevice::NoError)
        return QStringLiteral("%1: %2").arg(copyPath, copy.errorString());
    return QString();
}

QByteArray Contents(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return bytes;
}

const QString ScratchPrefix = QStringLiteral(".tpimport-");

// The journal itself, never the file it links to.
FileResult RemoveJournal(const QString& journal) {
    if (const int error = PosixIo::RemoveFile(QFile::encodeName(journal));
        error != 0 && error != ENOENT)
        return FileResult::failure(
            QStringLiteral("%1: %2").arg(journal, PosixIo::ErrorText(error)));
    return FileResult::success();
}

// The journal written before the pair of saves: a symbolic link to the data
// file. Made in one call, it is there whole or not at all, and holds no
// content of its own to sync; it lasts through a power cut once the folder
// is synced, which the database's save does for the same folder (a database
// that links elsewhere is saved in another folder, which then gets a sync of
// its own) before anything the journal speaks of is changed for good.
//
// Where the home takes no such links it is a file holding the data file's
// path and a line break, synced; until the line break is written it names
// nothing (FinishInterruptedImport removes such a journal), so a kill or a
// full disk while it is written leaves no journal to act on.
FileResult WriteJournal(const QString& journal, const QString& dataPath,
                        const QString& databasePath) {
    const QByteArray name = QFile::encodeName(journal);
    const QByteArray target = QFile::encodeName(QFileInfo(dataPath).absoluteFilePath());
    const auto failed = [&](int error) {
        PosixIo::RemoveFile(name);
        return FileResult::failure(
            QStringLiteral("%1: %2").arg(journal, PosixIo::ErrorText(error)));
    };
    // One an earlier import left and its finishing could not remove gives
    // way, as the new import's saves take over its prices.
    PosixIo::RemoveFile(name);
    int error = PosixIo::MakeSymbolicLink(target, name);
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) {
        int fd = -1;
        if (error = PosixIo::CreateOrEmptyFile(name, fd); error != 0)
            return failed(error);
        error = PosixIo::WriteFully(fd, target + '\n');
        if (error == 0)
            error = PosixIo::SyncData(fd);
        if (const int closed = PosixIo::CloseFile(fd); error == 0)
            error = closed;
    }
    if (error == 0 && QFileInfo(databasePath).isSymLink())
        error = PosixIo::SyncFolder(QFile::encodeName(QFileInfo(journal).absolutePath()));
    if (error != 0)
        return failed(error);
    return FileResult::success();
}

// The data file a journal names: a link's target, or the first line of a
// whole journal file; nothing for a journal cut short.
QString JournalDataFile(const QFileInfo& journal, QString& error) {
    if (journal.isSymLink())
        return journal.symLinkTarget();
    const QByteArray written = Contents(journal.filePath(), error);
    if (!written.endsWith('\n'))
        return QString();
    return QString::fromUtf8(written).section(u'\n', 0, 0);
}

} // namespace

QString ImportJournalPath(const QString& homeDir) {
    return JoinPath(homeDir, QStringLiteral("TYImport.jnl"));
}

std::unique_ptr<QTemporaryDir> MakeImportScratch(const QString& homeDir) {
    auto scratch = std::make_unique<QTemporaryDir>(QDir(homeDir).filePath(
        ScratchPrefix + QString::number(ThisProcessId()) + QStringLiteral("-XXXXXX")));
    if (!scratch->isValid())
        scratch = std::make_unique<QTemporaryDir>();
    return scratch;
}

void RemoveStaleImportScratch(const QString& homeDir) {
    const QDir home(homeDir);
    // The names as the folder holds them, and only those of scratch folders
    // looked at further: a home is listed at every import.
    QList<QByteArray> names;
    if (PosixIo::ListFolder(QFile::encodeName(homeDir), names) != 0)
        return;
    const QByteArray prefix = ScratchPrefix.toLatin1();
    for (const QByteArray& entry : std::as_const(names)) {
        if (!entry.startsWith(prefix))
            continue;
        const QString name = QFile::decodeName(entry);
        const QFileInfo folder(home.filePath(name));
        if (folder.isSymLink() || !folder.isDir())
            continue;
        bool number = false;
        const qint64 pid = name.mid(ScratchPrefix.size()).section(u'-', 0, 0).toLongLong(&number);
        // A running import (a dry run, which takes no lock) keeps its copies.
        if (!number || pid <= 0 || pid > 0x7fffffff || ProcessMayBeRunning(pid))
            continue;
        QDir(home.filePath(name)).removeRecursively();
    }
}

FileResult FinishInterruptedImport(const QString& homeDir, const QString& heldDataFile,
                                   QString* updatedFile) {
    const QString journal = ImportJournalPath(homeDir);
    const QFileInfo entry(journal);
    if (!entry.isSymLink() && !entry.exists())
        return FileResult::success();
    QString error;
    const QString dataPath = JournalDataFile(entry, error);
    if (!error.isEmpty())
        return FileResult::failure(error);
    // A journal of a file that has gone (or a journal left half written,
    // before its import saved anything) leaves nothing to finish.
    if (dataPath.isEmpty() || !QFileInfo(dataPath).isFile())
        return RemoveJournal(journal);
    const QString databasePath = SymbolDatabasePath(homeDir);
    if (!QFileInfo(databasePath).isFile())
        return RemoveJournal(journal);

    DataFileLock lock;
    if (heldDataFile.isEmpty() || !SameDataFile(heldDataFile, dataPath)) {
        if (lock.Lock(dataPath) != InstanceLock::Held)
            return FileResult::failure(
                lock.ErrorText().isEmpty()
                    ? DataFileInUseText(dataPath, QStringLiteral("the update of its prices"))
                    : lock.ErrorText());
    }

    // The prices go into a copy, which is then saved whole over the file.
    const std::unique_ptr<QTemporaryDir> scratch = MakeImportScratch(homeDir);
    if (!scratch->isValid())
        return FileResult::failure(
            QStringLiteral("no temporary folder: %1").arg(scratch->errorString()));
    const QString dataCopy = scratch->filePath(QStringLiteral("data.wat"));
    const QByteArray before = Contents(dataPath, error);
    if (!error.isEmpty())
        return FileResult::failure(error);
    if (const QString copied = CopyInto(dataPath, dataCopy); !copied.isEmpty())
        return FileResult::failure(copied);
    {
        SymbolDatabase database(databasePath);
        InvestmentFile file;
        if (const FileResult opened = database.OpenSymbolDatabase(); !opened)
            return opened;
        if (const FileResult opened = file.OpenActiveDataFile(dataCopy); !opened)
            return opened;
        const InvestmentUpdate update =
            UpdateInvestmentsFromDatabase(database, file, file.UsableRecordCount());
        if (!update.result)
            return FileResult::failure(
                QString(update.result.error).replace(scratch->path(), QStringLiteral("(copy)")));
    }
    const QByteArray after = Contents(dataCopy, error);
    if (!error.isEmpty())
        return FileResult::failure(error);
    if (after != before) {
        const FileResult saved = SaveWholeFile(dataPath, after);
        if (!saved && !saved.newContentInPlace)
            return saved;
    }
    if (updatedFile)
        *updatedFile = dataPath;
    return RemoveJournal(journal);
}

FileResult SaveImportedFiles(const QString& homeDir, const QString& dataPath,
                             const QByteArray& symbols, const QByteArray& records,
                             QStringList& warnings) {
    const QString databasePath = SymbolDatabasePath(homeDir);
    // The database first: the investments only copy it, so a failure
    // between the two leaves prices that the next import copies again.
    // The journal says, until both are saved, that the data file may lack
    // the database's prices, so a kill between the two is finished by the
    // next import or start.
    const QString journal = ImportJournalPath(homeDir);
    if (const FileResult journaled = WriteJournal(journal, dataPath, databasePath); !journaled)
        return FileResult::failure(journaled.error + QStringLiteral("; nothing was changed"));
    const FileResult savedSymbols = SaveWholeFile(databasePath, symbols);
    if (!savedSymbols && !savedSymbols.newContentInPlace) {
        static_cast<void>(RemoveJournal(journal));
        return FileResult::failure(savedSymbols.error + QStringLiteral("; nothing was changed"));
    }
    const FileResult savedRecords = SaveWholeFile(dataPath, records);
    if (!savedRecords && !savedRecords.newContentInPlace)
        return FileResult::failure(savedRecords.error +
                                   QStringLiteral("; the symbol database has the new "
                                                  "prices, but the data file does not (the "
                                                  "next import-quotes or start of Tallyport "
                                                  "copies them into it)"));
    if (!RemoveJournal(journal))
        warnings.append(
            QStringLiteral("%1 could not be removed, so the next import copies the prices again")
                .arg(journal));
    // In place, but the folder could not be synced.
    for (const FileResult& saved : {savedSymbols, savedRecords})
        if (!saved)
            warnings.append(saved.error);
    return FileResult::success();
}

Message InterruptedImportMessage(const QString& reason) {
    return {QStringLiteral("The last import of prices ended before it had copied the new prices "
                           "into its data file, and they could not be copied now.  Tallyport "
                           "tries again at its next start.") +
                LineBreak + LineBreak + reason,
            QStringLiteral("Tallyport - Import Prices"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}

// There are three endings: no symbol matched, symbols matched and investments updated, or symbols
// matched but no investment holds them. With 5 symbols found, 3 matched and 0 records updated, the
// result is the summary followed by NoInvestmentMatchText.
QStringList QuoteImportCountLines(const QuoteImport& import) {
    if (import.symbolsMatched == 0)
        return {NoMatchText, NoMatchAdvice};
    // The window's texts, without the blank that starts a NumberText.
    const QString summary = WithoutSurroundingBlanks(
        ImportSummaryText(import.symbolsFound, import.symbolsMatched, import.recordsUpdated));
    if (import.recordsUpdated > 0)
        return {summary};
    return {summary, NoInvestmentMatchText};
}

BatchPriceStore PrepareBatchPriceStore(const CommandLine& commandLine,
                                       const HomeEnvironment& environment, const QString& command) {
    BatchPriceStore target;
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result) {
        target.error = home.result.error;
        return target;
    }
    target.home = home.dir;
    DefaultDataFile chosen;
    chosen.path = commandLine.file;
    if (chosen.path.isEmpty())
        chosen =
            ActiveDataFileOfHome(commandLine, environment, QStringLiteral("import the prices into"),
                                 QStringLiteral("priced"));
    target.err = chosen.warning.isEmpty() ? QByteArray() : ErrorLine(chosen.warning);
    const QString dataPath = chosen.path;
    target.dataPath = dataPath;
    const QString databasePath = SymbolDatabasePath(home.dir);
    if (!chosen.error.isEmpty())
        target.error = chosen.error;
    else if (const QString problem = CurrentDataFileProblem(dataPath); !problem.isEmpty())
        target.error = problem;
    else if (QFileInfo(dataPath).size() == 0)
        target.error =
            QStringLiteral("%1: holds no records, so no investment takes a price").arg(dataPath);
    // Counted without opening it: opening would create a missing database.
    else if (QFileInfo(databasePath).size() < SymbolRecord::Length)
        target.error = QStringLiteral("%1: holds no symbols; you must first define your "
                                      "investment symbols (Current, Define Investment Symbols)")
                           .arg(databasePath);
    if (!target.error.isEmpty())
        return target;

    if (!commandLine.dryRun) {
        target.lock = LockForWriting(home.dir, {dataPath}, command);
        if (target.lock.Refused()) {
            target.error = target.lock.Refusal();
            return target;
        }
        // Leftovers of saves and imports that were killed, and the second
        // half of an import that was interrupted between its two saves.
        for (const QString& written : {databasePath, dataPath, ImportJournalPath(home.dir)})
            RemoveStaleSaveFilesOf(written);
        QString finished;
        if (const FileResult done = FinishInterruptedImport(home.dir, dataPath, &finished); !done)
            target.err += ErrorLine(QStringLiteral("warning: the prices of an interrupted import "
                                                   "could not be copied into its data file: ") +
                                    done.error);
        else if (!finished.isEmpty())
            target.err += ErrorLine(QStringLiteral("%1: the prices of an interrupted import were "
                                                   "copied into it")
                                        .arg(finished));
    }
    RemoveStaleImportScratch(home.dir);
    return target;
}

ToolRun RunImportQuotesCommand(const CommandLine& commandLine, const HomeEnvironment& environment) {
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result)
        return ToolFailure(home.result.error);
    const QString quotePath = commandLine.quoteFile;
    if (const QString problem = ExistingFileProblem(quotePath); !problem.isEmpty())
        return ToolFailure(problem);
    QStringList quoteLines;
    if (const FileResult read = ReadQuoteFileLines(quotePath, quoteLines); !read)
        return ToolFailure(read.error);

    const QuoteFileKind kind = DetectQuoteFileKind(quoteLines);
    QString historySymbol = commandLine.symbol;
    if (kind == QuoteFileKind::PriceHistory && historySymbol.isEmpty()) {
        historySymbol = HistorySymbolOfFileName(quotePath);
        if (historySymbol.isEmpty())
            return ToolFailure(QStringLiteral("%1: a price history of one security whose name "
                                              "gives no symbol; name it with --symbol S")
                                   .arg(quotePath));
    }
    BatchPriceStore target =
        PrepareBatchPriceStore(commandLine, environment, QStringLiteral("import-quotes"));
    if (!target.error.isEmpty())
        return ToolFailure(target.error, target.err);
    ToolRun run;
    run.err = target.err;
    const QString dataPath = target.dataPath;
    const QuoteFileReading reading = ReadPriceFileLines(quoteLines, historySymbol);
    // A long history's text is not needed once read.
    quoteLines = QStringList();
    QStringList out;
    out.append(QStringLiteral("%1: %2").arg(quotePath, QuoteFileKindText(reading.kind)) +
               (kind == QuoteFileKind::PriceHistory ? QStringLiteral(" (%1)").arg(historySymbol)
                : reading.headerLine > 0 ? QStringLiteral(" (line %1)").arg(reading.headerLine)
                                         : QString()));
    const QDate today = environment.today.isValid() ? environment.today : QDate::currentDate();
    const QDateTime now =
        environment.now.isValid() ? environment.now : QDateTime::currentDateTime();
    LongTask importing;
    PriceStoreRun store;
    importing.Run([&](LongTask& task) {
        store = StorePricesInFiles(
            home.dir, dataPath, reading,
            PriceOrigin{PriceSource::Import, QFileInfo(quotePath).absoluteFilePath()}, today, now,
            commandLine.dryRun, task);
        return store.import.result;
    });
    const QuoteImport& import = store.import;
    if (!import.result)
        return ToolFailure(import.result.error, run.err);
    for (qsizetype i = 0; i < reading.lines.size(); ++i) {
        // The older lines of a history are kept in the price history only.
        if (!reading.lines[i].historyOnly)
            out.append(LineText(reading.lines[i], import.lineMatches.value(i) > 0));
    }
    if (reading.truncated)
        out.append(LineLimitText);
    out += QuoteImportCountLines(import);
    if (commandLine.dryRun)
        out.append(QStringLiteral("Dry run: nothing was written."));
    for (const QString& problem : store.warnings)
        run.err += ErrorLine(QStringLiteral("warning: ") + problem);
    if (!store.history)
        run.err += ErrorLine(QStringLiteral("warning: the prices are stored, but the price "
                                            "history could not keep them: ") +
                             store.history.error);
    run.out = (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    return run;
}
