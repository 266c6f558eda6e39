// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <limits>

#include "records/day_numbers.h"
#include "records/entry_helpers.h"

// Checks the text helpers behind entry fields: reading numbers and prices out of typed text,
// writing them back in a layout chosen by the count of typed decimals, and turning typed dates
// into a full date with weekday and day number. Most checks are table driven: a data slot fills
// named rows, and the test slot of the same name runs once per row, fetching its columns by name.
// Expected values are literal text, so blanks, commas and signs count. The two enums declared here
// as metatypes travel through those tables as column values.
Q_DECLARE_METATYPE(EntryWindow)
Q_DECLARE_METATYPE(SharesPictures)

namespace {

// Handed to the date helper as the current day, so rows that fall back to today can expect
// 06/17/1993 and Thursday whenever the tests run. Changing it means changing those rows too.
const QDate Today(1993, 6, 17); // a Thursday

} // namespace

// Qt Test finds the tests through the private slots and runs them in declaration order. A slot
// ending in _data is not a test itself; it is tied to its partner by name alone, so rename both
// together or the partner's QFETCH finds no table.
class TestEntryHelpers : public QObject {
    Q_OBJECT

private slots:
    void keepsNumericCharacters();
    void readsTheLeadingNumber_data();
    void readsTheLeadingNumber();
    void writesNumbersWithASignPlace_data();
    void writesNumbersWithASignPlace();
    void countsDecimals_data();
    void countsDecimals();
    void parsesPrices_data();
    void parsesPrices();
    void formatsMoneyByDecimals_data();
    void formatsMoneyByDecimals();
    void formatsSharesByDecimals_data();
    void formatsSharesByDecimals();
    void normalisesDateFields_data();
    void normalisesDateFields();
    void editLeavesTheEmptyMaskAlone();
    void padsOnTheLeft();
};

void TestEntryHelpers::keepsNumericCharacters() {
    QCOMPARE(KeepNumericCharacters(QStringLiteral("$1,234.50")), QStringLiteral("1234.50"));
    // Only digits and the point survive, so the blank and the slash vanish and 12 3/8 runs
    // together as 1238. The result is a filtered string, not the value of the fraction.
    QCOMPARE(KeepNumericCharacters(QStringLiteral("-12 3/8 ")), QStringLiteral("1238"));
    QCOMPARE(KeepNumericCharacters(QStringLiteral("abc")), QString());
}

// The rows describe a reader that skips blanks, takes one sign, digits and one point, and stops at
// the first character that does not fit. Text with no number before that stop gives 0 rather than
// an error.
void TestEntryHelpers::readsTheLeadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("decimal") << QStringLiteral("12.5") << 12.5;
    QTest::newRow("blanks inside") << QStringLiteral("1 500") << 1500.0;
    // Blanks are skipped even between digits, so 12 and 3 join to 123 before the slash ends the
    // number. ParsePrice reads the same text as 12.375, so the two are not interchangeable.
    QTest::newRow("mixed fraction") << QStringLiteral("12 3/8") << 123.0;
    QTest::newRow("plain fraction") << QStringLiteral("3/8") << 3.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("negative") << QStringLiteral(" - 3.5") << -3.5;
    QTest::newRow("plus") << QStringLiteral("+4") << 4.0;
    QTest::newRow("second point ends it") << QStringLiteral("1.2.3") << 1.2;
    QTest::newRow("leading point") << QStringLiteral(".5") << 0.5;
    QTest::newRow("point alone") << QStringLiteral(".") << 0.0;
    QTest::newRow("letter ends it") << QStringLiteral("12abc") << 12.0;
    QTest::newRow("symbol first") << QStringLiteral("$12") << 0.0;
    QTest::newRow("second sign") << QStringLiteral("--5") << 0.0;
    QTest::newRow("sign after digits") << QStringLiteral("5-3") << 5.0;
    QTest::newRow("empty date mask") << EmptyDateField << 0.0;
    // Four hundred nines lie far above the largest double, about 1.8E+308. The result is held at
    // that largest finite value instead of becoming infinity.
    QTest::newRow("beyond double range")
        << QString(400, u'9') << std::numeric_limits<double>::max();
    // The value is 1E-401, smaller than any double above zero, so it comes out as 0.
    QTest::newRow("below double range")
        << QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1") << 0.0;
}

