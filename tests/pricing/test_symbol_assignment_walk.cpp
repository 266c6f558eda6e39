// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

#include "file_contents.h"
#include "pricing/symbol_assignment_walk.h"
#include "record_builders.h"
#include "records/investment_file.h"

using namespace Qt::StringLiterals;

// Checks the walk over numbered investment records: finding the nearest open one, aligning symbols
// during a scan, and storing a symbol the user entered. Most tests run on Records, which keeps the
// list in memory and hands out read and write callbacks through Access(), so that failures can be
// arranged and writes counted. Mixed() supplies their five starting records, while the last test
// works on a real data file. Record numbers start at 1, list indexes at 0. Declaring the metatype
// lets WalkDirection be a column of a test table.
Q_DECLARE_METATYPE(WalkDirection)

namespace {

InvestmentRecord ShortSale(const QString& name, const QString& symbol) {
    // Sets a sale date and price but no purchase date; the walk has to treat such a record as
    // still held, although it has a sale.
    InvestmentRecord record =
        TestInvestment({.name = name, .shares = 5, .sell = QDate(1993, 4, 2), .sellPrice = 20});
    record.Symbol = symbol;
    return record;
}

// The records of a walk in memory: some cannot be read, writes to some fail,
// and every write is kept in order.
struct Records {
    QList<InvestmentRecord> list;
    QSet<int> unreadable;
    QSet<int> unwritable;
    // Numbers of the records written successfully, in order; refused writes are not entered.
    QList<int> written;

    // The callbacks capture this, so the Records object must stay alive and in place while they
    // are used. The count is taken once, at the call.
    InvestmentRecords Access() {
        InvestmentRecords records;
        records.count = static_cast<int>(list.size());
        records.read = [this](int n) -> std::optional<InvestmentRecord> {
            // A number outside 1 to the list's size reads like an unreadable record, so callers
            // may ask for record 0 and get nothing.
            if (n < 1 || n > list.size() || unreadable.contains(n))
                return std::nullopt;
            return list[n - 1];
        };
        records.write = [this](int n, const InvestmentRecord& record) {
            // Fails before anything is touched, so a refused write leaves both the list and the
            // log as they were.
            if (unwritable.contains(n))
                return FileResult::failure(u"The disk is full."_s);
            list[n - 1] = record;
            written.append(n);
            return FileResult::success();
        };
        return records;
    }
};

// Open, sold, short sale, open but unreadable, sold.
Records Mixed() {
    Records records;
    // Records 2 and 3 have blanks around their symbols and need aligning; 1 and 5 do not. Record 4
    // would be the next open one after 3 if it could be read.
    records.list = {SymbolHolding(u"Open"_s, u""_s), SymbolHolding(u"Sold"_s, u" KO"_s, true),
                    ShortSale(u"Short"_s, u"  X "_s), SymbolHolding(u"Unreadable"_s, u""_s),
                    SymbolHolding(u"Sold Too"_s, u"GE"_s, true)};
    records.unreadable = {4};
    return records;
}

} // namespace

class TestSymbolAssignmentWalk : public QObject {
    Q_OBJECT

private slots:
    // The search starts beside "from", not on it: forward from 0 begins at record 1, and backward
    // from 5 begins at record 4.
    void findsTheNearestOpenInvestment_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<WalkDirection>("direction");
        QTest::addColumn<int>("found"); // 0: none

