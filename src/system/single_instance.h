// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What became of the attempt to take the single-instance lock.
enum class InstanceLock {
    Held,            // this copy holds the lock now
    HeldByOtherCopy, // another running copy holds it
    NotWritable,     // the lock file cannot be created at all (see ErrorText)
    Unavailable,     // the lock file is there, but no lock on it can be taken (see ErrorText)
};

// Keeps a second copy of the program from running on the same home: an
// operating-system lock (flock) on the file ".tallyport.lock", held while the
// program runs. The kernel lets go of it when the process ends in any way, so
// a copy that crashed, was killed or lost its power leaves nothing that blocks
// the next start. The file holds the holder's process number and host name.
// Where the file system has no locks (a network file system without its lock
// service answers ENOLCK) that note decides instead: the lock file is made
// whole in one step, a note of a live process on this machine (or of any
// process on another machine) is respected, and one of a process that has
// gone is taken over. The lock is released, and the file removed, when this
// object goes or by Release().
class SingleInstance {
public:
    explicit SingleInstance(const QString& homeDirectory);
    // The same lock on the lock file at lockFilePath (a data file's lock).
    struct LockFile {
        QString path;
    };
    explicit SingleInstance(const LockFile& lockFile);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    static constexpr const char* LockFileName = ".tallyport.lock";

    // Held when this copy now holds the lock (or already did). A home that
    // cannot take the lock file is told apart from another running copy, so
    // the user learns the real reason.
    InstanceLock TryAcquire();
    bool IsHeld() const { return m_fd >= 0; }
    void Release();
    QString LockPath() const { return m_path; }
    // Why the lock file could not be created, after NotWritable; why no lock
    // could be taken on it, after Unavailable.
    QString ErrorText() const { return m_error; }

private:
    InstanceLock NotWritable(int error);
    InstanceLock Unavailable(const QString& what, int error);
    InstanceLock AcquireByNote();

    QString m_path;
    int m_fd = -1;
    QString m_error;
};