void TestEntryHelpers::readsTheLeadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a tiny relative difference, but that margin shrinks to nothing at
    // zero, so rows expecting 0.0 accept only zero.
    QCOMPARE(NumericValue(text), value);
}

// The first character is the sign place: a minus for negative numbers, a blank otherwise. The
// column is a QVariant so that each row keeps its own number type, which the test later uses to
// pick the call.
void TestEntryHelpers::writesNumbersWithASignPlace_data() {
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << QVariant(12.0) << QStringLiteral(" 12");
    QTest::newRow("negative") << QVariant(-3.0) << QStringLiteral("-3");
    QTest::newRow("eighths") << QVariant(12.375) << QStringLiteral(" 12.375");
    // The sum is stored as roughly 0.30000000000000004. Fifteen significant digits round that tail
    // away and leave 0.3.
    QTest::newRow("fifteen digits") << QVariant(0.1 + 0.2) << QStringLiteral(" 0.3");
    QTest::newRow("below one") << QVariant(0.5) << QStringLiteral(" 0.5");
    // Negative zero gets the blank, so the sign place has to follow the value and not the sign
    // bit.
    QTest::newRow("negative zero") << QVariant(-0.0) << QStringLiteral(" 0");
    QTest::newRow("largest without exponent")
        << QVariant(123456789012345.0) << QStringLiteral(" 123456789012345");
    QTest::newRow("exponent") << QVariant(1.5e20) << QStringLiteral(" 1.5E+20");
    QTest::newRow("small exponent") << QVariant(-1e-7) << QStringLiteral("-1E-07");
    // Widened to double, 12.3f is about 12.3000002, and fifteen digits would show that tail.
    // Single values therefore need a shorter precision of their own; the 1234.567 row shows that
    // seven digits must still survive.
    QTest::newRow("single") << QVariant(12.3f) << QStringLiteral(" 12.3");
    QTest::newRow("single whole") << QVariant(100.0f) << QStringLiteral(" 100");
    QTest::newRow("single tenth") << QVariant(0.1f) << QStringLiteral(" 0.1");
    QTest::newRow("single thousandths") << QVariant(1234.567f) << QStringLiteral(" 1234.567");
    QTest::newRow("integer") << QVariant(-3) << QStringLiteral("-3");
    QTest::newRow("record number") << QVariant(251) << QStringLiteral(" 251");
    // This value exceeds the 32-bit limit of 2147483647, so it would be damaged if it passed
    // through an int on the way.
    QTest::newRow("64-bit") << QVariant(qlonglong(5000000000)) << QStringLiteral(" 5000000000");
}

void TestEntryHelpers::writesNumbersWithASignPlace() {
    QFETCH(QVariant, number);
    QFETCH(QString, text);
    // The type of the argument is settled at compile time, while the row's type is known only at
    // run time, so each case unpacks the variant to its own type before calling. Any type without
    // a case goes through the 64-bit call, so a row of a new type needs a case here.
    switch (number.metaType().id()) {
    case QMetaType::Double:
        QCOMPARE(NumberText(number.toDouble()), text);
        break;
    case QMetaType::Float:
        QCOMPARE(NumberText(number.toFloat()), text);
        break;
    case QMetaType::Int:
        QCOMPARE(NumberText(number.toInt()), text);
        break;
    default:
        QCOMPARE(NumberText(static_cast<qint64>(number.toLongLong())), text);
    }
}

// The count tells a missing point (-1) from a point with nothing after it (0). The formatting
// tests further down take the same range of values as their decimals column.
void TestEntryHelpers::countsDecimals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");

    QTest::newRow("one") << QStringLiteral("12.5") << 1;
    QTest::newRow("point last") << QStringLiteral("100.") << 0;
    QTest::newRow("no point") << QStringLiteral("100") << -1;
    QTest::newRow("empty") << QString() << -1;
    // Everything after the first point is counted, whatever it is: "2.3" gives 3, including the
    // second point.
    QTest::newRow("from the first point") << QStringLiteral("1.2.3") << 3;
    QTest::newRow("number text") << NumberText(0.375) << 3;
}

void TestEntryHelpers::countsDecimals() {
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QCOMPARE(CountDecimals(text), decimals);
}

