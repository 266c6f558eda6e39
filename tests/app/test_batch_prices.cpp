// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "app/command_line.h"
#include "app/settings_file.h"
#include "batch_home.h"
#include "core/program_database.h"
#include "file_contents.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"

using namespace Qt::Literals::StringLiterals;

// import-quotes on today's CSV price files, and the price history it keeps
// (export-prices).
namespace {

// Makes one investment for the data file. The symbol is set afterwards because it is what an
// import matches on; an empty one leaves the record without a price. The buy price of 40 equals
// none of the prices these tests import, so it cannot be mistaken for one of them.
InvestmentRecord Holding(const QString& name, const QString& symbol) {
    InvestmentRecord record =
        TestInvestment({.name = name, .shares = 100, .buy = QDate(2026, 1, 5), .buyPrice = 40});
    record.Symbol = symbol;
    return record;
}

// The order matters: the tests find records by position in the written file, Cola first and the
// one without a symbol at index 2.
const QList<InvestmentRecord> Holdings{Holding(u"Cola"_s, u"KO"_s), Holding(u"Soft"_s, u"MSFT"_s),
                                       Holding(u"No symbol"_s, QString())};

// Joins the three stored date fields. A record that was never dated with a real day gives an
// invalid QDate, which compares unequal to the dates expected here.
QDate PriceDate(const SymbolRecord& record) {
    return QDate(record.PriceYear, record.PriceMonth, record.PriceDay);
}

// The same for an investment, so a test can check both places an import dates: the symbol database
// and the data file.
QDate PriceDate(const InvestmentRecord& record) {
    return QDate(record.PriceYear, record.PriceMonth, record.PriceDay);
}

} // namespace

