// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "file_contents.h"
#include "record_builders.h"

#include "core/message.h"
#include "records/investment_file.h"
#include "records/partial_sale_figures.h"

using namespace Qt::StringLiterals;

// Checks the figures behind a partial sale: the share count read from typed text, the split of one
// investment into a sold part and a remainder, the save that puts both into the data file, and the
// texts shown to the user. The reading and comment tests take rows from a function whose name ends
// in _data, and Message is declared as a metatype so that it can be a column there. The storing
// tests write a small data file, run PartialSale on it and compare the bytes afterwards. A
// successful sale replaces the numbered record and appends the remainder, while a failed one must
// change nothing.
Q_DECLARE_METATYPE(Message)

namespace {

const QDate Mar15(1993, 3, 15);

// 100 shares bought at 12.50 with a 10.00 commission, priced from a symbol.
InvestmentRecord Holding(float shares = 100, double commission = 10,
                         const QString& comment = u"Bought on a tip"_s) {
    InvestmentRecord r = TestInvestment({.name = u"Acme Widgets"_s,
                                         .shares = shares,
                                         .buy = Mar15,
                                         .buyPrice = 12.5,
                                         .buyCommission = commission,
                                         .currentPrice = 14.25,
                                         .recordType = u"STK"_s,
                                         .comment = comment});
    // The expected parts are built by this same function, so the comparisons of whole records
    // expect the symbol, yield, price date and ratio in both parts unchanged.
    r.Symbol = u"ACME"_s;
    r.DividendYield = M(0.035);
    r.PriceYear = 1993;
    r.PriceMonth = 7;
    r.PriceDay = 1;
    r.PERatio = 12.5f;
    return r;
}

} // namespace

class TestPartialSaleFigures : public QObject {
    Q_OBJECT

private slots:
    void prompt();
    void soldShares_data();
    void soldShares();
    void fortyOfAHundred();
    void comments_data();
    void comments();
    void fractionsAndRounding();
    void storedAsOneSave();
    void failedSaveLeavesTheFile();
    void texts();
};

// A whole count is shown without decimals and as "shares or items"; a fractional one gets three
// decimals and the word "shares" alone. 1,234,567 lies below 2^24, so a float holds it exactly and
// no digit is lost.
void TestPartialSaleFigures::prompt() {
    QCOMPARE(PartialSalePrompt(1'234'567),
             u"Enter the number of shares or items sold:  This investment currently contains "
             u"1,234,567 shares or items."_s);
    QCOMPARE(PartialSalePrompt(12.5f), u"Enter the number of shares sold:  This investment "
                                       u"currently contains 12.500 shares."_s);
}

void TestPartialSaleFigures::soldShares_data() {
    // In a refused row sold is 0, and field is the text left in the entry, which depends on the
    // refusal.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("shares");
    QTest::addColumn<double>("sold");
    QTest::addColumn<QString>("field");
    QTest::addColumn<Message>("refusal");

    // A default Message stands for an accepted entry.
    const Message none;
    QTest::newRow("whole shares") << u"40"_s << 100.0f << 40.0 << u"40"_s << none;
    // The dollar sign, comma and blank are skipped, giving 1000, and the field is written back
    // with its own thousands separator.
    QTest::newRow("only digits and the point count")
        << u"$1,000 "_s << 5000.0f << 1000.0 << u"1,000"_s << none;
    QTest::newRow("decimals as typed") << u"12.5"_s << 100.0f << 12.5 << u"12.5"_s << none;
    // The count keeps the typed precision, 0.33333, though the field shows three decimals.
    QTest::newRow("three decimals and more")
        << u"0.33333"_s << 1.0f << 0.33333 << u"0.333"_s << none;
    // Nothing to sell: the field keeps what was typed.
    QTest::newRow("empty") << QString() << 100.0f << 0.0 << QString() << NoSharesToSellMessage();
    QTest::newRow("zero") << u"0.0"_s << 100.0f << 0.0 << u"0.0"_s << NoSharesToSellMessage();
    QTest::newRow("no digits") << u"all"_s << 100.0f << 0.0 << u"all"_s << NoSharesToSellMessage();
    // The whole investment or more: the field is emptied.
    QTest::newRow("all of them") << u"100"_s << 100.0f << 0.0 << QString()
                                 << TooManySharesSoldMessage();
    QTest::newRow("more than held")
        << u"150"_s << 100.0f << 0.0 << QString() << TooManySharesSoldMessage();
    // Stored, this would be all 100 shares and leave a part of none.
    QTest::newRow("a hair below all of them")
        << u"99.999999"_s << 100.0f << 0.0 << QString() << TooManySharesSoldMessage();
    // With 0 shares held, a sale of 1 already reaches the whole holding.
    QTest::newRow("a dividend record without shares")
        << u"1"_s << 0.0f << 0.0 << QString() << TooManySharesSoldMessage();
}

