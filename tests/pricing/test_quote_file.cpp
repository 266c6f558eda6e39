// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "fail_device.h"
#include "file_contents.h"
#include "pricing/quote_file.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"
#include "records/investment_file.h"
#include "records/investment_record.h"

using namespace Qt::Literals::StringLiterals;

// Lets these types travel in a QVariant, which is how addColumn and QFETCH hand the table values
// to a test.
Q_DECLARE_METATYPE(QuoteSkip)
Q_DECLARE_METATYPE(QuoteLine)
Q_DECLARE_METATYPE(QuoteFileKind)

namespace {

// Later than the 3 May 1993 that Symbol() gives by default, so a record an import touched differs
// in its date from one it left alone.
const QDate ImportDay(1993, 6, 17);

// The directory comes from a macro that the build has to define.
QString TestData(const QString& name) {
    return QDir(QStringLiteral(TALLYPORT_TEST_DATA)).filePath(name);
}

// Dividend and earnings are fixed at 1 and 4 because Priced() works out its ratios from those two
// numbers; change them together.
SymbolRecord Symbol(const QString& symbol, double price, double high, double low,
                    QDate updated = QDate(1993, 5, 3)) {
    SymbolRecord record = NewSymbolRecord(symbol);
    record.CurrentPrice = M(price);
    record.DividendPerShare = M(1);
    record.EarningsPerShare = M(4);
    record.HighPrice = M(high);
    record.LowPrice = M(low);
    record.PriceYear = static_cast<qint16>(updated.year());
    record.PriceMonth = static_cast<qint16>(updated.month());
    record.PriceDay = static_cast<qint16>(updated.day());
    return record;
}

// The record as an import on ImportDay leaves it.
SymbolRecord Imported(SymbolRecord record, double price, const QString& file) {
    record.CurrentPrice = M(price);
    if (record.CurrentPrice > record.HighPrice)
        record.HighPrice = record.CurrentPrice;
    // A low of 0 means none was set yet, so the first price replaces it: low 0 and price 45 give a
    // low of 45. A high of 0 needs no such case, since a price above 0 exceeds it anyway.
    if (record.CurrentPrice < record.LowPrice || record.LowPrice.isZero())
        record.LowPrice = record.CurrentPrice;
    // Spelled out rather than taken from ImportDay, so the date fields and the unpadded 6/17/1993
    // in the comment must be changed along with it.
    record.PriceYear = 1993;
    record.PriceMonth = 6;
    record.PriceDay = 17;
    record.Comment = u"Updated from External File: "_s + file + u" on:  6/17/1993"_s;
    return record;
}

// A sold holding gets a sell date and price; otherwise the invalid QDate marks it as still open.
// The update writes prices to both but reports the sold one as closed.
InvestmentRecord Holding(const QString& name, const QString& symbol, bool sold = false) {
    InvestmentRecord record = TestInvestment({.name = name,
                                              .shares = 100,
                                              .buy = QDate(1992, 3, 15),
                                              .buyPrice = 30,
                                              .sell = sold ? QDate(1993, 1, 4) : QDate(),
                                              .sellPrice = sold ? 35.0 : 0.0});
    record.Symbol = symbol;
    return record;
}

// The investment as the update leaves it: the symbol's price, date and ratios.
InvestmentRecord Priced(InvestmentRecord record, const SymbolRecord& symbol) {
    record.CurrentPrice = symbol.CurrentPrice;
    record.PriceYear = symbol.PriceYear;
    record.PriceMonth = symbol.PriceMonth;
    record.PriceDay = symbol.PriceDay;
    // Earnings of 4 and a dividend of 1 come from Symbol(). A price of 45 gives a ratio of 11.25
    // and a yield of 1/45, stored as the fraction 0.0222 and not as a percentage.
    record.PERatio = static_cast<float>(symbol.CurrentPrice.toReal() / 4);
    record.DividendYield = Money::fromReal(1 / symbol.CurrentPrice.toReal());
    return record;
}

// The records follow one another without anything between them, so position in the list plus one
// is the record number ReadSymbol takes.
QByteArray SymbolBytes(const QList<SymbolRecord>& records) {
    QByteArray bytes;
    for (const SymbolRecord& record : records)
        bytes += EncodeSymbolRecord(record);
    return bytes;
}

} // namespace