// Each test starts from the files init() lays down, runs commands through Run(), and then reads
// the database, the data file or the exported history back from disk. What a command prints and
// what it leaves behind are checked separately, so a report that claims more than was saved fails.
class TestBatchPrices : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first init(), so the commands of these tests find their runtime folder
    // here and not in the user's session.
    void initTestCase() {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    // Qt Test calls this before each test function and again for each data row, so prices and
    // history of one row never reach the next. Assigning the new home destroys the previous one.
    void init() {
        m_home = std::make_unique<BatchHome>();
        QVERIFY(m_home->IsValid());
        // The import's day differs from every date the files give.
        m_home->environment.today = QDate(2027, 1, 5);
        // The history stamps its entries with this moment, so the expected export can name it
        // exactly: 2027-01-05T09:30:00Z. It is given in UTC to keep the machine's time zone out of
        // the comparison.
        m_home->environment.now = QDateTime(QDate(2027, 1, 5), QTime(9, 30), Qt::UTC);
        QVERIFY(WriteAll(DataPath(), DataFileBytes(Holdings)));
        SettingsRecord first;
        // The commands below are given no data file, so they have to find it through the settings.
        first.FilePath = DataPath();
        QVERIFY(m_home->WriteSettings(first));
        // The order fixes the record numbers, which start at 1: KO is 1, MSFT 2, AAPL 3. AAPL is
        // there to stay unpriced, and GE is left out to be reported as unknown.
        QVERIFY(WriteAll(DatabasePath(), SymbolDatabaseBytes({u"KO"_s, u"MSFT"_s, u"AAPL"_s})));
    }

    // A price list updates the database and the investments with the dates
    // its lines give, and the history keeps each price once.
    void priceListIsImportedWithItsDates() {
        const QString list = m_home->Path(u"prices.csv"_s);
        // One case to a line: KO with everything, MSFT without date, high and low, GE absent from
        // the database, and XYZ with a price that is no number.
        QVERIFY(WriteAll(list, "Symbol,Name,Price,Date,High,Low\r\n"
                               "KO,Coca-Cola,62.15,2027-01-02,62.90,61.70\r\n"
                               "MSFT,Microsoft,421.50,,,\r\n"
                               "GE,General Electric,160.00,2027-01-02,,\r\n"
                               "XYZ,Halted,N/A,2027-01-02,,\r\n"));
        const ToolRun run = Run({u"import-quotes"_s, list});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);
        // Three lines carry a price (KO, MSFT, GE), and two of them match the database. XYZ counts
        // in neither number.
        QCOMPARE(run.out, (u"%1: Price List (CSV) File was Identified (line 1)\n"
                           u"line 2: KO $62.15 matched\n"
                           u"line 3: MSFT $421.5 matched\n"
                           u"line 4: GE $160 not in the database\n"
                           u"line 5: XYZ skipped, no price\n"
                           u"3 Symbols Found: 2 updated: Out of  2 in your active File\n"_s)
                              .arg(list)
                              .toUtf8());

        SymbolDatabase database(DatabasePath());
        QVERIFY(database.OpenSymbolDatabase().ok);
        const SymbolRecord ko = *database.ReadSymbol(1);
        QCOMPARE(ko.CurrentPrice, M(62.15));
        QCOMPARE(PriceDate(ko), QDate(2027, 1, 2));
        // The reference prices take the day's high and low.
        QCOMPARE(ko.HighPrice, M(62.90));
        QCOMPARE(ko.LowPrice, M(61.70));
        QCOMPARE(ko.Comment, (u"Updated from External File: %1 on:  1/5/2027"_s).arg(list));
        const SymbolRecord msft = *database.ReadSymbol(2);
        QCOMPARE(PriceDate(msft), QDate(2027, 1, 5)); // no date given: the import's day
        // The line gives no high, so the price itself stands in for it.
        QCOMPARE(msft.HighPrice, M(421.50));
        // A symbol the list does not mention must still equal a newly made record.
        QCOMPARE(*database.ReadSymbol(3), NewSymbolRecord(u"AAPL"_s));

        const QByteArray bytes = ReadAll(DataPath());
        // Records have a fixed length and no header before them, so the first Length bytes are
        // Cola and those from 2 * Length on are the investment without a symbol.
        const InvestmentRecord cola = DecodeInvestmentRecord(bytes.left(InvestmentRecord::Length));
        QCOMPARE(cola.CurrentPrice, M(62.15));
        QCOMPARE(PriceDate(cola), QDate(2027, 1, 2));
        QCOMPARE(bytes.mid(2 * InvestmentRecord::Length), EncodeInvestmentRecord(Holdings.at(2)));

        // GE and XYZ are missing here: one is not in the database, the other has no price. MSFT's
        // high and low stay empty, although its database record took 421.50 as the high, so the
        // history holds only what the file gave.
        const QString expected =
            u"Symbol,Date,Price,High,Low,Source,Origin,Learnt\n"
            u"KO,2027-01-02,62.1500,62.9000,61.7000,import,%1,"
            u"2027-01-05T09:30:00Z\n"
            u"MSFT,2027-01-05,421.5000,,,import,%1,2027-01-05T09:30:00Z\n"_s.arg(list);
        QCOMPARE(QString::fromUtf8(Run({u"export-prices"_s}).out), expected);
        // Again, later: the same prices are not kept twice.
        m_home->environment.now = m_home->environment.now.addSecs(3600);
        // Had the second import replaced the entries, Learnt would now read 10:30, so the
        // unchanged export shows that the first entries stay.
        QCOMPARE(Run({u"import-quotes"_s, list}).exitStatus, 0);
        QCOMPARE(QString::fromUtf8(Run({u"export-prices"_s}).out), expected);
        // Section 2 is the third line, after the header and KO. section() drops the line break,
        // which is added again.
        QCOMPARE(Run({u"export-prices"_s, u"--symbol"_s, u"MSFT"_s}).out,
                 "Symbol,Date,Price,High,Low,Source,Origin,Learnt\n" +
                     expected.section(u'\n', 2, 2).toUtf8() + '\n');
    }

    // A history's latest close is the current price, dated as its line; its
    // symbol comes from the file's name or --symbol, and every close of a
    // symbol the database holds goes into the price history.
    void historyGivesItsLatestClose_data() {
        // The symbol column is the one expected to win. The first row also shows that a file name
        // in small letters gives the symbol in capitals, and the last that the option beats the
        // name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("named for its symbol") << u"ko.csv"_s << QStringList{} << u"KO"_s;
        QTest::newRow("--symbol") << u"download.csv"_s << QStringList{u"--symbol"_s, u"MSFT"_s}
                                  << u"MSFT"_s;
        QTest::newRow("--symbol over the name")
            << u"ko.csv"_s << QStringList{u"--symbol"_s, u"MSFT"_s} << u"MSFT"_s;
    }
    void historyGivesItsLatestClose() {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(QString, symbol);
        const QString history = m_home->Path(name);
        // Close and Adj Close differ on purpose: 62.15 has to be taken, not 61.8. The line of
        // nulls lies between two good ones, so it must be skipped without ending the reading.
        QVERIFY(WriteAll(history, "Date,Open,High,Low,Close,Adj Close,Volume\n"
                                  "2027-01-02,61.6,62.9,61.7,62.15,61.8,200\n"
                                  "2026-12-31,null,null,null,null,null,null\n"
                                  "2026-12-30,61.2,62,61,61.5,60.9,100\n"));
        const ToolRun run = Run(QStringList{u"import-quotes"_s} + options + QStringList{history});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, (u"%1: Price History (CSV) File was Identified (%2)\n"
                           u"line 2: %2 $62.15 matched\n"
                           u"line 3: %2 skipped, no price\n"
                           u"1 Symbols Found: 1 updated: Out of  1 in your active File\n"_s)
                              .arg(history, symbol)
                              .toUtf8());
        SymbolDatabase database(DatabasePath());
        QVERIFY(database.OpenSymbolDatabase().ok);
        // The row decides which symbol is priced, so its record number is looked up instead of
        // written down.
        const SymbolRecord priced = *database.ReadSymbol(database.FindSymbol(symbol));
        QCOMPARE(priced.CurrentPrice, M(62.15));
        QCOMPARE(PriceDate(priced), QDate(2027, 1, 2));
        const QByteArray exported = Run({u"export-prices"_s}).out;
        // The header and two closes; the line of nulls leaves no entry.
        QCOMPARE(exported.count('\n'), 3);
        // The older close never becomes the current price, but it is kept with its own day's high
        // and low.
        QVERIFY(
            exported.contains((symbol + u",2026-12-30,61.5000,62.0000,61.0000,import"_s).toUtf8()));
    }

    // The file's name does not give a usable symbol and no option names one. The command must then
    // fail with a hint and leave the database as it was, byte for byte.
    void historyWithoutASymbolIsRefused() {
        const QString history = m_home->Path(u"download.csv"_s);
        QVERIFY(WriteAll(history, "Date,Close\n2027-01-02,62.15\n"));
        const QByteArray symbols = ReadAll(DatabasePath());
        const ToolRun run = Run({u"import-quotes"_s, history});
        QCOMPARE(run.exitStatus, 1);
        QVERIFY2(run.err.contains("name it with --symbol S"), run.err.constData());
        QCOMPARE(ReadAll(DatabasePath()), symbols);
    }

    // The old kinds' header dates the prices too.
    void oldQuoteFileTakesItsHeaderDate() {
        // The environment's day lies in 2027, so a date in 1993 can only have come from the file.
        const QString quotes = QStringLiteral(TALLYPORT_TEST_DATA "/QuotesDTN.Txt");
        QCOMPARE(Run({u"import-quotes"_s, quotes}).exitStatus, 0);
        SymbolDatabase database(DatabasePath());
        QVERIFY(database.OpenSymbolDatabase().ok);
        QCOMPARE(PriceDate(*database.ReadSymbol(1)), QDate(1993, 6, 17));
        QCOMPARE(
            PriceDate(DecodeInvestmentRecord(ReadAll(DataPath()).left(InvestmentRecord::Length))),
            QDate(1993, 6, 17));
    }

    void dryRunKeepsNoHistory() {
        const QString list = m_home->Path(u"prices.csv"_s);
        // KO is in the database, so without --dry-run this line would be kept in the history.
        QVERIFY(WriteAll(list, "Symbol,Price\nKO,62.15\n"));
        QCOMPARE(Run({u"import-quotes"_s, u"--dry-run"_s, list}).exitStatus, 0);
        QVERIFY(!QFileInfo::exists(ProgramDatabase::PathIn(m_home->Home())));
        // Nor does reading a home without a history make one.
        QCOMPARE(Run({u"export-prices"_s}).out,
                 QByteArray("Symbol,Date,Price,High,Low,Source,Origin,Learnt\n"));
        QVERIFY(!QFileInfo::exists(ProgramDatabase::PathIn(m_home->Home())));
    }

    // A damaged history is set aside and said; the prices still reach the
    // files, which are what the program runs on.
    void damagedHistoryIsSetAsideAndSaid() {
        const QString path = ProgramDatabase::PathIn(m_home->Home());
        const QByteArray damaged = QByteArray(8192, 'x');
        QVERIFY(WriteAll(path, damaged));
        const QString list = m_home->Path(u"prices.csv"_s);
        QVERIFY(WriteAll(list, "Symbol,Price\nKO,62.15\n"));
        const ToolRun run = Run({u"import-quotes"_s, list});
        // The import still counts as a success, because only the history failed; the trouble is
        // told on the error stream alone.
        QCOMPARE(run.exitStatus, 0);
        QVERIFY2(run.err.contains("the price history could not keep them") &&
                     run.err.contains(".damaged"),
                 run.err.constData());
        // The old bytes are kept under the new name, so nothing in them is lost.
        QCOMPARE(ReadAll(path + u".damaged"_s), damaged);
        SymbolDatabase database(DatabasePath());
        QVERIFY(database.OpenSymbolDatabase().ok);
        QCOMPARE(database.ReadSymbol(1)->CurrentPrice, M(62.15));
    }

    // Needs only the parser: an option given to a command that does not take it is an error that
    // names the commands it belongs to. The --symbol=KO form has to mean the same as two separate
    // arguments, and export-prices refuses a file argument.
    void symbolOptionBelongsToItsCommands() {
        const CommandLine sort =
            ParseCommandLine({u"sort"_s, u"--by"_s, u"name"_s, u"--symbol"_s, u"KO"_s});
        QCOMPARE(sort.error, u"option '--symbol' belongs to import-quotes and export-prices"_s);
        QCOMPARE(ParseCommandLine({u"export-prices"_s, u"--symbol=KO"_s}).symbol, u"KO"_s);
        QCOMPARE(ParseCommandLine({u"export-prices"_s, u"Some.wat"_s}).error.isEmpty(), false);
    }

private:
    // What a test changes in m_home->environment, such as the clock, holds for the runs that
    // follow.
    ToolRun Run(const QStringList& arguments) const { return m_home->Run(arguments); }
    QString DataPath() const { return QDir(m_home->Home()).filePath(u"Stocks.Wat"_s); }
    QString DatabasePath() const { return SymbolDatabasePath(m_home->Home()); }

    // Declared before m_home, so it is destroyed after it, and the runtime folder outlives the
    // last home.
    QTemporaryDir m_runtime;
    std::unique_ptr<BatchHome> m_home;
};

QTEST_GUILESS_MAIN(TestBatchPrices)
#include "test_batch_prices.moc"
