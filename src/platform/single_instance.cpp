#include "platform/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

SingleInstance::SingleInstance(const QString& homeDirectory)
    : m_path(QDir(homeDirectory).filePath(QString::fromLatin1(LockFileName))),
      m_lock(std::make_unique<QLockFile>(m_path)) {
    // Staleness by age would let a second copy in after a while; only a lock
    // whose process is gone is stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    Release();
}

InstanceLock SingleInstance::TryAcquire() {
    if (m_held)
        return InstanceLock::Held;
    m_error.clear();
    m_held = m_lock->tryLock(0);
    if (m_held)
        return InstanceLock::Held;
    if (m_lock->error() == QLockFile::LockFailedError)
        return InstanceLock::HeldByOtherCopy;

    const QFileInfo folder(QFileInfo(m_path).absolutePath());
    if (!folder.exists())
        m_error = QStringLiteral("The folder %1 does not exist.").arg(folder.filePath());
    else if (!folder.isDir())
        m_error = QStringLiteral("%1 is not a folder.").arg(folder.filePath());
    else if (m_lock->error() == QLockFile::PermissionError)
        m_error =
            QStringLiteral("Tallyport may not write in the folder %1.").arg(folder.filePath());
    else
        m_error = QStringLiteral("The file %1 could not be created.").arg(m_path);
    return InstanceLock::NotWritable;
}

void SingleInstance::Release() {
    if (!m_held)
        return;
    m_lock->unlock();
    m_held = false;
}
