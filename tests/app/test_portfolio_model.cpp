// SPDX-License-Identifier: GPL-3.0-or-later
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <functional>

#include "app/portfolio_model.h"
#include "file_contents.h"
#include "pricing/symbol_database.h"
#include "record_builders.h"

using namespace Qt::StringLiterals;

namespace {

// What the model shows of the file: every record it can read, in order.
QList<InvestmentRecord> RecordsShown(const PortfolioModel& model) {
    QList<InvestmentRecord> records;
    // Record numbers start at 1. The bound is CountRecords, which also counts the records of an
    // unconverted file, where RecordCount gives 0. Stopping at the first unreadable record makes
    // the list come out short, so a comparison with the expected records fails.
    for (int n = 1; n <= model.CountRecords(); ++n) {
        const std::optional<InvestmentRecord> record = model.ReadRecord(n);
        if (!record)
            break;
        records.append(*record);
    }
    return records;
}

// Another program saves records over the file the way editors do: a new
// file renamed over the old one.
void ReplaceOutside(const QString& path, const QList<InvestmentRecord>& records) {
    // The new file lies beside the old one, so the rename stays within one file system.
    const QString theirs = path + u".theirs"_s;
    QVERIFY(WriteAll(theirs, DataFileBytes(records)));
    // std::rename replaces an existing target on POSIX systems, whereas QFile::rename refuses to.
    QCOMPARE(
        std::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(path).constData()), 0);
}

} // namespace

// The tests share one directory and one path, but each makes its own model. Those that need plain
// numbered records go through Open, then compare three things: the records the model shows, the
// count of recordsChanged signals, and sometimes the bytes on disk.
class TestPortfolioModel : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    // A model open on a file of count numbered records.
    void Open(PortfolioModel& model, int count) {
        // The file must exist before the model opens it. QVERIFY returns from this helper only, so
        // a failure here is recorded while the calling test runs on.
        QVERIFY(WriteAll(m_path, DataFileBytes(NumberedInvestments(count))));
        QVERIFY(model.OpenActiveDataFile(m_path));
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the file an earlier one left.
    void init() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(u"Test.Wat"_s);
        QFile::remove(m_path);
    }

    void everyChangeIsShownAndTold_data();
    void everyChangeIsShownAndTold();
    void aWriteThatChangesNothingTellsNothing();
    void failedWritesLeaveTheRecordsOfTheFile();
    void recordsAreReadOnceUntilTheFileIsReadAgain();
    void holdTellsOnceOrNotAtAll();
    void unconvertedFileCountsNoRecords();
    void symbolDatabaseOfTheHome();
};

void TestPortfolioModel::everyChangeIsShownAndTold_data() {
    // QFETCH names the same column types again, and they must match exactly or the fetch aborts.
    QTest::addColumn<std::function<FileResult(PortfolioModel&)>>("change");
    QTest::addColumn<QList<InvestmentRecord>>("after");
    using Change = std::function<FileResult(PortfolioModel&)>;
    QList<InvestmentRecord> three = NumberedInvestments(3);
    const InvestmentRecord renamed = TestInvestment({.name = u"Renamed Co"_s});

    // Index 1 is record 2. This list is the expected outcome of the rows that overwrite that
    // record, with one more record added where the row also appends.
    QList<InvestmentRecord> written = three;
    written[1] = renamed;
    QTest::addRow("write in place")
        << Change([=](PortfolioModel& m) { return m.WriteRecord(2, renamed); }) << written;
    // With three records, number 4 is the one just past the end, so writing it appends.
    QTest::addRow("several at once") << Change([=](PortfolioModel& m) {
        return m.WriteRecords({{2, renamed}, {4, renamed}});
    }) << (QList<InvestmentRecord>(written) << renamed);
    // The number handed back is checked inside the change, and a wrong one is turned into a
    // failure so that the shared test body reports it.
    QTest::addRow("append") << Change([=](PortfolioModel& m) {
        int number = 0;
        FileResult result = m.AppendRecord(renamed, &number);
        return number == 4 ? result : FileResult::failure(u"wrong number"_s);
    }) << (QList<InvestmentRecord>(three) << renamed);
    QTest::addRow("delete") << Change([](PortfolioModel& m) { return m.DeleteRecord(1); })
                            << three.mid(1);
    QTest::addRow("replace and append")
        << Change([=](PortfolioModel& m) { return m.ReplaceRecordAndAppend(2, renamed, renamed); })
        << (QList<InvestmentRecord>(written) << renamed);
    // Two core operations in one Change must still give one signal. Deleting record 3 leaves 1 and
    // 2, then record 1 is overwritten, which leaves the renamed record and the old second one.
    QTest::addRow("a routine of the core") << Change([=](PortfolioModel& m) {
        return m.Change([=](InvestmentFile& file) {
            const FileResult removed = file.DeleteRecord(3);
            return removed ? file.WriteRecord(1, renamed) : removed;
        });
    }) << QList<InvestmentRecord>{renamed, three[1]};
    QTest::addRow("another file") << Change([this](PortfolioModel& m) {
        const QString other = m_dir.filePath(u"Other.Wat"_s);
        if (!WriteAll(other, DataFileBytes(NumberedInvestments(5))))
            return FileResult::failure(u"not written"_s);
        return m.OpenActiveDataFile(other);
    }) << NumberedInvestments(5);
}

