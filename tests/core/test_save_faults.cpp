#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file_contents.h"
#include "record_builders.h"

#include "app/settings_file.h"
#include "core/posix_io.h"
#include "core/save_file.h"
#include "pricing/symbol_database.h"
#include "records/data_file_sort.h"
#include "records/investment_file.h"
#include "records/old_format_conversion.h"
#include "records/partial_sale_figures.h"
#include "utilities/notepad_figures.h"

using namespace Qt::StringLiterals;

// Every whole-file rewrite of the program (and every record write, which is
// one), run again and again with one
// fault at each of its system calls in turn: a call failing with a full disk
// or an I/O error, a write stopping half-way, or the process killed there.
// Each run happens in a child process, so a kill is a real end of the
// process; afterwards the file must hold its old content or its new one, byte
// for byte, and the old one whenever the operation said it failed.
namespace {

// How a child's run ended, as its exit status tells the parent.
enum Outcome { Saved = 0, Refused = 1, SavedUnsynced = 2, Killed = 3 };

struct Rewrite {
    QString name;
    QString file;                          // the file rewritten
    std::function<FileResult()> operation; // run in the child
    // What else must hold once the file has its new content: empty when all
    // is well, else what is wrong.
    std::function<QString()> withNewContent = {};
};

struct Tally {
    int runs = 0;
    int oldOrNew = 0;
    int oldOnFailure = 0;
    int failures = 0;
};

Outcome RunInChild(const Rewrite& rewrite, const PosixIo::FaultPlan& plan) {
    const pid_t child = ::fork();
    if (child == 0) {
        PosixIo::PlanFault(plan);
        const FileResult result = rewrite.operation();
        ::_exit(result ? Saved : (result.newContentInPlace ? SavedUnsynced : Refused));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status))
        return Killed;
    return static_cast<Outcome>(WEXITSTATUS(status));
}

// The calls a rewrite makes when nothing goes wrong.
int CountCalls(const Rewrite& rewrite) {
    int calls = 0;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        PosixIo::PlanFault({});
        // Only the calls are counted; the outcome is the fault tests' to check.
        [[maybe_unused]] const FileResult outcome = rewrite.operation();
        const int counted = PosixIo::CountedCalls();
        [[maybe_unused]] const ssize_t sent = ::write(pipeEnds[1], &counted, sizeof counted);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    [[maybe_unused]] const ssize_t got = ::read(pipeEnds[0], &calls, sizeof calls);
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return calls;
}

mode_t ModeOf(const QString& path) {
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QStringList LeftoverSaveFiles(const QString& folder) {
    return QDir(folder).entryList({u"*"_s + QLatin1String(SaveFileMarker) + u"*"_s},
                                  QDir::Files | QDir::Hidden);
}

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

} // namespace

class TestSaveFaults : public QObject {
    Q_OBJECT

private slots:
    void everyRewriteLeavesOldOrNew();

private:
    void Check(const Rewrite& rewrite, const QByteArray& before, Tally& kill, Tally& error,
               Tally& shortWrite);
};

void TestSaveFaults::Check(const Rewrite& rewrite, const QByteArray& before, Tally& kill,
                           Tally& error, Tally& shortWrite) {
    const QString folder = QFileInfo(rewrite.file).absolutePath();
    // A mode of the user's own, which every rewrite must keep.
    const mode_t mode = 0640;

    // The new content: the rewrite run once with nothing going wrong.
    QVERIFY(WriteAll(rewrite.file, before));
    QVERIFY(::chmod(QFile::encodeName(rewrite.file).constData(), mode) == 0);
    QVERIFY2(RunInChild(rewrite, {}) == Saved, qPrintable(rewrite.name));
    const QByteArray after = ReadAll(rewrite.file);
    QVERIFY2(after != before, qPrintable(rewrite.name));
    QVERIFY(WriteAll(rewrite.file, before));
    const int calls = CountCalls(rewrite);
    QVERIFY2(calls >= 5, qPrintable(rewrite.name));

    const struct {
        PosixIo::Fault fault;
        int error;
        Tally& tally;
    } kinds[] = {{PosixIo::Fault::Kill, 0, kill},
                 {PosixIo::Fault::Error, ENOSPC, error},
                 {PosixIo::Fault::Error, EIO, error},
                 {PosixIo::Fault::ShortWrite, ENOSPC, shortWrite}};
    for (const auto& kind : kinds) {
        for (int at = 1; at <= calls; ++at) {
            QVERIFY(WriteAll(rewrite.file, before));
            QVERIFY(::chmod(QFile::encodeName(rewrite.file).constData(), mode) == 0);
            const Outcome outcome = RunInChild(rewrite, {at, kind.fault, kind.error});
            const QByteArray now = ReadAll(rewrite.file);
            const QString where = u"%1, fault %2 at call %3 of %4"_s.arg(rewrite.name)
                                      .arg(int(kind.fault))
                                      .arg(at)
                                      .arg(calls);
            ++kind.tally.runs;
            QVERIFY2(now == before || now == after, qPrintable(where + u": a mixed file"_s));
            ++kind.tally.oldOrNew;
            // A kill before the rename leaves the old file, after it the new
            // one; a reported failure always leaves the old one (a save whose
            // folder sync failed says its new content is in place).
            if (outcome == Refused) {
                ++kind.tally.failures;
                QVERIFY2(now == before, qPrintable(where + u": failure, yet changed"_s));
                ++kind.tally.oldOnFailure;
            }
            if (now == after && rewrite.withNewContent) {
                const QString problem = rewrite.withNewContent();
                QVERIFY2(problem.isEmpty(), qPrintable(where + u": "_s + problem));
            }
            QCOMPARE(ModeOf(rewrite.file), mode);
            // A killed save leaves its temporary file; the next start clears
            // it and it is never read as data.
            RemoveStaleSaveFiles(folder);
            QVERIFY2(LeftoverSaveFiles(folder).isEmpty(), qPrintable(where));
        }
    }
}

