// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QApplication>
#include <QPushButton>

#include "desk.h"
#include "displays/investment_grid_window.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "reports/year_analysis_window.h"
#include "widgets/masked_entry_field.h"
#include "widgets/option_button.h"
#include "widgets/spreadsheet_grid.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Tests the window that picks a yearly analysis, and its print variant, from the typed year to the
// records listed. AnalysisDesk opens either window over the same four records. A test may call
// CaptureRuns to collect the selections the window sends out, or leave the opener alone and read
// the names from the display that opens. The last year used lives in the desk's state, so it
// carries over from one analysis to the next and refills the year box. Now puts "this year" at
// 1994.
const QDateTime Now(QDate(1994, 3, 1), QTime(10, 0));

// Each record stands for one case. Across was bought in 1992 and sold in 1993, Held has no sale,
// and Forty lies wholly in 2040, outside the years analysed. Covered was sold in 1993 and bought
// in 1994; its profit is expected under 1994, the later date, while the single year analysis of
// 1993 lists it for its sale.
QList<InvestmentRecord> Records() {
    return {
        TestInvestment({.name = u"Across"_s,
                        .shares = 10,
                        .buy = QDate(1992, 6, 1),
                        .buyPrice = 10,
                        .sell = QDate(1993, 2, 1),
                        .sellPrice = 12}),
        TestInvestment({.name = u"Held"_s, .shares = 10, .buy = QDate(1993, 5, 1), .buyPrice = 10}),
        TestInvestment({.name = u"Covered"_s,
                        .shares = 10,
                        .buy = QDate(1994, 1, 10),
                        .buyPrice = 8,
                        .sell = QDate(1993, 11, 15),
                        .sellPrice = 10}),
        TestInvestment({.name = u"Forty"_s,
                        .shares = 1,
                        .buy = QDate(2040, 1, 2),
                        .buyPrice = 1,
                        .sell = QDate(2040, 2, 2),
                        .sellPrice = 2})};
}

template <class Window> struct AnalysisDesk : Desk {
    // Desk is the base, so its state and platform exist before the window is built on them and
    // outlive it. The window is made active by hand because the focus and key checks rely on an
    // active window.
    AnalysisDesk() : Desk(Records(), Now) {
        QVERIFY(window.Load());
        platform.ShowModeless(window);
        QApplication::setActiveWindow(&window);
    }
    // Replaces the opener, so Execute only records the selection and no display is opened. Tests
    // that use GridNames must not call this.
    void CaptureRuns() {
        window.SetAnalysisOpener([this](const RecordSelection& selection) {
            runs.append(selection);
            modes.append(AnalysisCode(selection.Kind));
        });
    }
    // Selecting the old text first makes the typed year replace it instead of being added to it.
    void EnterYear(const QString& year) {
        auto* field = Find<MaskedEntryField>(window, u"YearSelected"_s);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        Type(year);
    }
    QStringList GridNames() {
        QStringList names;
        InvestmentGridWindow* grid = window.OpenDisplay();
        if (!grid)
            return names;
        SpreadsheetGrid* cells = Find<SpreadsheetGrid>(*grid, u"MainData"_s);
        // Names stand in column 2 from row 1 on, and the first empty cell ends the list. A record
        // without a name would therefore hide those after it.
        for (int r = 1; !cells->cellText(r, 2).isEmpty(); ++r)
            names.append(cells->cellText(r, 2));
        return names;
    }
    Window window{state, platform};
    QList<RecordSelection> runs;
    QStringList modes;
};

bool Checked(QWidget& window, const QString& name) {
    return Find<OptionButton>(window, name)->isChecked();
}

} // namespace

class TestYearAnalysisWindow : public QObject {
    Q_OBJECT

private slots:
    void opensOnAProfitAnalysisOfThisYear();
    void yearRules_data();
    void yearRules();
    void eachAnalysisShowsItsRecords();
    void currentChoiceEmptiesAndRefillsTheYear();
    void printVariantAsksForAnEmptyYearAndOffersCurrentPrices();
};

