// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/file_result.h"
#include "core/long_task.h"
#include "records/money.h"

class InvestmentFile;
class SymbolDatabase;
class SymbolTable;
struct PriceOrigin;

// Quote files are plain text saved from an on-line quote service: a header
// line naming the service (Prodigy or DTN), then one line per security with
// the symbol in columns 1-10 and the last price in the service's columns.
// A file without such a header is read with default columns.
//
// Everything here is window-free: the import window, the tests and the
// command line read and import quote files through these functions alone.

// PriceList and PriceHistory are today's CSV files (pricing/price_csv_reader.h).
enum class QuoteFileKind { Prodigy, DTN, Unknown, PriceList, PriceHistory };

// At most this many lines are searched for the header, and at most this many
// data lines are read after it.
inline constexpr int QuoteLineLimit = 110;

// Why a data line gave no price.
enum class QuoteSkip {
    None,     // the line gave a symbol and a price
    NoSymbol, // columns 1-10 are blank, or the line is a copyright notice ("COPYRI...")
    NoPrice,  // the price field does not read as a price above 0
    NoDate,   // a CSV line whose date does not read as a date
};

struct QuoteLine {
    int lineNumber = 0; // in the file, counted from 1
    QString symbol;     // as the file spells it, without blanks; letter case kept
    Money price;        // 0 unless skip is None
    QuoteSkip skip = QuoteSkip::None;
    // The price's date as the file gives it (a history line's date, a price
    // list's Date column, the date in an old kind's header); invalid when
    // the file gives none, and the import's day is taken.
    QDate date = {};
    // The day's high and low where the file gives them; 0 when it does not.
    Money high = {};
    Money low = {};
    // An older line of a price history: kept in the price history, but not
    // the symbol's current price (the latest line is).
    bool historyOnly = false;

    bool operator==(const QuoteLine&) const = default;
};

struct QuoteFileReading {
    QuoteFileKind kind = QuoteFileKind::Unknown;
    int headerLine = 0;     // the line that named the service; 0 for an unknown file
    QList<QuoteLine> lines; // every data line read, skipped ones included, in file order
    bool truncated = false; // more than QuoteLineLimit data lines: the rest were not read
    // The date the header of a Prodigy or DTN file carries ("Saved
    // 06/17/1993"), the date of every line without its own; invalid when it
    // has none.
    QDate headerDate;
};

// Reads the lines of a quote file of the old kinds (without their line
// breaks); ReadPriceFileLines (pricing/price_csv_reader.h) reads any kind.
// The header is the first of the first QuoteLineLimit lines that contains
// "PRODIGY" or "DTN", in any letter case; "PRODIGY" wins when a line holds
// both. Data lines are those after the header (from line 1 without one).
// The first date written m/d/yyyy (or m/d/yy) in the lines up to the header
// line is the headerDate, the date of every data line (the lines' own date
// stays invalid).
//   symbol: columns 1-10 without surrounding blanks, then at most 6 characters
//           of that, again without blanks;
//   price:  Prodigy columns 10-24, DTN 28-36, unknown 10-22, read by QuotePrice.
QuoteFileReading ReadQuoteLines(const QStringList& lines);

// The symbol of a data line, or an empty text when the line has none (blank
// columns 1-10, or a symbol beginning "COPYRI" in any letter case).
QString QuoteSymbol(const QString& line);

// The price a price field gives: its leading number (the part before the
// first blank when it has one), plus the fraction "n/d" that follows the
// first blank, so "112 3/8" is 112.375 and "45.25" is 45.25. A field that
// is nothing but a fraction ("3/8") is that fraction. A fraction with a zero
// or missing denominator, or one that is not two whole numbers, adds
// nothing. Nothing when the result is not above 0 ("0.00", "N/A", "-2") or
// is beyond the largest amount a record may carry.
std::optional<Money> QuotePrice(const QString& field);

// The lines of a quote file's bytes, without their line breaks (CR LF or LF):
// Windows-1252 text, or UTF-8 when the bytes are valid UTF-8.
QStringList QuoteFileLinesOf(const QByteArray& bytes);

// The lines of the file at path, without their line breaks (CR LF or LF).
// Windows-1252 text, or UTF-8 when the file is valid UTF-8. A file of more
// than MostQuoteFileBytes is refused: its cut last line could give a wrong
// price, and a price history's latest line may be its last.
inline constexpr qint64 MostQuoteFileBytes = 32 * 1024 * 1024;
FileResult ReadQuoteFileLines(const QString& path, QStringList& lines);

// --- the import ------------------------------------------------------------

// The comment a symbol gets from an import on the given day:
// "Updated from External File: <file> on:  6/17/1993".
QString ImportedPriceComment(const QString& importFileName, const QDate& today);

