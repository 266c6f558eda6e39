// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <limits>

#include "fail_device.h"
#include "file_contents.h"
#include "records/data_file_selection.h"
#include "records/investment_file.h"
#include "system/posix_io.h"

// Checks how investment records are laid out in 306-byte slots, stored through a device or a data
// file, and found again at start-up. The table functions feed rows to the tests of the same name,
// and the file tests work in temporary folders of their own, so no test needs what another left
// behind. Expected content is built by encoding sample records and compared with the raw bytes on
// disk, which shows a bad save even where the file object's own reads would agree with it. Faults
// are planned in the PosixIo layer before a call and strike inside the save that follows. The
// metatype declaration lets a price travel as a column of a test table.
Q_DECLARE_METATYPE(InvestmentPrice)

namespace {

// Builds a record that can be told from others by its tag alone. Tag 3 gives the name "Item 3", 3
// shares, the 3rd of June 1993 and a price of raw 30000, which is 3.0000 because money is held in
// ten-thousandths. The tag also becomes the day, so small tags keep the date a real one. The
// current format marker is set because a first record without it fails the format check.
InvestmentRecord Sample(int tag) {
    InvestmentRecord record;
    record.Name = QStringLiteral("Item %1").arg(tag);
    record.Shares = static_cast<float>(tag);
    record.BuyYear = 1993;
    record.BuyMonth = 6;
    record.BuyDay = static_cast<qint16>(tag);
    record.BuyPrice = Money::fromRaw(10000 * tag);
    record.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    return record;
}

// Gives the exact bytes a data file holds for these tags: the encoded records in list order, with
// no header and nothing between them. Three tags make 918 bytes, and an empty list makes an empty
// file.
QByteArray Records(const QList<int>& tags) {
    QByteArray bytes;
    for (int tag : tags)
        bytes += EncodeInvestmentRecord(Sample(tag));
    return bytes;
}

} // namespace

// QtTest calls the private slots as tests, and runs a slot once for each row of the matching slot
// that ends in _data. A new test has to be declared here as well as defined, and its table has to
// keep the exact name with that ending.
class TestInvestmentFile : public QObject {
    Q_OBJECT

private slots:
    // The tests up to the device tests need no file on disk: they work on encoded bytes or on a
    // buffer in memory.
    void recordLayoutIsByteExact();
    void priceWrittenInPlaceIsTheWholeEncode_data();
    void priceWrittenInPlaceIsTheWholeEncode();
    void moneyIsKeptToFourDecimals_data();
    void moneyIsKeptToFourDecimals();
    void kindFollowsFromTheDates_data();
    void kindFollowsFromTheDates();

    // These tests go through the free functions that take a QIODevice, below the file object, so
    // no save, rename or temporary file is involved.
    void deviceCountsWholeRecordsAndRefusesOutsideNumbers();
    void deviceWriteReportsFailure_data();
    void deviceWriteReportsFailure();

    // From here on the tests use the file object on real files, where a change replaces the file
    // as a whole and the object has to follow it to the new one.
    void openCreatesAnEmptyFile();
    void openFailureIsReported_data();
    void openFailureIsReported();
    void hugeFileIsCountedInFull_data();
    void hugeFileIsCountedInFull();
    void appendAndOverwriteLandAtTheirNumbers();
    void deleteClosesTheGap_data();
    void deleteClosesTheGap();
    void failedDeleteLeavesTheFileWhole();
    void recordWritesAreWholeSyncedSaves();
    void contentIsChangedInOneSave();
    void changesToAFileReplacedOutsideAreRefused_data();
    void changesToAFileReplacedOutsideAreRefused();
    void longNameIsSavedAndItsLeftoversCleaned();
    void deleteWhoseFolderSyncFailsKeepsWorkingOnTheNewFile();
    void openingRemovesTheFilesLeftByAKilledSave();
    void formatMarkerOfRecordOne();

    // The last group covers the texts and choices around a data file: the status line, which file
    // is opened at start-up, and which names are accepted.
    void statusLine_data();
    void statusLine();
    void startUpOpening_data();
    void startUpOpening();
    void startUpOpeningFailureIsReported();
    void dataFileNameRule_data();
    void dataFileNameRule();
};

// Pins the stored format in both directions. The expected bytes are put together by hand, field by
// field, so that an encoder and decoder sharing the same mistake cannot agree with each other and
// pass. The offsets at the line ends are where each field starts; moving one shifts all that
// follow and makes existing data files unreadable.
void TestInvestmentFile::recordLayoutIsByteExact() {
    InvestmentRecord record;
    record.Name = QStringLiteral("Acme Widgets");
    record.Shares = 12.5f;
    record.BuyYear = 1993;
    record.BuyMonth = 6;
    record.BuyDay = 17;
    record.BuyPrice = Money::fromRaw(123456);
    record.BuyCommission = Money::fromRaw(250000);
    record.SellYear = 1994;
    record.SellMonth = 1;
    record.SellDay = 5;
    // A negative amount checks the sign: raw -1 must be stored as eight bytes of FF.
    record.SellPrice = Money::fromRaw(-1);
    // Eight different bytes show the byte order: the lowest, 08, must come first in the file. A
    // value with repeated bytes could hide a swap.
    record.SellCommission = Money::fromRaw(0x0102030405060708);
    record.Symbol = QStringLiteral("ACME");
    record.CurrentPrice = Money::fromRaw(99);
    record.DividendYield = Money::fromRaw(350);
    record.PriceYear = 2024;
    record.PriceMonth = 12;
    record.PriceDay = 31;
    record.PERatio = 15.25f;
    record.RecordType = QStringLiteral("STK");
    // Text is stored with one byte for a character, in the Windows-1252 code page: the accented e
    // becomes E9 and the euro sign 80. In UTF-8 they would take two and three bytes and shift the
    // rest of the field.
    record.Comment = QStringLiteral("Caf\u00e9 \u20ac");
    record.FormatMarker = 9631;

    QByteArray expected;
    expected += Padded("Acme Widgets", 20);                                        // 0
    // 12.5f has the bit pattern 41480000, stored lowest byte first.
    expected += QByteArray::fromHex("00004841");                                   // 20: 12.5f
    expected += LittleEndian(1993, 2) + LittleEndian(6, 2) + LittleEndian(17, 2);  // 24
    expected += LittleEndian(123456, 8);                                           // 30
    expected += LittleEndian(250000, 8);                                           // 38
    expected += LittleEndian(1994, 2) + LittleEndian(1, 2) + LittleEndian(5, 2);   // 46
    expected += LittleEndian(-1, 8);                                               // 52
    expected += QByteArray::fromHex("0807060504030201");                           // 60
    expected += Padded("ACME", 6);                                                 // 68
    expected += LittleEndian(99, 8);                                               // 74
    expected += LittleEndian(350, 8);                                              // 82
    expected += LittleEndian(2024, 2) + LittleEndian(12, 2) + LittleEndian(31, 2); // 90
    expected += QByteArray::fromHex("00007441");                                   // 96: 15.25f
    expected += Padded("STK", 4);                                                  // 100
    expected += Padded("Caf\xe9 \x80", 200);                                       // 104
    // The marker 9631 is 259F in hexadecimal, so its low byte 9F comes first. It fills offsets 304
    // and 305 and ends the record at 306 bytes.
    expected += QByteArray::fromHex("9f25");                                       // 304
    QCOMPARE(expected.size(), 306);

    QCOMPARE(EncodeInvestmentRecord(record), expected);
    // Decoding has to drop the padding of the text fields again, or "ACME" would come back with
    // its filler and differ from the record.
    QCOMPARE(DecodeInvestmentRecord(expected), record);
}

