#pragma once

#include <QString>

// Starts the windowed program with its home in programDir and runs it until
// the user quits; returns the process's exit status.
int RunWindowedProgram(int argc, char* argv[], const QString& programDir);
