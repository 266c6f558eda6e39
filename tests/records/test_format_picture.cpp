// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <cmath>
#include <limits>

#include "records/entry_helpers.h"

// Lets a QVariant hold a Money, so that amounts can stand in the same value column as numbers and
// dates. It has to be at global scope, ahead of the first use with QVariant.
Q_DECLARE_METATYPE(Money)

namespace {

// Calls the FormatPicture overload that fits the type held in the variant. Turning everything into
// a double first would bypass the overloads for integers, dates and exact amounts.
QString Formatted(const QVariant& value, const QString& picture) {
    switch (value.metaType().id()) {
    case QMetaType::Double:
        return FormatPicture(value.toDouble(), picture);
    case QMetaType::Int:
        return FormatPicture(value.toInt(), picture);
    case QMetaType::LongLong:
        return FormatPicture(value.toLongLong(), picture);
    case QMetaType::QDate:
        return FormatPicture(value.toDate(), picture);
    case QMetaType::QDateTime:
        return FormatPicture(value.toDateTime(), picture);
    default:
        // Money has no built-in type id to switch on, so it is recognised here by conversion.
        if (value.canConvert<Money>())
            return FormatPicture(value.value<Money>(), picture);
    }
    // A row of another type is a mistake in the table, so it ends the whole run and does not just
    // fail one row.
    qFatal("unexpected value type");
}

// The raw count is in ten-thousandths: 12345 stands for 1.2345. Rows built this way start from an
// exact integer and not from a rounded double.
QVariant Amount(qint64 tenThousandths) {
    return QVariant::fromValue(Money::fromRaw(tenThousandths));
}

// Parts of the time that are left out are zero, so a date alone means midnight.
QVariant At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// elapsed time as a fraction of a day
QVariant Elapsed(int hours, int minutes) {
    // The divisor is written as 1440.0 to force a real division; two hours and five minutes give
    // 125 / 1440, about 0.087, where integers would give 0.
    return (hours * 60 + minutes) / 1440.0;
}

} // namespace

// One table-driven test: formats_data lists values, pictures and expected texts, and formats
// compares them one row at a time. The rows do not depend on each other, so a new picture needs
// only a new row.
class TestFormatPicture : public QObject {
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
};

