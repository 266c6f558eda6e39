// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

#include "file_contents.h"
#include "record_builders.h"
#include "records/old_format_conversion.h"

using namespace Qt::StringLiterals;

// Checks the conversion of old investment data files, whose records take 82 or 136 bytes, into the
// current file of 306-byte records. The cases that touch the disk put a file into a fresh
// temporary folder, read it with ReadOldDataFile and hand the result to ConvertOldDataFile, then
// compare the outcome, the bytes and the names in the folder. The converted file takes the
// extension .wat, and a file already holding that name is kept under a free .xat name. Where a
// conversion is refused, fails or is cancelled, a .wat already there must stay as it was.
Q_DECLARE_METATYPE(InvestmentRecord)

namespace {

// The fixtures of tests/data, made by scripts/make-old-format-fixtures.
QString Fixture(const QString& name) {
    // The macro has to be a string literal supplied by the build, because it is joined to the
    // slash at compile time.
    return QStringLiteral(TALLYPORT_TEST_DATA "/") + name;
}

// Expected wherever the old record has no comment of its own: in all records of the short format,
// and in long ones whose comment is blank or zero. The leading blank is part of the text and is
// compared.
const QString DefaultComment = u" Enter Investment Related Comment Here:"_s;

// A converted record as the fixtures' values give it: money as the
// ten-thousandths the single-precision values round to.
struct Expected {
    QString name;
    float shares;
    // Record reads entries 0 to 2 of each date list without checking the size, so a missing date
    // is written as three zeros and not as an empty list.
    QList<int> buy; // year, month, day
    qint64 buyPrice, buyCommission;
    QList<int> sell;
    qint64 sellPrice, sellCommission;
    QString symbol;
    qint64 currentPrice, dividendYield;
    QList<int> priced;
    float pe;
    QString type;
    QString comment;
};

// Callers fill Expected by position, so moving one of its fields silently shifts values between
// neighbours of the same type, such as a price and its commission.
InvestmentRecord Record(const Expected& e) {
    InvestmentRecord r;
    r.Name = e.name;
    r.Shares = e.shares;
    r.BuyYear = qint16(e.buy[0]);
    r.BuyMonth = qint16(e.buy[1]);
    r.BuyDay = qint16(e.buy[2]);
    r.BuyPrice = Money::fromRaw(e.buyPrice);
    r.BuyCommission = Money::fromRaw(e.buyCommission);
    r.SellYear = qint16(e.sell[0]);
    r.SellMonth = qint16(e.sell[1]);
    r.SellDay = qint16(e.sell[2]);
    r.SellPrice = Money::fromRaw(e.sellPrice);
    r.SellCommission = Money::fromRaw(e.sellCommission);
    r.Symbol = e.symbol;
    r.CurrentPrice = Money::fromRaw(e.currentPrice);
    r.DividendYield = Money::fromRaw(e.dividendYield);
    r.PriceYear = qint16(e.priced[0]);
    r.PriceMonth = qint16(e.priced[1]);
    r.PriceDay = qint16(e.priced[2]);
    r.PERatio = e.pe;
    r.RecordType = e.type;
    r.Comment = e.comment;
    // A converted record carries the current marker whatever marker the old one had, so it is set
    // here and not given in each row.
    r.FormatMarker = 9631;
    return r;
}

const QList<int> None = {0, 0, 0};

// 100 shares bought at 12.3750 with 35.5000 commission and not sold. The comment is a parameter
// because the same investment stands in all three fixtures, with its own text in one of them and
// the default in the others.
InvestmentRecord Acme(const QString& comment) {
    return Record({u"Acme Widgets"_s,
                   100,
                   {1993, 3, 15},
                   123750,
                   355000,
                   None,
                   0,
                   0,
                   u"ACME"_s,
                   142500,
                   350,
                   {1994, 1, 31},
                   12.5f,
                   u"STK"_s,
                   comment});
}
// Has neither a symbol, a current price nor a price date, so it checks that empty fields stay
// empty or zero through the conversion.
InvestmentRecord GoldBars() {
    return Record({u"Gold Bars"_s,
                   4,
                   {1990, 7, 4},
                   3800000,
                   0,
                   None,
                   0,
                   0,
                   {},
                   0,
                   0,
                   None,
                   0,
                   u"METL"_s,
                   DefaultComment});
}

// Each field on its own, so a failure names the field and the record.
void CompareFields(const InvestmentRecord& got, const InvestmentRecord& want, int n) {
    // A failing QVERIFY2 returns only from this lambda, so the remaining fields are still checked
    // and several differences can be reported for one record. For the same reason the caller has
    // to ask whether the test has failed.
    const auto check = [n](bool same, const char* field) {
        QVERIFY2(same, qPrintable(u"record %1: %2 differs"_s.arg(n).arg(QLatin1String(field))));
    };
    check(got.Name == want.Name, "name");
    // Exact comparison of floats is right here: the share count is carried over and not
    // calculated, and the expected values, such as 2.5, have an exact binary form.
    check(got.Shares == want.Shares, "shares");
    check(got.BuyYear == want.BuyYear && got.BuyMonth == want.BuyMonth && got.BuyDay == want.BuyDay,
          "purchase date");
    check(got.BuyPrice == want.BuyPrice, "buy price");
    check(got.BuyCommission == want.BuyCommission, "buy commission");
    check(got.SellYear == want.SellYear && got.SellMonth == want.SellMonth &&
              got.SellDay == want.SellDay,
          "sale date");
    check(got.SellPrice == want.SellPrice, "sell price");
    check(got.SellCommission == want.SellCommission, "sell commission");
    check(got.Symbol == want.Symbol, "symbol");
    check(got.CurrentPrice == want.CurrentPrice, "current price");
    check(got.DividendYield == want.DividendYield, "dividend yield");
    check(got.PriceYear == want.PriceYear && got.PriceMonth == want.PriceMonth &&
              got.PriceDay == want.PriceDay,
          "price date");
    check(got.PERatio == want.PERatio, "P/E ratio");
    check(got.RecordType == want.RecordType, "record type");
    check(got.Comment == want.Comment, "comment");
    check(got.FormatMarker == want.FormatMarker, "format marker");
}

// An 82-byte record of the short format, written out by hand.
QByteArray ShortRecord(const QByteArray& name, float buyPrice, qint16 marker = 12321) {
    // The order and widths below are the file layout: 20 bytes of name, 60 bytes of figures,
    // dates, symbol and type, then 2 of marker. Leaving out or resizing a field moves the marker
    // away from offset 80.
    QByteArray bytes = Padded(name, 20);
    // Appends the four bytes as the float lies in memory, so NaN and infinity reach the file
    // unchanged; the rows with unusable prices depend on that.
    const auto real = [&](float value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
    real(1); // shares
    bytes += LittleEndian(1993, 2) + LittleEndian(1, 2) + LittleEndian(2, 2);
    real(buyPrice);               // buy price
    real(0);                      // buy commission
    bytes += QByteArray(6, '\0'); // no sale
    real(0);                      // sell price
    real(0);                      // sell commission
    bytes += Padded("", 6);       // symbol
    real(0);                      // current price
    real(0);                      // dividend yield
    bytes += QByteArray(6, '\0'); // price date
    real(0);                      // P/E
    // 12321 marks the short format. Tests pass another value to get bytes of the right length that
    // must not be taken for a short record.
    bytes += Padded("STK", 4) + LittleEndian(marker, 2);
    return bytes;
}

} // namespace

class TestOldFormatConversion : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees the files of the one before.
    void init();

