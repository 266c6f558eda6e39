#include "platform/single_instance.h"

#include <QDir>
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

bool SingleInstance::TryAcquire() {
    if (m_held)
        return true;
    m_held = m_lock->tryLock(0);
    return m_held;
}

void SingleInstance::Release() {
    if (!m_held)
        return;
    m_lock->unlock();
    m_held = false;
}
