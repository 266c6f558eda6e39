// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "record_builders.h"

#include "reports/print_status_figures.h"

using namespace Qt::StringLiterals;

// Checks the rules behind the print window without showing it: its texts, the handling of print
// settings and the choice of records a report covers. Record selections and a file of ten built
// records are fed to plain functions, and the results are compared with literal values. Reports
// read their records through a reader function that returns nothing for a record it cannot
// deliver, which lets the tests imitate a short or damaged data file. The metatype declarations
// allow the selection and the optional time to be used as test data columns.
Q_DECLARE_METATYPE(RecordSelection)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// The defaults describe a plain selection: starting record 1, no search text, and year 0 for no
// analysis year chosen.
RecordSelection Selection(SelectionKind kind, int selectedRecord = 1, const QString& search = {},
                          int year = 0) {
    RecordSelection selection;
    selection.Kind = kind;
    selection.SelectedRecord = selectedRecord;
    selection.SearchText = search;
    selection.AnalysisYear = year;
    return selection;
}

// Ten records: odd ones sold in 1993, even ones still held; record 4 is
// "Stock Four".
QList<InvestmentRecord> Ten() {
    QList<InvestmentRecord> records;
    for (int n = 1; n <= 10; ++n) {
        // An invalid QDate as the sell date marks a holding that is still open. Record 3 is thus
        // bought on 1992-05-03 and sold on 1993-06-03, while record 4 has no sale and a sell price
        // of 0.
        InvestmentRecord record =
            TestInvestment({.name = n == 4 ? u"Stock Four"_s : u"Investment %1"_s.arg(n),
                            .shares = 10,
                            .buy = QDate(1992, 5, n),
                            .buyPrice = 10,
                            .sell = n % 2 ? QDate(1993, 6, n) : QDate(),
                            .sellPrice = n % 2 ? 12.0 : 0.0});
        records << record;
    }
    return records;
}

// Reduces the result to its record numbers, so that order and choice can be compared with a short
// list.
QList<int> Numbers(const QList<NumberedRecord>& records) {
    QList<int> numbers;
    for (const NumberedRecord& record : records)
        numbers << record.number;
    return numbers;
}

} // namespace

// The print window's texts, its settings rules and which records a report
// covers.
class TestPrintStatusFigures : public QObject {
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void entryValues();
    void fontChoice();
    void restoreDefaults();
    void statusTexts();
    void statusRepaintPace_data();
    void statusRepaintPace();
    void reportRecords_data();
    void reportRecords();
    void unreadableRecordsAreCounted();
    void messages();
};

// The mode decides the wording, and the selection only fills in the number, search text or year.
// Double spaces before a number belong to the expected text.
void TestPrintStatusFigures::captions_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<RecordSelection>("selection");
    QTest::addColumn<QString>("caption");

    const RecordSelection all = Selection(SelectionKind::AllRecords);
    QTest::newRow("index, all") << u"IndexALL"_s << all
                                << u"Index Listing all Investments On File"_s;
    QTest::newRow("details, begin at") << u"DetailBA"_s << Selection(SelectionKind::BeginAt, 50)
                                       << u"Detail Listing Beginning at Investment  50"_s;
    QTest::newRow("index, search") << u"IndexSS"_s << Selection(SelectionKind::Search, 1, u"STO"_s)
                                   << u"Index Listing - Search For: STO"_s;
    QTest::newRow("current prices") << u"CP"_s << all << u"Index Listing for Current Prices"_s;
    QTest::newRow("current holdings")
        << u"CY"_s << all << u"Index Listing for Current Investments"_s;
    QTest::newRow("profit year") << u"PY"_s << Selection(SelectionKind::ProfitYear, 1, {}, 1993)
                                 << u"Index Profit analysis for the Year:  1993"_s;
    QTest::newRow("year activity") << u"SY"_s << Selection(SelectionKind::SingleYear, 1, {}, 1993)
                                   << u"Index Listing - Investment activity in  1993"_s;
    // The 7 comes from the last argument of PrintStatusCaption in captions(), not from the
    // selection.
    QTest::newRow("one investment")
        << u"DetailSingle"_s << all << u"Detail Listing for Single Investment # 7"_s;
}

