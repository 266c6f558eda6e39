// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "app/start_file.h"
#include "file_contents.h"
#include "permissions_bind_root.h"
#include "record_builders.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Two rows of the table expect this same wording: records written without the format marker, and a
// file of 82 equal bytes.
const QString NotConverted =
    u"Its records are not in the current format, and it could not be converted."_s;

} // namespace

// A data file named on the command line passes the checks of Select File
// before it becomes this start's active data file.
class TestStartFile : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and before each row of a table, so no row sees
    // another's files. Assigning the new folder destroys the one before it, which removes its
    // contents.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // An empty refusal means the path must be accepted. The rows that expect this also need the
    // temporary folder's path to be short, as the 80 characters count the full path.
    void refusal_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // what is put at the name
        QTest::addColumn<QString>("refusal");
        QTest::newRow("data file") << u"Stocks.wat"_s << u"records"_s << QString();
        QTest::newRow("letter case of the extension")
            << u"Stocks.WAT"_s << u"records"_s << QString();
        QTest::newRow("older kinds of name") << u"Stocks.xat"_s << u"records"_s << QString();
        // An empty file is a data file without records: the start says so.
        QTest::newRow("empty file") << u"New.wat"_s << u"empty"_s << QString();

        QTest::newRow("missing file")
            << u"Gone.wat"_s << u"nothing"_s << u"The file does not exist."_s;
        QTest::newRow("folder") << u"Folder.wat"_s << u"folder"_s
                                << u"It is a folder, not a file."_s;
        QTest::newRow("pipe") << u"Pipe.wat"_s << u"fifo"_s << u"It is not a regular file."_s;
        QTest::newRow("not a data file's name")
            << u"Notes.txt"_s << u"records"_s
            << u"The data file must end in either .dat, .wat, or .xat."_s;
        // Linux names hold blanks, as a file manager hands them over.
        QTest::newRow("blank in the name") << u"Stocks 2026.wat"_s << u"records"_s << QString();
        // The name alone has 80 + 4 = 84 characters, so the row is over the limit wherever the
        // temporary folder lies.
        QTest::newRow("longer than the settings keep")
            << QString(80, u'a') + u".wat"_s << u"records"_s
            << u"The full path of a data file may have at most 80 characters."_s;
        // The file exists and its records are good, so that only the letters of its name can cause
        // the refusal.
        QTest::newRow("character the settings cannot keep")
            << u"\u0414\u0430\u043d\u043d\u044b\u0435.wat"_s << u"records"_s
            << u"The path holds a character that the settings file cannot keep; choose a folder "
               u"and name made of the characters of Western European languages."_s;
        QTest::newRow("records without the format marker")
            << u"Old.wat"_s << u"unmarked"_s << NotConverted;
        QTest::newRow("records of an older format") << u"Old.dat"_s << u"older"_s << NotConverted;
    }
    // Puts the row's kind of object at the path, then checks the verdict. The kind "nothing"
    // matches no branch, which leaves the path free.
    void refusal() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        const QString path = m_dir->filePath(name);
        if (kind == u"records"_s)
            QVERIFY(WriteAll(path, NumberedRecords(3)));
        else if (kind == u"empty"_s)
            QVERIFY(WriteAll(path, QByteArray()));
        else if (kind == u"unmarked"_s)
            QVERIFY(WriteAll(path, NumberedRecords(3, false)));
        else if (kind == u"older"_s)
            QVERIFY(WriteAll(path, QByteArray(82, 'x')));
        else if (kind == u"folder"_s)
            QVERIFY(QDir().mkdir(path));
        else if (kind == u"fifo"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // Only a regular file is read. Opening the pipe for reading would block, since nothing
        // ever writes to it.
        const bool regular = QFileInfo(path).isFile();
        const QByteArray before = regular ? ReadAll(path) : QByteArray();

        QCOMPARE(StartFileRefusal(path), refusal);
        // The checks change no file, and create none.
        if (regular)
            QCOMPARE(ReadAll(path), before);
        // For the missing file this catches a check that creates it; for the other kinds it
        // catches one that removes what was there.
        QCOMPARE(QFileInfo::exists(path), kind != u"nothing"_s);
    }

    // Root too, once without the capabilities that pass over permission bits.
    void refusalOfAFileThatMayNotBeWritten() {
        const QString path = m_dir->filePath(u"Locked.wat"_s);
        QVERIFY(WriteAll(path, NumberedRecords(2)));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        // Stays in force until the function returns, so it covers both the probe below and the
        // call under test.
        const PermissionsBindRoot permissions;
        // Tries the same kind of access first. If the file could still be opened for writing, a
        // failure further down would say nothing about StartFileRefusal.
        QVERIFY2(permissions.Binding() && !QFile(path).open(QIODevice::ReadWrite),
                 "file permissions do not bind this process");
        QCOMPARE(StartFileRefusal(path), u"It could not be opened: Permission denied."_s);
    }

private:
    // Owns the folder of the current row; the last one is removed when the test object goes.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestStartFile)
#include "test_start_file.moc"
