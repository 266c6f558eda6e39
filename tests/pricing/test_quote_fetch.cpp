// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTcpServer>
#include <QtTest>

#include "pricing/quote_fetch.h"
#include "pricing/symbol_database.h"
#include "quote_server.h"
#include "system/http_client.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The answers of these tests' server: "PRICE DATE", or "NONE" for a symbol
// the source does not know; anything else is unreadable. (The program's
// reader of real answers has tests of its own.)
AnswerPrice TestReader(const QByteArray& body, const QString&, QuoteAnswerKind) {
    // Until a branch sets it, the result stands for an unreadable answer: the "not a price" branch
    // fills in the problem alone, and outcomes() expects Unreadable for it.
    AnswerPrice read;
    if (body == "NONE") {
        read.result = AnswerPrice::Result::NoSuchSymbol;
        return read;
    }
    // "45.25 2027-01-02" gives the price as word 0 and the date as word 1. value() returns an
    // empty array past the end, so "41.875" alone yields an invalid date, which the fetch replaces
    // with its own day.
    const QList<QByteArray> words = body.split(' ');
    bool number = false;
    const double price = words.value(0).toDouble(&number);
    if (!number) {
        read.problem = u"not a price"_s;
        return read;
    }
    read.result = AnswerPrice::Result::Price;
    read.price = Money::fromReal(price);
    read.date = QDate::fromString(QString::fromLatin1(words.value(1)), Qt::ISODate);
    return read;
}

QuoteServer::Answer Body(const QByteArray& body) {
    QuoteServer::Answer answer;
    answer.body = body;
    return answer;
}

// The location matters for the 3xx answers, where it is the address the client is sent on to; the
// other callers leave it empty.
QuoteServer::Answer Status(int status, const QByteArray& location = {}) {
    QuoteServer::Answer answer;
    answer.status = status;
    answer.location = location;
    return answer;
}

// One day after the dates in the answers, so a date read from an answer cannot be mistaken for one
// filled in by the fetch.
const QDate Today(2027, 1, 3);

} // namespace

