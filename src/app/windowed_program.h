// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The application's name, desktop entry and resources, and that it
// ends through its own farewell only; the application object exists.
void PrepareApplication();

// Starts the windowed program with its home in programDir and runs it until
// the user quits; returns the process's exit status. dataFile, when not
// empty, is the absolute path of a data file named on the command line for
// this start (see StartProgram).
int RunWindowedProgram(int argc, char* argv[], const QString& programDir,
                       const QString& dataFile = QString());
