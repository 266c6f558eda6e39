// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "fault_table.h"
#include "file_contents.h"
#include "record_builders.h"

#include "app/batch_quotes.h"
#include "app/command_line.h"
#include "app/demo_home.h"
#include "app/settings_file.h"
#include "app/shell_texts.h"
#include "core/save_file.h"
#include "pricing/symbol_database.h"
#include "records/data_file_sort.h"
#include "records/edit_investment_figures.h"
#include "records/investment_file.h"
#include "records/old_format_conversion.h"
#include "records/partial_sale_figures.h"
#include "system/posix_io.h"
#include "utilities/notepad_figures.h"

using namespace Qt::StringLiterals;

// Every write of a file the program makes (whole-file rewrites, record
// writes, which are such rewrites, the batch commands' saves), run through
// the fault table (fault_table.h): old or new content at every fault, and
// every fault reported unless it is harmless by its kind.
namespace {

QByteArray SymbolBytes(int count) {
    QByteArray bytes;
    for (int i = count; i >= 1; --i) {
        SymbolRecord record;
        record.Symbol = u"S%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        record.CurrentPrice = M(i);
        bytes += EncodeSymbolRecord(record);
    }
    return bytes;
}

// A row of one file, opened as the active data file.
FaultRow DataFileRow(const QString& name, const QString& path, const QByteArray& before,
                     const std::function<FileResult(InvestmentFile&)>& change) {
    return {name, {path}, {before}, [path, change] {
                InvestmentFile active;
                if (const FileResult opened = active.OpenActiveDataFile(path); !opened)
                    return OutcomeOf(opened);
                return OutcomeOf(change(active));
            }};
}

FaultRow SymbolRow(const QString& name, const QString& path, const QByteArray& before,
                   const std::function<FileResult(SymbolDatabase&)>& change) {
    return {name, {path}, {before}, [path, change] {
                SymbolDatabase database(path);
                if (const FileResult opened = database.OpenSymbolDatabase(); !opened)
                    return OutcomeOf(opened);
                return OutcomeOf(change(database));
            }};
}

// Two files saved one after the other, each save reported: a failure of the
// second leaves the first new.
bool InOrder(const QList<bool>& isNew) {
    for (qsizetype i = 1; i < isNew.size(); ++i)
        if (isNew[i] && !isNew[i - 1])
            return false;
    return true;
}

const QDateTime Now(QDate(1994, 3, 15), QTime(10, 30));

} // namespace

class TestSaveFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWriteLeavesOldOrNewAndReportsItsFaults();
    void aSaveIgnoringSyncAndCloseErrorsFailsTheTable();

private:
    void Run(const FaultRow& row);

    QTemporaryDir m_home;
    FaultTallies m_tallies;
};

void TestSaveFaults::initTestCase() {
    QVERIFY(m_home.isValid());
}

