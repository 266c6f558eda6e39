// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <limits>

#include "record_builders.h"

#include "records/number_text.h"
#include "records/record_list_figures.h"

using namespace Qt::StringLiterals;

// Checks how an investment is turned into the text of the record list and how that text is read
// back. A _data slot supplies rows, and the slot of the same name without the suffix compares
// results with each row. Layout is tested in two ways: linesAlign measures positions against
// RecordListHeading, while exactLine pins whole lines as literals, so a shift in either the
// heading or the lines shows up. The remaining slots cover the record count, file name, captions,
// colours and the record the OK button settles on. The two metatype declarations let addColumn and
// QFETCH carry these structs.
Q_DECLARE_METATYPE(InvestmentRecord)
Q_DECLARE_METATYPE(RecordListColumns)

namespace {

// Where each date of a line ends: under the last letter of "Buy Date" and of
// "Sell Date" in the heading.
const qsizetype BuyDateEnd = RecordListHeading.indexOf(u"Buy Date"_s) + 8;
const qsizetype SellDateEnd = RecordListHeading.indexOf(u"Sell Date"_s) + 9;

// Sets the date fields directly, so a row can hold years that a normal date would not give, such
// as 93, 5, 0 or -1. Month and day stay valid throughout, which leaves the year alone to decide
// whether a date is shown.
InvestmentRecord Dated(int buyYear, int sellYear) {
    InvestmentRecord record = TestInvestment({.name = u"Dated Co"_s, .shares = 1});
    record.BuyYear = qint16(buyYear);
    record.BuyMonth = 3;
    record.BuyDay = 15;
    record.SellYear = qint16(sellYear);
    record.SellMonth = 7;
    record.SellDay = 5;
    return record;
}

} // namespace

class TestRecordListFigures : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs these slots in the order declared and calls X_data before X by matching the
    // names. Renaming one of a pair without the other leaves the test with no rows to fetch.
    void columns_data();
    void columns();
    void linesAlign_data();
    void linesAlign();
    void exactLine();
    void lineRecordNumber_data();
    void lineRecordNumber();
    void countAndFileName_data();
    void countAndFileName();
    void captions_data();
    void captions();
    void recordChosenByOk_data();
    void recordChosenByOk();
};

void TestRecordListFigures::columns_data() {
    // Each row must stream its values in the order and with the exact types of these columns.
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<int>("n");
    QTest::addColumn<RecordListColumns>("expected");

    // With no sale date the last column reads "Still Held", and the name column carries four
    // blanks after the name.
    QTest::newRow("open investment")
        << TestInvestment({.name = u"Open Co"_s, .shares = 100, .buy = QDate(1993, 3, 15)}) << 1
        << RecordListColumns{u" 1"_s, u"Open Co    "_s, u"03/15/93"_s, u"    Still Held"_s};
    // No purchase date makes the record a short sale. The stored blanks around the name are
    // trimmed first, then the usual four are added behind it.
    QTest::newRow("short sale, name stored with blanks")
        << TestInvestment({.name = u"  Short Co  "_s, .shares = 50, .sell = QDate(1993, 4, 4)})
        << 12 << RecordListColumns{u" 12"_s, u"Short Co    "_s, u"ShortSale"_s, u"    04/04/93"_s};
    QTest::newRow("complete across the century")
        << TestInvestment({.name = u"Loss Co"_s,
                           .shares = 100,
                           .buy = QDate(1999, 12, 31),
                           .sell = QDate(2001, 1, 2)})
        << 500 << RecordListColumns{u" 500"_s, u"Loss Co    "_s, u"12/31/99"_s, u"    01/02/01"_s};
    // Years are stored with their century; one stored without still shows
    // its last two characters.
    QTest::newRow("two-digit years")
        << Dated(93, 94) << 3
        << RecordListColumns{u" 3"_s, u"Dated Co    "_s, u"03/15/93"_s, u"    07/05/94"_s};
    // The last two characters of a one-digit year are a blank and the digit, so 5 gives "03/15/ 5"
    // and not "05". The sale year 0 means no sale, although month and day are filled in.
    QTest::newRow("one-digit year")
        << Dated(5, 0) << 3
        << RecordListColumns{u" 3"_s, u"Dated Co    "_s, u"03/15/ 5"_s, u"    Still Held"_s};
    QTest::newRow("a year below 1 is no date")
        << Dated(-1, -3) << 3
        << RecordListColumns{u" 3"_s, u"Dated Co    "_s, u"ShortSale"_s, u"    Still Held"_s};
}

