// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/command_line.h"

// tallyport import-income [--home DIR] FILE.csv: the income entries of the
// file (app/income_csv.h) added to the home's database in one transaction.
// Every line that is not taken is listed with its line number and reason on
// standard error, and so is an entry the database holds already (the same
// date, security, kind, amounts and note), so a file imported twice adds
// nothing the second time. Exit status 1 when a line was refused, the good
// lines imported all the same.
ToolRun RunImportIncomeCommand(const CommandLine& commandLine, const HomeEnvironment& environment);

// tallyport export-income [--home DIR]: every income entry of the home's
// database as CSV on standard output, in date order.
ToolRun RunExportIncomeCommand(const CommandLine& commandLine, const HomeEnvironment& environment);