// One symbol and price of the quote file into the symbol database: every
// record whose symbol equals it exactly (letter case counts) gets the price,
// today as its date and the import comment; the high rises to the price, the
// low falls to it, and a low of 0 (not set) becomes the price. Returns the
// number of records matched and written; updatedSymbols receives the symbol
// of each. A write failure stops it and is reported through result.
int ImportQuotePrice(SymbolDatabase& database, const QString& symbol, Money price,
                     const QDate& today, const QString& importFileName,
                     QStringList* updatedSymbols = nullptr, FileResult* result = nullptr);
// The same on the database read into memory, which a whole import saves
// once at its end.
int ImportQuotePrice(SymbolTable& table, const QString& symbol, Money price, const QDate& today,
                     const QString& importFileName, QStringList* updatedSymbols = nullptr);
// A line's price into the database in memory, as ImportQuotePrice does, but
// dated as the line is (today when it carries no date) and with the comment
// given; the high also rises to the line's high and the low falls to its low
// where the line gives them.
int ImportQuoteLine(SymbolTable& table, const QuoteLine& line, const QDate& today,
                    const QString& comment, QStringList* updatedSymbols = nullptr);

// An investment record the update wrote.
struct UpdatedInvestment {
    int recordNumber = 0;
    QString symbol; // the record's symbol, trimmed
    bool open = false;

    bool operator==(const UpdatedInvestment&) const = default;
};

struct InvestmentUpdate {
    // Investment records updated, once for each database symbol they carry.
    int recordsUpdated = 0;
    // Each update, by database record, then by investment record.
    QList<UpdatedInvestment> updated;
    FileResult result;
};

// Copies every symbol of the database into records 1..recordCount of the data
// file (ApplySymbolToRecord): each investment that carries a symbol gets that
// symbol's price, its own price date, the P/E ratio and the yield. A symbol
// the quote file did not name keeps its older date, so no investment claims
// a price of today that is weeks old. A symbol never priced (no update
// date) is left out: it has no data, and its zeros would wipe the price an
// investment carried before the symbol was assigned. The database is only
// read; the investments are written in one save of the data file, so a
// failure leaves every one of them as it was.
InvestmentUpdate UpdateInvestmentsFromDatabase(const SymbolDatabase& database, InvestmentFile& file,
                                               int recordCount);
// The same from the database as an import holds it in memory.
InvestmentUpdate UpdateInvestmentsFromDatabase(const SymbolTable& table, InvestmentFile& file,
                                               int recordCount);

// What one import run did, with the counts the import window shows.
struct QuoteImport {
    int symbolsFound = 0;       // data lines that gave a symbol and a price
    int symbolsMatched = 0;     // database records updated from them (a symbol twice counts twice)
    int recordsUpdated = 0;     // investment records written (0 when nothing matched)
    QStringList updatedSymbols; // database symbols updated, in the order of the lines
    QList<int> lineMatches;     // for each line read, the database records it updated
    QList<UpdatedInvestment> updated; // as InvestmentUpdate::updated
    FileResult result;
};

// An import run over a quote file already read: the database is read once,
// each priced line goes into it (ImportQuotePrice, so the same symbol twice
// is updated twice and the later price stays), and, when at least one
// matched, it is saved once and the whole of it copied into the investments
// (UpdateInvestmentsFromDatabase). With no match nothing is written.
//
// The task's steps are the data lines: it advances to each line, about its
// symbol, as the line begins. A cancel requested meanwhile stops the import
// before the next line (QuoteImportStopped): the database keeps the prices
// of the lines before it, and the investments are not updated.
QuoteImport ImportQuotes(const QuoteFileReading& reading, SymbolDatabase& database,
                         InvestmentFile& file, int recordCount, const QDate& today,
                         const QString& importFileName, LongTask& task);
// The lines alone, into the database held in memory: nothing is read or
// saved. A cancel ends it with QuoteImportStopped, the table holding the
// prices of the lines before.
// Each line goes in with ImportQuoteLine, dated as it is; a historyOnly line
// is a step that stores nothing and is not counted.
QuoteImport ImportQuoteLines(const QuoteFileReading& reading, SymbolTable& table,
                             const QDate& today, const QString& importFileName, LongTask& task);
// The same for prices of any origin (PriceOriginComment gives the comment).
QuoteImport ImportQuoteLines(const QuoteFileReading& reading, SymbolTable& table,
                             const QDate& today, const PriceOrigin& origin, LongTask& task);
// UpdateInvestmentsFromDatabase on a data file's content in memory: the price
// fields of those of its first recordCount records that carry a priced
// symbol are written over their bytes (PutInvestmentPrice), and no other
// byte changes. The file's own update works the same way on its content.
InvestmentUpdate UpdateInvestmentsInContent(const SymbolTable& table, QByteArray& records,
                                            int recordCount);
// The same, watched by nobody.
QuoteImport ImportQuotes(const QuoteFileReading& reading, SymbolDatabase& database,
                         InvestmentFile& file, int recordCount, const QDate& today,
                         const QString& importFileName);
// Why an import stopped on request before line.
FileResult QuoteImportStopped(const QuoteLine& line);
