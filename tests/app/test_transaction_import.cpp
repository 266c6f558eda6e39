// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QTemporaryDir>

#include "app/command_line.h"
#include "app/demo_home.h"
#include "app/export_formats.h"
#include "app/online_facilities.h"
#include "app/transaction_import.h"
#include "core/blank_trimming.h"
#include "file_contents.h"
#include "record_builders.h"
#include "records/investment_terms.h"

using namespace Qt::StringLiterals;

namespace {

// A record as the tables below write it: name, shares, the purchase (date,
// price, fee) and the sale.
QString Described(const InvestmentRecord& r) {
    // A year of 0 marks a side that has not taken place and is written as "-". This is how the
    // tables tell an open lot or an uncovered short sale from a closed one.
    auto side = [](int year, int month, int day, Money price, Money fee) {
        if (year == 0)
            return u"-"_s;
        // A purchase at 10 with a fee of 3 reads "2023-01-05 10.0000+3.0000". The price is per
        // share, while the fee is for the whole record.
        return u"%1 %2+%3"_s.arg(QDate(year, month, day).toString(Qt::ISODate), MoneyCsvText(price),
                                 MoneyCsvText(fee));
    };
    // One call with all four texts fills the places in a single pass, so a "%2" inside a
    // security's name would not be taken for a place.
    return u"%1|%2|%3|%4"_s.arg(
        WithoutTrailingBlanks(r.Name), Real32CsvText(r.Shares),
        side(r.BuyYear, r.BuyMonth, r.BuyDay, r.BuyPrice, r.BuyCommission),
        side(r.SellYear, r.SellMonth, r.SellDay, r.SellPrice, r.SellCommission));
}

// Keeps the plan's order, so a comparison with the result checks the order of the records as well
// as their contents.
QStringList DescribedPlan(const ImportPlan& plan) {
    QStringList described;
    for (const PlannedRecord& planned : plan.records)
        described << Described(planned.record);
    return described;
}

const QByteArray Header = "Date,Type,Security Name,Ticker Symbol,Shares,Value,Fees,Note\n";

// The macro has to be a string literal, because it is joined with "/" at compile time.
QString TestData(const char* name) {
    return QStringLiteral(TALLYPORT_TEST_DATA "/") + QLatin1String(name);
}

// Cuts the bytes of a data file into records of fixed length. The loop condition keeps each slice
// within the content, so empty content gives an empty list and a tail shorter than one record is
// left out.
QList<InvestmentRecord> RecordsOf(const QByteArray& content) {
    QList<InvestmentRecord> records;
    for (qsizetype at = 0; at + InvestmentRecord::Length <= content.size();
         at += InvestmentRecord::Length)
        records << DecodeInvestmentRecord(content.sliced(at, InvestmentRecord::Length));
    return records;
}

} // namespace

