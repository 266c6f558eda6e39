// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "desk.h"
#include "fault_table.h"
#include "file_contents.h"
#include "record_builders.h"

#include "app/batch_quotes.h"
#include "app/batch_report_pdf.h"
#include "app/command_line.h"
#include "app/demo_home.h"
#include "app/settings_file.h"
#include "app/shell_texts.h"
#include "core/program_database.h"
#include "platform/scripted_platform.h"
#include "pricing/price_history.h"
#include "pricing/symbol_database.h"
#include "reports/graph_figures.h"
#include "reports/graph_window.h"
#include "system/system_utilities.h"

using namespace Qt::StringLiterals;

// The fault table (fault_table.h) of the writes that need the windows'
// layer: report --pdf, the graph window's metafile and Copy data file.
namespace {

const QDateTime Now(QDate(1994, 2, 1), QTime(10, 0));

// A PDF names the moment it was made; two runs make the same document when
// all else is equal.
QByteArray WithoutItsMoment(QByteArray pdf) {
    static const QRegularExpression moment(u"\\(D:[0-9+\\-Z']*\\)"_s);
    QString text = QString::fromLatin1(pdf);
    text.replace(moment, u"(D:)"_s);
    static const QRegularExpression xmp(u"<xmp:(CreateDate|ModifyDate|MetadataDate)>[^<]*"_s);
    text.replace(xmp, u"<xmp:\\1>"_s);
    static const QRegularExpression id(u"/ID \\[<[0-9a-fA-F]*> *<[0-9a-fA-F]*>\\]"_s);
    text.replace(id, u"/ID []"_s);
    static const QRegularExpression uuid(u"uuid:[0-9a-fA-F-]+"_s);
    text.replace(uuid, u"uuid:"_s);
    return text.toLatin1();
}

} // namespace

class TestWindowSaveFaults : public QObject {
    Q_OBJECT

private slots:
    void everyWriteLeavesOldOrNewAndReportsItsFaults_data();
    void everyWriteLeavesOldOrNewAndReportsItsFaults();
    void aHomeLockThatCannotBeMadeRefusesTheCommand_data();
    void aHomeLockThatCannotBeMadeRefusesTheCommand();
};

namespace {

// The income database at path as the program would find it: opened (which
// plays its write-ahead log in), checked, then its schema version and every
// entry as text. Nothing for no database, and for one that holds no income
// (made, or brought to its schema, by a run killed before its entries were
// committed): the user's income is none either way.
std::optional<QByteArray> IncomeDatabaseContent(const QString& path) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const QString connection = u"fault-table-read"_s;
    std::optional<QByteArray> content;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            content = QByteArray("<cannot be opened>");
        } else {
            QSqlQuery query(db);
            QByteArray text;
            if (query.exec(u"PRAGMA quick_check"_s) && query.next())
                text += query.value(0).toString().toUtf8() + '\n';
            const int version =
                query.exec(u"PRAGMA user_version"_s) && query.next() ? query.value(0).toInt() : -1;
            const bool tables = query.exec(u"SELECT count(*) FROM sqlite_master"_s) &&
                                query.next() && query.value(0).toInt() > 0;
            QByteArray entries;
            const bool income = query.exec(u"SELECT paid_on, security, symbol, kind, amount, "
                                           u"tax_withheld, note FROM income ORDER BY id"_s);
            while (income && query.next()) {
                for (int c = 0; c < 7; ++c)
                    entries += query.value(c).toString().toUtf8() + '|';
                entries += '\n';
            }
            if (text == "ok\n" && entries.isEmpty() && (version == 0 ? !tables : income))
                content = std::nullopt;
            else
                content = text + "version " + QByteArray::number(version) + '\n' + entries;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return content;
}

} // namespace

void TestWindowSaveFaults::everyWriteLeavesOldOrNewAndReportsItsFaults_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("report --pdf") << 0;
    QTest::newRow("graph metafile") << 1;
    QTest::newRow("Copy data file") << 2;
    // The program itself, every call of its own and of the libraries it
    // writes through (the PDF's printing, the import's copies) under the
    // fault shim.
    QTest::newRow("the program's report --pdf") << 3;
    QTest::newRow("the program's import-quotes") << 4;
    // Its price history alone, written once both files are saved.
    QTest::newRow("the program's import-quotes, its price history") << 8;
    QTest::newRow("the program's create-demo") << 5;
    QTest::newRow("the program's sort") << 6;
    QTest::newRow("the program's convert") << 7;
    QTest::newRow("the program's import-income, new database") << 8;
    QTest::newRow("the program's import-income, database with income") << 9;
}

