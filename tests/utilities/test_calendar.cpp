// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QScrollBar>

#include "desk.h"
#include "platform/scripted_platform.h"
#include "utilities/calendar_figures.h"
#include "utilities/calendar_window.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Checks the calendar's month arithmetic as pure functions first, then the window that uses it.
// The table-driven test maps days to cells and back for months that strain the grid, and another
// pins titles and weekday names. The last test scripts a desk whose clock stands at 23 December
// 2026, loads the window and works its scroll bars, grid and buttons. The steps there build on one
// another, since the month, the selected day and the beep count carry over.
class TestCalendar : public QObject {
    Q_OBJECT

private slots:
    void monthLayout_data();
    void monthLayout();
    void titlesAndNames();
    void scrollingAndClicking();
};

void TestCalendar::monthLayout_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("lastRow");
    // Six empty cells come before 1 August, so the 31st falls in cell 6 + 31 = 37, which is row 6,
    // column 2.
    QTest::newRow("starts on Saturday with 31 days: six rows") << 2026 << 8 << 6 << 31 << 6;
    // The other extreme: with offset 0 and 28 days the month fills four rows exactly, so a row
    // count that rounds up wrongly would give 5.
    QTest::newRow("starts on Sunday") << 2026 << 2 << 0 << 28 << 4;
    QTest::newRow("leap February") << 2024 << 2 << 4 << 29 << 5;
    QTest::newRow("first month of the range") << 1753 << 1 << 1 << 31 << 5;
}

void TestCalendar::monthLayout() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, offset);
    QFETCH(int, days);
    QFETCH(int, lastRow);
    const CalendarMonth layout = CalendarMonthOf(year, month);
    QCOMPARE(layout.offset, offset);
    QCOMPARE(layout.days, days);
    QCOMPARE(CalendarRowOfCell(CalendarCellOfDay(days, layout)), lastRow);
    QCOMPARE(CalendarDayAt(offset + 1, 1, layout), 1);
    const int lastCell = CalendarCellOfDay(days, layout);
    QCOMPARE(CalendarDayAt(CalendarColumnOfCell(lastCell), lastRow, layout), days);
    // The cells around the month are empty.
    if (offset > 0)
        QCOMPARE(CalendarDayAt(offset, 1, layout), 0);
    // The bottom right cell is number 42. The four months end in cells 37, 28, 33 and 32, so each
    // row of the table expects 0 here.
    QCOMPARE(CalendarDayAt(7, 6, layout), lastCell == 42 ? days : 0);
}

void TestCalendar::titlesAndNames() {
    QCOMPARE(CalendarTitle(2026, 12), u"December, 2026"_s);
    // A month number past 12 yields question marks in place of a name, and the year still follows.
    QCOMPARE(CalendarTitle(2026, 13), u"???, 2026"_s);
    QCOMPARE(CalendarDayNames(false).at(3), u"Wed"_s);
    QCOMPARE(CalendarDayNames(true).at(3), u"We"_s);
}

void TestCalendar::scrollingAndClicking() {
    Desk desk(QDateTime(QDate(2026, 12, 23), QTime(9, 0)));
    CalendarWindow form(desk.state, desk.platform);
    QVERIFY(form.Load());
    Drive(desk.platform, form, [&] {
        QCOMPARE(form.windowTitle(), u"Tallyport Calendar"_s);
        QCOMPARE(form.Title(), CalendarTitle(2026, 12));
        QCOMPARE(form.SelectedDay(), 23);
        auto* years = Find<QScrollBar>(form, u"HScroll1"_s);
        auto* months = Find<QScrollBar>(form, u"HScroll2"_s);
        QCOMPARE((QList<int>{years->minimum(), years->maximum(), years->pageStep(),
                             months->minimum(), months->maximum(), months->pageStep()}),
                 (QList<int>{1753, 2077, 10, 1, 12, 3}));
        // Another month starts on its first day.
        months->setValue(8);
        QCOMPARE(form.Title(), CalendarTitle(2026, 8));
        QCOMPARE(form.SelectedDay(), 1);
        // A click on the 31st (column 2, row 6), then on an empty cell.
        QWidget* grid = Find<QWidget>(form, u"Pic"_s);
        // Column and row count from 1 over a grid of 7 by 6. The middle of column 2 lies at 3/14
        // of the width, the middle of row 6 at 11/12 of the height.
        auto centre = [&](int column, int row) {
            return QPoint((2 * column - 1) * grid->width() / 14,
                          (2 * row - 1) * grid->height() / 12);
        };
        QTest::mouseClick(grid, Qt::LeftButton, {}, centre(2, 6));
        QCOMPARE(form.SelectedDay(), 31);
        // August 2026 begins in column 7, so cell (1, 1) has no day. The click must leave the 31st
        // selected and sound one beep.
        QTest::mouseClick(grid, Qt::LeftButton, {}, centre(1, 1));
        QCOMPARE(form.SelectedDay(), 31);
        QCOMPARE(desk.platform.Beeps(), 1);
        // A change of year keeps August but moves the selection to the 1st, as a change of month
        // does.
        years->setValue(2030);
        QCOMPARE(form.SelectedDate(), QDate(2030, 8, 1));
        Click(form, u"Today"_s);
        QCOMPARE(form.SelectedDate(), QDate(2026, 12, 23));
        // Today must also move the month scroll bar, or bar and title would disagree.
        QCOMPARE(months->value(), 12);
        Click(form, u"okay"_s);
        QVERIFY(form.ClosedWithDate());
    });
    VERIFY_SCRIPT(desk);
}

QTEST_MAIN(TestCalendar)
#include "test_calendar.moc"