// Transactions are read from a CSV or an OFX statement, PlanImport matches them into records, and
// the tests compare the plan with results worked out by hand. The plan sorts its input three ways:
// records to add, transactions already imported, and refused lines. Feeding a plan's records back
// through AppendPlannedRecords and RecordsOf shows whether a second import recognises them. The
// later tests run the same steps through the command line and also check exit status, output and
// the bytes of the data file. One row switches off the global OFX reader, which cleanup() installs
// again after each test.
class TestTransactionImport : public QObject {
    Q_OBJECT

private slots:
    // First in, first out, lot by lot, as a partial sale splits a lot.
    void matching_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QStringList>("records");
        // The value of a purchase includes its fee: (1010 - 10) / 100 = 10 a share. The value of a
        // sale is what is left after the fee: (447 + 3) / 30 = 15. The purchase fee of 10 is split
        // by shares, 3 to the 30 sold and 7 to the 70 still held.
        QTest::newRow("a sale closes part of a lot")
            << QByteArray("2023-01-05,Buy,Acme,ACME,100,1010,10,\n"
                          "2023-06-01,Sell,Acme,ACME,30,447,3,\n")
            << QStringList{u"Acme|30|2023-01-05 10.0000+3.0000|2023-06-01 15.0000+3.0000"_s,
                           u"Acme|70|2023-01-05 10.0000+7.0000|-"_s};
        // The sale price is (1393 + 7) / 70 = 20. The first lot gives all its 50 shares and the
        // second gives 20, so the fee of 7 splits into 5 and 2, and 30 shares of the second lot
        // stay open.
        QTest::newRow("a sale over two lots, the fee shared by shares")
            << QByteArray("2023-01-05,Buy,Acme,ACME,50,500,0,\n"
                          "2023-02-05,Buy,Acme,ACME,50,600,0,\n"
                          "2023-06-01,Sell,Acme,ACME,70,1393,7,\n")
            << QStringList{u"Acme|50|2023-01-05 10.0000+0.0000|2023-06-01 20.0000+5.0000"_s,
                           u"Acme|20|2023-02-05 12.0000+0.0000|2023-06-01 20.0000+2.0000"_s,
                           u"Acme|30|2023-02-05 12.0000+0.0000|-"_s};
        // Matching goes by date and not by place in the file. Taken in file order, the sale would
        // find no shares and become a short sale.
        QTest::newRow("newest first in the file")
            << QByteArray("2023-06-01,Sell,Acme,ACME,50,1000,0,\n"
                          "2023-01-05,Buy,Acme,ACME,50,500,0,\n")
            << QStringList{u"Acme|50|2023-01-05 10.0000+0.0000|2023-06-01 20.0000+0.0000"_s};
        // The short sale is at (490 + 10) / 10 = 50. The first purchase covers 4 shares and takes
        // 4 of the sale's fee; the second covers the other 6 and takes 6. Its remaining 4 shares
        // open an ordinary lot with 4 of its fee of 10.
        QTest::newRow("a sale of shares not held is a short sale, covered later")
            << QByteArray("2023-03-01,Sell,Shorted,SHRT,10,490,10,\n"
                          "2023-05-01,Buy,Shorted,SHRT,4,164,4,\n"
                          "2023-06-01,Buy,Shorted,SHRT,10,410,10,\n")
            << QStringList{u"Shorted|4|2023-05-01 40.0000+4.0000|2023-03-01 50.0000+4.0000"_s,
                           u"Shorted|6|2023-06-01 40.0000+6.0000|2023-03-01 50.0000+6.0000"_s,
                           u"Shorted|4|2023-06-01 40.0000+4.0000|-"_s};
        // The sale bears another name, but its ticker ACME matches "acme", so it closes that lot.
        // The record keeps the name given by the purchase.
        QTest::newRow("securities apart by ticker, case aside")
            << QByteArray("2023-01-05,Buy,Acme Inc,acme,10,100,0,\n"
                          "2023-01-05,Buy,Other,OTH,10,100,0,\n"
                          "2023-02-05,Sell,Acme Widgets,ACME,10,150,0,\n")
            << QStringList{u"Acme Inc|10|2023-01-05 10.0000+0.0000|2023-02-05 15.0000+0.0000"_s,
                           u"Other|10|2023-01-05 10.0000+0.0000|-"_s};
        // A delivery opens a lot just as a purchase does. With a value of 0 the price is 0, which
        // is not a reason to refuse the line.
        QTest::newRow("shares delivered, at their cost")
            << QByteArray("2023-06-30,Delivery (Inbound),Acme,ACME,3,0,0,\n")
            << QStringList{u"Acme|3|2023-06-30 0.0000+0.0000|-"_s};
        // Another tracker's spelling: negative amounts, the export's
        // apostrophe, a byte-order mark is tested by the reader.
        QTest::newRow("negative amounts and a formula-safe name")
            << QByteArray("2023-01-05T00:00,buy,'=1+1,,-10,-100,0,\n")
            << QStringList{u"=1+1|10|2023-01-05 10.0000+0.0000|-"_s};
    }
    // Plans against an empty data file, so no line can be found already imported and no sale can
    // touch a held record.
    void matching() {
        QFETCH(QByteArray, lines);
        QFETCH(QStringList, records);
        const TradeFile file = ReadTransactionsCsv(Header + lines);
        QVERIFY(file.result);
        const ImportPlan plan = PlanImport(file, {});
        QCOMPARE(plan.refused.size(), 0);
        QCOMPARE(DescribedPlan(plan), records);
        // The marker must be set on each new record, the two parts of a split lot included, for
        // the data file to stay in the current format.
        for (const PlannedRecord& planned : plan.records)
            QCOMPARE(planned.record.FormatMarker, InvestmentRecord::CurrentFormatMarker);
    }

    // Each row is a single line that must be refused with exactly this reason, which quotes the
    // offending text where there is some.
    void refusals_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cash dividend") << QByteArray("2023-01-05,Dividend,Acme,ACME,0,12,0,\n")
                                       << u"a cash dividend is income, which no investment record "
                                          "holds"_s;
        QTest::newRow("unknown type") << QByteArray("2023-01-05,Transfer,Acme,ACME,1,12,0,\n")
                                      << u"the type 'Transfer' is none of Buy, Sell and Delivery "
                                         "(Inbound)"_s;
        QTest::newRow("no date") << QByteArray("05/01/2023,Buy,Acme,ACME,1,12,0,\n")
                                 << u"the date '05/01/2023' is no date yyyy-mm-dd from 1900 to "
                                    "2100"_s;
        QTest::newRow("no shares") << QByteArray("2023-01-05,Buy,Acme,ACME,0,12,0,\n")
                                   << u"the shares '0' are no number of shares"_s;
        // Taking the fee out of the value would give a price of (5 - 6) / 1 = -1.
        QTest::newRow("fees above the value") << QByteArray("2023-01-05,Buy,Acme,ACME,1,5,6,\n")
                                              << u"its fees are more than its value"_s;
        // In the table of matching() a sale without shares opens a short sale. Here the data file
        // holds the shares, so the sale is refused: closing the lot would mean changing record 1.
        QTest::newRow("a sale of shares the file holds")
            << QByteArray("2023-06-01,Sell,Held Co,HELD,10,100,0,\n")
            << u"it sells shares of a security that records 1 of the data file hold, which an "
               "import never changes; enter the sale with Edit Data"_s;
    }
    // The same held record is present for each row, though only the row that sells Held Co refers
    // to it.
    void refusals() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, reason);
        const InvestmentRecord held = TestInvestment(
            {.name = u"Held Co"_s, .shares = 10, .buy = QDate(2020, 1, 1), .buyPrice = 5});
        const ImportPlan plan = PlanImport(ReadTransactionsCsv(Header + lines), {held});
        // The refused line must leave no record behind, not even a partly filled one.
        QCOMPARE(plan.records.size(), 0);
        QCOMPARE(plan.refused.size(), 1);
        QCOMPARE(plan.refused.first().line, 2);
        QCOMPARE(plan.refused.first().reason, reason);
        // The reason also has to reach the user, as the end of the last line of the listing.
        QVERIFY(ImportListing(plan).last().endsWith(reason));
    }

    // The reason lists only the columns that were not found. It leaves out the security's name,
    // since the Name column serves for it; the "binary" row of badTransactionFiles_data, which has
    // no such column, shows the longer list.
    void notATransactionsFile() {
        QCOMPARE(ReadTransactionsCsv("Name,Price\nAcme,12\n").result.error,
                 u"its first line names no Date, Type, Shares, Value column, so it is no "
                 "transactions CSV"_s);
        // The quoted field is still open when the content ends, so the whole file is rejected and
        // not just its last line.
        QVERIFY(!ReadTransactionsCsv(Header + "2023-01-05,\"Buy").result);
    }

    // The statement written for the tests, worked out by hand: two lots, a
    // sale of 40 out of the first (its fee of 5 split 2 and 3), a
    // reinvested dividend, a 2 for 1 split of what is held, a short sale
    // and its cover, and a cash dividend no record takes.
    void ofxStatement() {
        const TradeFile file = ReadTradeFile(TestData("Statement.ofx"));
        QVERIFY2(file.result, qPrintable(file.result.error));
        const ImportPlan plan = PlanImport(file, {});
        // Worked through for the first lot: the sale takes 40 shares at the old price of 10 with 2
        // of the fee. The 60 left become 120 at 10 / 2 = 5 in the split, and their fee stays 3
        // because a split costs nothing. The closed part keeps its shares and price from before
        // the split.
        QCOMPARE(DescribedPlan(plan),
                 (QStringList{
                     u"Acme Widgets|40|2023-01-05 10.0000+2.0000|2023-06-01 15.0000+4.0000"_s,
                     u"Acme Widgets|100|2023-03-01 6.0000+5.0000|-"_s,
                     u"Acme Widgets|120|2023-01-05 5.0000+3.0000|-"_s,
                     u"Acme Widgets|4|2023-07-01 7.0000+0.0000|-"_s,
                     u"Shorted Co|30|2023-12-01 40.0000+10.0000|2023-09-05 50.0000+10.0000"_s}));
        QCOMPARE(plan.records.first().record.Symbol, u"ACME"_s);
        // A statement has no useful line numbers, so its transactions are counted instead. The
        // first record comes from two of them, the purchase (1) and the sale (3).
        QVERIFY(ImportListing(plan).first().endsWith(u"(from transactions 1, 3)"_s));
        QCOMPARE(plan.refused.size(), 1);
        QCOMPARE(plan.refused.first().line, 8);
        QVERIFY(plan.refused.first().reason.startsWith(u"a cash dividend"_s));
        // Imported once, the statement's transactions are known by their
        // FITIDs when the same statement comes again.
        QByteArray content;
        // Writes the planned records as data file bytes in memory, which RecordsOf then decodes as
        // if the file had been loaded again.
        AppendPlannedRecords(content, plan);
        const ImportPlan again =
            PlanImport(ReadTradeFile(TestData("Statement.ofx")), RecordsOf(content));
        QCOMPARE(again.records.size(), 0);
        // Seven of the eight transactions are recognised: two purchases, the sale, the reinvested
        // dividend, the split, the short sale and its cover. The split counts although it made no
        // record of its own. The cash dividend is the eighth and is not among them.
        QCOMPARE(again.imported.size(), 7);
    }

    // A second import of the same lines adds nothing and lists each line;
    // equal lines are two transactions, recognised as two.
    void secondImport() {
        const QByteArray csv = Header + "2023-01-05,Buy,Acme,ACME,10,100,0,\n"
                                        "2023-01-05,Buy,Acme,ACME,10,100,0,\n";
        const ImportPlan first = PlanImport(ReadTransactionsCsv(csv), {});
        // Equal purchases stay two records and are not merged into one of 20 shares.
        QCOMPARE(first.records.size(), 2);
        QByteArray content;
        AppendPlannedRecords(content, first);
        const ImportPlan second = PlanImport(ReadTransactionsCsv(csv), RecordsOf(content));
        QCOMPARE(second.records.size(), 0);
        QCOMPARE(second.imported.size(), 2);
        QCOMPARE(ImportListing(second).first(),
                 u"already imported: line 2: 2023-01-05 Buy 10 Acme"_s);
        // A third equal line in a longer file is new.
        const ImportPlan third = PlanImport(
            ReadTransactionsCsv(csv + "2023-01-05,Buy,Acme,ACME,10,100,0,\n"), RecordsOf(content));
        // Equal lines are recognised by number: the data file accounts for two of the three, so
        // exactly one is left to add.
        QCOMPARE(third.records.size(), 1);
        QCOMPARE(third.imported.size(), 2);
    }

    // Every record of the export comes back with its shares, cost,
    // proceeds and profit, a partial sale's two parts and a covered short
    // sale included.
    void roundTrip() {
        QTemporaryDir dir;
        // Between them the records cover an open lot, a lot sold in part (the 40 and the 60 shares
        // bought on the same day), a short sale covered later (sold in April, bought in
        // September), an uncovered short sale, shares received at no cost, and a fractional number
        // of shares. An empty date leaves that side out.
        QList<InvestmentRecord> records{
            AcmeTrade(100, QDate(1993, 1, 4), 10.125, 5, {}, 0, 0),
            AcmeTrade(40, QDate(1993, 1, 4), 10.125, 2, QDate(1993, 7, 5), 12.5, 4.95),
            AcmeTrade(60, QDate(1993, 1, 4), 10.125, 3, {}, 0, 0),
            AcmeTrade(50, QDate(1993, 9, 1), 18, 10, QDate(1993, 4, 4), 20, 10),
            AcmeTrade(50, {}, 0, 0, QDate(1994, 4, 4), 20.0001, 10),
            AcmeTrade(3, QDate(1993, 6, 30), 0, 0, {}, 0, 0),
            AcmeTrade(12.5, QDate(1995, 2, 1), 233.1234, 9.99, QDate(1996, 3, 1), 250, 9.99),
        };
        // A name that begins with "=" could be run as a formula by a spreadsheet. It has to come
        // back as it was, without the apostrophe that protects it in the CSV.
        records[2].Name = u"=1+1 Holdings"_s;
        const QString data = dir.filePath(u"Original.wat"_s);
        QVERIFY(WriteAll(data, DataFileBytes(records)));
        QByteArray csv;
        // The export hands over its output in pieces, and the callback joins them in csv, so no
        // file is written for it.
        QVERIFY(ExportInvestmentFile(
                    data,
                    [&csv](const QByteArray& piece) {
                        csv += piece;
                        return QString();
                    },
                    ExportShape::Transactions)
                    .ok());
        const ImportPlan plan = PlanImport(ReadTransactionsCsv(csv), {});
        QCOMPARE(plan.refused.size(), 0);
        QCOMPARE(plan.records.size(), records.size());
        // Compares by index, so the import must also return the records in the order in which they
        // were exported.
        for (qsizetype i = 0; i < records.size(); ++i) {
            const InvestmentRecord& back = plan.records.at(i).record;
            // Compares the terms worked out from each record and not the raw fields. The amounts
            // are compared as money text, that is, to the four decimals the export writes.
            const InvestmentTerms was = TermsOf(records.at(i), 0);
            const InvestmentTerms is = TermsOf(back, 0);
            QCOMPARE(back.Name, records.at(i).Name);
            QCOMPARE(back.Shares, records.at(i).Shares);
            QCOMPARE(is.kind, was.kind);
            QCOMPARE(MoneyCsvText(is.cost), MoneyCsvText(was.cost));
            QCOMPARE(MoneyCsvText(is.proceeds), MoneyCsvText(was.proceeds));
            QCOMPARE(MoneyCsvText(is.profit), MoneyCsvText(was.profit));
        }
        // Imported into the file it was exported from, it adds nothing.
        const ImportPlan into = PlanImport(ReadTransactionsCsv(csv), records);
        QCOMPARE(into.records.size(), 0);
        // One transaction for each dated side: three records have both a purchase and a sale and
        // four have one side, so 3 * 2 + 4 = 10.
        QCOMPARE(into.imported.size(), 10);
        // These records were built by hand and not by an import, so they can only be recognised by
        // what they hold. The reason then names the record, counted from 1.
        QCOMPARE(into.imported.first().reason, u"the data file holds it as record 1"_s);
    }

    // The demo portfolio through both commands: its export imported into
    // an empty file gives the same figures; a second run adds nothing.
    void roundTripOnTheCommandLine() {
        QTemporaryDir dir;
        const QString home = dir.filePath(u"home"_s);
        QVERIFY(QDir().mkpath(home));
        // The demo is made for the same fixed day that the environment below reports as today, so
        // the result does not depend on the clock.
        QVERIFY(CreateDemoHome(home, QDateTime(QDate(2026, 1, 5), QTime(9, 0))));
        HomeEnvironment environment;
        environment.currentDir = dir.path();
        environment.today = QDate(2026, 1, 5);
        // Adds the demo home to each command, so that the test never works with the home of the
        // user who runs it.
        auto run = [&](const QStringList& arguments) {
            return RunCommandLineTool(ParseCommandLine(arguments + QStringList{u"--home"_s, home}),
                                      environment);
        };
        const ToolRun exported = run({u"export"_s, u"--transactions"_s});
        QCOMPARE(exported.exitStatus, 0);
        QVERIFY(WriteAll(dir.filePath(u"t.csv"_s), exported.out));
        // The import starts from an empty file, which is accepted as a data file without records.
        QVERIFY(WriteAll(dir.filePath(u"New.wat"_s), {}));

        const QString csv = dir.filePath(u"t.csv"_s);
        const QString data = dir.filePath(u"New.wat"_s);
        const ToolRun dry = run({u"import-transactions"_s, u"--dry-run"_s, csv, data});
        QCOMPARE(dry.exitStatus, 0);
        // The dry run must leave the target without a single byte, while its output has to equal
        // that of the real import below.
        QCOMPARE(ReadAll(dir.filePath(u"New.wat"_s)), QByteArray());
        const ToolRun imported = run({u"import-transactions"_s, csv, data});
        QCOMPARE(imported.exitStatus, 0);
        QCOMPARE(imported.out, dry.out);
        QVERIFY(imported.out.endsWith(", 0 lines already imported, 0 lines refused\n"));

        // The figures of each record, in any order.
        auto figures = [&](const QString& file) {
            // Picks cells 1, 3 and 16 to 18, counted from 0, out of each spreadsheet row. The
            // heading is dropped by mid(1), and the empty piece after the last line break fails
            // the test on the number of cells, which also keeps cells[18] in range.
            const ToolRun sheet = run({u"export"_s, u"--spreadsheet"_s, file});
            QStringList lines;
            for (const QByteArray& line : sheet.out.split('\n').mid(1)) {
                const QList<QByteArray> cells = line.split(',');
                if (cells.size() > 18)
                    lines << QString::fromUtf8(cells[1] + ',' + cells[3] + ',' + cells[16] + ',' +
                                               cells[17] + ',' + cells[18]);
            }
            // The import may store the records in another order than the original file, so both
            // sides are sorted before they are compared.
            lines.sort();
            return lines;
        };
        // The first export named no file, so it must have read this one, the demo's data file, for
        // the figures to agree.
        const QString original = QDir(home).filePath(u"Invest.Wat"_s);
        QVERIFY(QFileInfo::exists(original));
        QCOMPARE(figures(data), figures(original));

        const QByteArray after = ReadAll(dir.filePath(u"New.wat"_s));
        // Finding nothing new is not an error: the status is 0 and the data file keeps its bytes.
        const ToolRun again = run({u"import-transactions"_s, csv, data});
        QCOMPARE(again.exitStatus, 0);
        QVERIFY(again.out.startsWith("already imported: "));
        QCOMPARE(ReadAll(dir.filePath(u"New.wat"_s)), after);
    }

    // An import that would take the file past 500 records is refused whole
    // and names the records beyond the limit.
    void recordLimit() {
        QTemporaryDir dir;
        const QString data = dir.filePath(u"Full.wat"_s);
        // With 499 records there is room for one more. The two purchases below would make 501, so
        // the first fits as record 500 and the second does not.
        const QByteArray full = DataFileBytes(NumberedInvestments(499));
        QVERIFY(WriteAll(data, full));
        QVERIFY(WriteAll(dir.filePath(u"t.csv"_s), Header +
                                                       "2023-01-05,Buy,Acme,ACME,10,100,0,\n"
                                                       "2023-01-06,Buy,Acme,ACME,10,100,0,\n"));
        HomeEnvironment environment;
        environment.currentDir = dir.path();
        const ToolRun run = RunCommandLineTool(
            ParseCommandLine({u"import-transactions"_s, u"--home"_s, dir.filePath(u"home"_s),
                              dir.filePath(u"t.csv"_s), data}),
            environment);
        // Although record 500 would fit, nothing is written. The listing still goes to standard
        // output, so the user sees which lines were too many, and the error output says that
        // nothing was imported.
        QCOMPARE(run.exitStatus, 1);
        const QStringList out = QString::fromUtf8(run.out).split(u'\n');
        QCOMPARE(out.at(0), u"add record 500: Acme, 10 shares, bought 2023-01-05 for 100.0000 "
                            "(from line 2)"_s);
        QCOMPARE(out.at(1), u"would pass the 500-record limit: record 501: Acme, 10 shares, "
                            "bought 2023-01-06 for 100.0000 (from line 3)"_s);
        QVERIFY(run.err.contains("nothing was imported"));
        QCOMPARE(ReadAll(data), full);
    }

    // Files that are no transactions file are refused with the reason, and
    // the data file stays as it was.
    void cleanup() { InstallOnlineFacilities(); }

    void badTransactionFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("err");
        QTest::newRow("empty") << QByteArray()
                               << u"<file>: the file is empty; nothing was imported"_s;
        // The length is given because the bytes begin with a zero. Without it the array would end
        // there and the row would repeat the empty file.
        QTest::newRow("binary") << QByteArray("\x00\xff\x81\x1b[31m", 8)
                                << u"<file>: its first line names no Date, Type, Security Name or "
                                   "Ticker Symbol, Shares, Value column, so it is no transactions "
                                   "CSV; nothing was imported"_s;
        // The quote also takes in the line break, so the field is still open at the end of the
        // file.
        QTest::newRow("an open quote") << Header + "2023-01-05,\"Buy,Acme\n"
                                       << u"<file>: a quoted field is not closed, so the file is "
                                          "no whole CSV; nothing was imported"_s;
        // The file is named in.csv like the others, so the message about OFX shows that a
        // statement is told by its content and not by its extension.
        QTest::newRow("a broken statement")
            << QByteArray("OFXHEADER:100\nDATA:OFXSGML\n\n<OFX><INVSTMTMSGSRSV1>\x01\x02")
            << u"<file>: the OFX statement could not be read; nothing was imported"_s;
        QTest::newRow("a folder") << QByteArray("folder") << u"<file>: is a folder, not a file"_s;
        // A program built without libofx's reader (the hook unfilled).
        QTest::newRow("a statement, no OFX reader")
            << QByteArray("no reader")
            << u"<file>: this program has no OFX reader; reinstall Tallyport; nothing was "
               "imported"_s;
    }
    void badTransactionFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"in.csv"_s);
        if (content == "folder")
            QVERIFY(QDir().mkdir(file));
        else if (content == "no reader") {
            QVERIFY(QFile::copy(TestData("Statement.ofx"), file));
            // The reader is shared by the whole program. QtTest calls cleanup() even when a check
            // below fails and returns early, so later tests get it back.
            SetOfxStatementReader(nullptr); // cleanup() installs it again
        } else
            QVERIFY(WriteAll(file, content));
        const QString data = dir.filePath(u"Data.wat"_s);
        // One existing record gives the final comparison something to lose if a refused import
        // wrote to the file.
        const QByteArray before = DataFileBytes({AcmeTrade(10, QDate(2020, 1, 1), 5, 0, {}, 0, 0)});
        QVERIFY(WriteAll(data, before));
        HomeEnvironment environment;
        environment.currentDir = dir.path();
        const ToolRun run =
            RunCommandLineTool(ParseCommandLine({u"import-transactions"_s, u"--home"_s,
                                                 dir.filePath(u"home"_s), file, data}),
                               environment);
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(QString::fromUtf8(run.err),
                 u"tallyport: "_s + QString(err).replace(u"<file>"_s, file) + u'\n');
        // No listing is printed, unlike in recordLimit(), since a file that cannot be read never
        // gets as far as a plan.
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(ReadAll(data), before);
    }

    void commandLine() {
        QCOMPARE(ParseCommandLine({u"import-transactions"_s}).error,
                 u"import-transactions needs the TRANSACTIONS file to import"_s);
        // The first name after the options is the file to import, kept in quoteFile, and the
        // second is the data file.
        const CommandLine line =
            ParseCommandLine({u"import-transactions"_s, u"--dry-run"_s, u"a.ofx"_s, u"b.wat"_s});
        QCOMPARE(line.error, QString());
        QCOMPARE(line.command, Command::ImportTransactions);
        QVERIFY(line.dryRun);
        QCOMPARE(line.quoteFile, u"a.ofx"_s);
        QCOMPARE(line.file, u"b.wat"_s);
        // An option given to a command that does not take it is an error and is not ignored.
        QCOMPARE(
            ParseCommandLine({u"export"_s, u"--dry-run"_s}).error,
            u"option '--dry-run' belongs to import-quotes, fetch-quotes and import-transactions"_s);
    }
};

// The import and its command line need no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestTransactionImport)
#include "test_transaction_import.moc"
