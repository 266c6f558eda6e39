// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include "app/command_line.h"
#include "app/export_formats.h"
#include "file_contents.h"
#include "record_builders.h"

using namespace Qt::StringLiterals;

// Checks the two CSV exports, one line per record for a spreadsheet and one line per purchase or
// sale for portfolio trackers, from single lines up to a whole file. Small builder functions make
// one record of each kind, and the table tests compare the exact text made from it. Further tests
// cover date order, the choice of ticker and the command line options. The last one exports 500
// records in both shapes and lets a Python script read them. The macro on this line lets the
// record type serve as a column of a test table.
Q_DECLARE_METATYPE(InvestmentRecord)

namespace {

// The days held of an open record run up to this day: a purchase of 1993-01-04 gives 393 in the
// tables below, a short sale of 1993-04-04 gives 303.
const QDate Today(1994, 2, 1);

// The five kinds of record, with a symbol, a price date and a yield.
InvestmentRecord Priced(InvestmentRecord record) {
    record.Symbol = u"ACME"_s;
    record.PriceYear = 1994;
    record.PriceMonth = 1;
    record.PriceDay = 28;
    // A fraction, not a percentage: the spreadsheet line shows it times 100, as 1.25.
    record.DividendYield = M(0.0125);
    record.PERatio = 15.5f;
    record.RecordType = u"STK"_s;
    return record;
}

// The empty sell date leaves the purchase open. Its cost is 100 x 10 + 5 = 1005, with the fee
// added.
InvestmentRecord OpenPurchase() {
    return Priced(AcmeTrade(100, QDate(1993, 1, 4), 10, 5, {}, 0, 0, 12));
}
// Only the sell side is filled, which makes this a short sale. Its proceeds are 50 x 20 - 10 =
// 990, with the fee taken off.
InvestmentRecord OpenShort() {
    return Priced(AcmeTrade(50, {}, 0, 0, QDate(1993, 4, 4), 20, 10, 25));
}
// Bought for 1005 and sold for 100 x 12 - 5 = 1195, so the profit is 190, or 18.91 percent of the
// cost, after 182 days.
InvestmentRecord Complete() {
    return Priced(AcmeTrade(100, QDate(1993, 1, 4), 10, 5, QDate(1993, 7, 5), 12, 5));
}
// Sold on April 4 and bought back on September 1. The cost is 50 x 18 + 10 = 910 against proceeds
// of 990, a profit of 80 or 8.79 percent. Days count from purchase to sale, so they come out
// negative here: -150.
InvestmentRecord CoveredShort() {
    return Priced(AcmeTrade(50, QDate(1993, 9, 1), 18, 10, QDate(1993, 4, 4), 20, 10));
}
// Nine million shares at a P/E of 25 million: numbers a shortest float
// text would write with an exponent.
InvestmentRecord Large() {
    InvestmentRecord record = Priced(AcmeTrade(9'000'000, QDate(1993, 1, 4), 1, 0, {}, 0, 0, 2));
    record.PERatio = 25'000'000.0f;
    return record;
}
// Three shares at price 0 without a fee, so the cost is 0. The transaction export makes an inbound
// delivery of this instead of a purchase.
InvestmentRecord Dividend() {
    InvestmentRecord record = Priced(AcmeTrade(3, QDate(1993, 6, 30), 0, 0, {}, 0, 0, 12));
    record.Comment = u"Dividend Paid"_s;
    return record;
}

} // namespace

class TestExportFormats : public QObject {
    Q_OBJECT

private slots:
    void spreadsheet_data();
    void spreadsheet();
    void transactions_data();
    void transactions();
    void transactionsInDateOrder();
    void oneTickerASecurity();
    void commandLineOptions();
    void aSpreadsheetReadsEveryField();
};

void TestExportFormats::spreadsheet_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("open purchase")
        << OpenPurchase()
        << QByteArray("1,Acme Widgets,Purchase,100,1993-01-04,10.0000,5.0000,,,,ACME,12.0000,"
                      "1994-01-28,1.25,15.5,STK,1005.0000,,,,393,\n");
    QTest::newRow("open short sale")
        << OpenShort()
        << QByteArray("1,Acme Widgets,Short sale,50,,,,1993-04-04,20.0000,10.0000,ACME,25.0000,"
                      "1994-01-28,1.25,15.5,STK,,990.0000,,,303,\n");
    QTest::newRow("complete")
        << Complete()
        << QByteArray("1,Acme Widgets,Complete,100,1993-01-04,10.0000,5.0000,1993-07-05,12.0000,"
                      "5.0000,ACME,0.0000,1994-01-28,1.25,15.5,STK,1005.0000,1195.0000,190.0000,"
                      "18.91,182,\n");
    QTest::newRow("covered short")
        << CoveredShort()
        << QByteArray("1,Acme Widgets,Complete,50,1993-09-01,18.0000,10.0000,1993-04-04,20.0000,"
                      "10.0000,ACME,0.0000,1994-01-28,1.25,15.5,STK,910.0000,990.0000,80.0000,"
                      "8.79,-150,\n");
    QTest::newRow("dividend in shares")
        << Dividend()
        << QByteArray("1,Acme Widgets,Purchase,3,1993-06-30,0.0000,0.0000,,,,ACME,12.0000,"
                      "1994-01-28,1.25,15.5,STK,0.0000,,,,216,Dividend Paid\n");
    QTest::newRow("large numbers in plain decimals")
        << Large()
        << QByteArray("1,Acme Widgets,Purchase,9000000,1993-01-04,1.0000,0.0000,,,,ACME,2.0000,"
                      "1994-01-28,1.25,25000000,STK,9000000.0000,,,,393,\n");
}

