// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/settings_file.h"
#include "file_contents.h"

namespace {

// A tail the program never writes itself, to show it is carried through.
QByteArray OddTail() {
    QByteArray tail;
    // The bytes run from 0xff down to 0xcc, all different and none of them a blank or a zero, so
    // trimming, padding or shifting the tail would show.
    for (int i = 0; i < 52; ++i)
        tail.append(static_cast<char>(0xff - i));
    return tail;
}

// Neighbouring fields get different values, such as bold 1 and italic 0 for the body but 0 and 1
// for the title, so that two fields swapped in the layout make a comparison fail.
SettingsRecord Fixture() {
    SettingsRecord record;
    record.BodyFontName = QStringLiteral("Courier New");
    record.BodyBold = 1;
    record.BodyItalic = 0;
    record.BodyFontSize = 9;
    record.TitleFontName = QStringLiteral("Arial");
    record.TitleBold = 0;
    record.TitleItalic = 1;
    record.TitleFontSize = 14;
    record.LinesPerPage = 80;
    record.TitleCentreColumn = 46;
    record.DoubleSpacing = 1;
    record.ScreenColour = 0x00C0FFEE;
    // Only the last of the four numbers is set, which shows that the whole array is carried and in
    // which order.
    record.Reserved = {0, 0, 0, 7};
    record.FilePath = QStringLiteral("/home/ann/DATA.WAT");
    record.LastActive = QStringLiteral("Jun 17, 93 at 7:45 pm");
    record.ReservedTail = OddTail();
    return record;
}

// Its text, "Jun 17, 93 at 7:45 pm", has 21 characters, one less than the 22-byte field, so a
// written record ends it with one blank.
const QDateTime FirstStart(QDate(1993, 6, 17), QTime(19, 45));

} // namespace

// Pins down the settings file as bytes and as behaviour. The file holds two records of 252 bytes,
// record 1 at offset 0 and record 2 at offset 252. Expected contents are put together by hand with
// Padded and LittleEndian, or by patching a copy of the earlier bytes, so a layout change fails
// here even if encoder and decoder still agree with each other. Tests that touch the disk use
// temporary folders in place of the home folder.
class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void recordLayoutIsByteExact();
    void shortBufferReadsAsZerosAndBlanks();
    void lastActiveText_data();
    void lastActiveText();

    void firstStartCreatesTheDefaults();
    void laterStartKeepsThePreviousStart();
    void updateChangesOnlyTheOwnedField_data();
    void updateChangesOnlyTheOwnedField();
    void shortFileIsFilledOut();
    void onlyTheTwoRecordsAreRead();
    void failuresAreReported();
};

void TestSettingsFile::recordLayoutIsByteExact() {
    // The number behind each line is the offset at which its first field starts. Text is padded
    // with blanks to a fixed width and numbers are stored with the low byte first, so the colour
    // 0x00C0FFEE becomes ee ff c0 00.
    QByteArray expected;
    expected += Padded("Courier New", 30);                                      // 0
    expected += LittleEndian(1, 2) + LittleEndian(0, 2) + LittleEndian(9, 2);   // 30
    expected += Padded("Arial", 30);                                            // 36
    expected += LittleEndian(0, 2) + LittleEndian(1, 2) + LittleEndian(14, 2);  // 66
    expected += LittleEndian(80, 2) + LittleEndian(46, 2) + LittleEndian(1, 2); // 72
    expected += QByteArray::fromHex("eeffc000");                                // 78
    expected +=
        LittleEndian(0, 4) + LittleEndian(0, 4) + LittleEndian(0, 4) + LittleEndian(7, 4); // 82
    expected += Padded("/home/ann/DATA.WAT", 80);                                          // 98
    expected += Padded("Jun 17, 93 at 7:45 pm", 22);                                       // 178
    expected += OddTail();                                                                 // 200
    // The widths add up as 30 + 6 + 30 + 6 + 6 + 4 + 16 + 80 + 22 + 52 = 252. Offsets used in the
    // tests below depend on this sum.
    QCOMPARE(expected.size(), 252);

    QCOMPARE(EncodeSettingsRecord(Fixture()), expected);
    QCOMPARE(DecodeSettingsRecord(expected), Fixture());

    SettingsRecord negative;
    negative.ScreenColour = -2;
    // -2 is stored in two's complement, low byte first: fe ff ff ff.
    QCOMPARE(EncodeSettingsRecord(negative).mid(78, 4), QByteArray::fromHex("feffffff"));
    // A record whose tail was never filled still encodes to full length, with blanks in its place.
    QCOMPARE(EncodeSettingsRecord(negative).mid(200), QByteArray(52, ' '));
}