// Follows a quote file from its text to the records it changes: fields and symbols are cut from
// single lines, lines become a QuoteFileReading, and an import puts the prices into the symbol
// database and from there into the investments. The early tests call the parsing functions
// directly; the later ones use Open() to write a database and a data file and open both. Expected
// files are built with Symbol(), Imported() and Priced() and compared as whole byte arrays, so a
// change to a field or record that should stay put fails the test too.
class TestQuoteFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Both paths lie in m_dir and are set by init(); the files themselves appear once Open()
    // writes them.
    QString m_symbols;
    QString m_data;

    // The database and the data file of a test, both open.
    struct Files {
        // The database takes its path when constructed, whereas the data file gets its path from
        // Open(). Tests hold the pair through one pointer, so both close together.
        SymbolDatabase database;
        InvestmentFile data;
        explicit Files(const QString& symbols) : database(symbols) {}
    };
    // Writes both files before opening either. A failed open gives null instead of using QVERIFY
    // here, since that macro returns without a value; the caller checks the pointer.
    std::unique_ptr<Files> Open(const QList<SymbolRecord>& symbols,
                                const QList<InvestmentRecord>& investments) {
        WriteAll(m_symbols, SymbolBytes(symbols));
        WriteAll(m_data, DataFileBytes(investments));
        auto files = std::make_unique<Files>(m_symbols);
        if (!files->database.OpenSymbolDatabase() || !files->data.OpenActiveDataFile(m_data))
            return nullptr;
        return files;
    }

