// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/system_utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Small file helpers over Qt's file classes. CopyFile hands SaveWholeFile a callback that streams
// the source in blocks, and DeleteFiles asks FileExists first, so a directory or an empty path
// counts as missing there. Failures come back as a FileResult whose sentence names the path.
QString CurrentDirectoryOfDrive(QChar) {
    return QDir::currentPath();
}

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

FileResult CopyFile(const QString& source, const QString& target) {
    QFile input(source);
    if (!QFileInfo(source).isFile() || !input.open(QIODevice::ReadOnly))
        return FileResult::failure(QStringLiteral("The file %1 could not be read.").arg(source));
    const QFileInfo from(source);
    const QFileInfo to(target);
    // Canonical paths resolve symbolic links, so a target that links to the source counts as the
    // same file.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return FileResult::success();

    // Tells a failed read from a failed write, as the callback returns false for both.
    bool readFailed = false;
    FileResult written = SaveWholeFile(target, [&](QIODevice& output) {
        char buffer[64 * 1024];
        for (;;) {
            const qint64 got = input.read(buffer, sizeof buffer);
            if (got < 0) {
                readFailed = true;
                return false;
            }
            if (got == 0)
                return true;
            if (output.write(buffer, got) != got)
                return false;
        }
    });
    if (readFailed)
        return FileResult::failure(QStringLiteral("The file %1 could not be read.").arg(source));
    return written;
}

FileResult DeleteFiles(const QString& path) {
    if (!FileExists(path))
        return FileResult::failure(QStringLiteral("The file %1 does not exist.").arg(path));
    QFile file(path);
    if (!file.remove())
        return FileResult::failure(
            QStringLiteral("The file %1 could not be deleted: %2").arg(path, file.errorString()));
    return FileResult::success();
}

QString FileTitle(const QString& path) {
    // Without a "/" lastIndexOf gives -1, and the whole path is returned.
    return path.mid(path.lastIndexOf(u'/') + 1);
}
