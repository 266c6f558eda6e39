#pragma once

#include <QString>

#include "core/message.h"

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
