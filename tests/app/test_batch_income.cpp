// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "app/batch_income.h"
#include "app/income_csv.h"
#include "batch_home.h"
#include "core/program_database.h"
#include "records/income_store.h"

using namespace Qt::Literals::StringLiterals;

// import-income and export-income, the income CSV, and the database store
// beneath them.
class BatchIncomeTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order declared. Each test that stores anything makes its own
    // home folder, so none depends on what another left behind.
    void importListsEveryRefusedLineAndExportsTheRest();
    void importingAgainAddsNothing();
    // Qt Test finds the rows for a test by this _data suffix, so the two names must be changed
    // together.
    void fileProblems_data();
    void fileProblems();
    void csvRecords();
    void amounts_data();
    void amounts();
    void storeReplacesAndRemoves();
    void exportWithoutDatabaseMakesNone();
    void exportsCarryIncome();
    void reportsPrintIncomeOnlyWhenAsked();
};

namespace {

const QByteArray Mixed =
    QByteArrayLiteral("Date,Security,Kind,Amount,TaxWithheld,Note,Symbol\r\n"
                      "2026-03-15,Acme Corp,Cash dividend,60.00,9,\"Q1, paid late\",ACME\r\n"
                      "2026-13-01,Acme Corp,Cash dividend,60.00,,,\r\n"
                      "2026-04-01,Bond Fund,interest,40,,,\r\n"
                      "2026-04-02,Bond Fund,Bonus,40,,,\r\n"
                      "2026-04-03,Bond Fund,Interest,\"1,000.00\",,,\r\n"
                      "\r\n"
                      "2026-04-04,Bond Fund,Interest,-5,,,\r\n"
                      "2026-04-05,Bond Fund,Interest,5,6,,\r\n"
                      "2026-04-06,,Interest,5,,,\r\n"
                      "2026-04-07,Bond Fund,Interest,5,,\r\n"
                      "2026-05-01,Bond Fund,Return of capital,25.5,,\"two\nlines\",\r\n"
                      "2026-05-02,A name longer than twenty,Other,1,,,\r\n");

// One message for each refused line, in file order, so adding or moving a line in Mixed means
// renumbering here.
const QByteArray MixedRefusals =
    "tallyport: income.csv line 3: the date \"2026-13-01\" is not a date written yyyy-mm-dd\n"
    "tallyport: income.csv line 5: the kind \"Bonus\" is none of Cash dividend, Interest, Return "
    "of capital, Other\n"
    "tallyport: income.csv line 6: the amount \"1,000.00\" is not a number like 12.50\n"
    "tallyport: income.csv line 8: the amount is not more than zero\n"
    "tallyport: income.csv line 9: the tax withheld is more than the amount\n"
    "tallyport: income.csv line 10: no security is named\n"
    "tallyport: income.csv line 11: it has 6 fields, the header 7\n"
    "tallyport: income.csv line 14: the security's name is longer than 20 characters\n";

// The three accepted entries in the form the export writes. Symbol moves to third place,
// "interest" gets its capital letter, amounts have four decimals and an empty tax becomes 0.0000.
// Lines end in a plain newline, and only the notes with a comma or a line break are quoted.
const QByteArray MixedExport =
    QByteArrayLiteral("Date,Security,Symbol,Kind,Amount,TaxWithheld,Note\n"
                      "2026-03-15,Acme Corp,ACME,Cash dividend,60.0000,9.0000,\"Q1, paid late\"\n"
                      "2026-04-01,Bond Fund,,Interest,40.0000,0.0000,\n"
                      "2026-05-01,Bond Fund,,Return of capital,25.5000,0.0000,\"two\nlines\"\n");

} // namespace

