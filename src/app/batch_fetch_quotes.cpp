// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch_fetch_quotes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <optional>

#include "app/batch_data_files.h"
#include "app/batch_home_lock.h"
#include "app/batch_quotes.h"
#include "core/save_file.h"
#include "pricing/price_store.h"
#include "pricing/quote_fetch.h"
#include "pricing/quote_file.h"
#include "pricing/quote_source.h"
#include "pricing/symbol_database.h"
#include "records/investment_record.h"
#include "system/http_client.h"

namespace {

// Fetches the prices of a home's symbols over the network and stores them in its files. The
// source, its key, the data file and the symbol database are settled first, so a mistake in any of
// them ends the command before a request is made. A real run then takes the write lock and
// finishes an interrupted import, while a dry run skips both. The fetch runs in an event loop
// until it is finished, and its reading goes on to the price store. Warnings gather along the way
// and go out with whichever result ends the command.
QByteArray Contents(const QString& path, QString& error) {
    QFile file(path);
    // Sets error only on failure and never clears it, so the caller must pass in an empty string.
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    QByteArray bytes = file.readAll();
    // readAll() returns what it got and does not itself tell a failed read from the end of the
    // file, so the error state is asked afterwards.
    if (file.error() != QFileDevice::NoError)
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return bytes;
}

// Runs the fetch to its end in an event loop of its own: each symbol's
// outcome into results, and the prices it got; nothing when the program has
// no network client.
std::optional<QuoteFileReading> Fetch(const QuoteSource& source, const QString& key,
                                      const QStringList& symbols, const QDate& today,
                                      QList<SymbolFetch>& results) {
    // A command of the command line runs without an application object;
    // the network needs one for its events.
    std::unique_ptr<QCoreApplication> application;
    // Static because QCoreApplication keeps referring to argc and argv for as long as it lives;
    // the array ends in a null pointer as argv must.
    static int argc = 1;
    static char name[] = "tallyport";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object at a time, so an existing one is used. One made here is
    // declared before the client and the fetch and is therefore destroyed after them.
    if (!QCoreApplication::instance())
        application = std::make_unique<QCoreApplication>(argc, argv);
    const std::unique_ptr<HttpClient> client = MakeHttpClient();
    if (!client)
        return std::nullopt;
    const FetchLimits limits = FetchLimitsOf(source);
    // The client is passed by reference and is declared earlier, so it outlives the fetch.
    QuoteFetch fetch(*client, source, key, symbols, today, limits);
    QEventLoop loop;
    // Set before Start so that an end reached during Start is not missed.
    fetch.Watch({.finished = [&loop](const QuoteFetch&) { loop.quit(); }});
    fetch.Start();
    // A fetch that ended inside Start has already called quit() on a loop that was not running,
    // which has no effect; exec() would then wait for a second call that never comes.
    if (!fetch.Finished())
        loop.exec();
    results = fetch.Results();
    return FetchedQuotes(fetch);
}

} // namespace