void TestPrintStatusFigures::captions() {
    QFETCH(QString, mode);
    QFETCH(RecordSelection, selection);
    QFETCH(QString, caption);
    // The 7 is passed for each row, but only the single-investment caption shows it.
    QCOMPARE(PrintStatusCaption(mode, selection, 7), caption);
}

void TestPrintStatusFigures::entryValues() {
    const ReportType index = ReportTypeOf(u"IndexALL"_s);
    const ReportType detail = ReportTypeOf(u"DetailALL"_s);
    // Too small an entry is replaced by the default of 80 rather than by the nearest allowed
    // number: 5 and 10 both become 80, while 66 is kept. An empty entry counts as too small.
    QCOMPARE(LinesEntryValue(index, u"5"_s), 80);
    QCOMPARE(LinesEntryValue(index, u"10"_s), 80);
    QCOMPARE(LinesEntryValue(index, u"66"_s), 66);
    QCOMPARE(LinesEntryValue(index, u""_s), 80);
    // A detail report's entry is its body tab: 22 keeps the block on the page.
    QCOMPARE(LinesEntryValue(detail, u"5"_s), 22);
    QCOMPARE(LinesEntryValue(detail, u"30"_s), 30);
    // Columns 0 and 1 both give the default column 41; 2 is the first one kept as typed.
    QCOMPARE(TitleColumnEntryValue(u"0"_s), 41);
    QCOMPARE(TitleColumnEntryValue(u"1"_s), 41);
    QCOMPARE(TitleColumnEntryValue(u"2"_s), 2);
    QCOMPARE(LinesCaption(index), u"Lines Per Page:"_s);
    QCOMPARE(LinesCaption(detail), u"Body Tab Space:"_s);
    // Index and current-prices reports share one settings record and detail reports have another,
    // so changing the lines of one kind leaves the other alone.
    QCOMPARE(SettingsRecordOf(index), IndexPrintRecord);
    QCOMPARE(SettingsRecordOf(ReportTypeOf(u"CP"_s)), IndexPrintRecord);
    QCOMPARE(SettingsRecordOf(ReportTypeOf(u"DetailSingle"_s)), DetailPrintRecord);
}

void TestPrintStatusFigures::fontChoice() {
    SettingsRecord settings;
    // Both fonts start as not chosen and the title as bold, which makes it visible if a body
    // choice touches the title's settings.
    settings.BodyFontName = u"None"_s;
    settings.TitleFontName = u"None"_s;
    settings.TitleBold = 1;
    // 12 points: -16 pixels at 96 dpi; weight 600 is bold, 500 is not.
    ApplyFontChoice(settings, FontTarget::Body, u"  DejaVu Sans Mono"_s, 600, true, -16);
    QCOMPARE(settings.BodyFontName, u"DejaVu Sans Mono"_s);
    QCOMPARE(settings.BodyBold, 1);
    QCOMPARE(settings.BodyItalic, 1);
    QCOMPARE(settings.BodyFontSize, 12);
    // The title must be as it was: a choice applies to its target only.
    QCOMPARE(settings.TitleFontName, u"None"_s);
    QCOMPARE(settings.TitleBold, 1);
    // The title loses its bold because weight 500 is too light. The size is 21 * 72 / 96 = 15.75,
    // rounded to 16.
    ApplyFontChoice(settings, FontTarget::Title, u"DejaVu Serif"_s, 500, false, -21);
    QCOMPARE(settings.TitleFontName, u"DejaVu Serif"_s);
    QCOMPARE(settings.TitleBold, 0);
    QCOMPARE(settings.TitleItalic, 0);
    QCOMPARE(settings.TitleFontSize, 16);
    // 11 * 72 / 96 = 8.25 gives 8, and 13 * 72 / 96 = 9.75 gives 10. The sign of the height does
    // not matter.
    QCOMPARE(PointSizeOfHeight(-11), 8);
    QCOMPARE(PointSizeOfHeight(13), 10);

    QVERIFY(FontNotChosen(u"None"_s));
    // Leading spaces are ignored, and a name that merely begins with None also counts as not
    // chosen.
    QVERIFY(FontNotChosen(u"  None of these"_s));
    QVERIFY(!FontNotChosen(u"Courier New"_s));
    QCOMPARE(FontNameText(u"  Courier New"_s), u"Courier New"_s);
    QCOMPARE(BodySizeText(8), u"Body Font Size:  8"_s);
    // The second argument changes the wording from Font Size to Text Size; the number is
    // unaffected.
    QCOMPARE(BodySizeText(10, true), u"Body Text Size:  10"_s);
    QCOMPARE(TitleSizeText(14), u"Title Font Size:  14"_s);
    QCOMPARE(TitleSizeText(16, true), u"Title Text Size:  16"_s);
}