void TestExportFormats::spreadsheet() {
    QFETCH(InvestmentRecord, record);
    QFETCH(QByteArray, line);
    // The raw comma count checked next matches the fields only because no value in these rows
    // contains a comma.
    QCOMPARE(SpreadsheetCsvLine(1, record, Today), line);
    // As many fields as the header names.
    QCOMPARE(line.count(',') + 0, SpreadsheetCsvHeader().count(','));
}

void TestExportFormats::transactions_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<QByteArray>("lines");
    QTest::newRow("open purchase")
        << OpenPurchase()
        << QByteArray("1993-01-04,Buy,Acme Widgets,ACME,100,1005.0000,5.0000,"
                      "Tallyport record 7: Purchase\n");
    QTest::newRow("open short sale")
        << OpenShort()
        << QByteArray("1993-04-04,Sell,Acme Widgets,ACME,50,990.0000,10.0000,"
                      "Tallyport record 7: Short sale\n");
    QTest::newRow("complete") << Complete()
                              << QByteArray(
                                     "1993-01-04,Buy,Acme Widgets,ACME,100,1005.0000,5.0000,"
                                     "Tallyport record 7: Complete\n"
                                     "1993-07-05,Sell,Acme Widgets,ACME,100,1195.0000,5.0000,"
                                     "Tallyport record 7: Complete\n");
    // The pair the trackers book as a short position: the sale first.
    QTest::newRow("covered short")
        << CoveredShort()
        << QByteArray("1993-04-04,Sell,Acme Widgets,ACME,50,990.0000,10.0000,"
                      "Tallyport record 7: Complete\n"
                      "1993-09-01,Buy,Acme Widgets,ACME,50,910.0000,10.0000,"
                      "Tallyport record 7: Complete\n");
    QTest::newRow("dividend in shares")
        << Dividend()
        << QByteArray("1993-06-30,Delivery (Inbound),Acme Widgets,ACME,3,0.0000,0.0000,"
                      "Tallyport record 7: Purchase\n");
    QTest::newRow("large numbers in plain decimals")
        << Large()
        << QByteArray("1993-01-04,Buy,Acme Widgets,ACME,9000000,9000000.0000,0.0000,"
                      "Tallyport record 7: Purchase\n");
}

void TestExportFormats::transactions() {
    QFETCH(InvestmentRecord, record);
    QFETCH(QByteArray, lines);
    QByteArray got;
    // A record gives one or two transactions. Their lines are joined in the order returned, so the
    // row for the covered short also fixes that its sale comes first.
    for (const Transaction& transaction : TransactionsOf(7, record, u"ACME"_s))
        got += transaction.line;
    QCOMPARE(got, lines);
    QCOMPARE(RecordNumberOfNote(u"Tallyport record 7: Complete"_s), 7);
    // A note that does not follow the export's own wording gives 0, which cannot be a record
    // number, as records count from 1.
    QCOMPARE(RecordNumberOfNote(u"record 7"_s), 0);
}

void TestExportFormats::transactionsInDateOrder() {
    QList<Transaction> all;
    const QList<InvestmentRecord> records{Complete(), OpenShort(), Dividend(), CoveredShort()};
    InvestmentRecord undated = OpenPurchase();
    undated.BuyMonth = 13; // not on the calendar
    for (int n = 0; n < records.size(); ++n)
        all += TransactionsOf(n + 1, records[n], {});
    all += TransactionsOf(5, undated, {});
    // Two sales fall on April 4, from records 2 and 4, and stay in record order. The undated
    // purchase of record 5 goes last, although a plain comparison of QDate values puts an invalid
    // date before the valid ones.
    SortTransactions(all);
    QStringList order;
    for (const Transaction& transaction : all)
        order << (transaction.date.isValid() ? transaction.date.toString(Qt::ISODate) : u"-"_s) +
                     u' ' + transaction.type + u' ' + QString::number(transaction.record);
    QCOMPARE(order, (QStringList{u"1993-01-04 Buy 1"_s, u"1993-04-04 Sell 2"_s,
                                 u"1993-04-04 Sell 4"_s, u"1993-06-30 Delivery (Inbound) 3"_s,
                                 u"1993-07-05 Sell 1"_s, u"1993-09-01 Buy 4"_s, u"- Buy 5"_s}));
}