void TestSaveFaults::Run(const FaultRow& row) {
    const QStringList problems = RunFaultRow(row, m_tallies);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestSaveFaults::everyWriteLeavesOldOrNewAndReportsItsFaults() {
    const QString home = m_home.path();
    const QString data = QDir(home).filePath(u"Data.wat"_s);
    const auto run = [this](const FaultRow& row) {
        Run(row);
        return !QTest::currentTestFailed();
    };

    // Record deletes: the first, middle and last record of 1-, 2- and
    // 500-record files.
    const struct {
        int records;
        QList<int> deleted;
    } files[] = {{1, {1}}, {2, {1, 2}}, {500, {1, 250, 500}}};
    for (const auto& file : files)
        for (int n : file.deleted)
            if (!run(DataFileRow(u"delete %1 of %2"_s.arg(n).arg(file.records), data,
                                 NumberedRecords(file.records),
                                 [n](InvestmentFile& active) { return active.DeleteRecord(n); })))
                return;

    // Partial sales: half of record n written over it and the other half
    // appended, as one save, in 1-, 2- and 50-record files.
    const struct {
        int records;
        int sold;
    } sales[] = {{1, 1}, {2, 2}, {50, 25}};
    for (const auto& sale : sales)
        if (!run(DataFileRow(u"partial sale of %1 of %2"_s.arg(sale.sold).arg(sale.records), data,
                             NumberedRecords(sale.records), [sale](InvestmentFile& active) {
                                 const std::optional<InvestmentRecord> record =
                                     active.ReadRecord(sale.sold);
                                 if (!record)
                                     return FileResult::failure(u"record unreadable"_s);
                                 int remainder = 0;
                                 return PartialSale(active, sale.sold, *record,
                                                    record->Shares / 2.0, &remainder);
                             })))
            return;

    // A sort of the last 200 records of 205, stored in one save.
    QList<InvestmentRecord> reversed = NumberedInvestments(205);
    std::reverse(reversed.begin(), reversed.end());
    if (!run(DataFileRow(
            u"sort of 205 records"_s, data, DataFileBytes(reversed),
            [](InvestmentFile& active) { return SortDataFile(active, SortKey::Date); })))
        return;

    // The record windows' writes, each one whole-file save: edit Save over
    // the first and the last of 500 records, Add, Copy Record and Dividend
    // appended after them, and several at once (a price copied into every
    // holder).
    for (const int n : {1, 500})
        if (!run(DataFileRow(u"edit Save of record %1 of 500"_s.arg(n), data, NumberedRecords(500),
                             [n](InvestmentFile& active) {
                                 return active.WriteRecord(n, NumberedInvestment(1000 + n));
                             })))
            return;
    const struct {
        QString name;
        std::function<InvestmentRecord(const InvestmentRecord&)> appended;
    } appends[] = {
        {u"add"_s, [](const InvestmentRecord&) { return NumberedInvestment(777); }},
        {u"copy record"_s, [](const InvestmentRecord& shown) { return shown; }},
        {u"dividend"_s,
         [](const InvestmentRecord& shown) { return DividendRecordOf(shown, QDate(1995, 6, 17)); }},
    };
    for (const auto& append : appends)
        if (!run(DataFileRow(append.name + u" after 500 records"_s, data, NumberedRecords(500),
                             [&append](InvestmentFile& active) {
                                 const std::optional<InvestmentRecord> shown =
                                     active.ReadRecord(250);
                                 if (!shown)
                                     return FileResult::failure(u"record unreadable"_s);
                                 return active.AppendRecord(append.appended(*shown));
                             })))
            return;
    if (!run(DataFileRow(u"three records at once"_s, data, NumberedRecords(50),
                         [](InvestmentFile& active) {
                             return active.WriteRecords({{2, NumberedInvestment(102)},
                                                         {40, NumberedInvestment(140)},
                                                         {51, NumberedInvestment(151)}});
                         })))
        return;
    // The import window's records, appended in one save.
    if (!run(DataFileRow(
            u"imported records appended"_s, data, NumberedRecords(50), [](InvestmentFile& active) {
                return active.AppendRecords({NumberedInvestment(151), NumberedInvestment(152)});
            })))
        return;
    // import-transactions, the command: the lot and the sale of a
    // transactions file appended to a data file.
    {
        const QString trades = QDir(home).filePath(u"trades.csv"_s);
        QVERIFY(WriteAll(trades, "Date,Type,Security Name,Ticker Symbol,Shares,Value,Fees,Note\n"
                                 "2023-01-05,Buy,Acme,ACME,100,1010,10,\n"
                                 "2023-06-01,Sell,Acme,ACME,30,447,3,\n"));
        HomeEnvironment environment;
        environment.currentDir = home;
        environment.tallyportHome = QDir(home).filePath(u"import-home"_s);
        if (!run({u"import-transactions"_s,
                  {data},
                  {NumberedRecords(50)},
                  [environment, trades, data] {
                      const ToolRun ran = RunCommandLineTool(
                          ParseCommandLine({u"import-transactions"_s, trades, data}), environment);
                      if (ran.exitStatus != 0)
                          return FaultOutcome::Refused;
                      return ran.err.contains("warning") ? FaultOutcome::SavedUnsynced
                                                         : FaultOutcome::Saved;
                  }}))
            return;
    }

    // Conversions of an old file into the file that held its name: the old
    // file itself (named .wat), and a current file beside an old .dat. Once
    // the converted file is in place, what held the name before is the .xat.
    {
        const QString fixtures = QStringLiteral(TALLYPORT_TEST_DATA);
        const QString target = QDir(home).filePath(u"Old.wat"_s);
        const QString source = QDir(home).filePath(u"Old.dat"_s);
        const QString backup = QDir(home).filePath(u"Old.xat"_s);
        const auto conversion = [&](const QString& name, const QString& from,
                                    const QByteArray& before) {
            FaultRow row{name, {target}, {before}, [from] {
                             return OutcomeOf(
                                 ConvertOldDataFile(from, ReadOldDataFile(from)).result);
                         }};
            // What a run killed earlier kept under the backup name.
            row.reset = [backup] { QFile::remove(backup); };
            row.afterwards = [backup, before](FaultOutcome, const QList<bool>& isNew) {
                return !isNew[0] || ReadAll(backup) == before ? QString()
                                                              : u"the old file is lost"_s;
            };
            return row;
        };
        if (!run(conversion(u"conversion of an old .wat"_s, target,
                            ReadAll(fixtures + u"/Old136.dat"_s))))
            return;
        QVERIFY(WriteAll(source, ReadAll(fixtures + u"/Old82.dat"_s)));
        if (!run(conversion(u"conversion beside a current .wat"_s, source, NumberedRecords(3))))
            return;
    }

    // The settings file: created at the first start (and refreshed at once;
    // a failure of the refresh leaves the created file), refreshed at a
    // later one, and a record of it changed.
    const QString settings = SettingsFilePath(home);
    {
        FaultRow creation{u"settings creation"_s, {settings}, {std::nullopt}, [home] {
                              return OutcomeOf(CreateOrRefreshSettings(home, Now).result);
                          }};
        creation.failureMayLeave = [](const QList<bool>&) { return true; };
        if (!run(creation))
            return;
    }
    QVERIFY(CreateOrRefreshSettings(home, Now).result);
    const QByteArray created = ReadAll(settings);
    if (!run({u"settings refresh"_s, {settings}, {created}, [home] {
                  return OutcomeOf(CreateOrRefreshSettings(home, Now.addDays(1)).result);
              }}))
        return;
    if (!run({u"settings record"_s, {settings}, {created}, [home] {
                  return OutcomeOf(
                      UpdateSettingsRecord(home, IndexPrintRecord, [](SettingsRecord& r) {
                          r.FilePath = u"/x/Other.wat"_s;
                      }));
              }}))
        return;

    // The symbol database of 200 symbols: a removal, a sort, a record
    // written over, one added, and the database emptied.
    const QString symbols = SymbolDatabasePath(home);
    const QByteArray twoHundred = SymbolBytes(200);
    const struct {
        QString name;
        QByteArray before;
        std::function<FileResult(SymbolDatabase&)> change;
    } symbolChanges[] = {
        {u"symbol removal"_s, twoHundred,
         [](SymbolDatabase& database) { return database.RemoveSymbol(u"S100"_s); }},
        {u"symbol sort"_s, twoHundred,
         [](SymbolDatabase& database) { return database.SortSymbols(); }},
        {u"symbol write"_s, twoHundred,
         [](SymbolDatabase& database) {
             SymbolRecord record = NewSymbolRecord(u"S100"_s);
             record.CurrentPrice = M(12.5);
             return database.WriteSymbol(101, record);
         }},
        {u"symbol add"_s, SymbolBytes(199),
         [](SymbolDatabase& database) { return database.AddSymbol(u"NEW"_s); }},
        {u"symbol database reset"_s, twoHundred,
         [](SymbolDatabase& database) { return database.InitializeSymbolDatabase(); }},
    };
    for (const auto& change : symbolChanges)
        if (!run(SymbolRow(change.name, symbols, change.before, change.change)))
            return;

    // Symbol assignment: the symbol into the investment, then into the
    // database; price entry: the price into the database, then into every
    // investment carrying the symbol. Each save is reported, so a failure of
    // the second leaves the first done.
    {
        QList<InvestmentRecord> records = NumberedInvestments(30);
        for (const int n : {3, 17, 30})
            records[n - 1].Symbol = u"S100"_s;
        const QByteArray holders = DataFileBytes(records);
        FaultRow assignment{
            u"symbol assignment"_s,
            {data, symbols},
            {NumberedRecords(30), twoHundred},
            [data, symbols] {
                InvestmentFile active;
                SymbolDatabase database(symbols);
                if (const FileResult opened = active.OpenActiveDataFile(data); !opened)
                    return OutcomeOf(opened);
                if (const FileResult opened = database.OpenSymbolDatabase(); !opened)
                    return OutcomeOf(opened);
                std::optional<InvestmentRecord> record = active.ReadRecord(12);
                if (!record)
                    return FaultOutcome::Refused;
                record->Symbol = u"NEWSYM"_s;
                if (const FileResult written = active.WriteRecord(12, *record); !written)
                    return OutcomeOf(written);
                return OutcomeOf(database.AddSymbol(u"NEWSYM"_s));
            }};
        assignment.failureMayLeave = InOrder;
        if (!run(assignment))
            return;
        FaultRow priceEntry{
            u"price entry"_s, {symbols, data}, {twoHundred, holders}, [data, symbols] {
                InvestmentFile active;
                SymbolDatabase database(symbols);
                if (const FileResult opened = active.OpenActiveDataFile(data); !opened)
                    return OutcomeOf(opened);
                if (const FileResult opened = database.OpenSymbolDatabase(); !opened)
                    return OutcomeOf(opened);
                const int n = database.FindSymbol(u"S100"_s);
                std::optional<SymbolRecord> symbol = database.ReadSymbol(n);
                if (!symbol)
                    return FaultOutcome::Refused;
                symbol->CurrentPrice = M(42.25);
                symbol->PriceDay = 17;
                FileResult stored = database.WriteSymbol(n, *symbol);
                if (stored)
                    ApplySymbolToInvestments(*symbol, active, active.CountRecords(), &stored);
                return OutcomeOf(stored);
            }};
        priceEntry.failureMayLeave = InOrder;
        if (!run(priceEntry))
            return;
    }

    // The notepad's notes over notes saved before.
    const QString notes = QDir(home).filePath(NotesFileName);
    if (!run({u"notepad save"_s, {notes}, {EncodeNotes(u"Old notes\r\nsecond line"_s)}, [notes] {
                  return OutcomeOf(WriteNotesFile(notes, u"New notes, longer than the old ones"_s));
              }}))
        return;

    // create-demo into an empty home: its files one after the other, the
    // settings last, so a home left without them is filled again by the
    // next run.
    {
        const QString demo = QDir(home).filePath(u"demo"_s);
        QVERIFY(QDir().mkpath(demo));
        const QStringList demoFiles = {
            QDir(demo).filePath(DemoDataFileName), SymbolDatabasePath(demo),
            QDir(demo).filePath(DemoQuoteFileName), QDir(demo).filePath(ReleaseNotesFileName),
            SettingsFilePath(demo)};
        FaultRow creation{u"create-demo"_s, demoFiles,
                          QList<std::optional<QByteArray>>(demoFiles.size()),
                          [demo] { return OutcomeOf(CreateDemoHome(demo, Now)); }};
        creation.failureMayLeave = [](const QList<bool>& isNew) {
            return InOrder(isNew) && !isNew.last();
        };
        creation.afterwards = [demo, demoFiles](FaultOutcome outcome, const QList<bool>& isNew) {
            if (outcome == FaultOutcome::Saved || isNew.last())
                return QString();
            return CreateDemoHome(demo, Now) ? QString() : u"the next create-demo fails"_s;
        };
        if (!run(creation))
            return;
    }

    // import-quotes into a demo home whose investments carry the prices of
    // its database: the database, then the data file, with the journal
    // saying until both are saved that the data file may lack the prices.
    {
        const QString demo = QDir(home).filePath(u"import"_s);
        QVERIFY(QDir().mkpath(demo));
        QVERIFY(CreateDemoHome(demo, Now));
        HomeEnvironment environment;
        environment.currentDir = home;
        environment.tallyportHome = demo;
        environment.today = QDate(2025, 6, 17);
        const QString dataFile = QDir(demo).filePath(DemoDataFileName);
        const QString oldQuotes = QDir(demo).filePath(DemoQuoteFileName);
        const auto runImport = [environment, dataFile](const QString& quotes) {
            const ToolRun ran = RunCommandLineTool(
                ParseCommandLine({u"import-quotes"_s, quotes, dataFile}), environment);
            if (ran.exitStatus != 0)
                return FaultOutcome::Refused;
            return ran.err.contains("warning") ? FaultOutcome::SavedUnsynced : FaultOutcome::Saved;
        };
        QCOMPARE(runImport(oldQuotes), FaultOutcome::Saved);
        const QString newQuotes = QDir(home).filePath(u"Newer.Txt"_s);
        QVERIFY(WriteAll(newQuotes, ReadAll(oldQuotes)
                                        .replace("71 5/8", "72 1/8")
                                        .replace("159.10", "161.35")
                                        .replace("478.32", "470.04")));
        const QString symbolFile = SymbolDatabasePath(demo);
        const QString journal = ImportJournalPath(demo);
        FaultRow importRow{u"import-quotes"_s,
                           {symbolFile, dataFile},
                           {ReadAll(symbolFile), ReadAll(dataFile)},
                           [runImport, newQuotes] { return runImport(newQuotes); }};
        importRow.reset = [journal] { QFile::remove(journal); };
        importRow.failureMayLeave = InOrder;
        importRow.afterwards = [journal, demo, dataFile, symbolFile](FaultOutcome outcome,
                                                                     const QList<bool>& isNew) {
            // The scratch copies of a killed import, cleared by the next one.
            RemoveStaleImportScratch(demo);
            if (!QDir(demo).entryList({u".tpimport-*"_s}, QDir::Dirs | QDir::Hidden).isEmpty())
                return u"scratch copies left"_s;
            const bool journaled = QFileInfo::exists(journal);
            if (outcome == FaultOutcome::Saved && journaled)
                return u"the journal is left"_s;
            if (isNew[0] && !isNew[1] && !journaled)
                return u"the data file lacks the prices, and no journal says so"_s;
            if (!journaled)
                return QString();
            // The next import or start finishes the update: the data file
            // then has the prices the database has.
            const QByteArray databaseBefore = ReadAll(symbolFile);
            if (const FileResult finished = FinishInterruptedImport(demo, QString()); !finished)
                return u"the interrupted import is not finished: "_s + finished.error;
            if (QFileInfo::exists(journal) || ReadAll(symbolFile) != databaseBefore)
                return u"finishing the import left its journal or changed the database"_s;
            return QString();
        };
        if (!run(importRow))
            return;
    }

    qInfo().noquote() << TalliesText(m_tallies);
    // Every kind of fault met every counted call of every row.
    QCOMPARE(m_tallies.kill.killed, m_tallies.kill.runs);
    for (const FaultTally* tally :
         {&m_tallies.noSpace, &m_tallies.ioError, &m_tallies.shortWrite}) {
        QCOMPARE(tally->runs, m_tallies.kill.runs);
        QCOMPARE(tally->met, tally->runs);
        QCOMPARE(tally->reported + tally->harmless, tally->met);
    }
}

// The table's check of itself: every save made to ignore the errors of its
// data sync and its close, as a careless save would; the table must fail
// each such run and only those.
void TestSaveFaults::aSaveIgnoringSyncAndCloseErrorsFailsTheTable() {
    const QString notes = QDir(m_home.path()).filePath(NotesFileName);
    FaultTallies tallies;
    PosixIo::HideSyncAndCloseErrors(true);
    const QStringList problems =
        RunFaultRow({u"notepad save"_s,
                     {notes},
                     {EncodeNotes(u"Old notes"_s)},
                     [notes] { return OutcomeOf(WriteNotesFile(notes, u"New notes"_s)); }},
                    tallies);
    PosixIo::HideSyncAndCloseErrors(false);
    QStringList unreported;
    for (const QString& problem : problems)
        if (problem.endsWith(u"the fault was not reported"_s))
            unreported.append(problem.section(u", "_s, 0, 0));
    const QStringList expected = {
        u"notepad save: ENOSPC at call 4 of 7 (sync)"_s,
        u"notepad save: ENOSPC at call 5 of 7 (close)"_s,
        u"notepad save: EIO at call 4 of 7 (sync)"_s,
        u"notepad save: EIO at call 5 of 7 (close)"_s,
        u"notepad save: short write at call 4 of 7 (sync)"_s,
        u"notepad save: short write at call 5 of 7 (close)"_s,
    };
    QCOMPARE(unreported, expected);
    QCOMPARE(tallies.noSpace.reported, tallies.noSpace.met - 2);
}

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "test_save_faults.moc"
