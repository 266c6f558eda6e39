// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <functional>

#include "record_builders.h"

#include "reports/report_lines.h"

using namespace Qt::StringLiterals;

// Pins down the text of the printed reports to the character, from single amounts up to whole
// blocks. The tests build records, pass them to the line functions and compare the result with
// literal lines, so a shift by one column is a failure. Most cases sit in tables: a slot ending in
// _data fills the rows and its partner runs once for each. Listing kinds decide how open records
// count, so the same records appear under several kinds. The record type is registered with Qt's
// meta-type system because it travels through those tables.
Q_DECLARE_METATYPE(InvestmentRecord)
Q_DECLARE_METATYPE(ListingKind)

namespace {

// The columns of the listing lines, counted from 1, under each test's lines:
//          1         2         3         4         5         6         7         8         9 0 1 2
// 123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890

const QDate Jun1_92(1992, 6, 1);
const QDate Feb1_93(1993, 2, 1);
const QDate Mar15_93(1993, 3, 15);
const QDate Nov15_93(1993, 11, 15);
// A default QDate is null and marks a side of the trade that has not happened: as the sell date it
// means still held, as the buy date it means an open short sale.
const QDate None;

// The record is taken by value, so the caller's own copy keeps its name and type.
InvestmentRecord Named(InvestmentRecord record, const QString& name, const QString& type) {
    record.Name = name;
    record.RecordType = type;
    return record;
}

// Prices are per share and commissions per trade. A commission raises the cost and lowers the
// proceeds: 100 shares at 12.50 with 15 cost 1,265.00, and 50 sold at 20 with 10 bring 990.00.
// Without a current price the record carries 0.
InvestmentRecord Trade(const QString& name, float shares, QDate buy, double buyPrice,
                       double buyCommission, QDate sell, double sellPrice, double sellCommission,
                       double currentPrice = 0) {
    return Named(AcmeTrade(shares, buy, buyPrice, buyCommission, sell, sellPrice, sellCommission,
                           currentPrice),
                 name, u"STK"_s);
}

// Texts and fonts are taken apart so that each can be compared as one list, which also catches a
// missing or an extra line.
QStringList Texts(const QList<ReportLine>& lines) {
    QStringList texts;
    for (const ReportLine& line : lines)
        texts << line.text;
    return texts;
}

QList<ReportFont> Fonts(const QList<ReportLine>& lines) {
    QList<ReportFont> fonts;
    for (const ReportLine& line : lines)
        fonts << line.font;
    return fonts;
}

} // namespace

// The lines of the printed reports, character for character.
class TestReportLines : public QObject {
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void columnLineKeepsLongValues();
    void recordLines_data();
    void recordLines();
    void totals_data();
    void totals();
    void totalsBlock_data();
    void totalsBlock();
    void listingPageFrame();
    void detailBlockOfAClosedRecord();
    void detailBlockOfOpenAndShortRecords_data();
    void detailBlockOfOpenAndShortRecords();
    void damagedRecordsPrintAsStored();
};

