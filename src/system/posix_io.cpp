// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/posix_io.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PosixIo {

namespace {

// Wraps the system's file calls so that failures come back as return values, with errno copied
// before a later call can change it. Two test hooks stand in front of the calls that save a file.
// InjectedFailure uses up an error left by FailNextCall for one kind of call, while Count numbers
// the calls under a plan from PlanFault and makes one of them fail, write short or kill the
// process. Both hooks keep their state in globals shared by the whole process, so a test has to
// clear its plan before other work runs.
int Outcome(int result) {
    return result == 0 ? 0 : errno;
}

// Indexed by the value of Call, so a new kind there needs a place here. 0 means that no failure is
// waiting.
int failNext[3] = {0, 0, 0};

bool planned = false;
FaultPlan plan;
int counted = 0;
const char* met = nullptr;
// Neither PlanFault nor ClearFault resets this; it stays on until HideSyncAndCloseErrors(false).
bool hideSyncAndCloseErrors = false;

enum class Planned { Run, Fail, ShortWrite };

// Counts the call of a plan and tells what it meets; a planned kill ends the
// process here.
Planned Count(const char* call) {
    // Only equality triggers, so a plan meets its fault once: with at = 3, calls 1 and 2 run, the
    // third meets it and the fourth runs again. Counting begins at 1, so at = 0 never matches.
    if (!planned || ++counted != plan.at)
        return Planned::Run;
    met = call;
    if (plan.fault == Fault::Kill)
        ::raise(SIGKILL);
    return plan.fault == Fault::ShortWrite ? Planned::ShortWrite : Planned::Fail;
}

// A counted call that is not a write: a short write of it is a failure.
int PlannedError(const char* call) {
    // A plan that leaves error at 0 still has to fail, since 0 would read as success; EIO takes
    // its place.
    return Count(call) == Planned::Run ? 0 : (plan.error != 0 ? plan.error : EIO);
}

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

int CreateUniqueFile(QByteArray& pattern, int& fd) {
    fd = -1;
    if (const int injected = PlannedError("create"); injected != 0)
        return injected;
    // mkstemp writes the chosen name into pattern, so the caller's array holds the real path
    // afterwards. A planned failure leaves the pattern as it was.
    fd = ::mkstemp(pattern.data());
    return fd < 0 ? errno : 0;
}

int CreateOrEmptyFile(const QByteArray& path, int& fd) {
    fd = -1;
    if (const int injected = PlannedError("create"); injected != 0)
        return injected;
    fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? errno : 0;
}

int WriteFully(int fd, const char* data, qint64 length, qint64& done) {
    done = 0;
    // Writes to standard output and standard error are not counted, so messages a program prints
    // do not shift the numbering of a plan.
    const Planned meets = fd > StandardError ? Count("write") : Planned::Run;
    if (meets == Planned::Fail)
        return plan.error != 0 ? plan.error : EIO;
    if (meets == Planned::ShortWrite) {
        // Leaves a truncated file behind, as a filling disk would: of 10 bytes, 5 are written,
        // done becomes 5 and the call reports ENOSPC unless the plan names another error.
        const ssize_t half = ::write(fd, data, static_cast<size_t>(length / 2));
        done = half > 0 ? half : 0;
        return plan.error != 0 ? plan.error : ENOSPC;
    }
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
        done += written;
    }
    return 0;
}

int WriteFully(int fd, const QByteArray& bytes) {
    qint64 done = 0;
    return WriteFully(fd, bytes.constData(), bytes.size(), done);
}

int CopyPermissionsOf(const QByteArray& path, int fd) {
    // Taken before the counted check, so a call failed this way does not add to the plan's count.
    if (const int injected = InjectedFailure(Call::CopyPermissions); injected != 0)
        return injected;
    if (const int injected = PlannedError("permissions"); injected != 0)
        return injected;
    struct stat original;
    if (::stat(path.constData(), &original) == 0) {
        // The owner can only be kept where the system allows it (running as
        // root); elsewhere the file is ours already.
        [[maybe_unused]] const int owned = ::fchown(fd, original.st_uid, original.st_gid);
        // Follows fchown because a change of owner can clear the set-user-ID and set-group-ID
        // bits. The mask 07777 keeps those two, the sticky bit and the nine permission bits, and
        // drops the file type.
        return Outcome(::fchmod(fd, original.st_mode & 07777));
    }
    // The umask can only be read by setting it, so it is put back at once. A umask of 022 gives
    // the file mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return Outcome(::fchmod(fd, 0666 & ~mask));
}

int SyncData(int fd) {
    if (const int injected = PlannedError("sync"); injected != 0)
        // The broken save of the fault table's self-check: the data never
        // reached the disk, yet the caller hears of no error.
        return hideSyncAndCloseErrors ? 0 : injected;
    return Outcome(::fdatasync(fd));
}