    void convertsTheFixtures_data();
    void convertsTheFixtures();
    void targetAndBackupNames_data();
    void targetAndBackupNames();
    void anExistingWatIsKept();
    void oldXatBesideAWatIsNeverOverwritten();
    void oldFileNamedWatBecomesTheXat();
    void backupNamesAreNeverReused();
    void recordsThatCannotBeConvertedWriteNothing_data();
    void recordsThatCannotBeConvertedWriteNothing();
    void failedSaveTakesTheBackupNameBack();
    void cancelWritesNothing();
    void whatIsNoOldDataFile_data();
    void whatIsNoOldDataFile();

private:
    // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder with all
    // that the last test left in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString Path(const QString& name) const { return m_dir->filePath(name); }
    // The fixture copied into the test folder under name.
    QString Copy(const QString& fixture, const QString& name) {
        const QString path = Path(name);
        // QVERIFY contains a plain return, which a function returning a QString cannot hold, hence
        // the lambda. A failed copy is recorded as a failure, but Copy still returns the path and
        // the test goes on.
        [&] { QVERIFY(QFile::copy(Fixture(fixture), path)); }();
        return path;
    }
    // Sorted by name so that the result can be compared with a fixed list. A stray backup or
    // temporary file shows up as an extra entry.
    QStringList Files() const { return QDir(m_dir->path()).entryList(QDir::Files, QDir::Name); }
};