// Raw prices are in ten-thousandths, so 12 3/8 is 12.375 and becomes 123750. Here, unlike in
// NumericValue, a blank between digits separates the whole number from the fraction.
void TestEntryHelpers::parsesPrices_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("mixed number") << QStringLiteral("12 3/8") << qint64(123750);
    QTest::newRow("fraction") << QStringLiteral("3/8") << qint64(3750);
    QTest::newRow("fraction after a blank") << QStringLiteral(" 3/8") << qint64(3750);
    QTest::newRow("decimal") << QStringLiteral("12.5") << qint64(125000);
    QTest::newRow("no denominator") << QStringLiteral("12/") << qint64(120000);
    // With no whole number in front, a zero denominator leaves the numerator as the price, 3 or
    // 30000 raw. After a whole number the fraction is dropped instead, so 12 3/0 gives 120000.
    QTest::newRow("zero denominator") << QStringLiteral("3/0") << qint64(30000);
    QTest::newRow("mixed number after blanks") << QStringLiteral("  12 3/8") << qint64(123750);
    QTest::newRow("mixed number, zero denominator") << QStringLiteral("12 3/0") << qint64(120000);
    QTest::newRow("mixed number, no denominator") << QStringLiteral("12 3/") << qint64(120000);
    // A point switches off the fraction reading, so the text counts as 1.5 and the slash ends it;
    // it is not halved to 0.75.
    QTest::newRow("point makes a decimal") << QStringLiteral("1.5/2") << qint64(15000);
    QTest::newRow("dollars and commas") << QStringLiteral("$1,234.50") << qint64(12345000);
    QTest::newRow("mixed number with symbols") << QStringLiteral("$12 1/2 ") << qint64(125000);
    // Two thirds is 6666.67 ten-thousandths, which rounds to the nearest unit instead of being cut
    // to 6666.
    QTest::newRow("thirds rounded") << QStringLiteral("2/3") << qint64(6667);
    QTest::newRow("empty") << QString() << qint64(0);
    // The sign is lost and the price comes out positive, whereas NumericValue keeps a leading
    // minus.
    QTest::newRow("minus is dropped") << QStringLiteral("-4") << qint64(40000);
}

void TestEntryHelpers::parsesPrices() {
    QFETCH(QString, text);
    QFETCH(qint64, raw);
    QCOMPARE(ParsePrice(text).raw(), raw);
}

// All rows format one amount, 12345670 raw or 1234.567, so only the decimals and the window vary.
// Values of -1 and 0 both round to whole dollars, and anything above three stays at three places.
void TestEntryHelpers::formatsMoneyByDecimals_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<EntryWindow>("window");
    QTest::addColumn<QString>("text");

    QTest::newRow("none typed") << -1 << EntryWindow::Add << QStringLiteral("$1,235");
    QTest::newRow("point only") << 0 << EntryWindow::Edit << QStringLiteral("$1,235");
    QTest::newRow("one") << 1 << EntryWindow::Add << QStringLiteral("$1,234.6");
    // Two decimals is the case where the window matters: the add window puts a blank before the
    // dollar sign and the edit window does not.
    QTest::newRow("two, add window") << 2 << EntryWindow::Add << QStringLiteral(" $1,234.57");
    QTest::newRow("two, edit window") << 2 << EntryWindow::Edit << QStringLiteral("$1,234.57");
    QTest::newRow("three") << 3 << EntryWindow::Add << QStringLiteral("$1,234.567");
    QTest::newRow("more") << 5 << EntryWindow::Edit << QStringLiteral("$1,234.567");
}

void TestEntryHelpers::formatsMoneyByDecimals() {
    QFETCH(int, decimals);
    QFETCH(EntryWindow, window);
    QFETCH(QString, text);
    QCOMPARE(FormatMoneyByDecimals(Money::fromRaw(12345670), decimals, window), text);
}

