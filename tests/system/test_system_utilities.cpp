// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "file_contents.h"
#include "system/system_utilities.h"

// Exercises the file helpers for copying, deleting, naming and finding files on real files, with
// WriteAll preparing the contents and ReadAll fetching them back for comparison. Each test makes
// its own QTemporaryDir, so the tests share no state and can run in any order. Helpers that can
// fail answer with a FileResult, and the tests look at its ok flag and, for a missing source or
// file, at its error text too. QTest runs the private slots and feeds the slot that has a _data
// partner once per row.
class TestSystemUtilities : public QObject {
    Q_OBJECT
private slots:
    void copyIsByteForByteAndReplacesTheTarget();
    void copyFailuresLeaveTheTargetAlone();
    void deleteTellsSuccessFromFailure();
    void fileTitleAndExistence_data();
    void fileTitleAndExistence();
};

void TestSystemUtilities::copyIsByteForByteAndReplacesTheTarget() {
    QTemporaryDir dir;
    QByteArray content(306 * 3, '\0');
    // 7 and 256 share no factor, so 256 steps in a row give 256 different low bytes, and 918 bytes
    // cover them all. For example, i = 75 gives 525, which is 512 + 13, a CR.
    for (int i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7); // every byte value, CR and LF included
    const QString source = dir.filePath(QStringLiteral("Stocks.Wat"));
    const QString target = dir.filePath(QStringLiteral("Copy.Wat"));
    QVERIFY(WriteAll(source, content));
    QVERIFY(WriteAll(target, QByteArray("an older and longer file than the copy", 38)));

    // The target exists already, and QFile::copy by itself refuses to overwrite, so success here
    // needs a real replacement.
    QVERIFY(CopyFile(source, target).ok);
    QCOMPARE(ReadAll(target), content);
    // Copying a file onto itself must not empty it, as opening the target for writing before
    // reading the source would.
    QVERIFY(CopyFile(source, source).ok);
    QCOMPARE(ReadAll(source), content);
    // No temporary file is left beside the target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void TestSystemUtilities::copyFailuresLeaveTheTargetAlone() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Keep.Wat"));
    QVERIFY(WriteAll(target, "kept"));

    const FileResult missing = CopyFile(dir.filePath(QStringLiteral("Missing.Wat")), target);
    QVERIFY(!missing.ok);
    QVERIFY(!missing.error.isEmpty());
    QCOMPARE(ReadAll(target), QByteArray("kept"));

    // The missing parent directories are not created for the caller; the copy fails.
    QVERIFY(!CopyFile(target, dir.filePath(QStringLiteral("no/such/dir/X.Wat"))).ok);
    QVERIFY(!CopyFile(dir.path(), dir.filePath(QStringLiteral("Dir.Wat"))).ok); // a directory
}

void TestSystemUtilities::deleteTellsSuccessFromFailure() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Old.Wat"));
    QVERIFY(WriteAll(path, "x"));
    QVERIFY(DeleteFiles(path).ok);
    QVERIFY(!QFile::exists(path));
    // The file is gone by now, and deleting nothing counts as a failure with a message.
    const FileResult again = DeleteFiles(path);
    QVERIFY(!again.ok);
    QVERIFY(!again.error.isEmpty());
    QVERIFY(!DeleteFiles(dir.path()).ok); // never a directory
    QVERIFY(QDir(dir.path()).exists());
}

void TestSystemUtilities::fileTitleAndExistence_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("full path") << "/home/ann/Stocks.Wat"
                               << "Stocks.Wat";
    QTest::newRow("name only") << "Sample.Wat"
                               << "Sample.Wat";
    // The title is what follows the last slash, so a path ending in one has an empty title.
    QTest::newRow("trailing slash") << "/home/ann/"
                                    << "";
    QTest::newRow("backslash is part of a Linux name") << "C:\\TY\\A.Wat"
                                                       << "C:\\TY\\A.Wat";
}

void TestSystemUtilities::fileTitleAndExistence() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(FileTitle(path), title);

    // The checks from here on do not use the row, so they repeat unchanged for each one.
    QTemporaryDir dir;
    QVERIFY(WriteAll(dir.filePath(QStringLiteral("A.Wat")), "x"));
    QVERIFY(FileExists(dir.filePath(QStringLiteral("A.Wat"))));
    // Names differ by case, which holds only on a case-sensitive file system.
    QVERIFY(!FileExists(dir.filePath(QStringLiteral("a.wat"))));
    QVERIFY(!FileExists(dir.path()));
    QVERIFY(!FileExists(QString()));
    // The drive letter makes no difference here: the answer is the current directory of the
    // process.
    QCOMPARE(CurrentDirectoryOfDrive(u'C'), QDir::currentPath());
}

QTEST_GUILESS_MAIN(TestSystemUtilities)
#include "test_system_utilities.moc"
