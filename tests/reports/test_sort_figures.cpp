// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "reports/sort_figures.h"

using namespace Qt::StringLiterals;

// Checks the texts and numbers behind the sort window by calling the functions directly, with no
// window open. Where a test has a twin ending in _data, Qt Test runs the twin first to fill a
// table and then runs the test once for each row, with QFETCH reading the row's columns by name
// and type. A new case is therefore a new row, and a renamed column has to change in both places.
class TestSortFigures : public QObject {
    Q_OBJECT

private slots:
    void fileStatusShowsTheTailOfThePath_data();
    void fileStatusShowsTheTailOfThePath();
    void progressAndCompletionTexts();
    void secondsTaken_data();
    void secondsTaken();
    void fillShare();
    void failureMessages();
};

void TestSortFigures::fileStatusShowsTheTailOfThePath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");

    QTest::newRow("from the last separator")
        << u"/home/ann/Stocks.wat"_s << u"Active Data File .../Stocks.wat"_s;
    QTest::newRow("four separators: the last")
        << u"/home/ann/data/Stocks.wat"_s << u"Active Data File .../Stocks.wat"_s;
    // This path has five separators and the fourth stands before 1994, so one folder stays in the
    // text. With three or four separators the cut falls on the last one.
    QTest::newRow("deeper: from the fourth")
        << u"/home/ann/data/1994/Stocks.wat"_s << u"Active Data File .../1994/Stocks.wat"_s;
    QTest::newRow("no separator") << u"Stocks.wat"_s << u"Active Data File ...Stocks.wat"_s;
    QTest::newRow("trailing blanks removed")
        << u"/home/Stocks.wat  "_s << u"Active Data File .../Stocks.wat"_s;
}

void TestSortFigures::fileStatusShowsTheTailOfThePath() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QCOMPARE(SortFileStatusText(path), text);
}

void TestSortFigures::progressAndCompletionTexts() {
    QCOMPARE(SortWindowTitle, u"Sort Active Data File"_s);
    QCOMPARE(SortingText, u"Please Wait... Now Sorting"_s);
    QCOMPARE(SwappingText(5), u" Swapping Records: 5 and 6"_s);
    QCOMPARE(SwappingText(199), u" Swapping Records: 199 and 200"_s);
    QCOMPARE(SortCompleteText(SortKey::Date), u"Sort By Date Is Now Complete"_s);
    QCOMPARE(SortCompleteText(SortKey::Name), u"Sort By Name Is Now Complete"_s);
    QCOMPARE(SortCompleteText(SortKey::Type), u"Sort By Type Is Now Complete"_s);
    QCOMPARE(SortTimeText(0), u"Time to Complete Sort:  0 Sec"_s);
    QCOMPARE(SortTimeText(12), u"Time to Complete Sort:  12 Sec"_s);
}

void TestSortFigures::secondsTaken_data() {
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<int>("seconds");

    const QDateTime noon(QDate(1994, 3, 15), QTime(12, 0));
    // 2999 ms holds two whole seconds; the remaining 999 ms are dropped, not rounded up to 3.
    QTest::newRow("whole seconds, the part left out") << noon << noon.addMSecs(2999) << 2;
    QTest::newRow("across midnight") << QDateTime(QDate(1994, 3, 15), QTime(23, 59, 59))
                                     << QDateTime(QDate(1994, 3, 16), QTime(0, 0, 2)) << 3;
    // The plain difference would be -60, and the result is held at 0 instead.
    QTest::newRow("clock set back: never negative") << noon << noon.addSecs(-60) << 0;
}

void TestSortFigures::secondsTaken() {
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(int, seconds);
    QCOMPARE(SortSeconds(start, end), seconds);
}

// The result stays within 0 to 100, so 201 of 200 still gives 100. A total of 0 gives 0 and has to
// be caught before any division by it.
void TestSortFigures::fillShare() {
    QCOMPARE(SortFillPercent(1, 200), 0);
    QCOMPARE(SortFillPercent(100, 199), 50);
    QCOMPARE(SortFillPercent(200, 200), 100);
    QCOMPARE(SortFillPercent(201, 200), 100);
    QCOMPARE(SortFillPercent(1, 1), 100);
    QCOMPARE(SortFillPercent(1, 0), 0);
}

void TestSortFigures::failureMessages() {
    const Message refused = SortFailedMessage(FileResult::failure(u"/d/S.wat: No space left"_s));
    QCOMPARE(refused.text, u"The sorted records could not be stored; the data file keeps its old "
                           u"order:\r\n\r\n/d/S.wat: No space left"_s);
    QCOMPARE(refused.title, u"Tallyport File Sort Error"_s);
    QCOMPARE(refused.style, MessageStyle::OK | MessageStyle::IconExclamation);

    FileResult unsynced = FileResult::failure(u"/d/S.wat: the new content was saved, but"_s);
    // This flag picks the wording. As failure() leaves it, the message says that the old order is
    // still in the file; once set, it says that the records were sorted and a problem came up all
    // the same.
    unsynced.newContentInPlace = true;
    QVERIFY(SortFailedMessage(unsynced).text.startsWith(
        u"The records were sorted, but the data file reports a problem:\r\n\r\n"_s));
}

QTEST_GUILESS_MAIN(TestSortFigures)
#include "test_sort_figures.moc"