void TestYearAnalysisWindow::opensOnAProfitAnalysisOfThisYear() {
    AnalysisDesk<YearAnalysisWindow> desk;
    QCOMPARE(desk.window.windowTitle(), u"Display Analysis Selection"_s);
    QVERIFY(Checked(desk.window, u"ProfitYr"_s));
    QCOMPARE(Text(desk.window, u"YearSelected"_s), u"1994"_s);
    QCOMPARE(FocusedName(), u"YearSelected"_s);
    VERIFY_SCRIPT(desk);
}

// One or two digits are given a century: 5 becomes 2005 and 40 becomes 2040, but 93 becomes 1993.
// Four digits are taken as typed from 1900 to 2100, both ends included.
void TestYearAnalysisWindow::yearRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("year"); // 0: refused, the year box keeps the focus
    QTest::newRow("93") << u"93"_s << 1993;
    QTest::newRow("5") << u"5"_s << 2005;
    QTest::newRow("39") << u"39"_s << 2039;
    QTest::newRow("40 as the date fields read it") << u"40"_s << 2040;
    QTest::newRow("1900") << u"1900"_s << 1900;
    QTest::newRow("2100") << u"2100"_s << 2100;
    QTest::newRow("1899") << u"1899"_s << 0;
    QTest::newRow("2101") << u"2101"_s << 0;
    QTest::newRow("three digits") << u"199"_s << 0;
}

void TestYearAnalysisWindow::yearRules() {
    QFETCH(QString, typed);
    QFETCH(int, year);
    AnalysisDesk<YearAnalysisWindow> desk;
    // A known earlier year, different from those in the table, shows whether the typed one was
    // stored or refused. It is set after the window has opened, so it does not change what the box
    // showed at first.
    desk.state.Selection.AnalysisYear = 1992;
    desk.CaptureRuns();
    desk.EnterYear(typed);
    Press(Qt::Key_Return);
    if (year == 0) {
        QVERIFY(desk.runs.isEmpty());
        QCOMPARE(FocusedName(), u"YearSelected"_s);
        // A refused year is not kept for later analyses.
        QCOMPARE(desk.state.Selection.AnalysisYear, 1992);
    } else {
        QCOMPARE(desk.runs.size(), 1);
        QCOMPARE(desk.runs[0].AnalysisYear, year);
        QCOMPARE(desk.state.Selection.AnalysisYear, year);
        QCOMPARE(desk.modes, QStringList{u"PY"_s});
    }
    VERIFY_SCRIPT(desk);
}

void TestYearAnalysisWindow::eachAnalysisShowsItsRecords() {
    AnalysisDesk<YearAnalysisWindow> desk;
    // A display's "Begin At" left behind does not narrow an analysis.
    desk.state.Selection.SelectedRecord = 3;
    desk.EnterYear(u"93"_s);
    Click(desk.window, u"Execute"_s);
    QCOMPARE(desk.GridNames(), QStringList{u"Across"_s});
    QCOMPARE(desk.window.OpenDisplay()->windowTitle(),
             u"Tallyport - Profit Analysis By Year:  1993"_s);

    // The display just opened may have become the active window, so the selection window is
    // activated again before the next clicks.
    QApplication::setActiveWindow(&desk.window);
    Click(desk.window, u"SingleYr"_s);
    Click(desk.window, u"Execute"_s);
    // No year is typed for this run; it uses 1993 again. Held counts by its purchase in that year,
    // Across and Covered by their sales.
    QCOMPARE(desk.GridNames(), (QStringList{u"Across"_s, u"Held"_s, u"Covered"_s}));

    QApplication::setActiveWindow(&desk.window);
    // Choosing the option refills the box with the last year; then 94.
    Click(desk.window, u"ProfitYr"_s);
    QCOMPARE(Text(desk.window, u"YearSelected"_s), u"1993"_s);
    desk.EnterYear(u"94"_s);
    Click(desk.window, u"Execute"_s);
    QCOMPARE(desk.GridNames(), QStringList{u"Covered"_s});

    QApplication::setActiveWindow(&desk.window);
    Click(desk.window, u"CurrentYr"_s);
    Click(desk.window, u"Execute"_s);
    QCOMPARE(desk.GridNames(), QStringList{u"Held"_s});
    // The analysis of current holdings leaves the stored year alone, so 1994 from the run before
    // is still there.
    QCOMPARE(desk.state.Selection.AnalysisYear, 1994);
    VERIFY_SCRIPT(desk);
}