void TestWindowSaveFaults::everyWriteLeavesOldOrNewAndReportsItsFaults() {
    QFETCH(int, row);
    FaultTallies tallies;
    QStringList problems;

    if (row == 0) {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString home = folder.filePath(u"home"_s);
        QVERIFY(CreateDemoHome(home, Now));
        HomeEnvironment environment;
        environment.currentDir = folder.path();
        environment.tallyportHome = home;
        environment.today = QDate(2025, 6, 17);
        const QString pdf = folder.filePath(u"report.pdf"_s);
        FaultRow report{u"report --pdf"_s, {pdf}, {"an older report"}, [&] {
                            const ToolRun run = RunCommandLineTool(
                                ParseCommandLine({u"report"_s, u"index"_s, u"--pdf"_s, pdf}),
                                environment, {}, WriteReportPdf);
                            if (run.exitStatus == 0)
                                return FaultOutcome::Saved;
                            return run.err.contains("the PDF was saved, but")
                                       ? FaultOutcome::SavedUnsynced
                                       : FaultOutcome::Refused;
                        }};
        report.same = [](const QByteArray& a, const QByteArray& b) {
            return WithoutItsMoment(a) == WithoutItsMoment(b);
        };
        problems = RunFaultRow(report, tallies);
    } else if (row == 1) {
        Desk desk(NumberedInvestments(12), Now);
        GraphWindow graph(desk.state, desk.platform);
        QVERIFY(graph.Load(GraphKind::Current, desk.state.Selection));
        desk.platform.ShowModeless(graph);
        const QString path = desk.Path(Folder::Home, GraphFileName);
        // The window says the graph was saved only when it was.
        problems = RunFaultRow({u"graph metafile"_s,
                                {path},
                                {"an older graph"},
                                [&] {
                                    // Its failure messages are the child's outcome, not
                                    // warnings of the test.
                                    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                                              const QString&) {});
                                    desk.ExpectMessage(GraphSavedMessage(path), MessageAnswer::OK);
                                    graph.SaveToFile();
                                    const QString failures = desk.platform.Failures().join(u'\n');
                                    if (failures.isEmpty())
                                        return FaultOutcome::Saved;
                                    return failures.contains(u"the new content was saved"_s)
                                               ? FaultOutcome::SavedUnsynced
                                               : FaultOutcome::Refused;
                                }},
                               tallies);
        graph.close();
    } else if (row == 3) {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString home = folder.filePath(u"home"_s);
        QVERIFY(CreateDemoHome(home, Now));
        const QString reports = folder.filePath(u"reports"_s);
        QVERIFY(QDir().mkpath(reports));
        const QString pdf = QDir(reports).filePath(u"report.pdf"_s);
        FaultRow report{u"the program's report --pdf"_s, {pdf}, {"an older report"}, {}};
        report.program =
            ProgramRun(QStringLiteral(TALLYPORT_EXECUTABLE), QStringLiteral(TALLYPORT_FAULT_SHIM),
                       {u"report"_s, u"index"_s, u"--pdf"_s, pdf}, {u"TALLYPORT_HOME="_s + home},
                       reports, [](int exitStatus, const QByteArray& err) {
                           if (exitStatus == 0)
                               return FaultOutcome::Saved;
                           return err.contains("the PDF was saved, but")
                                      ? FaultOutcome::SavedUnsynced
                                      : FaultOutcome::Refused;
                       });
        report.same = [](const QByteArray& a, const QByteArray& b) {
            return WithoutItsMoment(a) == WithoutItsMoment(b);
        };
        // The printing's close of the PDF it wrote, whose errors it ignores:
        // the save then checks the PDF whole and syncs it through its own
        // descriptor, which a failed write-back fails.
        report.harmless = {u"close"_s};
        report.harmlessRuns = 1;
        problems = RunFaultRow(report, tallies);
    } else if (row == 4 || row == 8) {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString home = folder.filePath(u"home"_s);
        QVERIFY(CreateDemoHome(home, Now));
        const QString data = QDir(home).filePath(DemoDataFileName);
        const QString quotes = QDir(home).filePath(DemoQuoteFileName);
        // The home's lock file is no data: a failure to make its probe or
        // to write its note of the holder leaves the kernel's lock held.
        // The price history has a row of its own.
        const QStringList environment =
            row == 4
                ? QStringList{u"TALLYPORT_HOME="_s + home,
                              u"TALLYPORT_SHIM_FAULT_SKIP=.tallyport.lock*:tallyport.sqlite*"_s}
                : QStringList{u"TALLYPORT_HOME="_s + home,
                              u"TALLYPORT_SHIM_FAULT_ONLY=tallyport.sqlite*"_s};
        const auto judge = [](int exitStatus, const QByteArray& err) {
            if (exitStatus != 0)
                return FaultOutcome::Refused;
            return err.contains("warning") ? FaultOutcome::SavedUnsynced : FaultOutcome::Saved;
        };
        // Its investments carry its database's prices first; the newer quotes
        // then change both.
        int counted = 0;
        QString met;
        QCOMPARE(ProgramRun(QStringLiteral(TALLYPORT_EXECUTABLE),
                            QStringLiteral(TALLYPORT_FAULT_SHIM),
                            {u"import-quotes"_s, quotes, data}, environment, home,
                            judge)(0, "EIO", counted, met),
                 FaultOutcome::Saved);
        // Two of its symbols, both saved in the database's one save.
        const QString newer = folder.filePath(u"Newer.Txt"_s);
        QVERIFY(WriteAll(newer, "Quotes saved 06/17/2025 16:05\r\n"
                                "DTN Market Quotes - Closing Prices\r\n"
                                "KO        COCA-COLA CO     72 1/8   \r\n"
                                "PG        PROCTER GAMBLE   161.35   \r\n"));
        const QString symbols = SymbolDatabasePath(home);
        const QString journal = ImportJournalPath(home);
        FaultRow importRow{row == 4 ? u"the program's import-quotes"_s
                                    : u"the program's import-quotes, its price history"_s,
                           {symbols, data},
                           {ReadAll(symbols), ReadAll(data)},
                           {}};
        importRow.program =
            ProgramRun(QStringLiteral(TALLYPORT_EXECUTABLE), QStringLiteral(TALLYPORT_FAULT_SHIM),
                       {u"import-quotes"_s, newer, data}, environment, home, judge);
        // The price history the first import began, as every run starts
        // from it: its transaction must add both new prices or none, and
        // only once both files hold them.
        const QString history = ProgramDatabase::PathIn(home);
        const QByteArray historyBefore = ReadAll(history);
        QByteArray exported;
        QVERIFY(ExportPriceHistory(home, {}, exported));
        const qsizetype oldRows = exported.count('\n');
        QVERIFY(oldRows > 1);
        importRow.reset = [journal, history, historyBefore] {
            QFile::remove(journal);
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(history + QLatin1String(suffix));
            QVERIFY(WriteAll(history, historyBefore));
        };
        importRow.failureMayLeave = [](const QList<bool>& isNew) { return isNew[0] || !isNew[1]; };
        importRow.afterwards = [home, journal, oldRows](FaultOutcome outcome,
                                                        const QList<bool>& isNew) {
            RemoveStaleImportScratch(home);
            if (!QDir(home).entryList({u".tpimport-*"_s}, QDir::Dirs | QDir::Hidden).isEmpty())
                return u"scratch copies left"_s;
            const bool journaled = QFileInfo::exists(journal);
            if (outcome == FaultOutcome::Saved && journaled)
                return u"the journal is left"_s;
            if (isNew[0] && !isNew[1] && !journaled)
                return u"the data file lacks the prices, and no journal says so"_s;
            QByteArray rows;
            if (const FileResult read = ExportPriceHistory(home, {}, rows); !read)
                return u"the price history cannot be read: "_s + read.error;
            const qsizetype added = rows.count('\n') - oldRows;
            if (added != 0 && added != 2)
                return u"the price history holds %1 of the 2 new prices"_s.arg(added);
            if (added == 2 && !(isNew[0] && isNew[1]))
                return u"the price history holds prices the files lack"_s;
            if (added == 0 && outcome == FaultOutcome::Saved)
                return u"a run reported done without its prices in the history"_s;
            return QString();
        };
        if (row == 4) {
            // SQLite's sync of the home's folder once it has made the
            // history's log, whose errors it ignores; the files are saved by
            // then, and the history has its row.
            importRow.harmless = {u"sync"_s};
            importRow.harmlessRuns = 1;
        } else {
            // SQLite's own calls that it does not report, each after the
            // transaction is committed and synced in the log: the
            // checkpoint that copies the log into the database as the last
            // connection closes (a sync of the log, writes and a sync of the
            // database), the closes, and the sync of a folder entry.
            importRow.harmless = {u"sync"_s, u"write"_s, u"close"_s};
            importRow.harmlessRuns = 7;
        }
        problems = RunFaultRow(importRow, tallies);
    } else if (row >= 5 && row <= 7) {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString home = folder.filePath(u"home"_s);
        QVERIFY(QDir().mkpath(home));
        const QStringList environment = {u"TALLYPORT_HOME="_s + home,
                                         u"TALLYPORT_SHIM_FAULT_SKIP=.tallyport.lock*"_s};
        const auto judge = [](int exitStatus, const QByteArray& err) {
            if (exitStatus != 0)
                return err.contains("the new content was saved") ? FaultOutcome::SavedUnsynced
                                                                 : FaultOutcome::Refused;
            return err.contains("warning") ? FaultOutcome::SavedUnsynced : FaultOutcome::Saved;
        };
        const auto program = [&](const QStringList& arguments, const QString& watched) {
            return ProgramRun(QStringLiteral(TALLYPORT_EXECUTABLE),
                              QStringLiteral(TALLYPORT_FAULT_SHIM), arguments, environment, watched,
                              judge);
        };
        FaultRow command;
        if (row == 5) {
            const QStringList files = {
                QDir(home).filePath(DemoDataFileName), SymbolDatabasePath(home),
                QDir(home).filePath(DemoQuoteFileName), QDir(home).filePath(ReleaseNotesFileName),
                SettingsFilePath(home)};
            command = {u"the program's create-demo"_s,
                       files,
                       QList<std::optional<QByteArray>>(files.size()),
                       {}};
            command.program = program({u"create-demo"_s}, home);
            // Until the settings are saved, last, the home counts as empty.
            command.failureMayLeave = [](const QList<bool>& isNew) {
                for (qsizetype i = 1; i < isNew.size(); ++i)
                    if (isNew[i] && !isNew[i - 1])
                        return false;
                return !isNew.last();
            };
            // The settings name the minute the demo was made.
            command.same = [](const QByteArray& a, const QByteArray& b) {
                if (a.size() != 2 * SettingsRecord::Length || b.size() != a.size())
                    return a == b;
                const auto timeless = [](const QByteArray& bytes) {
                    QByteArray records;
                    for (int n = 0; n < 2; ++n) {
                        SettingsRecord record = DecodeSettingsRecord(
                            bytes.mid(n * SettingsRecord::Length, SettingsRecord::Length));
                        record.LastActive.clear();
                        records += EncodeSettingsRecord(record);
                    }
                    return records;
                };
                return timeless(a) == timeless(b);
            };
        } else if (row == 6) {
            const QString data = folder.filePath(u"Sorted.Wat"_s);
            QList<InvestmentRecord> records = NumberedInvestments(60);
            std::reverse(records.begin(), records.end());
            command = {u"the program's sort"_s, {data}, {DataFileBytes(records)}, {}};
            command.program = program({u"sort"_s, u"--by"_s, u"date"_s, data}, folder.path());
        } else {
            const QString old = folder.filePath(u"Old.dat"_s);
            QVERIFY(WriteAll(old, ReadAll(QStringLiteral(TALLYPORT_TEST_DATA) + u"/Old82.dat"_s)));
            command = {
                u"the program's convert"_s, {folder.filePath(u"Old.wat"_s)}, {std::nullopt}, {}};
            command.program = program({u"convert"_s, old}, folder.path());
        }
        problems = RunFaultRow(command, tallies);
    } else if (row == 8 || row == 9) {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString home = folder.filePath(u"home"_s);
        QVERIFY(QDir().mkpath(home));
        const QString database = ProgramDatabase::PathIn(home);
        const QStringList environment = {u"TALLYPORT_HOME="_s + home,
                                         u"TALLYPORT_SHIM_FAULT_SKIP=.tallyport.lock*"_s};
        const auto judge = [](int exitStatus, const QByteArray&) {
            return exitStatus == 0 ? FaultOutcome::Saved : FaultOutcome::Refused;
        };
        const QString first = folder.filePath(u"first.csv"_s);
        QVERIFY(WriteAll(first, "Date,Security,Kind,Amount\n2026-01-05,Acme Corp,Dividend,12.5\n"));
        std::optional<QByteArray> before;
        if (row == 9) {
            int counted = 0;
            QString met;
            QCOMPARE(ProgramRun(QStringLiteral(TALLYPORT_EXECUTABLE),
                                QStringLiteral(TALLYPORT_FAULT_SHIM), {u"import-income"_s, first},
                                environment, home, judge)(0, "EIO", counted, met),
                     FaultOutcome::Saved);
            // Closed: its log is played into the file and removed.
            QVERIFY(!QFileInfo::exists(database + u"-wal"_s));
            before = ReadAll(database);
        }
        const QString more = folder.filePath(u"more.csv"_s);
        QVERIFY(WriteAll(more, "Date,Security,Kind,Amount,TaxWithheld,Note\n"
                               "2026-02-05,Acme Corp,Dividend,13,1.95,\n"
                               "2026-03-01,Bond Fund,Interest,40,,\"monthly, paid late\"\n"));
        FaultRow command{row == 8 ? u"the program's import-income, new database"_s
                                  : u"the program's import-income, database with income"_s,
                         {database},
                         {before},
                         {}};
        command.program =
            ProgramRun(QStringLiteral(TALLYPORT_EXECUTABLE), QStringLiteral(TALLYPORT_FAULT_SHIM),
                       {u"import-income"_s, more}, environment, home, judge);
        // Each run starts from the database file alone, as a closed one is.
        command.reset = [database] {
            for (const QString& file : QDir(QFileInfo(database).path())
                                           .entryList({QFileInfo(database).fileName() + u"?*"_s},
                                                      QDir::Files | QDir::Hidden))
                QFile::remove(QFileInfo(database).dir().filePath(file));
        };
        // What the next start of the program finds: the database with its
        // log played in, its schema and its entries.
        command.read = [](const QString& path) { return IncomeDatabaseContent(path); };
        // Faults SQLite goes on after, by its design, with the income still
        // old or new as checked above: a failed switch of a new database to
        // its write-ahead log leaves it in rollback-journal mode (each
        // transaction as whole and synced); a failed sync of the folder is
        // passed over; and the log's copy into the database when the last
        // connection closes, and the close itself, come after the commit was
        // synced in the log, which stays until a copy succeeds.
        command.harmless = {u"sync"_s, u"write"_s, u"close"_s};
        // Of its short writes, SQLite writes the rest itself where it can.
        command.harmlessRuns = row == 8 ? 17 : 9;
        command.harmlessShortWriteRuns = row == 8 ? 15 : 9;
        problems = RunFaultRow(command, tallies);
    } else {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString source = folder.filePath(u"Source.Wat"_s);
        const QString target = folder.filePath(u"Copy.Wat"_s);
        QVERIFY(WriteAll(source, NumberedRecords(120)));
        problems = RunFaultRow({u"Copy data file"_s,
                                {target},
                                {NumberedRecords(7)},
                                [&] { return OutcomeOf(CopyFile(source, target)); }},
                               tallies);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    qInfo().noquote() << TalliesText(tallies);
}

