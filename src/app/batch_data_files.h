// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/command_line.h"

// The commands that rewrite data files without a window: sort and convert.
// Each writes through the crash-safe save while it holds the home's lock, and
// reports on standard output what it did, or one line on standard error with
// exit status 1.

// Why path names no file there to read: "PATH: No such file or directory",
// a folder or a pipe. Empty for a regular file.
QString ExistingFileProblem(const QString& path);

// Why the file at path is no file of current records that a command could
// read: missing, a folder or a pipe, record 1 without the format marker, or
// a length that is no whole number of records (an older format, which
// convert turns into a current file). Empty when it is one, an empty file
// included.
QString CurrentDataFileProblem(const QString& path);

// tallyport sort --by date|name|type [--home DIR] [FILE]: the sort of the sort
// window on FILE, by default the active data file. Only the last 200 records
// of a larger file are sorted, the ones before keep their places, and the
// output says so; an empty file is refused, as the window refuses it.
ToolRun RunSortCommand(const CommandLine& commandLine, const HomeEnvironment& environment);

// tallyport convert [--home DIR] OLDFILE: the conversion of the conversion
// window, beside OLDFILE. The old file is only read; a file that already has
// the converted file's name is kept under a free ".xat" name first. Unlike
// the window, which makes the converted file the active one because the user
// has just chosen it, the command changes neither the active data file nor
// anything else in the home, so a script can convert a folder of old files.
ToolRun RunConvertCommand(const CommandLine& commandLine, const HomeEnvironment& environment);
