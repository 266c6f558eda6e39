// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "core/save_file.h"
#include "file_contents.h"
#include "records/file_fields.h"
#include "system/posix_io.h"

namespace {

// Lists the names in one folder that carry the .tpsave- mark of a save's temporary file. Hidden
// files are included, so a temporary whose name starts with a dot would be found as well. It does
// not look into subfolders; the save tests expect an empty list.
QStringList Leftovers(const QString& directory) {
    return QDir(directory).entryList({QStringLiteral("*.tpsave-*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// Covers two things: fields packed into fixed-width records, and saves that either replace a whole
// file or leave the old one. The save tests each build their own temporary folder, so they share
// no files. What they could share is process-wide: the file size limit, the SIGXFSZ handler and
// the failures planned through PosixIo. A test that changes one of these must have it restored or
// used up before the next slot runs.
class TestFileFields : public QObject {
    Q_OBJECT

private slots:
    // Qt Test does not run a slot ending in _data as a test; it calls it first to fill the rows
    // for the slot of the same name.
    void encodesText_data();
    void encodesText();
    void everyByteSurvivesARoundTrip();
    void decodingRemovesTrailingBlanksOnly();
    void numbersAreLittleEndianAtTheirOffsets();

    void saveReplacesTheWholeFile();
    void failedSaveLeavesTheOriginal_data();
    void failedSaveLeavesTheOriginal();
    void fullDiskAbandonsTheSave();
    void saveKeepsPermissionsAndFollowsLinks();
    void saveIsRefused_data();
    void saveIsRefused();
    void failedFolderSyncIsReported();
    void staleSaveFilesAreRemoved();
    void staleSaveFilesOfOneFileAreRemoved();
};

// The width counts stored bytes, and in each row the expected bytes are exactly that long, whether
// the text was padded, cut or replaced.
void TestFileFields::encodesText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("padded with blanks") << QStringLiteral("AB") << 5 << QByteArray("AB   ");
    QTest::newRow("cut to width") << QStringLiteral("ABCDEFG") << 4 << QByteArray("ABCD");
    QTest::newRow("empty") << QString() << 3 << QByteArray("   ");
    QTest::newRow("code page letters")
        << QStringLiteral("Caf\u00e9 \u20ac") << 7 << QByteArray("Caf\xe9 \x80 ");
    // Each character without a byte of its own becomes one question mark, so two characters and
    // one blank fill the width of 3.
    QTest::newRow("not in the code page")
        << QStringLiteral("\u65e5\u672c") << 3 << QByteArray("?? ");
    QTest::newRow("surrogate pair is one character")
        << QStringLiteral("a\U0001F600b") << 4 << QByteArray("a?b ");
    // The letter and the combining accent have to be joined into one character before encoding;
    // otherwise the accent would take the second byte in place of the blank.
    QTest::newRow("accent typed after the letter")
        << QStringLiteral("e\u0301") << 2 << QByteArray("\xe9 ");
}

void TestFileFields::encodesText() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QByteArray, stored);
    QCOMPARE(EncodeTextField(text, width), stored);

    // Four bytes more than the field, filled with 0x01, leave two guard bytes on either side. For
    // width 5 the field is bytes 2 to 6 and the guards are 0, 1, 7 and 8; a PutText that wrote too
    // far would change them.
    QByteArray record(width + 4, '\x01');
    PutText(record, 2, width, text);
    QCOMPARE(record.mid(2, width), stored);
    QCOMPARE(record.left(2), QByteArray("\x01\x01"));
    QCOMPARE(record.right(2), QByteArray("\x01\x01"));
}

// Text read from a record and written back unchanged must give the same bytes, even for values to
// which the code page assigns no letter. The last byte is 0xFF and not a blank, so the removal of
// trailing blanks takes nothing away here.
void TestFileFields::everyByteSurvivesARoundTrip() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = DecodeTextField(all);
    // One character per byte is also what lets the next checks use a byte value as an index into
    // the text.
    QCOMPARE(text.size(), 256);
    // Byte 0x80 is the euro sign while 0xE9 keeps its own number, which tells this code page from
    // Latin-1, where both would keep theirs.
    QCOMPARE(text.at(0x80), QChar(0x20ac));
    QCOMPARE(text.at(0xe9), QChar(0xe9));
    QCOMPARE(EncodeTextField(text, 256), all);
}

// Blanks at the end count as padding, those in front or inside as text. A text that itself ends in
// blanks therefore comes back shorter than it was stored.
void TestFileFields::decodingRemovesTrailingBlanksOnly() {
    QCOMPARE(DecodeTextField("  ab c   "), QStringLiteral("  ab c"));
    QCOMPARE(DecodeTextField("    "), QString());
    // Offset 2 and width 6 cut out "None" with its two padding blanks; the x and y bytes belong to
    // the neighbouring fields.
    QCOMPARE(GetText(QByteArray("xxNone  yy"), 2, 6), QStringLiteral("None"));
}

void TestFileFields::numbersAreLittleEndianAtTheirOffsets() {
    // One untouched byte, then 2 + 4 + 4 + 8 + 8 bytes of numbers make 27. That first byte puts
    // each number at an odd offset, so the functions must cope with unaligned positions.
    QByteArray record(27, '\0');
    PutInt16(record, 1, -2);
    PutInt32(record, 3, 0x12345678);
    PutReal32(record, 7, 1.5f);
    PutMoney(record, 11, Money::fromRaw(123456));
    PutMoney(record, 19, Money::fromRaw(-500));

    // One line per field, lowest byte first: -2 is FFFE and is stored as fe ff, 1.5 is 3FC00000,
    // 123456 is 1E240. The amounts are stored as their raw 64-bit integers, negative ones in two's
    // complement.
    const QByteArray expected = QByteArray::fromHex("00"
                                                    "feff"
                                                    "78563412"
                                                    "0000c03f"
                                                    "40e2010000000000"
                                                    "0cfeffffffffffff");
    QCOMPARE(record, expected);
    QCOMPARE(GetInt16(record, 1), qint16(-2));
    QCOMPARE(GetInt32(record, 3), qint32(0x12345678));
    QCOMPARE(GetReal32(record, 7), 1.5f);
    QCOMPARE(GetMoney(record, 11).raw(), qint64(123456));
    QCOMPARE(GetMoney(record, 19).raw(), qint64(-500));
}

void TestFileFields::saveReplacesTheWholeFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.wat"));
    // The old content is longer than the new on purpose: writing over it without shortening the
    // file would leave its tail behind.
    QVERIFY(WriteAll(path, "an old and longer content"));