// Runs QuoteFetch through a real QtHttpClient against a small HTTP server in the same process, and
// then checks ReadQuoteAnswer on its own. A test first tells the server what to answer for each
// path, then starts the fetch and lets the QTRY macros run the event loop until client and server
// are done. Results are looked up by position, in the order the symbols were given. Answers marked
// as held stay open until the server's Release, which lets a test look at a fetch halfway.
class TestQuoteFetch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The server is on 127.0.0.1: no proxy of the environment may stand
        // between.
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }

    // Runs before each test and each data row, so the request log and the held and most-at-once
    // counts start afresh.
    void init() {
        m_server = std::make_unique<QuoteServer>();
        QVERIFY(m_server->Listen());
    }

    // Every outcome a symbol can have, each from what the server does.
    void outcomes() {
        // Small enough to overstep cheaply: BIG is 1001 bytes, one over, and ENDLESS is 5000.
        const qint64 cap = 1000;
        m_server->SetAnswer(u"/q/IBM"_s, Body("45.25 2027-01-02"));
        m_server->SetAnswer(u"/q/KO"_s, Body("41.875"));
        m_server->SetAnswer(u"/q/NONE"_s, Body("NONE"));
        m_server->SetAnswer(u"/q/GONE"_s, Status(410));
        m_server->SetAnswer(u"/q/E500"_s, Status(500));
        m_server->SetAnswer(u"/q/E403"_s, Status(403));
        m_server->SetAnswer(u"/q/BAD"_s, Body("<html>oops</html>"));
        // The first 6 bytes are "12.5 2", whose first word TestReader would accept as a price.
        // Unreadable therefore has to come from the answer being cut short, not from its text.
        QuoteServer::Answer cut = Body("12.5 2027-01-02 and much more to come");
        cut.cutAfter = 6;
        m_server->SetAnswer(u"/q/CUT"_s, cut);
        m_server->SetAnswer(u"/q/BIG"_s, Body(QByteArray(cap + 1, '1')));
        // Without an announced length the size shows only as the bytes arrive, so the limit has to
        // hold while reading and not just against a header.
        QuoteServer::Answer endless = Body(QByteArray(cap * 5, '2'));
        endless.withoutLength = true;
        m_server->SetAnswer(u"/q/ENDLESS"_s, endless);
        // Without a length only the end of the connection ends an answer:
        // one whose last line is not ended may have lost its last digits.
        QuoteServer::Answer open = Body("12.5 2027-01-02");
        open.withoutLength = true;
        m_server->SetAnswer(u"/q/OPEN"_s, open);
        QuoteServer::Answer ended = Body("12.5 2027-01-02\n");
        ended.withoutLength = true;
        m_server->SetAnswer(u"/q/ENDED"_s, ended);
        // TestReader reports this as a price of 0, so it is the fetch itself that has to turn it
        // down.
        QuoteServer::Answer zero = Body("0 2027-01-02");
        m_server->SetAnswer(u"/q/ZERO"_s, zero);
        // The location is a bare path, to be resolved against the address asked; MOVED then ends
        // with IBM's price. FTP and FILE below are redirects that leave HTTP, and those are not
        // followed.
        m_server->SetAnswer(u"/q/MOVED"_s, Status(302, "/q/IBM"));
        m_server->SetAnswer(u"/q/LOOP"_s, Status(301, "/q/LOOP"));
        m_server->SetAnswer(u"/q/FTP"_s, Status(302, "ftp://127.0.0.1/x"));
        m_server->SetAnswer(u"/q/FILE"_s, Status(307, "file:///etc/passwd"));

        // The order matters, since the checks below pick results by index: 0 is IBM, 1 is KO, 5 is
        // E500. No answer was set for MISSING, so it shows what the server's reply to an unknown
        // path leads to.
        const QList<std::pair<QString, FetchOutcome>> expected{
            {u"IBM"_s, FetchOutcome::Updated},        {u"KO"_s, FetchOutcome::Updated},
            {u"MISSING"_s, FetchOutcome::NotFound},   {u"NONE"_s, FetchOutcome::NotFound},
            {u"GONE"_s, FetchOutcome::NotFound},      {u"E500"_s, FetchOutcome::Refused},
            {u"E403"_s, FetchOutcome::Refused},       {u"BAD"_s, FetchOutcome::Unreadable},
            {u"CUT"_s, FetchOutcome::Unreadable},     {u"BIG"_s, FetchOutcome::Unreadable},
            {u"ENDLESS"_s, FetchOutcome::Unreadable}, {u"ZERO"_s, FetchOutcome::Unreadable},
            {u"MOVED"_s, FetchOutcome::Updated},      {u"LOOP"_s, FetchOutcome::Refused},
            {u"FTP"_s, FetchOutcome::Refused},        {u"FILE"_s, FetchOutcome::Refused},
            {u".."_s, FetchOutcome::Refused},         {u"OPEN"_s, FetchOutcome::Unreadable},
            {u"ENDED"_s, FetchOutcome::Updated},
        };
        QStringList symbols;
        for (const auto& [symbol, outcome] : expected)
            symbols.append(symbol);
        QtHttpClient client;
        FetchLimits limits;
        limits.maxBytes = cap;
        const QuoteSource source{u"Local"_s, m_server->Base() + u"/q/{symbol}"_s,
                                 QuoteAnswerKind::PriceList, 15, 6};
        QuoteFetch fetch(client, source, QString(), symbols, Today, limits, TestReader);
        QStringList started;
        // Set before Start, so that no request can begin unseen; the count of started symbols is
        // compared below.
        fetch.Watch({.started = [&](const QuoteFetch&, const QString& s) { started.append(s); },
                     .ended = {},
                     .finished = {}});
        fetch.Start();
        // The macro keeps the event loop running while it waits, which both the client and the
        // server need to make progress. The limit covers all 19 symbols together.
        QTRY_VERIFY_WITH_TIMEOUT(fetch.Finished(), 20000);
        QCOMPARE(fetch.Ended(), static_cast<int>(expected.size()));
        for (int i = 0; i < expected.size(); ++i) {
            const SymbolFetch& result = fetch.Results()[i];
            QCOMPARE(result.symbol, expected[i].first);
            // Not a QCOMPARE, because the failure message should name the symbol and its outcome
            // rather than two numbers.
            if (result.outcome != expected[i].second)
                QFAIL(qPrintable(u"%1: %2"_s.arg(SymbolFetchText(result),
                                                 FetchOutcomeText(expected[i].second))));
        }
        // The price and the date the answer gives, else the day of the fetch.
        QCOMPARE(fetch.Results()[0].price, Money::fromReal(45.25));
        QCOMPARE(fetch.Results()[0].date, QDate(2027, 1, 2));
        QCOMPARE(fetch.Results()[1].date, Today);
        QCOMPARE(SymbolFetchText(fetch.Results()[0]), u"IBM updated: $45.25 of 2027-01-02"_s);
        QCOMPARE(SymbolFetchText(fetch.Results()[5]), u"E500 refused (HTTP 500)"_s);
        // No request for the symbol that cannot be an address; the loop ends
        // after the redirects allowed.
        QCOMPARE(started.size(), expected.size() - 1);
        // The first request plus one for each redirect allowed. The limits of this fetch change
        // maxBytes alone, so the default count applies.
        QCOMPARE(m_server->Requests().count(u"/q/LOOP"_s), 1 + FetchLimits().maxRedirects);
        QVERIFY(!m_server->Requests().contains(u"/q/.."_s));
        QCOMPARE(FetchSummaryText(fetch.Results()),
                 u"4 updated, 3 not found, 6 refused, 6 unreadable answer"_s);
    }

    // An answer held until the test ends: only the request's time ends it.
    void slowAnswerTimesOut() {
        QuoteServer::Answer slow = Body("1");
        slow.hold = true;
        m_server->SetAnswer(u"/q/SLOW"_s, slow);
        QtHttpClient client;
        FetchLimits limits;
        // Short to keep the test quick; the outcome's text gives it in seconds, 50 ms as 0.05 s.
        limits.timeoutMs = 50;
        const QuoteSource source{u"Local"_s, m_server->Base() + u"/q/{symbol}"_s,
                                 QuoteAnswerKind::PriceList, 15, 6};
        QuoteFetch fetch(client, source, QString(), {u"SLOW"_s}, Today, limits, TestReader);
        fetch.Start();
        QTRY_VERIFY(fetch.Finished());
        QCOMPARE(fetch.Results()[0].outcome, FetchOutcome::TimedOut);
        QCOMPARE(SymbolFetchText(fetch.Results()[0]),
                 u"SLOW timed out (no answer within 0.05 s)"_s);
    }

    // The proxy the environment names carries the request: the proxy here
    // is the test's server, so the source's own host is never reached.
    void systemProxyIsHonoured() {
        m_server->SetAnswer(u"/q/IBM"_s, Body("45.25"));
        // Set before the client is made, so the client finds it however early it looks at the
        // environment.
        qputenv("http_proxy", m_server->Base().toUtf8());
        QtHttpClient client;
        // The .invalid domain is reserved and never resolves, so an answer can come through the
        // proxy alone.
        const QuoteSource source{u"Far"_s, u"http://quotes.invalid/q/{symbol}"_s,
                                 QuoteAnswerKind::PriceList, 15, 6};
        QuoteFetch fetch(client, source, QString(), {u"IBM"_s}, Today, {}, TestReader);
        fetch.Start();
        QTRY_VERIFY(fetch.Finished());
        // Cleared before the compares: a failing compare returns at once and would leave the proxy
        // set for the tests that follow.
        qunsetenv("http_proxy");
        QCOMPARE(fetch.Results()[0].outcome, FetchOutcome::Updated);
        // A proxy is sent the whole address in the request line, where a server asked directly
        // sees just the path.
        QCOMPARE(m_server->Requests(), QStringList{u"http://quotes.invalid/q/IBM"_s});
    }

    // At most the limit at once; a slow answer holds up only itself.
    void severalAtOnceAndSlowAnswers() {
        QuoteServer::Answer held = Body("10");
        held.hold = true;
        QStringList symbols;
        for (int i = 0; i < 10; ++i) {
            symbols.append(u"S%1"_s.arg(i));
            m_server->SetAnswer(u"/S%1"_s.arg(i), held);
        }
        // Replaces the held answer the loop set for S9, leaving nine held answers, S0 to S8.
        m_server->SetAnswer(u"/S9"_s, Body("20"));
        QtHttpClient client;
        FetchLimits limits;
        limits.concurrent = 4;
        const QuoteSource source{u"Local"_s, m_server->Base() + u"/{symbol}"_s,
                                 QuoteAnswerKind::PriceList, 15, 6};
        QuoteFetch fetch(client, source, QString(), symbols, Today, limits, TestReader);
        fetch.Start();
        QTRY_COMPARE(m_server->Held(), 4);
        // Releases the answers held now; later requests are held again. With four at once the
        // rounds are S0 to S3, S4 to S7, then S8 and S9.
        m_server->Release();
        QTRY_COMPARE(m_server->Held(), 4);
        // The last round: S8 held, S9 answered at once, while S8 waits.
        m_server->Release();
        // Eight from the two released rounds plus S9. S8 still counts as Waiting although its
        // request is open.
        QTRY_COMPARE(fetch.Ended(), 9);
        QCOMPARE(fetch.Results()[9].outcome, FetchOutcome::Updated);
        QCOMPARE(fetch.Results()[8].outcome, FetchOutcome::Waiting);
        QCOMPARE(m_server->Held(), 1);
        m_server->Release();
        QTRY_VERIFY(fetch.Finished());
        // The peak over the whole run, which would show a brief excess that the checks of Held()
        // could miss.
        QCOMPARE(m_server->MostAtOnce(), 4);
        QCOMPARE(FetchSummaryText(fetch.Results()), u"10 updated"_s);
    }

    // With two at once, A and B are being asked and C is still queued when the cancel comes, so
    // both states are covered.
    void cancelEndsEverySymbolAtOnce() {
        QuoteServer::Answer held = Body("10");
        held.hold = true;
        for (const QString& s : {u"A"_s, u"B"_s, u"C"_s})
            m_server->SetAnswer(u"/"_s + s, held);
        QtHttpClient client;
        FetchLimits limits;
        limits.concurrent = 2;
        const QuoteSource source{u"Local"_s, m_server->Base() + u"/{symbol}"_s,
                                 QuoteAnswerKind::PriceList, 15, 6};
        QuoteFetch fetch(client, source, QString(), {u"A"_s, u"B"_s, u"C"_s}, Today, limits,
                         TestReader);
        int finished = 0;
        fetch.Watch(
            {.started = {}, .ended = {}, .finished = [&](const QuoteFetch&) { ++finished; }});
        fetch.Start();
        QTRY_COMPARE(m_server->Held(), 2);
        // The fetch has to be over when Cancel returns: the checks below run without the event
        // loop in between, and the finished handler must have been called exactly once.
        fetch.Cancel();
        QVERIFY(fetch.Finished());
        QCOMPARE(finished, 1);
        for (const SymbolFetch& result : fetch.Results())
            QCOMPARE(result.outcome, FetchOutcome::Cancelled);
        // What the server answers now changes nothing, and C never asked.
        m_server->Release();
        // Gives late answers time to arrive, so that a second finished call or a changed outcome
        // would show.
        QTest::qWait(50);
        QCOMPARE(finished, 1);
        QCOMPARE(fetch.Results()[0].outcome, FetchOutcome::Cancelled);
        QCOMPARE(m_server->Requests().size(), 2);
    }

    // A connection that fails before any HTTP status counts as Refused too, like a status of 500;
    // the detail tells them apart.
    void noServerIsRefused() {
        // A port nobody listens on: taken, then given back.
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
        const quint16 port = taken.serverPort();
        taken.close();
        QtHttpClient client;
        const QuoteSource source{u"Local"_s, u"http://127.0.0.1:%1/{symbol}"_s.arg(port),
                                 QuoteAnswerKind::PriceList, 15, 6};
        QuoteFetch fetch(client, source, QString(), {u"IBM"_s}, Today, {}, TestReader);
        fetch.Start();
        QTRY_VERIFY(fetch.Finished());
        QCOMPARE(fetch.Results()[0].outcome, FetchOutcome::Refused);
        QCOMPARE(fetch.Results()[0].detail, u"the connection was refused"_s);
    }

    // The key goes to the server, never into what the outcome says.
    void keyReachesTheServerOnly() {
        // A failure is chosen on purpose, since its text describes what went wrong and that is
        // where the address, key included, could slip in.
        m_server->SetAnswer(u"/IBM"_s, Status(500));
        QtHttpClient client;
        const QuoteSource source{u"Local"_s, m_server->Base() + u"/{symbol}?token={key}"_s,
                                 QuoteAnswerKind::PriceList, 15, 6};
        QuoteFetch fetch(client, source, u"s3cret"_s, {u"IBM"_s}, Today, {}, TestReader);
        fetch.Start();
        QTRY_VERIFY(fetch.Finished());
        QCOMPARE(m_server->Requests(), QStringList{u"/IBM?token=s3cret"_s});
        QVERIFY(!SymbolFetchText(fetch.Results()[0]).contains(u"s3cret"_s));
    }

    // The program's reader of real answers, on the CSV price readers.
    void answerReader_data() {
        QTest::addColumn<bool>("history");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("lines");
        const auto price = int(AnswerPrice::Result::Price);
        const auto none = int(AnswerPrice::Result::NoSuchSymbol);
        const auto bad = int(AnswerPrice::Result::Unreadable);
        // KO comes first and the symbol is in lower case, so the reader has to search by symbol
        // and ignore case. Just the matching line is kept, hence 1.
        QTest::newRow("list, its line in another case")
            << false
            << QByteArray("Symbol,Price,Date\nko,41.875,2027-01-02\nibm,45.25,2027-01-02\n")
            << price << u"45.25"_s << QDate(2027, 1, 2) << 1;
        // Semicolons between the fields leave the comma free as the decimal sign, and Close serves
        // as the price column.
        QTest::newRow("list without a date") << false << QByteArray("Symbol;Close\nIBM;45,25\n")
                                             << price << u"45.25"_s << QDate() << 1;
        // A list that lacks the symbol means the source does not know it. The next row names the
        // symbol but has no price for it, which is unreadable instead.
        QTest::newRow("list without the symbol") << false << QByteArray("Symbol,Price\nKO,41.875\n")
                                                 << none << QString() << QDate() << 0;
        QTest::newRow("list, the symbol without a price")
            << false << QByteArray("Symbol,Price\nIBM,N/A\n") << bad << QString() << QDate() << 0;
        // Both days are kept as lines, and the price is the close of the latest day: 2.5 of 2
        // January. The row after it turns the order round and expects the same, so the date
        // decides and not the position.
        QTest::newRow("history, oldest first")
            << true
            << QByteArray("Date,Open,High,Low,Close,Volume\n2027-01-01,1,2,1,1.5,10\n"
                          "2027-01-02,1.5,3,1,2.5,10\n")
            << price << u"2.5"_s << QDate(2027, 1, 2) << 2;
        QTest::newRow("history, newest first")
            << true
            << QByteArray("Date,Open,High,Low,Close,Volume\n2027-01-02,1.5,3,1,2.5,10\n"
                          "2027-01-01,1,2,1,1.5,10\n")
            << price << u"2.5"_s << QDate(2027, 1, 2) << 2;
        QTest::newRow("history asked, a list came")
            << true << QByteArray("Symbol,Price\nIBM,45.25\n") << bad << QString() << QDate() << 0;
        QTest::newRow("an error page")
            << false << QByteArray("<html><body>Service unavailable</body></html>") << bad
            << QString() << QDate() << 0;
        QTest::newRow("empty") << true << QByteArray() << bad << QString() << QDate() << 0;
    }
    void answerReader() {
        QFETCH(bool, history);
        QFETCH(QByteArray, body);
        QFETCH(int, result);
        QFETCH(QString, price);
        QFETCH(QDate, date);
        QFETCH(int, lines);
        const AnswerPrice read = ReadQuoteAnswer(
            body, u"IBM"_s, history ? QuoteAnswerKind::PriceHistory : QuoteAnswerKind::PriceList);
        QCOMPARE(int(read.result), result);
        // Checked before the early return, so the rows that give no price also prove that no lines
        // are left over.
        QCOMPARE(read.lines.size(), lines);
        if (read.result != AnswerPrice::Result::Price)
            return;
        QCOMPARE(read.price, Money::fromReal(price.toDouble()));
        QCOMPARE(read.date, date);
    }

private:
    // Replaced by init(), which destroys the server of the test before it.
    std::unique_ptr<QuoteServer> m_server;
};

QTEST_GUILESS_MAIN(TestQuoteFetch)
#include "test_quote_fetch.moc"