void TestFormatPicture::formats_data() {
    // The column is a QVariant so that one table can mix types. QFETCH in the test has to name the
    // same type as the column.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    // The way a value is written picks the overload under test: 7 becomes an int variant, 7.0
    // would become a double.
    const auto row = [](const char* name, const QVariant& value, const char* picture,
                        const char* expected) {
        QTest::newRow(name) << value << QString::fromUtf8(picture) << QString::fromUtf8(expected);
    };

    // the examples every window relies on
    row("dollars", 1234.5, "$###,##0.00", "$1,234.50");
    // A semicolon starts the section for negative values. That section brings its own marks, so no
    // minus is added to it.
    row("negative section keeps its parenthesis", -250.0, " $###,##0.00;( $###,##0.00)",
        "( $250.00)");
    row("positive section keeps its blank", 250.0, " $###,##0.00;( $###,##0.00)", " $250.00");
    // A percent sign multiplies the value by 100 before rounding: 0.035 becomes 3.5.
    row("percent", 0.035, "###,##0.0%", "3.5%");
    // The backslash makes the slash a literal character, and the two zero places pad 7 to 07.
    row("date part with escaped slash", 7, R"(00\/)", "07/");
    row("two-digit part", 15, R"(00\/)", "15/");
    row("four-digit year", 1993, "0000", "1993");
    // A # place shows a digit only if there is one, so zero leaves nothing; a 0 place would force
    // it.
    row("no zero place shows zero as nothing", 0, "##", "");
    row("percent sections positive", 0.125, "##0.0%;(##0.0%)", "12.5%");
    row("percent sections negative", -0.125, "##0.0%;(##0.0%)", "(12.5%)");
    // With only two sections, zero uses the first.
    row("percent sections zero", 0.0, "##0.0%;(##0.0%)", "0.0%");

    // digit places, grouping and rounding
    row("more digits than places", 12345678.0, "$##,##0.00", "$12,345,678.00");
    row("more digits without grouping", 12345.0, "###", "12345");
    // A comma only switches grouping on. Wherever it stands, the digits are grouped by three from
    // the right.
    row("irregular commas group by three", -12345.6, "$#,###,##0K;( $#,###,###0K)", "( $12,346K)");
    row("long grouping", 1234567890, "#,##########", "1,234,567,890");
    // Rounding up runs through all the nines and adds a fourth whole digit, which needs a comma of
    // its own.
    row("carry through every place", 999.995, "#,##0.00", "1,000.00");
    // The nearest double to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. The result must follow the decimal number as written.
    row("decimal halves go up", 1.005, "0.00", "1.01");
    // Rounding halves to the even digit would give 2 here.
    row("whole halves go up", 2.5, "#,##0", "3");
    row("negative halves go away from zero", -2.5, "#,##0", "-3");
    // Without a negative section the minus goes in front of the whole text, even before the dollar
    // sign.
    row("single section negative gets a minus", -1234.5, "$###,##0.00", "-$1,234.50");
    // The sign is decided after rounding: -0.4 becomes 0 and loses its minus.
    row("negative rounding to zero has no minus", -0.4, "#,##0", "0");
    // The choice of section also waits for the rounding: -0.004 at two decimals is zero and so
    // counts as not negative.
    row("negative rounding to zero uses the first section", -0.004, "$#,##0.00;-$#,##0.00",
        "$0.00");
    row("tiny negative percent", -0.0004, "0.0%", "0.0%");
    row("literal minus of a negative section", -1500.0, " $###,##0;-$###,##0", "-$1,500");
    // A section that is present but empty does not blank the value; the first section is used with
    // a minus.
    row("empty negative section", -2.0, "0.0;", "-2.0");
    // A third section is used for zero. Its letters are escaped, so they are printed as they
    // stand.
    row("zero section", 0.0, R"(0.0;(0.0);\z\e\r\o)", "zero");
    // The literal semicolon splits the digits but not the number: 5 fills both places as 05, with
    // the mark between them.
    row("escaped semicolon is no section", 5, R"(0\;0)", "0;5");
    // The value is beyond the 64-bit integer range, so the digits cannot be taken from a qint64.
    row("large value", 1e20, "#,##0", "100,000,000,000,000,000,000");
    row("not a number", std::numeric_limits<double>::quiet_NaN(), "#,##0", "");
    // An empty picture gives the plain text of the number.
    row("general number", 12.5, "", "12.5");

    // optional decimals; the point always shows, as it always did
    row("optional decimals kept", 0.0325, "##,###.##%", "3.25%");
    // The value is 3 after scaling. Both optional decimals vanish, but the point stays.
    row("optional decimals dropped", 0.03, "#,###.##%", "3.%");
    // With no 0 place before the point, a value below one shows no whole digit.
    row("no whole digit place", 0.5, "$###.00", "$.50");
    row("no whole digit place negative", -0.5, "$###,###.00;($###,###.00)", "($.50)");
    row("rounded optional decimal", 0.0325, "##,##0.0%", "3.3%");

    // literal letters, blanks and marks of the grids, reports and calculator
    row("K without zero place", 1234.4, "$#,###,###,##K", "$1,234K");
    // K is only a letter in the picture and divides nothing, so it stays even when zero leaves no
    // digit before it.
    row("K of zero", 0.0, "$###,###K", "$K");
    row("K rounding up", 999.5, "###,##0K", "1,000K");
    row("M quantity", 12.34, "##,##0M", "12M");
    // The percent sign scales the value although a literal M stands between it and the digits: 1.5
    // becomes 150.
    row("M percent", 1.5, "###0M%", "150M%");
    row("K percent", 0.25, "###0K%", "25K%");
    row("dollar amount of zero", 0.0, "$###,###,###", "$");
    row("days of zero", 0, "##,###,###", "");
    row("marked proceeds", 1500.0, "*$####,##0K", "*$1,500K");
    row("marked small proceeds", 12.5, "*$##,##0.00", "*$12.50");
    row("trailing blank", 0.05, "$#0.0000 ", "$0.0500 ");
    row("many decimals", 0.00001234, "$0.00000000 ", "$0.00001234 ");
    // At twelve places the digits 123456.789 round to 123457, so small values need their precision
    // kept down to the last place.
    row("twelve decimals", 1.23456789e-7, "$0.000000000000 ", "$0.000000123457 ");
    row("blank percent negative", -0.05, "##0.00 %;( ##0.00 %)", "( 5.00 %)");
    row("blank percent grouped", 12.5, "#,###,##0 %;( #,###,##0 %)", "1,250 %");
    row("blank percent fixed", 0.001, "0.000000 %;( 0.000000 %)", "0.100000 %");
    row("years negative", -20.4, "###,###,##0 ;( ###,###,##0 ) ", "( 20 ) ");
    row("months", 1500.6, "#,##0 ;( #,##0 ) ", "1,501 ");
    row("blank K", 1234.5, "$###,###,##0 K ", "$1,235 K ");
    row("record number", 7, "###", "7");
    row("record count of zero", 0, "##0", "0");
    // The scaled value, 1234.5, lies on a half and must still round up after the multiplication.
    row("percent grouped", 12.345, "###,###,##0%;(###,###,##0%)", "1,235%");

    // exact amounts
    row("money half", Amount(12345), "$###,##0.000", "$1.235");
    // -5 is -0.0005, a half at three decimals, and goes away from zero like the doubles do.
    row("money smallest negative", Amount(-5), "0.000", "-0.001");
    row("money million", Amount(12345678901234), "$#,###,##0.00", "$1,234,567,890.12");
    // The number does not fit in 32 bits, so this row goes through the qlonglong overload.
    row("int beyond 32 bits", QVariant(qlonglong(5000000000)), "#,##0", "5,000,000,000");

    // every other number picture of the windows, grids, reports and
    // calculators, each with a value that shows its grouping, rounding and
    // sections
    struct Case {
        // Serves as the row's name too, so a failure report shows the picture at fault.
        const char* picture;
        // A double in each entry, so the whole table goes through the overload for doubles.
        double value;
        const char* expected;
    };
    // Sections may differ in their places: with $#,###,###,###;($###,###.00) the value -1234.567
    // gets the two decimals of the second section and becomes ($1,234.57). A minus that is added
    // goes before literal marks as well, as in -*$13.
    static const Case pictures[] = {
        {"###,##0", 1234.5, "1,235"},
        {"$###,###,##0.00", 1234567.891, "$1,234,567.89"},
        {"$###,##0", -1234.5, "-$1,235"},
        {"$###0.00", 1234.5, "$1234.50"},
        {"$###,##0.00 ", 1234.567, "$1,234.57 "},
        {"$###,###,##0 ", 12345.5, "$12,346 "},
        {"##,##0", -12.5, "-13"},
        {"$#,###,##0K;($#,###,##0K)", -12345.6, "($12,346K)"},
        {"$##,##0K", 12345.4, "$12,345K"},
        {"#,###,##0", 1234567.0, "1,234,567"},
        {"#,###", 0.0, ""},
        {"##,##0.00", 1234.005, "1,234.01"},
        {"###0", 1234.5, "1235"},
        {" $##,###,##0;( $##,###,###)", -1234567.5, "( $1,234,568)"},
        {"*$##0.00", 12.345, "*$12.35"},
        {"$#,##0.00", -0.125, "-$0.13"},
        {"$#,###,##0K", 999.5, "$1,000K"},
        {"$#,###,##0.0", 1234.56, "$1,234.6"},
        {"$#,###,##0", 1234567.49, "$1,234,567"},
        {"$##,###,##0;($##,###,##0)", -0.4, "$0"},
        {"$##,###,##0.00", 12345.678, "$12,345.68"},
        {"$##,###,##0", 123.5, "$124"},
        {"$###,##0K", -1500.0, "-$1,500K"},
        {"$###,##0;($###,##0)", -1500.0, "($1,500)"},
        {"$###,##0.00;($###,##0.00)", -0.005, "($0.01)"},
        {"$###,###,##0K", 1234567.0, "$1,234,567K"},
        {"$###,###,##0", 0.0, "$0"},
        {"$###,###,###,##0", 12345678901.0, "$12,345,678,901"},
        {"$####,###,##0.00", 1234567.5, "$1,234,567.50"},
        {"#,##0.000", 1.0005, "1.001"},
        {"#,###,##0K", 12345.0, "12,345K"},
        {"#,###,##0.000", -1234.5678, "-1,234.568"},
        {"##,##0K", 0.4, "0K"},
        {"##,###,##0", 1234567.0, "1,234,567"},
        {"###0K", 12.5, "13K"},
        {"###0.00", -5.0, "-5.00"},
        {"###,##0.0", 1234.56, "1,234.6"},
        {"###,###,###,##0", 123456789012.0, "123,456,789,012"},
        {"#####,##0", 1234567.0, "1,234,567"},
        {"0.0", 0.05, "0.1"},
        {"*$#0.000", 0.0005, "*$0.001"},
        {"*$#,##0K", 1234.5, "*$1,235K"},
        {"*$#,###,##0", 1234567.0, "*$1,234,567"},
        {"*$##,##0", -12.5, "-*$13"},
        {"$#,##0.00;($#,##0.00)", -1234.5, "($1,234.50)"},
        {"$#,###,##0K;( $#,###,##0K)", -1234.5, "( $1,235K)"},
        {"$#,###,##0;($#,###,##0)", -1234567.5, "($1,234,568)"},
        {"$#,###,##0.00 ", 1234.5, "$1,234.50 "},
        {"$#,###,###,##0", 1234567890.0, "$1,234,567,890"},
        {"$#,###,###,###;($###,###.00)", -1234.567, "($1,234.57)"},
        {"$##0.000", 1.2345, "$1.235"},
        {"$##0.00", 0.5, "$0.50"},
        {"$##,##0.00;($#,###,##0.00)", -1234567.5, "($1,234,567.50)"},
        {"$##,##0", 1234.5, "$1,235"},
        {"$##,###K", 0.0, "$K"},
        {"$##,###,###,##0", 1234567.0, "$1,234,567"},
        {"$##,###,###", 1234567.0, "$1,234,567"},
        {"$###,##0K;-$##,##0K", -1234.5, "-$1,235K"},
        {"$###,##0K;($###,##0K)", -1234.5, "($1,235K)"},
        {"$###,###,##0.00 ", -1234.5, "-$1,234.50 "},
        {"$###,###,###,##0K", 1234567.0, "$1,234,567K"},
        {"$###,###", 1234.0, "$1,234"},
        {"$####,##0K", 1234.0, "$1,234K"},
        {"$####,##0", 1234.0, "$1,234"},
        {"#0.00 % ", 0.05, "5.00 % "},
        {"#0.0", 12.34, "12.3"},
        {"#0.0 % ", 0.125, "12.5 % "},
        {"#,##0K", 1234.5, "1,235K"},
        {"#,##0.0", 1234.56, "1,234.6"},
        {"#,##0%", 12.345, "1,235%"},
        {"#,###,###,##0", 1234567890.0, "1,234,567,890"},
        {"#,########", 123456789.0, "123,456,789"},
        {"#,#######", 12345678.0, "12,345,678"},
        {"##0K", 999.4, "999K"},
        {"##0.000", 0.0625, "0.063"},
        {"##0.00", -0.125, "-0.13"},
        {"##0.0%", 0.035, "3.5%"},
        {"##0.0", -12.34, "-12.3"},
        {"##0.0 % ", 0.15, "15.0 % "},
        {"##,##0.000", 1234.5, "1,234.500"},
        {"##,##0.0", 1234.55, "1,234.6"},
        {"##,###,##0.00", 1234567.891, "1,234,567.89"},
        {"###,###,##0.000", 1234567.891, "1,234,567.891"},
        {"###,###,##0.0", 1234567.89, "1,234,567.9"},
        {"###,###,##0", 1234567.5, "1,234,568"},
        {"###,###,###,##0.000", 1234567890.1234, "1,234,567,890.123"},
        {"#####0K", 123456.0, "123456K"},
        {"### ", 12.0, "12 "},
        {" $#,###,##0;( $#,###,###)", -1234567.0, "( $1,234,567)"},
        {" $##0.00", 12.5, " $12.50"},
        {" $##,##0.00;( $##,##0.00)", -1234.5, "( $1,234.50)"},
        {" $###,##0.00", 1234.5, " $1,234.50"},
    };
    for (const Case& c : pictures)
        row(c.picture, c.value, c.picture, c.expected);

    // the active-time texts of the farewell window
    const char* hoursPicture =
        R"(\T\a\l\l\y\p\o\r\t\ \w\a\s\ \a\c\t\i\v\e \f\o\r\ h\ \h\o\u\r\s\ m\ \m\i\n\u\t\e\s)";
    // In this picture only the bare h and m are fields; the other letters are escaped, since
    // several of them would be read as date or time parts. The m after an h means minutes.
    row("active hours", Elapsed(2, 5), hoursPicture, "Tallyport was active for 2 hours 5 minutes");
    // 26 hours are 1.083 days, and h shows the hour within the day, so the full day is not
    // counted.
    row("active hours beyond a day", Elapsed(26, 0), hoursPicture,
        "Tallyport was active for 2 hours 0 minutes");
    // With each letter escaped, only the ## is left as a field, so the value is formatted as a
    // number and not as a date.
    const char* minutesPicture =
        R"(\T\a\l\l\y\p\o\r\t\ \w\a\s\ \a\c\t\i\v\e\ \f\o\r\ ## \m\i\n\u\t\e\s)";
    row("active minutes", 12.4, minutesPicture, "Tallyport was active for 12 minutes");
    const char* secondsPicture =
        R"(\T\a\l\l\y\p\o\r\t\ \w\a\s\ \a\c\t\i\v\e\ \f\o\r\ \o\n\l\y ## \s\e\c\o\n\d\s)";
    row("active seconds", 45.5, secondsPicture, "Tallyport was active for only 46 seconds");
    // 0.2 rounds to zero and ## shows nothing for it, which leaves the blanks on both sides next
    // to each other.
    row("active no seconds", 0.2, secondsPicture, "Tallyport was active for only  seconds");

    // dates and times
    row("date", QDate(1993, 3, 5), "mm/dd/yyyy", "03/05/1993");
    row("short year", QDate(1993, 3, 5), "mm/dd/yy", "03/05/93");
    row("weekday", QDate(1993, 3, 5), "dddd", "Friday");
    // The number of letters picks the form: d is the day of the month, ddd the short weekday and
    // dddd the full one.
    row("short weekday", QDate(1993, 3, 5), "ddd d", "Fri 5");
    row("month and day", At(1993, 6, 17, 19, 45), "mmm dd", "Jun 17");
    row("last active date", At(1993, 6, 17, 19, 45), "mmm dd, yy", "Jun 17, 93");
    // The am/pm mark switches h to the 12-hour clock, so 19 becomes 7. The mm means minutes
    // because it follows an hour.
    row("last active time", At(1993, 6, 17, 19, 45), "h:mm am/pm", "7:45 pm");
    row("clock morning", At(1993, 6, 17, 7, 5), "hh:mm am/pm", "07:05 am");
    // On the 12-hour clock hour 0 is shown as 12 am, and noon in the next row as 12 pm.
    row("clock after midnight", At(1993, 6, 17, 0, 30), "hh:mm am/pm", "12:30 am");
    row("clock noon", At(1993, 6, 17, 12, 0), "hh:mm am/pm", "12:00 pm");
    // The mark is printed in the case it has in the picture.
    row("clock upper case", At(1993, 6, 17, 19, 45), "hh:mm AM/PM", "07:45 PM");
    row("clock letter", At(1993, 6, 17, 19, 45), "h:mm a/p", "7:45 p");
    // The letters nn always mean minutes, so they need no hour beside them.
    row("clock 24 hours", At(1993, 6, 17, 19, 45, 9), "hh:nn:ss", "19:45:09");
    // With seconds after it, mm gives the minutes, 45, and not the month, 06.
    row("minutes before seconds", At(1993, 6, 17, 19, 45, 9), "mm:ss", "45:09");
    row("long date", At(1993, 6, 17), "mmmm dd, yyyy", "June 17, 1993");
    row("page header date", QDate(1993, 6, 17), "dddd MMMM DD,yyyy", "Thursday June 17,1993");
    row("year in capitals", QDate(1993, 6, 17), "YYYY", "1993");
    row("detail report date", QDate(1993, 3, 5), "mmmm,d yyyy", "March,5 1993");
    row("system date", QDate(1993, 3, 5), "mmm dd,yyyy", "Mar 05,1993");
    row("escaped date letters", QDate(1993, 3, 5), R"(\d\a\y d)", "day 5");
    // The whole part counts days, 33970 being 1 January 1993, and the fraction is the time of day,
    // .5 being noon. The same mm is the month before the slash and the minutes after hh.
    row("serial with time", 33970.5, "mm/dd/yyyy hh:mm", "01/01/1993 12:00");
    row("whole serial", 33970, "dddd", "Friday");
    // A number picture turns the date into its day number, the reverse of the rows above.
    row("date as a day number", QDate(1993, 1, 1), "#,##0", "33,970");
    row("invalid date", QDate(), "mm/dd/yyyy", "");
}

// The comparison is exact, so leading and trailing blanks in the expected texts count.
void TestFormatPicture::formats() {
    QFETCH(QVariant, value);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(Formatted(value, picture), expected);
}

QTEST_GUILESS_MAIN(TestFormatPicture)
#include "test_format_picture.moc"
