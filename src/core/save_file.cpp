// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>

#include "system/posix_io.h"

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

constexpr int MarkerLength = sizeof SaveFileMarker - 1;
// The characters mkstemp puts after the marker.
constexpr int UniqueLength = 6;

// What the save files of a file named name begin with: the whole name, or
// as much of it as leaves room for the marker and the unique part within
// the longest name the folder takes (a name of 242 bytes or more would
// otherwise never be saved). The cut falls before a character, never
// through one, so the save file's name reads as the file's.
QByteArray SaveFilePrefix(const QByteArray& name, int longest) {
    const qsizetype room = std::max(1, longest - MarkerLength - UniqueLength);
    if (name.size() <= room)
        return name;
    qsizetype cut = room;
    while (cut > 1 && (static_cast<unsigned char>(name.at(cut)) & 0xC0) == 0x80)
        --cut;
    return name.left(cut);
}

} // namespace

QString JoinPath(const QString& directory, const QString& name) {
    if (directory.endsWith(QLatin1Char('/')))
        return directory + name;
    return directory + QLatin1Char('/') + name;
}

QByteArray SaveFilePatternFor(const QString& absolutePath) {
    const QFileInfo target(absolutePath);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    return folder + '/' +
           SaveFilePrefix(QFile::encodeName(target.fileName()), PosixIo::LongestNameIn(folder)) +
           SaveFileMarker + "XXXXXX";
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
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());

    // A file the user may not write (made read-only to protect it, say) is
    // not replaced behind that protection by the rename below.
    if (const int error = PosixIo::CheckMayWrite(targetName); error != 0)
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, PosixIo::ErrorText(error)));

    QByteArray templateName = SaveFilePatternFor(target.absoluteFilePath());
    int fd = -1;
    if (const int error = PosixIo::CreateUniqueFile(templateName, fd); error != 0)
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, PosixIo::ErrorText(error)));

    auto abandon = [&](int error, const QString& reason = {}) {
        PosixIo::RemoveFile(templateName);
        return FileResult::failure(QStringLiteral("%1: %2").arg(
            path, reason.isEmpty() ? PosixIo::ErrorText(error) : reason));
    };

    // Keep the permissions of the file being replaced; a new file gets the
    // usual ones (read and write as the user's umask allows). A file that
    // cannot have them would quietly change who may read the data.
    if (const int error = PosixIo::CopyPermissionsOf(targetName, fd); error != 0) {
        PosixIo::CloseFile(fd);
        return abandon(0, QStringLiteral("the permissions of the new file could not be set: %1")
                              .arg(PosixIo::ErrorText(error)));
    }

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
    // The rename has happened: the new content is what the file holds now,
    // and no going back is possible. Only its lasting through a power cut is
    // in doubt, which the user must hear about.
    if (const int error = PosixIo::SyncFolder(QFile::encodeName(directory)); error != 0) {
        FileResult result = FileResult::failure(
            QStringLiteral("%1: the new content was saved, but the folder could not be synced to "
                           "disk (%2), so a power cut now could bring back the old content")
                .arg(path, PosixIo::ErrorText(error)),
            FileCode::NotDurable);
        return result;
    }
    return FileResult::success();
}

namespace {

// The save files in directory, all of them or only those whose names begin
// with prefix. Names are compared as the file system stores them, so a name
// in another encoding is found too.
void RemoveLeftovers(const QString& directory, const QByteArray& prefix = QByteArray()) {
    const QByteArray folder = QFile::encodeName(directory);
    QList<QByteArray> names;
    if (PosixIo::ListFolder(folder, names) != 0)
        return;
    const QByteArrayView marker(SaveFileMarker);
    for (const QByteArray& name : std::as_const(names)) {
        const qsizetype markerAt = name.size() - UniqueLength - MarkerLength;
        if (markerAt < 0 || QByteArrayView(name).sliced(markerAt, MarkerLength) != marker)
            continue;
        if (!prefix.isEmpty() && QByteArrayView(name).first(markerAt) != prefix)
            continue;
        // A folder of that name is no save file; unlink leaves it alone.
        PosixIo::RemoveFile(folder + '/' + name);
    }
}

} // namespace

void RemoveStaleSaveFiles(const QString& directory) {
    RemoveLeftovers(directory);
}

void RemoveStaleSaveFilesOf(const QString& path) {
    QFileInfo target(path);
    if (target.isSymLink() && target.exists())
        target = QFileInfo(target.canonicalFilePath());
    const QString directory = target.absolutePath();
    RemoveLeftovers(directory,
                    SaveFilePrefix(QFile::encodeName(target.fileName()),
                                   PosixIo::LongestNameIn(QFile::encodeName(directory))));
}
