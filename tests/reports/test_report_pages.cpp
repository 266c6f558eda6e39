// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "record_builders.h"

#include "reports/report_pages.h"

using namespace Qt::StringLiterals;

// Test data columns go through Qt's meta-type system, so ReportType is made known to it before
// addColumn and QFETCH use it as a column type.
Q_DECLARE_METATYPE(ReportType)

namespace {

// Record numbers start at 1 and follow list order: the record at index 0 becomes number 1. The
// paging tests rely on this when they compare page contents with plain counts.
QList<NumberedRecord> Numbered(const QList<InvestmentRecord>& records) {
    QList<NumberedRecord> numbered;
    for (int i = 0; i < records.size(); ++i)
        numbered << NumberedRecord{i + 1, records.at(i)};
    return numbered;
}

// linesPerPage is the whole page, header and footer included, so 80 leaves 70 lines for records.
// The title, file and date must stay the same as those listingPages() passes to ListingPageHeader,
// or its header comparison fails.
ListingFrame Frame(int linesPerPage, bool doubleSpacing) {
    ListingFrame frame;
    frame.title = u"Index Listing for All Investments on File"_s;
    frame.activeFile = u"/data/Invest.wat"_s;
    frame.printed = QDate(1993, 6, 17);
    frame.linesPerPage = linesPerPage;
    frame.doubleSpacing = doubleSpacing;
    return frame;
}

// A page holding just the totals counts as 0, so the length of the result is also the number of
// pages.
QList<int> RecordsPerPage(const ReportDocument& document) {
    QList<int> counts;
    for (const ReportPage& page : document.pages)
        counts << int(page.records.size());
    return counts;
}

// The footer is two lines and this is the second, which carries the page number and closes the
// page. Page numbers start at 1.
QString Footer(int page) {
    return ListingPageFooter(page).at(1).text;
}

} // namespace

// Reports as pages: which report a mode text asks for, its title, and how
// the lines fill the pages.
class TestReportPages : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data before the slot of the same name and then calls that one
    // once per row. Column names and types in the _data slot must match the QFETCH calls, or the
    // fetch fails at run time.
    void modeOfARequest_data();
    void modeOfARequest();
    void reportOfMode_data();
    void reportOfMode();
    void listingPages_data();
    void listingPages();
    void listingPageHoldsItsLines();
    void totalsBlockStaysTogether();
    void detailReportTwoRecordsAPage();
    void buildReportTakesTheSettings();
    void plainText();
};

void TestReportPages::modeOfARequest_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<SelectionKind>("choice");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<ReportType>("type");

    const ReportType index{ReportKind::Listing, ListingKind::Index};
    const ReportType detail{ReportKind::Detail, ListingKind::Index};
    // The mode text is a word for the kind followed by a suffix for the selection: Detail with
    // BeginAt gives "Detail" + "BA".
    QTest::newRow("index, all") << ReportKind::Listing << SelectionKind::AllRecords << u"IndexALL"_s
                                << index;
    QTest::newRow("index, search")
        << ReportKind::Listing << SelectionKind::Search << u"IndexSS"_s << index;
    QTest::newRow("details, begin at")
        << ReportKind::Detail << SelectionKind::BeginAt << u"DetailBA"_s << detail;
    QTest::newRow("profit year") << ReportKind::Listing << SelectionKind::ProfitYear << u"IndexPY"_s
                                 << ReportType{ReportKind::Listing, ListingKind::YearProfit};
    QTest::newRow("current prices")
        << ReportKind::Listing << SelectionKind::CurrentPrices << u"IndexCP"_s
        << ReportType{ReportKind::Listing, ListingKind::CurrentPrices};
    // One investment's report ignores the selection it was chosen from.
    QTest::newRow("one investment")
        << ReportKind::DetailSingle << SelectionKind::Search << u"DetailSingle"_s
        << ReportType{ReportKind::DetailSingle, ListingKind::Index};
}