// Limits apply to the count as a float. Near 100, neighbouring floats are about 0.0000076 apart,
// so 99.999999 becomes exactly 100 and counts as selling everything.
void TestPartialSaleFigures::soldShares() {
    QFETCH(QString, typed);
    QFETCH(float, shares);
    QFETCH(double, sold);
    QFETCH(QString, field);
    QFETCH(Message, refusal);

    const SoldSharesEntry entry = ReadSoldShares(typed, shares);
    // QCOMPARE allows doubles a tiny relative difference, but a refused entry has to give exactly
    // 0, since nothing else compares equal to 0.
    QCOMPARE(entry.soldShares, sold);
    QCOMPARE(entry.fieldText, field);
    QCOMPARE(entry.refusal, refusal);
}

// The commission follows the shares: 10.00 * 40 / 100 = 4.00 goes with the sold part, leaving
// 10.00 - 4.00 = 6.00 for the other 60 shares. The sold part extends the old comment, while the
// remainder gets a new one in its place. The double blanks are part of the text.
void TestPartialSaleFigures::fortyOfAHundred() {
    const PartialSaleParts parts = SplitForPartialSale(Holding(), 40);
    QCOMPARE(parts.sold,
             Holding(40, 4,
                     u"Bought on a tip This investment record contains the partial sale of  "
                     u"40 shares of  100 shares."_s));
    QCOMPARE(parts.remainder, Holding(60, 6,
                                      u"This investment record contains the remainder of a partial "
                                      u"sale of  40 shares of  100 shares."_s));
}

void TestPartialSaleFigures::comments_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("soldComment");

    // The leading blank separates the note from the old comment and stays even when that comment
    // is empty.
    const QString note = u" This investment record contains the partial sale of  40 shares of  "
                         u"100 shares."_s;
    QTest::newRow("empty") << QString() << note;
    QTest::newRow("blanks around it are dropped") << u"  Tip  "_s << u"Tip"_s + note;
    const QString hundred(100, u'c');
    // At 100 characters a comment is still extended. The note has 79 characters, so the result is
    // 179 long and within the limit of 200.
    QTest::newRow("100 characters: extended, cut at 200") << hundred << (hundred + note).left(200);
    const QString hundredAndOne(101, u'c');
    // One character more and the comment is left alone, without any note.
    QTest::newRow("101 characters: kept") << hundredAndOne << hundredAndOne;
    const QString long150(150, u'c');
    QTest::newRow("150 characters: kept") << long150 << long150;
}

void TestPartialSaleFigures::comments() {
    QFETCH(QString, comment);
    QFETCH(QString, soldComment);
    // The length of the old comment matters to the sold part alone; the remainder's text is the
    // same for all rows.
    const PartialSaleParts parts = SplitForPartialSale(Holding(100, 10, comment), 40);
    QCOMPARE(parts.sold.Comment, soldComment);
    QCOMPARE(parts.remainder.Comment, u"This investment record contains the remainder of a "
                                      u"partial sale of  40 shares of  100 shares."_s);
}

void TestPartialSaleFigures::fractionsAndRounding() {
    // The commission goes in proportion, to a ten-thousandth; the rest is
    // what the first part leaves, so none is lost.
    PartialSaleParts parts = SplitForPartialSale(Holding(3, 10), 1);
    // 10 * 1 / 3 is rounded to 3.3333, and 10 - 3.3333 leaves 6.6667, so the two add up to 10
    // again.
    QCOMPARE(parts.sold.BuyCommission, M(3.3333));
    QCOMPARE(parts.remainder.BuyCommission, M(6.6667));

    // 9 * 0.5 / 2.25 = 2, leaving 7. The share counts 2.25, 0.5 and 1.75 are exact in binary, so
    // no rounding blurs the result.
    parts = SplitForPartialSale(Holding(2.25f, 9), 0.5);
    QCOMPARE(parts.sold.Shares, 0.5f);
    QCOMPARE(parts.sold.BuyCommission, M(2));
    QCOMPARE(parts.remainder.Shares, 1.75f);
    QCOMPARE(parts.remainder.BuyCommission, M(7));
    // Counts in the comment carry no padding zeros, unlike the 12.500 of the prompt.
    QVERIFY(parts.sold.Comment.endsWith(u"partial sale of  0.5 shares of  2.25 shares."_s));

    // A record with a stray sale commission but no sale yet: the part kept
    // carries no sale at all.
    InvestmentRecord odd = Holding();
    odd.SellCommission = M(5);
    odd.SellMonth = 6;
    parts = SplitForPartialSale(odd, 40);
    // The sale commission is not shared out: the sold part keeps all 5, not 40 hundredths of it.
    QCOMPARE(parts.sold.SellCommission, M(5));
    QCOMPARE(parts.remainder.SellCommission, Money());
    QCOMPARE(parts.remainder.SellMonth, qint16(0));
}