void TestOldFormatConversion::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestOldFormatConversion::convertsTheFixtures_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<InvestmentRecord>>("expected");

    QTest::newRow("82 bytes, five records")
        << u"Old82.dat"_s << 82
        << QList<InvestmentRecord>{Acme(DefaultComment),
                                   // A type of four blanks, money that single precision cannot
                                   // hold exactly, a name in the code page.
                                   Record({u"Caf\u00e9 Holdings"_s,
                                           2.5f,
                                           {1992, 12, 1},
                                           101000,
                                           99500,
                                           {1993, 6, 30},
                                           123457,
                                           100500,
                                           {},
                                           0,
                                           0,
                                           None,
                                           0,
                                           u"----"_s,
                                           DefaultComment}),
                                   // A short sale whose type starts with a zero byte.
                                   Record({u"Short Co"_s,
                                           50,
                                           None,
                                           0,
                                           0,
                                           {1993, 2, 1},
                                           331250,
                                           250000,
                                           u"SHRT"_s,
                                           300000,
                                           0,
                                           {1993, 3, 1},
                                           8,
                                           u"----"_s,
                                           DefaultComment}),
                                   GoldBars(),
                                   Record({u"Treasury Bond"_s,
                                           10,
                                           {1991, 11, 11},
                                           998765,
                                           10000,
                                           None,
                                           0,
                                           0,
                                           u"TB"_s,
                                           1015000,
                                           725,
                                           {1994, 2, 28},
                                           0,
                                           u"BOND"_s,
                                           DefaultComment})};
    // The three records have a comment kept as it is, a blank one that becomes the default, and
    // one whose two leading blanks must survive.
    QTest::newRow("136 bytes, with comments")
        << u"Old136.dat"_s << 136
        << QList<InvestmentRecord>{Acme(u"Bought on a tip from Ann"_s),
                                   Record({u"Blank Comment Co"_s,
                                           7,
                                           {1989, 1, 2},
                                           55000,
                                           22500,
                                           {1990, 1, 2},
                                           67500,
                                           22500,
                                           {},
                                           0,
                                           0,
                                           None,
                                           0,
                                           u"----"_s,
                                           DefaultComment}),
                                   Record({u"Short Co"_s,
                                           50,
                                           None,
                                           0,
                                           0,
                                           {1993, 2, 1},
                                           331250,
                                           250000,
                                           u"SHRT"_s,
                                           300000,
                                           0,
                                           {1993, 3, 1},
                                           8,
                                           u"OPT"_s,
                                           u"  sold too early"_s})};
    QTest::newRow("136 bytes, blank and zero comments")
        << u"Old136Blank.dat"_s << 136 << QList<InvestmentRecord>{Acme(DefaultComment), GoldBars()};
}