void TestReportPages::modeOfARequest() {
    QFETCH(ReportKind, kind);
    QFETCH(SelectionKind, choice);
    QFETCH(QString, mode);
    QFETCH(ReportType, type);
    QCOMPARE(ReportModeOf(kind, choice), mode);
    // The way back drops part of the selection: "IndexALL" and "IndexSS" both give the plain index
    // type, because the type holds the layout and not which records were chosen.
    QCOMPARE(ReportTypeOf(mode), type);
}

void TestReportPages::reportOfMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<ReportType>("type");
    QTest::addColumn<QString>("title");

    const ReportType index{ReportKind::Listing, ListingKind::Index};
    QTest::newRow("index, all") << u"IndexALL"_s << index
                                << u"Index Listing for All Investments on File"_s;
    // Titles are compared exactly, so the two spaces before 50 are part of what is expected, as
    // are those before the year in later rows.
    QTest::newRow("index, begin at")
        << u"IndexBA"_s << index << u"Index Listing Beginning at Investment #  50"_s;
    QTest::newRow("index, search")
        << u"IndexSS"_s << index << u"Index Listing Based on the Search String: STO"_s;
    // With both suffixes in the text, ALL decides the title and the search string is left out.
    QTest::newRow("an earlier suffix does no harm")
        << u"IndexSSALL"_s << index << u"Index Listing for All Investments on File"_s;
    // The suffix is enough here: without the "Index" word the mode still gives a listing, as it
    // does for SY, PY and CP below.
    QTest::newRow("current holdings")
        << u"CY"_s << ReportType{ReportKind::Listing, ListingKind::CurrentHolding}
        << u"Index Listing - Investments Currently Being Held"_s;
    QTest::newRow("year activity")
        << u"SY"_s << ReportType{ReportKind::Listing, ListingKind::YearActivity}
        << u"Index Listing For Investment Activity in the Year:  1993"_s;
    QTest::newRow("profit year") << u"PY"_s
                                 << ReportType{ReportKind::Listing, ListingKind::YearProfit}
                                 << u"Profit or Loss Investment Index for the Year:  1993"_s;
    QTest::newRow("current prices")
        << u"CP"_s << ReportType{ReportKind::Listing, ListingKind::CurrentPrices}
        << u"Index Listing - Investments Currently Held / Current Prices"_s;
    QTest::newRow("details, all") << u"DetailALL"_s
                                  << ReportType{ReportKind::Detail, ListingKind::Index}
                                  << u"Detail Listing for All Investments on File"_s;
    QTest::newRow("details of one investment")
        << u"DetailSingle"_s << ReportType{ReportKind::DetailSingle, ListingKind::Index}
        << u"Detail Listing for All Investments on File"_s;
}

void TestReportPages::reportOfMode() {
    QFETCH(QString, mode);
    QFETCH(ReportType, type);
    QFETCH(QString, title);
    QCOMPARE(ReportTypeOf(mode), type);
    QCOMPARE(ReportKindWord(type), type.IsDetail() ? u"Detail "_s : u"Index "_s);
    // Every row gets the same year, search string and start number. A title shows just the one its
    // mode needs, so a mode picking the wrong value shows up as a wrong title.
    QCOMPARE(ReportTitle(mode, 1993, u"STO"_s, 50), title);
}

void TestReportPages::listingPages_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("linesPerPage");
    QTest::addColumn<bool>("doubleSpacing");
    QTest::addColumn<QList<int>>("perPage");

    // Every line counts: 8 header lines and 2 footer lines leave 70 record
    // lines of a page of 80, so 200 records break after the 70th and 140th.
    QTest::newRow("200 records, single spacing, 80 lines")
        << 200 << 80 << false << QList<int>{70, 70, 60};
    // Each record takes two lines, so 70 record lines hold 35 records: five full pages make 175
    // and the sixth takes the last 25.
    QTest::newRow("200 records, double spacing, 80 lines")
        << 200 << 80 << true << QList<int>{35, 35, 35, 35, 35, 25};
    // A page of 11 lines less 10 for header and footer leaves one line, yet a double-spaced record
    // needs two. One record is placed anyway, so paging always moves on, and the totals then need
    // a fourth page.
    QTest::newRow("a page too small still takes a record")
        << 3 << 11 << true << QList<int>{1, 1, 1, 0};
    QTest::newRow("no records: one page with the totals") << 0 << 80 << false << QList<int>{0};
}

