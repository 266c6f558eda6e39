// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "core/save_file.h"
#include "records/investment_record.h"
#include "records/money.h"

class InvestmentFile;
class QIODevice;

// One symbol of the current-price database as the file stores it: 252 bytes,
// fields at fixed offsets, little-endian, text in Windows-1252 padded with
// blanks.
struct SymbolRecord {
    static constexpr int Length = 252;

    QString Symbol;         // text*6 at 0; upper case, left-aligned
    Money CurrentPrice;     // 6
    Money DividendPerShare; // 14
    Money EarningsPerShare; // 22
    qint16 PriceYear = 0;   // 30; 0 = never updated
    qint16 PriceMonth = 0;  // 32
    qint16 PriceDay = 0;    // 34
    Money HighPrice;        // 36; 0 = not set
    Money LowPrice;         // 44; 0 = not set
    QString Comment;        // text*200 at 52; blank = none

    bool operator==(const SymbolRecord&) const = default;
};

// The database holds at most this many symbols; the window that adds them
// enforces it.
inline constexpr int MaximumSymbols = 200;

// The database's own name; it lives in the program's home, as every file
// the program names without a folder does.
inline constexpr char SymbolDatabaseFileName[] = "TYCPrice.CPD";
// The database of the home programDir.
QString SymbolDatabasePath(const QString& programDir);

// Exactly SymbolRecord::Length bytes.
QByteArray EncodeSymbolRecord(const SymbolRecord& record);
// bytes must hold at least SymbolRecord::Length bytes.
SymbolRecord DecodeSymbolRecord(const QByteArray& bytes);

// A fresh record: the symbol, zeros everywhere and "Enter Comment Here:".
SymbolRecord NewSymbolRecord(const QString& symbol);

// An entered symbol as stored: at most its first 6 characters, without
// leading and trailing blanks, in upper case. Empty means "no symbol".
QString NormalizeSymbol(const QString& entered);

// Symbols match when they are equal after leading and trailing blanks are
// removed on both sides; letter case counts.
bool SameSymbol(const QString& a, const QString& b);

// Records on any device: record n (from 1) occupies bytes (n - 1) x 252 on.
// Tests use these with in-memory buffers and failing devices.
int CountSymbols(const QIODevice& device);
std::optional<SymbolRecord> ReadSymbol(QIODevice& device, int n);
FileResult WriteSymbol(QIODevice& device, int n, const SymbolRecord& record);

// The whole database in memory, for a run that looks every symbol up and
// changes several (an import): read in one go, symbols compared as stored
// before a record is decoded, changes kept here until they are saved in one
// go. A partial record at the end travels with the content unchanged.
class SymbolTable {
public:
    SymbolTable() = default;
    explicit SymbolTable(QByteArray content);

    // Whole records only.
    int Count() const;
    // Record n, 1..Count().
    SymbolRecord Read(int n) const;
    // Record n as Read decodes it but for its comment, which is left empty:
    // what an import looks at and copies into the investments, without the
    // decoding of 200 characters it never shows.
    SymbolRecord ReadWithoutComment(int n) const;
    // Over record n, 1..Count().
    void Write(int n, const SymbolRecord& record);
    // The numbers of the records carrying the symbol (SameSymbol), in order.
    QList<int> Find(const QString& symbol) const;
    const QByteArray& Content() const { return m_content; }
    // Whether a write changed a byte since the content was read.
    bool Changed() const { return m_changed; }

private:
    void IndexSymbols() const;

    QByteArray m_content;
    bool m_changed = false;
    // Made at the first Find and again after a write that changed a symbol:
    // the records by their stored symbol without its blanks, for the symbols
    // stored in ASCII (which is what they decode to), and the records whose
    // symbols hold other bytes, which Find decodes.
    mutable bool m_indexed = false;
    mutable QHash<QByteArray, QList<int>> m_asciiSymbols;
    mutable QList<int> m_otherSymbols;
};