void BatchIncomeTest::importListsEveryRefusedLineAndExportsTheRest() {
    BatchHome home;
    QVERIFY(home.IsValid());
    QVERIFY(WriteAll(home.Path(u"income.csv"_s), Mixed));
    const ToolRun imported = home.Run({u"import-income"_s, u"income.csv"_s});
    QCOMPARE(imported.err, MixedRefusals);
    QCOMPARE(imported.out, QByteArrayLiteral("3 income entries imported, 8 lines refused\n"));
    // The good lines are stored even though the status is 1, so a status of 1 does not mean that
    // nothing was imported.
    QCOMPARE(imported.exitStatus, 1);

    const ToolRun exported = home.Run({u"export-income"_s});
    QCOMPARE(exported.exitStatus, 0);
    QCOMPARE(exported.out, MixedExport);
    QCOMPARE(exported.err, QByteArray());

    // What export-income writes, import-income reads back to the same entries.
    const IncomeFileRead back = ReadIncomeCsv(exported.out);
    QVERIFY(back.refused.empty());
    std::vector<IncomeEntry> stored;
    QVERIFY(LoadIncome(home.Home(), stored));
    // The sizes must agree before the loop, which uses one index for both lists.
    QCOMPARE(back.entries.size(), stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        IncomeEntry entry = back.entries[i];
        // The CSV has no column for the id, so the stored id is copied over before whole entries
        // are compared. Everything else must have survived the round trip.
        entry.id = stored[i].id;
        QCOMPARE(entry, stored[i]);
    }
}

void BatchIncomeTest::importingAgainAddsNothing() {
    BatchHome home;
    QVERIFY(home.IsValid());
    // Only the four required columns are named, and "Dividend" is accepted as a kind as well as
    // the longer "Cash dividend".
    const QByteArray csv = "Date,Security,Kind,Amount\n2026-01-05,Acme Corp,Dividend,12.5\n"
                           "2026-01-05,Acme Corp,Dividend,12.5\n";
    QVERIFY(WriteAll(home.Path(u"a.csv"_s), csv));
    // Two alike in one file are two payments.
    QCOMPARE(home.Run({u"import-income"_s, u"a.csv"_s}).exitStatus, 0);
    // Lines are compared with what was stored before this import, not with each other. The first
    // run therefore keeps both equal lines, and the second refuses both and leaves the count at 2.
    const ToolRun again = home.Run({u"import-income"_s, u"a.csv"_s});
    QCOMPARE(again.exitStatus, 1);
    QCOMPARE(again.err,
             QByteArrayLiteral("tallyport: a.csv line 2: the same entry is recorded already\n"
                               "tallyport: a.csv line 3: the same entry is recorded already\n"));
    std::vector<IncomeEntry> stored;
    QVERIFY(LoadIncome(home.Home(), stored));
    QCOMPARE(stored.size(), size_t(2));
}

void BatchIncomeTest::fileProblems_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("empty") << QByteArray()
                           << QByteArray("tallyport: f.csv: the file is empty: it "
                                         "needs a header line naming Date, "
                                         "Security, Kind and Amount\n");
    QTest::newRow("no amount column")
        << QByteArray("Date,Security,Kind\n2026-01-01,A,Interest\n")
        << QByteArray("tallyport: f.csv: line 1: the header does not name the column \"amount\"\n");
    // All four required columns are present here, so the extra name alone causes the refusal.
    QTest::newRow("unknown column")
        << QByteArray("Date,Security,Kind,Amount,Price\n")
        << QByteArray("tallyport: f.csv: line 1: the header names an unknown column \"Price\"\n");
    // The byte E9 opens a three-byte sequence in UTF-8, and the comma after it cannot continue
    // one, so the text is invalid at that point.
    QTest::newRow("not UTF-8") << QByteArray("Date,Security,Kind,Amount\n2026-01-01,Caf\xe9,"
                                             "Interest,1\n")
                               << QByteArray("tallyport: f.csv: the file is not UTF-8 text\n");
}

void BatchIncomeTest::fileProblems() {
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, error);
    BatchHome home;
    QVERIFY(home.IsValid());
    QVERIFY(WriteAll(home.Path(u"f.csv"_s), csv));
    const ToolRun run = home.Run({u"import-income"_s, u"f.csv"_s});
    // Comparing the complete error output also shows that no second message follows the first.
    QCOMPARE(run.err, error);
    QCOMPARE(run.exitStatus, 1);
    // Nothing to import: no database is made for it.
    QVERIFY(!QFileInfo::exists(ProgramDatabase::PathIn(home.Home())));
}

void BatchIncomeTest::csvRecords() {
    const QList<CsvRecord> records = CsvRecords(u"a,\"b,\"\"c\"\"\"\r\n\"x\ny\",z\nlast,\"open"_s);
    QCOMPARE(records.size(), 3);
    QCOMPARE(records[0].fields, (QStringList{u"a"_s, u"b,\"c\""_s}));
    QCOMPARE(records[1].line, 2);
    QCOMPARE(records[1].fields, (QStringList{u"x\ny"_s, u"z"_s}));
    QCOMPARE(records[2].line, 4);
    // The text ends inside an open quote. The record is still returned, with this flag set for the
    // caller to act on.
    QVERIFY(records[2].unterminated);
}

