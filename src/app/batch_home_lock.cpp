// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch_home_lock.h"

#include <QFileInfo>

#include "system/data_file_lock.h"
#include "system/single_instance.h"

BatchHomeLock::BatchHomeLock() = default;
BatchHomeLock::~BatchHomeLock() = default;
BatchHomeLock::BatchHomeLock(BatchHomeLock&&) noexcept = default;
BatchHomeLock& BatchHomeLock::operator=(BatchHomeLock&&) noexcept = default;

bool BatchHomeLock::IsHeld() const {
    return m_instance && m_instance->IsHeld();
}

QString HomeInUseText(const QString& homeDir, const QString& command) {
    return QStringLiteral("%1: Tallyport is running with this home (in its window, or another "
                          "command that writes), and %2 would write the same files; try again "
                          "once it has ended (nothing was changed)")
        .arg(homeDir, command);
}

QString DataFileInUseText(const QString& dataFile, const QString& command) {
    return QStringLiteral("%1: this data file is open in Tallyport (in its window with any home, "
                          "or another command that writes it), and %2 would write it; try "
                          "again once it has ended (nothing was changed)")
        .arg(dataFile, command);
}

namespace {

QString NoLockText(const QString& what, const QString& command, const QString& reason) {
    return QStringLiteral("%1: %2 takes a lock first, so that no other copy of Tallyport writes "
                          "the same files meanwhile, and it could not be taken: %3 (nothing was "
                          "changed)")
        .arg(what, command, reason);
}

} // namespace

BatchHomeLock LockForWriting(const QString& homeDir, const QStringList& dataFiles,
                             const QString& command) {
    BatchHomeLock lock;
    lock.m_instance = std::make_unique<SingleInstance>(homeDir);
    switch (lock.m_instance->TryAcquire()) {
    case InstanceLock::Held:
        break;
    case InstanceLock::HeldByOtherCopy:
        lock.m_refusal = HomeInUseText(homeDir, command);
        return lock;
    case InstanceLock::NotWritable:
        // The windowed program starts only once it holds this lock, so on a
        // home that cannot take the lock file no copy of it runs, and its
        // files cannot be saved either. The command goes on; whatever it
        // writes there fails with its own reason. A home that may be written
        // is no such home: there the lock file could not be made or opened
        // for another reason (a full disk, an I/O error, no descriptors
        // left), a window may hold it all the same, and the command refuses.
        if (const QFileInfo home(homeDir); home.isDir() && home.isWritable()) {
            lock.m_refusal = NoLockText(homeDir, command, lock.m_instance->ErrorText());
            lock.m_instance.reset();
            return lock;
        }
        lock.m_instance.reset();
        break;
    case InstanceLock::Unavailable:
        lock.m_refusal = NoLockText(homeDir, command, lock.m_instance->ErrorText());
        return lock;
    }
    for (const QString& dataFile : dataFiles) {
        auto fileLock = std::make_unique<DataFileLock>();
        switch (fileLock->Lock(dataFile)) {
        case InstanceLock::Held:
            lock.m_dataFiles.push_back(std::move(fileLock));
            continue;
        case InstanceLock::HeldByOtherCopy:
            lock.m_refusal = DataFileInUseText(dataFile, command);
            break;
        case InstanceLock::NotWritable:
        case InstanceLock::Unavailable:
            lock.m_refusal = NoLockText(dataFile, command, fileLock->ErrorText());
            break;
        }
        lock.m_dataFiles.clear();
        lock.m_instance.reset();
        return lock;
    }
    return lock;
}