// The field name in each row picks the formatter in formats(), so it must be one of the keys
// listed there.
void TestReportLines::formats_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    // Quantities: whole, one decimal, thousands, above a million in K.
    QTest::newRow("quantity 100") << u"quantity"_s << 100.0 << u"100"_s;
    QTest::newRow("quantity 12.5") << u"quantity"_s << 12.5 << u"12.5"_s;
    QTest::newRow("quantity 1,500,000") << u"quantity"_s << 1500000.0 << u"1500K"_s;
    QTest::newRow("quantity 12.25") << u"quantity"_s << 12.25 << u"12.25"_s;
    QTest::newRow("quantity 0.125") << u"quantity"_s << 0.125 << u"0.125"_s;
    // The dropped half is rounded up: 1,234.25 becomes 1,234.3, where rounding to the even digit
    // would give 1,234.2.
    QTest::newRow("quantity 1,234.25 keeps one decimal")
        << u"quantity"_s << 1234.25 << u"1,234.3"_s;
    QTest::newRow("quantity 12,345.5 whole") << u"quantity"_s << 12345.5 << u"12,346"_s;

    // Buy and sell prices follow one rule: a price shows the decimals it
    // was typed with, at least two, at most three.
    for (const QString& field : {u"buy"_s, u"sell"_s}) {
        // The field name goes into the row name so that the buy and the sell rows can be told
        // apart in a failure report.
        const QByteArray f = field.toLatin1();
        QTest::newRow(QByteArray(f + " 12.25").constData()) << field << 12.25 << u"$12.25"_s;
        QTest::newRow(QByteArray(f + " 12.126").constData()) << field << 12.126 << u"$12.126"_s;
        QTest::newRow(QByteArray(f + " 12 1/8 keeps its third decimal").constData())
            << field << 12.125 << u"$12.125"_s;
        QTest::newRow(QByteArray(f + " 12.5").constData()) << field << 12.5 << u"$12.50"_s;
        // A whole price of 150 loses its decimals, while 50 keeps two.
        QTest::newRow(QByteArray(f + " whole 150").constData()) << field << 150.0 << u"$150"_s;
        QTest::newRow(QByteArray(f + " whole 50").constData()) << field << 50.0 << u"$50.00"_s;
        // Larger prices give up precision step by step: 1500.125 is rounded to two decimals and
        // has no thousands separator, 12,500.5 is rounded to whole dollars with one, and 2,000,000
        // is given in thousands.
        QTest::newRow(QByteArray(f + " 1500.125 above 999").constData())
            << field << 1500.125 << u"$1500.13"_s;
        QTest::newRow(QByteArray(f + " 12,500.5 above 9999").constData())
            << field << 12500.5 << u"$12,501"_s;
        QTest::newRow(QByteArray(f + " 2,000,000 in K").constData())
            << field << 2000000.0 << u"$2,000K"_s;
    }

    // The asterisk sets a current price apart from a price that was really paid or received.
    QTest::newRow("current 12.5") << u"current"_s << 12.5 << u"*$12.50"_s;
    QTest::newRow("current 12.25") << u"current"_s << 12.25 << u"*$12.25"_s;
    QTest::newRow("current 12.125") << u"current"_s << 12.125 << u"*$12.125"_s;
    // Above 99 the third decimal goes, so 150.125 prints as 150.13 while 12.125 keeps all three.
    QTest::newRow("current 150.125 above 99") << u"current"_s << 150.125 << u"*$150.13"_s;
    QTest::newRow("current whole 1500") << u"current"_s << 1500.0 << u"*$1,500"_s;
    // Current prices switch to thousands earlier than costs do: 150,000 is already shortened here.
    QTest::newRow("current 150,000 in K") << u"current"_s << 150000.0 << u"*$150K"_s;

    QTest::newRow("cost 1265") << u"cost"_s << 1265.0 << u"$1,265.00"_s;
    // Cents are dropped at 12,650 but kept at 1,265, which keeps the larger amount within a narrow
    // column.
    QTest::newRow("cost 12,650") << u"cost"_s << 12650.0 << u"$12,650"_s;
    QTest::newRow("cost 1,500,000 in K") << u"cost"_s << 1500000.0 << u"$1,500K"_s;

    QTest::newRow("profit 100") << u"profit"_s << 100.0 << u"$100.00"_s;
    // The minus sign stands before the dollar sign, and the steps for large amounts apply to
    // losses as well.
    QTest::newRow("loss 12,345") << u"profit"_s << -12345.0 << u"-$12,345"_s;
    QTest::newRow("loss of 2 million in K") << u"profit"_s << -2000000.0 << u"-$2,000K"_s;

    // The value passed in is a fraction, so 0.1 means 10 percent. In the same way 25.0 is 2,500
    // percent, 150.0 is 15,000 percent and prints as 15K%, and 20000.0 is 2,000,000 percent and
    // prints as 2M%.
    QTest::newRow("percent 10") << u"percent"_s << 0.1 << u"10.0%"_s;
    QTest::newRow("percent -50") << u"percent"_s << -0.5 << u"-50.0%"_s;
    QTest::newRow("percent 2,500") << u"percent"_s << 25.0 << u"2,500%"_s;
    QTest::newRow("percent 15,000 in K") << u"percent"_s << 150.0 << u"15K%"_s;
    QTest::newRow("percent 2,000,000 in M") << u"percent"_s << 20000.0 << u"2M%"_s;
}

