// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "app/command_line.h"
#include "app/settings_file.h"
#include "batch_home.h"
#include "file_contents.h"
#include "record_builders.h"
#include "reports/realised_gains_figures.h"
#include "reports/report_pages.h"

using namespace Qt::Literals::StringLiterals;

// Checks the report command in two stages: how its arguments are parsed, and what a run writes to
// standard output and standard error and returns as exit status. The parsing tests call
// ParseCommandLine alone and touch no files. The other tests put a data file, and for some a
// settings file, into the BatchHome that init made, start the command through Run and compare the
// ToolRun it returns. Expected text is either spelled out or built by calling the report functions
// directly with the same records, date and settings, so both ways must be given equal input.
Q_DECLARE_METATYPE(SelectionKind)

namespace {

// TALLYPORT_TEST_DATA has to be a string literal from the build, because it is joined to the slash
// at compile time.
QString Fixture(const QString& name) {
    return QStringLiteral(TALLYPORT_TEST_DATA "/") + name;
}

// The record numbers of the listing lines of a text report, in order.
QList<int> ListedRecords(const QByteArray& text) {
    QList<int> numbers;
    // Exactly one space, the digits and one more space must open the line: " 12 Closed Co" gives
    // 12, while a line indented by two spaces gives nothing. The title, frame and heading lines
    // drop out this way.
    static const QRegularExpression recordLine(u"^ (\\d+) "_s);
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        const QRegularExpressionMatch match = recordLine.match(line);
        // A line with a "Records Printed" count may open with a number in the same shape, and
        // would otherwise add a record that was not listed.
        if (match.hasMatch() && !line.contains(u"Records Printed"_s))
            numbers << match.captured(1).toInt();
    }
    return numbers;
}