// Raw amounts count ten-thousandths, so 12 becomes 120000 and 0.0001 becomes 1. Spaces around the
// number are ignored. A fifth decimal is refused, not rounded.
void BatchIncomeTest::amounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("raw"); // -1: refused
    QTest::newRow("whole") << u"12"_s << qint64(120000);
    QTest::newRow("four decimals") << u" 0.0001 "_s << qint64(1);
    QTest::newRow("negative is read, the rules refuse it") << u"-3.5"_s << qint64(-35000);
    QTest::newRow("five decimals") << u"1.00001"_s << qint64(-1);
    QTest::newRow("thousands separator") << u"1,000"_s << qint64(-1);
    QTest::newRow("dollar sign") << u"$5"_s << qint64(-1);
    QTest::newRow("exponent") << u"1e3"_s << qint64(-1);
    QTest::newRow("empty") << QString() << qint64(-1);
}

void BatchIncomeTest::amounts() {
    QFETCH(QString, text);
    QFETCH(qint64, raw);
    // No amount at all is mapped to -1 for the comparison. A row for -0.0001 could not be told
    // from a refusal, since its raw value is -1 too.
    const std::optional<Money> amount = IncomeCsvAmount(text);
    QCOMPARE(amount ? amount->raw() : qint64(-1), raw);
}

void BatchIncomeTest::storeReplacesAndRemoves() {
    QTemporaryDir home;
    ProgramDatabase database;
    QVERIFY(database.Open(home.path()));
    QCOMPARE(database.schemaVersion(), 2);
    IncomeEntry entry;
    entry.date = QDate(2026, 2, 1);
    entry.security = u"Acme Corp"_s;
    // Raw 123456 is 12.3456, which uses all four decimals. The note below has accented letters and
    // quotes, which must come back from the database unchanged.
    entry.amount = Money::fromRaw(123456);
    entry.note = u"ünïcode, 'quotes'"_s;
    QVERIFY(StoreIncome(database, entry));
    // The entry started without an id, so storing it added a row and wrote the new id back into
    // the entry.
    QVERIFY(entry.id != 0);
    entry.kind = IncomeKind::Interest;
    entry.taxWithheld = Money::fromRaw(1);
    // Now that the id is set, the same call replaces the row. The read below finds one entry, not
    // two.
    QVERIFY(StoreIncome(database, entry));
    std::vector<IncomeEntry> read;
    // ReadIncome replaces what the vector held, so the same one can be used for each read in this
    // test.
    QVERIFY(ReadIncome(database, read));
    QCOMPARE(read, std::vector<IncomeEntry>{entry});

    // A refused entry is not stored and leaves the one there as it was.
    IncomeEntry bad = entry;
    // A tax of 99.9999 is more than the amount of 12.3456, which breaks the same rule that
    // import-income applies to a line.
    bad.taxWithheld = Money::fromRaw(999999);
    const FileResult refused = StoreIncome(database, bad);
    QVERIFY(!refused);
    QCOMPARE(refused.error,
             u"Could not save the income: the tax withheld is more than the amount."_s);
    // Of several, one refused stores none.
    std::vector<IncomeEntry> several = {entry, bad};
    // The first entry of the list passes the rules and the second does not. The count read next is
    // still 1, so the entries are added all together or not at all.
    QVERIFY(!AddIncome(database, several));
    QVERIFY(ReadIncome(database, read));
    QCOMPARE(read.size(), size_t(1));

    QVERIFY(RemoveIncome(database, entry.id));
    QVERIFY(ReadIncome(database, read));
    QVERIFY(read.empty());
    // Changing an entry that has gone says so.
    QVERIFY(!StoreIncome(database, entry));
}