void TestPortfolioModel::everyChangeIsShownAndTold() {
    QFETCH(std::function<FileResult(PortfolioModel&)>, change);
    QFETCH(QList<InvestmentRecord>, after);
    PortfolioModel model;
    Open(model, 3);
    // Every record read before, so a stale one would show.
    QCOMPARE(RecordsShown(model), NumberedInvestments(3));
    // Revision and spy are both taken after Open, so opening the file does not count towards the
    // one change expected below.
    const quint64 revision = model.Revision();
    QSignalSpy told(&model, &PortfolioModel::recordsChanged);

    const FileResult result = change(model);
    QVERIFY2(result, qPrintable(result.error));
    QCOMPARE(told.count(), 1);
    QCOMPARE(model.Revision(), revision + 1);
    QCOMPARE(model.RecordCount(), after.size());
    QCOMPARE(RecordsShown(model), after);
    // The path comes from the model, not m_path, because the row that opens another file moves the
    // model to it.
    QCOMPARE(ReadAll(model.Path()), DataFileBytes(after));
}

void TestPortfolioModel::aWriteThatChangesNothingTellsNothing() {
    PortfolioModel model;
    Open(model, 3);
    QSignalSpy told(&model, &PortfolioModel::recordsChanged);
    const quint64 revision = model.Revision();
    // Record 2 already holds exactly this content, so the write succeeds without counting as a
    // change. Reopen then reads the same records again.
    QVERIFY(model.WriteRecord(2, NumberedInvestment(2)));
    QVERIFY(model.Reopen());
    QCOMPARE(told.count(), 0);
    QCOMPARE(model.Revision(), revision);
}

// A write refused or failed leaves the file as it was, and the model shows
// what the file holds: never the record that was not written.
void TestPortfolioModel::failedWritesLeaveTheRecordsOfTheFile() {
    PortfolioModel model;
    Open(model, 3);
    QCOMPARE(RecordsShown(model), NumberedInvestments(3));
    QSignalSpy told(&model, &PortfolioModel::recordsChanged);
    const InvestmentRecord renamed = TestInvestment({.name = u"Renamed Co"_s});

    // Number 4 would append to three records, while 5 would leave a gap and is refused.
    QVERIFY(!model.WriteRecord(5, renamed));
    QVERIFY(!model.DeleteRecord(4));
    // Record 1 is a valid target and 9 is not. The comparisons below show that the valid half is
    // not written either.
    QVERIFY(!model.WriteRecords({{1, renamed}, {9, renamed}}));
    QCOMPARE(told.count(), 0);
    QCOMPARE(RecordsShown(model), NumberedInvestments(3));
    QCOMPARE(ReadAll(m_path), DataFileBytes(NumberedInvestments(3)));

    // Refused: another program replaced the file meanwhile. The model still
    // shows what it read until it reads the file again, then tells.
    ReplaceOutside(m_path, NumberedInvestments(2));
    const FileResult refused = model.WriteRecord(1, renamed);
    QVERIFY(!refused);
    // This flag tells a refusal over a replaced file from other failures.
    QVERIFY(refused.changedOutside);
    QCOMPARE(told.count(), 0);
    QCOMPARE(model.RecordCount(), 3);
    QVERIFY(model.Reopen());
    QCOMPARE(told.count(), 1);
    QCOMPARE(RecordsShown(model), NumberedInvestments(2));
}