void TestSaveFaults::everyRewriteLeavesOldOrNew() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    Tally kill, error, shortWrite;

    // Record deletes: the first, middle and last record of 1-, 2- and
    // 500-record files.
    const QString data = home.filePath(u"Data.wat"_s);
    const struct {
        int records;
        QList<int> deleted;
    } files[] = {{1, {1}}, {2, {1, 2}}, {500, {1, 250, 500}}};
    for (const auto& file : files) {
        const QByteArray before = NumberedRecords(file.records);
        for (int n : file.deleted) {
            const Rewrite rewrite{u"delete %1 of %2"_s.arg(n).arg(file.records), data, [&, n] {
                                      InvestmentFile active;
                                      if (const FileResult opened = active.OpenActiveDataFile(data);
                                          !opened)
                                          return opened;
                                      return active.DeleteRecord(n);
                                  }};
            Check(rewrite, before, kill, error, shortWrite);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Partial sales: half of record n written over it and the other half
    // appended, as one save, in 1-, 2- and 50-record files.
    const struct {
        int records;
        int sold;
    } sales[] = {{1, 1}, {2, 2}, {50, 25}};
    for (const auto& sale : sales) {
        const Rewrite rewrite{
            u"partial sale of %1 of %2"_s.arg(sale.sold).arg(sale.records), data, [&, sale] {
                InvestmentFile active;
                if (const FileResult opened = active.OpenActiveDataFile(data); !opened)
                    return opened;
                const std::optional<InvestmentRecord> record = active.ReadRecord(sale.sold);
                if (!record)
                    return FileResult::failure(u"record %1 unreadable"_s.arg(sale.sold));
                int remainder = 0;
                return PartialSale(active, sale.sold, *record, record->Shares / 2.0, &remainder);
            }};
        Check(rewrite, NumberedRecords(sale.records), kill, error, shortWrite);
        if (QTest::currentTestFailed())
            return;
    }

    // A sort of the last 200 records of 205, stored in one save.
    {
        QList<InvestmentRecord> reversed = NumberedInvestments(205);
        std::reverse(reversed.begin(), reversed.end());
        Check({u"sort of 205 records"_s, data,
               [&] {
                   InvestmentFile active;
                   if (const FileResult opened = active.OpenActiveDataFile(data); !opened)
                       return opened;
                   return SortDataFile(active, SortKey::Date);
               }},
              DataFileBytes(reversed), kill, error, shortWrite);
        if (QTest::currentTestFailed())
            return;
    }

    // Conversions of an old file into the file that held its name: the old
    // file itself (named .wat), and a current file beside an old .dat. Once
    // the converted file is in place, what held the name before is the .xat.
    {
        const QString fixtures = QStringLiteral(TALLYPORT_TEST_DATA);
        const QString target = home.filePath(u"Old.wat"_s);
        const QString source = home.filePath(u"Old.dat"_s);
        const QString backup = home.filePath(u"Old.xat"_s);
        const auto convert = [&](const QString& from) {
            return [&, from] {
                // What a run killed earlier kept under the backup name.
                QFile::remove(backup);
                return ConvertOldDataFile(from, ReadOldDataFile(from)).result;
            };
        };
        const QByteArray old136 = ReadAll(fixtures + u"/Old136.dat"_s);
        Check({u"conversion of an old .wat"_s, target, convert(target),
               [&] { return ReadAll(backup) == old136 ? QString() : u"the old file is lost"_s; }},
              old136, kill, error, shortWrite);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(WriteAll(source, ReadAll(fixtures + u"/Old82.dat"_s)));
        Check({u"conversion beside a current .wat"_s, target, convert(source),
               [&] {
                   return ReadAll(backup) == NumberedRecords(3) ? QString() : u"the .wat is lost"_s;
               }},
              NumberedRecords(3), kill, error, shortWrite);
        if (QTest::currentTestFailed())
            return;
    }

    // The settings file.
    QVERIFY(
        CreateOrRefreshSettings(home.path(), QDateTime(QDate(1994, 3, 15), QTime(10, 30))).result);
    const QString settings = SettingsFilePath(home.path());
    Check({u"settings"_s, settings,
           [&] {
               return UpdateSettingsRecord(home.path(), IndexPrintRecord, [](SettingsRecord& r) {
                   r.FilePath = u"/x/Other.wat"_s;
               });
           }},
          ReadAll(settings), kill, error, shortWrite);
    if (QTest::currentTestFailed())
        return;

    // The symbol database of 200 symbols: a removal and a sort.
    const QString symbols = SymbolDatabasePath(home.path());
    const QByteArray twoHundred = SymbolBytes(200);
    Check({u"symbol removal"_s, symbols,
           [&] {
               SymbolDatabase database(symbols);
               if (const FileResult opened = database.OpenSymbolDatabase(); !opened)
                   return opened;
               return database.RemoveSymbol(u"S100"_s);
           }},
          twoHundred, kill, error, shortWrite);
    if (QTest::currentTestFailed())
        return;
    Check({u"symbol sort"_s, symbols,
           [&] {
               SymbolDatabase database(symbols);
               if (const FileResult opened = database.OpenSymbolDatabase(); !opened)
                   return opened;
               return database.SortSymbols();
           }},
          twoHundred, kill, error, shortWrite);
    if (QTest::currentTestFailed())
        return;

    // Single records of the data file, each one whole-file save: written
    // over the first and the last of 500 records and appended after them,
    // and several at once (as a price copied into every holder).
    for (const int n : {1, 500, 501}) {
        Check({u"record write %1 of 500"_s.arg(n), data,
               [&, n] {
                   InvestmentFile active;
                   if (const FileResult opened = active.OpenActiveDataFile(data); !opened)
                       return opened;
                   return active.WriteRecord(n, NumberedInvestment(1000 + n));
               }},
              NumberedRecords(500), kill, error, shortWrite);
        if (QTest::currentTestFailed())
            return;
    }
    Check({u"three records at once"_s, data,
           [&] {
               InvestmentFile active;
               if (const FileResult opened = active.OpenActiveDataFile(data); !opened)
                   return opened;
               return active.WriteRecords({{2, NumberedInvestment(102)},
                                           {40, NumberedInvestment(140)},
                                           {51, NumberedInvestment(151)}});
           }},
          NumberedRecords(50), kill, error, shortWrite);
    if (QTest::currentTestFailed())
        return;

    // Single symbol records: one written over, one added.
    Check({u"symbol write"_s, symbols,
           [&] {
               SymbolDatabase database(symbols);
               if (const FileResult opened = database.OpenSymbolDatabase(); !opened)
                   return opened;
               SymbolRecord record = NewSymbolRecord(u"S100"_s);
               record.CurrentPrice = M(12.5);
               return database.WriteSymbol(101, record);
           }},
          twoHundred, kill, error, shortWrite);
    if (QTest::currentTestFailed())
        return;
    Check({u"symbol add"_s, symbols,
           [&] {
               SymbolDatabase database(symbols);
               if (const FileResult opened = database.OpenSymbolDatabase(); !opened)
                   return opened;
               return database.AddSymbol(u"NEW"_s);
           }},
          SymbolBytes(199), kill, error, shortWrite);
    if (QTest::currentTestFailed())
        return;

    // The notepad's notes over notes saved before.
    const QString notes = QDir(home.path()).filePath(NotesFileName);
    const QByteArray oldNotes = EncodeNotes(u"Old notes\r\nsecond line"_s);
    Check({u"notepad save"_s, notes,
           [&] { return WriteNotesFile(notes, u"New notes, longer than the old ones"_s); }},
          oldNotes, kill, error, shortWrite);
    if (QTest::currentTestFailed())
        return;

    qInfo().noquote()
        << u"kill: %1/%2 old-or-new, enospc/eio: %3/%4 old-or-new and %5/%6 "
           u"old-on-failure, short write: %7/%8 old-or-new and %9/%10 old-on-failure"_s
               .arg(kill.oldOrNew)
               .arg(kill.runs)
               .arg(error.oldOrNew)
               .arg(error.runs)
               .arg(error.oldOnFailure)
               .arg(error.failures)
               .arg(shortWrite.oldOrNew)
               .arg(shortWrite.runs)
               .arg(shortWrite.oldOnFailure)
               .arg(shortWrite.failures);
}

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "test_save_faults.moc"