// A price copied into a stored record's bytes gives what decoding the record,
// setting the price and encoding it again gives, and touches no byte of the
// records around it.
void TestInvestmentFile::priceWrittenInPlaceIsTheWholeEncode_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<InvestmentPrice>("price");

    // The raw amounts stand for 45.3750 and 0.0220. The date and the ratio differ from those of
    // the holding below, so a field that was not copied shows up in the comparison.
    const InvestmentPrice typical{Money::fromRaw(453750), Money::fromRaw(220), 1993, 6, 17, 11.5f};
    InvestmentRecord holding = Sample(2);
    holding.Symbol = QStringLiteral("IBM");
    holding.CurrentPrice = Money::fromRaw(400000);
    holding.PriceYear = 1993;
    QTest::newRow("plain holding") << EncodeInvestmentRecord(holding) << typical;

    InvestmentRecord named = holding;
    // Each of these characters has a single byte in the code page. The symbol fills its six bytes
    // and the record type its four, so a wrong conversion of an accented letter would have no
    // padding to hide in.
    named.Name = QStringLiteral("Soci\u00e9t\u00e9 G\u00e9n\u00e9rale");
    named.Symbol = QStringLiteral("NESTL\u00c9");
    named.RecordType = QStringLiteral("\u00c6kt\u00ff");
    named.Comment = QStringLiteral("Z\u00fcrich \u00df \u0153 \u20ac \u201cquoted\u201d \u2122");
    named.SellYear = 1994;
    QTest::newRow("code-page names, sold") << EncodeInvestmentRecord(named) << typical;

    // Here the three texts fill their 20, 6 and 200 bytes without any padding, so a write that
    // runs one byte over a field's edge damages a neighbour that can be seen.
    InvestmentRecord full = holding;
    full.Name = QString(20, u'N');
    full.Symbol = QStringLiteral("ABCDEF");
    full.Comment = QString(200, u'\u00e9');
    QTest::newRow("fields at their full width") << EncodeInvestmentRecord(full) << typical;

    // Bytes no encoder would write: the code page's holes, a NUL, a blank
    // before the symbol, a NaN of shares.
    QByteArray odd = EncodeInvestmentRecord(holding);
    // The replacements keep the length, so the later offsets stay valid: 0 is the name, 20 the
    // shares, 68 the symbol and 104 the comment. The explicit sizes are needed for the arrays that
    // contain a NUL, since a plain C string would end there.
    odd.replace(0, 6, QByteArray("\x81\x8d\x8f\x90\x9d\0", 6));
    odd.replace(20, 4, QByteArray::fromHex("0000c07f"));
    odd.replace(68, 6, QByteArray(" IBM  "));
    odd.replace(104, 3, QByteArray("\0\x7f\xff", 3));
    QTest::newRow("bytes the code page leaves open") << odd << typical;

    // With the buy year cleared this record no longer counts as bought, and it carries no marker.
    // Putting a price in must work on such a record too and must not repair the marker on the way.
    InvestmentRecord unmarked = holding;
    unmarked.FormatMarker = 0;
    unmarked.BuyYear = 0;
    QTest::newRow("price cleared, no marker, short sale")
        << EncodeInvestmentRecord(unmarked) << InvestmentPrice{};
    // Puts both ends of the 64-bit and 16-bit ranges and an infinite ratio into the price, so that
    // any narrowing or range check on the way to the bytes would change the result.
    QTest::newRow("extreme numbers")
        << EncodeInvestmentRecord(holding)
        << InvestmentPrice{Money::fromRaw(std::numeric_limits<qint64>::max()),
                           Money::fromRaw(std::numeric_limits<qint64>::min()),
                           -1,
                           0x7fff,
                           -32768,
                           -std::numeric_limits<float>::infinity()};
}

void TestInvestmentFile::priceWrittenInPlaceIsTheWholeEncode() {
    QFETCH(QByteArray, stored);
    QFETCH(InvestmentPrice, price);
    QCOMPARE(stored.size(), InvestmentRecord::Length);

    // The stored record stands between two others, so a write that starts too early or runs too
    // far changes bytes that the comparison covers.
    const QByteArray before = Records({1});
    const QByteArray after = Records({3});
    QByteArray content = before + stored + after;
    // The position is a byte offset into the content and not a record number: one record comes
    // before, so the middle one starts at 306.
    PutInvestmentPrice(content, InvestmentRecord::Length, price);

    // The slow way round: decode, set, encode. Comparing the bytes rather than the decoded records
    // also covers a NaN, which is not equal to itself and would fail a comparison by value.
    InvestmentRecord whole = DecodeInvestmentRecord(stored);
    SetPrice(whole, price);
    QCOMPARE(content, before + EncodeInvestmentRecord(whole) + after);
    // The slice still has the following record behind it, 612 bytes in all, so decoding must use
    // the first 306 and ignore the rest.
    QCOMPARE(PriceOf(DecodeInvestmentRecord(content.sliced(InvestmentRecord::Length))), price);

    // The holding decoder takes the whole content and an offset. Only the symbol and the two years
    // are compared, as these are the fields this test requires it to fill the same way as the full
    // decoder.
    const InvestmentRecord holding = DecodeInvestmentHolding(content, InvestmentRecord::Length);
    QCOMPARE(holding.Symbol, whole.Symbol);
    QCOMPARE(holding.BuyYear, whole.BuyYear);
    QCOMPARE(holding.SellYear, whole.SellYear);
}