void TestEntryHelpers::formatsSharesByDecimals_data() {
    QTest::addColumn<double>("shares");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<SharesPictures>("pictures");
    QTest::addColumn<QString>("text");

    const auto entry = SharesPictures::Entry;
    const auto stored = SharesPictures::Stored;
    QTest::newRow("entry whole") << 1234567.0 << -1 << entry << QStringLiteral("1,234,567");
    QTest::newRow("entry one") << 12.5 << 1 << entry << QStringLiteral("12.5");
    QTest::newRow("entry two") << 1234.25 << 2 << entry << QStringLiteral("1,234.25");
    QTest::newRow("entry three") << 0.125 << 3 << entry << QStringLiteral("0.125");
    QTest::newRow("stored whole") << 1500.0 << 0 << stored << QStringLiteral("1,500");
    QTest::newRow("stored one") << 0.5 << 1 << stored << QStringLiteral("0.5");
    QTest::newRow("stored two") << 10.75 << 2 << stored << QStringLiteral("10.75");
    // Five decimals are cut back to three with rounding, so 1.23456 shows as 1.235.
    QTest::newRow("stored more") << 1.23456 << 5 << stored << QStringLiteral("1.235");
}

void TestEntryHelpers::formatsSharesByDecimals() {
    QFETCH(double, shares);
    QFETCH(int, decimals);
    QFETCH(SharesPictures, pictures);
    QFETCH(QString, text);
    QCOMPARE(FormatSharesByDecimals(shares, decimals, pictures), text);
}

// The entryValue column is the date the entry already holds, which is what an edit can fall back
// to. The message column tells a silent fallback from one that reports an invalid date.
void TestEntryHelpers::normalisesDateFields_data() {
    QTest::addColumn<EntryWindow>("variant");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entryValue");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("weekday");
    QTest::addColumn<bool>("message");

    const auto add = EntryWindow::Add;
    const auto edit = EntryWindow::Edit;
    // Typed, entryValue and shown are neighbouring strings, so swapping two of them compiles and
    // raises no type error. The streaming order must also match the order of the columns above.
    const auto row = [](const char* name, EntryWindow variant, const char* typed,
                        const char* entryValue, const char* shown, int year, const char* weekday,
                        bool message) {
        QTest::newRow(name) << variant << QString::fromLatin1(typed)
                            << QString::fromLatin1(entryValue) << QString::fromLatin1(shown) << year
                            << QString::fromLatin1(weekday) << message;
    };

    row("four-digit year", add, "03/15/1993", "", "03/15/1993", 1993, "Monday", false);
    row("two-digit year", add, "03/15/93  ", "", "03/15/1993", 1993, "Monday", false);
    row("dashes", add, "03-15-93", "", "03/15/1993", 1993, "Monday", false);
    row("one-digit month and day", add, "3 / 5/1993", "", "03/05/1993", 1993, "Friday", false);
    // Four typed digits are taken as they stand. Typed as 39, the year would fall in the 00 to 40
    // range and become 2039.
    row("four-digit year as typed", add, "03/15/1939", "", "03/15/1939", 1939, "Wednesday", false);
    row("four-digit year ahead", add, "06/15/2041", "", "06/15/2041", 2041, "Saturday", false);
    row("one-digit year", add, "03/15/9   ", "", "03/15/2009", 2009, "Sunday", false);
    row("00 is 2000", add, "02/29/00  ", "", "02/29/2000", 2000, "Tuesday", false);
    // This row and the next pin the turning point for short years: up to 40 belongs to the 2000s,
    // from 41 on to the 1900s.
    row("40 is 2040", add, "12/31/40  ", "", "12/31/2040", 2040, "Monday", false);
    row("41 is 1941", add, "01/01/41  ", "", "01/01/1941", 1941, "Wednesday", false);
    row("empty mask gives today", add, "  -  -    ", "", "06/17/1993", 1993, "Thursday", false);
    row("blank field gives today", add, "  /  /    ", "", "06/17/1993", 1993, "Thursday", false);
    // Zeros count as typed input, so this is an invalid date with a message, while the blank masks
    // above reach the same day silently.
    row("zeros are typed, not empty", add, "00/00/0000", "", "06/17/1993", 1993, "Thursday", true);
    row("month 00", add, "00/10/1993", "", "06/17/1993", 1993, "Thursday", true);
    row("day 00", add, "03/00/1993", "", "06/17/1993", 1993, "Thursday", true);
    row("passing through keeps the date", add, "  -  -    ", "03/15/1993", "03/15/1993", 1993,
        "Monday", false);
    row("no such day", add, "02/30/1993", "", "06/17/1993", 1993, "Thursday", true);
    row("month 13", add, "13/01/1993", "", "06/17/1993", 1993, "Thursday", true);
    // 1900 is not a leap year, so February 29 is refused. The short form 02/29/00 passes because
    // it is expanded to 2000, a leap year, before the day is checked.
    row("typed year not a leap year", add, "02/29/1900", "", "06/17/1993", 1993, "Thursday", true);
    row("year missing", add, "03/15/    ", "", "06/17/1993", 1993, "Thursday", true);
    row("three-digit year", add, "03/15/199 ", "", "06/17/1993", 1993, "Thursday", true);
    row("day missing", add, "03/  /1993", "", "06/17/1993", 1993, "Thursday", true);

    row("edit typed date", edit, "04/01/93  ", "03/15/1993", "04/01/1993", 1993, "Thursday", false);
    row("edit blank field keeps the entry", edit, "  /  /    ", "03/15/1993", "03/15/1993", 1993,
        "Monday", false);
    row("edit blank field without entry gives today", edit, "  /  /    ", "  -  -    ",
        "06/17/1993", 1993, "Thursday", false);
    // The held entry is normalised too: its short year 93 comes back as 1993. The message still
    // appears, because the typed date was refused.
    row("edit invalid keeps the entry", edit, "02/30/1993", "03/15/93  ", "03/15/1993", 1993,
        "Monday", true);
    row("edit invalid without entry gives today", edit, "02/30/1993", "  -  -    ", "06/17/1993",
        1993, "Thursday", true);
    row("edit never falls back to a damaged entry", edit, "02/30/1993", "99/99/9999", "06/17/1993",
        1993, "Thursday", true);
    // Nothing invalid was typed here, yet the message is expected, because the entry being
    // restored is itself no date. An empty entry in the same position gives today without a
    // message.
    row("edit blank field with damaged entry", edit, "  /  /    ", "99/99/9999", "06/17/1993", 1993,
        "Thursday", true);
}

