// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "app/command_line.h"
#include "app/online_facilities.h"
#include "app/settings_file.h"
#include "batch_home.h"
#include "file_contents.h"
#include "pricing/price_history.h"
#include "pricing/quote_source.h"
#include "pricing/symbol_database.h"
#include "quote_server.h"
#include "record_builders.h"
#include "system/http_client.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a lot of 100 shares bought at 40. The symbol is set afterwards on the finished record,
// and an empty one makes a holding that no fetched price can be matched to.
InvestmentRecord Holding(const QString& name, const QString& symbol) {
    InvestmentRecord record =
        TestInvestment({.name = name, .shares = 100, .buy = QDate(2026, 1, 4), .buyPrice = 40});
    record.Symbol = symbol;
    return record;
}

// The order matters: the tests index this list, and one reads the first record back from the start
// of the data file. The third holding has no symbol and must come through a fetch unchanged, which
// is why a full fetch over three holdings reports only 2 investment records updated.
const QList<InvestmentRecord> Holdings{Holding(u"Big Blue"_s, u"IBM"_s),
                                       Holding(u"Cola"_s, u"KO"_s),
                                       Holding(u"No symbol"_s, QString())};

QuoteServer::Answer Body(const QByteArray& body, int status = 200) {
    QuoteServer::Answer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

// The day every in-process run takes as today. It fills {date} in the request, dates a quote whose
// answer gives no date, and appears in the database comment as 1/3/2027.
const QDate Today(2027, 1, 3);

} // namespace

