// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "app/portfolio_model.h"
#include "file_contents.h"
#include "pricing/price_csv_reader.h"
#include "pricing/price_history.h"
#include "pricing/price_store.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"

using namespace Qt::Literals::StringLiterals;

// The store a window calls (a quote source's fetch, say) against the
// commands' store on the same files.
namespace {

// One day after the date KO's quote carries (2027-01-04), so a date taken from a quote and a date
// filled in from the run can be told apart in the history.
const QDate Today(2027, 1, 5);
const QDateTime Now(Today, QTime(9, 30), Qt::UTC);

InvestmentRecord Holding(const QString& symbol) {
    InvestmentRecord record =
        TestInvestment({.name = symbol, .shares = 10, .buy = QDate(2026, 1, 5), .buyPrice = 40});
    record.Symbol = symbol;
    return record;
}

// A home with a symbol database of KO and MSFT and a data file holding both.
struct Home {
    QTemporaryDir dir;
    QString data() const { return dir.filePath(u"Stocks.Wat"_s); }
    // KO is written first in both files, so it is symbol 1 and record 1 when a test reads them
    // back. The chain stops at the first write that fails and returns false, so the tests check it
    // before opening anything.
    bool Fill() const {
        return dir.isValid() &&
               WriteAll(data(), DataFileBytes({Holding(u"KO"_s), Holding(u"MSFT"_s)})) &&
               WriteAll(SymbolDatabasePath(dir.path()),
                        EncodeSymbolRecord(NewSymbolRecord(u"KO"_s)) +
                            EncodeSymbolRecord(NewSymbolRecord(u"MSFT"_s)));
    }
};

// What a quote source got: KO dated, MSFT without a date, GE not held.
QuoteFileReading Fetched() {
    return ReadPriceFileLines(
        {u"Symbol,Price,Date"_s, u"KO,62.15,2027-01-04"_s, u"MSFT,421.5,"_s, u"GE,160,"_s});
}

const PriceOrigin Source{PriceSource::Fetch, u"Local quotes"_s};

} // namespace

// Feeds the same fetched quotes to StorePricesInPortfolio, which works on an open model and
// database, and to StorePricesInFiles, which is given paths, and compares what lands on disk.
// Quotes, origin, day and clock are passed in as fixed values, so symbol files, data files and
// exported histories can be compared byte for byte. The second test runs the portfolio store where
// nothing may be stored and compares the files with copies read beforehand.
class TestPriceStore : public QObject {
    Q_OBJECT

private slots:
    void windowStoreLeavesWhatTheCommandsStoreLeaves() {
        Home window;
        Home command;
        QVERIFY(window.Fill() && command.Fill());
        PortfolioModel portfolio;
        QVERIFY(portfolio.OpenActiveDataFile(window.data()));
        SymbolDatabase database(SymbolDatabasePath(window.dir.path()));
        QVERIFY(database.OpenSymbolDatabase());
        LongTask task;
        const PriceStoreRun stored = StorePricesInPortfolio(portfolio, database, window.dir.path(),
                                                            Fetched(), Source, Today, Now, task);
        QVERIFY2(stored.import.result, qPrintable(stored.import.result.error));
        QVERIFY(stored.history);
        // Three lines carry a price, but GE has no symbol record, so two match and two prices are
        // added to the history.
        QCOMPARE(stored.import.symbolsFound, 3);
        QCOMPARE(stored.import.symbolsMatched, 2);
        QCOMPARE(stored.import.recordsUpdated, 2);
        QCOMPARE(stored.historyAdded, 2);
        const PriceStoreRun filed = StorePricesInFiles(command.dir.path(), command.data(),
                                                       Fetched(), Source, Today, Now, false, task);
        QVERIFY(filed.import.result);

        QCOMPARE(ReadAll(SymbolDatabasePath(window.dir.path())),
                 ReadAll(SymbolDatabasePath(command.dir.path())));
        QCOMPARE(ReadAll(window.data()), ReadAll(command.data()));
        // Equal files could still be equally wrong, so the values are checked too. The comment
        // names the day of the run, while the date fields keep the quote's own day, 4 January.
        const SymbolRecord ko = *database.ReadSymbol(1);
        QCOMPARE(ko.Comment, u"Updated Online from: Local quotes on:  1/5/2027"_s);
        QCOMPARE(QDate(ko.PriceYear, ko.PriceMonth, ko.PriceDay), QDate(2027, 1, 4));
        // The open model has to show the new price as well, not just the file under it.
        QCOMPARE(portfolio.ReadRecord(1)->CurrentPrice, Money::fromReal(62.15));
        QByteArray windowHistory;
        QByteArray commandHistory;
        QVERIFY(ExportPriceHistory(window.dir.path(), {}, windowHistory));
        QVERIFY(ExportPriceHistory(command.dir.path(), {}, commandHistory));
        QCOMPARE(windowHistory, commandHistory);
        QCOMPARE(QString::fromUtf8(windowHistory),
                 u"Symbol,Date,Price,High,Low,Source,Origin,Learnt\n"
                 u"KO,2027-01-04,62.1500,,,fetch,Local quotes,2027-01-05T09:30:00Z\n"
                 u"MSFT,2027-01-05,421.5000,,,fetch,Local quotes,2027-01-05T09:30:00Z\n"_s);
    }

    // Nothing matched, or a cancel before the lines: no file and no history
    // is written.
    void nothingStoredWritesNothing_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("no match") << false;
        QTest::newRow("cancelled") << true;
    }
    void nothingStoredWritesNothing() {
        QFETCH(bool, cancel);
        Home home;
        QVERIFY(home.Fill());
        const QByteArray symbols = ReadAll(SymbolDatabasePath(home.dir.path()));
        const QByteArray records = ReadAll(home.data());
        PortfolioModel portfolio;
        QVERIFY(portfolio.OpenActiveDataFile(home.data()));
        SymbolDatabase database(SymbolDatabasePath(home.dir.path()));
        QVERIFY(database.OpenSymbolDatabase());
        LongTask task;
        if (cancel)
            task.RequestCancel();
        // The cancelled row uses quotes that would match, so only the cancel can account for the
        // unchanged files. In the other row GE has no record to land in.
        const QuoteFileReading quotes =
            cancel ? Fetched() : ReadPriceFileLines({u"Symbol,Price"_s, u"GE,160"_s});
        const PriceStoreRun stored = StorePricesInPortfolio(portfolio, database, home.dir.path(),
                                                            quotes, Source, Today, Now, task);
        // Compared with the flag so that one line covers both rows: Cancelled after a cancel, some
        // other code when nothing matched.
        QCOMPARE(stored.import.result.code == FileCode::Cancelled, cancel);
        QCOMPARE(ReadAll(SymbolDatabasePath(home.dir.path())), symbols);
        QCOMPARE(ReadAll(home.data()), records);
        QVERIFY(!QFileInfo::exists(QDir(home.dir.path()).filePath(u"tallyport.sqlite"_s)));
    }
};

QTEST_GUILESS_MAIN(TestPriceStore)
#include "test_price_store.moc"