// The symbol database, open for reading and writing 252-byte records while a
// current-pricing window is open.
class SymbolDatabase {
public:
    explicit SymbolDatabase(const QString& path);
    ~SymbolDatabase();
    SymbolDatabase(const SymbolDatabase&) = delete;
    SymbolDatabase& operator=(const SymbolDatabase&) = delete;

    // Opens the file for reading and writing, creating it empty when absent.
    FileResult OpenSymbolDatabase();
    void Close();
    bool IsOpen() const;
    QString Path() const;

    // File length / 252, whole records only; a partial tail is ignored.
    int CountSymbols() const;
    // Record n, 1..CountSymbols(); nothing when it cannot be read.
    std::optional<SymbolRecord> ReadSymbol(int n) const;
    // Every record in one read of the file.
    FileResult ReadTable(SymbolTable& table) const;
    // The table's content as the database, in one save (as WriteSymbol
    // saves) when a write changed it; otherwise nothing is written.
    FileResult SaveTable(const SymbolTable& table);
    // How often the file was read since it was opened, a record or the
    // whole: an import reads it once, whatever its number of lines.
    int FileReads() const { return m_fileReads; }
    // Writes over record n; n = CountSymbols() + 1 appends. The whole file is
    // saved anew, so a crash or a full disk leaves the old record or the new
    // one, and the new one is synced before success; a write that changes
    // no byte saves nothing.
    FileResult WriteSymbol(int n, const SymbolRecord& record);
    // The number of the first record carrying the symbol (compared trimmed,
    // letter case counting), or 0.
    int FindSymbol(const QString& symbol) const;
    // Appends NewSymbolRecord(symbol) unless the symbol is blank or already
    // present; newNumber, when given, receives the appended record's number
    // or 0 when nothing was added.
    FileResult AddSymbol(const QString& symbol, int* newNumber = nullptr);
    // Removes every record carrying the symbol, keeping the others in order.
    // The kept records replace the file in one rename, so an interruption
    // leaves the old database or the new one and nothing else enters it.
    FileResult RemoveSymbol(const QString& symbol);
    // Ascending order of the trimmed symbols (byte order); every other field
    // travels with its symbol. The sorted file replaces the old in one rename.
    FileResult SortSymbols();
    // Saves an empty file over the database (SaveWholeFile; emptied in
    // place where its folder may not be written) and opens it again: the old
    // symbols or none at every moment, synced before success.
    FileResult InitializeSymbolDatabase();

private:
    FileResult replaceContent(const QByteArray& content);

    QString m_path;
    std::unique_ptr<QFile> m_file;
    mutable int m_fileReads = 0;
};

// Opens the database at path, counts its symbols and closes it again; a
// missing file is created empty and counts 0, as does one that cannot be
// opened.
int CountSymbolsInFile(const QString& path);

// An investment still held: not bought yet (a short sale) or not sold yet.
// Only these take part in symbol assignment and count as a symbol's holders.
bool IsOpenInvestment(const InvestmentRecord& record);

// What the symbol's current data gives an investment that carries it:
// current price, price date, P/E ratio (price / earnings, 0 without earnings)
// and dividend yield (dividend / price, 0 without a price).
InvestmentPrice PriceFromSymbol(const SymbolRecord& symbol);

// Copies PriceFromSymbol into an investment record that carries the symbol.
// Returns whether the record carries it; a record that does not is left
// alone.
bool ApplySymbolToRecord(const SymbolRecord& symbol, InvestmentRecord& record);

// ApplySymbolToRecord for records 1..recordCount of the data file, writing
// back every one that carries the symbol in one save of the file. Returns
// the number of records written. A record that cannot be read ends the
// reading (those before it are still written); it, or a failed save (then
// nothing was written), is reported through result when given.
int ApplySymbolToInvestments(const SymbolRecord& symbol, InvestmentFile& file, int recordCount,
                             FileResult* result = nullptr);