void TestRecordListFigures::columns() {
    QFETCH(InvestmentRecord, record);
    QFETCH(int, n);
    QFETCH(RecordListColumns, expected);
    const RecordListColumns columns = RecordListColumnsOf(record, n);
    // The fields are compared one at a time, so a failure names the column that differs.
    QCOMPARE(columns.number, expected.number);
    QCOMPARE(columns.name, expected.name);
    QCOMPARE(columns.bought, expected.bought);
    QCOMPARE(columns.sold, expected.sold);
}

void TestRecordListFigures::linesAlign_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("numberWidth");

    const QString longest = u"Twenty Characters Co"_s;
    // Guards the literal: the rows below need a name that fills the 20-character name field
    // exactly, as that is the tightest case for alignment.
    QCOMPARE(longest.size(), qsizetype(20));
    for (int count : {9, 10, 500}) {
        // The first record, the last one-digit number and the last record of the file cover the
        // shortest and the longest number in each size of file.
        for (int n : {1, 9, count}) {
            for (const QString& name : {longest, u"X"_s})
                QTest::addRow("%d of %d, %s", n, count, qPrintable(name))
                    << count << n << name << 4;
        }
    }
    // Up to 500 records a number column of 4 is enough, since " 500" is a blank and three digits.
    // With 1000 records the last number takes 5, and all lines of that file must widen with it,
    // record 9 included.
    QTest::newRow("1000 of 1000: the number column widens") << 1000 << 1000 << longest << 5;
    QTest::newRow("9 of 1000") << 1000 << 9 << u"X"_s << 5;
}

// Every line of a file starts with its number, right-aligned in the same
// width, and keeps its columns where the heading has them, whatever the
// length of the name or the kind of record.
void TestRecordListFigures::linesAlign() {
    QFETCH(int, count);
    QFETCH(int, n);
    QFETCH(QString, name);
    QFETCH(int, numberWidth);

    // An open investment, a short sale and a complete trade, because their date columns have texts
    // of different lengths that must still end in the same places.
    const InvestmentRecord kinds[] = {
        TestInvestment({.name = name, .shares = 1, .buy = QDate(1993, 3, 15)}),
        TestInvestment({.name = name, .shares = 1, .sell = QDate(1993, 4, 4)}),
        TestInvestment(
            {.name = name, .shares = 1, .buy = QDate(1993, 1, 4), .sell = QDate(1993, 7, 5)}),
    };
    // The heading positions apply to a number column of 4. A wider column pushes everything after
    // it to the right: width 5 gives a shift of 1.
    const qsizetype shift = numberWidth - 4;
    for (const InvestmentRecord& record : kinds) {
        const RecordListColumns columns = RecordListColumnsOf(record, n);
        const QString line = RecordListLine(record, n, count);
        QCOMPARE(line.left(numberWidth), PadLeft(columns.number, numberWidth));
        QCOMPARE(line.mid(numberWidth, 1), u" "_s);
        QCOMPARE(line.mid(numberWidth + 1, name.size()), name);
        // The purchase column is aligned by its end, as "ShortSale" is one character longer than a
        // date such as 03/15/93.
        QCOMPARE(line.indexOf(columns.bought) + columns.bought.size(), BuyDateEnd + shift);
        QVERIFY(line.endsWith(columns.sold));
        // The sale column is the last one, so its end is also the length of the line, with no
        // trailing blanks.
        QCOMPARE(line.size(), SellDateEnd + shift);
        // The number must survive the way back from line to record, as a line's own text is all
        // LineRecordNumber is given.
        QCOMPARE(LineRecordNumber(line), n);
    }
}