void TestOldFormatConversion::convertsTheFixtures() {
    QFETCH(QString, fixture);
    QFETCH(int, length);
    QFETCH(QList<InvestmentRecord>, expected);

    // Every fixture is copied to the same name, so the target is Stocks.wat in each row.
    const QString source = Copy(fixture, u"Stocks.dat"_s);
    const QByteArray before = ReadAll(source);
    // Guards the fixture itself: five records of 82 bytes must make exactly 410, with no partial
    // record at the end.
    QCOMPARE(before.size(), length * expected.size());

    const OldDataFile old = ReadOldDataFile(source);
    QVERIFY(old.result);
    QCOMPARE(OldRecordLength(old.format), length);
    QCOMPARE(old.count, expected.size());

    QStringList progress;
    // One line is noted per step, with the count and the name of the record. The first must read 1
    // and not 0, so the count has already moved on when the callback runs.
    LongTask task({.stepDone = [&](const LongTask& t) {
        progress.append(u"%1 %2"_s.arg(t.Done()).arg(t.About()));
    }});
    const ConversionOutcome outcome = ConvertOldDataFile(source, old, task);
    QVERIFY2(outcome.result, qPrintable(outcome.result.error));
    QVERIFY(outcome.Succeeded());
    QCOMPARE(outcome.records, expected.size());
    QCOMPARE(outcome.errors, 0);
    QCOMPARE(outcome.target, Path(u"Stocks.wat"_s));
    // There was no Stocks.wat before, so there was nothing to keep and the backup name stays
    // empty.
    QCOMPARE(outcome.backup, QString());
    QCOMPARE(progress.size(), expected.size());
    QCOMPARE(progress.first(), u"1 Acme Widgets"_s);
    QCOMPARE(task.Steps(), expected.size());

    const QByteArray converted = ReadAll(outcome.target);
    QCOMPARE(converted.size(), 306 * expected.size());
    for (int n = 1; n <= expected.size(); ++n) {
        // Records are numbered from 1 in messages, while offsets start at 0: record 2 takes bytes
        // 306 to 611.
        const QByteArray bytes = converted.mid((n - 1) * 306, 306);
        CompareFields(DecodeInvestmentRecord(bytes), expected.at(n - 1), n);
        // CompareFields cannot end this function by itself. Without this check the loop would go
        // on through the other records after a difference.
        if (QTest::currentTestFailed())
            return;
        // The marker 9631, as the file holds it.
        QCOMPARE(bytes.right(2), QByteArray("\x9f\x25", 2));
    }
    // Comparing the whole file also covers bytes that decoding a record may not show, such as the
    // filling after a short text.
    QCOMPARE(converted, DataFileBytes(expected));
    // The old file is as it was, and nothing else appeared.
    QCOMPARE(ReadAll(source), before);
    QCOMPARE(Files(), (QStringList{u"Stocks.dat"_s, u"Stocks.wat"_s}));
}

// Only the text of the path is worked on, so the folder /d need not exist. The extension is
// replaced whatever its case, and blanks around the path are dropped.
void TestOldFormatConversion::targetAndBackupNames_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow(".dat") << u"/d/Stocks.dat"_s << u"/d/Stocks.wat"_s;
    QTest::newRow(".XAT") << u"/d/Stocks.XAT"_s << u"/d/Stocks.wat"_s;
    // Source and target are the same path here, so converting such a file replaces the file being
    // read; oldFileNamedWatBecomesTheXat follows that case on disk.
    QTest::newRow(".wat itself") << u"/d/Stocks.wat"_s << u"/d/Stocks.wat"_s;
    QTest::newRow("blanks around") << u" /d/Stocks.Dat "_s << u"/d/Stocks.wat"_s;
}

void TestOldFormatConversion::targetAndBackupNames() {
    QFETCH(QString, source);
    QFETCH(QString, target);
    QCOMPARE(ConversionTargetPath(source), target);
}