void TestSettingsFile::shortBufferReadsAsZerosAndBlanks() {
    // Cut inside FilePath: what is there is read, the rest is zero or blank.
    const SettingsRecord cut = DecodeSettingsRecord(EncodeSettingsRecord(Fixture()).left(103));
    QCOMPARE(cut.BodyFontName, QStringLiteral("Courier New"));
    QCOMPARE(cut.ScreenColour, qint32(0x00C0FFEE));
    // FilePath starts at offset 98, so a cut at 103 leaves five of its bytes, "/home".
    QCOMPARE(cut.FilePath, QStringLiteral("/home"));
    QCOMPARE(cut.LastActive, QString());
    QCOMPARE(cut.ReservedTail, QByteArray(52, ' '));

    const SettingsRecord none = DecodeSettingsRecord({});
    QCOMPARE(none.BodyFontName, QString());
    QCOMPARE(none.TitleFontName, QString());
    QCOMPARE(none.FilePath, QString());
    QCOMPARE(none.LinesPerPage, qint16(0));
    QCOMPARE(none.ScreenColour, qint32(0));
    // The same field order with nothing in it: 30 blanks for the body font, 6 zero bytes for its
    // three numbers, 30 blanks for the title font, 32 zero bytes (6 + 6 + 4 + 16) up to FilePath,
    // then 154 blanks (80 + 22 + 52).
    const QByteArray blank = QByteArray(30, ' ') + QByteArray(6, '\0') + QByteArray(30, ' ') +
                             QByteArray(32, '\0') + QByteArray(154, ' ');
    QCOMPARE(EncodeSettingsRecord(none), blank);
}

void TestSettingsFile::lastActiveText_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    QTest::newRow("evening") << FirstStart << QStringLiteral("Jun 17, 93 at 7:45 pm");
    // The hour after midnight is written as 12 am and noon as 12 pm, never as 0.
    QTest::newRow("just after midnight")
        << QDateTime(QDate(1994, 1, 5), QTime(0, 3)) << QStringLiteral("Jan 05, 94 at 12:03 am");
    QTest::newRow("noon") << QDateTime(QDate(2000, 9, 1), QTime(12, 0))
                          << QStringLiteral("Sep 01, 00 at 12:00 pm");
    // A two-digit hour gives 22 characters, which fills the field exactly; one more would not fit.
    QTest::newRow("widest") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))
                            << QStringLiteral("Dec 31, 24 at 11:59 pm");
}

void TestSettingsFile::lastActiveText() {
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    // The system's language never shows through.
    const QLocale before;
    // In German the December row would read "Dez", so a text built with the default locale fails
    // there.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString result = LastActiveText(moment);
    // The default is put back before the comparisons, because a failing QCOMPARE leaves the
    // function at once and German would stay set for the tests that follow.
    QLocale::setDefault(before);
    QCOMPARE(result, text);
    QVERIFY(result.size() <= 22);
}