// Amounts are whole numbers of ten-thousandths. 12.34567 is 123456.7 of them and rounds up to
// 123457, where cutting off would give 123456. -0.05 becomes -500.
void TestInvestmentFile::moneyIsKeptToFourDecimals_data() {
    QTest::addColumn<double>("entered");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("four decimals exactly") << 12.3456 << qint64(123456);
    QTest::newRow("fifth decimal rounds") << 12.34567 << qint64(123457);
    QTest::newRow("negative") << -0.05 << qint64(-500);
}

void TestInvestmentFile::moneyIsKeptToFourDecimals() {
    QFETCH(double, entered);
    QFETCH(qint64, stored);
    InvestmentRecord record = Sample(1);
    // Two money fields at different offsets take the same amount, so the check does not rest on a
    // single field's place in the record.
    record.BuyPrice = Money::fromReal(entered);
    record.DividendYield = Money::fromReal(entered);

    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::ReadWrite));
    // The buffer is empty, so record 1 is the one just past the end. Writing there is allowed and
    // is how a file grows.
    QVERIFY(WriteRecord(buffer, 1, record).ok);
    const std::optional<InvestmentRecord> read = ReadRecord(buffer, 1);
    QVERIFY(read);
    QCOMPARE(read->BuyPrice.raw(), stored);
    QCOMPARE(read->DividendYield.raw(), stored);
}

// A record's kind is not stored but worked out from which of the two years is zero. A buy year
// alone means open, a sell year alone a short sale, both a completed deal, and neither an invalid
// record.
void TestInvestmentFile::kindFollowsFromTheDates_data() {
    QTest::addColumn<int>("buyYear");
    QTest::addColumn<int>("sellYear");
    QTest::addColumn<RecordKind>("kind");
    QTest::newRow("bought") << 1993 << 0 << RecordKind::Open;
    QTest::newRow("sold short") << 0 << 1993 << RecordKind::ShortSale;
    QTest::newRow("bought and sold") << 1993 << 1994 << RecordKind::Complete;
    QTest::newRow("neither") << 0 << 0 << RecordKind::Invalid;
}

void TestInvestmentFile::kindFollowsFromTheDates() {
    QFETCH(int, buyYear);
    QFETCH(int, sellYear);
    QFETCH(RecordKind, kind);
    // Only the years are set, so the kind must not depend on a month, a day or a price being
    // filled in.
    InvestmentRecord record;
    record.BuyYear = static_cast<qint16>(buyYear);
    record.SellYear = static_cast<qint16>(sellYear);
    QCOMPARE(KindOf(record), kind);
}

void TestInvestmentFile::deviceCountsWholeRecordsAndRefusesOutsideNumbers() {
    // This makes 2 * 306 + 100 = 712 bytes: two whole records and a tail too short to be a third.
    QByteArray content = Records({1, 2}) + QByteArray(100, 'x');
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadWrite));

    QCOMPARE(CountRecords(buffer), 2);
    QCOMPARE(ReadRecord(buffer, 2), std::optional(Sample(2)));
    QVERIFY(!ReadRecord(buffer, 0));
    QVERIFY(!ReadRecord(buffer, 3)); // the partial tail is not a record
    QVERIFY(!WriteRecord(buffer, 0, Sample(9)).ok);
    // With two whole records, number 3 is the next free place. Number 4 would leave a gap of
    // undefined bytes, so it is refused, just like 0, since numbers start at 1.
    QVERIFY(!WriteRecord(buffer, 4, Sample(9)).ok);

    // Record 3 covers the partial tail and makes it whole.
    QVERIFY(WriteRecord(buffer, 3, Sample(3)).ok);
    // Record 3 starts at byte 612, right where the tail began, so its 306 bytes overwrite the 100
    // old ones and the content ends at 918. Placing it after the tail would have put it off the
    // record grid.
    QCOMPARE(content, Records({1, 2, 3}));
}

// The budget is the number of bytes the device accepts before it fails. With none accepted, the
// system's own reason is expected; after 100 bytes the write itself went through in part, so the
// message must tell how far it got.
void TestInvestmentFile::deviceWriteReportsFailure_data() {
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk already full") << qint64(0) << QStringLiteral("No space left on device");
    QTest::newRow("disk fills mid-record")
        << qint64(100) << QStringLiteral("only 100 of 306 bytes were written");
}

void TestInvestmentFile::deviceWriteReportsFailure() {
    QFETCH(qint64, budget);
    QFETCH(QString, reason);
    FailDevice device(budget);
    QVERIFY(device.open(QIODevice::ReadWrite));
    const FileResult result = WriteRecord(device, 1, Sample(1));
    QVERIFY(!result.ok);
    // Only the end of the message is compared, which leaves the wording in front of the reason
    // free to change.
    QVERIFY2(result.error.endsWith(reason), qPrintable(result.error));

    // A device that cannot be written to must give a failed result too, and not count as written.
    QBuffer readOnly;
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    QVERIFY(!WriteRecord(readOnly, 1, Sample(1)).ok);
}

void TestInvestmentFile::openCreatesAnEmptyFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("New.wat"));
    InvestmentFile file;
    // Opening a name that does not exist creates the file. A caller that must not create one has
    // to check for it first.
    const FileResult result = file.OpenActiveDataFile(path);
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(file.IsOpen());
    QCOMPARE(file.Path(), path);
    QCOMPARE(file.CountRecords(), 0);
    QVERIFY(!file.ReadRecord(1));
    // There is no record 1 to look at, so an empty file does not pass the format check. Callers
    // have to tell empty from old by the count or the size.
    QVERIFY(!file.CheckFormatMarker());
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(QFileInfo(path).size(), qint64(0));
}

void TestInvestmentFile::openFailureIsReported_data() {
    QTest::addColumn<QString>("name");
    // Opening creates a missing file but not a missing folder, so this row fails on the path,
    // while the next one finds a folder where the file should be.
    QTest::newRow("folder missing") << QStringLiteral("missing/New.wat");
    QTest::newRow("a folder") << QStringLiteral("folder.wat");
}

void TestInvestmentFile::openFailureIsReported() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.wat")));
    const QString path = dir.filePath(name);

    InvestmentFile file;
    const FileResult result = file.OpenActiveDataFile(path);
    QVERIFY(!result.ok);
    // The message is the path, a colon and a blank, followed by a reason. The size check makes
    // sure that something really follows the two separating characters.
    QVERIFY2(result.error.startsWith(path + QLatin1String(": ")) &&
                 result.error.size() > path.size() + 2,
             qPrintable(result.error));
    // After a failed opening the object stays usable but closed: it counts no records, and changes
    // return a failure instead of touching a file.
    QVERIFY(!file.IsOpen());
    QCOMPARE(file.CountRecords(), 0);
    QVERIFY(!file.AppendRecord(Sample(1)).ok);
    QVERIFY(!file.DeleteRecord(1).ok);
}

