// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/price_store.h"

#include <QFile>
#include <QFileInfo>

#include "app/batch_quotes.h"
#include "app/portfolio_model.h"
#include "core/blank_trimming.h"
#include "pricing/symbol_database.h"
#include "records/investment_file.h"
#include "records/investment_record.h"
#include "records/number_text.h"

namespace {

// Stores a set of quotes in a fixed order: the symbol database, then the investments' data file,
// then the price history. One path works through an open portfolio and database, the other on both
// files' bytes held in memory. Both import the quote lines into a SymbolTable first and return
// before saving when that fails, and both take the investments' prices from that table rather than
// from the quotes. The history is reached only after both saves succeeded, and its outcome is kept
// apart in run.history.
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

// The history's part of a store, after the files took the prices.
void RecordHistory(PriceStoreRun& run, const QString& homeDir, const QuoteFileReading& quotes,
                   const SymbolTable& table, const PriceOrigin& origin, const QDate& today,
                   const QDateTime& now) {
    const QList<HistoryPrice> prices = HistoryPricesOf(quotes, table, origin, today, now);
    // With no price to record, run.history and run.historyAdded keep their initial values.
    if (prices.isEmpty())
        return;
    run.history = RecordPriceHistory(homeDir, prices, &run.historyAdded);
}

// A store stopped on request writes nothing at all, unlike the import that
// keeps the lines before the cancel.
FileResult StoreStopped(const FileResult& result) {
    // A success or any other failure passes through with its own code and text.
    if (result.code != FileCode::Cancelled)
        return result;
    return LongTask::Cancelled(QStringLiteral("The prices were not stored: the store was stopped "
                                              "before anything was written."));
}

} // namespace

QString PriceOriginComment(const PriceOrigin& origin, const QDate& today) {
    // NumberText puts a blank before the month, so two blanks follow the colon, as in "on:
    // 6/17/1993"; day and year go in plain.
    if (origin.source == PriceSource::Fetch)
        return QStringLiteral("Updated Online from: ") + origin.name + QStringLiteral(" on: ") +
               NumberText(today.month()) + QLatin1Char('/') + QString::number(today.day()) +
               QLatin1Char('/') + QString::number(today.year());
    return ImportedPriceComment(origin.name, today);
}

QList<HistoryPrice> HistoryPricesOf(const QuoteFileReading& quotes, const SymbolTable& table,
                                    const PriceOrigin& origin, const QDate& today,
                                    const QDateTime& learnt) {
    QList<HistoryPrice> prices;
    // A symbol is looked up once, however many lines a history gives it.
    QHash<QString, bool> held;
    for (const QuoteLine& line : quotes.lines) {
        if (line.skip != QuoteSkip::None)
            continue;
        auto found = held.constFind(line.symbol);
        // The answer is kept for absent symbols too, so 500 lines of one symbol search the table
        // once whether or not it is there.
        if (found == held.constEnd())
            found = held.insert(line.symbol, !table.Find(line.symbol).isEmpty());
        if (!*found)
            continue;
        HistoryPrice price;
        price.symbol = WithoutSurroundingBlanks(line.symbol);
        // The line's own date wins, then the header's, then today. An undated line under a header
        // of 6/17/1993 is recorded for that day even when it is imported on 6/20/1993.
        price.date = line.date.isValid()           ? line.date
                     : quotes.headerDate.isValid() ? quotes.headerDate
                                                   : today;
        price.price = line.price;
        price.high = line.high;
        price.low = line.low;
        price.source = origin.source;
        price.origin = origin.name;
        price.learnt = learnt;
        prices.append(price);
    }
    return prices;
}

PriceStoreRun SaveImportedTable(PortfolioModel& portfolio, SymbolDatabase& database,
                                const QString& homeDir, const SymbolTable& table,
                                const QuoteFileReading& quotes, const QuoteImport& imported,
                                const PriceOrigin& origin, const QDate& today,
                                const QDateTime& now) {
    PriceStoreRun run;
    run.import = imported;
    // A failed import, or one that matched nothing, goes back as it came: neither file is saved
    // and no history is recorded.
    if (!run.import.result || run.import.symbolsMatched == 0)
        return run;
    // The matches so far exist only in the table in memory. When the save fails, their count and
    // list are cleared so that the caller does not report symbols as updated.
    if (run.import.result = database.SaveTable(table); !run.import.result) {
        run.import.symbolsMatched = 0;
        run.import.updatedSymbols.clear();
        return run;
    }
    InvestmentUpdate update;
    // The lambda fills update while Change runs it, and hands update.result back to Change.
    // Change's own answer, not update.result, becomes the run's result and decides whether the
    // history is recorded.
    const FileResult changed = portfolio.Change([&](InvestmentFile& file) {
        update = UpdateInvestmentsFromDatabase(table, file, portfolio.RecordCount());
        return update.result;
    });
    run.import.recordsUpdated = update.recordsUpdated;
    run.import.updated = std::move(update.updated);
    run.import.result = changed;
    // Only prices both files took: one the data file lacks (a failed save,
    // a file changed outside) waits for the import that copies it in.
    if (changed)
        RecordHistory(run, homeDir, quotes, table, origin, today, now);
    return run;
}

