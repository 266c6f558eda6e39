// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

#include "fail_device.h"
#include "file_contents.h"
#include "pricing/symbol_database.h"
#include "records/investment_file.h"
#include "records/investment_record.h"
#include "system/posix_io.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Little-endian bytes written at literal offsets, independent of the encoder.
void PutLE(QByteArray& bytes, int offset, qint64 value, int width) {
    // The cast to unsigned makes the shifts well defined for negative values and keeps their two's
    // complement bytes. For example, 1993 is 0x07c9 and is written as c9 07. The array must
    // already reach offset + width.
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<char>((static_cast<quint64>(value) >> (8 * i)) & 0xff);
}

// Fills the whole field: text shorter than the width is followed by blanks, and longer text is
// cut. "IBM" in a field of six becomes IBM and three blanks.
void PutChars(QByteArray& bytes, int offset, int width, const QByteArray& text) {
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = i < text.size() ? text.at(i) : ' ';
}

// Derives the other amounts from the price so that the fields hold different values. A raw price
// of 10000 gives a dividend of 1000, earnings of 2500, a high of 10001 and a low of 9999, so
// mixed-up fields would show.
SymbolRecord Symbol(const QString& symbol, qint64 price, qint16 year, const QString& comment) {
    SymbolRecord record = NewSymbolRecord(symbol);
    record.CurrentPrice = Money::fromRaw(price);
    record.DividendPerShare = Money::fromRaw(price / 10);
    record.EarningsPerShare = Money::fromRaw(price / 4);
    record.PriceYear = year;
    record.PriceMonth = 6;
    record.PriceDay = 17;
    record.HighPrice = Money::fromRaw(price + 1);
    record.LowPrice = Money::fromRaw(price - 1);
    record.Comment = comment;
    return record;
}

// A symbol database is its encoded records one after another, with no header, so this is the
// expected content of a whole file.
QByteArray Encoded(const QList<SymbolRecord>& records) {
    QByteArray bytes;
    for (const SymbolRecord& record : records)
        bytes += EncodeSymbolRecord(record);
    return bytes;
}

// A year of 0 clears the month and day as well, which stands for no date. A buy year of 0 with a
// sell year therefore gives a short sale, and a sell year of 0 an open investment.
InvestmentRecord Investment(const QString& name, const QString& symbol, qint16 buyYear,
                            qint16 sellYear) {
    InvestmentRecord record;
    record.Name = name;
    record.Shares = 100;
    record.BuyYear = buyYear;
    record.BuyMonth = buyYear ? 3 : 0;
    record.BuyDay = buyYear ? 15 : 0;
    record.BuyPrice = Money::fromRaw(150000);
    record.SellYear = sellYear;
    record.SellMonth = sellYear ? 4 : 0;
    record.SellDay = sellYear ? 1 : 0;
    record.Symbol = symbol;
    // The price, yield, date and ratio differ from what the tests apply later, so an investment
    // that was updated can be told from one that was left alone.
    record.CurrentPrice = Money::fromRaw(123400);
    record.DividendYield = Money::fromRaw(99);
    record.PriceYear = 1990;
    record.PriceMonth = 1;
    record.PriceDay = 2;
    record.PERatio = 3.5f;
    record.RecordType = QStringLiteral("STK");
    record.Comment = QStringLiteral("kept");
    record.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    return record;
}

} // namespace