// Both records change in one save of the whole file: the sold part over
// its record, the rest at the end; a partial record at the end is dropped.
void TestPartialSaleFigures::storedAsOneSave() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Data.wat"_s);
    // The holding lies between two other records, so a write at the wrong place would show in a
    // neighbour.
    const QList<InvestmentRecord> before{NumberedInvestment(1), Holding(), NumberedInvestment(3)};
    // The 100 extra bytes are the partial record at the end.
    QVERIFY(WriteAll(path, DataFileBytes(before) + QByteArray(100, 'x')));
    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path));

    int number = 0;
    // Record numbers start at 1, so 2 is the holding. With three whole records in the file, the
    // remainder becomes number 4.
    const FileResult stored = PartialSale(file, 2, Holding(), 40, &number);
    QVERIFY2(stored.ok, qPrintable(stored.error));
    QCOMPARE(number, 4);
    const QList<InvestmentRecord> after{
        NumberedInvestment(1),
        Holding(40, 4,
                u"Bought on a tip This investment record contains the partial sale of  40 "
                u"shares of  100 shares."_s),
        NumberedInvestment(3),
        Holding(60, 6,
                u"This investment record contains the remainder of a partial sale of  40 "
                u"shares of  100 shares."_s)};
    // Comparing the whole file covers the order of the records and also shows that the extra bytes
    // are gone.
    QCOMPARE(ReadAll(path), DataFileBytes(after));
    // The object works on the new file.
    QCOMPARE(file.CountRecords(), 4);
    QVERIFY(file.ReadRecord(4) == after[3]);
}

void TestPartialSaleFigures::failedSaveLeavesTheFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"Data.wat"_s);
    const QByteArray before = NumberedRecords(3);
    QVERIFY(WriteAll(path, before));
    InvestmentFile file;
    QVERIFY(file.OpenActiveDataFile(path));

    // A value no record can have, so that a number written by either failing call would be
    // noticed.
    int number = -1;
    // Record 4 would be the next to append, but the sold part must replace an existing record, so
    // the call is refused.
    FileResult stored = PartialSale(file, 4, Holding(), 40, &number);
    QCOMPARE(stored.error, path + u": record 4 is outside the file's 3 records"_s);

    // The file is now read-only while its directory still accepts new files. The account running
    // the test must be bound by file permissions, which root on Unix is not.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    stored = PartialSale(file, 2, Holding(), 40, &number);
    QVERIFY(!stored.ok);
    // The flag tells a save that failed before the new content was in place from one that had
    // trouble afterwards; the message to the user depends on it.
    QVERIFY(!stored.newContentInPlace);
    QCOMPARE(stored.error, path + u": Permission denied"_s);
    QCOMPARE(number, -1);
    QCOMPARE(ReadAll(path), before);
    // After the failure the object must still be usable on the old file, since the user may try
    // again.
    QVERIFY(file.IsOpen());
    QCOMPARE(file.CountRecords(), 3);
    // Hidden files are listed too, so a temporary file left behind by the save would be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Data.wat"_s});
}

void TestPartialSaleFigures::texts() {
    const InvestmentRecord rest = Holding(60, 6, QString());
    // Here "shares or items" stands for whole and fractional counts alike, unlike in the prompt;
    // the fraction still gets three decimals.
    QCOMPARE(PartialSaleDoneText(rest, -1, 4),
             u"Remaining Investment Contains 60 shares or items. This new investment record has "
             u"been stored as Record #  4"_s);
    QCOMPARE(PartialSaleDoneText(Holding(1234.5f, 6, QString()), 1, 12),
             u"Remaining Investment Contains 1,234.500 shares or items. This new investment "
             u"record has been stored as Record #  12"_s);
    QCOMPARE(PartialSaleNextStepText(),
             u"The edit form will now be updated ready for you to complete the necessary sell "
             u"date, etc. to complete this transaction."_s);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    QCOMPARE(NoSharesToSellMessage(),
             (Message{u"Please enter the number of shares to sell"_s, QString(),
                      MessageStyle::OK | MessageStyle::IconInformation}));
    QCOMPARE(TooManySharesSoldMessage(),
             (Message{u"The number of shares sold must be less than the total number in this "
                      u"investment.  Please try again."_s,
                      u"Note:"_s, MessageStyle::OK | MessageStyle::IconInformation}));
    QCOMPARE(
        PartialSaleFailedMessage(FileResult::failure(u"/d/T.wat: Permission denied"_s)),
        (Message{u"The partial sale has not been stored, since the data file could not be "
                 u"written:\r\n\r\n/d/T.wat: Permission denied\r\n\r\n"
                 u"The data file is unchanged."_s,
                 u"Partial Investment Sale"_s, MessageStyle::OK | MessageStyle::IconExclamation}));
    FileResult inPlace = FileResult::failure(u"/d/T.wat: not synced"_s);
    // With the new content in place the text must say that the sale is stored; calling the file
    // unchanged would invite the user to split the holding again.
    inPlace.newContentInPlace = true;
    QCOMPARE(
        PartialSaleFailedMessage(inPlace),
        (Message{u"The partial sale has been stored, but the data file reported a problem "
                 u"afterwards:\r\n\r\n/d/T.wat: not synced\r\n\r\n"
                 u"Please check the data file before you go on."_s,
                 u"Partial Investment Sale"_s, MessageStyle::OK | MessageStyle::IconExclamation}));
}

// No widgets are created, so an application without a GUI is enough. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPartialSaleFigures)
#include "test_partial_sale_figures.moc"
