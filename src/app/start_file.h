// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/file_result.h"
#include "core/message.h"
#include "records/data_file_selection.h"

struct ProgramState;

// A data file named on the command line ("tallyport FILE", as a file manager
// starts the program for a .wat file) is the active data file for that start
// only: the settings go on remembering the file used before, so the next
// start from the desktop menu opens that one again.

// Why path cannot be this start's active data file, or an empty text when it
// can. It must pass what a file chosen with Select File passes: the data file
// name rule, a regular file that opens for reading and writing, and records
// in the current format (a file of older records is refused until the
// conversion can run on it). A file that does not exist is refused rather
// than created: a name mistyped in a terminal must not leave an empty data
// file behind. The checks open the file as the active data file would be
// opened, so they are made only by the copy that holds the home's lock.
QString StartFileRefusal(const QString& path);

// Tells the user that path was refused and why, and that the usual data file
// opens in its place.
Message StartFileRefusedMessage(const QString& path, const QString& reason);

// Takes the lock of state's active data file (ProgramState::ActiveFileLock)
// before it is opened, letting go of the lock of the file active before. A
// file that another copy of Tallyport holds (a window with another home, or a
// command writing it) is refused with the reason; where no lock can be taken
// at all the file is opened without one, as the commands that would write it
// refuse then.
FileResult LockActiveDataFile(ProgramState& state);

// The start-up opening of the active data file (OpenDataFileAtStartUp) under
// its lock; a file held by another copy is not opened.
DataFileOpening OpenLockedDataFileAtStartUp(ProgramState& state);