        QTest::newRow("the first") << 0 << WalkDirection::Forward << 1;
        // Record 2 is sold, so the search goes on from 1 to 3.
        QTest::newRow("a short sale is held") << 1 << WalkDirection::Forward << 3;
        QTest::newRow("unreadable and sold records are passed over")
            << 3 << WalkDirection::Forward << 0;
        QTest::newRow("from the last record on") << 5 << WalkDirection::Forward << 0;
        // Passes the unreadable record 4 and stops at 3.
        QTest::newRow("back from the end") << 5 << WalkDirection::Backward << 3;
        QTest::newRow("back over a sold record") << 3 << WalkDirection::Backward << 1;
        QTest::newRow("nothing before the first") << 1 << WalkDirection::Backward << 0;
    }

    void findsTheNearestOpenInvestment() {
        QFETCH(int, from);
        QFETCH(WalkDirection, direction);
        QFETCH(int, found);
        Records records = Mixed();
        const std::optional<OpenInvestment> investment =
            FindOpenInvestment(records.Access(), from, direction);
        QCOMPARE(investment ? investment->number : 0, found);
        if (investment)
            QCOMPARE(investment->record, records.list[found - 1]);
        // Finding alone never rewrites a symbol; that is left to the scan.
        QVERIFY(records.written.isEmpty());
    }

    // Each stretch of the scan aligns the symbols it passes, sold records'
    // too, and stops on the next open investment with its aligned symbol.
    void scanAlignsTheSymbolsItPasses() {
        Records records = Mixed();
        // Starting at 0 makes record 1 the first one looked at, and as it is open the stretch ends
        // there.
        ScanStretch stretch = ScanToNextOpenInvestment(records.Access(), 0);
        QVERIFY(stretch.investment);
        QCOMPARE(stretch.investment->number, 1);
        // Nothing to align on record 1.
        QVERIFY(records.written.isEmpty());

        stretch = ScanToNextOpenInvestment(records.Access(), 1);
        QVERIFY(stretch.investment);
        QCOMPARE(stretch.investment->number, 3);
        // The returned record carries the aligned symbol, not the "  X " that was read.
        QCOMPARE(stretch.investment->record.Symbol, u"X"_s);
        // The sold record 2 is rewritten in passing, then record 3 before the scan stops on it.
        QCOMPARE(records.written, (QList<int>{2, 3}));
        QCOMPARE(records.list[1].Symbol, u"KO"_s);
        QCOMPARE(records.list[2].Symbol, u"X"_s);

        stretch = ScanToNextOpenInvestment(records.Access(), 3);
        QVERIFY(!stretch.investment);
        // The member named failure holds a FileResult, which is true on success. No investment
        // together with a true result means the scan reached the end.
        QVERIFY(stretch.failure);
        // "GE" was aligned already; the unreadable record is left alone.
        QCOMPARE(records.written, (QList<int>{2, 3}));
    }

    void scanStopsAtAFailedRewrite() {
        Records records = Mixed();
        records.unwritable = {3};
        // Starting after record 1, the scan rewrites 2, then fails on 3. It returns no investment,
        // although 3 is open, so a caller must look at the failure to tell this from the end of
        // the records.
        const ScanStretch stretch = ScanToNextOpenInvestment(records.Access(), 1);
        QVERIFY(!stretch.investment);
        QCOMPARE(stretch.failure.error, u"The disk is full."_s);
        // The rewrite before it stays.
        QCOMPARE(records.written, (QList<int>{2}));
        QCOMPARE(records.list[2].Symbol, u"  X "_s);
    }

    void storesTheSymbolAsEntered_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("symbol");

        QTest::newRow("trimmed, upper case") << 1 << u"  ibm "_s << true << true << u"IBM"_s;
        QTest::newRow("six characters at most")
            << 3 << u"abcdefgh"_s << true << true << u"ABCDEF"_s;
        // Entering only blanks is a valid way to clear a symbol: record 2 loses its KO and the
        // write counts as stored.
        QTest::newRow("none") << 2 << u"  "_s << true << true << u""_s;
        QTest::newRow("unreadable record") << 4 << u"IBM"_s << false << false << u""_s;
        QTest::newRow("no record shown") << 0 << u"IBM"_s << false << false << u""_s;
        // The rewrite still reports the symbol it tried to store, while the record keeps GE.
        QTest::newRow("write fails") << 5 << u"IBM"_s << true << false << u"IBM"_s;
    }

    void storesTheSymbolAsEntered() {
        QFETCH(int, n);
        QFETCH(QString, entered);
        QFETCH(bool, read);
        QFETCH(bool, stored);
        QFETCH(QString, symbol);

        Records records = Mixed();
        records.unwritable = {5};
        const QList<InvestmentRecord> before = records.list;
        const SymbolRewrite rewrite = StoreInvestmentSymbol(records.Access(), n, entered);
        QCOMPARE(rewrite.read, read);
        QCOMPARE(rewrite.Stored(), stored);
        QCOMPARE(rewrite.symbol, symbol);
        if (read && !stored)
            QCOMPARE(rewrite.written.error, u"The disk is full."_s);
        // Only the record's symbol changes, and only when it was stored.
        QList<InvestmentRecord> expected = before;
        // The index is used only after a successful store, so the row with n = 0 never reaches
        // position -1. Comparing whole lists also catches changes to other records.
        if (stored)
            expected[n - 1].Symbol = symbol;
        QCOMPARE(records.list, expected);
    }

    // Another program renamed its file over the data file: the rewrites of
    // the scan and of an entered symbol are refused with the file's answer,
    // so that the window reads the file again, and their records stay as
    // they are.
    void rewritesIntoAFileChangedOutsideAreRefused() {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"Test.Wat"_s);
        const QList<InvestmentRecord> ours = {SymbolHolding(u"Sold"_s, u" KO"_s, true),
                                              SymbolHolding(u"Open"_s, u""_s)};
        QVERIFY(WriteAll(path, DataFileBytes(ours)));
        InvestmentFile file;
        QVERIFY(file.OpenActiveDataFile(path).ok);
        const QByteArray theirs = DataFileBytes(
            {SymbolHolding(u"Their Sold"_s, u" GE"_s, true), SymbolHolding(u"Theirs"_s, u""_s)});
        const QString theirPath = folder.filePath(u"Theirs.tmp"_s);
        QVERIFY(WriteAll(theirPath, theirs));
        // The rename puts a new file at the same path while the InvestmentFile is still open on
        // the old one. QFile::rename would refuse to replace an existing file.
        QCOMPARE(std::rename(QFile::encodeName(theirPath).constData(),
                             QFile::encodeName(path).constData()),
                 0);

        const InvestmentRecords records = RecordsOf(file, 2);
        // The sold record's " KO" needs aligning, so the scan has to attempt a write at record 1
        // and meets the refusal there.
        const ScanStretch stretch = ScanToNextOpenInvestment(records, 0);
        QVERIFY(!stretch.investment);
        QVERIFY(stretch.failure.changedOutside);
        const SymbolRewrite rewrite = StoreInvestmentSymbol(records, 2, u"IBM"_s);
        // The record can still be read; only the write is refused, which separates this case from
        // an unreadable record.
        QVERIFY(rewrite.read);
        QVERIFY(!rewrite.Stored());
        QVERIFY(rewrite.written.changedOutside);
        // Byte for byte the other program's content, so neither rewrite got through to the new
        // file.
        QCOMPARE(ReadAll(path), theirs);
    }
};

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestSymbolAssignmentWalk)
#include "test_symbol_assignment_walk.moc"
