// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include "file_contents.h"
#include "record_builders.h"
#include "records/data_file_sort.h"
#include "records/investment_file.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the sorting of a data file by date, name or type, from the single keys up to whole files
// on disk. The key tests compare values directly, while the file tests write records to one path
// in a temporary folder, open it, sort it and then read the raw bytes back. The path and the file
// object are shared by the tests, so init closes the object before each one and Open fills the
// path again. Counts of passes and exchanges come back in a SortRun, and a LongTask carries
// progress reports out and a cancel request in.
InvestmentRecord Named(const QString& name, QDate buy, QDate sell = {}) {
    return TestInvestment({.name = name, .shares = 1, .buy = buy, .sell = sell});
}

QStringList NamesOf(const QList<InvestmentRecord>& records) {
    QStringList names;
    for (const InvestmentRecord& record : records)
        names.append(record.Name);
    return names;
}

// Takes the names from the bytes on disk and not through the file object, so a sort that changed
// only the object would be noticed. The loop asks for a full record each time, so a shorter rest
// at the end is left out.
QStringList NamesIn(const QByteArray& file) {
    QStringList names;
    for (qsizetype at = 0; at + InvestmentRecord::Length <= file.size();
         at += InvestmentRecord::Length)
        names.append(DecodeInvestmentRecord(file.mid(at, InvestmentRecord::Length)).Name);
    return names;
}

} // namespace

class TestDataFileSort : public QObject {
    Q_OBJECT

private slots:
    void init();

    void keyNamesAndCodes();
    void dateKey_data();
    void dateKey();
    void textKeysCompareByCharacterCode_data();
    void textKeysCompareByCharacterCode();
    void onlyTheLast200AreSorted_data();
    void onlyTheLast200AreSorted();

    void sortOrders_data();
    void sortOrders();
    void largerFileKeepsItsFirstRecords();
    void sortedFileTakesOnePassAndIsNotWritten();
    void cancelStopsAfterThePassAndWritesNothing();
    void recordsMoveWhole();
    void failedSaveLeavesTheFile();

private:
    QTemporaryDir m_dir;
    QString m_path;
    InvestmentFile m_file;

    // A failing QVERIFY returns from this helper only. The test is marked as failed, but its
    // function carries on after the call.
    void Open(const QList<InvestmentRecord>& records) {
        QVERIFY(WriteAll(m_path, DataFileBytes(records)));
        QVERIFY(m_file.OpenActiveDataFile(m_path));
    }
};

// Qt Test calls this before every test function and again before every data row, so a file left
// open by one row is closed before the next row writes to the same path.
void TestDataFileSort::init() {
    m_file.Close();
    m_path = m_dir.filePath(u"Sort.wat"_s);
}

void TestDataFileSort::keyNamesAndCodes() {
    QCOMPARE(SortKeyCode(SortKey::Date), u"D"_s);
    QCOMPARE(SortKeyCode(SortKey::Name), u"N"_s);
    QCOMPARE(SortKeyCode(SortKey::Type), u"T"_s);
    QCOMPARE(SortKeyName(SortKey::Date), u"Date"_s);
    QCOMPARE(SortKeyName(SortKey::Name), u"Name"_s);
    QCOMPARE(SortKeyName(SortKey::Type), u"Type"_s);
}

void TestDataFileSort::dateKey_data() {
    QTest::addColumn<QDate>("buy");
    QTest::addColumn<QDate>("sell");
    QTest::addColumn<double>("key");

    // The key is the date written as a number, year + month / 100 + day / 10000: 1993 + 0.03 +
    // 0.0015 = 1993.0315.
    QTest::newRow("open: the purchase") << QDate(1993, 3, 15) << QDate() << 1993.0315;
    QTest::newRow("complete: the purchase")
        << QDate(1992, 12, 1) << QDate(1993, 6, 30) << 1992.1201;
    QTest::newRow("short sale: the sale") << QDate() << QDate(1993, 2, 1) << 1993.0201;
    // The earlier of the two dates counts: 1 February comes before 1 March, so the sale gives the
    // key.
    QTest::newRow("sold before bought: the sale")
        << QDate(1993, 3, 1) << QDate(1993, 2, 1) << 1993.0201;
    QTest::newRow("no dates: last") << QDate() << QDate() << 3000.0;
    // A purchase in year 1 stands for no date at all. Taken as a real date it would sort before
    // everything else instead of last.
    QTest::newRow("year 1 counts as none") << QDate(1, 5, 5) << QDate() << 3000.0;
}

