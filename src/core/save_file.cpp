#include "core/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include "core/posix_io.h"

namespace {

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
        if (const int error = PosixIo::WriteFully(m_fd, data, length, done); error != 0) {
            setErrorString(PosixIo::ErrorText(error));
            m_failed = true;
            return done > 0 ? done : -1;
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

    int fd = -1;
    if (const int error = PosixIo::CreateUniqueFile(templateName, fd); error != 0)
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, PosixIo::ErrorText(error)));

    // Keep the permissions of the file being replaced; a new file gets the
    // usual ones (read and write as the user's umask allows).
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    PosixIo::CopyPermissionsOf(targetName, fd);

    auto abandon = [&](int error, const QString& reason = {}) {
        PosixIo::RemoveFile(templateName);
        return FileResult::failure(QStringLiteral("%1: %2").arg(
            path, reason.isEmpty() ? PosixIo::ErrorText(error) : reason));
    };

    {
        SaveDevice device(fd);
        device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const bool written = writer(device);
        if (!written || device.failed()) {
            PosixIo::CloseFile(fd);
            return abandon(0, device.failed()
                                  ? device.errorString()
                                  : QStringLiteral("the new content could not be written"));
        }
    }
    if (const int error = PosixIo::SyncData(fd); error != 0) {
        PosixIo::CloseFile(fd);
        return abandon(error);
    }
    if (const int error = PosixIo::CloseFile(fd); error != 0)
        return abandon(error);
    if (const int error = PosixIo::RenameFile(templateName, targetName); error != 0)
        return abandon(error);
    PosixIo::SyncFolder(QFile::encodeName(directory));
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
