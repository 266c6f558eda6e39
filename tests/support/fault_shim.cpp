// SPDX-License-Identifier: GPL-3.0-or-later
// A library the tests preload (LD_PRELOAD) into a program they run, to give
// it the faults of a machine they cannot make: a file system without locks,
// and a disk that fills up. Each fault is off until its environment variable
// turns it on, so a child process can turn it on for itself alone.
//
//   TALLYPORT_SHIM_LOCKS=ENOLCK     flock, lockf and fcntl's locks fail with
//                                   ENOLCK, as on NFS without its lock service
//   TALLYPORT_SHIM_DISK_FULL_AFTER=N  writes to regular files succeed for N
//                                   bytes in all, then fail with ENOSPC
//   TALLYPORT_SHIM_DISK_FULL_IN=DIR  ... only the disk of the folder DIR
//                                   (the files under it) fills up
//
// and, for the fault table, one fault at one call of the program's writing:
//
//   TALLYPORT_SHIM_FAULT_IN=DIR     counts, under the folder DIR, every call
//                                   that creates or opens a file for writing,
//                                   writes, syncs a file or the folder, closes
//                                   a file written through, sets a mode,
//                                   links or renames
//   TALLYPORT_SHIM_FAULT_AT=N       the Nth such call meets the fault (0: none)
//   TALLYPORT_SHIM_FAULT=KIND       ENOSPC or EIO (the call fails without its
//                                   work; a close still closes), SHORT (a
//                                   write stops half-way and the disk is full
//                                   from then on) or KILL (SIGKILL there)
//   TALLYPORT_SHIM_FAULT_SKIP=GLOB  ... except the files whose names match
//                                   GLOB (fnmatch: the lock files, say; several
//                                   globs parted by ':')
//   TALLYPORT_SHIM_FAULT_ONLY=GLOB  ... and only the files whose names match
//                                   GLOB (a database and its log, say)
//   TALLYPORT_SHIM_REPORT=FILE      at exit, "COUNTED KIND\n": the calls
//                                   counted and the kind of call that met the
//                                   fault ("-" when none did)

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

bool LocksFail() {
    const char* value = std::getenv("TALLYPORT_SHIM_LOCKS");
    return value && std::strcmp(value, "ENOLCK") == 0;
}

bool IsLockCommand(int command) {
    switch (command) {
    case F_SETLK:
    case F_SETLKW:
    case F_GETLK:
#ifdef F_OFD_SETLK
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
    case F_OFD_GETLK:
#endif
        return true;
    default:
        return false;
    }
}

std::atomic<long long> g_written{0};

// How many of length bytes a write to fd may write before the disk is full:
// length when the fault is off or fd is no regular file.
ssize_t Room(int fd, size_t length) {
    const char* value = std::getenv("TALLYPORT_SHIM_DISK_FULL_AFTER");
    if (!value || fd <= 2)
        return static_cast<ssize_t>(length);
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return static_cast<ssize_t>(length);
    const long long limit = std::atoll(value);
    const long long before = g_written.fetch_add(static_cast<long long>(length));
    if (before >= limit)
        return 0;
    return static_cast<ssize_t>(
        std::min<long long>(static_cast<long long>(length), limit - before));
}

template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The fault plan of the fault table, read once.
struct FaultPlan {
    bool on = false;
    char folder[PATH_MAX] = {};
    size_t folderLength = 0;
    long long at = 0;
    int error = 0; // 0 with SHORT or KILL
    bool shortWrite = false;
    bool kill = false;
    const char* report = nullptr;
    const char* skip = nullptr;
    const char* only = nullptr;
};

const FaultPlan& Plan() {
    static const FaultPlan plan = [] {
        FaultPlan made;
        const char* folder = std::getenv("TALLYPORT_SHIM_FAULT_IN");
        if (!folder || !::realpath(folder, made.folder))
            return made;
        made.on = true;
        made.folderLength = std::strlen(made.folder);
        if (const char* at = std::getenv("TALLYPORT_SHIM_FAULT_AT"))
            made.at = std::atoll(at);
        const char* kind = std::getenv("TALLYPORT_SHIM_FAULT");
        kind = kind ? kind : "";
        made.error = std::strcmp(kind, "EIO") == 0 ? EIO : ENOSPC;
        made.shortWrite = std::strcmp(kind, "SHORT") == 0;
        made.kill = std::strcmp(kind, "KILL") == 0;
        made.report = std::getenv("TALLYPORT_SHIM_REPORT");
        made.skip = std::getenv("TALLYPORT_SHIM_FAULT_SKIP");
        made.only = std::getenv("TALLYPORT_SHIM_FAULT_ONLY");
        return made;
    }();
    return plan;
}