void TestRecordListFigures::exactLine() {
    const InvestmentRecord company =
        TestInvestment({.name = u"3M Company"_s, .shares = 1, .buy = QDate(1993, 3, 15)});
    // The number column is sized by the 500 records of the file, not by the 12. The name starts
    // with a digit to show that one blank is enough to keep it apart from the number.
    QCOMPARE(RecordListLine(company, 12, 500),
             u"  12 3M Company                  03/15/93    Still Held"_s);
    const InvestmentRecord shortSale =
        TestInvestment({.name = u"Short Co"_s, .shares = 1, .sell = QDate(1993, 4, 4)});
    QCOMPARE(RecordListLine(shortSale, 9, 10),
             u"   9 Short Co                   ShortSale      04/04/93"_s);

    // A name longer than the field (no stored record has one) widens its
    // line rather than running into the dates.
    const QString thirty = u"A Name Of Thirty Characters Co"_s;
    // Thirty characters are 10 more than the field holds, so both dates move 10 places to the
    // right and the gap before them stays as it is for a 20-character name.
    const QString line = RecordListLine(
        TestInvestment({.name = thirty, .shares = 1, .buy = QDate(1993, 3, 15)}), 2, 10);
    QCOMPARE(line, u"   2 "_s + thirty + u"        03/15/93    Still Held"_s);

    // A record that can't be read still gets a line with its number in the usual column, so later
    // lines keep their places and the number can be read back.
    const QString unreadable = UnreadableRecordListLine(7, 500);
    QVERIFY2(unreadable.startsWith(u"   7 "_s), qPrintable(unreadable));
    QCOMPARE(LineRecordNumber(unreadable), 7);
}

void TestRecordListFigures::lineRecordNumber_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("number");

    QTest::newRow("name starting with a digit")
        << u"  12 3M Company                  03/15/93    Still Held"_s << 12;
    QTest::newRow("one digit") << u"   9 Open Co"_s << 9;
    QTest::newRow("no leading blank") << u"500 Acme"_s << 500;
    QTest::newRow("digits and letters") << u"12abc"_s << 12;
    QTest::newRow("blank inside the number ends it") << u" 1 2"_s << 1;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("blanks only") << u"    "_s << 0;
    QTest::newRow("no number") << u"  Acme 12"_s << 0;
    // 99999999999 does not fit an int. The result stops at the largest int instead of wrapping
    // round to some other record's number.
    QTest::newRow("beyond any record") << u" 99999999999 Acme"_s << std::numeric_limits<int>::max();
}

void TestRecordListFigures::lineRecordNumber() {
    QFETCH(QString, line);
    QFETCH(int, number);
    QCOMPARE(LineRecordNumber(line), number);
}

void TestRecordListFigures::countAndFileName_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("numberRecords");
    QTest::addColumn<QString>("fileName");

    const QString path23 = u"/home/ann/data/Test.Wat"_s;
    QCOMPARE(path23.size(), qsizetype(23));
    QTest::newRow("23 characters") << 12 << path23 << u" 12 Records In File"_s << path23;
    // One character over the limit of 23: the folders are replaced by "..." and the file name is
    // kept.
    QTest::newRow("24 characters")
        << 500 << u"/home/anne/data/Test.Wat"_s << u" 500 Records In File"_s << u".../Test.Wat"_s;
    QTest::newRow("23 once its blanks are trimmed")
        << 1 << u"  "_s + path23 + u"  "_s << u" 1 Records In File"_s << path23;
    // Only folders are dropped, never part of the name, so the result may be longer than 23. Here
    // 25 characters become 29.
    QTest::newRow("long name without a folder")
        << 2 << u"AVeryLongDataFileName.Wat"_s << u" 2 Records In File"_s
        << u".../AVeryLongDataFileName.Wat"_s;
}