// Checks symbol records from their byte layout up to the transfer of prices into investments. Most
// tests write a file byte by byte, open it through SymbolDatabase, run one operation and compare
// the whole file. That also catches changes to neighbouring records and to an incomplete tail.
class TestSymbolDatabase : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so every case starts in a new
    // empty folder. Replacing the pointer removes the folder of the case before.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Must be the name that SymbolDatabasePath gives for the folder, because
        // absentFileIsCreatedEmpty compares the two.
        m_path = m_dir->filePath(QStringLiteral("TYCPrice.CPD"));
    }

    // The expected bytes are placed by hand at fixed offsets. Comparing the encoder with the
    // decoder alone would not notice a layout mistake that both shared.
    void recordLayout() {
        SymbolRecord record;
        record.Symbol = QStringLiteral("IBM");
        record.CurrentPrice = Money::fromRaw(1234567);
        // A negative amount checks that the sign survives eight bytes in both directions.
        record.DividendPerShare = Money::fromRaw(-7000);
        record.EarningsPerShare = Money::fromRaw(25000);
        record.PriceYear = 1993;
        record.PriceMonth = 6;
        record.PriceDay = 17;
        // Its eight bytes all differ, so a changed byte order could not go unnoticed. In the file
        // they run from 08 down to 01.
        record.HighPrice = Money::fromRaw(Q_INT64_C(0x0102030405060708));
        record.LowPrice = Money::fromRaw(1);
        // The accented letter and the euro sign take one byte each in the stored code page, e9 and
        // 80, unlike in UTF-8.
        record.Comment = QStringLiteral("Caf\u00e9 \u20ac");

        // The size is the sum of the fields: 6 for the symbol, three amounts of 8, three date
        // parts of 2, two more amounts of 8, and 200 for the comment.
        QByteArray expected(252, '\0');
        PutChars(expected, 0, 6, "IBM");
        PutLE(expected, 6, 1234567, 8);
        PutLE(expected, 14, -7000, 8);
        PutLE(expected, 22, 25000, 8);
        PutLE(expected, 30, 1993, 2);
        PutLE(expected, 32, 6, 2);
        PutLE(expected, 34, 17, 2);
        PutLE(expected, 36, Q_INT64_C(0x0102030405060708), 8);
        PutLE(expected, 44, 1, 8);
        PutChars(expected, 52, 200, "Caf\xe9 \x80");

        const QByteArray encoded = EncodeSymbolRecord(record);
        QCOMPARE(encoded, expected);
        QCOMPARE(DecodeSymbolRecord(encoded), record);
        // What an import reads: every field but the comment.
        SymbolRecord withoutComment = record;
        withoutComment.Comment.clear();
        // Record numbers start at 1 in the table, as they do in the database.
        QCOMPARE(SymbolTable(encoded).ReadWithoutComment(1), withoutComment);
    }

    void newRecord() {
        const SymbolRecord record = NewSymbolRecord(QStringLiteral("MSFT"));
        QCOMPARE(record.Symbol, QStringLiteral("MSFT"));
        QCOMPARE(record.Comment, QStringLiteral("Enter Comment Here:"));
        // A default record with just these two fields filled in must equal the new one, which
        // covers the remaining fields without naming them.
        SymbolRecord zeros;
        zeros.Symbol = record.Symbol;
        zeros.Comment = record.Comment;
        QCOMPARE(record, zeros);
    }

    void normalizeSymbol_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("stored");
        QTest::newRow("lower case") << u"ibm"_s << u"IBM"_s;
        QTest::newRow("blanks around") << u"  ge  "_s << u"GE"_s;
        QTest::newRow("cut to six first") << u"abcdefgh"_s << u"ABCDEF"_s;
        // The cut to six comes before the trim: three blanks and "abc" are kept, and then the
        // blanks go. Trimming first would give ABCDEF.
        QTest::newRow("leading blanks count in the six") << u"   abcdef"_s << u"ABC"_s;
        QTest::newRow("blank") << u"      "_s << u""_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("not available") << u"n/a"_s << u"N/A"_s;
        // QString's own upper-casing turns this letter into SS, which would make seven letters and
        // no longer fit the six-byte field.
        QTest::newRow("sharp s stays one letter") << u"stra\u00dfe"_s << u"STRA\u00dfE"_s;
    }
    void normalizeSymbol() {
        QFETCH(QString, entered);
        QFETCH(QString, stored);
        QCOMPARE(NormalizeSymbol(entered), stored);
    }

    void absentFileIsCreatedEmpty() {
        {
            SymbolDatabase database(SymbolDatabasePath(m_dir->path())); // the home's database
            QCOMPARE(database.Path(), m_path);
            // Opening is what creates the file, so the existence check has to follow it.
            QVERIFY(database.OpenSymbolDatabase());
            QVERIFY(QFile::exists(m_path));
            QCOMPARE(database.CountSymbols(), 0);
            // Zero means not found and cannot be mistaken for a record, as numbering starts at 1.
            QCOMPARE(database.FindSymbol(QStringLiteral("IBM")), 0);
            QVERIFY(database.SortSymbols());
            QVERIFY(!database.ReadSymbol(1));
        }
        // The block above has ended, so the database is closed. Searching and sorting an empty one
        // must not have written anything.
        QCOMPARE(QFileInfo(m_path).size(), 0);
    }

    void countSymbolsInFile() {
        const QString absent = m_dir->filePath(QStringLiteral("absent.CPD"));
        QCOMPARE(CountSymbolsInFile(absent), 0);
        // Counting creates a file that was not there, so the call is not purely a query.
        QVERIFY(QFile::exists(absent));

        // The tail is one byte short of a third record: 755 bytes divided by 252 gives 2 whole
        // records.
        QVERIFY(WriteAll(m_path, Encoded({NewSymbolRecord(QStringLiteral("A")),
                                          NewSymbolRecord(QStringLiteral("B"))}) +
                                     QByteArray(251, 'x')));
        QCOMPARE(CountSymbolsInFile(m_path), 2);
    }

    void findSymbol_data() {
        // The number is the record expected from the list written in findSymbol, or 0 for no
        // match. Blanks around the symbol are ignored on both sides, but upper and lower case are
        // kept apart.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");
        QTest::newRow("exact") << u"IBM"_s << 1;
        QTest::newRow("case counts") << u"ibm"_s << 0;
        QTest::newRow("blanks around the text") << u" IBM  "_s << 1;
        QTest::newRow("stored with a leading blank") << u"GE"_s << 2;
        QTest::newRow("first of two") << u"MSFT"_s << 3;
        QTest::newRow("prefix is not a match") << u"IB"_s << 0;
        QTest::newRow("absent") << u"XYZ"_s << 0;
        // Stored bytes beyond ASCII are compared as the code page reads them.
        QTest::newRow("code page letter") << u"\u00c4BB"_s << 5;
        QTest::newRow("euro sign") << u"\u20acX"_s << 6;
        QTest::newRow("other case of a code page letter") << u"\u00e4BB"_s << 0;
        // This letter has no byte in the code page, so it must match nothing rather than fall back
        // to a similar stored letter.
        QTest::newRow("a letter the code page lacks") << u"\u0100BB"_s << 0;
    }
    // The database's lookup record by record and the in-memory table's agree.
    void findSymbol() {
        QFETCH(QString, text);
        QFETCH(int, found);
        QVERIFY(WriteAll(
            m_path,
            Encoded({NewSymbolRecord(QStringLiteral("IBM")), NewSymbolRecord(QStringLiteral(" GE")),
                     NewSymbolRecord(QStringLiteral("MSFT")),
                     NewSymbolRecord(QStringLiteral("MSFT")), NewSymbolRecord(u"\u00c4BB"_s),
                     NewSymbolRecord(u" \u20acX"_s)})));
        SymbolDatabase database(m_path);
        QVERIFY(database.OpenSymbolDatabase());
        QCOMPARE(database.FindSymbol(text), found);
        SymbolTable table;
        QVERIFY(database.ReadTable(table));
        const QList<int> all = table.Find(text);
        // value(0) yields 0 for an empty list, which is the same answer FindSymbol gives when
        // there is no match.
        QCOMPARE(all.value(0), found);
        // MSFT is stored twice, as records 3 and 4. FindSymbol reports the first, while the table
        // lists both.
        QCOMPARE(all.size(), found == 3 ? 2 : found ? 1 : 0);
    }

    // The table finds a symbol where its writes put it, an ASCII one or one
    // of other bytes.
    void tableFindsSymbolsAsWritten() {
        SymbolTable table(Encoded(
            {NewSymbolRecord(QStringLiteral("IBM")), NewSymbolRecord(QStringLiteral("KO"))}));
        QCOMPARE(table.Find(QStringLiteral("KO")), QList<int>{2});
        // Overwriting a record must remove its old symbol from the lookup and add the new one; the
        // next two checks cover both halves.
        table.Write(2, NewSymbolRecord(QStringLiteral("GE")));
        QCOMPARE(table.Find(QStringLiteral("KO")), QList<int>());
        QCOMPARE(table.Find(QStringLiteral("GE")), QList<int>{2});
        table.Write(1, NewSymbolRecord(QStringLiteral(" GE")));
        // Record 1 received this symbol after record 2 did, yet the result is in record order and
        // not in order of writing.
        QCOMPARE(table.Find(QStringLiteral("GE")), (QList<int>{1, 2}));
        table.Write(2, NewSymbolRecord(u"\u00c4BB"_s));
        QCOMPARE(table.Find(QStringLiteral("GE")), QList<int>{1});
        QCOMPARE(table.Find(u"\u00c4BB"_s), QList<int>{2});
        // Both records now hold a symbol with a byte beyond ASCII, so this kind of key must also
        // collect several records.
        table.Write(1, NewSymbolRecord(u"\u00c4BB"_s));
        QCOMPARE(table.Find(u"\u00c4BB"_s), (QList<int>{1, 2}));
    }

    // The table keeps what it read, a partial record at the end too, and
    // is saved only when a write changed a byte.
    void tableSavesOnlyAChange() {
        // The extra 100 bytes are too short for a record. They do not count as a symbol but must
        // survive a save.
        const QByteArray before = Encoded({NewSymbolRecord(QStringLiteral("IBM")),
                                           NewSymbolRecord(QStringLiteral("KO"))}) +
                                  QByteArray(100, 'x');
        QVERIFY(WriteAll(m_path, before));
        SymbolDatabase database(m_path);
        QVERIFY(database.OpenSymbolDatabase());
        SymbolTable table;
        QVERIFY(database.ReadTable(table));
        QCOMPARE(table.Count(), 2);
        QCOMPARE(table.Read(2), NewSymbolRecord(QStringLiteral("KO")));
        // A save puts a new file in place of the old one, which changes the inode. An unchanged
        // inode shows that no save took place.
        const auto inode = [this] {
            struct stat info {};
            return ::stat(QFile::encodeName(m_path).constData(), &info) == 0 ? info.st_ino : 0;
        };
        const auto saved = inode();
        // Writes exactly what is stored already, so the table stays unchanged and SaveTable
        // succeeds without touching the file.
        table.Write(1, NewSymbolRecord(QStringLiteral("IBM")));
        QVERIFY(!table.Changed());
        QVERIFY(database.SaveTable(table));
        QCOMPARE(inode(), saved);
        SymbolRecord priced = NewSymbolRecord(QStringLiteral("KO"));
        priced.CurrentPrice = Money::fromReal(41);
        table.Write(2, priced);
        QVERIFY(table.Changed());
        QVERIFY(database.SaveTable(table));
        // Only the second record differs: the first one and the tail are carried over from the
        // bytes that were read.
        QCOMPARE(ReadAll(m_path), before.first(SymbolRecord::Length) + EncodeSymbolRecord(priced) +
                                      QByteArray(100, 'x'));
        // The database must read from the file that was just saved, not from the one it had opened
        // before.
        QCOMPARE(database.ReadSymbol(2), std::optional<SymbolRecord>(priced));
    }

    void addSymbol() {
        SymbolDatabase database(m_path);
        QVERIFY(database.OpenSymbolDatabase());
        // Starts at a value the call does not return, so a number left unset would be noticed.
        int number = -1;
        QVERIFY(database.AddSymbol(QStringLiteral("IBM"), &number));
        QCOMPARE(number, 1);
        QVERIFY(database.AddSymbol(QStringLiteral("MSFT"), &number));
        QCOMPARE(number, 2);
        // Neither a symbol already there nor a blank one is appended.
        QVERIFY(database.AddSymbol(QStringLiteral(" IBM "), &number));
        QCOMPARE(number, 0);
        QVERIFY(database.AddSymbol(QStringLiteral("   "), &number));
        QCOMPARE(number, 0);
        // Closed before the file is read directly, so the comparison sees the final content.
        database.Close();
        QCOMPARE(ReadAll(m_path), Encoded({NewSymbolRecord(QStringLiteral("IBM")),
                                           NewSymbolRecord(QStringLiteral("MSFT"))}));
    }

    // The free functions work on any random-access device, so a buffer and a device with limited
    // space can stand in for the file. Their messages then use a general name instead of a path.
    void writeSymbolOnDevices() {
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        const SymbolRecord a = Symbol(QStringLiteral("A"), 10000, 1993, QStringLiteral("a"));
        const SymbolRecord b = Symbol(QStringLiteral("B"), 20000, 1994, QStringLiteral("b"));
        QVERIFY(WriteSymbol(buffer, 1, a));
        // A number one past the last record appends, so record 2 can be written while there is
        // only one.
        QVERIFY(WriteSymbol(buffer, 2, a));
        QVERIFY(WriteSymbol(buffer, 2, b)); // over record 2
        QCOMPARE(buffer.data(), Encoded({a, b}));
        QCOMPARE(CountSymbols(buffer), 2);
        QCOMPARE(ReadSymbol(buffer, 2), std::optional<SymbolRecord>(b));
        QVERIFY(!ReadSymbol(buffer, 3));
        QVERIFY(!ReadSymbol(buffer, 0));

        // With two records, number 3 would append but 4 would leave a gap, so the write is refused
        // and the message names both numbers.
        const FileResult gap = WriteSymbol(buffer, 4, a);
        QVERIFY(!gap);
        QCOMPARE(gap.error,
                 QStringLiteral("the symbol database: symbol record 4 is outside the file's 2 "
                                "records"));

        // Space for 300 bytes takes the first record of 252 and leaves 48 for the second. The
        // message reports that partial count.
        FailDevice nearlyFull(300);
        QVERIFY(nearlyFull.open(QIODevice::ReadWrite));
        QVERIFY(WriteSymbol(nearlyFull, 1, a));
        const FileResult partly = WriteSymbol(nearlyFull, 2, b);
        QVERIFY(!partly);
        QCOMPARE(partly.error, u"the symbol database: only 48 of 252 bytes of symbol record 2 "
                               u"were written"_s);

        // Here no byte at all is accepted, so the device's own error is passed on instead of a
        // byte count.
        FailDevice full(0);
        QVERIFY(full.open(QIODevice::ReadWrite));
        const FileResult failed = WriteSymbol(full, 1, a);
        QVERIFY(!failed);
        QCOMPARE(failed.error, u"the symbol database: No space left on device"_s);
    }

    void partialTailIsNotASymbol() {
        const SymbolRecord a = NewSymbolRecord(QStringLiteral("A"));
        QVERIFY(WriteAll(m_path, Encoded({a}) + QByteArray(100, 'z')));
        SymbolDatabase database(m_path);
        QVERIFY(database.OpenSymbolDatabase());
        QCOMPARE(database.CountSymbols(), 1);
        QVERIFY(!database.ReadSymbol(2));
        // Appending writes over the partial tail.
        QVERIFY(database.AddSymbol(QStringLiteral("B")));
        database.Close();
        // The new record starts at byte 252, right after the last whole one. It covers the 100
        // stray bytes, and the file ends at 504.
        QCOMPARE(ReadAll(m_path), Encoded({a, NewSymbolRecord(QStringLiteral("B"))}));
    }

    void symbolWritesAreWholeSyncedSaves() {
        const SymbolRecord a = Symbol(QStringLiteral("A"), 10000, 1993, QStringLiteral("a"));
        const SymbolRecord b = Symbol(QStringLiteral("B"), 20000, 1994, QStringLiteral("b"));
        const SymbolRecord c = Symbol(QStringLiteral("C"), 30000, 1995, QStringLiteral("c"));
        QVERIFY(WriteAll(m_path, Encoded({a, b})));
        SymbolDatabase database(m_path);
        QVERIFY(database.OpenSymbolDatabase());

        // A disk filling up half-way through the record (call 3 is the
        // write) or a failed sync leaves the old record whole.
        for (const PosixIo::FaultPlan& fault :
             {PosixIo::FaultPlan{3, PosixIo::Fault::ShortWrite, ENOSPC},
              PosixIo::FaultPlan{4, PosixIo::Fault::Error, EIO}}) {
            PosixIo::PlanFault(fault);
            const FileResult failed = database.WriteSymbol(2, c);
            // The plan is cleared before the checks, so the reads that follow run without a
            // planned fault.
            PosixIo::ClearFault();
            QVERIFY(!failed);
            QCOMPARE(ReadAll(m_path), Encoded({a, b}));
            QCOMPARE(database.ReadSymbol(2), std::optional<SymbolRecord>(b));
        }
        // A failed save must also remove its temporary file, so the database is the only file left
        // in the folder.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{u"TYCPrice.CPD"_s});

        // A write is one save, syncs included; what follows reads the new
        // file; writing what is there already saves nothing.
        PosixIo::PlanFault({});
        QVERIFY(database.WriteSymbol(2, c));
        // Pins the length of one save. The planned faults above count calls as well, so a change
        // in the save sequence affects those positions too.
        QCOMPARE(PosixIo::CountedCalls(), 7);
        PosixIo::PlanFault({});
        QVERIFY(database.WriteSymbol(1, a));
        QCOMPARE(PosixIo::CountedCalls(), 0);
        PosixIo::ClearFault();
        QCOMPARE(database.ReadSymbol(2), std::optional<SymbolRecord>(c));
        QVERIFY(database.AddSymbol(QStringLiteral("D")));
        // The appended symbol is found through the database that is still open, although the save
        // replaced the file beneath it.
        QCOMPARE(database.FindSymbol(QStringLiteral("D")), 3);
        QCOMPARE(ReadAll(m_path), Encoded({a, c, NewSymbolRecord(QStringLiteral("D"))}));
    }

    void removeSymbol_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("kept");
        // The number of stray bytes added after the last whole record. Removal rewrites the whole
        // records only, so these bytes are gone even when no symbol matches.
        QTest::addColumn<int>("tail");
        QTest::newRow("the only symbol") << QStringList{u"IBM"_s} << u"IBM"_s << QStringList{} << 0;
        QTest::newRow("middle, order kept") << QStringList{u"MSFT"_s, u"IBM"_s, u"A"_s} << u"IBM"_s
                                            << QStringList{u"MSFT"_s, u"A"_s} << 0;
        // " GE" and "GE" both match "GE " once blanks are trimmed, so both copies go and A alone
        // remains.
        QTest::newRow("every copy, trimmed")
            << QStringList{u" GE"_s, u"A"_s, u"GE"_s} << u"GE "_s << QStringList{u"A"_s} << 0;
        QTest::newRow("case counts")
            << QStringList{u"IBM"_s} << u"ibm"_s << QStringList{u"IBM"_s} << 0;
        QTest::newRow("partial tail goes")
            << QStringList{u"A"_s, u"B"_s} << u"A"_s << QStringList{u"B"_s} << 17;
        QTest::newRow("absent symbol, partial tail goes")
            << QStringList{u"A"_s, u"B"_s} << u"C"_s << QStringList{u"A"_s, u"B"_s} << 17;
    }
    void removeSymbol() {
        QFETCH(QStringList, stored);
        QFETCH(QString, removed);
        QFETCH(QStringList, kept);
        QFETCH(int, tail);
        // The comment is made from the symbol, so a kept record that had been given another
        // record's fields would be noticed.
        auto records = [](const QStringList& symbols) {
            QList<SymbolRecord> list;
            for (const QString& symbol : symbols)
                list.append(
                    Symbol(symbol, 10000 + symbol.size(), 1993, symbol + QStringLiteral("!")));
            return list;
        };
        QVERIFY(WriteAll(m_path, Encoded(records(stored)) + QByteArray(tail, 'x')));
        // A scratch file left by an interrupted removal of an older program
        // must not find its way into the database.
        QVERIFY(WriteAll(m_dir->filePath(QStringLiteral("Scratch1.zzz")),
                         Encoded(records({QStringLiteral("OLD"), QStringLiteral("STALE")}))));

        SymbolDatabase database(m_path);
        QVERIFY(database.OpenSymbolDatabase());
        // Succeeds for an absent symbol as well; having nothing to remove is not a failure.
        QVERIFY(database.RemoveSymbol(removed));
        // The database is open again on the new content.
        QVERIFY(database.IsOpen());
        QCOMPARE(database.CountSymbols(), kept.size());
        database.Close();
        QCOMPARE(ReadAll(m_path), Encoded(records(kept)));
        // The old scratch file is neither used nor deleted, and the removal leaves no file of its
        // own behind.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
                 QStringList({u"Scratch1.zzz"_s, u"TYCPrice.CPD"_s}));
    }

    void sortSymbols() {
        // Every field travels with its symbol; a leading blank is dropped.
        const SymbolRecord msft = Symbol(QStringLiteral("MSFT"), 30000, 1991, QStringLiteral("m"));
        const SymbolRecord a = Symbol(QStringLiteral("A"), 10000, 1992, QStringLiteral("a"));
        // A blank sorts before letters, so this record would come first if its leading blank
        // counted. It is expected between A and MSFT.
        const SymbolRecord ibm = Symbol(QStringLiteral(" IBM"), 20000, 1993, QStringLiteral("i"));
        SymbolRecord ibmTrimmed = ibm;
        ibmTrimmed.Symbol = QStringLiteral("IBM");
        const QByteArray tail(40, 't');
        QVERIFY(WriteAll(m_path, Encoded({msft, a, ibm}) + tail));

        SymbolDatabase database(m_path);
        QVERIFY(database.OpenSymbolDatabase());
        QVERIFY(database.SortSymbols());
        QCOMPARE(database.ReadSymbol(1), std::optional<SymbolRecord>(a));
        database.Close();
        // Sorting keeps the incomplete tail at the end of the file, unlike removal, which drops
        // it.
        QCOMPARE(ReadAll(m_path), Encoded({a, ibmTrimmed, msft}) + tail);
    }

    void sortOrder_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("sorted");
        // Upper-case letters have smaller byte values than lower-case ones, so B comes before b,
        // and A comes before the longer A1.
        QTest::newRow("byte order, upper before lower")
            << QStringList{u"b"_s, u"B"_s, u"A1"_s, u"A"_s}
            << QStringList{u"A"_s, u"A1"_s, u"B"_s, u"b"_s};
        QTest::newRow("equal symbols keep their order")
            << QStringList{u"Z"_s, u"X"_s, u"X "_s} << QStringList{u"X"_s, u"X"_s, u"Z"_s};
        QTest::newRow("one symbol") << QStringList{u"Q"_s} << QStringList{u"Q"_s};
    }
    void sortOrder() {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, sorted);
        QList<SymbolRecord> records;
        // The comment records the original position, which is the one way to tell equal symbols
        // apart after sorting.
        for (qsizetype i = 0; i < stored.size(); ++i)
            records.append(Symbol(stored.at(i), 10000, 1993, QString::number(i)));
        QVERIFY(WriteAll(m_path, Encoded(records)));
        SymbolDatabase database(m_path);
        QVERIFY(database.OpenSymbolDatabase());
        QVERIFY(database.SortSymbols());
        QStringList symbols;
        QStringList comments;
        for (int n = 1; n <= database.CountSymbols(); ++n) {
            symbols.append(database.ReadSymbol(n)->Symbol);
            comments.append(database.ReadSymbol(n)->Comment);
        }
        QCOMPARE(symbols, sorted);
        // Z was at 0 and the two X entries at 1 and 2. The result 1, 2, 0 shows that the equal
        // ones kept their order.
        if (QTest::currentDataTag() == QByteArray("equal symbols keep their order"))
            QCOMPARE(comments, QStringList({u"1"_s, u"2"_s, u"0"_s}));
    }

    // An empty file is saved over the database; in a folder the user has
    // made read-only, where no new file can be made, it is emptied in place.
    void initializeEmptiesTheDatabase_data() {
        QTest::addColumn<bool>("folderReadOnly");
        QTest::newRow("in its folder") << false;
        QTest::newRow("in a read-only folder") << true;
    }
    void initializeEmptiesTheDatabase() {
        QFETCH(bool, folderReadOnly);
        QVERIFY(WriteAll(m_path, Encoded({NewSymbolRecord(QStringLiteral("A")),
                                          NewSymbolRecord(QStringLiteral("B"))})));
        const QByteArray folder = QFile::encodeName(m_dir->path());
        SymbolDatabase database(m_path);
        QVERIFY(database.OpenSymbolDatabase());
        PosixIo::FileIdentity before;
        // The file's identity is taken before clearing, so the test can tell a replaced file from
        // one that was cut in place.
        QCOMPARE(PosixIo::IdentifyFile(QFile::encodeName(m_path), before), 0);
        if (folderReadOnly)
            QVERIFY(::chmod(folder.constData(), 0555) == 0);
        const FileResult emptied = database.InitializeSymbolDatabase();
        // Permission is restored before the result is checked. A failed check returns at once, and
        // the temporary folder could then not be cleaned up.
        QVERIFY(::chmod(folder.constData(), 0755) == 0);
        QVERIFY2(emptied, qPrintable(emptied.error));
        PosixIo::FileIdentity after;
        QCOMPARE(PosixIo::IdentifyFile(QFile::encodeName(m_path), after), 0);
        // Saved anew beside it, or the same file cut to nothing.
        QCOMPARE(after.inode == before.inode, folderReadOnly);
        QVERIFY(database.IsOpen());
        QCOMPARE(database.CountSymbols(), 0);
        QCOMPARE(ReadAll(m_path), QByteArray());
        // The database must accept a new symbol after both ways of clearing, without being opened
        // again.
        QVERIFY(database.AddSymbol(QStringLiteral("C")));
        database.Close();
        QCOMPARE(ReadAll(m_path), Encoded({NewSymbolRecord(QStringLiteral("C"))}));
    }

    void applyToInvestments_data() {
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("earnings");
        QTest::addColumn<qint64>("dividend");
        QTest::addColumn<float>("peRatio");
        QTest::addColumn<qint64>("yield");
        // Raw amounts are in ten-thousandths, so 200000 is 20. The ratio is 20 / 2.50 = 8, and the
        // yield is 0.70 / 20 = 0.0350, stored as 350.
        QTest::newRow("price 20, earnings 2.50, dividend 0.70")
            << Q_INT64_C(200000) << Q_INT64_C(25000) << Q_INT64_C(7000) << 8.0f << Q_INT64_C(350);
        // Zero earnings give a ratio of 0 instead of a division by zero, while the yield is still
        // worked out.
        QTest::newRow("no earnings")
            << Q_INT64_C(200000) << Q_INT64_C(0) << Q_INT64_C(7000) << 0.0f << Q_INT64_C(350);
        // With no price the yield is 0 as well, since the dividend cannot be divided by it.
        QTest::newRow("no price") << Q_INT64_C(0) << Q_INT64_C(25000) << Q_INT64_C(7000) << 0.0f
                                  << Q_INT64_C(0);
        // 0.3456 / 10 is 0.03456, which rounds to 0.0346 and is stored as 346.
        QTest::newRow("yield rounded to the ten-thousandth")
            << Q_INT64_C(100000) << Q_INT64_C(30000) << Q_INT64_C(3456) << 3.3333333f
            << Q_INT64_C(346);
    }
    void applyToInvestments() {
        QFETCH(qint64, price);
        QFETCH(qint64, earnings);
        QFETCH(qint64, dividend);
        QFETCH(float, peRatio);
        QFETCH(qint64, yield);

        // Records 1, 4 and 5 match. A leading blank is ignored, and complete investments and short
        // sales are priced like open ones; an empty symbol, another symbol and a lower-case one
        // are not.
        const QList<InvestmentRecord> before = {
            Investment(QStringLiteral("Open"), QStringLiteral("IBM"), 1990, 0),
            Investment(QStringLiteral("No symbol"), QString(), 1990, 0),
            Investment(QStringLiteral("Other"), QStringLiteral("MSFT"), 1990, 0),
            Investment(QStringLiteral("Sold"), QStringLiteral(" IBM"), 1990, 1992),
            Investment(QStringLiteral("Short"), QStringLiteral("IBM"), 0, 1992),
            Investment(QStringLiteral("Lower case"), QStringLiteral("ibm"), 1990, 0),
        };
        const QString dataPath = m_dir->filePath(QStringLiteral("data.wat"));
        QByteArray original;
        for (const InvestmentRecord& record : before)
            original += EncodeInvestmentRecord(record);
        QVERIFY(WriteAll(dataPath, original));

        SymbolRecord symbol = NewSymbolRecord(QStringLiteral("IBM"));
        symbol.CurrentPrice = Money::fromRaw(price);
        symbol.EarningsPerShare = Money::fromRaw(earnings);
        symbol.DividendPerShare = Money::fromRaw(dividend);
        symbol.PriceYear = 1993;
        symbol.PriceMonth = 6;
        symbol.PriceDay = 17;
        // The high price has no place in the expected investments, so it must leave no trace in
        // the data file.
        symbol.HighPrice = Money::fromRaw(999999);

        InvestmentFile file;
        QVERIFY(file.OpenActiveDataFile(dataPath));
        // Starts as a failure, so the success checked below must have been set by the call itself.
        FileResult result = FileResult::failure(QStringLiteral("not set"));
        // The return value counts the investments that were updated, not the six that were looked
        // at.
        QCOMPARE(ApplySymbolToInvestments(symbol, file, before.size(), &result), 3);
        QVERIFY2(result, qPrintable(result.error));
        file.Close();

        QByteArray expected;
        for (qsizetype i = 0; i < before.size(); ++i) {
            InvestmentRecord record = before.at(i);
            // Only the price, its date, the ratio and the yield change. The symbol stays as
            // stored, including the leading blank in the fourth record.
            if (i == 0 || i == 3 || i == 4) {
                record.CurrentPrice = Money::fromRaw(price);
                record.PriceYear = 1993;
                record.PriceMonth = 6;
                record.PriceDay = 17;
                record.PERatio = peRatio;
                record.DividendYield = Money::fromRaw(yield);
            }
            expected += EncodeInvestmentRecord(record);
        }
        QCOMPARE(ReadAll(dataPath), expected);
    }

    void applyIsOneSaveOfTheDataFile() {
        // Every investment of the symbol gets the price in one save, or none
        // does.
        const QString dataPath = m_dir->filePath(QStringLiteral("data.wat"));
        QByteArray original;
        for (int i = 0; i < 3; ++i)
            original += EncodeInvestmentRecord(Investment(u"Open %1"_s.arg(i), u"IBM"_s, 1990, 0));
        QVERIFY(WriteAll(dataPath, original));
        InvestmentFile file;
        QVERIFY(file.OpenActiveDataFile(dataPath));
        const SymbolRecord symbol = Symbol(u"IBM"_s, 20000, 1993, u"x"_s);

        PosixIo::PlanFault({3, PosixIo::Fault::ShortWrite, ENOSPC});
        FileResult result;
        // The count is 0 when the save fails, even though three investments matched, because none
        // of them reached the file.
        QCOMPARE(ApplySymbolToInvestments(symbol, file, 3, &result), 0);
        PosixIo::ClearFault();
        QVERIFY(!result);
        QCOMPARE(ReadAll(dataPath), original);

        PosixIo::PlanFault({});
        QCOMPARE(ApplySymbolToInvestments(symbol, file, 3, &result), 3);
        // Three investments take the same seven calls as a single symbol write, which shows that
        // they are saved together.
        QCOMPARE(PosixIo::CountedCalls(), 7);
        PosixIo::ClearFault();
        QVERIFY(result);
        // Read through the same open InvestmentFile, which must have moved on to the newly saved
        // content.
        QCOMPARE(file.ReadRecord(3)->CurrentPrice, Money::fromRaw(20000));

        // Another program writes the file: the prices are not copied into
        // records read before it did.
        const QByteArray theirs = original.left(2 * InvestmentRecord::Length);
        QVERIFY(WriteAll(dataPath, theirs));
        QCOMPARE(ApplySymbolToInvestments(symbol, file, 3, &result), 0);
        // This flag sets the refusal apart from an ordinary write error, so a caller knows that
        // its records are out of date.
        QVERIFY(result.changedOutside);
        QCOMPARE(ReadAll(dataPath), theirs);
    }

    // The file has one record but the count passed is two. The first is still updated and counted,
    // so a caller must look at the result as well as at the number.
    void applyReportsAnUnreadableRecord() {
        const QString dataPath = m_dir->filePath(QStringLiteral("data.wat"));
        QVERIFY(WriteAll(dataPath, EncodeInvestmentRecord(Investment(
                                       QStringLiteral("Open"), QStringLiteral("IBM"), 1990, 0))));
        InvestmentFile file;
        QVERIFY(file.OpenActiveDataFile(dataPath));
        FileResult result;
        QCOMPARE(ApplySymbolToInvestments(NewSymbolRecord(QStringLiteral("IBM")), file, 2, &result),
                 1);
        QVERIFY(!result);
        QCOMPARE(result.error, dataPath + QStringLiteral(": record 2 could not be read"));
    }

private:
    // Owns the folder of the current case; destroying it deletes the folder and the files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// No widgets are involved, so a core application without a display connection is enough.
QTEST_GUILESS_MAIN(TestSymbolDatabase)
#include "test_symbol_database.moc"