// One ticker a security, closed records included: their symbol is removed
// once they close, and a symbol the database knows wins over a stale one.
void TestExportFormats::oneTickerASecurity() {
    InvestmentRecord closed = Complete();
    // A symbol made of blanks counts as none, so this first record does not settle the ticker for
    // its name.
    closed.Symbol = u"      "_s;
    InvestmentRecord stale = OpenPurchase();
    stale.Symbol = u"ACM"_s;
    InvestmentRecord other = OpenPurchase();
    other.Name = u"Other Co"_s;
    other.Symbol = u"OTH"_s;
    const QList<InvestmentRecord> records{closed, OpenPurchase(), stale, other};
    // The database knows ACME but not ACM, so ACME wins although the stale record comes later.
    // Other Co keeps OTH, which the database does not know either, because its records offer
    // nothing better.
    const TickerTable known = TickersOf(records, {u"ACME"_s});
    QCOMPARE(known.value(u"Acme Widgets"_s), u"ACME"_s);
    QCOMPARE(known.value(u"Other Co"_s), u"OTH"_s);
    // Without the database the later record's symbol is taken.
    QCOMPARE(TickersOf(records, {}).value(u"Acme Widgets"_s), u"ACM"_s);
}

void TestExportFormats::commandLineOptions() {
    auto parsed = [](const QStringList& arguments) { return ParseCommandLine(arguments); };
    QCOMPARE(parsed({u"export"_s, u"--spreadsheet"_s, u"a.wat"_s}).shape, ExportShape::Spreadsheet);
    QCOMPARE(parsed({u"export"_s, u"--transactions"_s}).shape, ExportShape::Transactions);
    QCOMPARE(parsed({u"export"_s}).shape, ExportShape::Records);
    QCOMPARE(parsed({u"export"_s, u"--spreadsheet"_s, u"--transactions"_s}).error,
             u"export writes either --spreadsheet or --transactions, not both"_s);
    QCOMPARE(parsed({u"export-symbols"_s, u"--spreadsheet"_s}).error,
             u"option '--spreadsheet' belongs to export"_s);
}

// 500 records of every kind, exported both ways, read back by Python's csv
// and date parsers as a spreadsheet would read them.
void TestExportFormats::aSpreadsheetReadsEveryField() {
    QTemporaryDir dir;
    QList<InvestmentRecord> records;
    const QList<InvestmentRecord> kinds{OpenPurchase(), OpenShort(), Complete(), CoveredShort(),
                                        Dividend()};
    // The five kinds take turns, 100 of each. Complete trades and covered shorts give two
    // transactions and the other three kinds one, so the script must count 2 x 200 + 300 = 700.
    for (int n = 0; n < 500; ++n) {
        InvestmentRecord record = kinds[n % kinds.size()];
        record.Name = u"Holding, \"%1\""_s.arg(n + 1); // a comma and quotes to quote
        // Days run from 1 to 28, which each month has. A short sale has no purchase year and keeps
        // day 0, or it would carry part of a date.
        record.BuyDay = record.BuyYear > 0 ? static_cast<qint16>(1 + n % 28) : 0;
        // 7 has no common factor with the 5 kinds, so the large share count reaches each kind in
        // turn.
        if (n % 7 == 0)
            record.Shares = 9'000'000; // written without an exponent too
        records.append(record);
    }
    const QString data = dir.filePath(u"Big.wat"_s);
    WriteAll(data, DataFileBytes(records));
    for (const ExportShape shape : {ExportShape::Spreadsheet, ExportShape::Transactions}) {
        QByteArray csv;
        const CsvExport exported = ExportInvestmentFile(
            data,
            [&csv](const QByteArray& piece) {
                // The output may arrive in several pieces, so each is appended to what came
                // before.
                csv += piece;
                return QString();
            },
            shape, Today);
        QVERIFY2(exported.ok(), qPrintable(exported.error));
        WriteAll(dir.filePath(shape == ExportShape::Spreadsheet ? u"s.csv"_s : u"t.csv"_s), csv);
    }
    QProcess python;
    python.start(u"python3"_s, {QStringLiteral(TALLYPORT_EXPORT_CHECK), dir.filePath(u"s.csv"_s),
                                dir.filePath(u"t.csv"_s), u"500"_s});
    QVERIFY(python.waitForFinished(60'000));
    // The exit code is checked before the output, so that a failed read shows what the script
    // wrote to standard error.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    QCOMPARE(python.readAllStandardOutput(), QByteArray("500 records and 700 transactions read\n"));
}

QTEST_GUILESS_MAIN(TestExportFormats)
#include "test_export_formats.moc"
