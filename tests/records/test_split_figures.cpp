// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "record_builders.h"

#include "core/message.h"
#include "records/split_figures.h"

using namespace Qt::StringLiterals;

// Checks a stock split from the typed ratio to the new record and the messages shown.
// ReadSplitRatio cleans the two entries and refuses unusable ones, and SplitRecord applies a ratio
// of a for b to a record or refuses when the result can't be stored. In both, an empty Message as
// refusal means success. The metatype declarations let records, amounts and messages be used as
// test columns.
Q_DECLARE_METATYPE(Message)
Q_DECLARE_METATYPE(InvestmentRecord)
Q_DECLARE_METATYPE(Money)

namespace {

const QDate Mar15(1993, 3, 15);

// shares bought at price with a 9.95 commission, current price 31.
InvestmentRecord Holding(float shares, double price) {
    // The null sale date and the zeros after it leave the investment unsold.
    InvestmentRecord r = AcmeTrade(shares, Mar15, price, 9.95, QDate(), 0, 0, 31);
    r.Symbol = u"ACME"_s;
    return r;
}

} // namespace

class TestSplitFigures : public QObject {
    Q_OBJECT

private slots:
    void ratio_data();
    void ratio();
    void splits_data();
    void splits();
    void splitsTheRecordCannotHold_data();
    void splitsTheRecordCannotHold();
    void texts();
};

void TestSplitFigures::ratio_data() {
    QTest::addColumn<QString>("in1");
    QTest::addColumn<QString>("in2");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");

    QTest::newRow("3 for 2") << u"3"_s << u"2"_s << u"3"_s << u"2"_s << false;
    // Blanks and letters are dropped, so " 3x" becomes "3", while the point in "1.5" is kept.
    QTest::newRow("only digits and points stay")
        << u" 3x"_s << u"1.5 "_s << u"3"_s << u"1.5"_s << false;
    QTest::newRow("empty second value") << u"3"_s << QString() << u"3"_s << QString() << true;
    QTest::newRow("empty first value") << QString() << u"2"_s << QString() << u"2"_s << true;
    QTest::newRow("a zero") << u"0"_s << u"2"_s << u"0"_s << u"2"_s << true;
    // "." passes the filter but holds no number, and "-" is dropped altogether, so the cleaned
    // text alone does not decide whether an entry is usable.
    QTest::newRow("no digits") << u"."_s << u"-"_s << u"."_s << QString() << true;
}

void TestSplitFigures::ratio() {
    QFETCH(QString, in1);
    QFETCH(QString, in2);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);

    const SplitRatio ratio = ReadSplitRatio(in1, in2);
    QCOMPARE(ratio.first, first);
    QCOMPARE(ratio.second, second);
    QCOMPARE(ratio.refusal, refused ? TwoValuesRequiredMessage() : Message());
    // a and b are checked only for an accepted ratio. Both must be above zero, as each serves as a
    // divisor: b for the shares, a for the price.
    if (!refused)
        QVERIFY(ratio.a > 0 && ratio.b > 0);
}

void TestSplitFigures::splits_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<float>("shares");
    QTest::addColumn<Money>("price");

    QTest::newRow("3 for 2") << Holding(100, 30) << 3.0 << 2.0 << 150.0f << M(20);
    // Shares are multiplied by a/b and the price by b/a: 1000 * 1 / 10 = 100 shares, and 1 * 10 /
    // 1 = 10 each.
    QTest::newRow("1 for 10 reverse split") << Holding(1000, 1) << 1.0 << 10.0 << 100.0f << M(10);
    // 10 / 3 is kept to four decimals, so 300 shares at 3.3333 come to slightly less than the 1000
    // paid.
    QTest::newRow("price to a ten-thousandth")
        << Holding(100, 10) << 3.0 << 1.0 << 300.0f << M(3.3333);
    QTest::newRow("fractional shares") << Holding(12.5f, 8) << 2.0 << 1.0 << 25.0f << M(4);
    QTest::newRow("a ratio with decimals") << Holding(100, 30) << 1.5 << 1.0 << 150.0f << M(20);
}

void TestSplitFigures::splits() {
    QFETCH(InvestmentRecord, record);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(float, shares);
    QFETCH(Money, price);

    const SplitResult split = SplitRecord(record, a, b);
    QCOMPARE(split.refusal, Message());
    // Starting from a copy of the input means that any other field changed by the split makes the
    // comparison fail.
    InvestmentRecord expected = record;
    expected.Shares = shares;
    expected.BuyPrice = price;
    // Commissions, the sale and the current pricing stay as they were.
    QCOMPARE(split.record, expected);
}

void TestSplitFigures::splitsTheRecordCannotHold_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");

    // 1e30 * 1e9 = 1e39, and a float ends near 3.4e38.
    QTest::newRow("shares beyond a single's range") << Holding(1e30f, 0) << 1e9 << 1.0;
    // 1e-30 / 1e20 = 1e-50 is smaller than the smallest float above zero, so the shares would
    // become 0.
    QTest::newRow("shares dwindling to none") << Holding(1e-30f, 0) << 1.0 << 1e20;
    QTest::newRow("price beyond the largest amount") << Holding(1e6f, 1) << 1.0 << 1e12;
    // 0.0001 / 3 is about 0.00003, which is 0 when rounded to four decimals.
    QTest::newRow("price dwindling to nothing") << Holding(100, 0.0001) << 3.0 << 1.0;
    // The current price stays, so the current value grows with the shares.
    QTest::newRow("current value beyond the largest amount")
        << AcmeTrade(1e9f, Mar15, 30, 0, QDate(), 0, 0, 50) << 3.0 << 1.0;
}

void TestSplitFigures::splitsTheRecordCannotHold() {
    QFETCH(InvestmentRecord, record);
    QFETCH(double, a);
    QFETCH(double, b);
    // Each kind of overflow or underflow gives the same refusal. In the last row it is neither
    // shares nor price but the product: 3e9 shares at 50 make 1.5e11.
    QCOMPARE(SplitRecord(record, a, b).refusal, SplitOutOfRangeMessage());
}

void TestSplitFigures::texts() {
    QCOMPARE(SplitNotice(u"3"_s, u"2"_s), u"Investment will be Split 3 for/in 2"_s);
    QCOMPARE(TwoValuesRequiredMessage(),
             (Message{u"Two Values are required.  Example would be '3 for 2' or '4 for 1'"_s,
                      QString(), MessageStyle::OK | MessageStyle::IconInformation}));
    // The reason from the failed FileResult is placed in the middle of the message, between the
    // record number and the advice.
    QCOMPARE(SplitFailedMessage(2, FileResult::failure(u"No data file is open."_s)),
             (Message{u"The split has not been stored, since record # 2 of the data file could "
                      u"not be written:\r\n\r\nNo data file is open.\r\n\r\n"
                      u"Please check this investment in the edit window before you go on."_s,
                      u"Investment Split"_s, MessageStyle::OK | MessageStyle::IconExclamation}));
    QCOMPARE(SplitOutOfRangeMessage().title, u"Investment Split"_s);
}

QTEST_GUILESS_MAIN(TestSplitFigures)
#include "test_split_figures.moc"
