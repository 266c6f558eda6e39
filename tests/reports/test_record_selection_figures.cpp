/*
 * Checks the display modes, parsed entries and message texts behind the record selection windows,
 * without opening a window. A mode string carries the user's choice from the selection window to
 * whatever runs next, so the table test writes each mode and reads the choice back from it. The
 * remaining tests pin down how typed numbers and years are read, and where the wording differs
 * between the display, graph and print variants.
 */
#include <QtTest>

#include "reports/record_selection_figures.h"
#include "reports/year_analysis_figures.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SelectionWindow)
Q_DECLARE_METATYPE(SelectionKind)

class TestRecordSelectionFigures : public QObject {
    Q_OBJECT

private slots:
    void displayModeOfAChoice_data();
    void displayModeOfAChoice();
    void leadingNumberAndYearEntry();
    void messagesOfTheVariants();
};

void TestRecordSelectionFigures::displayModeOfAChoice_data() {
    QTest::addColumn<SelectionWindow>("window");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<SelectionKind>("choice");
    QTest::addColumn<QString>("mode");

    const auto D = SelectionWindow::IndexDisplay, G = SelectionWindow::Graph,
               P = SelectionWindow::Print;
    // For the display the mode starts with "SS" whatever kind is passed, and a search is plain
    // "SS". The graph and print variants put their own kind in front of BA, ALL or SS.
    QTest::newRow("display begin at") << D << QString() << SelectionKind::BeginAt << u"SSBA"_s;
    QTest::newRow("display all") << D << u"Index"_s << SelectionKind::AllRecords << u"SSALL"_s;
    QTest::newRow("display search") << D << QString() << SelectionKind::Search << u"SS"_s;
    QTest::newRow("graph all") << G << u"GProfit"_s << SelectionKind::AllRecords << u"GProfitALL"_s;
    QTest::newRow("print begin at") << P << u"Detail"_s << SelectionKind::BeginAt << u"DetailBA"_s;
    QTest::newRow("print search") << P << u"Index"_s << SelectionKind::Search << u"IndexSS"_s;
}

void TestRecordSelectionFigures::displayModeOfAChoice() {
    QFETCH(SelectionWindow, window);
    QFETCH(QString, kind);
    QFETCH(SelectionKind, choice);
    QFETCH(QString, mode);
    QCOMPARE(SelectionDisplayMode(window, kind, choice), mode);
    // Receivers read the choice from the last two characters.
    QCOMPARE(ChoiceOfDisplayMode(mode), choice);
}

void TestRecordSelectionFigures::leadingNumberAndYearEntry() {
    // Leading blanks are skipped and reading stops at the first character that is not a digit.
    // Text without a number at the front gives 0, the same as an empty entry.
    QCOMPARE(LeadingNumber(u"  25x"_s), 25);
    QCOMPARE(LeadingNumber(QString()), 0);
    QCOMPARE(LeadingNumber(u"x5"_s), 0);
    // A blank entry is flagged as empty, while 2101 yields no year because it is above the
    // accepted limit.
    QVERIFY(ReadYearEntry(u"    "_s).empty);
    QCOMPARE(ReadYearEntry(u"93  "_s).year, std::optional<int>(1993));
    QVERIFY(!ReadYearEntry(u"2101"_s).year);
    QCOMPARE(EnterDesiredYearMessage(), (Message{u"Enter Desired Year"_s, u"Year Input Error"_s,
                                                 MessageStyle::IconInformation}));
}

void TestRecordSelectionFigures::messagesOfTheVariants() {
    // The two blanks before the 7 are part of the expected text, since the count is written with a
    // leading blank.
    QCOMPARE(BeginAtNotValidMessage(SelectionWindow::Graph, 7).text,
             u"Beginning Record Selected is not Valid, please try again.  There are currently  7 "
             u"records in the active File."_s);
    // The display variant has no message for leaving the number field, so an empty message means
    // that there is nothing to show.
    QVERIFY(BeginAtEntryMessage(SelectionWindow::IndexDisplay, 7).isEmpty());
    QCOMPARE(IgnoreNumberQuestion(SelectionWindow::Print, 3).title, u"Print Record Selection"_s);
    QVERIFY(IgnoreNumberQuestion(SelectionWindow::Print, 3)
                .text.contains(u"ignore this record number and search the entire file."_s));
    QVERIFY(IgnoreSearchQuestion(SelectionWindow::Graph, u"ab"_s)
                .text.endsWith(u"then on the 'Search and Graph' command button."_s));
    // The first argument is the number typed, the second the record count. Accepted numbers run
    // from 2 to the count: 1 is refused because it would be the whole file.
    QVERIFY(BeginAtAccepted(2, 2));
    QVERIFY(!BeginAtAccepted(1, 2));
    QVERIFY(!BeginAtAccepted(3, 2));
    const SelectionWindowTexts print = SelectionTextsOf(SelectionWindow::Print, u"Index"_s);
    QVERIFY(print.example.contains(u"by the name of  \"My Stock\""_s));
    QCOMPARE(print.defaultButton, u"PrintSelectCmd"_s);
    QCOMPARE(SelectionTextsOf(SelectionWindow::Graph, u"GPercent"_s).caption,
             u"Tallyport Investment Selection / Percent Profit/Loss Graph"_s);
}

QTEST_APPLESS_MAIN(TestRecordSelectionFigures)
#include "test_record_selection_figures.moc"
