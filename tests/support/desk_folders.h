// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The three folders a user's files can end up in, kept apart so a test can
// tell them apart: the program's home (ProgramState::ProgramDir), the shell's
// current directory and the folder of the data file.
enum class Folder { Home, Current, Data };

// Three distinct temporary folders; the Current one is the process's current
// directory while this lives, and the one before comes back afterwards.
//
// Files named without a folder belong in the home, and the data folder holds
// the files a test puts there. So a file in the current directory or the data
// folder that the test never named through Path() went to the wrong folder:
// StrayFiles() lists it.
class DeskFolders {
public:
    DeskFolders();
    ~DeskFolders();
    DeskFolders(const DeskFolders&) = delete;
    DeskFolders& operator=(const DeskFolders&) = delete;

    // The folder's absolute path, without a trailing "/".
    QString Dir(Folder folder) const;
    // The path of name (which may hold subfolders) in the folder. Naming a
    // file here declares that it may be there.
    QString Path(Folder folder, const QString& name);
    // The files in the folder and its subfolders, hidden ones too, as paths
    // relative to it, sorted.
    QStringList FilesIn(Folder folder) const;
    // The files in the current directory and the data folder that no test
    // named, as "current/NAME" or "data/NAME"; empty when nothing is astray.
    QStringList StrayFiles() const;

private:
    QTemporaryDir m_root;
    QString m_previousCurrent;
    QSet<QString> m_named; // "current/NAME", "data/NAME"
};