std::atomic<long long> g_counted{0};
std::atomic<const char*> g_met{nullptr};
std::atomic<bool> g_full{false};

// Whether the name matches one of the globs parted by ':'.
bool MatchesOneOf(const char* globs, const char* name) {
    char glob[PATH_MAX];
    for (const char* start = globs;;) {
        const char* end = std::strchr(start, ':');
        const size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
        if (length < sizeof glob) {
            std::memcpy(glob, start, length);
            glob[length] = '\0';
            if (::fnmatch(glob, name, 0) == 0)
                return true;
        }
        if (!end)
            return false;
        start = end + 1;
    }
}

bool Under(const char* path) {
    const FaultPlan& plan = Plan();
    char resolved[PATH_MAX];
    const char* full = path;
    if (path[0] != '/') {
        if (!::getcwd(resolved, sizeof resolved))
            return false;
        const size_t length = std::strlen(resolved);
        std::snprintf(resolved + length, sizeof resolved - length, "/%s", path);
        full = resolved;
    }
    if (std::strncmp(full, plan.folder, plan.folderLength) != 0 ||
        (full[plan.folderLength] != '/' && full[plan.folderLength] != '\0'))
        return false;
    const char* name = std::strrchr(full, '/');
    if (!name)
        return true;
    if (plan.only && ::fnmatch(plan.only, name + 1, 0) != 0)
        return false;
    return !plan.skip || !MatchesOneOf(plan.skip, name + 1);
}

bool FdUnder(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    return Under(target);
}

enum class Meets { Run, Fail, Short };

// Counts a call of the kind on a file under the folder; what it meets.
Meets Count(const char* kind) {
    const FaultPlan& plan = Plan();
    if (++g_counted != plan.at)
        return g_full && std::strcmp(kind, "write") == 0 ? Meets::Fail : Meets::Run;
    g_met = kind;
    if (plan.kill)
        ::raise(SIGKILL);
    return plan.shortWrite && std::strcmp(kind, "write") == 0 ? Meets::Short : Meets::Fail;
}

int PlannedError() {
    const FaultPlan& plan = Plan();
    return plan.shortWrite || plan.kill || g_full ? ENOSPC : plan.error;
}

bool CountsFd(int fd) {
    return Plan().on && fd > 2 && FdUnder(fd);
}

bool WritesTo(int flags) {
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
}

__attribute__((destructor)) void WriteReport() {
    const FaultPlan& plan = Plan();
    if (!plan.on || !plan.report)
        return;
    static const auto openNext =
        reinterpret_cast<int (*)(const char*, int, ...)>(dlsym(RTLD_NEXT, "open"));
    static const auto writeNext =
        reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(dlsym(RTLD_NEXT, "write"));
    const int fd = openNext(plan.report, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    char line[64];
    const char* met = g_met.load();
    const int length =
        std::snprintf(line, sizeof line, "%lld %s\n", g_counted.load(), met ? met : "-");
    [[maybe_unused]] const ssize_t written = writeNext(fd, line, static_cast<size_t>(length));
    ::close(fd);
}

// A write under the folder that meets the plan: -1 with errno, or the
// bytes of a short write; length when it runs.
ssize_t PlannedWrite(int fd, size_t length, size_t& allowed) {
    allowed = length;
    if (!CountsFd(fd) || length == 0)
        return 0;
    switch (Count("write")) {
    case Meets::Run:
        return 0;
    case Meets::Short:
        allowed = length / 2;
        g_full = true;
        return allowed == 0 ? (errno = ENOSPC, -1) : 0;
    case Meets::Fail:
        errno = PlannedError();
        return -1;
    }
    return 0;
}

// A call that is not a write: 0 to run it, else -1 with errno.
int PlannedCall(const char* kind) {
    if (Count(kind) == Meets::Run)
        return 0;
    errno = PlannedError();
    return -1;
}

int OpenAt(const char* name, int dirfd, const char* path, int flags, mode_t mode) {
    using OpenAtFunction = int (*)(int, const char*, int, ...);
    const auto next = reinterpret_cast<OpenAtFunction>(dlsym(RTLD_NEXT, name));
    if (Plan().on && WritesTo(flags) && (dirfd == AT_FDCWD || path[0] == '/') && Under(path))
        if (PlannedCall((flags & O_CREAT) != 0 ? "create" : "open") != 0)
            return -1;
    return next(dirfd, path, flags, mode);
}

// The descriptors written through since they were opened: only their
// close can lose data.
constexpr int TrackedDescriptors = 4096;
std::atomic<bool> g_written_to[TrackedDescriptors];

void MarkWritten(int fd, bool written) {
    if (fd >= 0 && fd < TrackedDescriptors)
        g_written_to[fd] = written;
}

bool WrittenTo(int fd) {
    return fd >= 0 && fd < TrackedDescriptors && g_written_to[fd];
}

using FcntlFunction = int (*)(int, int, ...);

int ForwardFcntl(const char* name, int fd, int command, void* argument) {
    if (LocksFail() && IsLockCommand(command)) {
        errno = ENOLCK;
        return -1;
    }
    static const FcntlFunction fcntlNext = Next<FcntlFunction>("fcntl");
    static const FcntlFunction fcntl64Next = Next<FcntlFunction>("fcntl64");
    const FcntlFunction next =
        std::strcmp(name, "fcntl") == 0 || !fcntl64Next ? fcntlNext : fcntl64Next;
    return next(fd, command, argument);
}

} // namespace

