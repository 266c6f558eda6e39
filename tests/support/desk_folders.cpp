// SPDX-License-Identifier: GPL-3.0-or-later
#include "desk_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

namespace {

// The name is both the subfolder under the root and the prefix of the entries in m_named, so
// StrayFiles() can compare the two as plain strings.
QString FolderName(Folder folder) {
    switch (folder) {
    case Folder::Home:
        return QStringLiteral("home");
    case Folder::Current:
        return QStringLiteral("current");
    case Folder::Data:
        return QStringLiteral("data");
    }
    return QString();
}

} // namespace

// A short root keeps the data file's path well inside the 80 characters a
// data file's path may have.
DeskFolders::DeskFolders()
    : m_root(QDir::tempPath() + QStringLiteral("/desk-XXXXXX")),
      m_previousCurrent(QDir::currentPath()) {
    QVERIFY2(m_root.isValid(), qPrintable(m_root.errorString()));
    for (Folder folder : {Folder::Home, Folder::Current, Folder::Data})
        QVERIFY2(QDir().mkpath(Dir(folder)), qPrintable(Dir(folder)));
    QVERIFY2(QDir::setCurrent(Dir(Folder::Current)), qPrintable(Dir(Folder::Current)));
}

DeskFolders::~DeskFolders() {
    // This runs before m_root is destroyed, which deletes the folders: the process must have left
    // them by then.
    QDir::setCurrent(m_previousCurrent);
}

QString DeskFolders::Dir(Folder folder) const {
    return m_root.filePath(FolderName(folder));
}

QString DeskFolders::Path(Folder folder, const QString& name) {
    // The home is not recorded because StrayFiles() never looks there. cleanPath gives the name
    // the form FilesIn() reports: "sub//a.txt" in the data folder is kept as "data/sub/a.txt";
    // uncleaned, it would match no file found.
    if (folder != Folder::Home)
        m_named.insert(FolderName(folder) + QLatin1Char('/') + QDir::cleanPath(name));
    return QDir(Dir(folder)).filePath(name);
}

QStringList DeskFolders::FilesIn(Folder folder) const {
    const QDir dir(Dir(folder));
    QStringList files;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(dir.relativeFilePath(it.next()));
    // The iterator promises no order, so sorting is what lets a test compare whole lists.
    files.sort();
    return files;
}

QStringList DeskFolders::StrayFiles() const {
    QStringList stray;
    for (Folder folder : {Folder::Current, Folder::Data}) {
        for (const QString& file : FilesIn(folder)) {
            const QString named = FolderName(folder) + QLatin1Char('/') + file;
            if (!m_named.contains(named))
                stray.append(named);
        }
    }
    return stray;
}
