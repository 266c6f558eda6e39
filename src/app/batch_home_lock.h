// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class DataFileLock;
class SingleInstance;

// A command-line tool that writes takes the home's single-instance lock, and
// the lock of every data file it writes (system/data_file_lock.h), for as long
// as it writes, so it never writes the files a running windowed program of
// any home has open, and no windowed program starts on them meanwhile.
class BatchHomeLock {
public:
    BatchHomeLock();
    ~BatchHomeLock();
    BatchHomeLock(BatchHomeLock&&) noexcept;
    BatchHomeLock& operator=(BatchHomeLock&&) noexcept;

    // Empty when the command may write; else the one line that says why not.
    QString Refusal() const { return m_refusal; }
    bool Refused() const { return !m_refusal.isEmpty(); }
    // Whether the home's lock is held now (it is not for a home that does not
    // exist or may not be written: no windowed program can run on such a
    // home).
    bool IsHeld() const;

private:
    friend BatchHomeLock LockForWriting(const QString& homeDir, const QStringList& dataFiles,
                                        const QString& command);
    std::unique_ptr<SingleInstance> m_instance;
    std::vector<std::unique_ptr<DataFileLock>> m_dataFiles;
    QString m_refusal;
};

// Takes the lock of the home for command (its name, as the user typed it),
// then the lock of each of dataFiles. Refused while a windowed program runs
// with the home or has one of the files open, or another writing command
// holds one of them, because both would write the same files; refused too
// when a lock cannot be taken at all (a file system without locks whose lock
// file a copy that has gone left behind cannot be taken over, say), since two
// commands would then overwrite each other. The locks go when the returned
// object goes.
BatchHomeLock LockForWriting(const QString& homeDir, const QStringList& dataFiles,
                             const QString& command);
inline BatchHomeLock LockHomeForWriting(const QString& homeDir, const QString& command) {
    return LockForWriting(homeDir, {}, command);
}

// The refusal's text, for a home a windowed program runs with.
QString HomeInUseText(const QString& homeDir, const QString& command);
// The refusal's text, for a data file a windowed program has open.
QString DataFileInUseText(const QString& dataFile, const QString& command);