extern "C" {

int flock(int fd, int operation) {
    if (LocksFail() && (operation & (LOCK_SH | LOCK_EX)) != 0) {
        errno = ENOLCK;
        return -1;
    }
    static const auto next = Next<int (*)(int, int)>("flock");
    return next(fd, operation);
}

int lockf(int fd, int command, off_t length) {
    if (LocksFail() && command != F_ULOCK) {
        errno = ENOLCK;
        return -1;
    }
    static const auto next = Next<int (*)(int, int, off_t)>("lockf");
    return next(fd, command, length);
}

int fcntl(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return ForwardFcntl("fcntl", fd, command, argument);
}

int fcntl64(int fd, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return ForwardFcntl("fcntl64", fd, command, argument);
}

ssize_t write(int fd, const void* data, size_t length) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    MarkWritten(fd, true);
    size_t allowed = length;
    if (PlannedWrite(fd, length, allowed) < 0)
        return -1;
    const ssize_t room = Room(fd, allowed);
    if (room == 0 && allowed > 0) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, data, static_cast<size_t>(room));
}

ssize_t pwrite(int fd, const void* data, size_t length, off_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    MarkWritten(fd, true);
    size_t allowed = length;
    if (PlannedWrite(fd, length, allowed) < 0)
        return -1;
    const ssize_t room = Room(fd, allowed);
    if (room == 0 && allowed > 0) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, data, static_cast<size_t>(room), offset);
}

ssize_t pwrite64(int fd, const void* data, size_t length, off_t offset) {
    return pwrite(fd, data, length, offset);
}

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return OpenAt("openat", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return OpenAt("openat64", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return OpenAt("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    return OpenAt("openat64", dirfd, path, flags, mode);
}

int mkstemp(char* pattern) {
    static const auto next = Next<int (*)(char*)>("mkstemp");
    if (Plan().on && Under(pattern) && PlannedCall("create") != 0)
        return -1;
    return next(pattern);
}

int mkostemp(char* pattern, int flags) {
    static const auto next = Next<int (*)(char*, int)>("mkostemp");
    if (Plan().on && Under(pattern) && PlannedCall("create") != 0)
        return -1;
    return next(pattern, flags);
}

int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    if (CountsFd(fd)) {
        struct stat info;
        const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
        if (PlannedCall(folder ? "folder sync" : "sync") != 0)
            return -1;
    }
    return next(fd);
}

int fdatasync(int fd) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    if (CountsFd(fd) && PlannedCall("sync") != 0)
        return -1;
    return next(fd);
}

int close(int fd) {
    static const auto next = Next<int (*)(int)>("close");
    // A close of a file not written through this descriptor (open only for
    // reading, say) cannot lose data: not counted.
    const bool counted = WrittenTo(fd) && CountsFd(fd);
    MarkWritten(fd, false);
    const int failed = counted ? PlannedCall("close") : 0;
    const int saved = errno;
    const int closed = next(fd);
    if (failed != 0) {
        errno = saved;
        return -1;
    }
    return closed;
}

int fchmod(int fd, mode_t mode) {
    static const auto next = Next<int (*)(int, mode_t)>("fchmod");
    if (CountsFd(fd) && PlannedCall("permissions") != 0)
        return -1;
    return next(fd, mode);
}

int rename(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    if (Plan().on && Under(to) && PlannedCall("rename") != 0)
        return -1;
    return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (Plan().on && (toDir == AT_FDCWD || to[0] == '/') && Under(to) && PlannedCall("rename") != 0)
        return -1;
    return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static const auto next =
        Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    if (Plan().on && (toDir == AT_FDCWD || to[0] == '/') && Under(to) && PlannedCall("rename") != 0)
        return -1;
    return next(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) {
    static const auto next = Next<int (*)(const char*, const char*)>("link");
    if (Plan().on && Under(to) && PlannedCall("link") != 0)
        return -1;
    return next(from, to);
}

} // extern "C"
