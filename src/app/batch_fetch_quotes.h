// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/command_line.h"

// tallyport fetch-quotes [--home DIR] [--dry-run] [--source NAME] [FILE]:
// fetches the latest price of every symbol of the home's database from the
// quote source NAME of the home's QuoteSources.ini (the first when none is
// named), prints each symbol's outcome and the counts, and stores the prices
// it got as import-quotes stores an import's (the database, then the data
// file FILE or the active one, both saved whole, under the home's lock).
// With nothing fetched it writes nothing and fails; with --dry-run it
// writes nothing either way.
ToolRun RunFetchQuotesCommand(const CommandLine& commandLine, const HomeEnvironment& environment);