// A partly successful fetch is stored and reported with a warning; the command fails over the
// fetch only when no symbol at all was updated.
ToolRun RunFetchQuotesCommand(const CommandLine& commandLine, const HomeEnvironment& environment) {
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result)
        return ToolFailure(home.result.error);
    QuoteSourceList sources;
    if (const FileResult read = ReadQuoteSourcesFile(home.dir, sources); !read)
        return ToolFailure(read.error);
    QByteArray warnings;
    // A problem in the sources file does not end the command, since the source wanted may still be
    // usable. as_const keeps the loop from detaching the shared list.
    for (const QString& problem : std::as_const(sources.problems))
        warnings +=
            ErrorLine(QStringLiteral("warning: %1: %2").arg(QuoteSourcesPath(home.dir), problem));
    const QuoteSource* source = ChooseQuoteSource(sources, commandLine.quoteSource);
    if (!source) {
        // No source has two causes that need different advice: the name given matches none, or no
        // name was given and there is none to choose.
        if (!commandLine.quoteSource.isEmpty())
            return ToolFailure(QStringLiteral("%1 names no quote source \"%2\"")
                                   .arg(QuoteSourcesPath(home.dir), commandLine.quoteSource),
                               warnings);
        return ToolFailure(QStringLiteral("no quote source is set up: write one into %1 (see "
                                          "tallyport --help)")
                               .arg(QuoteSourcesPath(home.dir)),
                           warnings);
    }
    QString key;
    // A source that needs no key leaves the string empty and never touches the keys file. For the
    // others, a failed read and a successful read without an entry are told apart.
    if (source->NeedsKey()) {
        if (const FileResult read = ReadQuoteKey(home.dir, source->name, key); !read)
            return ToolFailure(read.error, warnings);
        if (key.isEmpty())
            return ToolFailure(QStringLiteral("%1 holds no key for the quote source \"%2\", "
                                              "whose address needs one")
                                   .arg(QuoteKeysPath(home.dir), source->name),
                               warnings);
    }

    DefaultDataFile chosen;
    chosen.path = commandLine.file;
    if (chosen.path.isEmpty())
        chosen =
            ActiveDataFileOfHome(commandLine, environment, QStringLiteral("fetch the prices for"),
                                 QStringLiteral("priced"));
    if (!chosen.warning.isEmpty())
        warnings += ErrorLine(chosen.warning);
    if (!chosen.error.isEmpty())
        return ToolFailure(chosen.error, warnings);
    const QString dataPath = chosen.path;
    // Checked before the network is used, so an unusable data file costs no requests.
    if (const QString problem = CurrentDataFileProblem(dataPath); !problem.isEmpty())
        return ToolFailure(problem, warnings);
    const QString databasePath = SymbolDatabasePath(home.dir);
    // QFileInfo gives size 0 for a missing file, so this one comparison covers a missing database,
    // an empty one and one shorter than a single record.
    if (QFileInfo(databasePath).size() < SymbolRecord::Length)
        return ToolFailure(
            QStringLiteral("%1: holds no symbols; you must first define your investment "
                           "symbols (Current, Define Investment Symbols)")
                .arg(databasePath),
            warnings);

    ToolRun run;
    // From here on run.err holds the warnings gathered so far, and later failures pass it on so
    // that a warning from the interrupted import is not lost.
    run.err = warnings;
    // Declared outside the branch so that a lock once taken lasts through the fetch and the
    // storing, not just the clean-up.
    BatchHomeLock lock;
    // A dry run must change nothing, and both the clean-up and the finishing of an import change
    // files.
    if (!commandLine.dryRun) {
        lock = LockForWriting(home.dir, {dataPath}, QStringLiteral("fetch-quotes"));
        if (lock.Refused())
            return ToolFailure(lock.Refusal(), warnings);
        // As import-quotes: what killed saves left, and the second half of
        // an import interrupted between its two saves.
        for (const QString& written : {databasePath, dataPath, ImportJournalPath(home.dir)})
            RemoveStaleSaveFilesOf(written);
        // Failing to finish the earlier import is only a warning; the new fetch goes ahead.
        if (const FileResult done = FinishInterruptedImport(home.dir, dataPath); !done)
            run.err += ErrorLine(QStringLiteral("warning: the prices of an interrupted import "
                                                "could not be copied into its data file: ") +
                                 done.error);
    }
    QString error;
    const SymbolTable table(Contents(databasePath, error));
    // The table was built from whatever could be read, so it must not be used before this check.
    if (!error.isEmpty())
        return ToolFailure(error, run.err);

    // A valid date or time in the environment takes the place of the clock. Both are fixed before
    // the fetch, so one that runs past midnight still stores its prices under the day it began.
    const QDate today = environment.today.isValid() ? environment.today : QDate::currentDate();
    const QDateTime now =
        environment.now.isValid() ? environment.now : QDateTime::currentDateTime();
    QList<SymbolFetch> results;
    const std::optional<QuoteFileReading> fetched =
        Fetch(*source, key, SymbolsToFetch(table), today, results);
    // Empty means that there is no network client. A fetch that ran and got no price does return a
    // reading and is handled by the count below.
    if (!fetched)
        return ToolFailure(QStringLiteral("this program has no network; reinstall Tallyport"),
                           run.err);
    const QuoteFileReading& quotes = *fetched;
    QStringList out;
    out.append(QStringLiteral("%1: %2").arg(source->name, ShownTemplate(*source)));
    for (const SymbolFetch& fetch : results)
        out.append(SymbolFetchText(fetch));
    out.append(FetchSummaryText(results));
    const auto failed = std::count_if(results.begin(), results.end(), [](const SymbolFetch& f) {
        return f.outcome != FetchOutcome::Updated;
    });
    // Also true when there were no symbols to fetch, as 0 equals 0. The result is built by hand
    // instead of with ToolFailure so that the line for each symbol still reaches standard output.
    if (failed == results.size()) {
        run.out = (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        run.exitStatus = 1;
        run.err += ErrorLine(QStringLiteral("no price could be fetched; nothing was changed"));
        return run;
    }

    LongTask storing;
    PriceStoreRun store;
    // Run's own return value is not needed, because the lambda leaves the same result in store,
    // where it is tested next.
    storing.Run([&](LongTask& task) {
        store = StorePricesInFiles(home.dir, dataPath, quotes,
                                   PriceOrigin{PriceSource::Fetch, source->name}, today, now,
                                   commandLine.dryRun, task);
        return store.import.result;
    });
    if (!store.import.result)
        return ToolFailure(store.import.result.error, run.err);
    out.append(QStringLiteral("%1 investment records updated").arg(store.import.recordsUpdated));
    if (commandLine.dryRun)
        out.append(QStringLiteral("Dry run: nothing was written."));
    for (const QString& problem : std::as_const(store.warnings))
        run.err += ErrorLine(QStringLiteral("warning: ") + problem);
    // The prices are already stored by now, so a history that could not be written does not undo
    // the command or make it fail.
    if (!store.history)
        run.err += ErrorLine(QStringLiteral("warning: the prices are stored, but the price "
                                            "history could not keep them: ") +
                             store.history.error);
    // With 3 of 12 symbols failed, the warning reads "3 of 12 symbols could not be fetched; the
    // others were stored", or "not stored (dry run)" at its end.
    if (failed > 0)
        run.err += ErrorLine(
            QStringLiteral("warning: %1 of %2 symbols could not be fetched; the others were %3")
                .arg(failed)
                .arg(results.size())
                .arg(commandLine.dryRun ? QStringLiteral("not stored (dry run)")
                                        : QStringLiteral("stored")));
    run.out = (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    return run;
}