void TestSettingsFile::firstStartCreatesTheDefaults() {
    QTemporaryDir home;
    const StartupSettings startup = CreateOrRefreshSettings(home.path(), FirstStart);
    QVERIFY2(startup.result.ok, qPrintable(startup.result.error));
    QVERIFY(startup.created);
    // No earlier start: the new file's time is this start's own.
    QCOMPARE(startup.previousActive, QString());
    // This is the colour of record 2. Record 1 is created with 0, so a value taken from the wrong
    // record would show.
    QCOMPARE(startup.screenColour, qint32(-2));

    const QString path = home.filePath(QStringLiteral("Tallypt.kst"));
    QCOMPARE(SettingsFilePath(home.path()), path);

    // Builds one expected default record. The parameters are what differs between the two records;
    // fonts, styles, spacing, start time and the blank tail are the same in both.
    const auto record = [](const QByteArray& filePath, int bodySize, int titleSize, int lines,
                           int centre, int colour) {
        return Padded("None", 30) + LittleEndian(0, 2) + LittleEndian(0, 2) +
               LittleEndian(bodySize, 2) + Padded("None", 30) + LittleEndian(1, 2) +
               LittleEndian(1, 2) + LittleEndian(titleSize, 2) + LittleEndian(lines, 2) +
               LittleEndian(centre, 2) + LittleEndian(1, 2) + LittleEndian(colour, 4) +
               QByteArray(16, '\0') + Padded(filePath, 80) + Padded("Jun 17, 93 at 7:45 pm", 22) +
               QByteArray(52, ' ');
    };
    const QByteArray content = ReadAll(path);
    QCOMPARE(content.size(), 504);
    // The sample file's path depends on the temporary folder and is compared in the file system's
    // encoding, hence encodeName.
    QCOMPARE(content, record(QFile::encodeName(home.path()) + "/Sample.Wat", 8, 14, 80, 46, 0) +
                          record("Specify Import File Name", 12, 16, 22, 41, -2));
    // The record handed back is the one on disk, so a caller need not read the file again.
    QCOMPARE(startup.record1, DecodeSettingsRecord(content.left(252)));
}

void TestSettingsFile::laterStartKeepsThePreviousStart() {
    QTemporaryDir home;
    QVERIFY(CreateOrRefreshSettings(home.path(), FirstStart).result.ok);
    // Gives record 2 a colour other than its default, so that the later start has something to
    // lose if it rewrote the defaults.
    QVERIFY(UpdateSettingsRecord(home.path(), DetailPrintRecord, [](SettingsRecord& r) {
                r.ScreenColour = 0x123456;
            }).ok);
    const QByteArray before = ReadAll(SettingsFilePath(home.path()));

    const QDateTime later(QDate(1993, 6, 17), QTime(21, 5));
    const StartupSettings startup = CreateOrRefreshSettings(home.path(), later);
    QVERIFY2(startup.result.ok, qPrintable(startup.result.error));
    QVERIFY(!startup.created);
    // The old text has to be picked up before the new one overwrites it in the file: the caller
    // gets 7:45 pm while record 1 already says 9:05 pm.
    QCOMPARE(startup.previousActive, QStringLiteral("Jun 17, 93 at 7:45 pm"));
    QCOMPARE(startup.record1.LastActive, QStringLiteral("Jun 17, 93 at 9:05 pm"));
    QCOMPARE(startup.screenColour, qint32(0x123456));

    // Only record 1's LastActive has changed.
    QByteArray expected = before;
    // LastActive lies at offset 178 of record 1 and is 22 bytes wide. The replacement is just as
    // long, so nothing behind it moves.
    expected.replace(178, 22, Padded("Jun 17, 93 at 9:05 pm", 22));
    QCOMPARE(ReadAll(SettingsFilePath(home.path())), expected);
}

void TestSettingsFile::updateChangesOnlyTheOwnedField_data() {
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // 0 sets FilePath, 1 sets ScreenColour and any other number sets LinesPerPage.
    QTest::addColumn<int>("field"); // which change to make

    QTest::newRow("active data file") << 1 << 98 << Padded("/home/ann/NEW.WAT", 80) << 0;
    // Record 2 starts at 252, so its FilePath lies at 252 + 98 = 350 in the file.
    QTest::newRow("import file") << 2 << 252 + 98 << Padded("/home/ann/quotes.txt", 80) << 0;
    QTest::newRow("main window colour") << 2 << 252 + 78 << LittleEndian(-1, 4) << 1;
    QTest::newRow("lines per page") << 1 << 72 << LittleEndian(66, 2) << 2;
}