void TestInvestmentFile::hugeFileIsCountedInFull_data() {
    QTest::addColumn<qint64>("records");
    QTest::addColumn<bool>("opens");
    // Record numbers are of type int, so 2147483647 is the most that can be addressed. That many
    // records take 657129995982 bytes, about 612 GiB.
    constexpr qint64 most = std::numeric_limits<int>::max();
    QTest::newRow("the largest int") << most << true;
    QTest::newRow("one more") << most + 1 << false;
    // 700 GiB hold 2456272146 whole records. Forced into an int this would turn into -1838695150,
    // so the count has to be kept in 64 bits until it has been checked.
    QTest::newRow("700 GiB") << qint64(700) * 1024 * 1024 * 1024 / 306 << false;
}

// Sparse files stand in for huge ones: the count is never wrapped into a
// small or negative number.
void TestInvestmentFile::hugeFileIsCountedInFull() {
    QFETCH(qint64, records);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Huge.wat"));
    QVERIFY(WriteAll(path, Records({1})));
    QFile sparse(path);
    QVERIFY(sparse.open(QIODevice::ReadWrite));
    // Growing the file by its size alone writes no data, so it needs next to no space where holes
    // are supported; elsewhere the test is skipped. The 5 extra bytes are a partial record and
    // must not raise the count, which matters most right at the limit.
    if (!sparse.resize(records * InvestmentRecord::Length + 5))
        QSKIP("this file system has no sparse files");
    // The device count is compared as a 64-bit number, before the limit of the file object comes
    // into play.
    QCOMPARE(CountRecords(sparse), records);
    sparse.close();

    InvestmentFile file;
    const FileResult result = file.OpenActiveDataFile(path);
    QCOMPARE(result.ok, opens);
    if (opens) {
        QCOMPARE(file.CountRecords(), std::numeric_limits<int>::max());
        QCOMPARE(file.ReadRecord(1)->Name, QStringLiteral("Item 1"));
    } else {
        // The message gives the true count, so a wrapped number would show here as well.
        QCOMPARE(result.error,
                 QStringLiteral("%1: holds %2 records, more than a data file can hold")
                     .arg(path)
                     .arg(records));
        QVERIFY(!file.IsOpen());
    }
}

void TestInvestmentFile::appendAndOverwriteLandAtTheirNumbers() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.wat"));
    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path).ok);

    for (int tag = 1; tag <= 3; ++tag) {
        // The second argument receives the number the new record got. It starts from 0 in each
        // round, so a number left over from the last append cannot pass.
        int number = 0;
        QVERIFY(file.AppendRecord(Sample(tag), &number).ok);
        QCOMPARE(number, tag);
    }
    QVERIFY(file.WriteRecord(2, Sample(7)).ok);
    // With three records, 4 would still be allowed as an append, and 5 is the first number
    // refused.
    QVERIFY(!file.WriteRecord(5, Sample(8)).ok);

    QCOMPARE(file.CountRecords(), 3);
    QCOMPARE(file.ReadRecord(2), std::optional(Sample(7)));
    // The file is read from disk by its path, apart from the object, so this shows what other
    // programs would find, and that the refused write left no trace.
    QCOMPARE(ReadAll(path), Records({1, 7, 3}));

    // The writer stores what it is given; a record built without the marker
    // is the caller's fault, and reads back as such.
    InvestmentRecord unmarked = Sample(4);
    unmarked.FormatMarker = 0;
    QVERIFY(file.WriteRecord(1, unmarked).ok);
    QVERIFY(!file.CheckFormatMarker());
}

void TestInvestmentFile::deleteClosesTheGap_data() {
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("tailBytes");
    QTest::newRow("only record") << QList<int>{1} << 1 << QList<int>{} << 0;
    QTest::newRow("first") << QList<int>{1, 2, 3} << 1 << QList<int>{2, 3} << 0;
    QTest::newRow("middle") << QList<int>{1, 2, 3, 4} << 2 << QList<int>{1, 3, 4} << 0;
    QTest::newRow("last") << QList<int>{1, 2, 3} << 3 << QList<int>{1, 2} << 0;
    // The 100 stray bytes after record 2 are not carried into the rebuilt file, so a delete leaves
    // a file of whole records only.
    QTest::newRow("partial tail dropped") << QList<int>{1, 2} << 1 << QList<int>{2} << 100;
}

void TestInvestmentFile::deleteClosesTheGap() {
    QFETCH(QList<int>, before);
    QFETCH(int, deleted);
    QFETCH(QList<int>, after);
    QFETCH(int, tailBytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.wat"));
    // The file is written before it is opened, so the object meets a tail it did not produce
    // itself.
    QVERIFY(WriteAll(path, Records(before) + QByteArray(tailBytes, 'x')));
    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path).ok);

    QList<std::pair<int, int>> calls;
    // The progress function is called once for each record kept, after counting it, and the total
    // is the number kept rather than the old count. Deleting 2 of 4 gives (1,3), (2,3), (3,3);
    // deleting the only record gives no call at all, so a caller must not wait for one.
    const FileResult result = file.DeleteRecord(deleted, [&calls](int done, int total) {
        calls.append({done, total});
    });
    QVERIFY2(result.ok, qPrintable(result.error));

    QCOMPARE(ReadAll(path), Records(after));
    QCOMPARE(file.CountRecords(), after.size());
    QList<std::pair<int, int>> expectedCalls;
    for (int done = 1; done <= after.size(); ++done)
        expectedCalls.append({done, static_cast<int>(after.size())});
    QCOMPARE(calls, expectedCalls);
    // The rebuild goes through a temporary file in the same folder, and none may be left once the
    // delete has succeeded.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Data.wat")});

    // Still open, and on the new file: an append lands after the kept records.
    QVERIFY(file.IsOpen());
    QCOMPARE(file.Path(), path);
    QVERIFY(file.AppendRecord(Sample(9)).ok);
    QCOMPARE(ReadAll(path), Records(after + QList<int>{9}));

    QVERIFY(!file.DeleteRecord(0).ok);
    // The append has raised the count to one more than the kept records, so two more is the first
    // number past the end. Unlike a write, a delete has no use for the next free place.
    QVERIFY(!file.DeleteRecord(static_cast<int>(after.size()) + 2).ok);
    QCOMPARE(ReadAll(path), Records(after + QList<int>{9}));
}

