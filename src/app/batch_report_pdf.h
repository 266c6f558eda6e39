// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct BatchReport;

// Prints a report of the command line into the PDF file at path as the print
// window prints it: its pages in the settings' title and body fonts at
// character columns. The PDF is made beside path, checked whole and then renamed over it
// (PrintIntoPdfFile), so a full disk leaves path as it was.
// Empty when done, else the one-line reason. Runs without a display.
QString WriteReportPdf(const BatchReport& report, const QString& path);