void TestPrintStatusFigures::restoreDefaults() {
    // Nearly every setting starts away from its default, so a value that is not reset shows up in
    // the comparison.
    SettingsRecord settings;
    settings.BodyFontName = u"Courier New"_s;
    settings.TitleFontName = u"Times New Roman"_s;
    settings.BodyBold = settings.BodyItalic = 1;
    settings.TitleBold = settings.TitleItalic = 0;
    settings.BodyFontSize = settings.TitleFontSize = 30;
    settings.LinesPerPage = 50;
    settings.TitleCentreColumn = 60;
    settings.DoubleSpacing = 1;
    settings.FilePath = u"/data/Invest.wat"_s;

    SettingsRecord detail = settings;
    RestoreDefaultSettings(detail, ReportTypeOf(u"DetailALL"_s));
    // Starting from the original settings means that what is not listed below must survive: the
    // font names, the title's centre column and the file path.
    SettingsRecord expected = settings;
    expected.BodyBold = expected.BodyItalic = 0;
    expected.TitleBold = expected.TitleItalic = 1;
    expected.BodyFontSize = 12;
    expected.TitleFontSize = 16;
    // For a detail report this number is the body tab, hence 22 and not a count of lines.
    expected.LinesPerPage = 22;
    expected.DoubleSpacing = 0;
    QCOMPARE(detail, expected);

    // Begins again from the original settings, not from the detail result, so that the second
    // reset is judged on its own.
    SettingsRecord index = settings;
    RestoreDefaultSettings(index, ReportTypeOf(u"IndexALL"_s));
    // Bold and italic defaults are the same for both kinds, so only the values that differ are
    // changed in the expected record.
    expected.BodyFontSize = 8;
    expected.TitleFontSize = 12;
    expected.LinesPerPage = 80;
    expected.DoubleSpacing = 1;
    QCOMPARE(index, expected);
}

void TestPrintStatusFigures::statusTexts() {
    const InvestmentRecord closed = TestInvestment({.name = u"Ford Motor"_s,
                                                    .shares = 1,
                                                    .buy = QDate(1992, 6, 1),
                                                    .sell = QDate(1993, 2, 5)});
    // The arguments are the record's number, the total and the record; dates come out as
    // month/day/year.
    const RecordStatus status = RecordStatusOf(7, 200, closed);
    QCOMPARE(status.recInfo, u"Now Printing Rec #  7 of  200"_s);
    QCOMPARE(status.name, u"Investment Name: Ford Motor"_s);
    QCOMPARE(status.bought, u"Bought:06/01/1992"_s);
    QCOMPARE(status.sold, u"Sold:02/05/1993"_s);
    // A sale without a purchase date is reported as a short sale, and the line for the purchase
    // says so.
    const RecordStatus open = RecordStatusOf(
        1, 2, TestInvestment({.name = u"Short"_s, .shares = 1, .sell = QDate(1993, 2, 5)}));
    QCOMPARE(open.bought, u"Short Sale"_s);
    const RecordStatus held =
        RecordStatusOf(1, 2, TestInvestment({.name = u"Held"_s, .buy = QDate(1993, 2, 5)}));
    // A missing sell date means that the investment is still held.
    QCOMPARE(held.sold, u"Still Held"_s);

    // The arguments are pages, records and current holdings. The four status lines are reused for
    // the summary, so the bought and sold lines carry counts here.
    const RecordStatus done = CompletionStatus(3, 200, 12);
    QCOMPARE(done.recInfo, u"* Printout Now Complete *"_s);
    QCOMPARE(done.name, u"Number Of Pages Printed:  3"_s);
    QCOMPARE(done.bought, u" 200 Records"_s);
    QCOMPARE(done.sold, u" 12 Current"_s);
    const RecordStatus none = CompletionStatus(1, 0, 0);
    // With no records the two lines form one sentence between them: No Investment Data Was Found.
    QCOMPARE(none.bought, u"No Investment"_s);
    QCOMPARE(none.sold, u"Data Was Found"_s);
}