void TestDataFileSort::dateKey() {
    QFETCH(QDate, buy);
    QFETCH(QDate, sell);
    QFETCH(double, key);
    // QCOMPARE allows doubles a tiny relative difference, so rounding in the sum does no harm,
    // while the next day, 0.0001 away, would still fail.
    QCOMPARE(DateSortKey(Named(u"X"_s, buy, sell)), key);
}

void TestDataFileSort::textKeysCompareByCharacterCode_data() {
    QTest::addColumn<InvestmentRecord>("first");
    QTest::addColumn<InvestmentRecord>("second");
    QTest::addColumn<bool>("byType");
    QTest::addColumn<int>("order"); // sign of first's key against second's

    const QDate april(1993, 4, 1);
    const QDate december(1993, 12, 1);
    // The date is part of the key as text and is compared character by character: '4' is greater
    // than '1', so April comes after December of the same year.
    QTest::newRow("month 4 after month 12")
        << Named(u"Acme"_s, april) << Named(u"Acme"_s, december) << false << 1;
    QTest::newRow("letter case ignored, then the date")
        << Named(u"acme"_s, december) << Named(u"ACME"_s, april) << false << -1;
    // Without the folding of case, 'b' (98) would come after 'C' (67) and the order would be
    // reversed.
    QTest::newRow("lower-case name among the upper-case ones")
        << Named(u"bravo"_s, april) << Named(u"Charlie"_s, april) << false << -1;
    // The name is filled up with blanks before the date follows. At the sixth character a blank
    // (32) meets 'W' (87), so the shorter name wins; without the filling, a digit of the date
    // would meet the blank after Acme and put it last.
    QTest::newRow("padding counts: a shorter name first")
        << Named(u"Acme"_s, april) << Named(u"Acme Widgets"_s, april) << false << -1;
    QTest::newRow("accented capitals of the code page")
        << Named(u"\u00e9toile"_s, april) << Named(u"\u00c9TOILE"_s, april) << false << 0;
    QTest::newRow("equal") << Named(u"Acme"_s, april) << Named(u"ACME"_s, april) << false << 0;
    // '0' is less than '4', so a record without a purchase date comes first among equal names,
    // although the date sort puts undated records last.
    QTest::newRow("no purchase date: number text of 0")
        << Named(u"Acme"_s, {}, april) << Named(u"Acme"_s, april) << false << -1;

    InvestmentRecord stock = Named(u"Zulu"_s, april);
    stock.RecordType = u"STK"_s;
    InvestmentRecord bond = Named(u"Alpha"_s, april);
    bond.RecordType = u"BOND"_s;
    InvestmentRecord lowerStock = Named(u"Alpha"_s, april);
    lowerStock.RecordType = u"stk"_s;
    QTest::newRow("type first") << bond << stock << true << -1;
    // The type is not folded as the name is: 's' (115) comes after 'S' (83). The names would give
    // the opposite order, Alpha before Zulu, so the row also shows that the type decides first.
    QTest::newRow("type as stored: lower case after upper") << lowerStock << stock << true << 1;
    InvestmentRecord stockA = stock;
    stockA.Name = u"Alpha"_s;
    QTest::newRow("then the name") << stockA << stock << true << -1;
}

void TestDataFileSort::textKeysCompareByCharacterCode() {
    QFETCH(InvestmentRecord, first);
    QFETCH(InvestmentRecord, second);
    QFETCH(bool, byType);
    QFETCH(int, order);

    const QByteArray a = byType ? TypeSortKey(first) : NameSortKey(first);
    const QByteArray b = byType ? TypeSortKey(second) : NameSortKey(second);
    // Brings the byte comparison down to -1, 0 or 1, so that it can be held against the order
    // column.
    const int compared = a < b ? -1 : (a == b ? 0 : 1);
    QCOMPARE(compared, order);
}

// The first sorted record is count - 200 + 1, but at least 1: 205 gives 6 and 500 gives 301, while
// up to 200 records are sorted in full.
void TestDataFileSort::onlyTheLast200AreSorted_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("200") << 200 << 1;
    QTest::newRow("201") << 201 << 2;
    QTest::newRow("205") << 205 << 6;
    QTest::newRow("500") << 500 << 301;
}

void TestDataFileSort::onlyTheLast200AreSorted() {
    QFETCH(int, count);
    QFETCH(int, first);
    QCOMPARE(FirstSortedRecord(count), first);
}

