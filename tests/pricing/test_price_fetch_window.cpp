// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QListWidget>
#include <QtTest>

#include "desk.h"
#include "file_contents.h"
#include "platform/scripted_platform.h"
#include "pricing/price_fetch_figures.h"
#include "pricing/price_fetch_window.h"
#include "pricing/quote_fetch.h"
#include "pricing/quote_source.h"
#include "pricing/symbol_database.h"
#include "quote_server.h"
#include "record_builders.h"
#include "widgets/button_3d.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the online price fetch from the click on GOFetch to the bytes of the data file and the
// symbol database. A FetchDesk writes the database and a source file that points at its own local
// server; a test then sets the server's answers and the expected messages before it loads and
// drives the window. An answer marked as held stays open until the test releases it, which lets
// the window be looked at in mid-fetch. The fixed clock matters as well: a quote without a date is
// stored under this day.
const QDateTime Now(QDate(2027, 1, 3), QTime(10, 0));

// With hold set, the server counts the request in Held() and sends nothing until Release(), so a
// test decides when the answer arrives.
QuoteServer::Answer Body(const QByteArray& body, bool hold = false) {
    QuoteServer::Answer answer;
    answer.body = body;
    answer.hold = hold;
    return answer;
}

// KO and IBM open, one without a symbol; a source on the test's own server.
struct FetchDesk : Desk {
    // The order of the holdings fixes their place in the data file, which the tests read by
    // offset: KO first, IBM second, the one without a symbol third. MSFT is in the symbol database
    // only, so it is fetched though no holding carries it.
    FetchDesk()
        : Desk({SymbolHolding(u"Coke"_s, u"KO"_s), SymbolHolding(u"Big Blue"_s, u"IBM"_s),
                SymbolHolding(u"Plain"_s, u""_s)},
               Now) {
        WriteAll(SymbolDatabasePath(state.ProgramDir),
                 EncodeSymbolRecord(NewSymbolRecord(u"KO"_s)) +
                     EncodeSymbolRecord(NewSymbolRecord(u"IBM"_s)) +
                     EncodeSymbolRecord(NewSymbolRecord(u"MSFT"_s)));
        // The server has to listen before the source file is written, because its base address
        // goes into the url. Only %1 is replaced there; {symbol} stays in the file for the fetch
        // to fill in.
        QTEST_ASSERT(server.Listen());
        WriteAll(QuoteSourcesPath(state.ProgramDir),
                 u"[Local]\nurl = %1/q/{symbol}\nanswers = list\n"_s.arg(server.Base()).toUtf8());
    }
    QByteArray Database() const { return ReadAll(SymbolDatabasePath(state.ProgramDir)); }

    QuoteServer server;
};

QStringList Items(QWidget& window) {
    auto* list = Find<QListWidget>(window, u"FetchList"_s);
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

} // namespace

class TestPriceFetchWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A proxy set in the environment could draw the requests away from the local server, so
        // the variables go before the first test runs.
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }

    // While a slow answer is awaited the window goes on: it shows the
    // symbol being fetched and the outcomes so far, and Cancel is offered.
    void fetchShowsProgressThenStores() {
        FetchDesk desk;
        desk.server.SetAnswer(u"/q/KO"_s, Body("Symbol,Price,Date\nKO,41.875,2027-01-02\n"));
        // IBM's answer has no date column and is held back. MSFT gets no answer at all, which the
        // server turns into a 404.
        desk.server.SetAnswer(u"/q/IBM"_s, Body("Symbol,Price\nIBM,45.25\n", true));
        PriceFetchWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        // A check that fails inside this lambda leaves the lambda only; the checks after Drive
        // still run.
        Drive(desk.platform, window, [&] {
            QCOMPARE(window.windowTitle(), u"Update Prices Online"_s);
            QCOMPARE(Text(window, u"FetchAddress"_s), desk.server.Base() + u"/q/{symbol}"_s);
            Click(window, u"GOFetch"_s);
            // KO and MSFT may end in either order, so the two outcomes are sorted before they are
            // compared.
            QTRY_COMPARE(Items(window).size(), 2);
            QVERIFY(window.Fetching());
            QStringList ended = Items(window);
            ended.sort();
            QCOMPARE(ended, (QStringList{u"KO updated: $41.875 of 2027-01-02"_s,
                                         u"MSFT not found (HTTP 404)"_s}));
            // Two of the three symbols have ended and IBM is the one still awaited.
            QCOMPARE(Text(window, u"FetchStatus"_s), FetchingText(u"IBM"_s, 2, 3));
            QVERIFY(Find<Button3D>(window, u"CancelFetch"_s)->isEnabled());
            QVERIFY(!Find<Button3D>(window, u"GOFetch"_s)->isEnabled());
            QCOMPARE(desk.server.Held(), 1);
            desk.server.Release();
            // GOFetch is enabled again once the fetch is over, so waiting for it lets the summary
            // and the files be checked without a race.
            QTRY_VERIFY(Find<Button3D>(window, u"GOFetch"_s)->isEnabled());
            // IBM was held, so its outcome comes last. Its quote had no date and takes the
            // clock's, 2027-01-03, where KO keeps the 2027-01-02 of its own answer.
            QCOMPARE(Items(window).last(), u"IBM updated: $45.25 of 2027-01-03"_s);
            QCOMPARE(Text(window, u"FetchSummary"_s), u"2 updated, 1 not found"_s);
            QCOMPARE(Text(window, u"FetchStatus"_s), FetchStoredText(2));
            Click(window, u"ExitCPFetch"_s);
        });
        const QByteArray active = desk.ActiveFileBytes();
        // Records have a fixed length, so KO is the first Length bytes, IBM the next, and all from
        // 2 * Length on must still be the untouched holding without a symbol.
        const InvestmentRecord ko = DecodeInvestmentRecord(active.left(InvestmentRecord::Length));
        QCOMPARE(ko.CurrentPrice, M(41.875));
        QCOMPARE(QDate(ko.PriceYear, ko.PriceMonth, ko.PriceDay), QDate(2027, 1, 2));
        const InvestmentRecord ibm =
            DecodeInvestmentRecord(active.mid(InvestmentRecord::Length, InvestmentRecord::Length));
        QCOMPARE(ibm.CurrentPrice, M(45.25));
        QCOMPARE(QDate(ibm.PriceYear, ibm.PriceMonth, ibm.PriceDay), Now.date());
        QCOMPARE(active.mid(2 * InvestmentRecord::Length),
                 EncodeInvestmentRecord(SymbolHolding(u"Plain"_s, u""_s)));
        // MSFT is the third record of the database; a 404 must leave it as it was created.
        const SymbolRecord msft = DecodeSymbolRecord(desk.Database().mid(2 * SymbolRecord::Length));
        QCOMPARE(msft, NewSymbolRecord(u"MSFT"_s));
        VERIFY_SCRIPT(desk);
    }

    // Cancel, or Esc, ends the fetch at once and stores nothing, not even
    // what had come.
    void cancelStoresNothing_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelStoresNothing() {
        QFETCH(bool, byEscape);
        FetchDesk desk;
        desk.server.SetAnswer(u"/q/KO"_s, Body("Symbol,Price\nKO,41.875\n"));
        desk.server.SetAnswer(u"/q/IBM"_s, Body("Symbol,Price\nIBM,45.25\n", true));
        desk.server.SetAnswer(u"/q/MSFT"_s, Body("Symbol,Price\nMSFT,400\n", true));
        const QByteArray records = desk.ActiveFileBytes();
        const QByteArray symbols = desk.Database();
        PriceFetchWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Click(window, u"GOFetch"_s);
            // Both held requests must have arrived and KO's outcome must be listed, so that the
            // cancel meets one finished symbol and two open ones.
            QTRY_COMPARE(desk.server.Held(), 2);
            QTRY_COMPARE(Items(window).size(), 1);
            if (byEscape)
                window.reject();
            else
                Click(window, u"CancelFetch"_s);
            // Checked without waiting: the fetch has to be over when the cancelling call returns.
            // The first reject() only cancels and leaves the window open; the one at the end
            // closes it.
            QVERIFY(!window.Fetching());
            QVERIFY(window.isVisible());
            QTRY_COMPARE(Text(window, u"FetchStatus"_s), QLatin1String(FetchCancelledText));
            QCOMPARE(Items(window).mid(1), (QStringList{u"IBM cancelled"_s, u"MSFT cancelled"_s}));
            window.reject();
        });
        // KO's price had already come, yet both files must be byte for byte what they were.
        QCOMPARE(desk.ActiveFileBytes(), records);
        QCOMPARE(desk.Database(), symbols);
        VERIFY_SCRIPT(desk);
    }

    // A key others may read is not used: nothing is asked of the source.
    void exposedKeyIsRefused() {
        FetchDesk desk;
        WriteAll(QuoteSourcesPath(desk.state.ProgramDir),
                 u"[Keyed]\nurl = %1/q/{symbol}?k={key}\nanswers = list\n"_s.arg(desk.server.Base())
                     .toUtf8());
        const QString keys = QuoteKeysPath(desk.state.ProgramDir);
        WriteAll(keys, "Keyed = s3cret\n");
        QVERIFY(
            QFile::setPermissions(keys, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QString key;
        // The key reader is asked directly for its error, so the expected message carries the same
        // reason that the window will meet.
        const FileResult read = ReadQuoteKey(desk.state.ProgramDir, u"Keyed"_s, key);
        QVERIFY(!read);
        desk.ExpectMessage(QuoteKeyMessage(read.error), MessageAnswer::OK);
        PriceFetchWindow window(desk.state, desk.platform);
        QVERIFY(window.Load());
        Drive(desk.platform, window, [&] {
            Click(window, u"GOFetch"_s);
            QVERIFY(!window.Fetching());
            window.reject();
        });
        QCOMPARE(desk.server.Requests(), QStringList());
        VERIFY_SCRIPT(desk);
    }

    // The source file written by FetchDesk is removed again, so Load() has to give the message and
    // return false; the window is never driven.
    void withoutASourceItDoesNotOpen() {
        FetchDesk desk;
        QFile::remove(QuoteSourcesPath(desk.state.ProgramDir));
        desk.ExpectMessage(NoQuoteSourceMessage(QuoteSourcesPath(desk.state.ProgramDir), {}),
                           MessageAnswer::OK);
        PriceFetchWindow window(desk.state, desk.platform);
        QVERIFY(!window.Load());
        VERIFY_SCRIPT(desk);
    }
};

QTEST_MAIN(TestPriceFetchWindow)
#include "test_price_fetch_window.moc"
