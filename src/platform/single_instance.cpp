#include "platform/single_instance.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether fd and path name the same file: a copy that ends removes the file
// while it still holds the lock, so a lock taken on a file that has since
// been removed (or replaced) guards nothing and must be taken again.
bool StillTheFileAt(int fd, const QByteArray& path) {
    struct stat opened;
    struct stat named;
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

SingleInstance::SingleInstance(const QString& homeDirectory)
    : m_path(QDir(homeDirectory).filePath(QString::fromLatin1(LockFileName))) {}

SingleInstance::~SingleInstance() {
    Release();
}

InstanceLock SingleInstance::TryAcquire() {
    if (IsHeld())
        return InstanceLock::Held;
    m_error.clear();
    const QByteArray path = QFile::encodeName(m_path);

    // Each round either takes the lock on the file now at the path, finds it
    // held, or sees the file replaced under it by a copy that just ended; a
    // few rounds are plenty even when many copies start at once.
    for (int round = 0; round < 100; ++round) {
        // Close-on-exec, so a program started from here (the help viewer)
        // cannot keep holding the lock after this copy has ended.
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const int openError = fd < 0 ? errno : 0;
        // A lock file someone made read-only still takes the lock; only its
        // note of the holder cannot be written.
        if (openError == EACCES)
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return NotWritable(openError);
        int locked = 0;
        do
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return InstanceLock::HeldByOtherCopy;
            return NotWritable(error);
        }
        if (!StillTheFileAt(fd, path)) {
            ::close(fd);
            continue;
        }
        // Whatever an earlier copy left (nothing, half a line, another
        // process number) is replaced; a failure here changes nothing.
        const QByteArray holder = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
        if (::ftruncate(fd, 0) == 0) {
            [[maybe_unused]] const ssize_t written =
                ::write(fd, holder.constData(), static_cast<size_t>(holder.size()));
        }
        m_fd = fd;
        return InstanceLock::Held;
    }
    return InstanceLock::HeldByOtherCopy;
}

InstanceLock SingleInstance::NotWritable(int error) {
    const QFileInfo folder(QFileInfo(m_path).absolutePath());
    if (!folder.exists())
        m_error = QStringLiteral("The folder %1 does not exist.").arg(folder.filePath());
    else if (!folder.isDir())
        m_error = QStringLiteral("%1 is not a folder.").arg(folder.filePath());
    else if (error == EACCES || error == EPERM || error == EROFS)
        m_error =
            QStringLiteral("Tallyport may not write in the folder %1.").arg(folder.filePath());
    else
        m_error = QStringLiteral("The file %1 could not be created: %2.")
                      .arg(m_path, QString::fromLocal8Bit(std::strerror(error)));
    return InstanceLock::NotWritable;
}

void SingleInstance::Release() {
    if (!IsHeld())
        return;
    // Removed while still locked, so no copy can take a lock on this file
    // that another copy would not see; closing lets the lock go.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}