void TestOldFormatConversion::anExistingWatIsKept() {
    const QString source = Copy(u"Old82.dat"_s, u"Stocks.dat"_s);
    const QByteArray current = NumberedRecords(2);
    QVERIFY(WriteAll(Path(u"Stocks.wat"_s), current));

    const ConversionOutcome outcome = ConvertOldDataFile(source, ReadOldDataFile(source));
    QVERIFY(outcome.Succeeded());
    QCOMPARE(outcome.backup, Path(u"Stocks.xat"_s));
    QCOMPARE(ReadAll(Path(u"Stocks.xat"_s)), current);
    // Five records of 306 bytes, so the target holds the conversion and no longer the two records
    // that were there.
    QCOMPARE(ReadAll(outcome.target).size(), 5 * 306);
}

void TestOldFormatConversion::oldXatBesideAWatIsNeverOverwritten() {
    // The old file is Stocks.xat and Stocks.wat exists: the .wat must not be
    // copied over the old file, which is the one being converted.
    const QString source = Copy(u"Old136.dat"_s, u"Stocks.xat"_s);
    // Read before the conversion, as there would be nothing to compare with if the source were
    // overwritten.
    const QByteArray old = ReadAll(source);
    const QByteArray current = NumberedRecords(2);
    QVERIFY(WriteAll(Path(u"Stocks.wat"_s), current));

    const ConversionOutcome outcome = ConvertOldDataFile(source, ReadOldDataFile(source));
    QVERIFY(outcome.Succeeded());
    QCOMPARE(ReadAll(source), old);
    // The plain .xat name belongs to the source, so the search for a free name goes on to the
    // first numbered one, which is 2 and not 1.
    QCOMPARE(outcome.backup, Path(u"Stocks-2.xat"_s));
    QCOMPARE(ReadAll(outcome.backup), current);
    // The target holds three records. Decoding from its start gives the first, whose comment
    // proves that the old file was converted and not the former .wat.
    QCOMPARE(DecodeInvestmentRecord(ReadAll(outcome.target)).Comment,
             u"Bought on a tip from Ann"_s);
    QCOMPARE(Files(), (QStringList{u"Stocks-2.xat"_s, u"Stocks.wat"_s, u"Stocks.xat"_s}));
}

void TestOldFormatConversion::oldFileNamedWatBecomesTheXat() {
    const QString source = Copy(u"Old82.dat"_s, u"Stocks.wat"_s);
    const QByteArray old = ReadAll(source);

    const ConversionOutcome outcome = ConvertOldDataFile(source, ReadOldDataFile(source));
    QVERIFY(outcome.Succeeded());
    // The old records must be saved under the .xat name before the target is written, because both
    // would otherwise use the one name and the original would be lost.
    QCOMPARE(outcome.target, source);
    QCOMPARE(outcome.backup, Path(u"Stocks.xat"_s));
    QCOMPARE(ReadAll(outcome.backup), old);
    QCOMPARE(ReadAll(source).size(), 5 * 306);
}