void TestReportPages::listingPages() {
    QFETCH(int, records);
    QFETCH(int, linesPerPage);
    QFETCH(bool, doubleSpacing);
    QFETCH(QList<int>, perPage);

    const ReportDocument document =
        ListingDocument(Numbered(NumberedInvestments(records)), ListingKind::Index,
                        Frame(linesPerPage, doubleSpacing));
    QCOMPARE(RecordsPerPage(document), perPage);
    QCOMPARE(document.recordsPrinted, records);
    QCOMPARE(document.currentRecordsPrinted, records);

    const QList<ReportLine> header =
        ListingPageHeader(QDate(1993, 6, 17), u"/data/Invest.wat"_s,
                          u"Index Listing for All Investments on File"_s, 46);
    // The counter runs on across pages, so a record lost, repeated or out of order at a page break
    // fails the comparison.
    int next = 1;
    for (int p = 0; p < document.pages.size(); ++p) {
        const ReportPage& page = document.pages.at(p);
        QCOMPARE(page.lines.mid(0, header.size()), header);
        QCOMPARE(page.lines.last().text, Footer(p + 1));
        for (int n : page.records)
            QCOMPARE(n, next++);
        // Index 8 is the first line after the 8 header lines. A totals page has no record to look
        // for there.
        if (!page.records.isEmpty())
            QCOMPARE(page.lines.at(8).text,
                     ListingRecordLine(page.records.first(),
                                       NumberedInvestment(page.records.first()),
                                       ListingKind::Index));
        // Pages with a single record are left out because a page too small for its record may run
        // past linesPerPage.
        if (page.records.size() > 1)
            QVERIFY(page.lines.size() <= linesPerPage);
    }
}

void TestReportPages::listingPageHoldsItsLines() {
    // 70 records fill the first page exactly: the totals go on a second one.
    const ReportDocument document =
        ListingDocument(Numbered(NumberedInvestments(70)), ListingKind::Index, Frame(80, false));
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    QCOMPARE(RecordsPerPage(document), (QList<int>{70, 0}));
    QCOMPARE(document.pages.at(0).lines.size(), 80);
    // The 70th record sits at 8 + 69 = 77; indexes 78 and 79 are the footer.
    QCOMPARE(document.pages.at(0).lines.at(77).text,
             ListingRecordLine(70, NumberedInvestment(70), ListingKind::Index));
    // The second page: header, the four totals lines, footer.
    QCOMPARE(document.pages.at(1).lines.size(), 8 + 4 + 2);
    QVERIFY(document.pages.at(1).lines.at(9).text.contains(u"70 Records Printed"_s));
}

void TestReportPages::totalsBlockStaysTogether() {
    // 67 records leave 3 lines on the page: too few for the 4 totals lines.
    const ReportDocument index =
        ListingDocument(Numbered(NumberedInvestments(67)), ListingKind::Index, Frame(80, false));
    QCOMPARE(index.pages.size(), 2);
    // The page ends early at 77 lines, not padded to 80, and the whole totals block moves to the
    // next page.
    QCOMPARE(index.pages.at(0).lines.size(), 8 + 67 + 2);
    // The profit-year listing's totals are two lines: they fit.
    const ReportDocument profitYear = ListingDocument(Numbered(NumberedInvestments(67)),
                                                      ListingKind::YearProfit, Frame(80, false));
    QCOMPARE(profitYear.pages.size(), 1);
    QCOMPARE(profitYear.pages.at(0).lines.size(), 8 + 67 + 2 + 2);
}