void TestDataFileSort::sortOrders_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<InvestmentRecord>>("records");
    QTest::addColumn<QStringList>("order");

    // The date keys in this order are 3000, 1994.0105, 1992.0601, 1990.0202 and 1993.0201. Short
    // and Sold first are placed by their sales, and all five places change in the date sort.
    const QList<InvestmentRecord> mixed = {
        Named(u"Undated"_s, {}), Named(u"Late"_s, QDate(1994, 1, 5)),
        Named(u"Short"_s, {}, QDate(1992, 6, 1)), Named(u"Early"_s, QDate(1990, 2, 2)),
        Named(u"Sold first"_s, QDate(1993, 3, 1), QDate(1993, 2, 1))};
    QTest::newRow("date, undated last")
        << int(SortKey::Date) << mixed
        << QStringList{u"Early"_s, u"Short"_s, u"Sold first"_s, u"Late"_s, u"Undated"_s};
    QTest::newRow("name") << int(SortKey::Name) << mixed
                          << QStringList{u"Early"_s, u"Late"_s, u"Short"_s, u"Sold first"_s,
                                         u"Undated"_s};

    // Equal keys keep the order they had: the same day, or the same name
    // and purchase in another letter case.
    QTest::newRow("date, equal keys keep their order")
        << int(SortKey::Date)
        << QList<InvestmentRecord>{Named(u"B"_s, QDate(1993, 5, 1)),
                                   Named(u"A"_s, QDate(1993, 5, 1)),
                                   Named(u"C"_s, QDate(1993, 4, 1))}
        << QStringList{u"C"_s, u"B"_s, u"A"_s};
    QTest::newRow("name, equal keys keep their order")
        << int(SortKey::Name)
        << QList<InvestmentRecord>{Named(u"acme"_s, QDate(1993, 5, 1)),
                                   Named(u"Zeta"_s, QDate(1993, 5, 1)),
                                   Named(u"ACME"_s, QDate(1993, 5, 1))}
        << QStringList{u"acme"_s, u"ACME"_s, u"Zeta"_s};

    InvestmentRecord bond = Named(u"Zulu"_s, QDate(1993, 1, 1));
    bond.RecordType = u"BOND"_s;
    InvestmentRecord stock = Named(u"Alpha"_s, QDate(1993, 1, 1));
    stock.RecordType = u"STK"_s;
    InvestmentRecord untyped = Named(u"Mike"_s, QDate(1993, 1, 1));
    // Blanks sort before letters, so the record without a type leads. Zulu then comes before Alpha
    // because BOND is less than STK, whatever the names say.
    QTest::newRow("type, blank type first")
        << int(SortKey::Type) << QList<InvestmentRecord>{stock, bond, untyped}
        << QStringList{u"Mike"_s, u"Zulu"_s, u"Alpha"_s};
    QTest::newRow("one record") << int(SortKey::Name)
                                << QList<InvestmentRecord>{Named(u"Only"_s, {})}
                                << QStringList{u"Only"_s};
}

void TestDataFileSort::sortOrders() {
    QFETCH(int, key);
    QFETCH(QList<InvestmentRecord>, records);
    QFETCH(QStringList, order);

    Open(records);
    QCOMPARE(m_file.CountRecords(), records.size());
    QVERIFY(SortDataFile(m_file, static_cast<SortKey>(key)));
    QCOMPARE(NamesIn(ReadAll(m_path)), order);
    // The object reads the new file.
    QCOMPARE(m_file.ReadRecord(1)->Name, order.first());
    QCOMPARE(m_file.CountRecords(), records.size());
}

void TestDataFileSort::largerFileKeepsItsFirstRecords() {
    // 205 records in the reverse order of their names.
    QList<InvestmentRecord> records;
    // Three digits with leading zeros make the text order equal to the number order; otherwise
    // Item 10 would sort before Item 2.
    for (int n = 205; n >= 1; --n)
        records.append(Named(u"Item %1"_s.arg(n, 3, 10, QLatin1Char('0')), QDate(1993, 1, 1)));
    Open(records);
    QList<int> exchangedAt;
    SortRun run;
    LongTask task({.stepDone = [&](const LongTask& t) { exchangedAt.append(t.Done()); }});
    QVERIFY(SortDataFile(m_file, SortKey::Name, task, &run));

    QList<InvestmentRecord> expected = records;
    // Only the last 200 of the 205 records take part. Items 205 to 201 keep places 1 to 5, and
    // from place 6 on the rest runs from 001 up to 200.
    std::reverse(expected.begin() + 5, expected.end());
    QCOMPARE(NamesIn(ReadAll(m_path)), NamesOf(expected));
    QCOMPARE(ReadAll(m_path), DataFileBytes(expected));
    // 200 records in reverse: every pair once, the record numbers of the
    // file in the reports.
    QCOMPARE(run.exchanges, 200 * 199 / 2);
    // Neighbours are exchanged, so each pass carries one record to its final place. 199 passes put
    // the reversed records in order, and one more without an exchange shows that the work is done.
    QCOMPARE(run.passes, 200);
    QCOMPARE(*std::min_element(exchangedAt.cbegin(), exchangedAt.cend()), 6);
    // A report gives the first record of the exchanged pair, so the highest is 204, for the pair
    // 204 and 205.
    QCOMPARE(*std::max_element(exchangedAt.cbegin(), exchangedAt.cend()), 204);
    // The steps cover the whole file, including the five records that are not sorted.
    QCOMPARE(task.Steps(), 205);
}