void TestReportLines::formats() {
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // Each entry converts the plain double of the table into the type its formatter takes: a float
    // for quantities, Money for amounts, and the double itself for percentages. A field name
    // missing from the map makes at() throw.
    const std::map<QString, std::function<QString(double)>> formats{
        {u"quantity"_s, [](double v) { return QuantityText(float(v)); }},
        {u"buy"_s, [](double v) { return BuyPriceText(M(v)); }},
        {u"sell"_s, [](double v) { return SellPriceText(M(v)); }},
        {u"current"_s, [](double v) { return CurrentPriceText(M(v)); }},
        {u"cost"_s, [](double v) { return CostText(M(v)); }},
        {u"profit"_s, [](double v) { return ProfitText(M(v)); }},
        {u"percent"_s, [](double v) { return PercentText(v); }},
    };
    QCOMPARE(formats.at(field)(value), expected);
}

void TestReportLines::columnLineKeepsLongValues() {
    ColumnLine line;
    // Columns count from 1. At gives the column of the first character, so "abc" follows two
    // blanks and "x" stands in column 10. EndingAt gives the column of the last one, so "end"
    // fills columns 18 to 20.
    line.At(3, u"abc"_s).At(10, u"x"_s).EndingAt(20, u"end"_s);
    QCOMPARE(line.Text(), u"  abc    x       end"_s);
    // A text that runs into the next column is neither cut nor overwritten.
    ColumnLine crowded;
    // The first text fills columns 1 to 7, so column 5 is already taken. The second text moves on
    // to column 9, one blank after the first.
    crowded.At(1, u"1234567"_s).At(5, u"next"_s);
    QCOMPARE(crowded.Text(), u"1234567 next"_s);
}

// The rows pair each state of a trade with the listing kind that matters for it. An index listing
// leaves the missing side of an open trade blank or N/A, whereas a current price listing fills it
// in from the current price.
void TestReportLines::recordLines_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<ListingKind>("kind");
    QTest::addColumn<QString>("expected");

    const ListingKind index = ListingKind::Index;
    const ListingKind prices = ListingKind::CurrentPrices;
    // The cost is 100 times 12.50 plus 15. The current price of 13.25 must not show up in an index
    // listing.
    QTest::newRow("open investment: cost only, N/A")
        << Trade(u"Open Co"_s, 100, Mar15_93, 12.5, 15, None, 0, 0, 13.25) << index
        << u" 7   STK   Open Co                 100  03/15/93    $12.50  Not Sold              "
           "$1,265.00                          N/A"_s;
    // The outer blanks go first and the cut to 19 characters comes after, so the name starts with
    // its first letter and ends at "Compan".
    QTest::newRow("closed: name trimmed to 19, profit and percent")
        << Trade(u"  Closed Trade Company Inc "_s, 100, Jun1_92, 10, 0, Feb1_93, 11, 0) << index
        << u" 7   STK   Closed Trade Compan     100  06/01/92    $10.00  02/01/93    $11.00    "
           "$1,000.00   $1,100.00   $100.00  10.0%"_s;
    QTest::newRow("closed with 2,500 %")
        << Trade(u"Big"_s, 1000, Jun1_92, 1, 0, Feb1_93, 26, 0) << index
        << u" 7   STK   Big                   1,000  06/01/92     $1.00  02/01/93    $26.00    "
           "$1,000.00     $26,000   $25,000 2,500%"_s;
    // The sale has brought 50 times 20 less 10, which is 990.00, but with no purchase yet neither
    // a cost nor a profit is shown.
    QTest::newRow("open short sale: no buy side")
        << Trade(u"Short"_s, 50, None, 0, 0, Nov15_93, 20, 10, 18) << index
        << u" 7   STK   Short                    50  Sld Shrt            11/15/93    $20.00       "
           "           $990.00              N/A"_s;
    // The profit of 50.00 is known, but a percentage of a zero cost is not, so N/A takes its
    // place.
    QTest::newRow("closed at no cost: N/A with a blank")
        << Trade(u"Gift"_s, 10, QDate(1993, 1, 4), 0, 0, QDate(1993, 2, 4), 5, 0) << index
        << u" 7   STK   Gift                     10  01/04/93     $0.00  02/04/93     $5.00        "
           "$0.00      $50.00    $50.00   N/A"_s;
    // The value today is 100 times 13.25, or 1,325.00. Less the cost of 1,265.00 this leaves
    // 60.00, which is 4.7 percent of the cost.
    QTest::newRow("current prices: open investment as if sold today")
        << Trade(u"Open Co"_s, 100, Mar15_93, 12.5, 15, None, 0, 0, 13.25) << prices
        << u" 7   STK   Open Co                 100  03/15/93    $12.50  Not Sold   *$13.25    "
           "$1,265.00   $1,325.00    $60.00   4.7%"_s;
    // Buying back 50 shares at 18 would cost 900.00. The proceeds of 990.00 then leave 90.00, or
    // 10 percent.
    QTest::newRow("current prices: open short sale as if bought back today")
        << Trade(u"Short"_s, 50, None, 0, 0, Nov15_93, 20, 10, 18) << prices
        << u" 7   STK   Short                    50  Sld Shrt   *$18.00  11/15/93    $20.00      "
           "$900.00     $990.00    $90.00  10.0%"_s;
    // A current price of 0 makes the assumed cost 0 as well. This listing then prints 0.0%, where
    // an index listing prints N/A for a closed trade without cost.
    QTest::newRow("current prices: no cost gives 0 %")
        << Trade(u"Short"_s, 50, None, 0, 0, Nov15_93, 20, 10, 0) << prices
        << u" 7   STK   Short                    50  Sld Shrt    *$0.00  11/15/93    $20.00        "
           "$0.00     $990.00   $990.00   0.0%"_s;
}

