// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/data_file_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's own, as the runtime folder must be; one that is
// someone else's is passed over rather than trusted with the locks.
bool IsOwnFolder(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid();
}

// The data file's path with its links resolved, so that every name of it
// gives one lock; a file not made yet is named by its folder's path.
QString CanonicalPath(const QString& dataFile) {
    const QFileInfo file(dataFile);
    if (const QString canonical = file.canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    if (const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        !folder.isEmpty())
        return QDir(folder).filePath(file.fileName());
    return QDir::cleanPath(file.absoluteFilePath());
}

} // namespace

QString RuntimeFolder() {
    if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); IsOwnFolder(runtime))
        return runtime;
    // A command started by cron has no XDG_RUNTIME_DIR, while the window of
    // the same user's session has one: both find the session's folder here.
    if (const QString session = QStringLiteral("/run/user/%1").arg(::getuid());
        IsOwnFolder(session))
        return session;
    const QString cache =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
            .filePath(QStringLiteral("tallyport"));
    QDir().mkpath(cache);
    return cache;
}

QString DataFileLockPath(const QString& dataFile) {
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(CanonicalPath(dataFile)),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(32);
    return QDir(RuntimeFolder())
        .filePath(QStringLiteral("tallyport-data-%1.lock").arg(QString::fromLatin1(key)));
}

DataFileLock::DataFileLock() = default;

DataFileLock::~DataFileLock() {
    Release();
}

InstanceLock DataFileLock::Lock(const QString& dataFile) {
    m_error.clear();
    const QString key = CanonicalPath(dataFile);
    if (IsHeld() && key == m_key) {
        m_file = dataFile;
        return InstanceLock::Held;
    }
    auto lock =
        std::make_unique<SingleInstance>(SingleInstance::LockFile{DataFileLockPath(dataFile)});
    const InstanceLock taken = lock->TryAcquire();
    if (taken != InstanceLock::Held) {
        m_error = lock->ErrorText();
        return taken;
    }
    m_lock = std::move(lock);
    m_file = dataFile;
    m_key = key;
    return InstanceLock::Held;
}

void DataFileLock::Release() {
    m_lock.reset();
    m_file.clear();
    m_key.clear();
}

bool DataFileLock::IsHeld() const {
    return m_lock && m_lock->IsHeld();
}
