/*
 * Animates the kaleidoscope on an off-screen image. Each timer tick steps m_picture and draws its
 * lines onto m_canvas, and paintEvent only copies that image to the window. Restart replaces both
 * together, so that picture and canvas belong to the same window size.
 */
#include "graphic_demo_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/platform.h"

GraphicDemo::GraphicDemo(ProgramState&, Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform) {
    setObjectName(QStringLiteral("GraphicDemo"));
    setWindowTitle(QStringLiteral("Graphic Demo"));
    setModal(true);
    // Qt need not clear the window before a paint, since the canvas covers it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(1);
    connect(&m_timer1, &QTimer::timeout, this, [this] { Tick(); });
}

GraphicDemo::~GraphicDemo() = default;

bool GraphicDemo::Load() {
    setWindowState(windowState() | Qt::WindowMaximized);
    Restart();
    return true;
}

void GraphicDemo::Restart() {
    m_picture = StartKaleidoscope([this] { return m_platform.Random(); });
    // At least one pixel each way, as a painter cannot work on an empty image.
    m_canvas = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_canvas.fill(QColor::fromRgb(PcPaletteColour(m_picture.background)));
    update();
}

void GraphicDemo::Tick() {
    StepKaleidoscope(m_picture, [this] { return m_platform.Random(); });
    // The canvas is not cleared between ticks, so the lines leave trails until the next Restart.
    QPainter painter(&m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // (-bound, -bound) to (bound, bound) over the whole window.
    painter.translate(m_canvas.width() / 2.0, m_canvas.height() / 2.0);
    painter.scale(m_canvas.width() / (2.0 * DemoBound), m_canvas.height() / (2.0 * DemoBound));
    for (const DemoLine& line : m_picture.lines) {
        // Width 0 makes a cosmetic pen, one pixel wide whatever the scaling.
        painter.setPen(QPen(QColor::fromRgb(PcPaletteColour(line.colour)), 0));
        for (const QLineF& mirrored : MirroredLines(line))
            painter.drawLine(mirrored);
    }
    update();
}

void GraphicDemo::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, m_canvas);
}

void GraphicDemo::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Restart();
}

void GraphicDemo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_timer1.start();
}

// Closing by key or mouse hides the dialog too, so the timer stops here in that case as well.
void GraphicDemo::hideEvent(QHideEvent* event) {
    m_timer1.stop();
    QDialog::hideEvent(event);
}

void GraphicDemo::mousePressEvent(QMouseEvent*) {
    done(QDialog::Accepted);
}

void GraphicDemo::keyPressEvent(QKeyEvent*) {
    done(QDialog::Accepted);
}