void TestYearAnalysisWindow::currentChoiceEmptiesAndRefillsTheYear() {
    AnalysisDesk<YearAnalysisWindow> desk;
    Click(desk.window, u"CurrentYr"_s);
    QCOMPARE(Text(desk.window, u"YearSelected"_s), QString());
    QVERIFY(!Checked(desk.window, u"ProfitYr"_s));
    Click(desk.window, u"ProfitYr"_s);
    QVERIFY(!Checked(desk.window, u"CurrentYr"_s));
    // No year analysed yet: this year.
    QCOMPARE(Text(desk.window, u"YearSelected"_s), u"1994"_s);

    // Stands in for an analysis of 1993 having been run; from here on the box refills with that
    // year instead of the current one.
    desk.state.Selection.AnalysisYear = 1993;
    Click(desk.window, u"CurrentYr"_s);
    Click(desk.window, u"SingleYr"_s);
    QCOMPARE(Text(desk.window, u"YearSelected"_s), u"1993"_s);
    // Focusing the year box while "current" is chosen goes back to a year.
    Click(desk.window, u"CurrentYr"_s);
    Find<MaskedEntryField>(desk.window, u"YearSelected"_s)->setFocus(Qt::OtherFocusReason);
    // The focus leads to the profit option, even though the single year option was the last one
    // chosen with a year.
    QVERIFY(Checked(desk.window, u"ProfitYr"_s));
    QVERIFY(!Checked(desk.window, u"CurrentYr"_s));
    VERIFY_SCRIPT(desk);
}

void TestYearAnalysisWindow::printVariantAsksForAnEmptyYearAndOffersCurrentPrices() {
    AnalysisDesk<PTAnalysis> desk;
    desk.CaptureRuns();
    QCOMPARE(desk.window.windowTitle(), u"Investment Analysis Print Options "_s);
    QCOMPARE(Find<QPushButton>(desk.window, u"Execute"_s)->text(), u"&Print Analysis"_s);
    // The year box empties itself as it takes the focus.
    Find<MaskedEntryField>(desk.window, u"YearSelected"_s)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(Text(desk.window, u"YearSelected"_s), QString());
    // The message has to be expected before Return is pressed, as the empty year is refused during
    // that key press.
    desk.ExpectMessage(
        {u"Enter Desired Year"_s, u"Year Input Error"_s, MessageStyle::IconInformation},
        MessageAnswer::OK);
    Press(Qt::Key_Return);
    QVERIFY(desk.runs.isEmpty());

    // Current prices before any year: no year yet.
    Click(desk.window, u"CurrentPrices"_s);
    QCOMPARE(Text(desk.window, u"YearSelected"_s), QString());
    Click(desk.window, u"Execute"_s);
    QCOMPARE(desk.modes, QStringList{u"CP"_s});
    QCOMPARE(desk.runs[0].Kind, SelectionKind::CurrentPrices);
    // Current prices need no year, so the run goes through with 0, the value that stands for no
    // year yet.
    QCOMPARE(desk.runs[0].AnalysisYear, 0);

    Click(desk.window, u"ProfitYr"_s);
    QVERIFY(!Checked(desk.window, u"CurrentPrices"_s));
    desk.EnterYear(u"1993"_s);
    Click(desk.window, u"Execute"_s);
    Click(desk.window, u"CurrentPrices"_s);
    Click(desk.window, u"Execute"_s);
    QCOMPARE(desk.modes, (QStringList{u"CP"_s, u"PY"_s, u"CP"_s}));
    // The third run is for current prices again, but now carries 1993, kept from the profit
    // analysis before it.
    QCOMPARE(desk.runs[2].AnalysisYear, 1993);
    VERIFY_SCRIPT(desk);
}

QTEST_MAIN(TestYearAnalysisWindow)
#include "test_year_analysis_window.moc"