void TestDataFileSort::cancelStopsAfterThePassAndWritesNothing() {
    QList<InvestmentRecord> records;
    for (int n = 5; n >= 1; --n)
        records.append(Named(u"Item %1"_s.arg(n), QDate(1993, 1, 1)));
    Open(records);
    const QByteArray before = ReadAll(m_path);
    SortRun run;
    LongTask task;
    // The handler is attached after the task is made because it calls back into that same task.
    task.Watch({.roundEnded = [&task](const LongTask&) { task.RequestCancel(); }});
    const FileResult result = SortDataFile(m_file, SortKey::Name, task, &run);
    QVERIFY(!result);
    QCOMPARE(result.code, FileCode::Cancelled);
    QVERIFY(!result.newContentInPlace);
    QCOMPARE(run.passes, 1);
    // Five reversed records need more than one pass, so exchanges had already been made when the
    // cancel took effect. The unchanged bytes show that they don't reach the file until the sort
    // has finished.
    QCOMPARE(ReadAll(m_path), before);
    QCOMPARE(m_file.ReadRecord(1)->Name.trimmed(), u"Item 5"_s);
}

void TestDataFileSort::sortedFileTakesOnePassAndIsNotWritten() {
    Open(NumberedInvestments(3));
    const QByteArray before = ReadAll(m_path);
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner)); // a write would fail
    SortRun run;
    int passesEnded = 0;
    LongTask task({.roundEnded = [&](const LongTask&) { ++passesEnded; }});
    QVERIFY(SortDataFile(m_file, SortKey::Date, task, &run));
    QCOMPARE(run.passes, 1);
    QCOMPARE(run.exchanges, 0);
    QCOMPARE(passesEnded, 1);
    QCOMPARE(ReadAll(m_path), before);
    // Later tests write to this same path, so it must not stay read-only.
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
}

void TestDataFileSort::recordsMoveWhole() {
    // Every field, the comment and even bytes a record does not decode the
    // same way travel with their record.
    InvestmentRecord second = Named(u"Bravo"_s, QDate(1993, 1, 1));
    second.Comment = u"Bravo's comment"_s;
    second.Symbol = u"BRV"_s;
    second.PERatio = 9.5f;
    InvestmentRecord first = Named(u"Alpha"_s, QDate(1993, 1, 1));
    first.Comment = u"Alpha's comment"_s;
    QByteArray bravo = EncodeInvestmentRecord(second);
    bravo[19] = '\0'; // after the name, where a blank would be
    const QByteArray alpha = EncodeInvestmentRecord(first);
    // The bytes are written directly and not through Open, which takes decoded records and would
    // have no way to carry the zero byte.
    QVERIFY(WriteAll(m_path, bravo + alpha));
    QVERIFY(m_file.OpenActiveDataFile(m_path));

    QVERIFY(SortDataFile(m_file, SortKey::Name));
    // Compared as bytes, because a sort that decoded and encoded the records again could turn the
    // zero into a blank and still show the right names.
    QCOMPARE(ReadAll(m_path), alpha + bravo);
    QCOMPARE(m_file.ReadRecord(2)->Comment, u"Bravo's comment"_s);
}

void TestDataFileSort::failedSaveLeavesTheFile() {
    // The names are out of order, so the sort must write; records already in order would succeed
    // even on a read-only file.
    Open({Named(u"B"_s, {}), Named(u"A"_s, {})});
    const QByteArray before = ReadAll(m_path);
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner));
    const FileResult result = SortDataFile(m_file, SortKey::Name);
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(!result);
    QVERIFY(!result.newContentInPlace);
    QCOMPARE(result.error, m_path + u": Permission denied"_s);
    QCOMPARE(ReadAll(m_path), before);
    QVERIFY(m_file.IsOpen());
    // After a failed save the object has to agree with the disk: it is still open and gives the
    // old first record, not the sorted one.
    QCOMPARE(m_file.ReadRecord(1)->Name, u"B"_s);
}

// No widgets are used here, so the variant without a graphical application is enough and the test
// runs without a display.
QTEST_GUILESS_MAIN(TestDataFileSort)
#include "test_data_file_sort.moc"
