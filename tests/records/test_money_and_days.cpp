// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <cmath>
#include <limits>

#include "record_builders.h"
#include "records/amount_limit.h"
#include "records/day_numbers.h"
#include "records/entry_helpers.h"
#include "records/money.h"

// Checks the arithmetic that records rest on: amounts rounded to ten-thousandths and stopped at
// the ends of a qint64, the largest amounts a record may hold, and the count of days from 30
// December 1899. Qt Test runs a slot ending in _data first, then calls the slot of the same name
// without that ending once for each row. Column names and types must agree in the two, since
// QFETCH looks them up by name while the test runs. Expected amounts are raw integer counts, so
// they compare exactly. The class keeps no state, so each test can run alone.
class TestMoneyAndDays : public QObject {
    Q_OBJECT

private slots:
    void roundsToTenThousandths_data();
    void roundsToTenThousandths();
    void productsAreRoundedBeforeAddingCommission_data();
    void productsAreRoundedBeforeAddingCommission();
    void arithmeticSaturates_data();
    void arithmeticSaturates();
    void recordsBeyondTheLimitAreRefused_data();
    void recordsBeyondTheLimitAreRefused();
    void amountTooLargeMessage();

    void dayNumbers_data();
    void dayNumbers();
    void serialsCarryTheTimeOfDay();
    void englishNames();
};

void TestMoneyAndDays::roundsToTenThousandths_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");

    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    QTest::newRow("half rounds up") << 12.34567 << qint64(123457);
    QTest::newRow("exact") << 12.3456 << qint64(123456);
    // The double nearest to -12.34565 lies a little closer to zero than the decimal, and scaled by
    // 10000 it stays just short of 123456.5. Rounding that product plainly would give -123456, so
    // this row needs a rounding that honours the decimal as typed.
    QTest::newRow("negative half rounds away from zero") << -12.34565 << qint64(-123457);
    QTest::newRow("typed half held below it in binary") << 1.00005 << qint64(10001);
    QTest::newRow("smallest half") << 0.00005 << qint64(1);
    QTest::newRow("below the smallest half") << -0.0000499 << qint64(0);
    QTest::newRow("binary noise") << 0.1 + 0.2 << qint64(3000);
    QTest::newRow("beyond the range") << 1e20 << most;
    QTest::newRow("beyond the range negative") << -1e20 << least;
    // The exact product, 9223372036854775000, would fit a qint64, yet the row expects the end of
    // the range. Doubles of that size lie 1024 apart, so the last stretch below the top already
    // counts as beyond it.
    QTest::newRow("just below the limit") << 922337203685477.5 << most;
    // NaN compares false with both ends of the range, so clamping alone would not catch it, and
    // converting it to an integer is undefined in C++. It has to become zero by a rule of its own.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << most;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << least;
}

void TestMoneyAndDays::roundsToTenThousandths() {
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QCOMPARE(Money::fromReal(value).raw(), raw);
}

void TestMoneyAndDays::productsAreRoundedBeforeAddingCommission_data() {
    QTest::addColumn<qint64>("price");
    QTest::addColumn<double>("shares");
    QTest::addColumn<qint64>("product");

    QTest::newRow("eighths") << qint64(123750) << 100.0 << qint64(12375000);
    // 5 x 0.5 is 2.5 ten-thousandths, which rounds to 3.
    QTest::newRow("half of the smallest amount rounds up") << qint64(5) << 0.5 << qint64(3);
    QTest::newRow("thirds") << qint64(333333) << 3.0 << qint64(999999);
    QTest::newRow("binary noise") << qint64(101000) << 3.0 << qint64(303000);
    QTest::newRow("fractional shares") << qint64(100000) << 0.33333 << qint64(33333);
    QTest::newRow("short position") << qint64(250000) << -2.0 << qint64(-500000);
    // The raw product is 1e13 x 1e6 = 1e19, above the 9.22e18 or so that a qint64 can hold, so it
    // stops at the top instead of wrapping to a negative amount.
    QTest::newRow("beyond the range")
        << qint64(10'000'000'000'000) << 1e6 << std::numeric_limits<qint64>::max();
    QTest::newRow("shares not a number")
        << qint64(10000) << std::numeric_limits<double>::quiet_NaN() << qint64(0);
}

// No commission appears here: the product alone is checked. It comes back as Money, already
// rounded, so whatever a caller adds is added to a rounded figure.
void TestMoneyAndDays::productsAreRoundedBeforeAddingCommission() {
    QFETCH(qint64, price);
    QFETCH(double, shares);
    QFETCH(qint64, product);
    QCOMPARE(MoneyTimesShares(Money::fromRaw(price), shares).raw(), product);
}