void TestReportLines::recordLines() {
    QFETCH(InvestmentRecord, record);
    QFETCH(ListingKind, kind);
    QFETCH(QString, expected);
    // The expected lines all begin with record number 7, which is fixed here and not part of the
    // table.
    QCOMPARE(ListingRecordLine(7, record, kind), expected);
}

void TestReportLines::totals_data() {
    QTest::addColumn<QList<InvestmentRecord>>("records");
    QTest::addColumn<ListingKind>("kind");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<Money>("profit");
    // Percent returns percentage points, so 10.0 means 10 percent, unlike the fraction that
    // PercentText takes.
    QTest::addColumn<double>("percent");

    const auto closed = Trade(u"Closed"_s, 100, Jun1_92, 10, 0, Feb1_93, 11, 0);
    const auto open = Trade(u"Open"_s, 900, Mar15_93, 10, 0, None, 0, 0, 12);
    // The percentage is earned on the cost of what was sold: 100 on 1,000,
    // not on the 10,000 that includes the open investment.
    QTest::newRow("percent on the closed records' cost")
        << QList{closed, open} << ListingKind::Index << 1000.0 << M(100) << 10.0;
    // An open short sale has brought its proceeds but still owes its
    // purchase: it is no profit yet.
    QTest::newRow("open short sale's proceeds are no profit")
        << QList{Trade(u"A"_s, 100, Jun1_92, 10, 0, Feb1_93, 13, 0),
                 Trade(u"Short"_s, 100, None, 0, 0, Nov15_93, 50, 0)}
        << ListingKind::YearActivity << 200.0 << M(300) << 30.0;
    // The closed trade earned 100 and the open one stands 900 times 2 higher, which makes 1,900.
    // Both costs count here, so the percentage is 1,900 on 10,000.
    QTest::newRow("current prices count everything at its value")
        << QList{closed, open} << ListingKind::CurrentPrices << 1000.0 << M(1900) << 19.0;
    QList<InvestmentRecord> fractions;
    for (int i = 0; i < 10; ++i)
        fractions << Trade(u"Part"_s, 0.4f, Mar15_93, 10, 0, None, 0, 0);
    // With no sale there is neither a profit nor a cost to measure it against, so the result is
    // zero instead of a division by zero.
    QTest::newRow("nothing sold: no percent")
        << fractions << ListingKind::CurrentHolding << 4.0 << Money() << 0.0;
}

void TestReportLines::totals() {
    QFETCH(QList<InvestmentRecord>, records);
    QFETCH(ListingKind, kind);
    QFETCH(double, quantity);
    QFETCH(Money, profit);
    QFETCH(double, percent);
    ListingTotals totals;
    for (const InvestmentRecord& record : records)
        totals.Add(record, kind);
    QCOMPARE(totals.records, records.size());
    // The sum is rounded before the comparison because 0.4 has no exact float value, so ten of
    // them need not add up to exactly 4.
    QCOMPARE(std::round(totals.quantity), quantity);
    QCOMPARE(totals.Profit(kind), profit);
    QCOMPARE(totals.Percent(kind), percent);
}