void BatchIncomeTest::exportWithoutDatabaseMakesNone() {
    BatchHome home;
    QVERIFY(home.IsValid());
    const ToolRun run = home.Run({u"export-income"_s});
    QCOMPARE(run.exitStatus, 0);
    // An export with nothing stored succeeds and prints the header alone, which is still a
    // complete CSV file.
    QCOMPARE(run.out, IncomeCsvHeader());
    QVERIFY(!QFileInfo::exists(ProgramDatabase::PathIn(home.Home())));
    // import-income needs its file; export-income takes none.
    QCOMPARE(home.Run({u"import-income"_s}).exitStatus, 2);
    // Status 2 marks a wrong command line, while status 1 in the tests above marks input that was
    // refused.
    QCOMPARE(home.Run({u"export-income"_s, u"x.csv"_s}).exitStatus, 2);
}

void BatchIncomeTest::exportsCarryIncome() {
    BatchHome home;
    QVERIFY(home.IsValid());
    // The lots have no symbol and no sale. Two of them below differ only in the case of the name
    // and the date, and the exports must treat them as one security.
    const auto lot = [](const QString& name, QDate bought) {
        return TestInvestment(
            {.name = name, .shares = 10, .buy = bought, .buyPrice = 10, .currentPrice = 11});
    };
    QVERIFY(WriteAll(
        home.Path(u"a.wat"_s),
        DataFileBytes({lot(u"Acme Corp"_s, QDate(2025, 1, 2)), lot(u"Other"_s, QDate(2025, 1, 3)),
                       lot(u"ACME CORP"_s, QDate(2025, 1, 4))})));
    // The last line belongs to a security with no record in the data file, so each export has to
    // give it a place of its own.
    QVERIFY(WriteAll(home.Path(u"i.csv"_s), "Date,Security,Symbol,Kind,Amount,TaxWithheld\n"
                                            "2025-01-03,Acme Corp,ACME,Cash dividend,5,0.75\n"
                                            "2025-02-01,Acme Corp,ACME,Return of capital,2,\n"
                                            "2025-01-02,Gone Ltd,GONE,Interest,1.5,\n"));
    QCOMPARE(home.Run({u"import-income"_s, u"i.csv"_s}).exitStatus, 0);

    const ToolRun sheet = home.Run({u"export"_s, u"--spreadsheet"_s, home.Path(u"a.wat"_s)});
    QCOMPARE(sheet.err, QByteArray());
    QCOMPARE(sheet.exitStatus, 0);
    const QList<QByteArray> lines = sheet.out.split('\n');
    QVERIFY(lines[0].endsWith(",Comment,Income,TaxWithheld,ReturnOfCapital"));
    // The first Acme record carries all of Acme's income; the next none.
    QVERIFY(lines[1].startsWith("1,Acme Corp,"));
    // Return of capital has its own column and is not added to Income: 5 received as a dividend,
    // 0.75 withheld, 2 returned.
    QVERIFY(lines[1].endsWith(",5.0000,0.7500,2.0000"));
    QVERIFY(lines[2].endsWith(",0.0000,0.0000,0.0000"));
    QVERIFY(lines[3].startsWith("3,ACME CORP,"));
    // Blank here means that the income stands on an earlier record of the same security, while the
    // zeros on the line above mean that there was none. Adding up the column therefore counts each
    // amount once.
    QVERIFY(lines[3].endsWith(",,,"));
    // Income without a record gets a line after the records, with no record number and with its
    // own symbol in the symbol column.
    QCOMPARE(lines[4],
             QByteArray(",Gone Ltd,Income only,,,,,,,,GONE,,,,,,,,,,,,1.5000,0.0000,0.0000"));
    // Every line must have as many fields as the header. Counting commas is enough because no
    // field in this data contains one.
    for (const QByteArray& line : lines.mid(1, 4))
        QCOMPARE(line.count(','), lines[0].count(','));

    // Income lines carry the ticker of the security's trades: the records
    // of Acme have none, so they take the one the income was entered with.
    const ToolRun trades = home.Run({u"export"_s, u"--transactions"_s, home.Path(u"a.wat"_s)});
    QCOMPARE(trades.exitStatus, 0);
    // Sorted by date, with a purchase before income of the same day. The dividend shows the amount
    // after tax, 5 - 0.75 = 4.25, with the tax in the Fees column. Income lines leave Shares
    // empty.
    QCOMPARE(trades.out,
             QByteArrayLiteral(
                 "Date,Type,Security Name,Ticker Symbol,Shares,Value,Fees,Note\n"
                 "2025-01-02,Buy,Acme Corp,ACME,10,100.0000,0.0000,Tallyport record 1: Purchase\n"
                 "2025-01-02,Interest,Gone Ltd,GONE,,1.5000,0.0000,Tallyport income\n"
                 "2025-01-03,Buy,Other,,10,100.0000,0.0000,Tallyport record 2: Purchase\n"
                 "2025-01-03,Dividend,Acme Corp,ACME,,4.2500,0.7500,Tallyport income\n"
                 "2025-01-04,Buy,ACME CORP,ACME,10,100.0000,0.0000,Tallyport record 3: Purchase\n"
                 "2025-02-01,Return of capital,Acme Corp,ACME,,2.0000,0.0000,Tallyport income\n"));
}