PriceStoreRun StorePricesInPortfolio(PortfolioModel& portfolio, SymbolDatabase& database,
                                     const QString& homeDir, const QuoteFileReading& quotes,
                                     const PriceOrigin& origin, const QDate& today,
                                     const QDateTime& now, LongTask& task) {
    SymbolTable table;
    if (FileResult read = database.ReadTable(table); !read) {
        PriceStoreRun failed;
        failed.import.result = read;
        return failed;
    }
    // This alters only the table in memory, so returning below after a failure or a cancel leaves
    // the database as it was.
    const QuoteImport imported = ImportQuoteLines(quotes, table, today, origin, task);
    if (!imported.result) {
        PriceStoreRun stopped;
        stopped.import = imported;
        stopped.import.result = StoreStopped(imported.result);
        return stopped;
    }
    return SaveImportedTable(portfolio, database, homeDir, table, quotes, imported, origin, today,
                             now);
}

PriceStoreRun StorePricesInFiles(const QString& homeDir, const QString& dataPath,
                                 const QuoteFileReading& quotes, const PriceOrigin& origin,
                                 const QDate& today, const QDateTime& now, bool dryRun,
                                 LongTask& task) {
    PriceStoreRun run;
    // The store works on the files' content in memory, so that a dry run
    // writes nothing and a real one replaces each file whole.
    QString error;
    const QByteArray symbolsBefore = Contents(SymbolDatabasePath(homeDir), error);
    // The data file is read only when the database could be, so error holds the first failure. An
    // empty file is not an error here; it is dealt with by the record count below.
    QByteArray records = error.isEmpty() ? Contents(dataPath, error) : QByteArray();
    if (!error.isEmpty()) {
        run.import.result = FileResult::failure(error + QStringLiteral("; nothing was changed"));
        return run;
    }
    // As the file is opened for the records it takes: whole records of the
    // current format only.
    const qsizetype wholeRecords = records.size() / InvestmentRecord::Length;
    // The order of these tests matters: first() may only be called once at least one whole record
    // is known to be there. Three records and one stray byte leave a remainder of 1, so
    // recordCount becomes 0 and not 3; a different marker in the first record does the same.
    const bool current =
        records.size() % InvestmentRecord::Length == 0 && wholeRecords > 0 &&
        DecodeInvestmentRecord(records.first(InvestmentRecord::Length)).FormatMarker ==
            InvestmentRecord::CurrentFormatMarker;
    const int recordCount = current ? static_cast<int>(wholeRecords) : 0;

    SymbolTable table(symbolsBefore);
    // From here to the save, table and records change in memory only, so a dry run reports the
    // counts a real store would reach at that point.
    run.import = ImportQuoteLines(quotes, table, today, origin, task);
    if (run.import.result && run.import.symbolsMatched > 0) {
        InvestmentUpdate update = UpdateInvestmentsInContent(table, records, recordCount);
        run.import.recordsUpdated = update.recordsUpdated;
        run.import.updated = std::move(update.updated);
        run.import.result = update.result;
    }
    if (!run.import.result) {
        run.import.result = StoreStopped(run.import.result);
        // The text for a cancel already says that nothing was written, so only other failures get
        // the suffix.
        if (run.import.result.code != FileCode::Cancelled)
            run.import.result.error += QStringLiteral("; nothing was changed");
        return run;
    }
    if (dryRun || run.import.symbolsMatched == 0)
        return run;
    if (const FileResult saved =
            SaveImportedFiles(homeDir, dataPath, table.Content(), records, run.warnings);
        !saved) {
        run.import.result = saved;
        // A database that holds the prices (the data file's save failed)
        // keeps them for the next import; the history waits for that one.
        return run;
    }
    RecordHistory(run, homeDir, quotes, table, origin, today, now);
    return run;
}