void TestEntryHelpers::normalisesDateFields() {
    QFETCH(EntryWindow, variant);
    QFETCH(QString, typed);
    QFETCH(QString, entryValue);
    QFETCH(QString, shown);
    QFETCH(int, year);
    QFETCH(QString, weekday);
    QFETCH(bool, message);

    const DateFieldResult result = NormaliseDateField(typed, entryValue, variant, Today);
    QVERIFY(!result.unchanged);
    QCOMPARE(result.text, shown);
    QCOMPARE(result.year, year);
    // Month and day are cut from the expected text at fixed places, so shown must be MM/DD/YYYY:
    // "03/15/1993" gives 3 and 15. They need no columns of their own.
    QCOMPARE(result.month, shown.left(2).toInt());
    QCOMPARE(result.day, shown.mid(3, 2).toInt());
    // The two result fields used here were checked just above, and a failed QCOMPARE leaves the
    // slot at once, so the expected day number rests on confirmed values.
    QCOMPARE(result.dayNumber, DayNumber(year, result.month, result.day));
    QCOMPARE(result.weekday, weekday);
    QCOMPARE(result.invalidDateMessage, message);
}

// In the edit window the exact empty mask is left as it is: the held date is not restored, and the
// year and day number stay 0. The blank field with slashes in the table above does bring the entry
// back, so the two blank forms must not be merged.
void TestEntryHelpers::editLeavesTheEmptyMaskAlone() {
    const DateFieldResult result =
        NormaliseDateField(EmptyDateField, QStringLiteral("03/15/1993"), EntryWindow::Edit, Today);
    QVERIFY(result.unchanged);
    QCOMPARE(result.text, EmptyDateField);
    QCOMPARE(result.year, 0);
    QCOMPARE(result.dayNumber, 0);
    QVERIFY(!result.invalidDateMessage);
}

void TestEntryHelpers::padsOnTheLeft() {
    QCOMPARE(PadLeft(QStringLiteral("12"), 5), QStringLiteral("   12"));
    // The width is a minimum: text already longer than it is returned whole, never cut.
    QCOMPARE(PadLeft(QStringLiteral("123456"), 3), QStringLiteral("123456"));
    QCOMPARE(PadLeft(QString(), 2), QStringLiteral("  "));
}

// Runs the tests with a core application only, so no display is needed. The moc include that
// follows is required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestEntryHelpers)
#include "test_entry_helpers.moc"
