#include "app/batch_home_lock.h"

#include "platform/single_instance.h"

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

BatchHomeLock LockHomeForWriting(const QString& homeDir, const QString& command) {
    BatchHomeLock lock;
    lock.m_instance = std::make_unique<SingleInstance>(homeDir);
    switch (lock.m_instance->TryAcquire()) {
    case InstanceLock::Held:
        break;
    case InstanceLock::HeldByOtherCopy:
        lock.m_refusal = HomeInUseText(homeDir, command);
        break;
    case InstanceLock::NotWritable:
        // The windowed program starts only once it holds this lock, so on a
        // home that cannot take the lock file no copy of it runs. The command
        // goes on; whatever it writes there fails with its own reason.
        lock.m_instance.reset();
        break;
    }
    return lock;
}
