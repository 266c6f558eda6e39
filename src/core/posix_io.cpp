/*
 * Wraps the POSIX calls for writing, renaming, checking and syncing files, and hands errors back
 * as return values: 0 for success, otherwise the errno value, which ErrorText turns into words.
 * The descriptor that CreateUniqueFile opens can go through WriteFully, CopyPermissionsOf and
 * SyncData, and stays open until the caller passes it to CloseFile. FailNextCall stores an error
 * in a shared table, from which CopyPermissionsOf and SyncFolder take it once instead of doing
 * their work.
 */
#include "core/posix_io.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PosixIo {

namespace {

int Outcome(int result) {
    return result == 0 ? 0 : errno;
}

int failNext[2] = {0, 0};

// The error a test asked this call to fail with, once; 0 to run it.
int InjectedFailure(Call call) {
    int& error = failNext[static_cast<int>(call)];
    const int injected = error;
    error = 0;
    return injected;
}

} // namespace

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// mkstemp needs a pattern ending in XXXXXX and replaces those letters in place, so pattern holds
// the real name afterwards.
int CreateUniqueFile(QByteArray& pattern, int& fd) {
    fd = ::mkstemp(pattern.data());
    return fd < 0 ? errno : 0;
}

int WriteFully(int fd, const char* data, qint64 length, qint64& done) {
    done = 0;
    while (done < length) {
        const ssize_t written = ::write(fd, data + done, static_cast<size_t>(length - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        // write() returns 0 only for a zero-length request; treat it as the
        // disk being full rather than loop for ever.
        if (written == 0)
            return ENOSPC;
        // A write may take only part of the request: after 4 of 10 bytes the next round sends 6
        // from data + 4. On an error, done still tells how much was written.
        done += written;
    }
    return 0;
}

int WriteFully(int fd, const QByteArray& bytes) {
    qint64 done = 0;
    return WriteFully(fd, bytes.constData(), bytes.size(), done);
}

int CopyPermissionsOf(const QByteArray& path, int fd) {
    if (const int injected = InjectedFailure(Call::CopyPermissions); injected != 0)
        return injected;
    struct stat original;
    if (::stat(path.constData(), &original) == 0) {
        // The owner can only be kept where the system allows it (running as
        // root); elsewhere the file is ours already.
        [[maybe_unused]] const int owned = ::fchown(fd, original.st_uid, original.st_gid);
        // The mode follows the owner because changing the owner can clear the set-ID bits.
        return Outcome(::fchmod(fd, original.st_mode & 07777));
    }
    // The mask can only be read by setting it, so it is put back at once. With mask 022 a new file
    // gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return Outcome(::fchmod(fd, 0666 & ~mask));
}

int SyncData(int fd) {
    return Outcome(::fdatasync(fd));
}

int CloseFile(int fd) {
    return Outcome(::close(fd));
}

int RenameFile(const QByteArray& from, const QByteArray& to) {
    return Outcome(::rename(from.constData(), to.constData()));
}

int RemoveFile(const QByteArray& path) {
    return Outcome(::unlink(path.constData()));
}

int CheckMayWrite(const QByteArray& path) {
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return errno == ENOENT ? 0 : errno;
    // The owner's write bit decides even for root, whom the system would let write to a read-only
    // file.
    if (info.st_uid == ::geteuid())
        return (info.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
    return Outcome(::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS));
}

int SyncFolder(const QByteArray& folder) {
    if (const int injected = InjectedFailure(Call::SyncFolder); injected != 0)
        return injected;
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return errno;
    // The outcome is taken before close(), which could change errno.
    const int synced = Outcome(::fsync(fd));
    ::close(fd);
    return synced;
}

bool SameFile(const QByteArray& a, const QByteArray& b, bool& known) {
    struct stat first;
    struct stat second;
    // When either file cannot be examined, known is false and the returned false says nothing.
    known = ::stat(a.constData(), &first) == 0 && ::stat(b.constData(), &second) == 0;
    return known && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void FailNextCall(Call call, int error) {
    failNext[static_cast<int>(call)] = error;
}

} // namespace PosixIo