    QVERIFY(SaveWholeFile(path, QByteArray("new")).ok);
    QCOMPARE(ReadAll(path), QByteArray("new"));

    const QString fresh = dir.filePath(QStringLiteral("fresh.kst"));
    // The writer's return value decides whether the save goes ahead, so it is true only if both
    // writes took their full 4 and 3 bytes.
    const FileResult written = SaveWholeFile(fresh, [](QIODevice& device) {
        return device.write("one ") == 4 && device.write("two") == 3;
    });
    QVERIFY2(written.ok, qPrintable(written.error));
    QCOMPARE(ReadAll(fresh), QByteArray("one two"));
    QCOMPARE(Leftovers(dir.path()), QStringList());
}

// Rows carry only a label, because the files for each situation need the temporary folder that the
// test itself creates.
void TestFileFields::failedSaveLeavesTheOriginal_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("writer gives up halfway") << QStringLiteral("writer");
    QTest::newRow("folder does not exist") << QStringLiteral("folder");
    QTest::newRow("name taken by a folder") << QStringLiteral("directory");
}

void TestFileFields::failedSaveLeavesTheOriginal() {
    QFETCH(QString, situation);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("data.wat"));
    const QByteArray original("the original, whole");
    // This file is the target only in the writer row. In the other two it is a neighbour that must
    // come through untouched.
    QVERIFY(WriteAll(path, original));

    if (situation == QLatin1String("folder"))
        path = dir.filePath(QStringLiteral("missing/data.wat"));
    // The target name belongs to a folder that is not empty, so the save can neither write to it
    // nor put a file in its place.
    if (situation == QLatin1String("directory")) {
        path = dir.filePath(QStringLiteral("taken.wat"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.wat")));
        QVERIFY(WriteAll(dir.filePath(QStringLiteral("taken.wat/inside")), "x"));
    }

    const FileResult result = SaveWholeFile(path, [](QIODevice& device) {
        device.write("partial new content");
        return false;
    });
    QVERIFY(!result.ok);
    // The message starts with the path the caller passed in, so it can be shown to the user as it
    // is.
    QVERIFY2(result.error.startsWith(path + QLatin1String(": ")), qPrintable(result.error));
    QCOMPARE(ReadAll(dir.filePath(QStringLiteral("data.wat"))), original);
    QCOMPARE(Leftovers(dir.path()), QStringList());
    // A save must not create the missing folder on its way to failing.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

void TestFileFields::fullDiskAbandonsTheSave() {
    // A file size limit stands in for a disk that fills up: writes beyond it
    // stop part-way and then fail, as they do on a full disk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.wat"));
    const QByteArray original("the original, whole");
    QVERIFY(WriteAll(path, original));

    struct rlimit before;
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &before) == 0);
    // Going past the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write fails with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the old limits keeps the hard one. Only the soft limit is lowered, since an ordinary
    // process could not raise a hard limit again.
    struct rlimit small = before;
    // The writer hands over 600 + 600 = 1200 bytes, so the limit is reached 400 bytes into the
    // second block.
    small.rlim_cur = 1000;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    // The writer does not look at what its writes return, and its last write
    // stops part-way without an error of its own: the save must notice the
    // shortfall by itself.
    const FileResult result = SaveWholeFile(path, [](QIODevice& device) {
        device.write(QByteArray(600, 'a'));
        device.write(QByteArray(600, 'b'));
        return true;
    });
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    // The checks wait until limit and handler are restored: a failing QVERIFY leaves the function
    // at once, and the later tests would then run under the small limit.
    QVERIFY(!result.ok);
    // This is the system's English text for EFBIG, so the test expects messages in that language.
    QCOMPARE(result.error, path + QStringLiteral(": File too large"));
    QCOMPARE(ReadAll(path), original);
    QCOMPARE(Leftovers(dir.path()), QStringList());
}