void TestOldFormatConversion::backupNamesAreNeverReused() {
    const QString source = Copy(u"Old82.dat"_s, u"Stocks.dat"_s);
    // These contents are no records at all: keeping a file is a matter of its name and bytes, not
    // of what is in it.
    QVERIFY(WriteAll(Path(u"Stocks.wat"_s), "current"));
    QVERIFY(WriteAll(Path(u"Stocks.xat"_s), "one"));
    QVERIFY(WriteAll(Path(u"Stocks-2.xat"_s), "two"));
    // A link that points nowhere holds its name too.
    QVERIFY(QFile::link(Path(u"nowhere"_s), Path(u"Stocks-3.xat"_s)));

    // Stocks.xat, -2 and the dangling link at -3 are taken, which leaves -4. QFile::exists follows
    // a link and reports false for this one, so that call alone would wrongly offer -3.
    QCOMPARE(FreeBackupPath(Path(u"Stocks.wat"_s)), Path(u"Stocks-4.xat"_s));
    const ConversionOutcome outcome = ConvertOldDataFile(source, ReadOldDataFile(source));
    QVERIFY(outcome.Succeeded());
    QCOMPARE(outcome.backup, Path(u"Stocks-4.xat"_s));
    QCOMPARE(ReadAll(outcome.backup), QByteArray("current"));
    QCOMPARE(ReadAll(Path(u"Stocks.xat"_s)), QByteArray("one"));
    QCOMPARE(ReadAll(Path(u"Stocks-2.xat"_s)), QByteArray("two"));

    // Together with the four names already in use this takes every number up to 99, where the
    // search gives up and returns an empty path.
    for (int k = 5; k <= 99; ++k)
        QVERIFY(WriteAll(Path(u"Stocks-%1.xat"_s.arg(k)), "taken"));
    QCOMPARE(FreeBackupPath(Path(u"Stocks.wat"_s)), QString());
    const QByteArray converted = ReadAll(Path(u"Stocks.wat"_s));
    // With no free name the present .wat could not be kept, so the conversion must refuse instead
    // of overwriting it.
    const ConversionOutcome refused = ConvertOldDataFile(source, ReadOldDataFile(source));
    QVERIFY(!refused.result);
    QCOMPARE(ReadAll(Path(u"Stocks.wat"_s)), converted);
}

void TestOldFormatConversion::recordsThatCannotBeConvertedWriteNothing_data() {
    QTest::addColumn<float>("price");
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity();
    QTest::newRow("beyond any record's amount") << 1e20f;
}

void TestOldFormatConversion::recordsThatCannotBeConvertedWriteNothing() {
    QFETCH(float, price);
    const QString source = Path(u"Bad.dat"_s);
    // The bad record stands between two good ones, which shows that the work goes on past it:
    // three records are counted and reported, with one error.
    QVERIFY(WriteAll(source, ShortRecord("Good", 1) + ShortRecord("Bad", price) +
                                 ShortRecord("Good too", 2)));
    QVERIFY(WriteAll(Path(u"Bad.wat"_s), "current"));

    int reported = 0;
    LongTask task({.stepDone = [&](const LongTask&) { ++reported; }});
    const ConversionOutcome outcome = ConvertOldDataFile(source, ReadOldDataFile(source), task);
    // The result covers reading and writing files, and neither failed. A record that could not be
    // converted shows only in the error count, so callers have to ask Succeeded() and not just
    // look at the result.
    QVERIFY(outcome.result);
    QVERIFY(!outcome.Succeeded());
    QCOMPARE(outcome.records, 3);
    QCOMPARE(outcome.errors, 1);
    QCOMPARE(reported, 3);
    // The two good records are not written either: a file with one investment missing would look
    // complete.
    QCOMPARE(ReadAll(Path(u"Bad.wat"_s)), QByteArray("current"));
    QCOMPARE(Files(), (QStringList{u"Bad.dat"_s, u"Bad.wat"_s}));
    QVERIFY(!ConvertOldRecord(ShortRecord("Bad", price), OldFormat::Short));
}

