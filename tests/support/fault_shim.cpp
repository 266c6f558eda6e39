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

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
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
    const ssize_t room = Room(fd, length);
    if (room == 0 && length > 0) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, data, static_cast<size_t>(room));
}

ssize_t pwrite(int fd, const void* data, size_t length, off_t offset) {
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const ssize_t room = Room(fd, length);
    if (room == 0 && length > 0) {
        errno = ENOSPC;
        return -1;
    }
    return next(fd, data, static_cast<size_t>(room), offset);
}

ssize_t pwrite64(int fd, const void* data, size_t length, off_t offset) {
    return pwrite(fd, data, length, offset);
}

} // extern "C"
