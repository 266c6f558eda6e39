// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/private_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Reads a small file over one descriptor: open, checks on that descriptor, a read loop, then a
// single close that each path after a successful open reaches. The first check that fails sets
// result and problem, and result then decides whether the loop runs. content is emptied on entry
// and again on any result but Read, so the caller gets no part of a file. problem is left as it
// was for Read and Missing.
PrivateFileRead ReadPrivateFile(const QByteArray& path, QByteArray& content, QString& problem,
                                qint64 maxBytes) {
    content.clear();
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Copied at once, since a later call may change errno.
        const int error = errno;
        if (error == ENOENT)
            return PrivateFileRead::Missing;
        problem = error == ELOOP ? QStringLiteral("it is a symbolic link, not a file of its own")
                                 : QString::fromLocal8Bit(std::strerror(error));
        return PrivateFileRead::Failed;
    }
    struct stat facts {};
    PrivateFileRead result = PrivateFileRead::Read;
    if (::fstat(fd, &facts) != 0) {
        problem = QString::fromLocal8Bit(std::strerror(errno));
        result = PrivateFileRead::Failed;
    } else if (!S_ISREG(facts.st_mode)) {
        problem = QStringLiteral("it is not a plain file");
        result = PrivateFileRead::Failed;
    } else if (facts.st_uid != ::geteuid()) {
        problem = QStringLiteral("it belongs to another user");
        result = PrivateFileRead::Exposed;
    } else if ((facts.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Printed in octal with at least three digits, so mode 0644 shows as 644.
        problem = QStringLiteral("others may read or change it (mode %1; it must be 600)")
                      .arg(facts.st_mode & 07777, 3, 8, QLatin1Char('0'));
        result = PrivateFileRead::Exposed;
    }
    if (result == PrivateFileRead::Read) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                problem = QString::fromLocal8Bit(std::strerror(errno));
                result = PrivateFileRead::Failed;
                break;
            }
            if (got == 0)
                break;
            content.append(buffer, got);
            // Tested after the append, so a file of exactly maxBytes passes and content exceeds
            // the limit by one buffer at most.
            if (content.size() > maxBytes) {
                problem = QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
                result = PrivateFileRead::Failed;
                break;
            }
        }
    }
    ::close(fd);
    if (result != PrivateFileRead::Read)
        content.clear();
    return result;
}