void TestOldFormatConversion::failedSaveTakesTheBackupNameBack() {
    const QString source = Copy(u"Old82.dat"_s, u"Stocks.dat"_s);
    const QString existing = Path(u"Stocks.wat"_s);
    QVERIFY(WriteAll(existing, "current"));
    // Without write permission the .wat cannot be replaced, which makes the save fail after the
    // records themselves have been converted.
    QVERIFY(QFile::setPermissions(existing, QFile::ReadOwner));

    const ConversionOutcome outcome = ConvertOldDataFile(source, ReadOldDataFile(source));
    // Permissions are restored before the outcome is checked, because a failing QVERIFY returns at
    // once and would leave the file read-only.
    QVERIFY(QFile::setPermissions(existing, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(!outcome.Succeeded());
    QCOMPARE(outcome.result.error, existing + u": Permission denied"_s);
    // The outcome must not name a backup that is not there; the list of files below confirms that
    // no .xat was left behind.
    QCOMPARE(outcome.backup, QString());
    QCOMPARE(ReadAll(existing), QByteArray("current"));
    QCOMPARE(Files(), (QStringList{u"Stocks.dat"_s, u"Stocks.wat"_s}));
}

void TestOldFormatConversion::cancelWritesNothing() {
    // Asked to stop after the first record: the ".wat" that is there keeps
    // its name and its bytes, and no backup name is taken.
    const QString source = Path(u"Stop.dat"_s);
    QVERIFY(WriteAll(source, ShortRecord("One", 1) + ShortRecord("Two", 2)));
    QVERIFY(WriteAll(Path(u"Stop.wat"_s), "current"));
    LongTask task;
    // The callback receives the task as const, so it asks for the stop through the captured
    // variable. That variable has to outlive the conversion, as it does here.
    task.Watch({.stepDone = [&task](const LongTask&) { task.RequestCancel(); }});
    const ConversionOutcome outcome = ConvertOldDataFile(source, ReadOldDataFile(source), task);
    QCOMPARE(outcome.result.code, FileCode::Cancelled);
    QVERIFY(!outcome.Succeeded());
    // One of two records was done, so the request is noticed before the second record is counted.
    QCOMPARE(task.Done(), 1);
    QCOMPARE(outcome.backup, QString());
    QCOMPARE(ReadAll(Path(u"Stop.wat"_s)), QByteArray("current"));
    QCOMPARE(Files(), (QStringList{u"Stop.dat"_s, u"Stop.wat"_s}));
}

void TestOldFormatConversion::whatIsNoOldDataFile_data() {
    QTest::addColumn<QByteArray>("content");
    // Held as an int so that the enum needs no metatype declaration; the test casts the result in
    // the same way.
    QTest::addColumn<int>("format"); // OldFormat
    QTest::addColumn<int>("count");

    QTest::newRow("current records") << NumberedRecords(2, false) << int(OldFormat::Unknown) << 0;
    QTest::newRow("another marker") << ShortRecord("X", 1, 12345) << int(OldFormat::Unknown) << 0;
    QTest::newRow("fewer bytes than a record")
        << ShortRecord("X", 1).left(81) << int(OldFormat::Unknown) << 0;
    // 82 + 20 bytes make 102, fewer than the 136 of one long record, so the marker alone is not
    // enough to recognise the format.
    QTest::newRow("long marker, no whole long record")
        << ShortRecord("X", 1, 12021) + QByteArray(20, ' ') << int(OldFormat::Unknown) << 0;
    // 82 + 82 + 10 bytes are 174, which gives two whole records and a rest of 10 that is not
    // counted.
    QTest::newRow("a partial record at the end is left out")
        << ShortRecord("X", 1) + ShortRecord("Y", 1) + QByteArray(10, 'z') << int(OldFormat::Short)
        << 2;
}

void TestOldFormatConversion::whatIsNoOldDataFile() {
    QFETCH(QByteArray, content);
    QFETCH(int, format);
    QFETCH(int, count);
    const QString source = Path(u"Some.dat"_s);
    QVERIFY(WriteAll(source, content));
    const OldDataFile old = ReadOldDataFile(source);
    // Reading succeeds even when the format is unknown: a file of another kind is an answer, not a
    // read error, so callers must look at the format or the count too.
    QVERIFY(old.result);
    QCOMPARE(int(old.format), format);
    QCOMPARE(old.count, count);
    if (count == 0) {
        // Handing such a file on to the conversion must be refused without creating a .wat.
        QVERIFY(!ConvertOldDataFile(source, old).result);
        QCOMPARE(Files(), QStringList{u"Some.dat"_s});
    }
}

QTEST_GUILESS_MAIN(TestOldFormatConversion)
#include "test_old_format_conversion.moc"