void TestInvestmentFile::failedDeleteLeavesTheFileWhole() {
    // The new file cannot be given the old one's permissions (a FAT stick,
    // say): the rebuild fails before anything is renamed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.wat"));
    QVERIFY(WriteAll(path, Records({1, 2, 3})));
    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path).ok);

    // The fault is set after the file was opened, so it hits the delete and not the opening.
    PosixIo::FailNextCall(PosixIo::Call::CopyPermissions, EPERM);
    const FileResult result = file.DeleteRecord(2);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.startsWith(path + QLatin1String(": ")), qPrintable(result.error));
    QCOMPARE(ReadAll(path), Records({1, 2, 3}));
    // A failed delete keeps the object on the old file with all three records, and the temporary
    // file is gone, so the user can simply try again.
    QVERIFY(file.IsOpen());
    QCOMPARE(file.CountRecords(), 3);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void TestInvestmentFile::recordWritesAreWholeSyncedSaves() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.wat"));
    QVERIFY(WriteAll(path, Records({1, 2, 3})));
    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path).ok);

    // A disk that fills up in the middle of the record (call 3 is the
    // write, after the temporary file and its permissions): the file keeps
    // the old record whole, and the failure is reported.
    PosixIo::PlanFault({3, PosixIo::Fault::ShortWrite, ENOSPC});
    const FileResult full = file.WriteRecord(2, Sample(7));
    PosixIo::ClearFault();
    QVERIFY(!full.ok);
    // A full disk and a file changed by others both fail the write, but need different answers
    // from the caller. The flag must be set for the second alone.
    QVERIFY(!full.changedOutside);
    QCOMPARE(ReadAll(path), Records({1, 2, 3}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Data.wat")});
    // The same call now fails outright instead of writing a part, and on an append: the old
    // content has to survive this as well.
    PosixIo::PlanFault({3, PosixIo::Fault::Error, ENOSPC});
    QVERIFY(!file.AppendRecord(Sample(4)).ok);
    PosixIo::ClearFault();
    QCOMPARE(ReadAll(path), Records({1, 2, 3}));

    // A write goes through the whole save, syncs included, and the reads
    // that follow see the new file; several records are one save; a write
    // of what the file holds already saves nothing.
    const auto callsOf = [](const std::function<FileResult()>& write) {
        PosixIo::PlanFault({});
        const bool ok = write().ok;
        const int calls = PosixIo::CountedCalls();
        PosixIo::ClearFault();
        return ok ? calls : -1;
    };
    const int oneSave = callsOf([&] { return file.WriteRecord(2, Sample(7)); });
    // The order matters: syncing the content before the rename keeps the name from pointing at
    // unwritten data after a crash, and syncing the folder afterwards makes the rename itself
    // last.
    QCOMPARE(oneSave, 7); // create, permissions, write, sync, close, rename, folder sync
    QCOMPARE(file.ReadRecord(2), std::optional(Sample(7)));
    // The batch overwrites record 1 and appends record 4 to a file of three. It costs the same 7
    // calls as one record, so a crash cannot leave only half of the batch on disk.
    QCOMPARE(callsOf([&] { return file.WriteRecords({{1, Sample(5)}, {4, Sample(6)}}); }), oneSave);
    QCOMPARE(file.CountRecords(), 4);
    QCOMPARE(callsOf([&] { return file.WriteRecord(3, Sample(3)); }), 0);
    QCOMPARE(ReadAll(path), Records({5, 7, 3, 6}));

    // The object's own saves are no change from outside.
    QVERIFY(!file.ChangedOutside());
    QVERIFY(file.DeleteRecord(1).ok);
    QVERIFY(!file.ChangedOutside());
    QVERIFY(file.AppendRecord(Sample(8)).ok);
    QCOMPARE(ReadAll(path), Records({7, 3, 6, 8}));

    // A record number past the end is refused, and nothing of the batch is
    // written.
    QVERIFY(!file.WriteRecords({{1, Sample(9)}, {9, Sample(9)}}).ok);
    QCOMPARE(ReadAll(path), Records({7, 3, 6, 8}));
}

// ChangeContent: one save when a byte changed, none when nothing did, and a
// change of the length (no edit of stored records) refused.
void TestInvestmentFile::contentIsChangedInOneSave() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.wat"));
    QVERIFY(WriteAll(path, Records({1, 2, 3})));
    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path).ok);
    // A save renames a new file into place, so the identity tells whether one took place, even if
    // the content reads the same.
    const PosixIo::FileIdentity opened = file.Identity();

    QVERIFY(file.ChangeContent([](QByteArray&) {}).ok);
    // Assigning a byte to itself counts as access for writing but alters nothing. The decision to
    // save must therefore come from comparing the bytes, not from the function having touched
    // them.
    QVERIFY(file.ChangeContent([](QByteArray& content) { content[0] = content[0]; }).ok);
    QCOMPARE(file.Identity(), opened);

    // One more byte would make 919, no whole number of records. The function works on a copy as
    // far as the file is concerned, so refusing means simply not saving.
    const FileResult grown = file.ChangeContent([](QByteArray& content) { content += 'x'; });
    QVERIFY(!grown.ok);
    QCOMPARE(ReadAll(path), Records({1, 2, 3}));
    QCOMPARE(file.Identity(), opened);

    const InvestmentPrice price{Money::fromRaw(50000), {}, 1995, 2, 3, 4.5f};
    QVERIFY(file.ChangeContent([&](QByteArray& content) {
                    // The offset of one record length aims at record 2, and the comparison below
                    // checks that its neighbours kept their bytes.
                    PutInvestmentPrice(content, InvestmentRecord::Length, price);
                })
                .ok);
    InvestmentRecord priced = Sample(2);
    SetPrice(priced, price);
    QCOMPARE(ReadAll(path), Records({1}) + EncodeInvestmentRecord(priced) + Records({3}));
    QVERIFY(!(file.Identity() == opened));
    // Reading through the object must give the new price as well, so it has moved on to the file
    // that was just renamed into place.
    QCOMPARE(file.ReadRecord(2), std::optional(priced));
}

