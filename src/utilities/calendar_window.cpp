// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar_window.h"

#include <QGridLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShowEvent>

#include "platform/platform.h"
#include "widgets/button_3d.h"
#include "widgets/caption_panel.h"
#include "widgets/twips.h"
#include "widgets/window_controls.h"
#include "widgets/window_placement.h"

// The title and the day names above the grid.
class CalendarHeader : public QWidget {
public:
    explicit CalendarHeader(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Pic2"));
        setFixedSize(TwipsToPixels(3015), TwipsToPixels(495));
    }
    QString title;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        // The header and the grid have the same fixed width and both divide it by 7.0, which keeps
        // each day name over its column. Changing one width or division alone would shift them
        // apart.
        const double column = width() / 7.0;
        // "Wed" is measured for all seven names: if it is wider than a column, every name is cut
        // to two letters, so the row never mixes lengths.
        const bool narrow = painter.fontMetrics().horizontalAdvance(QStringLiteral("Wed")) > column;
        const QStringList names = CalendarDayNames(narrow);
        const int half = height() / 2;
        painter.drawText(QRect(0, 0, width(), half), Qt::AlignCenter, title);
        for (int d = 0; d < 7; ++d)
            painter.drawText(QRectF(d * column, half, column, height() - half), Qt::AlignCenter,
                             names[d]);
    }
};

// The day grid; the selected day's cell is inverted.
class CalendarGrid : public QWidget {
public:
    explicit CalendarGrid(CalendarWindow& calendar) : QWidget(&calendar), m_calendar(calendar) {
        setObjectName(QStringLiteral("Pic"));
        setFixedSize(TwipsToPixels(3015), TwipsToPixels(2055));
    }

    // Takes column and row counted from 1, as the calendar functions return them; column 1, row 1
    // starts at the origin. The sizes stay fractional so that rounding does not add up across the
    // grid.
    QRectF CellRect(int column, int row) const {
        const double w = width() / 7.0;
        const double h = height() / 6.0;
        return {(column - 1) * w, (row - 1) * h, w, h};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The grid is drawn into an image first because the mark is an XOR on pixel values, and
        // the image gives it a known RGB format to work on. XOR with white turns the white cell
        // black and the red number cyan.
        QImage image(size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends this painter before the finished image is copied to the widget.
            QPainter painter(&image);
            painter.setPen(Qt::red);
            for (int x = 1; x < 7; ++x)
                painter.drawLine(QPointF(x * width() / 7.0, 0),
                                 QPointF(x * width() / 7.0, height()));
            for (int y = 1; y < 6; ++y)
                painter.drawLine(QPointF(0, y * height() / 6.0),
                                 QPointF(width(), y * height() / 6.0));
            const CalendarMonth month = m_calendar.Month();
            for (int day = 1; day <= month.days; ++day) {
                const int cell = CalendarCellOfDay(day, month);
                painter.drawText(CellRect(CalendarColumnOfCell(cell), CalendarRowOfCell(cell)),
                                 Qt::AlignCenter, QString::number(day));
            }
            // The mark inverts what is under it, so the number stays
            // readable and a second inversion would take it off again.
            const int marked = CalendarCellOfDay(m_calendar.SelectedDay(), month);
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            // The rectangle is drawn in by one pixel on each side to keep the inversion off the
            // red grid lines.
            painter.fillRect(CellRect(CalendarColumnOfCell(marked), CalendarRowOfCell(marked))
                                 .adjusted(1, 1, -1, -1),
                             Qt::white);
        }
        QPainter(this).drawImage(0, 0, image);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // Acts on the release, not the press, so a user who drags off the grid before letting go
        // selects nothing.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        // Scales the position to a column from 0 and adds 1: in a grid 210 pixels wide, x = 100
        // gives 3.33, cut to 3, so column 4. The caps below hold the result to the 7 columns and 6
        // rows that CalendarDayAt accepts.
        const int column = static_cast<int>(event->position().x() * 7 / width()) + 1;
        const int row = static_cast<int>(event->position().y() * 6 / height()) + 1;
        m_calendar.CellClicked(std::min(column, 7), std::min(row, 6));
    }

private:
    CalendarWindow& m_calendar;
};

CalendarWindow::CalendarWindow(ProgramState&, Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform) {
    setObjectName(QStringLiteral("Calendar"));
    setWindowTitle(QStringLiteral("Tallyport Calendar"));
    SetFixedDialogFlags(*this);
    setModal(true);
    BuildControls();
}

CalendarWindow::~CalendarWindow() = default;

