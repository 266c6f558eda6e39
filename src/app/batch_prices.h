// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/command_line.h"

// tallyport export-prices [--symbol S] [--home DIR]: the home's price history
// as CSV on standard output (ExportPriceHistory), every symbol's or only S's.
// It only reads: a home without a history prints the header line alone, and
// no database is created.
ToolRun RunExportPricesCommand(const CommandLine& commandLine, const HomeEnvironment& environment);
