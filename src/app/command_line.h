// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "app/program_home.h"
#include "core/csv_cells.h"
#include "records/data_file_sort.h"
#include "records/money.h"
#include "reports/record_coverage.h"
#include "system/windows_library.h"

struct BatchReport;
struct IncomeEntry;
struct InvestmentRecord;
struct SymbolRecord;

// Prints a report into a PDF file; empty when done, else the reason. The
// windowed side of the program supplies it.
using ReportPdfWriter = std::function<QString(const BatchReport& report, const QString& path)>;

// What the command line asks for.
enum class Command {
    StartWindows,
    Export,
    ExportSymbols,
    CreateDemo,
    Sort,
    Convert,
    ImportQuotes,
    FetchQuotes,
    ExportPrices,
    ImportTransactions,
    Report,
    ImportIncome,
    ExportIncome,
    Help,
    Version
};

// What export writes: the records byte-faithfully, a spreadsheet of them
// (--spreadsheet), or their transactions (--transactions).
enum class ExportShape { Records, Spreadsheet, Transactions };

// What report prints: the listings and the detail report of the print window,
// and the realised gains of a tax year.
enum class ReportChoice { Index, Analysis, Detail, CurrentPrices, Gains };

// The report asked for: its kind, the records it covers (as the print
// selection windows would choose them), and where it goes.
struct ReportOptions {
    ReportChoice choice = ReportChoice::Index;
    // The report's mode text (ReportModeOf): "IndexALL", "DetailBA",
    // "IndexSS", "IndexPY", "IndexCP", ...
    QString reportMode;
    RecordSelection selection;
    QString pdf;         // --pdf OUT; empty for text on standard output
    bool csv = false;    // --csv: the realised gains as CSV on standard output
    bool income = false; // --income: the income lines of index and detail
};

struct CommandLine {
    Command command = Command::StartWindows;
    QString home;  // --home DIR; empty when not given
    QString file;  // the FILE of export and sort, convert's OLDFILE, or the data file the
                   // windowed program opens; empty for the active data file
    QString error; // a usage error; the command is then not run
    ExportShape shape = ExportShape::Records;
    SortKey sortKey = SortKey::Date; // sort --by
    QString quoteFile;               // import-quotes' QUOTEFILE, import-transactions' TRANSACTIONS
    bool dryRun = false; // import-quotes, fetch-quotes and import-transactions --dry-run
    QString symbol;      // --symbol S: a price history's symbol, export-prices' one
    QString quoteSource; // fetch-quotes --source
    bool bom = false;    // --bom: a CSV begins with the UTF-8 byte-order mark
    ReportOptions report;
};

// Parses the arguments that follow the program's name.
CommandLine ParseCommandLine(const QStringList& arguments);

// Which library the command runs in (system/windows_library.h): the windows
// library for the windowed program and every command that draws (report
// --pdf), the online library for the commands that need Qt Network or libofx
// (fetch-quotes, import-transactions). The executable runs the others with
// QtCore alone, so each command says here which it is; a usage error is told
// without a library.
ProgramLibrary NeededLibrary(const CommandLine& commandLine);

QString UsageText();
QString VersionText();

QByteArray InvestmentCsvHeader();
QByteArray InvestmentCsvLine(int number, const InvestmentRecord& record);
QByteArray SymbolCsvHeader();
QByteArray SymbolCsvLine(int number, const SymbolRecord& record);

// The CSV of a whole file, or the one-line reason it could not be read; a
// partial record at the end of the file gives a warning and is left out.
struct CsvExport {
    QByteArray csv; // empty when the CSV went to an output instead
    QString warning;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// Where an export writes its CSV as the records are read: takes the next
// piece and returns an empty text, or why it could not be written (which
// ends the export with that text as its error).
using CsvOutput = std::function<QString(const QByteArray&)>;
// An investment data file, written to out in pieces as it is read, so a
// large file is never held whole in memory; record 1 must carry the format
// marker 9631. An empty file gives the header line alone. Nothing is written
// when the file cannot be opened or record 1 fails; a failure later ends the
// output part-way.
// The spreadsheet counts the days of open investments to today; the
// transactions come out in date order once the whole file is read, each
// security under one ticker, those of knownSymbols (the symbol database's)
// first. With income (the spreadsheet and the transactions only), each
// carries it as app/export_formats.h says.
CsvExport ExportInvestmentFile(const QString& path, const CsvOutput& out,
                               ExportShape shape = ExportShape::Records, const QDate& today = {},
                               const QSet<QString>& knownSymbols = {},
                               const std::vector<IncomeEntry>* income = nullptr);
// A symbol database.
CsvExport ExportSymbolFile(const QString& path);

// The data file a command works on when no FILE is named: the active data
// file of the home's settings, or the home's Sample.Wat when that file is
// missing, as the windowed program would open it. The warning says when the
// remembered file is there but cannot be used; the error why no file is
// known. verb and done name the command in the texts ("export", "exported").
struct DefaultDataFile {
    QString path;
    QString warning;
    QString error;
};
DefaultDataFile ActiveDataFileOfHome(const CommandLine& commandLine,
                                     const HomeEnvironment& environment, const QString& verb,
                                     const QString& done);

// Why path names no file a command can read: a NUL in the name, a folder, a
// pipe or a device. Empty for a regular file and for a missing one.
QString FileKindProblem(const QString& path);

// "warning: PATH: the last N bytes do not fill a L-byte record and were left
// out": said of a file whose last record is partial.
QString TrailingBytesWarning(const QString& path, qint64 bytes, int recordLength);

// "tallyport: " and the text on one line, its control characters shown as
// \xNN.
QByteArray ErrorLine(const QString& text);

// The output of a command-line tool and the process's exit status: 0 done,
// 1 a file could not be read or written, 2 a usage error.
struct ToolRun {
    int exitStatus = 0;
    QByteArray out;
    QByteArray err;
};

// A run that failed with exit status 1: what it said before (warnings), then
// the error's line.
ToolRun ToolFailure(const QString& error, const QByteArray& earlier = {});

// Runs every command but StartWindows in-process, with the home chosen from
// --home and environment: export-symbols reads the home's TYCPrice.CPD,
// export's default file is the one the windowed program would open (the
// active data file named in the home's settings, or the home's Sample.Wat in
// its place, with a warning when the named file is there but cannot be
// used); a FILE named on the command line is taken as given, from the
// current directory. export writes its CSV to exportOutput as it goes, or
// into out when none is given.
ToolRun RunCommandLineTool(const CommandLine& commandLine, const HomeEnvironment& environment,
                           const CsvOutput& exportOutput = {},
                           const ReportPdfWriter& reportPdf = {});

// The process's entry: a command-line tool is run and its output written to
// standard output and standard error; for the windowed program the home is
// prepared (created, stale save files removed) and handed back, with the
// data file named for this start as an absolute path (empty when none was).
struct StartRequest {
    bool startWindows = false;
    QString programDir;
    QString dataFile;
    int exitStatus = 0;
};
// The program in a library of its own, run instead when a command needs it
// (NeededLibrary); returns the exit status.
using LibraryProgram = std::function<int(ProgramLibrary which)>;
// With windows given, a command that needs a library is handed to it, and its
// exit status returned; the request then starts nothing itself.
StartRequest RunCommandLine(int argc, char* argv[], const ReportPdfWriter& reportPdf = {},
                            const LibraryProgram& windows = {});
