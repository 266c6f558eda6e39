// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

#include "core/save_file.h"

// The system utility operations the windows call by these names. Linux has
// no drive letters and "/" separates directories.

// The current directory of a drive: the process's current directory, without
// a trailing "/" (except for the root itself). The drive letter is ignored.
QString CurrentDirectoryOfDrive(QChar drive = QChar());

// True when the path names an existing file (not a directory).
bool FileExists(const QString& path);

// Copies a file byte for byte. The target is replaced safely: the copy is
// written beside it and renamed over it, so a failed copy leaves the old
// target untouched. Copying a file onto itself changes nothing.
FileResult CopyFile(const QString& source, const QString& target);

// Deletes a file; a missing file or one that cannot be removed is a failure.
FileResult DeleteFiles(const QString& path);

// The name of a file without its directory: "/home/ann/Stocks.Wat" gives
// "Stocks.Wat".
QString FileTitle(const QString& path);