void TestReportLines::totalsBlock_data() {
    QTest::addColumn<QList<InvestmentRecord>>("records");
    QTest::addColumn<ListingKind>("kind");
    QTest::addColumn<QStringList>("expected");

    // One blank and 119 dashes fill the 120 columns of a report line.
    const QString rule = u" "_s + QString(119, u'-');
    const auto closed = Trade(u"Closed"_s, 100, Jun1_92, 10, 0, Feb1_93, 11, 0);
    const auto open = Trade(u"Open"_s, 900, Mar15_93, 10, 0, None, 0, 0);
    // The totals line shows the cost of both records, 10,000.00, yet its 10.0% is measured on the
    // 1,000 of the closed one. The last line covers only what is still held: one record that cost
    // 900 times 10.
    QTest::newRow("index: totals and current investments")
        << QList{closed, open} << ListingKind::Index
        << QStringList{rule,
                       u"   2 Records Printed ---------   1,000 Total Quantity "
                       "-------------------------- $10,000.00   $1,100.00   $100.00  10.0%"_s,
                       u""_s,
                       u" The Number Of Current Investments:  1 ------------- Cost of Current "
                       "Investments:    $9,000 ----------------------------"_s};
    // For this kind the block ends after the totals line, with neither the blank line nor the line
    // on current investments.
    QTest::newRow("profit year: no current investments line")
        << QList{closed} << ListingKind::YearProfit
        << QStringList{rule,
                       u"   1 Records Printed ---------     100 Total Quantity "
                       "--------------------------  $1,000.00   $1,100.00   $100.00  10.0%"_s};
    // Either amount above 9,999,999 puts both in thousands.
    QTest::newRow("twelve million in K")
        << QList{Trade(u"Big"_s, 1000000, Jun1_92, 10, 0, Feb1_93, 12, 0)}
        << ListingKind::CurrentHolding
        << QStringList{rule,
                       u"   1 Records Printed ---------  1,000K Total Quantity "
                       "--------------------------   $10,000K    $12,000K   $2,000K  20.0%"_s};
    // These parts have no current price, so under current prices they count as worth nothing:
    // 40.00 paid and 0.00 in value make a loss of 100 percent.
    QList<InvestmentRecord> fractions;
    for (int i = 0; i < 10; ++i)
        fractions << Trade(u"Part"_s, 0.4f, Mar15_93, 10, 0, None, 0, 0);
    // The quantity is rounded once, at the end: ten times 0.4 shares is 4.
    QTest::newRow("fractional holdings add up")
        << fractions << ListingKind::CurrentPrices
        << QStringList{rule,
                       u"  10 Records Printed ---------       4 Total Quantity "
                       "--------------------------     $40.00       $0.00   -$40.00  -100%"_s};
    // An empty listing still prints the whole block, with zeros in place of the amounts and 0.0%
    // instead of N/A.
    QTest::newRow("empty listing")
        << QList<InvestmentRecord>{} << ListingKind::Index
        << QStringList{rule,
                       u"   0 Records Printed ---------       0 Total Quantity "
                       "--------------------------      $0.00       $0.00     $0.00   0.0%"_s,
                       u""_s,
                       u" The Number Of Current Investments:  0 ------------- Cost of Current "
                       "Investments:     $0.00 ----------------------------"_s};
}

void TestReportLines::totalsBlock() {
    QFETCH(QList<InvestmentRecord>, records);
    QFETCH(ListingKind, kind);
    QFETCH(QStringList, expected);
    ListingTotals totals;
    // Adding and printing must use the same kind, since the kind decides both what is counted and
    // which lines appear.
    for (const InvestmentRecord& record : records)
        totals.Add(record, kind);
    QCOMPARE(TotalsBlockLines(totals, kind), expected);
}