void TestFileFields::saveKeepsPermissionsAndFollowsLinks() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("real.wat"));
    QVERIFY(WriteAll(target, "old"));
    // 0640 is neither the 0600 usual for temporary files nor the common default of 0644, so it can
    // hardly come out right by chance.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    const QString link = dir.filePath(QStringLiteral("link.wat"));
    QVERIFY(QFile::link(target, link));

    QVERIFY(SaveWholeFile(link, QByteArray("new")).ok);

    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // the target with the old content.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(ReadAll(target), QByteArray("new"));
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(target).constData(), &info) == 0);
    // The mask drops the file type bits from st_mode and keeps the permission bits with setuid,
    // setgid and sticky.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(Leftovers(dir.path()), QStringList());
}

void TestFileFields::saveIsRefused_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reason");
    // The file system refuses the old file's permissions (a FAT stick does):
    // the new file would silently have others.
    QTest::newRow("permissions cannot be kept")
        << QStringLiteral("chmod")
        << QStringLiteral("the permissions of the new file could not be "
                          "set: Operation not permitted");
    // Its owner's write bit decides, for root too, so the test binds in CI.
    QTest::newRow("read-only file")
        << QStringLiteral("0444") << QStringLiteral("Permission denied");
    // The target refuses the write, yet the error is expected to name the link, the path that was
    // asked for.
    QTest::newRow("read-only file behind a link")
        << QStringLiteral("link") << QStringLiteral("Permission denied");
}

