// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/file_result.h"
#include "core/long_task.h"
#include "pricing/price_history.h"
#include "pricing/quote_file.h"

class PortfolioModel;
class SymbolDatabase;
class SymbolTable;

// Storing a set of prices, as the price import stores a quote file's: into
// the symbol database (every record of a symbol, exact match), from it into
// every investment carrying a priced symbol, and into the price history.
// The import window, import-quotes and the online quote source all store
// through here. The prices are QuoteLines (pricing/quote_file.h) in a
// QuoteFileReading, as the readers of pricing/price_csv_reader.h give them;
// a quote source builds one reading of the prices it got.
//
// Order: the symbol database is saved, then the data file (each one
// whole-file save, so each holds its old content or its new one), and only
// then the history, in a transaction of its own. A crash between them can
// cost the history a price, but the history never holds a price that the
// files did not get.

// Where the prices come from, for the symbols' comment and the history.
struct PriceOrigin {
    PriceSource source = PriceSource::Import;
    QString name; // the quote file's full path, or the quote source's name
};

// The comment a symbol priced from origin gets on the day: for an import
// ImportedPriceComment ("Updated from External File: <file> on:  6/17/1993"),
// for a fetch "Updated Online from: <name> on:  6/17/1993".
QString PriceOriginComment(const PriceOrigin& origin, const QDate& today);

// The history the quotes give once imported into table: every priced line
// (historyOnly ones included) whose symbol the table holds, with the line's
// date, else today.
QList<HistoryPrice> HistoryPricesOf(const QuoteFileReading& quotes, const SymbolTable& table,
                                    const PriceOrigin& origin, const QDate& today,
                                    const QDateTime& learnt);

// What a store did.
struct PriceStoreRun {
    // The counts, the symbols and investments updated, and the result of the
    // files (the symbol database and the data file).
    QuoteImport import;
    // The history's own result and the rows it added: when it failed, the
    // files still hold the prices (the user is told, nothing is undone).
    FileResult history;
    int historyAdded = 0;
    // What went wrong once the prices were stored (a folder that could not
    // be synced, a journal that could not be removed).
    QStringList warnings;
};

// The window's store: the quotes into the open database (read once, saved
// once, nothing when no symbol matched), then through the portfolio into its
// data file (one save: a refusal with changedOutside is in
// import.result, for ReadAgainAfterRefusal), then the history of homeDir.
// A failed database save stores nothing anywhere. The task's steps are the
// quotes' lines; a cancel stops before the next line, before anything is
// saved, and stores nothing.
PriceStoreRun StorePricesInPortfolio(PortfolioModel& portfolio, SymbolDatabase& database,
                                     const QString& homeDir, const QuoteFileReading& quotes,
                                     const PriceOrigin& origin, const QDate& today,
                                     const QDateTime& now, LongTask& task);

// The same after the lines were imported into table by the caller
// (ImportQuoteLines, or a window that walks the lines itself): the table
// saved, the investments updated, the history recorded.
PriceStoreRun SaveImportedTable(PortfolioModel& portfolio, SymbolDatabase& database,
                                const QString& homeDir, const SymbolTable& table,
                                const QuoteFileReading& quotes, const QuoteImport& imported,
                                const PriceOrigin& origin, const QDate& today,
                                const QDateTime& now);

// The commands' store, on the files of the home: the symbol database of
// homeDir and the data file dataPath are read into memory, the quotes
// imported into them, and (unless dryRun, and only when a symbol matched)
// each saved whole with import-quotes' journal around the pair, then the
// history recorded. The caller holds the home's lock and the data file's
// (LockForWriting) unless dryRun, and has finished an interrupted import
// (FinishInterruptedImport). recordCount is the data file's usable count.
PriceStoreRun StorePricesInFiles(const QString& homeDir, const QString& dataPath,
                                 const QuoteFileReading& quotes, const PriceOrigin& origin,
                                 const QDate& today, const QDateTime& now, bool dryRun,
                                 LongTask& task);