void TestInvestmentFile::changesToAFileReplacedOutsideAreRefused_data() {
    QTest::addColumn<QString>("outside");
    QTest::addColumn<QString>("change");
    const QStringList outsides = {QStringLiteral("renamed over"), QStringLiteral("rewritten"),
                                  QStringLiteral("removed")};
    // These names choose the change to run by their position. The same order is kept in the list
    // of functions and in the list of names in the test itself, and all three have to be altered
    // together.
    const QStringList changes = {QStringLiteral("write"),   QStringLiteral("append"),
                                 QStringLiteral("delete"),  QStringLiteral("split in two"),
                                 QStringLiteral("several"), QStringLiteral("content")};
    // Each of the 3 ways to lose the file is paired with each of the 6 changes, giving 18 rows,
    // since a change that skips the check would overwrite the other program's data.
    for (const QString& outside : outsides) {
        for (const QString& change : changes)
            QTest::addRow("%s, %s", qPrintable(outside), qPrintable(change)) << outside << change;
    }
}

void TestInvestmentFile::changesToAFileReplacedOutsideAreRefused() {
    QFETCH(QString, outside);
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.wat"));
    QVERIFY(WriteAll(path, Records({1, 2, 3})));
    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path).ok);
    QVERIFY(!file.ChangedOutside());

    // Another program puts other records under the name: a sort or a sync
    // tool renames a new file over it; an editor writes into the same file.
    QByteArray theirs = Records({4, 5});
    if (outside == QLatin1String("renamed over")) {
        const QString theirTemporary = dir.filePath(QStringLiteral("theirs.tmp"));
        QVERIFY(WriteAll(theirTemporary, theirs));
        // The rename replaces the name in one step while the object still holds the old file open.
        // Reads through that handle would go on working, so only a comparison with what the name
        // now leads to reveals the change.
        QVERIFY(::rename(QFile::encodeName(theirTemporary).constData(),
                         QFile::encodeName(path).constData()) == 0);
    } else if (outside == QLatin1String("rewritten")) {
        QFile inPlace(path);
        // Here the name keeps leading to the same file and only its size, content and times
        // differ, so noticing a new file under the name is not enough.
        QVERIFY(inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(inPlace.write(theirs), theirs.size());
    } else {
        QVERIFY(QFile::remove(path));
        // This is the text the reading helper gives for a file that is not there. The later
        // comparison thus proves that the refused change did not create the file anew.
        theirs = "<unreadable>";
    }
    QVERIFY(file.ChangedOutside());

    // The functions are only stored here and run later, so each can be called a second time after
    // the first refusal.
    const std::function<FileResult()> changes[] = {
        [&] { return file.WriteRecord(2, Sample(9)); },
        [&] { return file.AppendRecord(Sample(9)); },
        [&] { return file.DeleteRecord(1); },
        [&] { return file.ReplaceRecordAndAppend(1, Sample(8), Sample(9)); },
        [&] {
            return file.WriteRecords({{1, Sample(8)}, {2, Sample(9)}});
        },
        [&] {
            return file.ChangeContent([](QByteArray& content) {
                PutInvestmentPrice(content, 0, {Money::fromRaw(50000), {}, 1995, 2, 3, 4.5f});
            });
        }};
    const int which = QStringList{QStringLiteral("write"),   QStringLiteral("append"),
                                  QStringLiteral("delete"),  QStringLiteral("split in two"),
                                  QStringLiteral("several"), QStringLiteral("content")}
                          .indexOf(change);
    const FileResult refused = changes[which]();
    QVERIFY(!refused.ok);
    QVERIFY(refused.changedOutside);
    // The whole message is compared, since it has to tell the user both what happened and that
    // nothing of theirs or the other program's was overwritten.
    QCOMPARE(refused.error, path + QStringLiteral(": the file was replaced or changed by another "
                                                  "program after it was read, so nothing was "
                                                  "written to it"));
    QCOMPARE(ReadAll(path), theirs);
    // Refused again until the file is read again.
    QVERIFY(changes[which]().changedOutside);

    // Read again, the file is what the other program left, and changes go
    // into it.
    QVERIFY(file.Reopen().ok);
    QVERIFY(!file.ChangedOutside());
    const int count = outside == QLatin1String("removed") ? 0 : 2;
    QCOMPARE(file.CountRecords(), count);
    if (count > 0)
        QCOMPARE(file.ReadRecord(1), std::optional(Sample(4)));
    // The append lands behind the other program's records: 4, 5, 6, or 6 alone in the newly
    // created file. Nothing of the old three records may come back.
    QVERIFY(file.AppendRecord(Sample(6)).ok);
    QCOMPARE(ReadAll(path), (count > 0 ? Records({4, 5, 6}) : Records({6})));
}

void TestInvestmentFile::longNameIsSavedAndItsLeftoversCleaned() {
    // File names up to the file system's 255 bytes, in characters of one
    // and of two bytes (the cut of the temporary name must not split one).
    // The temporary name begins with as much of the name as leaves room for
    // ".tpsave-XXXXXX" (241 bytes), cut before a character.
    const struct {
        QString name;
        QString prefix;
    } names[] = {
        {QString(251, QLatin1Char('d')) + QStringLiteral(".wat"), QString(241, QLatin1Char('d'))},
        {QString(125, QChar(0xE9)) + QStringLiteral("x.wat"), QString(120, QChar(0xE9))}};
    for (const auto& [name, prefix] : names) {
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(WriteAll(path, Records({1, 2, 3})));
        // What a save killed earlier left; another long file's leftover stays.
        const QString leftover = dir.filePath(prefix + QStringLiteral(".tpsave-Ab12Cd"));
        QVERIFY(WriteAll(leftover, "x"));
        // This name has the same form and length but begins with another letter, so a cleanup that
        // goes by the ending alone would wrongly delete it.
        const QString others =
            dir.filePath(QString(241, QLatin1Char('o')) + QStringLiteral(".tpsave-Ab12Cd"));
        QVERIFY(WriteAll(others, "x"));

        InvestmentFile file;
        QVERIFY(file.OpenActiveDataFile(path).ok);
        QVERIFY(!QFile::exists(leftover));
        // A write and a delete both need a temporary name, so both are tried with the longest
        // name. Record 2 becomes 7, then record 1 goes, leaving 7 and 3.
        QVERIFY(file.WriteRecord(2, Sample(7)).ok);
        QVERIFY(file.DeleteRecord(1).ok);
        QCOMPARE(ReadAll(path), Records({7, 3}));
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        QStringList expected{name, QFileInfo(others).fileName()};
        // Both lists are sorted the same way, so the order in which the folder lists d, o and
        // accented letters does not matter.
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
    }
}