void TestFileFields::saveIsRefused() {
    QFETCH(QString, situation);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data.wat"));
    const QByteArray original("the original, whole");
    QVERIFY(WriteAll(target, original));
    QString path = target;
    // The planned EPERM hits the next attempt to copy permissions. Both other rows make the target
    // read-only instead, whatever their label says.
    if (situation == QLatin1String("chmod"))
        PosixIo::FailNextCall(PosixIo::Call::CopyPermissions, EPERM);
    else
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0444) == 0);
    if (situation == QLatin1String("link")) {
        path = dir.filePath(QStringLiteral("link.wat"));
        QVERIFY(QFile::link(target, path));
    }

    const FileResult result = SaveWholeFile(path, QByteArray("new"));
    QVERIFY(!result.ok);
    // Together with ok being false, this tells the caller that the old content still stands.
    QVERIFY(!result.newContentInPlace);
    QCOMPARE(result.error, path + QStringLiteral(": ") + reason);
    QCOMPARE(ReadAll(target), original);
    QCOMPARE(Leftovers(dir.path()), QStringList());
}

void TestFileFields::failedFolderSyncIsReported() {
    // The rename has happened when the folder sync fails: the new content is
    // in place, and the result says so instead of claiming the old is kept.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.wat"));
    QVERIFY(WriteAll(path, "old"));
    PosixIo::FailNextCall(PosixIo::Call::SyncFolder, EIO);

    const FileResult result = SaveWholeFile(path, QByteArray("new"));
    // Failure with the new content in place is a state of its own: a caller that looks at ok alone
    // would wrongly take the old file as kept.
    QVERIFY(!result.ok);
    QVERIFY(result.newContentInPlace);
    QCOMPARE(result.error,
             path + QStringLiteral(": the new content was saved, but the folder could not be "
                                   "synced to disk (Input/output error), so a power cut now "
                                   "could bring back the old content"));
    QCOMPARE(ReadAll(path), QByteArray("new"));
    QCOMPARE(Leftovers(dir.path()), QStringList());

    // The failure was for that call only.
    QVERIFY(SaveWholeFile(path, QByteArray("newer")).ok);
}

void TestFileFields::staleSaveFilesAreRemoved() {
    QTemporaryDir dir;
    // The last name has the mark but only one character after it, where the names to be removed
    // have six; the mark alone is not enough.
    const QStringList kept = {QStringLiteral("Tallypt.kst"), QStringLiteral("data.wat"),
                              QStringLiteral("notes.tpsave-1")};
    for (const QString& name : kept + QStringList{QStringLiteral("Tallypt.kst.tpsave-a1B2c3"),
                                                  QStringLiteral("data.wat.tpsave-XyZ789")})
        QVERIFY(WriteAll(dir.filePath(name), "x"));

    RemoveStaleSaveFiles(dir.path());

    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    QStringList expected = kept;
    // Both lists are sorted the same way, because the order entryList gives need not be that of a
    // plain string sort.
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

void TestFileFields::staleSaveFilesOfOneFileAreRemoved() {
    // A data file in a folder of other files: only its own leftovers go,
    // and those of the file a link points to are found beside that file.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
    // Near misses for Data.wat: the leftover of another file, one whose name merely ends in
    // Data.wat, and one with a longer tail than six characters.
    const QStringList kept = {QStringLiteral("Data.wat"), QStringLiteral("Other.wat.tpsave-a1B2c3"),
                              QStringLiteral("xData.wat.tpsave-a1B2c3"),
                              QStringLiteral("Data.wat.tpsave-long-one")};
    for (const QString& name : kept + QStringList{QStringLiteral("Data.wat.tpsave-a1B2c3"),
                                                  QStringLiteral("real/[x]*.wat.tpsave-XyZ789")})
        QVERIFY(WriteAll(dir.filePath(name), "x"));
    QVERIFY(WriteAll(dir.filePath(QStringLiteral("real/[x]*.wat")), "data"));
    // The target's name is full of wildcard characters, so a search for its leftovers has to take
    // the name literally.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("real/[x]*.wat")),
                        dir.filePath(QStringLiteral("Linked.wat"))));

    RemoveStaleSaveFilesOf(dir.filePath(QStringLiteral("Data.wat")));
    RemoveStaleSaveFilesOf(dir.filePath(QStringLiteral("Linked.wat")));

    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    // QDir::Files also lists a link that leads to a file, so the link appears here while the real
    // folder does not.
    QStringList expected = kept + QStringList{QStringLiteral("Linked.wat")};
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("real"))).entryList(QDir::Files),
             QStringList{QStringLiteral("[x]*.wat")});
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFileFields)
#include "test_file_fields.moc"
