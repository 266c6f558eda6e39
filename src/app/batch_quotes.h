#pragma once

#include <QString>

#include "app/command_line.h"

struct QuoteImport;

// tallyport import-quotes [--home DIR] [--dry-run] QUOTEFILE [FILE]: the quote
// import of the price import window, on the home's symbol database and the
// data file FILE (by default the active data file). It prints the kind of
// quote file found, one line for each data line (its symbol and price, and
// whether the database holds the symbol, or why the line was skipped), then
// the counts the window shows. The import runs on copies of both files; only
// when a symbol matched, and not with --dry-run, are the copies saved over
// the originals through the crash-safe save, the database first.
ToolRun RunImportQuotesCommand(const CommandLine& commandLine, const HomeEnvironment& environment);

// The lines that end an import, as the window's status lines show them.
QStringList QuoteImportCountLines(const QuoteImport& import);
