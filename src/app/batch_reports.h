// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

#include "app/command_line.h"
#include "app/settings_file.h"
#include "reports/report_pages.h"

// tallyport report index|analysis|detail|current-prices|gains ... [FILE]: the
// reports of the print window, from the same report lines, the same record
// coverage and the same settings record (fonts, lines per page, spacing, title
// column), for FILE or by default the active data file.

// A report ready to print: its pages and the settings its fonts come from.
struct BatchReport {
    ReportDocument document;
    SettingsRecord settings;      // the record the report uses (1, or 2 for details)
    SettingsRecord indexSettings; // record 1: the detail page header's font size
    QByteArray csv;               // report gains --csv: the lots as CSV
    QString error;                // why no report was made; the rest is empty then
    QString warning;
};

// The report the options ask for, with the home's settings (their defaults
// when the home has no settings file yet).
BatchReport MakeBatchReport(const CommandLine& commandLine, const HomeEnvironment& environment);

// Runs the report command: plain text on standard output (the page header and
// footer lines included, pages parted by a form feed), or the PDF that
// writePdf makes. Without a writer --pdf is refused.
ToolRun RunReportCommand(const CommandLine& commandLine, const HomeEnvironment& environment,
                         const ReportPdfWriter& writePdf);