void TestReportLines::listingPageFrame() {
    // The path is passed with trailing blanks, as a padded field would hold it. They must be gone
    // from the header, or the file name would no longer end at the right edge.
    const QList<ReportLine> header =
        ListingPageHeader(QDate(1993, 6, 17), u"/home/u/Invest.wat  "_s,
                          u"Index Listing for All Investments on File"_s, 46);
    const QStringList headings = ListingHeadingLines();
    QCOMPARE(Texts(header),
             (QStringList{u""_s,
                          QString(46, u' ') + u"Printed: Thursday June 17,1993"_s +
                              QString(13, u' ') + u"Active File: /home/u/Invest.wat"_s,
                          u""_s, u""_s,
                          QString(25, u' ') + u"Index Listing for All Investments on File"_s, u""_s,
                          headings.at(0), headings.at(1)}));
    // The line is filled exactly to the last column: 46 blanks, 30 characters for the date part,
    // 13 blanks and 31 for the file part make 120.
    QCOMPARE(header.at(1).text.size(), ReportColumns);
    // A printer centres the title itself, on the column's place in the body.
    for (int i = 0; i < header.size(); ++i)
        QCOMPARE(header.at(i).centredOn, i == 4 ? 46 : 0);
    // The title line is the fifth, and it alone has the title font.
    QCOMPARE(Fonts(header),
             (QList<ReportFont>{ReportFont::Body, ReportFont::Body, ReportFont::Body,
                                ReportFont::Body, ReportFont::Title, ReportFont::Body,
                                ReportFont::Body, ReportFont::Body}));
    // Both heading lines must be full width, because the record lines below them rely on the same
    // columns.
    QCOMPARE(headings.at(0).size(), ReportColumns);
    QCOMPARE(headings.at(1).size(), ReportColumns);
    QCOMPARE(
        Texts(ListingPageFooter(3)),
        (QStringList{u" "_s + QString(119, u'-'),
                     QString(37, u' ') +
                         u"=== Tallyport for Windows ===             Index Listing Page:   3"_s}));
    // Centring subtracts half the length from the centre column: 41 less 2 is 39. A text of 100
    // characters would start at column -9, so the start is held at 1.
    QCOMPARE(CentredColumn(u"abcd"_s, 41), 39);
    QCOMPARE(CentredColumn(QString(100, u'x'), 41), 1);
}

void TestReportLines::detailBlockOfAClosedRecord() {
    // The body tab passed below is column 22, which leaves 21 blanks in front of each item line.
    const QString tab(21, u' ');
    const QString rule = tab + QString(44, u'-');
    const InvestmentRecord record =
        Trade(u"  Closed Trade Company Inc "_s, 100, Jun1_92, 10, 0, Feb1_93, 11, 0);
    // The last date is the day of printing and appears beside the record number. For a closed
    // trade it has no part in the days held, which run from purchase to sale: 1 June 1992 to 1
    // February 1993 is 245 days. The annual rate scales the profit to a year, 10 percent times 365
    // / 245, which gives 14.9.
    const QList<ReportLine> block = DetailRecordBlock(7, record, 22, 41, QDate(1994, 1, 10));
    const QStringList expected{
        u""_s,
        u""_s,
        QString(26, u' ') + u"Individual Investment Record"_s,
        u""_s,
        rule,
        tab + u"Investment Description:  Closed Trade Compan"_s,
        tab + u"Number of Shares or Items:               100"_s,
        rule,
        tab + u"Date Investment was Purchased:    06/01/1992"_s,
        tab + u"Investment Price at Purchase:         $10.00"_s,
        tab + u"Commission Paid at Purchase:           $0.00"_s,
        tab + u"Total Investment Cost:             $1,000.00"_s,
        rule,
        tab + u"Date Investment was Sold:         02/01/1993"_s,
        tab + u"Investment Price at Sale:             $11.00"_s,
        tab + u"Commission Paid at Sale:               $0.00"_s,
        tab + u"Total Amount Received:             $1,100.00"_s,
        rule,
        tab + u"Total Investment Profit              $100.00"_s,
        tab + u"Profit as % of Investment:             10.0%"_s,
        tab + u"Effective Annual % Profit:             14.9%"_s,
        rule,
        tab + u"Number of Days Investment Held:          245"_s,
        rule,
        tab + u"Record # 7       January,10 1994   Type: STK"_s,
        rule,
        u""_s,
        u""_s,
    };
    QCOMPARE(Texts(block), expected);
    QList<ReportFont> fonts(block.size(), ReportFont::Body);
    // The two blank lines above the title carry the title font too, so they take up its line
    // height and not that of the body.
    fonts[0] = fonts[1] = fonts[2] = ReportFont::Title;
    QCOMPARE(Fonts(block), fonts);
    for (int i = 0; i < block.size(); ++i)
        QCOMPARE(block.at(i).centredOn, i == 2 ? 41 : 0);
}