void TestSettingsFile::updateChangesOnlyTheOwnedField() {
    QFETCH(int, record);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(int, field);

    QTemporaryDir home;
    const QString path = SettingsFilePath(home.path());
    SettingsRecord second = Fixture();
    // Record 2 differs from record 1 in its path and its tail, so an update that copied one record
    // over the other could not pass unnoticed.
    second.FilePath = QStringLiteral("Specify Import File Name");
    // A tail of zero bytes must come back as zero bytes and not be turned into the blanks used for
    // a missing tail.
    second.ReservedTail = QByteArray(52, '\0');
    const QByteArray before = EncodeSettingsRecord(Fixture()) + EncodeSettingsRecord(second);
    QVERIFY(WriteAll(path, before));

    // The path is recovered from the padded bytes of the row. In the number rows this yields a
    // meaningless string, which the lambda below does not use.
    const QString newPath = QString::fromLatin1(bytes).trimmed();
    const FileResult result = UpdateSettingsRecord(home.path(), record, [&](SettingsRecord& r) {
        if (field == 0)
            r.FilePath = newPath;
        else if (field == 1)
            r.ScreenColour = -1;
        else
            r.LinesPerPage = 66;
    });
    QVERIFY2(result.ok, qPrintable(result.error));

    QByteArray expected = before;
    // The new bytes are as many as the old ones, so every other byte of both records is compared
    // at its old position.
    expected.replace(offset, bytes.size(), bytes);
    QCOMPARE(ReadAll(path), expected);

    SettingsRecord read;
    QVERIFY(ReadSettingsRecord(home.path(), record, read).ok);
    // Record numbers start at 1, so record 2 is the slice from 252 * (2 - 1) = 252.
    QCOMPARE(EncodeSettingsRecord(read), expected.mid(252 * (record - 1), 252));
}

void TestSettingsFile::shortFileIsFilledOut() {
    QTemporaryDir home;
    const QString path = SettingsFilePath(home.path());
    // 100 bytes end two bytes into FilePath, so record 1 is incomplete and record 2 is absent
    // altogether.
    const QByteArray stub = EncodeSettingsRecord(Fixture()).left(100);
    QVERIFY(WriteAll(path, stub));

    SettingsRecord second;
    // Reading a record that lies past the end of the file succeeds and gives the empty one; a
    // short file is not an error.
    QVERIFY(ReadSettingsRecord(home.path(), DetailPrintRecord, second).ok);
    QCOMPARE(second, DecodeSettingsRecord({}));

    // Writing record 2 needs record 1 at full length, or it would land at the wrong offset. The
    // update therefore has to fill the gap as well.
    QVERIFY(UpdateSettingsRecord(home.path(), DetailPrintRecord, [](SettingsRecord& r) {
                r.ScreenColour = -2;
            }).ok);
    const QByteArray content = ReadAll(path);
    QCOMPARE(content.size(), 504);
    QCOMPARE(content.left(100), stub);
    SettingsRecord blankSecond = DecodeSettingsRecord({});
    blankSecond.ScreenColour = -2;
    // The stub's own 100 bytes stay as they were. Bytes 100 to 251 are what decoding the stub and
    // encoding it again supplies, and the second record follows at 252.
    QCOMPARE(content.mid(100), EncodeSettingsRecord(DecodeSettingsRecord(stub)).mid(100) +
                                   EncodeSettingsRecord(blankSecond));

    // An existing file is refreshed, never replaced by the defaults.
    const StartupSettings startup = CreateOrRefreshSettings(home.path(), FirstStart);
    QVERIFY(startup.result.ok);
    QVERIFY(!startup.created);
    // The stub ended before LastActive, so there is no earlier start to report although the file
    // was not created now.
    QCOMPARE(startup.previousActive, QString());
    QCOMPARE(startup.record1.BodyFontName, QStringLiteral("Courier New"));
}