// Runs the fetch-quotes command against a local quote server and compares the exit status, both
// output streams, the files in the home folder and the requests the server saw. Each test starts
// from the home, database, sources file and server that init() builds. A test then changes only
// what its case needs, such as an answer, the sources file or the HTTP client. One test starts the
// real executable instead of running the command in this process.
class TestBatchFetchQuotes : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any home exists. Child processes inherit this environment too. The proxy
    // variables are cleared because an HTTP client that honours them would send the requests for
    // the local server to a proxy instead.
    void initTestCase() {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }

    // Runs after each test and data row, even a failed one, so the row that takes the HTTP client
    // away cannot leave the following tests without it.
    void cleanup() { InstallOnlineFacilities(); }

    // Runs before each test and each data row, so no row sees what an earlier one wrote. The
    // server must be listening before the sources file is written, since the url there contains
    // its address.
    void init() {
        m_home = std::make_unique<BatchHome>();
        QVERIFY(m_home->IsValid());
        m_home->environment.today = Today;
        m_home->environment.now = QDateTime(Today, QTime(9, 30), Qt::UTC);
        QVERIFY(WriteAll(DataPath(), DataFileBytes(Holdings)));
        SettingsRecord first;
        first.FilePath = DataPath();
        QVERIFY(m_home->WriteSettings(first));
        // The third symbol has neither a holding nor an answer on the server, so a request for it
        // ends in HTTP 404. That gives the default setup one symbol that cannot be fetched.
        QVERIFY(WriteAll(DatabasePath(), SymbolDatabaseBytes({u"IBM"_s, u"KO"_s, u"MSFT"_s})));
        m_server = std::make_unique<QuoteServer>();
        QVERIFY(m_server->Listen());
        // This answer carries its own date, the day before Today, while the next one has no Date
        // column and so takes Today. The two together show which date ends up in the records.
        m_server->SetAnswer(u"/q/IBM"_s, Body("Symbol,Price,Date\nIBM,45.25,2027-01-02\n"));
        m_server->SetAnswer(u"/q/KO"_s, Body("Symbol,Price\nKO,41.875\n"));
        // Only %1 is filled in here. {symbol} and {date} stay in the file for the fetch to replace
        // in each request.
        WriteSources(
            u"[Local]\nurl = %1/q/{symbol}?d={date}\nanswers = list\n"_s.arg(m_server->Base()));
    }

    // The prices go into the database and the investments as the price
    // import puts them, with the dates the answers give; a symbol the
    // source does not know is listed and left as it was.
    void fetchStoresWhatItGot() {
        const ToolRun run = m_home->Run({u"fetch-quotes"_s});
        QCOMPARE(run.exitStatus, 0);
        // The source line shows the url with its placeholders, not a filled-in request. The counts
        // add up to the three symbols in the database, and one missing symbol still leaves the
        // exit status at 0.
        QCOMPARE(run.out, (u"Local: %1/q/{symbol}?d={date}\n"
                           u"IBM updated: $45.25 of 2027-01-02\n"
                           u"KO updated: $41.875 of 2027-01-03\n"
                           u"MSFT not found (HTTP 404)\n"
                           u"2 updated, 1 not found\n"
                           u"2 investment records updated\n"_s)
                              .arg(m_server->Base())
                              .toUtf8());
        QCOMPARE(
            run.err,
            ErrorLine(u"warning: 1 of 3 symbols could not be fetched; the others were stored"_s));
        // One request for each database symbol, in database order. The holding without a symbol
        // causes none.
        QCOMPARE(m_server->Requests(),
                 (QStringList{u"/q/IBM?d=2027-01-03"_s, u"/q/KO?d=2027-01-03"_s,
                              u"/q/MSFT?d=2027-01-03"_s}));

        // Builds the expected database bytes for a symbol that had no price before: the first
        // price becomes current, high and low at once. The comment carries the day of the fetch,
        // so it reads 1/3/2027 even for the quote dated 2 January.
        const auto priced = [](const QString& symbol, double price, const QDate& date) {
            SymbolRecord record = NewSymbolRecord(symbol);
            record.CurrentPrice = record.HighPrice = record.LowPrice = Money::fromReal(price);
            record.PriceYear = static_cast<qint16>(date.year());
            record.PriceMonth = static_cast<qint16>(date.month());
            record.PriceDay = static_cast<qint16>(date.day());
            record.Comment = u"Updated Online from: Local on:  1/3/2027"_s;
            return EncodeSymbolRecord(record);
        };
        // Compares the whole file, so a changed order, an extra record or a stray byte fails as
        // well. The symbol that was not found must still equal a freshly made record.
        QCOMPARE(ReadAll(DatabasePath()), priced(u"IBM"_s, 45.25, QDate(2027, 1, 2)) +
                                              priced(u"KO"_s, 41.875, Today) +
                                              EncodeSymbolRecord(NewSymbolRecord(u"MSFT"_s)));
        // Takes the record by value, so the shared Holdings list keeps its original prices for the
        // other tests.
        const auto holding = [](InvestmentRecord record, double price, const QDate& date) {
            record.CurrentPrice = Money::fromReal(price);
            record.PriceYear = static_cast<qint16>(date.year());
            record.PriceMonth = static_cast<qint16>(date.month());
            record.PriceDay = static_cast<qint16>(date.day());
            return record;
        };
        QCOMPARE(ReadAll(DataPath()),
                 DataFileBytes({holding(Holdings[0], 45.25, QDate(2027, 1, 2)),
                                holding(Holdings[1], 41.875, Today), Holdings[2]}));

        QList<HistoryPrice> history;
        QVERIFY(ReadPriceHistory(m_home->Home(), u"IBM"_s, 10, history));
        // The size is checked first because a failed QCOMPARE returns from the test, which keeps
        // the indexing below within the list.
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].price, Money::fromReal(45.25));
        QCOMPARE(history[0].date, QDate(2027, 1, 2));
        QCOMPARE(history[0].source, PriceSource::Fetch);
        QCOMPARE(history[0].origin, u"Local"_s);
    }

    // A history source's answer gives the latest close as the price, and the
    // price history keeps every line of it.
    void historyAnswerKeepsEveryLine() {
        // The three closes differ from the opens, highs and lows of their own lines, so a price
        // taken from the wrong column would show. No answer is set under /h/ for the other
        // symbols, so they get HTTP 404.
        m_server->SetAnswer(u"/h/IBM"_s, Body("Date,Open,High,Low,Close,Volume\n"
                                              "2027-01-02,45,46,44,45.5,100\n"
                                              "2026-12-31,44,45,43,44.5,100\n"
                                              "2026-12-30,43,44,42,43.5,100\n"));
        WriteSources(u"[Daily]\nurl = %1/h/{symbol}\nanswers = history\n"_s.arg(m_server->Base()));
        const ToolRun run = m_home->Run({u"fetch-quotes"_s});
        QCOMPARE(run.exitStatus, 0);
        QVERIFY(run.out.contains("IBM updated: $45.5 of 2027-01-02\n"));
        QVERIFY(run.out.contains("KO not found (HTTP 404)\n"));
        // Records have a fixed length, so the first Length bytes of the data file are the first
        // holding.
        const InvestmentRecord ibm =
            DecodeInvestmentRecord(ReadAll(DataPath()).left(InvestmentRecord::Length));
        QCOMPARE(ibm.CurrentPrice, Money::fromReal(45.5));
        QCOMPARE(QDate(ibm.PriceYear, ibm.PriceMonth, ibm.PriceDay), QDate(2027, 1, 2));
        QList<HistoryPrice> history;
        QVERIFY(ReadPriceHistory(m_home->Home(), u"IBM"_s, 10, history));
        QList<QDate> dates;
        for (const HistoryPrice& price : history)
            dates.append(price.date);
        // The history comes back newest first. Comparing the whole list also proves that there are
        // three entries before history[2] is read.
        QCOMPARE(dates,
                 (QList<QDate>{QDate(2027, 1, 2), QDate(2026, 12, 31), QDate(2026, 12, 30)}));
        QCOMPARE(history[2].price, Money::fromReal(43.5));
    }

    // Nothing got, nothing changed; a dry run changes nothing either way.
    void failedOrDryFetchWritesNothing_data() {
        // The dry run is the row with both flags false. It succeeds because prices were fetched,
        // while the other two rows got none and exit with 1.
        QTest::addColumn<bool>("serverFails");
        QTest::addColumn<bool>("noClient"); // a program built without the network
        QTest::addColumn<int>("exitStatus");
        QTest::newRow("every request fails") << true << false << 1;
        QTest::newRow("dry run") << false << false << 0;
        QTest::newRow("no network client") << false << true << 1;
    }
    void failedOrDryFetchWritesNothing() {
        QFETCH(bool, serverFails);
        QFETCH(bool, noClient);
        QFETCH(int, exitStatus);
        if (noClient)
            SetHttpClientMaker(nullptr); // cleanup() installs it again
        // With the third symbol still answering 404, each symbol now fails in its own way: a
        // server error, a page that is not a price list, and a missing page.
        if (serverFails) {
            m_server->SetAnswer(u"/q/IBM"_s, Body("", 500));
            m_server->SetAnswer(u"/q/KO"_s, Body("<html>busy</html>"));
        }
        // Taken before the run. The file list includes hidden files, so a file that the run
        // creates or removes in the home folder shows up even when the two data files are
        // unchanged.
        const QByteArray records = ReadAll(DataPath());
        const QByteArray symbols = ReadAll(DatabasePath());
        const QStringList before = QDir(m_home->Home()).entryList(QDir::Files | QDir::Hidden);
        QStringList arguments{u"fetch-quotes"_s, u"--source"_s, u"Local"_s};
        // Only the dry-run row gets the option. The failing rows run for real, so their unchanged
        // files show that the failure itself prevents the writing.
        if (!serverFails && !noClient)
            arguments.append(u"--dry-run"_s);
        const ToolRun run = m_home->Run(arguments);
        QCOMPARE(run.exitStatus, exitStatus);
        QCOMPARE(ReadAll(DataPath()), records);
        QCOMPARE(ReadAll(DatabasePath()), symbols);
        QCOMPARE(QDir(m_home->Home()).entryList(QDir::Files | QDir::Hidden), before);
        if (noClient) {
            QCOMPARE(run.out, QByteArray());
            QCOMPARE(run.err, ErrorLine(u"this program has no network; reinstall Tallyport"_s));
            QCOMPARE(m_server->Requests(), QStringList());
        } else if (serverFails) {
            QVERIFY(run.out.contains("IBM refused (HTTP 500)\n"));
            QVERIFY(run.out.contains("KO unreadable answer ("));
            QVERIFY(run.err.contains("no price could be fetched; nothing was changed"));
        } else {
            QVERIFY(run.out.endsWith("Dry run: nothing was written.\n"));
        }
    }

    void keyFromThePrivateFileOnly_data() {
        // The modes are octal: 0600 lets only the owner read the file, 0644 lets the group and
        // others read it too.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("0600") << 0600 << true;
        QTest::newRow("0644") << 0644 << false;
    }
    void keyFromThePrivateFileOnly() {
        QFETCH(int, mode);
        QFETCH(bool, fetched);
        WriteSources(
            u"[Keyed]\nurl = %1/q/{symbol}?token={key}\nanswers = list\n"_s.arg(m_server->Base()));
        const QString keys = QuoteKeysPath(m_home->Home());
        QVERIFY(WriteAll(keys, "Keyed = t0ps3cret\n"));
        // The mode is set after writing because chmod needs an existing file, and a new file's
        // mode would depend on the umask.
        QCOMPARE(::chmod(QFile::encodeName(keys).constData(), static_cast<mode_t>(mode)), 0);
        const ToolRun run = m_home->Run({u"fetch-quotes"_s, u"--dry-run"_s});
        QCOMPARE(run.exitStatus, fetched ? 0 : 1);
        // The key may travel in the request but must not reach either output stream. The source
        // line therefore prints {key} as it stands in the sources file.
        QVERIFY(!run.out.contains("t0ps3cret"));
        QVERIFY(!run.err.contains("t0ps3cret"));
        if (fetched) {
            QVERIFY(run.out.startsWith(
                u"Keyed: %1/q/{symbol}?token={key}\n"_s.arg(m_server->Base()).toUtf8()));
            QCOMPARE(m_server->Requests().first(), u"/q/IBM?token=t0ps3cret"_s);
        } else {
            QVERIFY(run.err.contains("chmod 600"));
            // A key file with the wrong mode stops the run before anything is sent.
            QCOMPARE(m_server->Requests(), QStringList());
        }
    }

    void sourceProblems_data() {
        QTest::addColumn<QString>("sources");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // An empty text stands for having no sources file at all.
        QTest::newRow("no sources file")
            << QString() << QStringList{u"fetch-quotes"_s} << u"no quote source is set up"_s;
        QTest::newRow("unknown name")
            << u"[A]\nurl = http://127.0.0.1:1/{symbol}\nanswers = list\n"_s
            << QStringList{u"fetch-quotes"_s, u"--source"_s, u"B"_s}
            << u"names no quote source \"B\""_s;
        // A placeholder in the host part makes the entry unusable, so the run ends with the same
        // message as when no source exists.
        QTest::newRow("symbol in the host")
            << u"[A]\nurl = http://{symbol}.example/\nanswers = list\n"_s
            << QStringList{u"fetch-quotes"_s} << u"no quote source is set up"_s;
        QTest::newRow("key without a key file")
            << u"[A]\nurl = http://127.0.0.1:1/{symbol}?k={key}\nanswers = list\n"_s
            << QStringList{u"fetch-quotes"_s} << u"holds no key for the quote source \"A\""_s;
    }
    void sourceProblems() {
        QFETCH(QString, sources);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // init() has already written a working source, which would hide the problem in the row
        // that needs no file.
        QFile::remove(QuoteSourcesPath(m_home->Home()));
        if (!sources.isEmpty())
            WriteSources(sources);
        const ToolRun run = m_home->Run(arguments);
        QCOMPARE(run.exitStatus, 1);
        QVERIFY2(run.err.contains(error.toUtf8()), run.err.constData());
        QCOMPARE(m_server->Requests(), QStringList());
    }

    // The program itself, which has no application object of its own for a
    // command: the fetch makes one for its events.
    void theProgramFetches() {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_RUNTIME_DIR"_s, m_runtime.path());
        program.setProcessEnvironment(environment);
        // The child process reads the real clock, not the environment set in init(). The test
        // therefore checks the quote whose date comes from the answer, not the one that would be
        // dated today.
        program.start(QStringLiteral(TALLYPORT_EXECUTABLE),
                      {u"fetch-quotes"_s, u"--dry-run"_s, u"--home"_s, m_home->Home()});
        QVERIFY(program.waitForStarted());
        // The server answers from this event loop while the program runs.
        QTRY_COMPARE_WITH_TIMEOUT(program.state(), QProcess::NotRunning, 30000);
        QCOMPARE(program.exitCode(), 0);
        const QByteArray out = program.readAllStandardOutput();
        QVERIFY2(out.contains("IBM updated: $45.25 of 2027-01-02\n"), out.constData());
        QVERIFY(out.endsWith("Dry run: nothing was written.\n"));
    }

    // Needs no files or server. The word after --source is its value, even with a space in it, and
    // the remaining word becomes the file. --source is refused for import-quotes, while --dry-run
    // is accepted by both commands.
    void parsing() {
        const CommandLine line = ParseCommandLine(
            {u"fetch-quotes"_s, u"--dry-run"_s, u"--source"_s, u"My source"_s, u"x.wat"_s});
        QCOMPARE(line.error, QString());
        QCOMPARE(line.command, Command::FetchQuotes);
        QVERIFY(line.dryRun);
        QCOMPARE(line.quoteSource, u"My source"_s);
        QCOMPARE(line.file, u"x.wat"_s);
        QVERIFY(ParseCommandLine({u"import-quotes"_s, u"--source"_s, u"A"_s, u"q.txt"_s})
                    .error.contains(u"belongs to fetch-quotes"_s));
        QCOMPARE(ParseCommandLine({u"import-quotes"_s, u"--dry-run"_s, u"q.txt"_s}).error,
                 QString());
    }

private:
    QString DataPath() const { return m_home->Path(u"Port.wat"_s); }
    QString DatabasePath() const { return SymbolDatabasePath(m_home->Home()); }
    // Replaces the sources file. A failed QVERIFY here marks the test as failed but returns only
    // from this helper, so the calling test carries on.
    void WriteSources(const QString& text) const {
        QVERIFY(WriteAll(QuoteSourcesPath(m_home->Home()), text.toUtf8()));
    }

    // Lives as long as the test object, because the environment variable set in initTestCase()
    // points to it throughout. The home and the server below are replaced for each test.
    QTemporaryDir m_runtime;
    std::unique_ptr<BatchHome> m_home;
    std::unique_ptr<QuoteServer> m_server;
};

QTEST_GUILESS_MAIN(TestBatchFetchQuotes)
#include "test_batch_fetch_quotes.moc"
