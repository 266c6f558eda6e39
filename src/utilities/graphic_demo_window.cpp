// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphic_demo_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/platform.h"

// Shows the animated kaleidoscope in a maximised dialog. A timer steps the picture and draws its
// lines onto an image kept between ticks, and painting copies that image to the window. Showing
// and hiding the window start and stop the timer, and a resize begins afresh with an image of the
// new size.
GraphicDemoWindow::GraphicDemoWindow(ProgramState&, Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform) {
    setObjectName(QStringLiteral("GraphicDemo"));
    setWindowTitle(QStringLiteral("Graphic Demo"));
    setModal(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(1);
    connect(&m_timer1, &QTimer::timeout, this, [this] { Tick(); });
}

GraphicDemoWindow::~GraphicDemoWindow() = default;

bool GraphicDemoWindow::Load() {
    setWindowState(windowState() | Qt::WindowMaximized);
    Restart();
    return true;
}

void GraphicDemoWindow::Restart() {
    m_picture = StartKaleidoscope([this] { return m_platform.Random(); });
    // At least one pixel each way, because a QPainter can't draw on an empty image.
    m_canvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_canvas.fill(QColor::fromRgb(PcPaletteColour(m_picture.background)));
    update();
}

// Nothing is erased first, so the lines of earlier ticks stay and build up the pattern.
void GraphicDemoWindow::Tick() {
    StepKaleidoscope(m_picture, [this] { return m_platform.Random(); });
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // (-bound, -bound) to (bound, bound) over the whole window.
    painter.translate(m_canvas.width() / 2.0, m_canvas.height() / 2.0);
    // A canvas 1200 pixels wide gives 2 pixels a unit. Width and height scale separately, so the
    // figure stretches with the window.
    painter.scale(m_canvas.width() / (2.0 * DemoBound), m_canvas.height() / (2.0 * DemoBound));
    for (const DemoLine& line : m_picture.lines) {
        // Width 0 is a cosmetic pen: one pixel wide whatever the scale.
        painter.setPen(QPen(QColor::fromRgb(PcPaletteColour(line.colour)), 0));
        for (const QLineF& mirrored : MirroredLines(line))
            painter.drawLine(mirrored);
    }
    update();
}

void GraphicDemoWindow::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, m_canvas);
}

void GraphicDemoWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Restart();
}

void GraphicDemoWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_timer1.start();
}

void GraphicDemoWindow::hideEvent(QHideEvent* event) {
    m_timer1.stop();
    QDialog::hideEvent(event);
}

void GraphicDemoWindow::mousePressEvent(QMouseEvent*) {
    done(QDialog::Accepted);
}

void GraphicDemoWindow::keyPressEvent(QKeyEvent*) {
    done(QDialog::Accepted);
}