void TestReportPages::detailReportTwoRecordsAPage() {
    const QDate today(1994, 1, 10);
    const QList<NumberedRecord> records = Numbered(NumberedInvestments(3));
    const ReportDocument document = DetailDocument(records, {u"/data/Invest.wat"_s, today, 22, 41});
    // Detail pages break by record count, two to a page, and not by a line limit.
    QCOMPARE(RecordsPerPage(document), (QList<int>{2, 1}));
    QCOMPARE(document.pages.at(0).records, (QList<int>{1, 2}));
    QCOMPARE(document.pages.at(1).records, (QList<int>{3}));
    QCOMPARE(document.recordsPrinted, 3);

    const QList<ReportLine> page2 = document.pages.at(1).lines;
    QCOMPARE(page2.mid(0, 2), DetailPageHeader(2, u"/data/Invest.wat"_s));
    // Nothing follows the record block: a detail page has a two-line header but no footer or
    // totals.
    QCOMPARE(page2.mid(2), DetailRecordBlock(3, records.at(2).record, 22, 41, today));
    QCOMPARE(document.pages.at(0).lines.size(),
             2 + 2 * DetailRecordBlock(1, records.at(0).record, 22, 41, today).size());
    // With no records a detail report has no pages at all, unlike a listing, which still prints
    // one page with its totals.
    QVERIFY(DetailDocument({}, {u"x"_s, today, 22, 41}).pages.isEmpty());
}

void TestReportPages::buildReportTakesTheSettings() {
    SettingsRecord settings;
    settings.LinesPerPage = 5; // a value the entry rules replace
    settings.TitleCentreColumn = 0;
    settings.DoubleSpacing = 0;
    ReportRequest request{u"DetailSingle"_s,  0,       {}, 1, u"/data/Invest.wat"_s,
                          QDate(1994, 1, 10), settings};
    // Dropping the first record leaves numbers 2 and 3, so the checks below show that the report
    // keeps a record's own number instead of its position in the list.
    const QList<NumberedRecord> records = Numbered(NumberedInvestments(3)).mid(1);

    // The single-investment report prints the one record it is given, with
    // the body tab's default of 22 in place of a value of 10 or less.
    const ReportDocument single = BuildReport(request, records);
    QCOMPARE(RecordsPerPage(single), (QList<int>{1}));
    QCOMPARE(single.pages.at(0).records, (QList<int>{2}));
    QCOMPARE(single.pages.at(0).lines.mid(2),
             DetailRecordBlock(2, records.at(0).record, 22, 41, request.today));

    // A listing takes 80 lines a page in place of 10 or less.
    request.reportMode = u"IndexALL"_s;
    const ReportDocument listing = BuildReport(request, Numbered(NumberedInvestments(75)));
    QCOMPARE(RecordsPerPage(listing), (QList<int>{70, 5}));
    // The title column of 0 is replaced by 41. The title is 41 characters long, so centred there
    // it starts in column 21, after 20 spaces.
    QCOMPARE(listing.pages.at(0).lines.at(4).text,
             QString(20, u' ') + u"Index Listing for All Investments on File"_s);

    // These pairs sit on either side of each limit: 10 is the highest value replaced for lines and
    // body tab, 1 the highest for the title column.
    QCOMPARE(UsableLinesPerPage(10), 80);
    QCOMPARE(UsableLinesPerPage(11), 11);
    QCOMPARE(UsableBodyTab(10), 22);
    QCOMPARE(UsableBodyTab(30), 30);
    QCOMPARE(UsableTitleColumn(1), 41);
    QCOMPARE(UsableTitleColumn(2), 2);
}

void TestReportPages::plainText() {
    ReportDocument document;
    document.pages << ReportPage{{{u"a"_s}, {u""_s}, {u"  b"_s, ReportFont::Title}}, {}}
                   << ReportPage{{{u"c"_s}}, {}};
    // Every line ends in a newline, an empty one included, and fonts leave no trace. A form feed
    // on its own line stands between pages, with none after the last.
    QCOMPARE(PlainText(document), u"a\n\n  b\n\f\nc\n"_s);
}

// The tests run without an application object, so code called from here can't depend on one.
QTEST_APPLESS_MAIN(TestReportPages)
#include "test_report_pages.moc"