void TestPrintStatusFigures::statusRepaintPace_data() {
    // An empty lastShown means that no status has been painted yet, which is different from one
    // painted at time 0.
    QTest::addColumn<std::optional<qint64>>("lastShown");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<bool>("lastRecord");
    QTest::addColumn<bool>("due");
    const std::optional<qint64> none;
    QTest::newRow("first record") << none << qint64(1000) << false << true;
    QTest::newRow("first record is the last") << none << qint64(1000) << true << true;
    QTest::newRow("same moment") << std::optional<qint64>(1000) << qint64(1000) << false << false;
    // The interval is 50: at 1049 only 49 have passed, and at 1050 the repaint is due.
    QTest::newRow("just under the interval")
        << std::optional<qint64>(1000) << qint64(1049) << false << false;
    QTest::newRow("the interval") << std::optional<qint64>(1000) << qint64(1050) << false << true;
    QTest::newRow("long after") << std::optional<qint64>(1000) << qint64(9000) << false << true;
    // The last record is shown even 1 after the previous repaint; otherwise the display could stop
    // at an earlier record.
    QTest::newRow("last record at once")
        << std::optional<qint64>(1000) << qint64(1001) << true << true;
    // From 1000 back to 990 the difference is -10. Waiting for it to reach 50 would freeze the
    // display until the clock caught up, so a step backwards is due at once.
    QTest::newRow("clock set back") << std::optional<qint64>(1000) << qint64(990) << false << true;
}

void TestPrintStatusFigures::statusRepaintPace() {
    QFETCH(std::optional<qint64>, lastShown);
    QFETCH(qint64, now);
    QFETCH(bool, lastRecord);
    QFETCH(bool, due);
    QCOMPARE(RecordStatusDue(lastShown, now, lastRecord), due);
}