void TestReportLines::detailBlockOfOpenAndShortRecords_data() {
    QTest::addColumn<InvestmentRecord>("record");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("lines"); // the lines from "Investment Description:" on

    const QString rule = QString(44, u'-');
    // The cost is 12.5 times 12.50 plus 15, or 171.25. The detail block prints the share count
    // with three decimals, as 12.500, where a listing would print 12.5.
    InvestmentRecord open = Trade(u"Open Co"_s, 12.5f, Mar15_93, 12.5, 15, None, 0, 0, 13.25);
    // The ratio is rounded to a whole number, so 15.7 prints as 16. The dividend yield is stored
    // as a fraction, so 0.035 prints as 3.5%.
    open.PERatio = 15.7f;
    open.DividendYield = M(0.035);
    QTest::newRow("open investment")
        << open << QDate(1993, 4, 14)
        << QStringList{u"Investment Description:              Open Co"_s,
                       u"Number of Shares or Items:            12.500"_s,
                       rule,
                       u"Date Investment was Purchased:    03/15/1993"_s,
                       u"Investment Price at Purchase:         $12.50"_s,
                       u"Commission Paid at Purchase:          $15.00"_s,
                       u"Total Investment Cost:               $171.25"_s,
                       rule,
                       u"* Note:  This Investment Is Currently Held *"_s,
                       u"Investment Price at Sale:                N/A"_s,
                       u"Commission Paid at Sale:                 N/A"_s,
                       u"Total Amount Received at Sale:           N/A"_s,
                       rule,
                       u"Current Investment Price:             $13.25"_s,
                       u"Current Price to Earnings Ratio:          16"_s,
                       u"Current Dividend Percentage:            3.5%"_s,
                       rule,
                       u"Number of Days Since Purchase:            30"_s,
                       rule,
                       u"Record # 7         April,14 1993   Type: STK"_s,
                       rule};
    // For an open short sale the days run from the sale to the day of printing, 15 November to 15
    // December. The purchase half has no amounts yet and prints N/A.
    QTest::newRow("open short sale sold 30 days ago")
        << Trade(u"Short"_s, 50, None, 0, 0, Nov15_93, 20, 10) << QDate(1993, 12, 15)
        << QStringList{u"Investment Description:                Short"_s,
                       u"Number of Shares or Items:                50"_s,
                       rule,
                       u"Date Investment Purchased:        Short Sale"_s,
                       u"Investment Price at Purchase:            N/A"_s,
                       u"Commission Paid to Purchase:             N/A"_s,
                       rule,
                       u"Total Investment Cost:                   N/A"_s,
                       rule,
                       u"Date Investment was Sold:         11/15/1993"_s,
                       u"Investment Price at Sale:             $20.00"_s,
                       u"Commission Paid at Sale:              $10.00"_s,
                       u"Total Amount Received:               $990.00"_s,
                       rule,
                       u"Current Investment Price:                N/A"_s,
                       u"Current Price to Earnings Ratio:           0"_s,
                       u"Current Dividend Percentage:            0.0%"_s,
                       rule,
                       u"Number of Days Since Short Sale:          30"_s,
                       rule,
                       u"Record # 7      December,15 1993   Type: STK"_s,
                       rule};
    // Sold first, bought back later: held for the days between, a loss.
    QTest::newRow("closed short sale held 55 days")
        << Trade(u"Covered"_s, 10, QDate(1993, 3, 1), 12, 0, QDate(1993, 1, 5), 10, 0)
        << QDate(1994, 1, 1)
        << QStringList{u"Investment Description:              Covered"_s,
                       u"Number of Shares or Items:                10"_s,
                       rule,
                       u"Date Investment was Purchased:    03/01/1993"_s,
                       u"Investment Price at Purchase:         $12.00"_s,
                       u"Commission Paid at Purchase:           $0.00"_s,
                       u"Total Investment Cost:               $120.00"_s,
                       rule,
                       u"Date Investment was Sold:         01/05/1993"_s,
                       u"Investment Price at Sale:             $10.00"_s,
                       u"Commission Paid at Sale:               $0.00"_s,
                       u"Total Amount Received:               $100.00"_s,
                       rule,
                       u"Total Investment Loss:               -$20.00"_s,
                       u"Loss  as % of Investment:             -16.7%"_s,
                       u"Effective Annual % Loss:             -110.6%"_s,
                       rule,
                       u"Number of Days Investment Held:           55"_s,
                       rule,
                       u"Record # 7        January,1 1994   Type: STK"_s,
                       rule};
    // Zero days held leave nothing to scale to a year, so the annual rate is N/A. A result of
    // exactly zero uses the wording for a loss.
    QTest::newRow("same-day trade: no annual rate")
        << Trade(u"Flip"_s, 10, Feb1_93, 10, 0, Feb1_93, 10, 0) << QDate(1994, 1, 1)
        << QStringList{u"Investment Description:                 Flip"_s,
                       u"Number of Shares or Items:                10"_s,
                       rule,
                       u"Date Investment was Purchased:    02/01/1993"_s,
                       u"Investment Price at Purchase:         $10.00"_s,
                       u"Commission Paid at Purchase:           $0.00"_s,
                       u"Total Investment Cost:               $100.00"_s,
                       rule,
                       u"Date Investment was Sold:         02/01/1993"_s,
                       u"Investment Price at Sale:             $10.00"_s,
                       u"Commission Paid at Sale:               $0.00"_s,
                       u"Total Amount Received:               $100.00"_s,
                       rule,
                       u"Total Investment Loss:                 $0.00"_s,
                       u"Loss  as % of Investment:               0.0%"_s,
                       u"Effective Annual % Loss:                 N/A"_s,
                       rule,
                       u"Number of Days Investment Held:            0"_s,
                       rule,
                       u"Record # 7        January,1 1994   Type: STK"_s,
                       rule};
}