void TestRecordListFigures::countAndFileName() {
    QFETCH(int, count);
    QFETCH(QString, path);
    QFETCH(QString, numberRecords);
    QFETCH(QString, fileName);
    WindowFigures expected;
    expected.texts = {{u"NumberRecords"_s, numberRecords}, {u"FileName"_s, fileName}};
    QCOMPARE(RecordListFigures(count, path), expected);
}

void TestRecordListFigures::captions_data() {
    QTest::addColumn<RecordListPurpose>("purpose");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ok");
    // The window's background colour (0x00BBGGRR); -1 for none of its own.
    QTest::addColumn<qint64>("background");

    QTest::newRow("display") << RecordListPurpose::View
                             << u"Tallyport Investment Selection List - Display"_s
                             << u"&Display It"_s << qint64(-1);
    QTest::newRow("edit") << RecordListPurpose::Edit
                          << u"Tallyport Investment Selection List - Edit"_s << u"&Edit It"_s
                          << qint64(RecordListEditColour);
    // Read as 0x00BBGGRR, this is blue 0x40, green 0x40 and red 0x80.
    QTest::newRow("single detail report")
        << RecordListPurpose::PrintDetail << u"Tallyport Investment Selection List - Print"_s
        << u"&Print It"_s << qint64(0x00404080);
}

void TestRecordListFigures::captions() {
    QFETCH(RecordListPurpose, purpose);
    QFETCH(QString, caption);
    QFETCH(QString, ok);
    QFETCH(qint64, background);
    QCOMPARE(RecordListCaption(purpose), caption);
    QCOMPARE(OkButtonCaption(purpose), ok);
    const std::optional<quint32> colour = RecordListBackground(purpose);
    // The colour is widened to qint64 so that -1 can stand for "none" without matching any 32-bit
    // colour.
    QCOMPARE(colour ? qint64(*colour) : qint64(-1), background);
}

void TestRecordListFigures::recordChosenByOk_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("firstMarked");
    QTest::addColumn<int>("record");

    // The box accepts three digits whatever the size of the file, so a number past the end is
    // taken as the last record.
    QTest::newRow("999 in a file of 12") << u"999"_s << 0 << 12;
    QTest::newRow("the last record") << u"12"_s << 0 << 12;
    QTest::newRow("typed wins over a mark") << u"5"_s << 3 << 5;
    QTest::newRow("blanks before the number") << u"  7"_s << 0 << 7;
    QTest::newRow("whole part") << u"2.9"_s << 0 << 2;
    QTest::newRow("empty, nothing marked") << QString() << 0 << 12;
    QTest::newRow("blank, nothing marked") << u"   "_s << 0 << 12;
    QTest::newRow("empty, a line marked") << QString() << 4 << 4;
    // Only the whole part counts, and a value below 1 names no record. The choice then falls to
    // the first marked line, or to the last record if nothing is marked.
    QTest::newRow("0 counts as empty") << u"0"_s << 4 << 4;
    QTest::newRow("0, nothing marked") << u"0"_s << 0 << 12;
    QTest::newRow("below 1 counts as empty") << u".5"_s << 0 << 12;
}

void TestRecordListFigures::recordChosenByOk() {
    QFETCH(QString, typed);
    QFETCH(int, firstMarked);
    QFETCH(int, record);
    // The file always has 12 records here. firstMarked is a record number counted from 1, with 0
    // for no mark.
    QCOMPARE(RecordChosenByOk(typed, firstMarked, 12), record);
}

// No window is created here, so a plain QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestRecordListFigures)
#include "test_record_list_figures.moc"
