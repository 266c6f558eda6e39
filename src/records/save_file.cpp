#include "save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void syncDirectory(const QString& directory) {
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The writer's view of the temporary file: every write goes straight to the
// descriptor, and the first one that falls short (a full disk, a file size
// limit) marks the whole save as failed. QFile reports a write that stopped
// part-way as a short count without an error, so a writer that did not check
// it would otherwise have a truncated file renamed over the original.
class SaveDevice : public QIODevice {
public:
    explicit SaveDevice(int fd) : m_fd(fd) {}

    bool isSequential() const override { return true; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override {
        if (m_failed)
            return -1;
        qint64 done = 0;
        while (done < length) {
            const ssize_t written = ::write(m_fd, data + done, static_cast<size_t>(length - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                // write() returns 0 only for a zero-length request; treat it
                // as the disk being full rather than loop for ever.
                setErrorString(systemError(written < 0 ? errno : ENOSPC));
                m_failed = true;
                return done > 0 ? done : -1;
            }
            done += written;
        }
        return done;
    }

private:
    int m_fd;
    bool m_failed = false;
};

} // namespace

QString JoinPath(const QString& directory, const QString& name) {
    if (directory.endsWith(QLatin1Char('/')))
        return directory + name;
    return directory + QLatin1Char('/') + name;
}

FileResult SaveWholeFile(const QString& path, const QByteArray& content) {
    return SaveWholeFile(
        path, [&content](QIODevice& device) { return device.write(content) == content.size(); });
}

FileResult SaveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& writer) {
    // A symbolic link is followed: the file it points to is replaced, and the
    // link stays a link instead of becoming a copy that the target never sees.
    QFileInfo target(path);
    if (target.isSymLink() && target.exists())
        target = QFileInfo(target.canonicalFilePath());
    const QString directory = target.absolutePath();
    const QString pattern = directory + QLatin1Char('/') + target.fileName() +
                            QLatin1String(SaveFileMarker) + QLatin1String("XXXXXX");
    QByteArray templateName = QFile::encodeName(pattern);

    const int fd = ::mkstemp(templateName.data());
    if (fd < 0)
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, systemError(errno)));

    // Keep the permissions of the file being replaced; a new file gets the
    // usual ones (read and write as the user's umask allows).
    struct stat original;
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &original) == 0) {
        // The owner can only be kept where the system allows it (running as
        // root); elsewhere the file is ours already.
        [[maybe_unused]] const int owned = ::fchown(fd, original.st_uid, original.st_gid);
        ::fchmod(fd, original.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    auto abandon = [&](const QString& reason) {
        ::unlink(templateName.constData());
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, reason));
    };

    {
        SaveDevice device(fd);
        device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const bool written = writer(device);
        if (!written || device.failed()) {
            ::close(fd);
            return abandon(device.failed()
                               ? device.errorString()
                               : QStringLiteral("the new content could not be written"));
        }
    }
    if (::fdatasync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon(systemError(error));
    }
    if (::close(fd) != 0)
        return abandon(systemError(errno));

    if (::rename(templateName.constData(),
                 QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return abandon(systemError(errno));
    syncDirectory(directory);
    return FileResult::success();
}

void RemoveStaleSaveFiles(const QString& directory) {
    QDir dir(directory);
    const QStringList leftovers = dir.entryList(
        {QStringLiteral("*") + QLatin1String(SaveFileMarker) + QStringLiteral("??????")},
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : leftovers)
        dir.remove(name);
}