private slots:
    // Gives each test and each data row a new directory; the previous one is removed when the
    // pointer is replaced, so no file carries over.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_symbols = m_dir->filePath(u"TYCPrice.CPD"_s);
        m_data = m_dir->filePath(u"Test.Wat"_s);
    }

    void price_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<qint64>("tenThousandths"); // -1: no price
        // 112 3/8 is 112.375, or 1123750 ten-thousandths. Whole numbers at that scale keep the
        // comparison free of rounding.
        QTest::newRow("fraction") << u" 112 3/8 "_s << Q_INT64_C(1123750);
        QTest::newRow("whole") << u"45"_s << Q_INT64_C(450000);
        QTest::newRow("decimal") << u"45.25"_s << Q_INT64_C(452500);
        QTest::newRow("four decimals kept") << u"51.375"_s << Q_INT64_C(513750);
        // A zero is treated as no price, the same as text, an empty field or a negative number, so
        // a quote file cannot set a price to nothing.
        QTest::newRow("zero") << u"0.00"_s << Q_INT64_C(-1);
        QTest::newRow("not available") << u"N/A"_s << Q_INT64_C(-1);
        QTest::newRow("empty") << u""_s << Q_INT64_C(-1);
        QTest::newRow("negative") << u"-2 1/2"_s << Q_INT64_C(-1);
        QTest::newRow("text after the price") << u"40 7/8  from"_s << Q_INT64_C(408750);
        // The change column must not be added to the price: the result is 88.50, not 88.75.
        QTest::newRow("change column after a decimal") << u"88.50   +1/4"_s << Q_INT64_C(885000);
        QTest::newRow("plain fraction") << u"3/8"_s << Q_INT64_C(3750);
        // A slash ahead of the first blank makes the first word the whole price, 0.375. In "112
        // 3/8" the blank comes first, so the fraction belongs to the whole number before it.
        QTest::newRow("slash before the first blank") << u"3/8 +1/4"_s << Q_INT64_C(3750);
        // An unusable fraction is dropped and the whole number kept, so 65 remains. Where the
        // fraction stands alone, as in 3/0, nothing is left and there is no price.
        QTest::newRow("zero denominator") << u"65 3/0"_s << Q_INT64_C(650000);
        QTest::newRow("no denominator") << u"65 3/"_s << Q_INT64_C(650000);
        QTest::newRow("zero denominator alone") << u"3/0"_s << Q_INT64_C(-1);
        QTest::newRow("slash first") << u"/2"_s << Q_INT64_C(-1);
        QTest::newRow("no numerator") << u"65 /8"_s << Q_INT64_C(650000);
        // The whole number may be 0 as long as the sum is above it.
        QTest::newRow("zero whole with a fraction") << u"0 3/8"_s << Q_INT64_C(3750);
        QTest::newRow("beyond any record") << u"999999999999999"_s << Q_INT64_C(-1);
    }
    // Presence is compared first, because the value may be read only when there is one.
    void price() {
        QFETCH(QString, field);
        QFETCH(qint64, tenThousandths);
        const std::optional<Money> price = QuotePrice(field);
        QCOMPARE(price.has_value(), tenThousandths >= 0);
        if (price)
            QCOMPARE(price->raw(), tenThousandths);
    }

    void symbol_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("padded") << u"IBM        45 1/4"_s << u"IBM"_s;
        // Case is kept since the lookup in the database tells IBM from ibm.
        QTest::newRow("letter case kept") << u"ibm       46"_s << u"ibm"_s;
        QTest::newRow("leading blanks") << u"  GE      98"_s << u"GE"_s;
        // The symbol has ten columns in the line but at most six characters are used, so GHIJ is
        // dropped.
        QTest::newRow("six of ten") << u"ABCDEFGHIJ12"_s << u"ABCDEF"_s;
        QTest::newRow("blanks inside the six") << u"MSFT    1/2"_s << u"MSFT"_s;
        QTest::newRow("blank columns") << u"          12.00"_s << u""_s;
        QTest::newRow("short line") << u"KO"_s << u"KO"_s;
        QTest::newRow("empty line") << u""_s << u""_s;
        QTest::newRow("copyright") << u"COPYRIGHT 1993 PRODIGY"_s << u""_s;
        QTest::newRow("copyright any case") << u"Copyright DTN."_s << u""_s;
        QTest::newRow("copyri alone") << u"copyri    12"_s << u""_s;
    }
    void symbol() {
        QFETCH(QString, line);
        QFETCH(QString, symbol);
        QCOMPARE(QuoteSymbol(line), symbol);
    }

    // Line numbers count from 1; a header line of 0 means that none was found.
    void headerSearch_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QuoteFileKind>("kind");
        QTest::addColumn<int>("headerLine");
        QTest::addColumn<int>("firstDataLine"); // 0: no data line
        QTest::newRow("prodigy on line 3")
            << QStringList{u"IBM       50"_s, u"KO        40"_s, u"Prodigy quotes"_s, u"GE 1"_s}
            << QuoteFileKind::Prodigy << 3 << 4;
        QTest::newRow("dtn in any case")
            << QStringList{u"dtn quotes"_s, u"KO"_s} << QuoteFileKind::DTN << 1 << 2;
        // DTN stands first in the text, yet Prodigy is chosen: within one line the kind decides,
        // not the position. Across lines the earlier header decides, as the next row shows.
        QTest::newRow("prodigy wins on one line")
            << QStringList{u"DTN and PRODIGY"_s, u"KO"_s} << QuoteFileKind::Prodigy << 1 << 2;
        QTest::newRow("first header counts")
            << QStringList{u"DTN"_s, u"PRODIGY"_s} << QuoteFileKind::DTN << 1 << 2;
        QTest::newRow("no header") << QStringList{u"AAPL      198"_s, u"KO        40"_s}
                                   << QuoteFileKind::Unknown << 0 << 1;
        QTest::newRow("header is the last line")
            << QStringList{u"x"_s, u"PRODIGY"_s} << QuoteFileKind::Prodigy << 2 << 0;
        QTest::newRow("empty file") << QStringList{} << QuoteFileKind::Unknown << 0 << 0;
        QStringList late(QuoteLineLimit, u"KO        40"_s);
        late << u"PRODIGY"_s << u"GE        9"_s;
        QTest::newRow("header after the searched lines")
            << late << QuoteFileKind::Unknown << 0 << 1;
        // The counterpart: one line fewer in front moves the header to the last line searched,
        // where it still counts, and the data starts just after it.
        QStringList last(QuoteLineLimit - 1, u"KO        40"_s);
        last << u"PRODIGY"_s << u"GE        9"_s;
        QTest::newRow("header on the last searched line")
            << last << QuoteFileKind::Prodigy << QuoteLineLimit << QuoteLineLimit + 1;
    }
    void headerSearch() {
        QFETCH(QStringList, lines);
        QFETCH(QuoteFileKind, kind);
        QFETCH(int, headerLine);
        QFETCH(int, firstDataLine);
        const QuoteFileReading reading = ReadQuoteLines(lines);
        QCOMPARE(reading.kind, kind);
        QCOMPARE(reading.headerLine, headerLine);
        // An empty list has no first element to ask, so 0 stands in for it.
        QCOMPARE(reading.lines.isEmpty() ? 0 : reading.lines.first().lineNumber, firstDataLine);
    }

    void columnsOfEachKind_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("tenThousandths");
        // Prodigy reads columns 10-24, DTN 28-36, an unknown file 10-22.
        const QString line = u"KO       1 1/2         2 1/4  9"_s;
        QTest::newRow("prodigy") << u"PRODIGY"_s << line << Q_INT64_C(15000);
        // The company name fills columns 11 to 22, the price starts at column 28, and 99 stands
        // just past column 36.
        QTest::newRow("dtn") << u"DTN"_s << u"KO        COCA-COLA CO     42 1/8   99"_s
                             << Q_INT64_C(421250);
        QTest::newRow("unknown") << u"no header"_s << u"KO       1 1/2     7"_s << Q_INT64_C(15000);
        // The 1 stands in column 22 and the other digits beyond it, so a range one column wider
        // would read 12.
        QTest::newRow("unknown ends at column 22")
            << u"no header"_s << u"KO                   12345"_s << Q_INT64_C(10000);
        QTest::newRow("dtn ignores columns 10-27")
            << u"DTN"_s << u"KO       45 1/4"_s << Q_INT64_C(-1);
    }
    // For the unknown kind the header text is itself read as a data line, so the line under test
    // is the last one, not the first.
    void columnsOfEachKind() {
        QFETCH(QString, header);
        QFETCH(QString, line);
        QFETCH(qint64, tenThousandths);
        const QuoteFileReading reading = ReadQuoteLines({header, line});
        const QuoteLine& read = reading.lines.last();
        QCOMPARE(read.symbol, u"KO"_s);
        if (tenThousandths < 0) {
            QCOMPARE(read.skip, QuoteSkip::NoPrice);
        } else {
            QCOMPARE(read.skip, QuoteSkip::None);
            QCOMPARE(read.price.raw(), tenThousandths);
        }
    }

    // The limit applies to the lines after the header: a header and 110 lines fit, while 111 lines
    // are cut with a header or without one.
    void lineLimit_data() {
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("dataLines");
        QTest::addColumn<int>("read");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("110 without header") << false << 110 << 110 << false;
        QTest::newRow("111 without header") << false << 111 << 110 << true;
        QTest::newRow("111 after a header") << true << 111 << 110 << true;
        QTest::newRow("110 after a header") << true << 110 << 110 << false;
    }
    void lineLimit() {
        QFETCH(bool, header);
        QFETCH(int, dataLines);
        QFETCH(int, read);
        QFETCH(bool, truncated);
        QStringList lines;
        if (header)
            lines << u"DTN"_s;
        // Padding to 27 columns puts the number at column 28, where DTN prices begin. Without a
        // header that is outside the range read, so those lines have no price; they still count
        // towards the limit.
        for (int i = 1; i <= dataLines; ++i)
            lines << u"S%1"_s.arg(i).leftJustified(27) + u"%1"_s.arg(i);
        const QuoteFileReading reading = ReadQuoteLines(lines);
        QCOMPARE(reading.lines.size(), read);
        QCOMPARE(reading.truncated, truncated);
        // The lines kept are the first 110, so the last symbol is S110 and not S111.
        QCOMPARE(reading.lines.last().symbol, u"S%1"_s.arg(read));
    }

    // Covers both kinds of line break in one file, a last line without any, and a byte above 127:
    // 0xC9 has to come out as É.
    void readsLineBreaksAndCodePage() {
        const QString path = m_dir->filePath(u"q.txt"_s);
        QVERIFY(WriteAll(path, "CAF\xc9      12\r\nKO        40\nlast      3"));
        QStringList lines;
        QVERIFY(ReadQuoteFileLines(path, lines));
        QCOMPARE(lines, (QStringList{u"CAF\u00c9      12"_s, u"KO        40"_s, u"last      3"_s}));
        // An empty file is a success without lines. The list still holds three from the read
        // before, so this also shows that it is cleared.
        QVERIFY(WriteAll(path, QByteArray()));
        QVERIFY(ReadQuoteFileLines(path, lines));
        QVERIFY(lines.isEmpty());
        const FileResult missing = ReadQuoteFileLines(m_dir->filePath(u"none.txt"_s), lines);
        QVERIFY(!missing);
        QVERIFY(missing.error.contains(u"none.txt"_s));
    }

    // Files no quote service wrote: the reader keeps to what it can read and
    // never fails on the content.
    void oddFiles() {
        const QString path = m_dir->filePath(u"odd.txt"_s);
        QStringList lines;

        // The length is given because the text holds zero bytes, at which a plain string would
        // end. The two control bytes fill columns 3 and 4, so 40 still starts at column 10 and is
        // read.
        QVERIFY(WriteAll(path, QByteArray("KO\0\x01     40\r\n\xff\xfe\0\0\r\n", 19)));
        QVERIFY(ReadQuoteFileLines(path, lines));
        QuoteFileReading reading = ReadQuoteLines(lines);
        QCOMPARE(reading.lines.size(), 2);
        QCOMPARE(reading.lines[0].price, M(40));

        // The price field ends at column 22, so it holds "45 1/4" followed by six x. Text right
        // behind the denominator must not spoil the price.
        QByteArray longLine = "IBM       45 1/4" + QByteArray(200000, 'x');
        QVERIFY(WriteAll(path, longLine));
        QVERIFY(ReadQuoteFileLines(path, lines));
        reading = ReadQuoteLines(lines);
        QCOMPARE(reading.lines.size(), 1);
        QCOMPARE(reading.lines[0].symbol, u"IBM"_s);
        QCOMPARE(reading.lines[0].price, M(45.25));

        // A long file is read whole, and only its first lines are taken.
        QVERIFY(WriteAll(path, QByteArray(3 * 1024 * 1024, '\n')));
        QVERIFY(ReadQuoteFileLines(path, lines));
        QCOMPARE(lines.size(), 3 * 1024 * 1024);
        reading = ReadQuoteLines(lines);
        QCOMPARE(reading.lines.size(), QuoteLineLimit);
        QVERIFY(reading.truncated);
        // One too large to be a price file is refused rather than cut, since
        // a cut last line could read as a wrong price.
        QVERIFY(WriteAll(path, QByteArray(MostQuoteFileBytes + 1, '\n')));
        // The list held over three million lines from the read before; a refused file must clear
        // it, or a caller could import stale lines.
        QVERIFY(!ReadQuoteFileLines(path, lines));
        QVERIFY(lines.isEmpty());

        // A directory cannot be read as a file and has to fail in the same way, with an empty
        // list.
        QVERIFY(!ReadQuoteFileLines(m_dir->path(), lines));
        QVERIFY(lines.isEmpty());
    }

    // One lookup: high and low follow, the low of 0 is set, letter case counts.
    void importOnePrice_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("low");
        QTest::addColumn<int>("matched");
        QTest::addColumn<double>("newHigh");
        QTest::addColumn<double>("newLow");
        QTest::newRow("between") << u"IBM"_s << 45.0 << 50.0 << 40.0 << 1 << 50.0 << 40.0;
        QTest::newRow("new high") << u"IBM"_s << 55.0 << 50.0 << 40.0 << 1 << 55.0 << 40.0;
        QTest::newRow("new low") << u"IBM"_s << 35.0 << 50.0 << 40.0 << 1 << 50.0 << 35.0;
        QTest::newRow("first import sets the low")
            << u"IBM"_s << 45.0 << 0.0 << 0.0 << 1 << 45.0 << 45.0;
        QTest::newRow("lower case does not match")
            << u"ibm"_s << 45.0 << 50.0 << 40.0 << 0 << 50.0 << 40.0;
    }
    // KO is stored ahead of IBM so that the match is record 2. A lookup that stopped at the first
    // record, or a write to the wrong place, would show in one of the last two compares.
    void importOnePrice() {
        QFETCH(QString, symbol);
        QFETCH(double, price);
        QFETCH(double, high);
        QFETCH(double, low);
        QFETCH(int, matched);
        QFETCH(double, newHigh);
        QFETCH(double, newLow);
        const SymbolRecord before = Symbol(u"IBM"_s, 42, high, low);
        auto files = Open({Symbol(u"KO"_s, 40, 41, 39), before}, {});
        QVERIFY(files);
        QStringList updated;
        FileResult result;
        // The return value counts the records matched and the error comes back separately, so 0
        // for an unknown symbol is still a success.
        QCOMPARE(ImportQuotePrice(files->database, symbol, M(price), ImportDay, u"q.txt"_s,
                                  &updated, &result),
                 matched);
        QVERIFY(result);
        QCOMPARE(updated, matched ? QStringList{u"IBM"_s} : QStringList{});
        SymbolRecord expected = before;
        if (matched) {
            expected = Imported(before, price, u"q.txt"_s);
            // Imported() works out high and low by rule; the numbers from the table replace them,
            // so the test does not rest on the helper's rule alone.
            expected.HighPrice = M(newHigh);
            expected.LowPrice = M(newLow);
        }
        QCOMPARE(*files->database.ReadSymbol(2), expected);
        QCOMPARE(*files->database.ReadSymbol(1), Symbol(u"KO"_s, 40, 41, 39));
    }

    // The update copies each symbol's own date: a symbol the quote file did
    // not name keeps its older date in the investments.
    void updateKeepsEachSymbolsDate() {
        const SymbolRecord fresh = Symbol(u"IBM"_s, 45, 50, 40, ImportDay);
        const SymbolRecord old = Symbol(u"ZZZ"_s, 10, 12, 8, QDate(1993, 5, 3));
        // Assigned but never priced: the investment keeps the price it had.
        const SymbolRecord unpriced = NewSymbolRecord(u"NEW"_s);
        QList<InvestmentRecord> investments = {
            Holding(u"Big Blue"_s, u"IBM"_s), Holding(u"No symbol"_s, u""_s),
            Holding(u"Sleepy"_s, u"ZZZ"_s),   Holding(u"Sold Blue"_s, u"IBM"_s, true),
            Holding(u"lower"_s, u"ibm"_s),    Holding(u"Bond"_s, u"NEW"_s)};
        // A recognisable price, which would be lost if the update copied the empty price of NEW.
        investments[5].CurrentPrice = M(994.5);
        investments[5].PriceYear = 1993;
        auto files = Open({fresh, unpriced, old}, investments);
        QVERIFY(files);
        const InvestmentUpdate update =
            UpdateInvestmentsFromDatabase(files->database, files->data, investments.size());
        QVERIFY(update.result);
        // Written are Big Blue, Sleepy and Sold Blue. The record without a symbol, the lower case
        // ibm and the unpriced NEW are left out.
        QCOMPARE(update.recordsUpdated, 3);
        // By symbol, then by record; the sold one is written but marked closed.
        QCOMPARE(update.updated,
                 (QList<UpdatedInvestment>{
                     {1, u"IBM"_s, true}, {4, u"IBM"_s, false}, {3, u"ZZZ"_s, true}}));
        QCOMPARE(ReadAll(m_data),
                 DataFileBytes({Priced(investments[0], fresh), investments[1],
                                Priced(investments[2], old), Priced(investments[3], fresh),
                                investments[4], investments[5]}));
        // The update reads the database but must not write to it.
        QCOMPARE(ReadAll(m_symbols), SymbolBytes({fresh, unpriced, old}));
    }

    // The update writes the price fields over the stored records, in the
    // data file and in a content held in memory alike, and leaves what a
    // decode, ApplySymbolToRecord for each database symbol in turn and an
    // encode of each record would: code-page names, a symbol stored after a
    // blank, a symbol the database holds twice (the later one's price stays,
    // both count).
    void updateInPlaceIsTheWholeRecordUpdate() {
        // IBM appears at both ends of the list with different prices, so the expected file shows
        // which one is applied last: 46.
        const QList<SymbolRecord> symbols = {
            Symbol(u"IBM"_s, 45, 50, 40, ImportDay), Symbol(u"NESTL\u00c9"_s, 80, 90, 70),
            NewSymbolRecord(u"NEW"_s), Symbol(u"IBM"_s, 46, 50, 40, ImportDay)};
        QList<InvestmentRecord> investments = {
            Holding(u"Soci\u00e9t\u00e9 \u20ac"_s, u"NESTL\u00c9"_s),
            Holding(u"Big Blue"_s, u" IBM"_s, true), Holding(u"Z\u00fcrich \u0153"_s, u"NEW"_s),
            Holding(u"Blank"_s, u""_s), Holding(u"Other"_s, u"XYZ"_s)};
        investments[0].Comment = u"\u201cquoted\u201d \u2122 \u00df"_s;
        investments[2].CurrentPrice = M(994.5);
        investments[2].PriceYear = 1993;

        QByteArray expected;
        // Each record is copied and taken through the plain way, one symbol at a time. The symbols
        // without a price year are passed over, since they were never priced and would wipe the
        // stored price.
        for (InvestmentRecord record : investments) {
            for (const SymbolRecord& symbol : symbols)
                if (symbol.PriceYear != 0)
                    ApplySymbolToRecord(symbol, record);
            expected += EncodeInvestmentRecord(record);
        }
        // Follows the order of the symbols, so the sold record 2 is listed for both IBM entries
        // with NESTLÉ's record between them. The count is therefore 3, although two records
        // changed.
        const QList<UpdatedInvestment> updated = {
            {2, u"IBM"_s, false}, {1, u"NESTL\u00c9"_s, true}, {2, u"IBM"_s, false}};

        QByteArray content = DataFileBytes(investments);
        const InvestmentUpdate inContent =
            UpdateInvestmentsInContent(SymbolTable(SymbolBytes(symbols)), content, 5);
        QVERIFY(inContent.result);
        QCOMPARE(content, expected);
        QCOMPARE(inContent.updated, updated);
        QCOMPARE(inContent.recordsUpdated, 3);

        // Starts again from the same lists, written to fresh files; the run in memory changed its
        // own byte array and not the lists.
        auto files = Open(symbols, investments);
        QVERIFY(files);
        const InvestmentUpdate inFile =
            UpdateInvestmentsFromDatabase(files->database, files->data, 5);
        QVERIFY(inFile.result);
        QCOMPARE(ReadAll(m_data), expected);
        QCOMPARE(inFile.updated, updated);
    }

    // The run stops at the record that fails, names it in the error and still reports record 1,
    // which was done before it. Nothing is taken back.
    void updateStopsOnAWriteFailure() {
        const SymbolRecord ibm = Symbol(u"IBM"_s, 45, 50, 40, ImportDay);
        auto files = Open({ibm}, {Holding(u"A"_s, u"IBM"_s)});
        QVERIFY(files);
        // One record more than the file holds cannot be read.
        const InvestmentUpdate update =
            UpdateInvestmentsFromDatabase(files->database, files->data, 2);
        QVERIFY(!update.result);
        QVERIFY(update.result.error.contains(u"record 2"_s));
        QCOMPARE(update.recordsUpdated, 1);
    }

    // Both lines carry a price, so both count as found, but neither ibm nor GE matches the stored
    // IBM. Without a match the investments are not updated at all, even though Big Blue has a
    // priced symbol it could be given.
    void noMatchWritesNothing() {
        const QList<SymbolRecord> symbols = {Symbol(u"IBM"_s, 42, 50, 40)};
        const QList<InvestmentRecord> investments = {Holding(u"Big Blue"_s, u"IBM"_s)};
        auto files = Open(symbols, investments);
        QVERIFY(files);
        const QuoteImport import =
            ImportQuotes(ReadQuoteLines({u"ibm       45"_s, u"GE        9"_s}), files->database,
                         files->data, 1, ImportDay, u"q.txt"_s);
        QVERIFY(import.result);
        QCOMPARE(import.symbolsFound, 2);
        QCOMPARE(import.symbolsMatched, 0);
        QCOMPARE(import.recordsUpdated, 0);
        QCOMPARE(ReadAll(m_symbols), SymbolBytes(symbols));
        QCOMPARE(ReadAll(m_data), DataFileBytes(investments));
    }

    // Stopped on request after the first line: IBM keeps its new price, KO
    // is not looked at, and no investment is written.
    void cancelStopsBeforeTheNextLine() {
        const QList<SymbolRecord> symbols = {Symbol(u"IBM"_s, 42, 50, 40),
                                             Symbol(u"KO"_s, 40, 45, 35)};
        const QList<InvestmentRecord> investments = {Holding(u"Big Blue"_s, u"IBM"_s),
                                                     Holding(u"Coke"_s, u"KO"_s)};
        auto files = Open(symbols, investments);
        QVERIFY(files);
        LongTask task;
        QStringList about;
        task.Watch({.stepDone = [&](const LongTask& t) {
            about << t.About();
            task.RequestCancel();
        }});
        const QuoteImport import =
            ImportQuotes(ReadQuoteLines({u"IBM       45"_s, u"KO        41"_s}), files->database,
                         files->data, 2, ImportDay, u"q.txt"_s, task);
        QCOMPARE(import.result.code, FileCode::Cancelled);
        QVERIFY(import.result.error.contains(u"line 2"_s));
        QCOMPARE(about, QStringList{u"IBM"_s});
        // Steps() gives the number of lines the import set out to handle, not how many it
        // finished.
        QCOMPARE(task.Steps(), 2);
        QCOMPARE(import.symbolsMatched, 1);
        QCOMPARE(import.recordsUpdated, 0);
        // A cancel does not roll back: IBM's record keeps the new price, date and comment.
        QCOMPARE(ReadAll(m_symbols),
                 SymbolBytes({Imported(symbols[0], 45, u"q.txt"_s), symbols[1]}));
        QCOMPARE(ReadAll(m_data), DataFileBytes(investments));
    }

    // The three quote files of tests/data, each imported into one database
    // and data file and checked byte for byte.
    void importFixtures_data() {
        // The lines column is in file order, while prices follows the order of the database built
        // in importFixtures(); the two must not be mixed up.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QuoteFileKind>("kind");
        QTest::addColumn<int>("headerLine");
        QTest::addColumn<QList<QuoteLine>>("lines");
        QTest::addColumn<QList<double>>("prices"); // IBM KO MSFT PG XOM INTC AAPL; 0 = unchanged
        QTest::addColumn<int>("matched");
        using S = QuoteSkip;
        // Six lines have a price, but GE and the lower case ibm have no record, which leaves four
        // matches. The column heading SYMBOL is read as a line too and falls out for want of a
        // price.
        QTest::newRow("prodigy")
            << u"QuotesProdigy.Txt"_s << QuoteFileKind::Prodigy << 3
            << QList<QuoteLine>{{4, u"SYMBOL"_s, {}, S::NoPrice}, {5, u"IBM"_s, M(45.25), S::None},
                                {6, u"KO"_s, M(41.875), S::None}, {7, u"MSFT"_s, M(88.5), S::None},
                                {8, u"GE"_s, M(98.625), S::None}, {9, u"ibm"_s, M(46), S::None},
                                {10, u"XYZ"_s, {}, S::NoPrice},   {11, u"T"_s, {}, S::NoPrice},
                                {12, u"IBM"_s, M(45.5), S::None}, {13, u""_s, {}, S::NoSymbol},
                                {14, u""_s, {}, S::NoSymbol}}
            // IBM twice: the later price stays, both count.
            << QList<double>{45.5, 41.875, 88.5, 0, 0, 0, 0} << 4;
        // INTC at 0.375 goes below its stored low of 0.5, so this row also covers a new low.
        QTest::newRow("dtn")
            << u"QuotesDTN.Txt"_s << QuoteFileKind::DTN << 2
            << QList<QuoteLine>{{3, u"SYMBOL"_s, {}, S::NoPrice}, {4, u"KO"_s, M(42.125), S::None},
                                {5, u"PG"_s, M(51.375), S::None}, {6, u"MSFT"_s, M(87.75), S::None},
                                {7, u"XOM"_s, M(65), S::None},    {8, u"INTC"_s, M(0.375), S::None},
                                {9, u"WMT"_s, {}, S::NoPrice},    {10, u""_s, {}, S::NoSymbol},
                                {11, u""_s, {}, S::NoSymbol}}
            << QList<double>{0, 42.125, 87.75, 51.375, 65, 0.375, 0} << 5;
        QTest::newRow("unknown") << u"QuotesUnknown.Txt"_s << QuoteFileKind::Unknown << 0
                                 << QList<QuoteLine>{{1, u"AAPL"_s, M(198.42), S::None},
                                                     {2, u"XOM"_s, M(66.125), S::None},
                                                     {3, u"ge"_s, M(99), S::None},
                                                     {4, u""_s, {}, S::NoSymbol},
                                                     {5, u"TSLA"_s, {}, S::NoPrice},
                                                     {6, u"KO"_s, M(40.875), S::None},
                                                     {7, u"MSFT"_s, {}, S::NoPrice}}
                                 << QList<double>{0, 40.875, 0, 0, 66.125, 0, 198.42} << 3;
    }
    void importFixtures() {
        QFETCH(QString, file);
        QFETCH(QuoteFileKind, kind);
        QFETCH(int, headerLine);
        QFETCH(QList<QuoteLine>, lines);
        QFETCH(QList<double>, prices);
        QFETCH(int, matched);

        // IBM and PG start with a low of 0, so their first price has to set it. The order is the
        // one the prices column and symbolOf rely on.
        const QList<SymbolRecord> before = {
            Symbol(u"IBM"_s, 42, 50, 0),     Symbol(u"KO"_s, 40, 41, 39),
            Symbol(u"MSFT"_s, 90, 95, 85),   Symbol(u"PG"_s, 50, 52, 0),
            Symbol(u"XOM"_s, 64, 70, 60),    Symbol(u"INTC"_s, 1, 2, 0.5),
            Symbol(u"AAPL"_s, 150, 160, 140)};
        // Chosen to cover a symbol held twice, a sold holding, one without a symbol, and GE, which
        // the database does not know.
        const QList<InvestmentRecord> investments = {
            Holding(u"Big Blue"_s, u"IBM"_s),  Holding(u"Coke"_s, u"KO"_s),
            Holding(u"Unlisted"_s, u""_s),     Holding(u"Soft"_s, u"MSFT"_s, true),
            Holding(u"Procter"_s, u"PG"_s),    Holding(u"Exxon"_s, u"XOM"_s),
            Holding(u"Chips"_s, u"INTC"_s),    Holding(u"Apple"_s, u"AAPL"_s),
            Holding(u"More Blue"_s, u"IBM"_s), Holding(u"Electric"_s, u"GE"_s)};
        auto files = Open(before, investments);
        QVERIFY(files);

        const QString path = TestData(file);
        QStringList text;
        QVERIFY(ReadQuoteFileLines(path, text));
        const QuoteFileReading reading = ReadQuoteLines(text);
        QCOMPARE(reading.kind, kind);
        QCOMPARE(reading.headerLine, headerLine);
        QCOMPARE(reading.lines, lines);
        QVERIFY(!reading.truncated);

        const QuoteImport import = ImportQuotes(reading, files->database, files->data,
                                                investments.size(), ImportDay, path);
        QVERIFY(import.result);
        // The database is read once for the whole file, whatever its lines.
        QCOMPARE(files->database.FileReads(), 1);
        QCOMPARE(import.lineMatches.size(), lines.size());
        // A line must have matches exactly when it was not skipped and its symbol stands in the
        // database with the same letter case.
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(import.lineMatches[i] > 0,
                     lines[i].skip == QuoteSkip::None &&
                         std::any_of(before.begin(), before.end(), [&](const SymbolRecord& s) {
                             return s.Symbol == lines[i].symbol;
                         }));
        int found = 0;
        for (const QuoteLine& line : lines)
            found += line.skip == QuoteSkip::None;
        QCOMPARE(import.symbolsFound, found);
        QCOMPARE(import.symbolsMatched, matched);
        // Every investment carrying a database symbol is written, whether
        // the file named it or not: eight of the ten (GE is no database
        // symbol).
        QCOMPARE(import.recordsUpdated, 8);

        // A price of 0 in the table leaves the record as it was, old date and comment included.
        QList<SymbolRecord> after = before;
        for (int i = 0; i < after.size(); ++i) {
            if (prices[i] != 0)
                after[i] = Imported(before[i], prices[i], path);
        }
        // IBM twice: the first line set the low of 0 to 45.25, the second
        // (45.50) leaves it there.
        if (kind == QuoteFileKind::Prodigy)
            after[0].LowPrice = M(45.25);
        QCOMPARE(ReadAll(m_symbols), SymbolBytes(after));

        QList<InvestmentRecord> priced = investments;
        // For each investment the index of its symbol in the database, or -1 for the holding
        // without a symbol and for GE. The other eight entries are the eight records counted
        // above.
        const int symbolOf[] = {0, 1, -1, 2, 3, 4, 5, 6, 0, -1};
        for (int i = 0; i < priced.size(); ++i) {
            // Priced from the database after the import, so a symbol the file did not name still
            // reaches its investment: in the Prodigy row PG's holding gets 50 with the date of 3
            // May.
            if (symbolOf[i] >= 0)
                priced[i] = Priced(investments[i], after[symbolOf[i]]);
        }
        QCOMPARE(ReadAll(m_data), DataFileBytes(priced));
    }
};

QTEST_GUILESS_MAIN(TestQuoteFile)
#include "test_quote_file.moc"