void TestReportLines::detailBlockOfOpenAndShortRecords() {
    QFETCH(InvestmentRecord, record);
    QFETCH(QDate, today);
    QFETCH(QStringList, lines);
    // A body tab of 2 puts every item line one blank in.
    const QStringList texts = Texts(DetailRecordBlock(7, record, 2, 41, today));
    QStringList items;
    for (const QString& line : lines)
        items << u" "_s + line;
    // The first five lines are the two blank ones, the title, another blank and a rule, which the
    // test of the closed record covers. The comparison therefore starts at the description line.
    QCOMPARE(texts.mid(5, items.size()), items);
    // The length check accounts for the two closing blank lines and catches anything extra that
    // the comparison above would pass over.
    QCOMPARE(texts.size(), 5 + items.size() + 2);
}

void TestReportLines::damagedRecordsPrintAsStored() {
    // A count that is no number shows as what it is, in the listing, its
    // totals and the detail block, rather than as nothing.
    InvestmentRecord broken = Trade(u"Broken"_s, 1, Jun1_92, 10, 0, Feb1_93, 11, 0);
    // The value is set after the record is built, so only the share count is damaged and the dates
    // and prices stay normal.
    broken.Shares = std::numeric_limits<float>::quiet_NaN();
    QCOMPARE(QuantityText(broken.Shares), u"NaN"_s);
    QCOMPARE(QuantityText(std::numeric_limits<float>::infinity()), u"Infinity"_s);
    // Just the start of the line is compared, because the amounts after the date are worked out
    // from the damaged count.
    QVERIFY(ListingRecordLine(7, broken, ListingKind::Index)
                .startsWith(u" 7   STK   Broken                  NaN  06/01/92"_s));
    ListingTotals totals;
    totals.Add(broken, ListingKind::Index);
    QVERIFY(TotalsBlockLines(totals, ListingKind::Index)
                .at(1)
                .startsWith(u"   1 Records Printed ---------     NaN Total Quantity"_s));
    QVERIFY(Texts(DetailRecordBlock(7, broken, 2, 41, QDate(1994, 1, 1)))
                .contains(u" Number of Shares or Items:               NaN"_s));

    // A date off the calendar shows as stored and holds for no days.
    InvestmentRecord offCalendar = Trade(u"Odd"_s, 1, Jun1_92, 10, 0, None, 0, 0);
    // The parts of the date are set one by one because a QDate cannot hold such a day. The year
    // stays 1992, and the three print as 13/40/1992.
    offCalendar.BuyMonth = 13;
    offCalendar.BuyDay = 40;
    const QStringList lines = Texts(DetailRecordBlock(7, offCalendar, 2, 41, QDate(1994, 1, 1)));
    QVERIFY(lines.contains(u" Date Investment was Purchased:    13/40/1992"_s));
    // No day count can be taken from a date that does not exist, so it is given as 0 and the rest
    // of the block still prints.
    QVERIFY(lines.contains(u" Number of Days Since Purchase:             0"_s));
}

// The line functions work on plain values, so these tests run without an application object.
QTEST_APPLESS_MAIN(TestReportLines)
#include "test_report_lines.moc"