void BatchIncomeTest::reportsPrintIncomeOnlyWhenAsked() {
    BatchHome home;
    QVERIFY(home.IsValid());
    home.environment.today = QDate(2026, 6, 30);
    // Each lot is bought at 10 and sold at 12, so its 10 shares make a profit of 20 and the three
    // lots make 60.
    const auto lot = [](const QString& name) {
        return TestInvestment({.name = name,
                               .shares = 10,
                               .buy = QDate(2025, 1, 2),
                               .buyPrice = 10,
                               .sell = QDate(2025, 6, 2),
                               .sellPrice = 12});
    };
    const QString data = home.Path(u"a.wat"_s);
    // The two Acme lots are kept apart by another security, so the income line must be held back
    // for a repeat that does not follow directly.
    QVERIFY(
        WriteAll(data, DataFileBytes({lot(u"Acme Corp"_s), lot(u"Other"_s), lot(u"Acme Corp"_s)})));
    QVERIFY(WriteAll(home.Path(u"i.csv"_s), "Date,Security,Kind,Amount,TaxWithheld\n"
                                            "2025-03-01,Acme Corp,Dividend,5,0.75\n"
                                            "2025-04-01,Gone Ltd,Interest,9,\n"));
    QCOMPARE(home.Run({u"import-income"_s, u"i.csv"_s}).exitStatus, 0);

    // The report without the option is the baseline for the comparison below, although income is
    // already stored.
    const ToolRun designed = home.Run({u"report"_s, u"index"_s, u"--text"_s, data});
    QCOMPARE(designed.exitStatus, 0);
    QVERIFY(!designed.out.contains("Income"));
    const ToolRun withIncome =
        home.Run({u"report"_s, u"index"_s, u"--income"_s, u"--text"_s, data});
    QCOMPARE(withIncome.exitStatus, 0);
    const QList<QByteArray> lines = withIncome.out.split('\n');
    const QByteArray acme = "     Income of Acme Corp: $5.00  Tax Withheld: $0.75  Return of "
                            "Capital: $0.00  Received: $4.25";
    // Under Acme's first record only, and nowhere for a security not printed.
    const qsizetype at = lines.indexOf(acme);
    // indexOf gives -1 when the line is missing, and 0 would leave no line before it, so this
    // check also protects the index below.
    QVERIFY(at > 0);
    QVERIFY(lines[at - 1].contains("Acme Corp"));
    QCOMPARE(withIncome.out.count("Income of"), 1);
    // The designed lines are all there, in order, with the income lines added.
    QList<QByteArray> without = lines;
    without.removeAll(acme);
    // The totals cover only the securities printed, so the 9 of interest from the other one is
    // left out: 60 profit + 5.00 - 0.75 = 64.25.
    const QByteArray totals = " Income Received: $5.00 -- Tax Withheld: $0.75 -- Return of "
                              "Capital: $0.00 -- Profit/Loss + Income: $64.25";
    // removeAll returns how many lines it took out, so this step both removes the totals line and
    // proves that it was printed once.
    QVERIFY(without.removeAll(totals) == 1);
    QCOMPARE(without, designed.out.split('\n'));

    const ToolRun detail = home.Run({u"report"_s, u"detail"_s, u"--income"_s, u"--text"_s, data});
    QCOMPARE(detail.out.count(acme), 1);
    // The analysis report does not take --income and ends with the status for a wrong command
    // line.
    QCOMPARE(home.Run({u"report"_s, u"analysis"_s, u"--current"_s, u"--income"_s, data}).exitStatus,
             2);
}

QTEST_GUILESS_MAIN(BatchIncomeTest)
#include "test_batch_income.moc"