void TestInvestmentFile::deleteWhoseFolderSyncFailsKeepsWorkingOnTheNewFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.wat"));
    QVERIFY(WriteAll(path, Records({1, 2, 3})));
    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path).ok);

    // The folder sync comes after the rename, so at this point the new content is already under
    // the name and cannot be taken back.
    PosixIo::FailNextCall(PosixIo::Call::SyncFolder, EIO);
    const FileResult result = file.DeleteRecord(2);
    // The result is a failure although the record has been removed. A caller must not answer it by
    // deleting number 2 again, which would now remove the former record 3.
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QLatin1String("the new content was saved, but the folder "
                                                 "could not be synced")),
             qPrintable(result.error));
    // The record is gone, and what comes next lands in the new file rather
    // than in the replaced one that the old handle held.
    QCOMPARE(file.CountRecords(), 2);
    QVERIFY(file.AppendRecord(Sample(4)).ok);
    QCOMPARE(ReadAll(path), Records({1, 3, 4}));
}

void TestInvestmentFile::openingRemovesTheFilesLeftByAKilledSave() {
    // A data file outside the home: its own leftovers go, never read as
    // data, and nothing else in its folder is touched.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.wat"));
    QVERIFY(WriteAll(path, Records({1})));
    // The leftover holds two records and the data file one, so the count below shows which of them
    // was read.
    QVERIFY(WriteAll(path + QStringLiteral(".tpsave-Ab12Cd"), Records({1, 2})));
    // This leftover belongs to another data file, perhaps one being saved at this moment, so it
    // has to stay.
    QVERIFY(WriteAll(dir.filePath(QStringLiteral("Other.wat.tpsave-Ab12Cd")), "x"));

    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path).ok);
    QCOMPARE(file.CountRecords(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("Data.wat"), QStringLiteral("Other.wat.tpsave-Ab12Cd")}));
}

void TestInvestmentFile::formatMarkerOfRecordOne() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.wat"));
    InvestmentRecord old = Sample(2);
    // Only the first record's marker decides. An unknown marker in record 2 passes, and the same
    // two records in the other order do not.
    old.FormatMarker = 0x1234;
    QVERIFY(WriteAll(path, Records({1}) + EncodeInvestmentRecord(old)));
    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path).ok);
    QVERIFY(file.CheckFormatMarker());

    // The content is exchanged while the object stays open, and the check has to go by what is in
    // the file now rather than by an earlier answer.
    QVERIFY(WriteAll(path, EncodeInvestmentRecord(old) + Records({1})));
    QVERIFY(!file.CheckFormatMarker());
}

// The two blanks before the number do not depend on its digits: 12 and 3 are both written that
// way. After a selection the line ends in a blank and an empty file is given as 0 records, not
// with the sentence about missing data.
void TestInvestmentFile::statusLine_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("afterSelection");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << 0 << false
                           << QStringLiteral(
                                  " Active Data File: /h/A.wat  No Data Exists In This File");
    QTest::newRow("records") << 12 << false
                             << QStringLiteral(" Active Data File: /h/A.wat with  12 records");
    QTest::newRow("after selection")
        << 3 << true << QStringLiteral(" Active Data File: /h/A.wat with  3 records ");
    QTest::newRow("empty after selection")
        << 0 << true << QStringLiteral(" Active Data File: /h/A.wat with  0 records ");
}

void TestInvestmentFile::statusLine() {
    QFETCH(int, count);
    QFETCH(bool, afterSelection);
    QFETCH(QString, line);
    // The path is passed with three trailing blanks, which must be gone in the line, or a gap
    // would open before "with".
    QCOMPARE(DataFileStatusLine(QStringLiteral("/h/A.wat   "), count, afterSelection), line);
}

void TestInvestmentFile::startUpOpening_data() {
    // The mark for an absent file is needed because an empty array already means something else: a
    // file that exists and has no bytes.
    QTest::addColumn<QByteArray>("active"); // content of the remembered file; "-" = absent
    QTest::addColumn<QByteArray>("sample"); // content of Sample.Wat; "-" = absent
    QTest::addColumn<bool>("opensSample");
    QTest::addColumn<int>("recordCount");
    QTest::addColumn<QString>("statusTail");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");

    const QString noData = QStringLiteral("Your Current Data File contains no Data.  You may want "
                                          "to select a different data file.");
    const QString information = QStringLiteral("Tallyport - Data File Information");
    InvestmentRecord old = Sample(1);
    old.FormatMarker = 0;

    // With records found there is nothing to tell the user, so text and title are empty.
    QTest::newRow("remembered file with records")
        << Records({1, 2}) << QByteArray("-") << false << 2 << QStringLiteral(" with  2 records")
        << QString() << QString() << MessageStyle::OK;
    // An empty file that exists is kept, even though the sample has a record. Only a missing file
    // makes the start-up turn to the sample.
    QTest::newRow("remembered file empty")
        << QByteArray() << Records({1}) << false << 0
        << QStringLiteral("  No Data Exists In This File") << noData << information
        << MessageStyle::IconInformation;
    // Neither file exists, so the sample is created empty and becomes the active file, with the
    // same notice as for any empty file.
    QTest::newRow("remembered file missing, sample created")
        << QByteArray("-") << QByteArray("-") << true << 0
        << QStringLiteral("  No Data Exists In This File") << noData << information
        << MessageStyle::IconInformation;
    QTest::newRow("remembered file missing, sample has records")
        << QByteArray("-") << Records({1}) << true << 1 << QStringLiteral(" with  1 records")
        << QString() << QString() << MessageStyle::OK;
    // The count handed to the program is 0, so it treats no record as usable, while the status
    // line still tells that the file holds 2.
    QTest::newRow("old format refused, count kept in the status line")
        << (EncodeInvestmentRecord(old) + Records({2})) << QByteArray("-") << false << 0
        << QStringLiteral(" with  2 records")
        << QStringLiteral("A file conversion error has occoured.  Please select a new "
                          "investment data file.")
        << QStringLiteral("File Conversion Error") << MessageStyle::IconStop;
    // Three records of 82 bytes make no current record; the first add would
    // have written over them.
    QTest::newRow("short file of old records refused")
        << QByteArray(3 * 82, 'o') << QByteArray("-") << false << 0
        << QStringLiteral("  No Data Exists In This File")
        << QStringLiteral("A file conversion error has occoured.  Please select a new "
                          "investment data file.")
        << QStringLiteral("File Conversion Error") << MessageStyle::IconStop;
    // 2 * 306 + 10 = 622 bytes. Opening a file directly tolerates such a tail, but the start-up
    // refuses it even though record 1 carries the right marker.
    QTest::newRow("length no whole number of records refused")
        << (Records({1, 2}) + QByteArray(10, 'o')) << QByteArray("-") << false << 0
        << QStringLiteral(" with  2 records")
        << QStringLiteral("A file conversion error has occoured.  Please select a new "
                          "investment data file.")
        << QStringLiteral("File Conversion Error") << MessageStyle::IconStop;
}