void TestPrintStatusFigures::reportRecords_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<RecordSelection>("selection");
    // The number of the record chosen in the list, used by the single-investment report. Rows for
    // other reports pass 0.
    QTest::addColumn<int>("single");
    QTest::addColumn<QList<int>>("numbers");

    // The single-investment report prints the record chosen in the list,
    // whatever the last begin-at number was.
    QTest::newRow("one investment: the chosen record")
        << u"DetailSingle"_s << Selection(SelectionKind::BeginAt, 3) << 7 << QList<int>{7};
    // Record 11 does not exist among the ten, and the report does not fall back to another one,
    // unlike the begin-at case below.
    QTest::newRow("one investment beyond the file: nothing")
        << u"DetailSingle"_s << Selection(SelectionKind::AllRecords) << 11 << QList<int>{};
    QTest::newRow("index, all") << u"IndexALL"_s << Selection(SelectionKind::AllRecords) << 0
                                << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("details, begin at 8")
        << u"DetailBA"_s << Selection(SelectionKind::BeginAt, 8) << 0 << QList<int>{8, 9, 10};
    // A begin-at number past the end is treated as 1, giving the whole file and not an empty
    // report.
    QTest::newRow("begin at beyond the file starts at 1")
        << u"IndexBA"_s << Selection(SelectionKind::BeginAt, 11) << 0
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Searching ignores case: INVESTMENT finds the names written as Investment 5 and so on. The
    // begin-at number also limits a search.
    QTest::newRow("search from the begin-at record")
        << u"IndexSS"_s << Selection(SelectionKind::Search, 5, u"INVESTMENT"_s) << 0
        << QList<int>{5, 6, 7, 8, 9, 10};
    // Only Stock Four contains the text, so one record out of ten is left.
    QTest::newRow("search of the whole file")
        << u"IndexSS"_s << Selection(SelectionKind::Search, 1, u"STO"_s) << 0 << QList<int>{4};
    // An analysis covers records 1 to the end, whatever begin-at number a
    // display or an earlier printout left behind.
    QTest::newRow("profit year from record 1")
        << u"PY"_s << Selection(SelectionKind::BeginAt, 5, {}, 1993) << 0
        << QList<int>{1, 3, 5, 7, 9};
    // The even records have no sell date and are the ones still held.
    QTest::newRow("current holdings from record 1")
        << u"CY"_s << Selection(SelectionKind::BeginAt, 5) << 0 << QList<int>{2, 4, 6, 8, 10};
    // Year 0 must not turn this into a search for activity; the still open records are chosen
    // without any year.
    QTest::newRow("current prices before any year: current records only")
        << u"CP"_s << Selection(SelectionKind::AllRecords) << 0 << QList<int>{2, 4, 6, 8, 10};
    // The ten records are dated 1992 and 1993, so 1980 gives an empty report.
    QTest::newRow("year activity with no record in it")
        << u"SY"_s << Selection(SelectionKind::AllRecords, 1, {}, 1980) << 0 << QList<int>{};
}

void TestPrintStatusFigures::reportRecords() {
    QFETCH(QString, mode);
    QFETCH(RecordSelection, selection);
    QFETCH(int, single);
    QFETCH(QList<int>, numbers);
    const QList<InvestmentRecord> ten = Ten();
    const RecordReader read = [&](int n) -> std::optional<InvestmentRecord> {
        // The reader answers any number outside 1 to 10 with no record, as QList::at must not be
        // called out of range.
        if (n < 1 || n > ten.size())
            return std::nullopt;
        // Record numbers start at 1 and list positions at 0.
        return ten.at(n - 1);
    };
    const QList<NumberedRecord> records =
        ReportRecords(read, int(ten.size()), ReportTypeOf(mode), selection, single);
    QCOMPARE(Numbers(records), numbers);
    // The numbers alone could be right while the contents belong to another record, so each record
    // is compared with its source.
    for (const NumberedRecord& record : records)
        QCOMPARE(record.record, ten.at(record.number - 1));
}

void TestPrintStatusFigures::unreadableRecordsAreCounted() {
    const QList<InvestmentRecord> ten = Ten();
    // Records 3 and 8 cannot be read.
    const RecordReader read = [&](int n) -> std::optional<InvestmentRecord> {
        // Two numbers inside the valid range fail as well, as damaged records would, while the
        // record count passed below stays 10.
        if (n == 3 || n == 8 || n < 1 || n > ten.size())
            return std::nullopt;
        return ten.at(n - 1);
    };
    // Starts at a value no count can have, so a call that never writes its result is noticed.
    int unreadable = -1;
    // The bad records are skipped and the rest keep their own numbers. The expected list stands in
    // parentheses because the macro would otherwise split it at its commas.
    QCOMPARE(Numbers(ReportRecords(read, 10, ReportTypeOf(u"IndexALL"_s),
                                   Selection(SelectionKind::AllRecords), 0, &unreadable)),
             (QList<int>{1, 2, 4, 5, 6, 7, 9, 10}));
    QCOMPARE(unreadable, 2);
    // The chosen record 8 is itself unreadable, so nothing is printed.
    QVERIFY(ReportRecords(read, 10, ReportTypeOf(u"DetailSingle"_s),
                          Selection(SelectionKind::AllRecords), 8, &unreadable)
                .isEmpty());
    // One and not three: the count is set anew by each call and does not add up.
    QCOMPARE(unreadable, 1);
    ReportRecords(read, 10, ReportTypeOf(u"PY"_s),
                  Selection(SelectionKind::ProfitYear, 1, {}, 1993), 0, &unreadable);
    // Both bad records count, although record 8 was never sold and would not be part of a 1993
    // profit report: an unreadable record cannot be judged.
    QCOMPARE(unreadable, 2);
    QCOMPARE(UnreadableRecordsMessage(2),
             ReportPrintFailedMessage(u"2 records of the data file could not be read."_s));
    // A single record has its own wording instead of a number and a plural.
    QCOMPARE(UnreadableRecordsMessage(1),
             ReportPrintFailedMessage(u"A record of the data file could not be read."_s));
}