int CloseFile(int fd) {
    // The descriptor is closed even when the plan fails the call, so a
    // failed save leaks nothing.
    const int injected = PlannedError("close");
    const int closed = Outcome(::close(fd));
    if (injected != 0 && hideSyncAndCloseErrors)
        return 0;
    // A planned error takes precedence over the result of the real close.
    return injected != 0 ? injected : closed;
}

int RenameFile(const QByteArray& from, const QByteArray& to) {
    if (const int injected = PlannedError("rename"); injected != 0)
        return injected;
    return Outcome(::rename(from.constData(), to.constData()));
}

int RemoveFile(const QByteArray& path) {
    return Outcome(::unlink(path.constData()));
}

int LinkFile(const QByteArray& from, const QByteArray& to) {
    if (const int injected = PlannedError("link"); injected != 0)
        return injected;
    return Outcome(::link(from.constData(), to.constData()));
}

int MakeSymbolicLink(const QByteArray& target, const QByteArray& path) {
    if (const int injected = PlannedError("link"); injected != 0)
        return injected;
    // Here the counted check comes first, so a planned fault returns before this waiting error is
    // used up, and it stays for the next link.
    if (const int injected = InjectedFailure(Call::SymbolicLink); injected != 0)
        return injected;
    return Outcome(::symlink(target.constData(), path.constData()));
}

int CheckMayWrite(const QByteArray& path) {
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return errno == ENOENT ? 0 : errno;
    if (info.st_uid == ::geteuid())
        return (info.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
    // AT_EACCESS asks for the effective user and group, which decide a real open; without it the
    // real ones would be tested.
    return Outcome(::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS));
}

int SyncFolder(const QByteArray& folder) {
    if (const int injected = InjectedFailure(Call::SyncFolder); injected != 0)
        return injected;
    if (const int injected = PlannedError("folder sync"); injected != 0)
        return injected;
    // A folder can not be opened for writing, but a read-only descriptor is enough for fsync.
    // O_DIRECTORY makes any other kind of file fail with ENOTDIR.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return errno;
    const int synced = Outcome(::fsync(fd));
    ::close(fd);
    return synced;
}

bool SameFile(const QByteArray& a, const QByteArray& b, bool& known) {
    struct stat first;
    struct stat second;
    // When either stat fails the result is false as well, so a caller must look at known before
    // taking false to mean two different files.
    known = ::stat(a.constData(), &first) == 0 && ::stat(b.constData(), &second) == 0;
    return known && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace {

// Shared by IdentifyFile and IdentifyOpenFile, so an identity taken by path compares equal to one
// taken from a descriptor of the same unchanged file.
FileIdentity IdentityOf(const struct stat& info) {
    FileIdentity identity;
    identity.device = static_cast<quint64>(info.st_dev);
    identity.inode = static_cast<quint64>(info.st_ino);
    identity.size = static_cast<qint64>(info.st_size);
    identity.modifiedSeconds = static_cast<qint64>(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<qint64>(info.st_mtim.tv_nsec);
    return identity;
}

} // namespace

int IdentifyFile(const QByteArray& path, FileIdentity& identity) {
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return errno;
    identity = IdentityOf(info);
    return 0;
}

int IdentifyOpenFile(int fd, FileIdentity& identity) {
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return errno;
    identity = IdentityOf(info);
    return 0;
}

int ListFolder(const QByteArray& folder, QList<QByteArray>& names) {
    names.clear();
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return errno;
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call, since building the list may have changed it.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
        errno = 0;
    }
    // Saved before closedir, which may set errno itself. On an error, names keeps the entries read
    // so far.
    const int error = errno;
    ::closedir(dir);
    return error;
}

int LongestNameIn(const QByteArray& folder) {
    const long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
    // pathconf gives -1 both for no fixed limit and for a failure; either way the answer is 255.
    return longest > 0 && longest < INT_MAX ? static_cast<int>(longest) : 255;
}

void FailNextCall(Call call, int error) {
    failNext[static_cast<int>(call)] = error;
}

// Starts a fresh count, so at refers to calls made from here on, whatever an earlier plan had
// counted.
void PlanFault(const FaultPlan& newPlan) {
    plan = newPlan;
    planned = true;
    counted = 0;
    met = nullptr;
}

const char* FaultMet() {
    return met;
}

void HideSyncAndCloseErrors(bool hide) {
    hideSyncAndCloseErrors = hide;
}

int CountedCalls() {
    return counted;
}

// Also wipes the count and the call met, so CountedCalls and FaultMet have to be read before this.
void ClearFault() {
    planned = false;
    counted = 0;
    met = nullptr;
}

} // namespace PosixIo
