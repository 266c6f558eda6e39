#include <QtTest>

#include <limits>

#include "records/day_numbers.h"
#include "records/entry_helpers.h"
#include "records/money.h"

class TestMoneyAndDays : public QObject {
    Q_OBJECT

private slots:
    void roundsToTenThousandths_data();
    void roundsToTenThousandths();
    void productsAreRoundedBeforeAddingCommission_data();
    void productsAreRoundedBeforeAddingCommission();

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
    QTest::newRow("negative half rounds away from zero") << -12.34565 << qint64(-123457);
    QTest::newRow("typed half held below it in binary") << 1.00005 << qint64(10001);
    QTest::newRow("smallest half") << 0.00005 << qint64(1);
    QTest::newRow("below the smallest half") << -0.0000499 << qint64(0);
    QTest::newRow("binary noise") << 0.1 + 0.2 << qint64(3000);
    QTest::newRow("beyond the range") << 1e20 << most;
    QTest::newRow("beyond the range negative") << -1e20 << least;
    QTest::newRow("just below the limit") << 922337203685477.5 << most;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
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
    QTest::newRow("half of the smallest amount rounds up") << qint64(5) << 0.5 << qint64(3);
    QTest::newRow("thirds") << qint64(333333) << 3.0 << qint64(999999);
    QTest::newRow("binary noise") << qint64(101000) << 3.0 << qint64(303000);
    QTest::newRow("fractional shares") << qint64(100000) << 0.33333 << qint64(33333);
    QTest::newRow("short position") << qint64(250000) << -2.0 << qint64(-500000);
}

void TestMoneyAndDays::productsAreRoundedBeforeAddingCommission() {
    QFETCH(qint64, price);
    QFETCH(double, shares);
    QFETCH(qint64, product);
    QCOMPARE(MoneyTimesShares(Money::fromRaw(price), shares).raw(), product);
}

void TestMoneyAndDays::dayNumbers_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("number");

    QTest::newRow("day zero") << 1899 << 12 << 30 << 0;
    QTest::newRow("first of 1900") << 1900 << 1 << 1 << 2;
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
    QCOMPARE(DateTimeOfSerial(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    QCOMPARE(FormatPicture(-1.25, QStringLiteral("mm/dd/yyyy hh:nn")),
             QStringLiteral("12/29/1899 06:00"));

    // not calendar dates: no day number
    QVERIFY(!IsValidCalendarDate(1993, 2, 30));
    QVERIFY(!IsValidCalendarDate(1993, 13, 1));
    QVERIFY(!IsValidCalendarDate(0, 1, 1));
    QCOMPARE(DayNumber(1993, 2, 30), 0);
}

void TestMoneyAndDays::englishNames() {
    QCOMPARE(WeekdayName(QDate(1993, 3, 15)), QStringLiteral("Monday"));
    QCOMPARE(WeekdayName(QDate(1993, 3, 21)), QStringLiteral("Sunday"));
    QCOMPARE(WeekdayName(QDate()), QString());
    QCOMPARE(MonthName(6), QStringLiteral("June"));
    QCOMPARE(MonthAbbreviation(9), QStringLiteral("Sep"));
    QCOMPARE(MonthName(13), QString());
}

QTEST_GUILESS_MAIN(TestMoneyAndDays)
#include "test_money_and_days.moc"