void TestSettingsFile::onlyTheTwoRecordsAreRead() {
    QTemporaryDir home;
    const QString path = SettingsFilePath(home.path());
    SettingsRecord second = Fixture();
    second.ScreenColour = -2;
    const QByteArray records = EncodeSettingsRecord(Fixture()) + EncodeSettingsRecord(second);

    // Bytes after the records are carried through a rewrite unchanged.
    QVERIFY(WriteAll(path, records + "extra bytes"));
    QVERIFY(UpdateSettingsRecord(home.path(), DetailPrintRecord, [](SettingsRecord& r) {
                r.ScreenColour = -1;
            }).ok);
    QByteArray expected = records + "extra bytes";
    // The colour of record 2 lies at 252 + 78 = 330. The extra bytes begin at 504 and must stay
    // there.
    expected.replace(252 + 78, 4, QByteArray("\xff\xff\xff\xff", 4));
    QCOMPARE(ReadAll(path), expected);

    // A file grown huge by mistake (sparse here) is read no further than its
    // records: with the address space capped far below its size, both still
    // read.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Growing the file keeps its first bytes, so both records are still in place in front of 8 GiB
    // of empty space.
    if (!file.resize(qint64(8) * 1024 * 1024 * 1024))
        QSKIP("this file system has no sparse files");
    file.close();
    QFile statm(QStringLiteral("/proc/self/statm"));
    QVERIFY(statm.open(QIODevice::ReadOnly));
    // The first number in statm is the size of the process's address space in pages.
    const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
    struct rlimit before;
    QVERIFY(::getrlimit(RLIMIT_AS, &before) == 0);
    struct rlimit capped = before;
    // What is mapped now plus 512 MiB leaves ample room for two records but none for an 8 GiB
    // buffer. Only the soft limit is lowered, so the old value can be set again afterwards.
    capped.rlim_cur = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE) + 512 * 1024 * 1024);
    QVERIFY(::setrlimit(RLIMIT_AS, &capped) == 0);
    SettingsRecord read1;
    SettingsRecord read2;
    // The outcome is kept in a variable because the limit must be lifted before a QVERIFY may
    // leave the function; otherwise the rest of the run would stay capped.
    const bool ok = ReadSettingsRecord(home.path(), IndexPrintRecord, read1).ok &&
                    ReadSettingsRecord(home.path(), DetailPrintRecord, read2).ok;
    ::setrlimit(RLIMIT_AS, &before);
    QVERIFY(ok);
    QCOMPARE(read1, Fixture());
    // -1 comes from the update made before the file was grown.
    QCOMPARE(read2.ScreenColour, qint32(-1));
}

void TestSettingsFile::failuresAreReported() {
    QTemporaryDir dir;
    const QString missingHome = dir.filePath(QStringLiteral("missing"));
    const StartupSettings startup = CreateOrRefreshSettings(missingHome, FirstStart);
    QVERIFY(!startup.result.ok);
    QVERIFY(startup.result.error.contains(QLatin1String("Tallypt.kst")));
    // A missing home folder is reported and not created on the way.
    QVERIFY(!QFile::exists(missingHome));

    // The record starts out filled, so the comparison shows that a refused read empties it and
    // does not leave the old values standing.
    SettingsRecord record = Fixture();
    QVERIFY(!ReadSettingsRecord(dir.path(), 3, record).ok);
    QCOMPARE(record, DecodeSettingsRecord({}));
    // The change passed here is empty, so record number 0 has to be refused before anything tries
    // to call it.
    QVERIFY(!UpdateSettingsRecord(dir.path(), 0, {}).ok);

    // A folder where the file should be is unreadable, not an empty file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Tallypt.kst")));
    QVERIFY(!ReadSettingsRecord(dir.path(), 1, record).ok);
    QVERIFY(!UpdateSettingsRecord(dir.path(), 1, [](SettingsRecord&) {}).ok);
    QVERIFY(!CreateOrRefreshSettings(dir.path(), FirstStart).result.ok);

    // A settings file its owner made read-only stays as it is.
    QTemporaryDir guarded;
    QVERIFY(CreateOrRefreshSettings(guarded.path(), FirstStart).result.ok);
    const QString protectedPath = SettingsFilePath(guarded.path());
    const QByteArray kept = ReadAll(protectedPath);
    // The folder stays writable, so putting a new file in place of the old one would still be
    // possible. The check below expects the file's own mode to be respected all the same.
    QVERIFY(::chmod(QFile::encodeName(protectedPath).constData(), 0444) == 0);
    const FileResult refusedUpdate = UpdateSettingsRecord(
        guarded.path(), DetailPrintRecord, [](SettingsRecord& r) { r.ScreenColour = -1; });
    // The message is the full path followed by the system's reason, which tells the user which
    // file is concerned.
    QCOMPARE(refusedUpdate.error, protectedPath + QStringLiteral(": Permission denied"));
    QCOMPARE(ReadAll(protectedPath), kept);

    // Nor is a pipe read, which would wait for ever for a writer.
    QTemporaryDir piped;
    const QString fifo = SettingsFilePath(piped.path());
    // No process opens the other end, so a plain blocking open for reading would hang the test run
    // here.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const StartupSettings refused = CreateOrRefreshSettings(piped.path(), FirstStart);
    QCOMPARE(refused.result.error, fifo + QStringLiteral(": is not a regular file"));
    QVERIFY(!UpdateSettingsRecord(piped.path(), 1, [](SettingsRecord&) {}).ok);
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