void CalendarWindow::BuildControls() {
    SetBackground(this, QColor(0, 0, 128));
    m_pic2 = new CalendarHeader(this);
    m_pic = new CalendarGrid(*this);
    m_okay = CommandButton("okay", QStringLiteral("&Main Menu"), this, 735);
    m_today = CommandButton("Today", QStringLiteral("&Today"), this, 735);
    m_hScroll1 = new QScrollBar(Qt::Horizontal, this);
    m_hScroll1->setObjectName(QStringLiteral("HScroll1"));
    m_hScroll1->setRange(CalendarFirstYear, CalendarLastYear);
    m_hScroll1->setPageStep(10);
    m_hScroll2 = new QScrollBar(Qt::Horizontal, this);
    m_hScroll2->setObjectName(QStringLiteral("HScroll2"));
    m_hScroll2->setRange(1, 12);
    m_hScroll2->setPageStep(3);
    // Scroll bars take no focus by default; with this policy they can be reached with Tab and
    // moved with the arrow keys.
    for (QScrollBar* bar : {m_hScroll1, m_hScroll2}) {
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setFixedWidth(TwipsToPixels(3015));
    }
    auto* year = new CaptionPanel(this);
    year->setObjectName(QStringLiteral("Caption3d0"));
    year->setCaption(QStringLiteral("Year"));
    auto* month = new CaptionPanel(this);
    month->setObjectName(QStringLiteral("Caption3d1"));
    month->setCaption(QStringLiteral("Month"));

    // Connected only after the ranges are set: setRange moves a bar's value from 0 up to its
    // minimum, and that change must not count as the user choosing a year or month.
    connect(m_hScroll1, &QScrollBar::valueChanged, this, [this](int v) { YearChanged(v); });
    connect(m_hScroll2, &QScrollBar::valueChanged, this, [this](int v) { MonthChanged(v); });
    connect(m_today, &QPushButton::clicked, this, [this] { GoToToday(); });
    connect(m_okay, &QPushButton::clicked, this, [this] {
        // Set before done(), so that whoever reacts to the dialog's end already sees it. Leaving
        // the window any other way keeps it false.
        m_closedWithDate = true;
        done(QDialog::Accepted);
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_pic2, 0, 0);
    // The day grid spans two layout rows so that both buttons fit beside it.
    grid->addWidget(m_pic, 1, 0, 2, 1);
    grid->addWidget(m_okay, 1, 1, Qt::AlignTop);
    grid->addWidget(m_today, 2, 1, Qt::AlignTop);
    grid->addWidget(m_hScroll1, 3, 0);
    grid->addWidget(year, 3, 1);
    grid->addWidget(m_hScroll2, 4, 0);
    grid->addWidget(month, 4, 1);
    // Ties the dialog to the layout's preferred size, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

// Must run before the window is used: until ShowDate has filled in the date, the year, month and
// day are 0 and the title is empty. The size is settled before centring, which depends on it.
bool CalendarWindow::Load() {
    ShowDate(m_platform.Today());
    adjustSize();
    CentreOnScreen(*this);
    return true;
}

void CalendarWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_platform.SetPointer(Pointer::Normal);
}

// All three date fields are set before either bar moves, because each bar's change calls its
// handler at once and that handler redraws. Redraw clamps the day to the current month, so a day
// of 31 set while June was still the month would be cut to 30.
void CalendarWindow::ShowDate(const QDate& date) {
    // Matches the year bar's range, so the bar cannot hold a different year than m_year. A year
    // outside it shows as the nearest end, with month and day kept.
    m_year = std::clamp(date.year(), CalendarFirstYear, CalendarLastYear);
    m_month = date.month();
    m_day = date.day();
    // While this is set, the bars' handlers leave m_day alone; otherwise moving them would put the
    // selection on day 1.
    m_updating = true;
    m_hScroll1->setValue(m_year);
    m_hScroll2->setValue(m_month);
    m_updating = false;
    Redraw();
}

// A move by the user selects day 1 of the new month shown; a move made by ShowDate keeps the day
// it has just set.
void CalendarWindow::YearChanged(int year) {
    m_year = year;
    if (!m_updating)
        m_day = 1;
    Redraw();
}

void CalendarWindow::MonthChanged(int month) {
    m_month = month;
    if (!m_updating)
        m_day = 1;
    Redraw();
}

void CalendarWindow::GoToToday() {
    ShowDate(m_platform.Today());
}

// A click on an empty cell only beeps and leaves the selected day as it was.
void CalendarWindow::CellClicked(int column, int row) {
    const int day = CalendarDayAt(column, row, Month());
    if (day == 0) {
        m_platform.Beep();
        return;
    }
    m_day = day;
    Redraw();
}

QString CalendarWindow::Title() const {
    return m_pic2->title;
}

// The header gets its title pushed here, while the grid asks for month and day itself when it
// paints, so every change to the date must end in this call. The inner max keeps the clamp's upper
// bound at 1 or more when Month() reports no days, since std::clamp needs its bounds in order.
void CalendarWindow::Redraw() {
    // A day that the new month lacks (the 31st in June) falls back to the
    // month's last day, so the mark always sits on a day.
    m_day = std::clamp(m_day, 1, std::max(Month().days, 1));
    m_pic2->title = CalendarTitle(m_year, m_month);
    m_pic2->update();
    m_pic->update();
}