// A home the user may write whose lock file cannot be made or opened (a full
// disk, an I/O error) may still have a window holding the lock: a writing
// command refuses rather than run unlocked beside it.
void TestWindowSaveFaults::aHomeLockThatCannotBeMadeRefusesTheCommand_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fault");
    QTest::newRow("sort, I/O error") << QStringList{u"sort"_s, u"--by"_s, u"name"_s} << u"EIO"_s;
    QTest::newRow("import-quotes, full disk")
        << QStringList{u"import-quotes"_s, u"HOME/Quotes.Txt"_s} << u"ENOSPC"_s;
}

void TestWindowSaveFaults::aHomeLockThatCannotBeMadeRefusesTheCommand() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, fault);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString home = folder.filePath(u"home"_s);
    QVERIFY(CreateDemoHome(home, Now));
    const QString data = QDir(home).filePath(DemoDataFileName);
    const QByteArray before = ReadAll(data);
    arguments.replaceInStrings(u"HOME/"_s, home + u'/');
    // The first call counted makes the lock file; its probe of the kernel's
    // locks is passed over.
    int counted = 0;
    QString met;
    QByteArray err;
    const FaultOutcome outcome = ProgramRun(
        QStringLiteral(TALLYPORT_EXECUTABLE), QStringLiteral(TALLYPORT_FAULT_SHIM), arguments,
        {u"TALLYPORT_HOME="_s + home, u"TALLYPORT_SHIM_FAULT_SKIP=*.lock.*"_s}, home,
        [&err](int exitStatus, const QByteArray& said) {
            err = said;
            return exitStatus == 0 ? FaultOutcome::Saved : FaultOutcome::Refused;
        })(1, fault.toLatin1().constData(), counted, met);
    QCOMPARE(met, u"create"_s);
    QCOMPARE(outcome, FaultOutcome::Refused);
    QVERIFY2(err.contains("takes a lock first") && err.contains("nothing was changed"),
             err.constData());
    QCOMPARE(ReadAll(data), before);
}

QTEST_MAIN(TestWindowSaveFaults)
#include "test_window_save_faults.moc"