// Four records: two closed in 1993 (one of them a covered short), one open,
// one closed in 1994.
const QList<InvestmentRecord> FourRecords{
    TestInvestment({.name = u"Closed Co"_s,
                    .shares = 10,
                    .buy = QDate(1993, 1, 4),
                    .buyPrice = 10,
                    .sell = QDate(1993, 6, 1),
                    .sellPrice = 12}),
    TestInvestment({.name = u"Open Co"_s, .shares = 20, .buy = QDate(1993, 2, 1), .buyPrice = 5}),
    TestInvestment({.name = u"Short Co"_s,
                    .shares = 30,
                    .buy = QDate(1993, 3, 1),
                    .buyPrice = 4,
                    .sell = QDate(1993, 1, 5),
                    .sellPrice = 6}),
    TestInvestment({.name = u"Later Open"_s,
                    .shares = 40,
                    .buy = QDate(1994, 2, 1),
                    .buyPrice = 7,
                    .sell = QDate(1994, 8, 1),
                    .sellPrice = 8})};

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills the table, and the slot without
// that ending runs once for every row.
class TestBatchReports : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again for every data row, so files written
    // for one row are not in the home of the next. If the check fails here, the test function
    // itself is not run.
    void init() {
        m_home = std::make_unique<BatchHome>();
        QVERIFY(m_home->IsValid());
        // The reports print the day they are made, so it is fixed; the page header test expects it
        // as Saturday June 17,1995.
        m_home->environment.today = QDate(1995, 6, 17);
    }

    // Rows with an error also state the mode and kind that the parser had set by then, so a change
    // in the order of its checks can fail a row although the message is still right.
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reportMode");
        QTest::addColumn<SelectionKind>("kind");
        QTest::addColumn<QString>("error");
        using K = SelectionKind;
        // Stands for no error in the last column and for no report chosen in the mode column.
        const QString none;
        QTest::newRow("index") << QStringList{u"report"_s, u"index"_s} << u"IndexALL"_s
                               << K::AllRecords << none;
        QTest::newRow("index from 3") << QStringList{u"report"_s, u"index"_s, u"--begin=3"_s}
                                      << u"IndexBA"_s << K::BeginAt << none;
        QTest::newRow("detail search") << QStringList{u"report"_s, u"detail"_s, u"--search"_s,
                                                      u"co"_s,     u"--in"_s,   u"name,type"_s}
                                       << u"DetailSS"_s << K::Search << none;
        QTest::newRow("current holdings") << QStringList{u"report"_s, u"analysis"_s, u"--current"_s}
                                          << u"IndexCY"_s << K::CurrentHeld << none;
        QTest::newRow("year activity")
            << QStringList{u"report"_s, u"analysis"_s, u"--year"_s, u"93"_s} << u"IndexSY"_s
            << K::SingleYear << none;
        QTest::newRow("profit year")
            << QStringList{u"report"_s, u"analysis"_s, u"--profit-year=1994"_s} << u"IndexPY"_s
            << K::ProfitYear << none;
        QTest::newRow("current prices") << QStringList{u"report"_s, u"current-prices"_s}
                                        << u"IndexCP"_s << K::CurrentPrices << none;
        QTest::newRow("no report") << QStringList{u"report"_s} << none << K::AllRecords
                                   << u"report needs the report to make: index, analysis, detail, "
                                      u"current-prices or gains"_s;
        QTest::newRow("another report")
            << QStringList{u"report"_s, u"Stocks.wat"_s} << none << K::AllRecords
            << u"report makes index, analysis, detail, current-prices or gains, not "
               u"'Stocks.wat'"_s;
        // Without a choice the mode and kind are the same as for --current, so only the error
        // tells the two apart.
        QTest::newRow("analysis of nothing")
            << QStringList{u"report"_s, u"analysis"_s} << u"IndexCY"_s << K::CurrentHeld
            << u"report analysis needs one of --year Y, --profit-year Y and --current"_s;
        // --current comes first here, yet the mode and kind are those of --year; the line is
        // refused all the same.
        QTest::newRow("two analyses")
            << QStringList{u"report"_s, u"analysis"_s, u"--current"_s, u"--year=93"_s}
            << u"IndexSY"_s << K::SingleYear
            << u"report analysis needs one of --year Y, --profit-year Y and --current"_s;
        // The option has already set the kind when its value is refused, and the message quotes
        // the value as it was typed.
        QTest::newRow("a year no year")
            << QStringList{u"report"_s, u"analysis"_s, u"--year"_s, u"1850"_s} << u"IndexSY"_s
            << K::SingleYear
            << u"option '--year' takes a year from 1900 to 2100 or its last two digits, not "
               u"'1850'"_s;
        QTest::newRow("year for the index")
            << QStringList{u"report"_s, u"index"_s, u"--year"_s, u"93"_s} << u"IndexALL"_s
            << K::AllRecords
            << u"option '--year' belongs to report analysis, current-prices and gains"_s;
        QTest::newRow("search for an analysis")
            << QStringList{u"report"_s, u"analysis"_s, u"--current"_s, u"--search=ab"_s}
            << u"IndexCY"_s << K::CurrentHeld
            << u"option '--search' belongs to report index and detail"_s;
        // One character is just below the lower limit of 2; the mode has already changed to the
        // search one.
        QTest::newRow("search too short")
            << QStringList{u"report"_s, u"index"_s, u"--search"_s, u"a"_s} << u"IndexSS"_s
            << K::Search << u"option '--search' takes 2 to 10 characters, not 'a'"_s;
        // The message names only the field that is unknown, not the whole list: name is accepted
        // and price is not.
        QTest::newRow("field unknown")
            << QStringList{u"report"_s, u"index"_s, u"--search=ab"_s, u"--in=name,price"_s}
            << u"IndexSS"_s << K::Search
            << u"option '--in' takes name, type, symbol, sold and bought, not 'price'"_s;
        QTest::newRow("fields without search")
            << QStringList{u"report"_s, u"index"_s, u"--in=name"_s} << u"IndexALL"_s
            << K::AllRecords << u"option '--in' goes with --search"_s;
        // Records count from 1, so 0 is the nearest number that must be refused.
        QTest::newRow("begin at 0")
            << QStringList{u"report"_s, u"index"_s, u"--begin"_s, u"0"_s} << u"IndexBA"_s
            << K::BeginAt << u"option '--begin' takes a record number from 1, not '0'"_s;
        QTest::newRow("pdf and text")
            << QStringList{u"report"_s, u"index"_s, u"--text"_s, u"--pdf=a.pdf"_s} << u"IndexALL"_s
            << K::AllRecords << u"report writes either --pdf OUT or --text, not both"_s;
        // The kind stays AllRecords for gains, although a year is given. The year itself is not
        // compared in parse(), so this row shows only that 26 is accepted together with --csv.
        QTest::newRow("gains") << QStringList{u"report"_s, u"gains"_s, u"--year"_s, u"26"_s,
                                              u"--csv"_s}
                               << u"Gains"_s << K::AllRecords << none;
        QTest::newRow("gains of no year")
            << QStringList{u"report"_s, u"gains"_s, u"--text"_s} << u"Gains"_s << K::AllRecords
            << u"report gains needs the tax year: --year Y"_s;
        // Gains can be written in three ways, so its message differs from the one the index gives
        // for --pdf with --text.
        QTest::newRow("gains as csv and pdf")
            << QStringList{u"report"_s, u"gains"_s, u"--year=2026"_s, u"--csv"_s, u"--pdf=a.pdf"_s}
            << u"Gains"_s << K::AllRecords
            << u"report gains writes one of --pdf OUT, --text and --csv"_s;
        QTest::newRow("gains of a search")
            << QStringList{u"report"_s, u"gains"_s, u"--year=2026"_s, u"--search=ab"_s}
            << u"Gains"_s << K::AllRecords
            << u"option '--search' belongs to report index and detail"_s;
        QTest::newRow("csv of the index")
            << QStringList{u"report"_s, u"index"_s, u"--csv"_s} << u"IndexALL"_s << K::AllRecords
            << u"option '--csv' belongs to report gains"_s;
        // --text is known to the parser but belongs to another command; no report was named, so
        // the mode stays empty.
        QTest::newRow("text for sort")
            << QStringList{u"sort"_s, u"--by=date"_s, u"--text"_s} << none << K::AllRecords
            << u"option '--text' belongs to report"_s;
    }
    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reportMode);
        QFETCH(SelectionKind, kind);
        QFETCH(QString, error);
        const CommandLine line = ParseCommandLine(arguments);
        // The error is compared first because a failed QCOMPARE ends the function: an unexpected
        // refusal then shows its message rather than a puzzling mode.
        QCOMPARE(line.error, error);
        QCOMPARE(line.report.reportMode, reportMode);
        QCOMPARE(line.report.selection.Kind, kind);
    }

    void searchAndYearsAreTakenAsTheWindowsTakeThem() {
        CommandLine line = ParseCommandLine({u"report"_s, u"detail"_s, u"--search"_s, u" co "_s,
                                             u"--in"_s, u"symbol"_s, u"--begin"_s, u"2"_s});
        // The search text is trimmed and put in capitals: " co " becomes "CO".
        QCOMPARE(line.report.selection.SearchText, u"CO"_s);
        QCOMPARE(line.report.selection.SelectedRecord, 2);
        // The fields stand in the order name, type, symbol, sold, bought, so symbol alone sets the
        // third.
        QCOMPARE(line.report.selection.Fields, (SearchFields{false, false, true, false, false}));
        line = ParseCommandLine({u"report"_s, u"index"_s, u"--search"_s, u"co"_s});
        // Without --in the selection keeps the fields of a default SearchFields.
        QCOMPARE(line.report.selection.Fields, SearchFields());
        line = ParseCommandLine({u"report"_s, u"analysis"_s, u"--profit-year"_s, u"5"_s});
        // A single digit is taken as a year too: 5 becomes 2005, whereas 93 means 1993 in the
        // report tests below.
        QCOMPARE(line.report.selection.AnalysisYear, 2005);
    }

    // A 200-record file prints as the print window pages it, frame and all,
    // with the settings record's lines per page and spacing.
    void textOfA200RecordListing_data() {
        QTest::addColumn<int>("doubleSpacing");
        QTest::addColumn<int>("pages");
        QTest::newRow("single spacing") << 0 << 3;
        QTest::newRow("double spacing") << 1 << 6;
    }
    void textOfA200RecordListing() {
        QFETCH(int, doubleSpacing);
        QFETCH(int, pages);
        const QList<InvestmentRecord> records = EveryThirdSold(200);
        const QString path = m_home->Path(u"Invest.wat"_s);
        QVERIFY(WriteAll(path, DataFileBytes(records)));
        SettingsRecord index =
            DefaultSettingsRecord(IndexPrintRecord, Home(), QDateTime(QDate(1995, 1, 1), {}));
        // The run below names no file, so the command has to find the data file through this
        // settings record.
        index.FilePath = path;
        index.LinesPerPage = 80;
        index.DoubleSpacing = static_cast<qint16>(doubleSpacing);
        WriteSettings(index);

        const ToolRun run = Run({u"report"_s, u"index"_s, u"--text"_s});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);

        // The same report is built a second time without the command line. Mode, file, date and
        // settings must equal those of the run, since the texts are compared byte for byte.
        ReportRequest request;
        request.reportMode = u"IndexALL"_s;
        request.activeFile = path;
        request.today = m_home->environment.today;
        request.settings = index;
        QList<NumberedRecord> numbered;
        // Record numbers start at 1 and list positions at 0, so record n is taken from position n
        // - 1.
        for (int n = 1; n <= 200; ++n)
            numbered << NumberedRecord{n, records.at(n - 1)};
        const ReportDocument document = BuildReport(request, numbered);
        QCOMPARE(document.pages.size(), pages);
        // Of the 200 records 67 are sold, which leaves 133 still held; the number is the same for
        // either spacing.
        QCOMPARE(document.currentRecordsPrinted, 133);
        QCOMPARE(run.out, PlainText(document).toUtf8());

        // The comparison above would not notice a mistake that BuildReport and PlainText make in
        // both texts, so a few places are also checked against fixed values.
        const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
        QCOMPARE(lines.at(1).indexOf(u"Printed: Saturday June 17,1995 "_s), 46);
        QVERIFY(lines.at(1).endsWith(u" Active File: "_s + path));
        QCOMPARE(lines.at(4).trimmed(), u"Index Listing for All Investments on File"_s);
        // A form feed stands between pages and not after the last: 3 pages have 2, and 6 pages
        // have 5.
        QCOMPARE(run.out.count('\f'), pages - 1);
        // The last thing printed is the footer of the last page, so its page number must equal the
        // page count.
        QVERIFY(run.out.endsWith(
            (u"=== Tallyport for Windows ===             Index Listing Page:   %1\n"_s)
                .arg(pages)
                .toUtf8()));
        // The list must be 1 to 200 in order, which shows that no record is lost or printed twice
        // where a page ends.
        QList<int> all;
        for (int n = 1; n <= 200; ++n)
            all << n;
        QCOMPARE(ListedRecords(run.out), all);
    }

    // Which records each report takes: the print selection's rules.
    void reportsCoverTheirRecords_data() {
        // The numbers are places in FourRecords: 1 is Closed Co, 2 Open Co, 3 Short Co and 4 Later
        // Open. Changing that list changes the expected records here.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QList<int>>("records");
        QTest::addColumn<QString>("title");
        QTest::newRow("begin at 3")
            << QStringList{u"index"_s, u"--begin"_s, u"3"_s} << QList<int>{3, 4}
            << u"Index Listing Beginning at Investment #  3"_s;
        // As in the print window, a begin-at number past the end starts at 1.
        QTest::newRow("begin past the end")
            << QStringList{u"index"_s, u"--begin"_s, u"9"_s} << QList<int>{1, 2, 3, 4}
            << u"Index Listing Beginning at Investment #  9"_s;
        // The typed "open" finds Open Co and Later Open, as case does not count; the title shows
        // it in capitals.
        QTest::newRow("search in names")
            << QStringList{u"index"_s, u"--search"_s, u"open"_s, u"--in"_s, u"name"_s}
            << QList<int>{2, 4} << u"Index Listing Based on the Search String: OPEN"_s;
        // The search begins at record 3, so Open Co, record 2, is passed over although its name
        // matches.
        QTest::newRow("search from 3")
            << QStringList{u"index"_s, u"--search"_s, u"open"_s, u"--begin"_s, u"3"_s}
            << QList<int>{4} << u"Index Listing Based on the Search String: OPEN"_s;
        // Analyses start at record 1, whatever --begin a display used.
        QTest::newRow("profit of 1993")
            << QStringList{u"analysis"_s, u"--profit-year"_s, u"93"_s} << QList<int>{1, 3}
            << u"Profit or Loss Investment Index for the Year:  1993"_s;
        // Later Open was bought and sold in 1994; the other three have no date in that year.
        QTest::newRow("activity in 1994")
            << QStringList{u"analysis"_s, u"--year"_s, u"1994"_s} << QList<int>{4}
            << u"Index Listing For Investment Activity in the Year:  1994"_s;
        // Only Open Co has no sell date. Short Co was sold before it was bought, but with both
        // dates set it counts as closed.
        QTest::newRow("held now") << QStringList{u"analysis"_s, u"--current"_s} << QList<int>{2}
                                  << u"Index Listing - Investments Currently Being Held"_s;
        // The year adds to the held investments instead of narrowing them: record 2 is held, and
        // record 4 comes in through 1994 although it is sold.
        QTest::newRow("current prices and 1994")
            << QStringList{u"current-prices"_s, u"--year"_s, u"1994"_s} << QList<int>{2, 4}
            << u"Index Listing - Investments Currently Held / Current Prices"_s;
    }
    void reportsCoverTheirRecords() {
        QFETCH(QStringList, arguments);
        QFETCH(QList<int>, records);
        QFETCH(QString, title);
        const QString path = m_home->Path(u"four.wat"_s);
        QVERIFY(WriteAll(path, DataFileBytes(FourRecords)));
        // The file is named on the command line, so these runs need no settings file.
        const ToolRun run = Run(QStringList{u"report"_s} + arguments + QStringList{path});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(ListedRecords(run.out), records);
        QCOMPARE(QString::fromUtf8(run.out).split(u'\n').at(4).trimmed(), title);
    }

    // The detail report, two investments a page, with the settings file's
    // defaults when the home has none yet.
    void detailReport() {
        const QString path = m_home->Path(u"four.wat"_s);
        QVERIFY(WriteAll(path, DataFileBytes(FourRecords)));
        // Three of the four records contain "co". At two a page they fill one page and half of the
        // next, hence the single form feed.
        const ToolRun run = Run({u"report"_s, u"detail"_s, u"--search=co"_s, path});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);
        const QString text = QString::fromUtf8(run.out);
        QCOMPARE(text.count(u'\f'), 1);
        QCOMPARE(text.count(u"Individual Investment Record"_s), 3);
        for (const char* name : {"Closed Co", "Open Co", "Short Co"})
            QVERIFY2(text.contains(QLatin1String(name)), name);
        QVERIFY(!text.contains(u"Later Open"_s));
        // Captures the rest of the second page's header line, to show that the file is named in
        // full on later pages too.
        static const QRegularExpression secondPage(u"\nPage # 2 +Active File: (.*)\n"_s);
        QCOMPARE(secondPage.match(text).captured(1), path);
        // Falling back on default settings must not leave a settings file behind: a report only
        // reads.
        QVERIFY(!QFileInfo::exists(SettingsFilePath(Home())));
    }

    // The realised gains of a tax year: the CSV of the form, the text of the
    // print window's report, and the year analysis' profit as its total.
    void gainsOfATaxYear() {
        const QString path = m_home->Path(u"four.wat"_s);
        QVERIFY(WriteAll(path, DataFileBytes(FourRecords)));
        QList<NumberedRecord> numbered;
        for (int n = 1; n <= 4; ++n)
            numbered << NumberedRecord{n, FourRecords.at(n - 1)};
        // The year of a gain is that of the date that closed the lot: the sale on June 1, 1993 for
        // Closed Co, and the later purchase on March 1, 1993 for the short.
        const RealisedGains gains = RealisedGainsOf(numbered, 1993);
        QCOMPARE(gains.lots.size(), 2); // Closed Co and the covered Short Co

        const ToolRun csv = Run({u"report"_s, u"gains"_s, u"--year"_s, u"93"_s, u"--csv"_s, path});
        QCOMPARE(csv.err, QByteArray());
        QCOMPARE(csv.exitStatus, 0);
        QCOMPARE(csv.out, RealisedGainsCsv(gains));

        const ToolRun text = Run({u"report"_s, u"gains"_s, u"--year=1993"_s, path});
        QCOMPARE(text.exitStatus, 0);
        ReportRequest request;
        request.reportMode = u"Gains"_s;
        request.analysisYear = 1993;
        request.activeFile = path;
        request.today = m_home->environment.today;
        // This home has no settings file, so the expected text is built from default index
        // settings, as the run has to do.
        request.settings =
            DefaultSettingsRecord(IndexPrintRecord, Home(), QDateTime(request.today, {}));
        QCOMPARE(text.out, PlainText(BuildReport(request, numbered)).toUtf8());
        QCOMPARE(QString::fromUtf8(text.out).split(u'\n').at(4).trimmed(),
                 u"Realised Gains for the Tax Year: 1993"_s);

        // 20.00 on Closed Co and 60.00 on the short: the analysis' 80.00.
        QCOMPARE(gains.all.gain, M(80));
        const ToolRun analysis =
            Run({u"report"_s, u"analysis"_s, u"--profit-year"_s, u"93"_s, path});
        QVERIFY(QString::fromUtf8(analysis.out).contains(u"   $80.00"_s));
        QVERIFY(QString::fromUtf8(text.out).contains(u"Total for 1993: 2 lots"_s));
    }

    void reportRefuses_data() {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error"); // %1 the file, %2 the home
        QTest::newRow("missing file")
            << QByteArray() << QStringList{u"index"_s} << u"%1: No such file or directory"_s;
        QTest::newRow("old-format file")
            << ReadAll(Fixture(u"Old136.dat"_s)) << QStringList{u"analysis"_s, u"--current"_s}
            << u"%1: holds records of an older Tallyport format, not a current data file; "
               u"'tallyport convert %1' converts it"_s;
        // An empty QByteArray made from "" is not null, so this row writes a file of no bytes,
        // unlike the missing file above.
        QTest::newRow("empty file") << QByteArray("") << QStringList{u"detail"_s}
                                    << u"%1: holds no records, so there is nothing to report"_s;
        // The arguments parse without error; the refusal comes from the run, because Run in this
        // class hands over no function that writes PDFs. The message names the PDF, not the data
        // file.
        QTest::newRow("no pdf writer")
            << DataFileBytes(FourRecords) << QStringList{u"index"_s, u"--pdf"_s, u"out.pdf"_s}
            << u"out.pdf: this program prints no PDF files"_s;
    }
    void reportRefuses() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const QString path = m_home->Path(u"data.wat"_s);
        // isNull and not isEmpty: with isEmpty the row for the empty file would write nothing and
        // turn into a second missing file.
        if (!content.isNull())
            QVERIFY(WriteAll(path, content));
        const ToolRun run = Run(QStringList{u"report"_s} + arguments + QStringList{path});
        // A refused report must leave standard output empty, so that a script redirecting it does
        // not take half a report for a whole one.
        QCOMPARE(run.out, QByteArray());
        // replace fills in every %1, which the old-format message needs because it names the file
        // twice.
        QCOMPARE(run.err,
                 (u"tallyport: "_s + QString(error).replace(u"%1"_s, path) + u'\n').toUtf8());
        QCOMPARE(run.exitStatus, 1);
    }

    // The new home holds no settings file and the command names no data file, so neither source is
    // left. Naming a file is enough, as detailReport shows with a home just as bare.
    void reportWithoutAFileNeedsTheSettings() {
        const ToolRun run = Run({u"report"_s, u"index"_s});
        QCOMPARE(run.exitStatus, 1);
        QCOMPARE(run.err, (u"tallyport: %1/Tallypt.kst: no settings file, so no active data "
                           u"file is known; name the FILE to report on\n"_s)
                              .arg(Home())
                              .toUtf8());
    }

private:
    QString Home() const { return m_home->Home(); }

    // Stores the given index record together with a default detail record. QVERIFY returns only
    // from this helper: a failed write is recorded as a failure, but the calling test goes on.
    void WriteSettings(const SettingsRecord& index) {
        QVERIFY(
            m_home->WriteSettings(index, DefaultSettingsRecord(DetailPrintRecord, Home(),
                                                               QDateTime(QDate(1995, 1, 1), {}))));
    }

    ToolRun Run(const QStringList& arguments) const { return m_home->Run(arguments); }

    std::unique_ptr<BatchHome> m_home;
};

// Starts a QCoreApplication without a GUI, which is enough for text and CSV. A test that needs
// fonts or a printer would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestBatchReports)
#include "test_batch_reports.moc"
