// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/single_instance.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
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

QByteArray HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return QByteArray();
    return QByteArray(name);
}

// "<process number> <host name>\n": who holds the lock, for people to read
// and for the lock that works without the kernel's locks.
QByteArray HolderNote() {
    return QByteArray::number(static_cast<qint64>(::getpid())) + ' ' + HostName() + '\n';
}

QByteArray ContentsOf(const QByteArray& path, bool& readable) {
    readable = false;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    char buffer[512];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    readable = got >= 0;
    return got > 0 ? QByteArray(buffer, static_cast<qsizetype>(got)) : QByteArray();
}

// Whether a holder's note names a process that may still hold the lock: a
// live process on this machine (this one included: another lock object of
// it), or any process on another machine, whose life cannot be seen from
// here. An empty or unreadable note holds nothing.
bool NoteOfLiveHolder(const QByteArray& note) {
    const QList<QByteArray> words = note.trimmed().split(' ');
    bool number = false;
    const qint64 pid = words.value(0).toLongLong(&number);
    if (!number || pid <= 0 || pid > 0x7fffffff)
        return false;
    const QByteArray host = words.value(1);
    if (!host.isEmpty() && host != HostName())
        return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

SingleInstance::SingleInstance(const QString& homeDirectory)
    : m_path(QDir(homeDirectory).filePath(QString::fromLatin1(LockFileName))) {}

SingleInstance::SingleInstance(const LockFile& lockFile) : m_path(lockFile.path) {}

SingleInstance::~SingleInstance() {
    Release();
}

InstanceLock SingleInstance::TryAcquire() {
    if (IsHeld())
        return InstanceLock::Held;
    m_error.clear();
    const QByteArray path = QFile::encodeName(m_path);

    // Whether the file system has kernel locks is asked of a file of this
    // copy's own first: a copy without them must never make an empty lock
    // file, which the others would take for one that nobody holds.
    const QByteArray probePath = path + '.' + QByteArray::number(static_cast<qint64>(::getpid()));
    if (const int probe =
            ::open(probePath.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        probe >= 0) {
        int locked = 0;
        do
            locked = ::flock(probe, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        const int error = locked != 0 ? errno : 0;
        ::close(probe);
        ::unlink(probePath.constData());
        if (error != 0 && error != EWOULDBLOCK)
            return AcquireByNote();
    }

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
            // No kernel lock here (ENOLCK, say): the holder's note decides.
            return AcquireByNote();
        }
        if (!StillTheFileAt(fd, path)) {
            ::close(fd);
            continue;
        }
        // Whatever an earlier copy left (half a line, another process
        // number) is replaced; a failure here changes nothing. An empty file
        // (the last holder removed its own) is not truncated: on ext4 a
        // truncation to nothing makes the close write the file out, and the
        // removal at the release then waits for the disk.
        const QByteArray holder = HolderNote();
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || opened.st_size == 0 || ::ftruncate(fd, 0) == 0) {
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

InstanceLock SingleInstance::AcquireByNote() {
    const QByteArray path = QFile::encodeName(m_path);
    const QByteArray note = HolderNote();
    const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid()));
    // A note is written whole under a name of this process, then linked to
    // the lock file's name: the link either makes the lock file, note and
    // all, or finds one there. No copy ever reads a note half written.
    const auto linkNote = [&](const QByteArray& name, int& fd, int& error) {
        const QByteArray mine = path + '.' + pid;
        fd = ::open(mine.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            error = errno;
            return false;
        }
        bool linked = false;
        if (::write(fd, note.constData(), static_cast<size_t>(note.size())) != note.size())
            error = errno == 0 ? EIO : errno;
        else if (::link(mine.constData(), name.constData()) != 0)
            error = errno;
        else
            linked = true;
        ::unlink(mine.constData());
        if (!linked) {
            ::close(fd);
            fd = -1;
        }
        return linked;
    };
    // Only the copy that holds this second lock file removes a lock file of
    // a copy that has gone, and only after it has seen it is still that
    // one's: no lock file can be made while the stale one is there, so the
    // one removed is never a new holder's.
    const QByteArray takeover = path + ".takeover";

    for (int round = 0; round < 1000; ++round) {
        int fd = -1;
        int error = 0;
        if (linkNote(path, fd, error)) {
            m_fd = fd;
            return InstanceLock::Held;
        }
        if (error != EEXIST) {
            if (error == EACCES || error == EPERM || error == EROFS || error == ENOENT)
                return NotWritable(error);
            return Unavailable(QStringLiteral("it could not be made"), error);
        }
        bool readable = false;
        const QByteArray found = ContentsOf(path, readable);
        if (!readable)
            continue; // its holder has just let go
        if (NoteOfLiveHolder(found))
            return InstanceLock::HeldByOtherCopy;

        int takeoverFd = -1;
        if (!linkNote(takeover, takeoverFd, error)) {
            if (error != EEXIST)
                return Unavailable(QStringLiteral("the lock of a copy that has ended could not "
                                                  "be taken over"),
                                   error);
            // Another copy is taking it over; one that died doing so is
            // waited for no longer.
            if (!NoteOfLiveHolder(ContentsOf(takeover, readable)) && readable)
                ::unlink(takeover.constData());
            ::sched_yield();
            continue;
        }
        if (ContentsOf(path, readable) == found && readable && !NoteOfLiveHolder(found))
            ::unlink(path.constData());
        ::unlink(takeover.constData());
        ::close(takeoverFd);
    }
    return InstanceLock::HeldByOtherCopy;
}

InstanceLock SingleInstance::Unavailable(const QString& what, int error) {
    m_error = QStringLiteral("The lock file %1 can not be locked: %2 (%3).")
                  .arg(m_path, what, QString::fromLocal8Bit(std::strerror(error)));
    return InstanceLock::Unavailable;
}

void SingleInstance::Release() {
    if (!IsHeld())
        return;
    // Removed while still locked, so no copy can take a lock on this file
    // that another copy would not see; closing lets the lock go. A file that
    // is no longer this copy's (taken over while this one hung) stays.
    const QByteArray path = QFile::encodeName(m_path);
    if (StillTheFileAt(m_fd, path))
        ::unlink(path.constData());
    ::close(m_fd);
    m_fd = -1;
}
