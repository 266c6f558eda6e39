// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>

#include "utilities/calendar_figures.h"

class Button3D;
class CalendarGrid;
class CalendarHeader;
class Platform;
class QScrollBar;
struct ProgramState;

// The monthly calendar: one month's days in a grid with the selected day
// marked; the scroll bars move by year and month, "&Today" comes back to
// today, and a click on a day selects it.
class CalendarWindow : public QDialog {
    Q_OBJECT

public:
    CalendarWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~CalendarWindow() override;

    bool Load();
    QDate SelectedDate() const { return QDate(m_year, m_month, m_day); }
    CalendarMonth Month() const { return CalendarMonthOf(m_year, m_month); }
    int SelectedDay() const { return m_day; }
    // The title above the day names: "December, 2026".
    QString Title() const;
    // Whether the window was left with "&Main Menu", which keeps the date.
    bool ClosedWithDate() const { return m_closedWithDate; }

    // A click in the day grid's column and row (from 1).
    void CellClicked(int column, int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ShowDate(const QDate& date);
    void YearChanged(int year);
    void MonthChanged(int month);
    void GoToToday();
    void Redraw();

    Platform& m_platform;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    bool m_updating = false;
    bool m_closedWithDate = false;
    CalendarHeader* m_pic2 = nullptr;
    CalendarGrid* m_pic = nullptr;
    QScrollBar* m_hScroll1 = nullptr;
    QScrollBar* m_hScroll2 = nullptr;
    Button3D* m_okay = nullptr;
    Button3D* m_today = nullptr;
};