void TestPrintStatusFigures::messages() {
    // Both font messages end with this same advice and differ only in their first sentence, so it
    // is kept in one place.
    const QString advice =
        u"\r\n\r\nYou must first Select Valid Fonts for both the Title and Body of your report "
        "before you can print.  These choices will be automatically saved.\r\n\r\nUse the "
        "'Title Font' and 'Body Font' menu selections on this form, or double click on the "
        "Font Display Boxes.\r\n\r\nFor Windows 3.1 we recommend Courier New, (Body Font Size "
        "8 (Portrait) or Size 10 (Landscape), and Times New Roman (Title Font Size 14-20)."_s;
    // Button and icon are separate flags joined into one style number.
    const int exclamation = MessageStyle::OK | MessageStyle::IconExclamation;
    const int information = MessageStyle::OK | MessageStyle::IconInformation;
    // The whole message is compared: text, title and style. Parentheses around the braces keep the
    // macro from splitting them at the commas.
    QCOMPARE(FontSelectionMessage(),
             (Message{u"One of the Fonts have not been selected."_s + advice,
                      u"Font Selection Error"_s, exclamation}));
    QCOMPARE(FontErrorMessage(),
             (Message{u"Body Font or Font Size Is In Error!  Make another Selection."_s + advice,
                      u"Font Selection Error"_s, exclamation}));
    QCOMPARE(FontDialogBusyMessage(),
             (Message{u"You can open only one font dialog at a time!"_s, u"Error"_s, exclamation}));
    QCOMPARE(PrintDialogBusyMessage(),
             (Message{u"You can open only one print/printer dialog at a time!"_s, u"Error"_s,
                      exclamation}));
    // The error number is inserted after two spaces, and this message has no icon.
    QCOMPARE(DialogErrorMessage(4098),
             (Message{u"Error  4098 occurred"_s, u"Error"_s, MessageStyle::OK}));
    QCOMPARE(FontSettingErrorMessage(),
             (Message{u"Error setting font!"_s, u"Error"_s, information}));
    QCOMPARE(PrinterChangedMessage(), (Message{u"Printer Changed as Requested."_s,
                                               u"Print Change Successful"_s, information}));
    QCOMPARE(PrinterNotChangedMessage(),
             (Message{u"No Changes Were Made"_s, u"Printer Change Cancel"_s, information}));
    QCOMPARE(RestoreDefaultsMessage(),
             (Message{u"Default printer settings; Bold, Italic, Lines per Page, and Spacing have "
                      "been reset to their default values.  Font Names have not been changed."_s,
                      u"Restore Printer Defaults"_s, information}));
    // The reason is set off from the opening sentence by an empty line.
    QCOMPARE(ReportPrintFailedMessage(u"The printer Office refused the print job."_s),
             (Message{u"Tallyport could not print this report.\r\n\r\nThe printer Office refused "
                      "the print job."_s,
                      u"Tallyport Print Error"_s, exclamation}));
    // Without a reason the message gives general advice instead of ending in an empty paragraph.
    QCOMPARE(ReportPrintFailedMessage({}).text,
             u"Tallyport could not print this report.  Please check the printer and try again."_s);
}

// No application object is created, since texts, dates and settings need neither events nor a
// display.
QTEST_APPLESS_MAIN(TestPrintStatusFigures)
#include "test_print_status_figures.moc"