void TestInvestmentFile::startUpOpening() {
    QFETCH(QByteArray, active);
    QFETCH(QByteArray, sample);
    QFETCH(bool, opensSample);
    QFETCH(int, recordCount);
    QFETCH(QString, statusTail);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, style);

    // The remembered file and the sample are in different folders, so the opened path shows
    // clearly which of the two was chosen.
    QTemporaryDir home;
    QTemporaryDir data;
    const QString activePath = data.filePath(QStringLiteral("Mine.wat"));
    const QString samplePath = home.filePath(QStringLiteral("Sample.Wat"));
    if (active != "-")
        QVERIFY(WriteAll(activePath, active));
    if (sample != "-")
        QVERIFY(WriteAll(samplePath, sample));

    InvestmentFile file;
    const DataFileOpening opening = OpenDataFileAtStartUp(file, activePath, home.path());
    // The result is also good in the rows with a conversion error. Such a refusal comes as a
    // message with a count of 0, so a caller that looks at the result alone would miss it.
    QVERIFY2(opening.result.ok, qPrintable(opening.result.error));
    const QString opened = opensSample ? samplePath : activePath;
    QCOMPARE(opening.activeDataFile, opened);
    QCOMPARE(file.Path(), opened);
    // The opened file must exist on disk afterwards, which matters in the row where neither file
    // was there before.
    QVERIFY(QFileInfo(opened).isFile());
    QCOMPARE(opening.recordCount, recordCount);
    QCOMPARE(opening.statusLine, QStringLiteral(" Active Data File: ") + opened + statusTail);
    QCOMPARE(opening.message.text, message);
    QCOMPARE(opening.message.title, title);
    QCOMPARE(opening.message.style, style);
}

void TestInvestmentFile::startUpOpeningFailureIsReported() {
    QTemporaryDir dir;
    // The folder is never made, so with the remembered file missing the sample cannot be created
    // either, and no file is left to fall back on.
    const QString home = dir.filePath(QStringLiteral("no such home"));
    InvestmentFile file;
    const DataFileOpening opening =
        OpenDataFileAtStartUp(file, dir.filePath(QStringLiteral("gone.wat")), home);
    QVERIFY(!opening.result.ok);
    QVERIFY(!opening.result.error.isEmpty());
    // The path reported is that of the sample, the last one tried, so the user can be told which
    // file failed.
    QCOMPARE(opening.activeDataFile, home + QStringLiteral("/Sample.Wat"));
    QCOMPARE(opening.recordCount, 0);
    // The reason is in the result's error. The message stays empty, so the failure is not told as
    // a notice about an empty or old file.
    QVERIFY(opening.message.isEmpty());
    QVERIFY(!file.IsOpen());
}

void TestInvestmentFile::dataFileNameRule_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<DataFileNameProblem>("problem");
    const auto none = DataFileNameProblem::None;
    // Upper, lower and mixed case of the extension are all accepted, and .dat and .xat are allowed
    // beside .wat.
    QTest::newRow("wat") << QStringLiteral("/home/ann/DATA.WAT") << none;
    QTest::newRow("dat, any case") << QStringLiteral("/home/ann/old.Dat") << none;
    QTest::newRow("xat") << QStringLiteral("/x/12345678.xat") << none;
    QTest::newRow("blank in a folder") << QStringLiteral("/my files/data/x.wat") << none;
    QTest::newRow("a long name") << QStringLiteral("/home/ann/Retirement.wat") << none;
    QTest::newRow("accented letters") << QStringLiteral("/home/zoë/Épargne.wat") << none;
    // The limit applies to the whole path, not to the name alone: 1 + 73 + 6 = 80 characters still
    // pass, and one more letter in the folder makes 81, which is too long.
    QTest::newRow("80 characters")
        << QStringLiteral("/") + QString(73, QLatin1Char('d')) + QStringLiteral("/a.wat") << none;
    QTest::newRow("81 characters")
        << QStringLiteral("/") + QString(74, QLatin1Char('d')) + QStringLiteral("/a.wat")
        << DataFileNameProblem::TooLong;
    // The settings field would keep "/tmp/?x/ru.wat", and the next start
    // would not find the file.
    QTest::newRow("a character the settings cannot hold")
        << QStringLiteral("/tmp/фx/ru.wat") << DataFileNameProblem::NotStorable;
    // A Latin-1 name, decoded: its file is not found under the name decoded.
    QTest::newRow("a name not in UTF-8")
        << QString::fromLocal8Bit("/tmp/B\xF6rse.wat") << DataFileNameProblem::Unreadable;
    // A bare name is refused although its extension is fine: it would depend on the folder the
    // program happens to be started in.
    QTest::newRow("no folder") << QStringLiteral("DATA.WAT") << DataFileNameProblem::NoFolder;
    QTest::newRow("blanks in the name") << QStringLiteral("/home/Stocks 2026 a.wat") << none;
    QTest::newRow("a blank before the extension") << QStringLiteral("/home/a .wat") << none;
    // Nothing comes before the dot here, so the extension itself is valid and only the name is
    // missing.
    QTest::newRow("only an extension")
        << QStringLiteral("/home/ann/.Wat") << DataFileNameProblem::NoName;
    QTest::newRow("txt") << QStringLiteral("/home/ann/a.txt") << DataFileNameProblem::Extension;
    // An empty string has no folder, no name and no extension. The folder is the problem reported,
    // so that check comes before the other two.
    QTest::newRow("empty") << QString() << DataFileNameProblem::NoFolder;
}

void TestInvestmentFile::dataFileNameRule() {
    QFETCH(QString, name);
    QFETCH(DataFileNameProblem, problem);
    QCOMPARE(CheckDataFileName(name), problem);
    // The yes-or-no form must agree with the detailed one in every row: a name is acceptable
    // exactly when no problem was found.
    QCOMPARE(IsAcceptableDataFileName(name), problem == DataFileNameProblem::None);
}

// Runs the tests without a graphical application, so no display is needed. The moc file included
// next holds the code generated for the test class, which is required here because the class is
// declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestInvestmentFile)
#include "test_investment_file.moc"
