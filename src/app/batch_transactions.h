// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/command_line.h"

// tallyport import-transactions [--dry-run] [--home DIR] TRANSACTIONS [FILE]:
// the transactions of a transactions CSV or an OFX statement as records of
// the data file FILE (by default the active data file). It prints one line
// for each record it adds, each line found imported already and each line
// refused with its reason, then the counts; unless --dry-run, the records
// are appended to the file in one crash-safe save. An import that would
// take the file past its 500 records is refused whole, and lists the
// records beyond the limit.
ToolRun RunImportTransactionsCommand(const CommandLine& commandLine,
                                     const HomeEnvironment& environment);