void TestPortfolioModel::recordsAreReadOnceUntilTheFileIsReadAgain() {
    PortfolioModel model;
    Open(model, 3);
    // Reading record 2 here makes the model keep it before the file changes underneath. Record 3
    // is deliberately left unread.
    QCOMPARE(model.ReadRecord(2), std::optional(NumberedInvestment(2)));
    // Written over in place by someone else: the record read is kept, the
    // count is the one taken at opening, a record never read is read now.
    QVERIFY(WriteAll(m_path, DataFileBytes(NumberedInvestments(3))
                                 .replace(InvestmentRecord::Length, InvestmentRecord::Length,
                                          EncodeInvestmentRecord(NumberedInvestment(7)))));
    // Record 2 begins one record length into the file, which is where the replacement above went.
    // Cutting the file to two lengths then removes record 3.
    QVERIFY(QFile::resize(m_path, 2 * InvestmentRecord::Length));
    QVERIFY(model.ChangedOutside());
    QCOMPARE(model.ReadRecord(2), std::optional(NumberedInvestment(2)));
    QCOMPARE(model.RecordCount(), 3);
    // Nothing was kept for record 3, so the read goes to the file, which now ends before it,
    // although the count still says 3.
    QCOMPARE(model.ReadRecord(3), std::nullopt);
    QVERIFY(model.Reopen());
    QCOMPARE(model.RecordCount(), 2);
    QCOMPARE(model.ReadRecord(2), std::optional(NumberedInvestment(7)));
}

void TestPortfolioModel::holdTellsOnceOrNotAtAll() {
    PortfolioModel model;
    Open(model, 3);
    QSignalSpy told(&model, &PortfolioModel::recordsChanged);
    {
        // Closed while another file is asked for, and the same one opened
        // again: nothing changed.
        const PortfolioModel::Hold hold(model);
        // Closing takes effect at once, as the count of 0 shows. Only the signal waits for the
        // hold to end, and by then the same records are open again.
        model.Close();
        QCOMPARE(model.RecordCount(), 0);
        QVERIFY(model.OpenActiveDataFile(m_path));
    }
    QCOMPARE(told.count(), 0);
    {
        const PortfolioModel::Hold outer(model);
        {
            // The end of the inner hold must not signal while the outer one lives, so the count is
            // checked as 0 after this block closes.
            const PortfolioModel::Hold inner(model);
            model.Close();
            QVERIFY(model.OpenActiveDataFile(m_path));
            QVERIFY(model.AppendRecord(NumberedInvestment(4)));
        }
        QVERIFY(model.AppendRecord(NumberedInvestment(5)));
        QCOMPARE(told.count(), 0);
        // What is read under the hold is the file as it is.
        QCOMPARE(model.RecordCount(), 5);
    }
    // Close, open and two appends together give one signal, sent when the outer hold is destroyed.
    QCOMPARE(told.count(), 1);
    QCOMPARE(RecordsShown(model), NumberedInvestments(5));
    // Closed for good: the views hear of it.
    model.Close();
    // With no hold in place the signal comes at once, taking the total from 1 to 2.
    QCOMPARE(told.count(), 2);
    QCOMPARE(model.RecordCount(), 0);
    QCOMPARE(model.ReadRecord(1), std::nullopt);
}

void TestPortfolioModel::unconvertedFileCountsNoRecords() {
    PortfolioModel model;
    QVERIFY(WriteAll(m_path, DataFileBytes(NumberedInvestments(3, false))));
    QVERIFY(model.OpenActiveDataFile(m_path));
    QVERIFY(model.HoldsUnconvertedRecords());
    // RecordCount reports no usable records until conversion, while CountRecords still finds the
    // three in the file.
    QCOMPARE(model.RecordCount(), 0);
    QCOMPARE(model.CountRecords(), 3);
}

void TestPortfolioModel::symbolDatabaseOfTheHome() {
    PortfolioModel model;
    const QString home = m_dir.path();
    SymbolDatabase& symbols = model.SymbolsOf(home);
    QCOMPARE(symbols.Path(), SymbolDatabasePath(home));
    // Comparing addresses shows that asking again for the same home gives the same object, not an
    // equal copy.
    QCOMPARE(&model.SymbolsOf(home), &symbols);
    QVERIFY(symbols.OpenSymbolDatabase());
    QVERIFY(symbols.AddSymbol(u"IBM"_s));
    symbols.Close();
    // The database was closed just before, so the count cannot depend on the caller having left it
    // open.
    QCOMPARE(model.SymbolCountOf(home), 1);
    QTemporaryDir other;
    // The earlier reference is not used after this call, so the test makes no claim that it
    // outlives a switch to another home.
    QCOMPARE(model.SymbolsOf(other.path()).Path(), SymbolDatabasePath(other.path()));
}

QTEST_GUILESS_MAIN(TestPortfolioModel)
#include "test_portfolio_model.moc"
