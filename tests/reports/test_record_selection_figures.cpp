// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "reports/record_selection_figures.h"
#include "reports/year_analysis_figures.h"

using namespace Qt::StringLiterals;

// Checks the messages, captions, number reading and range rule behind record selection as plain
// values, with no window opened. Messages are compared with literal text, so a changed blank or
// full stop is a failure. The caption test is table driven: Qt Test runs the slot ending in _data
// first and then calls its partner once for each row. The enum is made known to Qt's meta-type
// system because it is a column of that table.
Q_DECLARE_METATYPE(SelectionWindow)
Q_DECLARE_METATYPE(SelectionKind)

class TestRecordSelectionFigures : public QObject {
    Q_OBJECT

private slots:
    void captionsOfTheRequests_data();
    void captionsOfTheRequests();
    void leadingNumberAndYearEntry();
    void messagesOfTheVariants();
};

void TestRecordSelectionFigures::leadingNumberAndYearEntry() {
    // Leading blanks are skipped and reading stops at the first character that is no digit. Text
    // that does not begin with a number gives 0, just as empty text does.
    QCOMPARE(LeadingNumber(u"  25x"_s), 25);
    QCOMPARE(LeadingNumber(QString()), 0);
    QCOMPARE(LeadingNumber(u"x5"_s), 0);
    QVERIFY(ReadYearEntry(u"    "_s).empty);
    // Two digits count as a year of the 1900s, here with trailing blanks left over from the entry.
    // A refused year such as 2101 leaves the optional unset, while an entry of blanks sets the
    // empty flag.
    QCOMPARE(ReadYearEntry(u"93  "_s).year, std::optional<int>(1993));
    QVERIFY(!ReadYearEntry(u"2101"_s).year);
    QCOMPARE(EnterDesiredYearMessage(), (Message{u"Enter Desired Year"_s, u"Year Input Error"_s,
                                                 MessageStyle::IconInformation}));
}

void TestRecordSelectionFigures::messagesOfTheVariants() {
    QCOMPARE(BeginAtNotValidMessage(SelectionWindow::Graph, 7).text,
             u"Beginning Record Selected is not Valid, please try again.  There are currently  7 "
             u"records in the active File."_s);
    // The index display has no text for the check made on leaving the number field, which an empty
    // message expresses.
    QVERIFY(BeginAtEntryMessage(SelectionWindow::IndexDisplay, 7).isEmpty());
    QCOMPARE(IgnoreNumberQuestion(SelectionWindow::Print, 3).title, u"Print Record Selection"_s);
    QVERIFY(IgnoreNumberQuestion(SelectionWindow::Print, 3)
                .text.contains(u"ignore this record number and search the entire file."_s));
    QVERIFY(IgnoreSearchQuestion(SelectionWindow::Graph, u"ab"_s)
                .text.endsWith(u"then on the 'Search and Graph' command button."_s));
    // The accepted range runs from 2 to the record count, both included: with 2 records only 2
    // passes, while 1 and 3 are refused.
    QVERIFY(BeginAtAccepted(2, 2));
    QVERIFY(!BeginAtAccepted(1, 2));
    QVERIFY(!BeginAtAccepted(3, 2));
    const SelectionWindowTexts print = SelectionTextsOf(SelectionWindow::Print, {});
    QVERIFY(print.example.contains(u"by the name of  \"My Stock\""_s));
    QCOMPARE(print.defaultButton, u"PrintSelectCmd"_s);
}

// The graph and print variants name what their choice opens.
void TestRecordSelectionFigures::captionsOfTheRequests_data() {
    // The values streamed into each row must follow the order and types of these columns.
    QTest::addColumn<SelectionWindow>("window");
    QTest::addColumn<GraphKind>("graph");
    QTest::addColumn<ReportKind>("report");
    QTest::addColumn<QString>("caption");

    const auto G = SelectionWindow::Graph, P = SelectionWindow::Print;
    const QString prefix = u"Tallyport Investment Selection / "_s;
    QTest::newRow("profit graph") << G << GraphKind::Profit << ReportKind::Listing
                                  << prefix + u"Profit and Loss Graph"_s;
    QTest::newRow("percent graph") << G << GraphKind::Percent << ReportKind::Listing
                                   << prefix + u"Percent Profit/Loss Graph"_s;
    QTest::newRow("summary graph") << G << GraphKind::Summary << ReportKind::Listing
                                   << prefix + u"Cum/Sum Profit/Loss Graph"_s;
    QTest::newRow("fees graph") << G << GraphKind::Fees << ReportKind::Listing
                                << prefix + u"Percent Investment Fees Graph"_s;
    QTest::newRow("no graph named")
        << G << GraphKind::None << ReportKind::Listing << prefix + u"Graph Display"_s;
    QTest::newRow("index print") << P << GraphKind::None << ReportKind::Listing
                                 << prefix + u"Index Investment Print"_s;
    QTest::newRow("detail print") << P << GraphKind::None << ReportKind::Detail
                                  << prefix + u"Detail Investment Print"_s;
    // The index display ignores both the graph and the report of its request, so these two values
    // must leave no trace in the caption.
    QTest::newRow("index display") << SelectionWindow::IndexDisplay << GraphKind::Profit
                                   << ReportKind::Detail << u"Tallyport Record Selection"_s;
}

void TestRecordSelectionFigures::captionsOfTheRequests() {
    QFETCH(SelectionWindow, window);
    QFETCH(GraphKind, graph);
    QFETCH(ReportKind, report);
    QFETCH(QString, caption);
    QCOMPARE(SelectionTextsOf(window, {.graph = graph, .report = report}).caption, caption);
}

QTEST_APPLESS_MAIN(TestRecordSelectionFigures)
#include "test_record_selection_figures.moc"
