// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

#include "system/single_instance.h"

// The lock of one data file, whichever home it is used with: the windowed
// program holds it on its active data file, and every command that writes a
// data file takes it first, so neither writes a file the other has open.
//
// It is a SingleInstance lock on a file of the user's runtime folder named
// after the data file's canonical path, not on the data file itself: every
// save renames a new file over the data file, which would take a lock on the
// old file's inode with it, and a lock file beside the data file would show
// up among the user's files. The folder is $XDG_RUNTIME_DIR, else the
// session's /run/user/<uid>, else Tallyport's folder of the user's cache
// (~/.cache/tallyport).
QString DataFileLockPath(const QString& dataFile);

// That folder of the user's own, made when it is the cache's and missing.
QString RuntimeFolder();

class DataFileLock {
public:
    DataFileLock();
    ~DataFileLock();
    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

    // Takes the lock of dataFile. The lock held before (of another file) is
    // let go only once the new one is held, so a refused change keeps it.
    InstanceLock Lock(const QString& dataFile);
    void Release();
    bool IsHeld() const;
    // The data file whose lock is held; empty when none is.
    QString LockedFile() const { return m_file; }
    // Why the lock could not be taken, after NotWritable and Unavailable.
    QString ErrorText() const { return m_error; }

private:
    std::unique_ptr<SingleInstance> m_lock;
    QString m_file;
    QString m_key;
    QString m_error;
};
