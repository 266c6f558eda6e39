/*
 * Runs the import-quotes command against a temporary home and checks what it prints and what it
 * writes to the symbol database and the active data file. Before each test, init() sets up a fixed
 * starting state: three holdings, settings that name their file, and a database of three symbols.
 * Tests then change single parts of it, run the tool and compare the bytes before and after. A
 * successful import has to update both files, while a dry run, a file without matches and a
 * refusal must leave both untouched.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "app/command_line.h"
#include "app/settings_file.h"
#include "batch_home.h"
#include "file_contents.h"
#include "platform/single_instance.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString Fixture(const QString& name) {
    return QStringLiteral(TALLYPORT_TEST_DATA "/") + name;
}

// The purchase price of 40 differs from the prices the quote file gives for IBM and KO, so an
// updated record cannot be mistaken for an untouched one.
InvestmentRecord Holding(const QString& name, const QString& symbol) {
    InvestmentRecord record =
        TestInvestment({.name = name, .shares = 100, .buy = QDate(1993, 1, 4), .buyPrice = 40});
    record.Symbol = symbol;
    return record;
}

// The tests find these records by position: the first takes the IBM price, the second the KO
// price, and the third, without a symbol, must come through an import unchanged.
const QList<InvestmentRecord> Holdings{Holding(u"Big Blue"_s, u"IBM"_s),
                                       Holding(u"Cola"_s, u"KO"_s),
                                       Holding(u"No symbol"_s, QString())};

// Records are joined in list order, and the database numbers them from 1, so in the set from
// init() IBM is symbol 1, KO 2 and AAPL 3.
QByteArray Symbols(const QStringList& symbols) {
    QByteArray bytes;
    for (const QString& symbol : symbols)
        bytes += EncodeSymbolRecord(NewSymbolRecord(symbol));
    return bytes;
}

// What the Prodigy fixture gives against a database of IBM, KO and AAPL.
const QString ProdigyLines = u"%1: Prodigy Investment Quote File was Identified (line 3)\n"
                             u"line 4: SYMBOL skipped, no price\n"
                             u"line 5: IBM $45.25 matched\n"
                             u"line 6: KO $41.875 matched\n"
                             u"line 7: MSFT $88.5 not in the database\n"
                             u"line 8: GE $98.625 not in the database\n"
                             u"line 9: ibm $46 not in the database\n"
                             u"line 10: XYZ skipped, no price\n"
                             u"line 11: T skipped, no price\n"
                             u"line 12: IBM $45.5 matched\n"
                             u"line 13: skipped, no symbol\n"
                             u"line 14: skipped, no symbol\n"
                             u"6 Symbols Found: 3 updated: Out of  2 in your active File\n"_s;

} // namespace

class TestBatchQuotes : public QObject {
    Q_OBJECT

private slots:
    // The date is fixed because an import stamps it into the records and into the symbol's
    // comment. The settings are needed because import-quotes is given a quote file but no data
    // file and finds the latter through them.
    void init() {
        m_home = std::make_unique<BatchHome>();
        QVERIFY(m_home->IsValid());
        m_home->environment.today = QDate(1993, 6, 17);
        QVERIFY(WriteAll(DataPath(), DataFileBytes(Holdings)));
        SettingsRecord first;
        first.FilePath = DataPath();
        QVERIFY(m_home->WriteSettings(first));
        QVERIFY(WriteAll(DatabasePath(), Symbols({u"IBM"_s, u"KO"_s, u"AAPL"_s})));
    }

    void dryRunWritesNothing() {
        const QString quotes = Fixture(u"QuotesProdigy.Txt"_s);
        const QByteArray records = ReadAll(DataPath());
        const QByteArray symbols = ReadAll(DatabasePath());
        const ToolRun run = Run({u"import-quotes"_s, u"--dry-run"_s, quotes});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out,
                 (ProdigyLines.arg(quotes) + u"Dry run: nothing was written.\n"_s).toUtf8());
        QCOMPARE(ReadAll(DataPath()), records);
        QCOMPARE(ReadAll(DatabasePath()), symbols);
        // QDir::Hidden is included so that a leftover lock file would show up. The expected order
        // relies on QDir sorting names without regard to case, which puts "Ta" before "TY".
        // Stocks.wat is not listed because it lies outside the home directory.
        QCOMPARE(QDir(Home()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"Tallypt.kst"_s, u"TYCPrice.CPD"_s}));
    }

    void importUpdatesTheDatabaseAndTheInvestments() {
        const QString quotes = Fixture(u"QuotesProdigy.Txt"_s);
        const ToolRun run = Run({u"import-quotes"_s, quotes});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, ProdigyLines.arg(quotes).toUtf8());

        // The database is opened afresh from disk after the run, so these checks see what was
        // stored. The count also guards the dereferences below, which need symbols 1 to 3 to
        // exist.
        SymbolDatabase database(DatabasePath());
        QVERIFY(database.OpenSymbolDatabase().ok);
        QCOMPARE(database.CountSymbols(), 3);
        // IBM twice: the later price stays.
        const SymbolRecord ibm = *database.ReadSymbol(1);
        QCOMPARE(ibm.CurrentPrice, M(45.5));
        QCOMPARE(ibm.Comment, (u"Updated from External File: %1 on:  6/17/1993"_s).arg(quotes));
        QCOMPARE(database.ReadSymbol(2)->CurrentPrice, M(41.875));
        // AAPL has no line in the quote file, so its record must still equal a newly made one.
        QCOMPARE(*database.ReadSymbol(3), NewSymbolRecord(u"AAPL"_s));

        const QByteArray bytes = ReadAll(DataPath());
        QCOMPARE(bytes.size(), 3 * InvestmentRecord::Length);
        const InvestmentRecord first = DecodeInvestmentRecord(bytes.left(InvestmentRecord::Length));
        QCOMPARE(first.CurrentPrice, M(45.5));
        // The price date is the day set in init(), not the purchase date of 4 January 1993.
        QCOMPARE(QDate(first.PriceYear, first.PriceMonth, first.PriceDay), QDate(1993, 6, 17));
        QCOMPARE(
            DecodeInvestmentRecord(bytes.mid(InvestmentRecord::Length, InvestmentRecord::Length))
                .CurrentPrice,
            M(41.875));
        // From offset 2 * Length only the third record is left. It is compared as raw bytes, so a
        // change in any of its fields would be noticed.
        QCOMPARE(bytes.mid(2 * InvestmentRecord::Length), EncodeInvestmentRecord(Holdings.at(2)));
        QVERIFY(!QFileInfo::exists(Home() + u"/.tallyport.lock"_s));
    }

    // A file without a matching symbol writes nothing, as in the window.
    void noMatchChangesNothing() {
        // Replaces the database from init() with one whose only symbol is not in the quote file.
        // The command still exits with 0: finding no match is a result, not an error.
        QVERIFY(WriteAll(DatabasePath(), Symbols({u"AAPL"_s})));
        const QByteArray records = ReadAll(DataPath());
        const QByteArray symbols = ReadAll(DatabasePath());
        const QString quotes = Fixture(u"QuotesDTN.Txt"_s);
        const ToolRun run = Run({u"import-quotes"_s, quotes});
        QCOMPARE(run.exitStatus, 0);
        // Only the beginning and the end of the output are compared, so the lines for the single
        // quotes in between are not fixed by this test.
        QVERIFY2(run.out.endsWith("None of the symbols match those in your Current Pricing file\n"
                                  "You may need to initialize and Define Correct Symbols\n"),
                 run.out.constData());
        QVERIFY(run.out.startsWith(
            (quotes + u": DTN Investment Quote File was Identified (line 2)\n"_s).toUtf8()));
        QCOMPARE(ReadAll(DataPath()), records);
        QCOMPARE(ReadAll(DatabasePath()), symbols);
    }

    // The situation is a key that importRefuses() turns into changes to the files or the lock; an
    // empty one keeps the state from init(). A new key needs its own branch there, or the row runs
    // against the unchanged home.
    void importRefuses_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error"); // %1 the home, %2 the data file
        const QString prodigy = Fixture(u"QuotesProdigy.Txt"_s);
        QTest::newRow("missing quote file")
            << QString() << QStringList{u"import-quotes"_s, u"/nowhere/q.txt"_s}
            << u"/nowhere/q.txt: No such file or directory"_s;
        QTest::newRow("no symbols")
            << u"empty database"_s << QStringList{u"import-quotes"_s, prodigy}
            << u"%1/TYCPrice.CPD: holds no symbols; you must first define "
               u"your investment symbols (Current, Define Investment "
               u"Symbols)"_s;
        // A missing database is reported just like an empty one, and --dry-run does not get round
        // the check.
        QTest::newRow("no database")
            << u"no database"_s << QStringList{u"import-quotes"_s, u"--dry-run"_s, prodigy}
            << u"%1/TYCPrice.CPD: holds no symbols; you must first "
               u"define your investment symbols (Current, Define "
               u"Investment Symbols)"_s;
        QTest::newRow("old-format data file")
            << u"old data file"_s << QStringList{u"import-quotes"_s, prodigy}
            << u"%2: holds records of an older Tallyport format, not a current data file; "
               u"'tallyport convert %2' converts it"_s;
        QTest::newRow("empty data file")
            << u"empty data file"_s << QStringList{u"import-quotes"_s, prodigy}
            << u"%2: holds no records, so no investment takes a price"_s;
        QTest::newRow("locked home")
            << u"locked"_s << QStringList{u"import-quotes"_s, prodigy}
            << u"%1: Tallyport is running with this home (in its window, or another command "
               u"that writes), and import-quotes would write the same files; try again once it "
               u"has ended (nothing was changed)"_s;
    }
    void importRefuses() {
        QFETCH(QString, situation);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        if (situation == u"empty database"_s)
            QVERIFY(WriteAll(DatabasePath(), QByteArray("")));
        if (situation == u"no database"_s)
            QVERIFY(QFile::remove(DatabasePath()));
        if (situation == u"old data file"_s)
            QVERIFY(WriteAll(DataPath(), ReadAll(Fixture(u"Old82.dat"_s))));
        if (situation == u"empty data file"_s)
            QVERIFY(WriteAll(DataPath(), QByteArray("")));
        // The object is made in each row, but the lock is taken in the "locked" row alone. It
        // stands at function level so that the lock is still held during the dry run at the end.
        SingleInstance windowedProgram(Home());
        if (situation == u"locked"_s)
            QCOMPARE(windowedProgram.TryAcquire(), InstanceLock::Held);
        // Read after the situation is set up, so the comparison below is with the altered files
        // and not with those from init().
        const QByteArray records = ReadAll(DataPath());
        const QByteArray symbols = ReadAll(DatabasePath());

        const ToolRun run = Run(arguments);
        QCOMPARE(run.out, QByteArray());
        // replace() is used because a row may hold %1, %2 or neither. arg() fills the lowest
        // marker present first, so a row with %2 alone would receive the home instead of the data
        // file.
        error.replace(u"%1"_s, Home()).replace(u"%2"_s, DataPath());
        QCOMPARE(run.err, (u"tallyport: "_s + error + u'\n').toUtf8());
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(ReadAll(DataPath()), records);
        QCOMPARE(ReadAll(DatabasePath()), symbols);
        if (situation == u"locked"_s) {
            // Reading is no write: a dry run goes on while the window runs.
            arguments.insert(1, u"--dry-run"_s);
            QCOMPARE(Run(arguments).exitStatus, 0);
        }
    }

private:
    QString Home() const { return m_home->Home(); }
    // The data file and the symbol database lie in different directories: this one is beside the
    // home, the database inside it.
    QString DataPath() const { return m_home->Path(u"Stocks.wat"_s); }
    QString DatabasePath() const { return SymbolDatabasePath(Home()); }

    ToolRun Run(const QStringList& arguments) const { return m_home->Run(arguments); }

    // Replaced by init() before each test and each data row, which discards the previous home
    // along with its files.
    std::unique_ptr<BatchHome> m_home;
};

// Uses a QCoreApplication, so the tests run without a display; the .moc include supplies the
// meta-object code for the class defined above.
QTEST_GUILESS_MAIN(TestBatchQuotes)
#include "test_batch_quotes.moc"
