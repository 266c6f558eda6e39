// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A file that holds a secret (a quote source's access key) is read only when
// nobody but the user can see it.
enum class PrivateFileRead {
    Read,    // content holds the file
    Missing, // there is no such file
    Exposed, // the file is not the user's own, or others may read or write it
    Failed,  // it could not be opened or read (problem says why)
};

// Opens the file without following a symbolic link, checks on the open file
// that it is a plain file of this user with no permission bit for the group
// or others (mode 0600 or stricter), and only then reads it, at most
// maxBytes of it. problem says what was wrong for Exposed and Failed.
PrivateFileRead ReadPrivateFile(const QByteArray& path, QByteArray& content, QString& problem,
                                qint64 maxBytes = 65536);