// The operation column holds + and - for the binary operators, n for the negation of b, where a is
// ignored, and a and s for += and -=.
void TestMoneyAndDays::arithmeticSaturates_data() {
    QTest::addColumn<qint64>("a");
    QTest::addColumn<char>("operation");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("result");

    constexpr qint64 most = std::numeric_limits<qint64>::max();
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    QTest::newRow("plain sum") << qint64(15) << '+' << qint64(-20) << qint64(-5);
    QTest::newRow("plain difference") << qint64(15) << '-' << qint64(20) << qint64(-5);
    QTest::newRow("sum beyond the top") << most << '+' << qint64(1) << most;
    QTest::newRow("sum beyond the bottom") << least << '+' << qint64(-1) << least;
    QTest::newRow("difference beyond the top") << most << '-' << qint64(-1) << most;
    QTest::newRow("difference beyond the bottom") << least << '-' << qint64(1) << least;
    // The bottom of the range is one further from zero than the top, so the true sum is -1. An
    // operand at an end of the range must not by itself make the result saturate.
    QTest::newRow("extremes cancel") << most << '+' << least << qint64(-1);
    QTest::newRow("negation of the bottom") << qint64(0) << 'n' << least << most;
    QTest::newRow("negation") << qint64(0) << 'n' << qint64(5) << qint64(-5);
    QTest::newRow("running sum beyond the top") << most - 1 << 'a' << qint64(5) << most;
    QTest::newRow("running difference beyond the bottom") << least + 1 << 's' << qint64(5) << least;
}

void TestMoneyAndDays::arithmeticSaturates() {
    QFETCH(qint64, a);
    QFETCH(char, operation);
    QFETCH(qint64, b);
    QFETCH(qint64, result);
    Money x = Money::fromRaw(a);
    const Money y = Money::fromRaw(b);
    Money got;
    switch (operation) {
    case '+':
        got = x + y;
        break;
    case '-':
        got = x - y;
        break;
    case 'n':
        got = -y;
        break;
    case 'a':
        got = x += y;
        break;
    // The letter s arrives here, and so would a letter without a case of its own: a new operation
    // in the table needs a case as well.
    default:
        got = x -= y;
        break;
    }
    QCOMPARE(got.raw(), result);
    // A compound operator has to change its left operand too; the check above sees only the value
    // it returned.
    if (operation == 'a' || operation == 's')
        QCOMPARE(x.raw(), result);
}

void TestMoneyAndDays::recordsBeyondTheLimitAreRefused_data() {
    QTest::addColumn<double>("shares");
    QTest::addColumn<double>("buyPrice");
    QTest::addColumn<double>("buyCommission");
    QTest::addColumn<double>("sellPrice");
    QTest::addColumn<double>("sellCommission");
    QTest::addColumn<double>("currentPrice");
    QTest::addColumn<bool>("fits");

    // The limit itself is still allowed, as the second row shows with every price and total
    // exactly on it.
    const double limit = 100'000'000'000.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("ordinary") << 100.0 << 12.375 << 9.95 << 20.0 << 9.95 << 15.0 << true;
    QTest::newRow("every figure at the limit")
        << 1.0 << limit << 0.0 << limit << 0.0 << limit << true;
    QTest::newRow("a million shares at a billion")
        << 1e6 << 1e9 << 0.0 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("typed fees of 999999999999999")
        << 10.0 << 1.0 << 999999999999999.0 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("the commission tips the cost over")
        << 1.0 << limit << 0.01 << 0.0 << 0.0 << 0.0 << false;
    // The proceeds are -1 x 100,000,000,000 less 1, so the limit must hold for the size of an
    // amount whatever its sign.
    QTest::newRow("the commission tips negative proceeds over")
        << -1.0 << 0.0 << 0.0 << limit << 1.0 << 0.0 << false;
    QTest::newRow("current value") << 5e6 << 1.0 << 0.0 << 0.0 << 0.0 << 1e6 << false;
    // With zero shares every total is zero, so only a check of the price itself can refuse this
    // record.
    QTest::newRow("a price at the end of the range")
        << 0.0 << 0.0 << 0.0 << 1e20 << 0.0 << 0.0 << false;
    // A product with NaN shares comes out as zero and would pass as a small amount, so the share
    // count needs its own check.
    QTest::newRow("shares not a number") << nan << 1.0 << 0.0 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("infinite shares") << -infinity << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << false;
}

