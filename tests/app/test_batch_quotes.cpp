// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

#include "app/batch_home_lock.h"
#include "app/batch_quotes.h"
#include "app/command_line.h"
#include "app/settings_file.h"
#include "batch_home.h"
#include "file_contents.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"
#include "system/data_file_lock.h"
#include "system/posix_io.h"
#include "system/single_instance.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// TALLYPORT_TEST_DATA has to be a string literal, since the slash is joined to it at compile time.
QString Fixture(const QString& name) {
    return QStringLiteral(TALLYPORT_TEST_DATA "/") + name;
}

// The buy date lies before the day the tests run on, 17 June 1993, and the price of 40 differs
// from those the fixture gives for IBM and KO.
InvestmentRecord Holding(const QString& name, const QString& symbol) {
    InvestmentRecord record =
        TestInvestment({.name = name, .shares = 100, .buy = QDate(1993, 1, 4), .buyPrice = 40});
    record.Symbol = symbol;
    return record;
}

// The tests cut the data file by position: IBM is the first record, KO the second, and the third
// has no symbol and must come through an import unchanged.
const QList<InvestmentRecord> Holdings{Holding(u"Big Blue"_s, u"IBM"_s),
                                       Holding(u"Cola"_s, u"KO"_s),
                                       Holding(u"No symbol"_s, QString())};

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