void TestMoneyAndDays::recordsBeyondTheLimitAreRefused() {
    QFETCH(double, shares);
    QFETCH(double, buyPrice);
    QFETCH(double, buyCommission);
    QFETCH(double, sellPrice);
    QFETCH(double, sellCommission);
    QFETCH(double, currentPrice);
    QFETCH(bool, fits);
    // Shares are narrowed to float as the record holds them. The large counts used here, 1e6 and
    // 5e6, are whole numbers below 2^24 and survive unchanged.
    const InvestmentRecord record = TestInvestment({.name = QStringLiteral("Big"),
                                                    .shares = static_cast<float>(shares),
                                                    .buy = QDate(1993, 6, 17),
                                                    .buyPrice = buyPrice,
                                                    .buyCommission = buyCommission,
                                                    .sellPrice = sellPrice,
                                                    .sellCommission = sellCommission,
                                                    .currentPrice = currentPrice});
    QCOMPARE(FitsMoneyRange(record), fits);

    // What the display would have shown for a refused entry no longer turns
    // negative: the cost stops at the end of the range.
    const Money cost = MoneyTimesShares(record.BuyPrice, record.Shares) + record.BuyCommission;
    QVERIFY(std::isnan(shares) || cost >= Money());
}

void TestMoneyAndDays::dayNumbers_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("number");

    QTest::newRow("day zero") << 1899 << 12 << 30 << 0;
    QTest::newRow("first of 1900") << 1900 << 1 << 1 << 2;
    // January and February 1900 have 31 + 28 days, so 1 March is 2 + 59 = 61: 1900 was no leap
    // year.
    QTest::newRow("first of March 1900") << 1900 << 3 << 1 << 61;
    QTest::newRow("first of 1993") << 1993 << 1 << 1 << 33970;
    QTest::newRow("leap day 2000") << 2000 << 2 << 29 << 36585;
    QTest::newRow("last two-digit year") << 2040 << 12 << 31 << 51501;
    QTest::newRow("before day zero") << 1899 << 12 << 1 << -29;
}

void TestMoneyAndDays::dayNumbers() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, number);
    QCOMPARE(DayNumber(year, month, day), number);
    QCOMPARE(DayNumber(QDate(year, month, day)), number);
    QCOMPARE(DateOfDayNumber(number), QDate(year, month, day));
    QVERIFY(IsValidCalendarDate(year, month, day));
}

void TestMoneyAndDays::serialsCarryTheTimeOfDay() {
    const QDateTime evening(QDate(1993, 1, 1), QTime(18, 0));
    QCOMPARE(DateSerial(evening), 33970.75);
    QCOMPARE(DateTimeOfSerial(33970.75), evening);
    // The whole part counts days and may be negative, while the fraction runs forward from
    // midnight: -1.25 is day -1 at 06:00. Adding -1.25 days to day zero would instead give 18:00
    // on 28 December.
    QCOMPARE(DateTimeOfSerial(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    QCOMPARE(FormatPicture(-1.25, QStringLiteral("mm/dd/yyyy hh:nn")),
             QStringLiteral("12/29/1899 06:00"));

    // not calendar dates: no day number
    QVERIFY(!IsValidCalendarDate(1993, 2, 30));
    QVERIFY(!IsValidCalendarDate(1993, 13, 1));
    QVERIFY(!IsValidCalendarDate(0, 1, 1));
    // Zero is also the number of 30 December 1899, so the result alone does not tell a bad date
    // from day zero; IsValidCalendarDate does.
    QCOMPARE(DayNumber(1993, 2, 30), 0);
}

void TestMoneyAndDays::amountTooLargeMessage() {
    QCOMPARE(AmountTooLargeMessage(),
             (Message{QStringLiteral("Please Try Again.  The amounts of this investment are too "
                                     "large to be stored: no price or commission, and no total of "
                                     "shares times a price, may exceed $100,000,000,000.00."),
                      QStringLiteral("Tallyport Add Investment Error"), 48}));
    // Only the title is checked for the edit window; the default one names the adding of an
    // investment.
    QCOMPARE(AmountTooLargeMessage(QStringLiteral("Tallyport Edit Investment Error")).title,
             QStringLiteral("Tallyport Edit Investment Error"));
}

void TestMoneyAndDays::englishNames() {
    QCOMPARE(WeekdayName(QDate(1993, 3, 15)), QStringLiteral("Monday"));
    QCOMPARE(WeekdayName(QDate(1993, 3, 21)), QStringLiteral("Sunday"));
    // An invalid date or a month outside the year gives an empty name, not an error.
    QCOMPARE(WeekdayName(QDate()), QString());
    QCOMPARE(MonthName(6), QStringLiteral("June"));
    QCOMPARE(MonthAbbreviation(9), QStringLiteral("Sep"));
    QCOMPARE(MonthName(13), QString());
}

QTEST_GUILESS_MAIN(TestMoneyAndDays)
#include "test_money_and_days.moc"