// Covers what import-quotes prints, writes and refuses, and how a broken import is finished. An
// import saves the symbol database first and the data file second; a journal in the home bridges
// the gap between the two. Most tests go through Run(), while those on the journal's details write
// one by hand and call FinishInterruptedImport directly.
class TestBatchQuotes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The data files' locks of these tests, away from the user's own.
        QVERIFY(m_runtime.isValid());
        // Set before the first home is made and kept for the whole class, so a lock taken by a
        // test and one tried by a command meet in the same folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    // Runs before each test function and each data row, so a file that one row damages or empties
    // is whole again for the next.
    void init() {
        m_home = std::make_unique<BatchHome>();
        QVERIFY(m_home->IsValid());
        // The import writes this day into the database's comment, as 6/17/1993.
        m_home->environment.today = QDate(1993, 6, 17);
        QVERIFY(WriteAll(DataPath(), DataFileBytes(Holdings)));
        SettingsRecord first;
        // The commands take the data file from the settings, as no test here names one on the
        // command line.
        first.FilePath = DataPath();
        QVERIFY(m_home->WriteSettings(first));
        // Gives IBM record 1, KO record 2 and AAPL record 3. MSFT and GE are left out, which is
        // why the fixture's lines for them are reported as not in the database; so is ibm, because
        // case counts in the match.
        QVERIFY(WriteAll(DatabasePath(), SymbolDatabaseBytes({u"IBM"_s, u"KO"_s, u"AAPL"_s})));
    }

    // A dry run has to report exactly what the real import would, plus one closing line, and leave
    // both files byte for byte as they were.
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
        // The data file lies outside the home, so only the settings and the database are listed.
        // Hidden files are included to catch a lock or a journal left behind.
        QCOMPARE(QDir(Home()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"Tallypt.kst"_s, u"TYCPrice.CPD"_s}));
    }

    void importUpdatesTheDatabaseAndTheInvestments() {
        const QString quotes = Fixture(u"QuotesProdigy.Txt"_s);
        const ToolRun run = Run({u"import-quotes"_s, quotes});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);
        // Six lines carry a price (5, 6, 7, 8, 9 and 12), and three of them match: IBM twice and
        // KO once. That is how 3 updated can exceed the 2 investments.
        QCOMPARE(run.out, ProdigyLines.arg(quotes).toUtf8());

        SymbolDatabase database(DatabasePath());
        QVERIFY(database.OpenSymbolDatabase().ok);
        QCOMPARE(database.CountSymbols(), 3);
        // IBM twice: the later price stays.
        const SymbolRecord ibm = *database.ReadSymbol(1);
        QCOMPARE(ibm.CurrentPrice, M(45.5));
        QCOMPARE(ibm.Comment, (u"Updated from External File: %1 on:  6/17/1993"_s).arg(quotes));
        QCOMPARE(database.ReadSymbol(2)->CurrentPrice, M(41.875));
        QCOMPARE(*database.ReadSymbol(3), NewSymbolRecord(u"AAPL"_s));

        const QByteArray bytes = ReadAll(DataPath());
        // Prices are put into the existing records, so the file keeps its three and its length.
        QCOMPARE(bytes.size(), 3 * InvestmentRecord::Length);
        const InvestmentRecord first = DecodeInvestmentRecord(bytes.left(InvestmentRecord::Length));
        QCOMPARE(first.CurrentPrice, M(45.5));
        QCOMPARE(QDate(first.PriceYear, first.PriceMonth, first.PriceDay), QDate(1993, 6, 17));
        QCOMPARE(
            DecodeInvestmentRecord(bytes.mid(InvestmentRecord::Length, InvestmentRecord::Length))
                .CurrentPrice,
            M(41.875));
        // Compared as bytes, not as decoded fields, so any change at all to the investment without
        // a symbol shows.
        QCOMPARE(bytes.mid(2 * InvestmentRecord::Length), EncodeInvestmentRecord(Holdings.at(2)));
        // The import's lock on the home must be gone once the command has ended.
        QVERIFY(!QFileInfo::exists(Home() + u"/.tallyport.lock"_s));
    }

    // A file without a matching symbol writes nothing, as in the window.
    void noMatchChangesNothing() {
        // The investments hold IBM and KO, but prices reach them through the database, which now
        // knows neither.
        QVERIFY(WriteAll(DatabasePath(), SymbolDatabaseBytes({u"AAPL"_s})));
        const QByteArray records = ReadAll(DataPath());
        const QByteArray symbols = ReadAll(DatabasePath());
        const QString quotes = Fixture(u"QuotesDTN.Txt"_s);
        const ToolRun run = Run({u"import-quotes"_s, quotes});
        // Finding no match is an outcome, not a failure, so the status is 0 and the advice goes to
        // the normal output.
        QCOMPARE(run.exitStatus, 0);
        QVERIFY2(run.out.endsWith("None of the symbols match those in your Current Pricing file\n"
                                  "You may need to initialize and Define Correct Symbols\n"),
                 run.out.constData());
        QVERIFY(run.out.startsWith(
            (quotes + u": DTN Investment Quote File was Identified (line 2)\n"_s).toUtf8()));
        QCOMPARE(ReadAll(DataPath()), records);
        QCOMPARE(ReadAll(DatabasePath()), symbols);
    }

    // Each row names a situation to prepare, the command line, and the error without its leading
    // program name. The paths are not known until init() has made the home, so placeholders stand
    // for them.
    void importRefuses_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error"); // %1 the home, %2 the data file
        const QString prodigy = Fixture(u"QuotesProdigy.Txt"_s);
        // Needs no preparation: the null situation equals none of the names tested for, and the
        // files from init() stay as they are.
        QTest::newRow("missing quote file")
            << QString() << QStringList{u"import-quotes"_s, u"/nowhere/q.txt"_s}
            << u"/nowhere/q.txt: No such file or directory"_s;
        QTest::newRow("no symbols")
            << u"empty database"_s << QStringList{u"import-quotes"_s, prodigy}
            << u"%1/TYCPrice.CPD: holds no symbols; you must first define "
               u"your investment symbols (Current, Define Investment "
               u"Symbols)"_s;
        // A missing database is told in the same words as an empty one, and a dry run refuses as
        // well, since it too has nothing to match against.
        QTest::newRow("no database")
            << u"no database"_s << QStringList{u"import-quotes"_s, u"--dry-run"_s, prodigy}
            << u"%1/TYCPrice.CPD: holds no symbols; you must first "
               u"define your investment symbols (Current, Define "
               u"Investment Symbols)"_s;
        QTest::newRow("old-format data file")
            << u"old data file"_s << QStringList{u"import-quotes"_s, prodigy}
            << u"%2: holds records of an older Tallyport format, not a current data file; "
               u"'tallyport convert %2' converts it"_s;
        // A data file of no bytes is refused too, rather than reported as an import that updated
        // nothing.
        QTest::newRow("empty data file")
            << u"empty data file"_s << QStringList{u"import-quotes"_s, prodigy}
            << u"%2: holds no records, so no investment takes a price"_s;
        QTest::newRow("locked home")
            << u"locked"_s << QStringList{u"import-quotes"_s, prodigy}
            << u"%1: Tallyport is running with this home (in its window, or another command "
               u"that writes), and import-quotes would write the same files; try again once it "
               u"has ended (nothing was changed)"_s;
        QTest::newRow("data file open elsewhere")
            << u"data file open"_s << QStringList{u"import-quotes"_s, prodigy}
            << u"%2: this data file is open in Tallyport (in its window with any home, or "
               u"another command that writes it), and import-quotes would write it; try again "
               u"once it has ended (nothing was changed)"_s;
    }
    // Prepares the row's situation, runs the command, and checks that it said only the expected
    // error and changed neither file.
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
        // Declared outside the condition so that a lock taken below is still held while the
        // command runs; it is let go when the function returns.
        SingleInstance windowedProgram(Home());
        if (situation == u"locked"_s)
            QCOMPARE(windowedProgram.TryAcquire(), InstanceLock::Held);
        // Stands for a window with another home: the command's own home is free, and only the lock
        // on the data file can stop it. It has to outlive both runs below.
        DataFileLock windowOfAnotherHome;
        if (situation == u"data file open"_s)
            QCOMPARE(windowOfAnotherHome.Lock(DataPath()), InstanceLock::Held);
        // Read after the situation is prepared, so the comparison is with what the command found
        // and not with what init() wrote.
        const QByteArray records = ReadAll(DataPath());
        const QByteArray symbols = ReadAll(DatabasePath());

        const ToolRun run = Run(arguments);
        // A refusal comes before any line of the report.
        QCOMPARE(run.out, QByteArray());
        // Both placeholders are replaced wherever they occur; the message on old records names the
        // data file twice.
        error.replace(u"%1"_s, Home()).replace(u"%2"_s, DataPath());
        QCOMPARE(run.err, (u"tallyport: "_s + error + u'\n').toUtf8());
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(ReadAll(DataPath()), records);
        QCOMPARE(ReadAll(DatabasePath()), symbols);
        if (situation == u"locked"_s || situation == u"data file open"_s) {
            // Reading is no write: a dry run goes on while the window runs.
            arguments.insert(1, u"--dry-run"_s);
            // The locks are still held here. The option goes in at index 1, right after the
            // command's name.
            QCOMPARE(Run(arguments).exitStatus, 0);
        }
    }

    // A failure between the two saves leaves the database with the new
    // prices and the data file without them, as the message says; the
    // journal left in the home lets the next import finish the update.
    void interruptedImportIsFinishedByTheNext() {
        // A complete import runs first to record how both files should end up. They are then put
        // back, and the same import is broken off on purpose, so the finished update can be
        // compared byte for byte with an undisturbed one.
        const QString quotes = Fixture(u"QuotesProdigy.Txt"_s);
        const QByteArray records = ReadAll(DataPath());
        const QByteArray symbols = ReadAll(DatabasePath());
        QCOMPARE(Run({u"import-quotes"_s, quotes}).exitStatus, 0);
        const QByteArray imported = ReadAll(DataPath());
        const QByteArray importedSymbols = ReadAll(DatabasePath());
        QVERIFY(imported != records);
        // An import that succeeds takes its journal away again.
        QVERIFY(!QFileInfo::exists(ImportJournalPath(Home())));
        QVERIFY(WriteAll(DataPath(), records));
        QVERIFY(WriteAll(DatabasePath(), symbols));

        // The data file may not be written: only the database is saved.
        QVERIFY(QFile::setPermissions(DataPath(), QFile::ReadOwner | QFile::ReadGroup));
        ToolRun run = Run({u"import-quotes"_s, quotes});
        // Made writable again before anything is checked, since a later import has to write this
        // file.
        QVERIFY(QFile::setPermissions(DataPath(), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.err, (u"tallyport: %1: Permission denied; the symbol database has the new "
                           u"prices, but the data file does not (the next import-quotes or "
                           u"start of Tallyport copies them into it)\n"_s)
                              .arg(DataPath())
                              .toUtf8());
        // The database already has the new prices while the data file keeps the old ones, which is
        // the state the journal exists for.
        QCOMPARE(ReadAll(DatabasePath()), importedSymbols);
        QCOMPARE(ReadAll(DataPath()), records);
        // In its usual form the journal is a symbolic link whose target is the data file still to
        // be updated.
        QCOMPARE(QFileInfo(ImportJournalPath(Home())).symLinkTarget(), DataPath());
        // A home without symbolic links gets a journal file naming the data
        // file, which the next import reads the same way.
        QVERIFY(WriteAll(DatabasePath(), symbols));
        // Only the next attempt to make a link fails, which sends the import to the plain file
        // instead.
        PosixIo::FailNextCall(PosixIo::Call::SymbolicLink, EPERM);
        QVERIFY(QFile::setPermissions(DataPath(), QFile::ReadOwner | QFile::ReadGroup));
        QCOMPARE(Run({u"import-quotes"_s, quotes}).exitStatus, 1);
        QVERIFY(QFile::setPermissions(DataPath(), QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(!QFileInfo(ImportJournalPath(Home())).isSymLink());
        // The line break belongs to the format: it shows that the path was written to its end.
        // halfWrittenJournalNamesNothing() covers a journal without one.
        QCOMPARE(ReadAll(ImportJournalPath(Home())), (DataPath() + u'\n').toUtf8());
        QCOMPARE(ReadAll(DatabasePath()), importedSymbols);

        // A dry run takes no lock, and leaves the update to a real import.
        QCOMPARE(Run({u"import-quotes"_s, u"--dry-run"_s, quotes}).exitStatus, 0);
        // The journal is still waiting, yet the dry run did not copy the prices.
        QCOMPARE(ReadAll(DataPath()), records);

        // The next import matches nothing itself, and still finishes the
        // last one's update first.
        const QString unmatched = m_home->Path(u"Unmatched.Txt"_s);
        // MSFT is not in the database, so this file supplies no price itself. Whatever reaches the
        // data file now must come from the database by way of the journal.
        QVERIFY(WriteAll(unmatched, "MSFT      88.50\r\n"));
        run = Run({u"import-quotes"_s, unmatched});
        QCOMPARE(run.exitStatus, 0);
        // The repair is announced on the error stream although the command succeeds.
        QCOMPARE(run.err,
                 (u"tallyport: %1: the prices of an interrupted import were copied into it\n"_s)
                     .arg(DataPath())
                     .toUtf8());
        // Finishing late gives the same bytes as the import that was never interrupted.
        QCOMPARE(ReadAll(DataPath()), imported);
        QCOMPARE(ReadAll(DatabasePath()), importedSymbols);
        QVERIFY(!QFileInfo::exists(ImportJournalPath(Home())));
    }

    // A journal without its line break was cut short as it was written,
    // before its import saved anything: it names nothing, and goes.
    void halfWrittenJournalNamesNothing() {
        SymbolDatabase database(DatabasePath());
        QVERIFY(database.OpenSymbolDatabase().ok);
        SymbolRecord ibm = *database.ReadSymbol(1);
        // The database gets a price the data file lacks. If the journal were obeyed after all, the
        // update would show in the data file.
        ibm.CurrentPrice = M(12.5);
        ibm.PriceYear = 1993;
        QVERIFY(database.WriteSymbol(1, ibm).ok);
        // Closed before FinishInterruptedImport reads the same file.
        database.Close();
        const QByteArray records = ReadAll(DataPath());
        // The first is the harder case: a complete path to a real data file that lacks only the
        // line break. The second was cut before its first byte.
        for (const QByteArray& journal : {DataPath().toUtf8(), QByteArray()}) {
            QVERIFY(WriteAll(ImportJournalPath(Home()), journal));
            QString updated;
            // Finding such a journal is no error. The call succeeds, reports no updated file, and
            // removes the journal so that it is not met again.
            QVERIFY(FinishInterruptedImport(Home(), QString(), &updated).ok);
            QCOMPARE(updated, QString());
            QCOMPARE(ReadAll(DataPath()), records);
            QVERIFY(!QFileInfo::exists(ImportJournalPath(Home())));
        }
    }

    // The journal may name another data file than the next import's; it is
    // brought up to date under its own lock, and waits while it is open.
    void interruptedImportOfAnotherFileWaitsForItsLock() {
        const QString other = m_home->Path(u"Other.wat"_s);
        QVERIFY(WriteAll(other, DataFileBytes(Holdings)));
        SymbolDatabase database(DatabasePath());
        QVERIFY(database.OpenSymbolDatabase().ok);
        // Builds by hand what a broken import leaves: the new price for IBM in the database, and a
        // journal naming a data file that has not received it.
        SymbolRecord ibm = *database.ReadSymbol(1);
        ibm.CurrentPrice = M(12.5);
        ibm.PriceYear = 1993;
        ibm.PriceMonth = 6;
        ibm.PriceDay = 1;
        QVERIFY(database.WriteSymbol(1, ibm).ok);
        database.Close();
        QVERIFY(WriteAll(ImportJournalPath(Home()), (other + u'\n').toUtf8()));

        DataFileLock window;
        // Held by the test itself, so the lock also has to keep out a second holder within one
        // process.
        QCOMPARE(window.Lock(other), InstanceLock::Held);
        QString updated;
        // The second argument is the data file of the import about to run. The journal names
        // another one, so that one's lock has to be taken separately.
        FileResult finished = FinishInterruptedImport(Home(), DataPath(), &updated);
        QVERIFY(!finished);
        QCOMPARE(finished.error, DataFileInUseText(other, u"the update of its prices"_s));
        QCOMPARE(ReadAll(other), DataFileBytes(Holdings));
        // The journal must survive the refusal; without it nothing would tell a later run that
        // this file still lacks its prices.
        QVERIFY(QFileInfo::exists(ImportJournalPath(Home())));

        window.Release();
        finished = FinishInterruptedImport(Home(), DataPath(), &updated);
        QVERIFY2(finished.ok, qPrintable(finished.error));
        // The caller learns which file was changed, here not the one it passed in.
        QCOMPARE(updated, other);
        const InvestmentRecord first =
            DecodeInvestmentRecord(ReadAll(other).left(InvestmentRecord::Length));
        QCOMPARE(first.CurrentPrice, M(12.5));
        // Only IBM, the first record, takes a price; the bytes after it stay as they were.
        QCOMPARE(ReadAll(other).mid(InvestmentRecord::Length),
                 DataFileBytes(Holdings).mid(InvestmentRecord::Length));
        QVERIFY(!QFileInfo::exists(ImportJournalPath(Home())));
        // This file holds IBM too, but the journal does not name it, so it must not be touched.
        QCOMPARE(ReadAll(DataPath()), DataFileBytes(Holdings));
        // Nothing left to do: the same again changes nothing.
        updated.clear();
        // Without a journal the call succeeds and leaves the text empty, so it can be made before
        // each import.
        QVERIFY(FinishInterruptedImport(Home(), QString(), &updated).ok);
        QCOMPARE(updated, QString());
    }

    // The import's copies live in the home, never in the temporary folder;
    // what a killed import left there goes, a running one's stays.
    void importCopiesLiveInTheHome() {
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        const QByteArray tmpdir = qgetenv("TMPDIR");
        // An empty folder of the test's own takes the place of the temporary folder, so a copy put
        // there by mistake would be found at the end.
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        // Runs on any way out, including a failed check, so later tests do not inherit a folder
        // that is gone.
        const auto restore = qScopeGuard([&tmpdir] { qputenv("TMPDIR", tmpdir); });
        const pid_t gone = ::fork();
        // _exit ends the child at once, without running the exit handlers or flushing the buffers
        // it shares in copy with the test.
        if (gone == 0)
            ::_exit(0);
        // Until it is waited for, the ended child keeps its process number. Afterwards that number
        // belongs to no process, which is what marks its folder as abandoned.
        QCOMPARE(::waitpid(gone, nullptr, 0), gone);
        const QString killed = Home() + u"/.tpimport-%1-AbC123"_s.arg(gone);
        // The parent process serves as the running import: it is alive for the length of the test
        // and is not the test process itself.
        const QString running = Home() + u"/.tpimport-%1-XyZ789"_s.arg(::getppid());
        for (const QString& folder : {killed, running}) {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(WriteAll(folder + u"/data.wat"_s, DataFileBytes(Holdings)));
        }

        const QString quotes = Fixture(u"QuotesProdigy.Txt"_s);
        // Even a dry run clears the abandoned folder, while the one whose process still runs is
        // left alone.
        QCOMPARE(Run({u"import-quotes"_s, u"--dry-run"_s, quotes}).exitStatus, 0);
        QVERIFY(!QFileInfo::exists(killed));
        QVERIFY(QFileInfo::exists(running));
        // The real import also clears what killed saves of its files left.
        const QStringList left = {DataPath() + u".tpsave-AbC123"_s,
                                  DatabasePath() + u".tpsave-AbC123"_s};
        for (const QString& file : left)
            QVERIFY(WriteAll(file, "half a save"));
        QCOMPARE(Run({u"import-quotes"_s, quotes}).exitStatus, 0);
        for (const QString& file : left)
            QVERIFY(!QFileInfo::exists(file));
        // Checked after both runs, with hidden entries included.
        QCOMPARE(QDir(temporary.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        // The two imports have also removed their own folders, so the running one's is the only
        // one left.
        QCOMPARE(QDir(Home()).entryList({u".tpimport-*"_s}, QDir::Dirs | QDir::Hidden),
                 QStringList{QFileInfo(running).fileName()});
    }

private:
    // These paths are asked for anew at each call because init() replaces m_home before each test.
    QString Home() const { return m_home->Home(); }
    QString DataPath() const { return m_home->Path(u"Stocks.wat"_s); }
    QString DatabasePath() const { return SymbolDatabasePath(Home()); }

    ToolRun Run(const QStringList& arguments) const { return m_home->Run(arguments); }

    std::unique_ptr<BatchHome> m_home;
    QTemporaryDir m_runtime;
};

// Supplies a main() without a graphical application, so the tests need no display. The moc file is
// included afterwards because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestBatchQuotes)
#include "test_batch_quotes.moc"
