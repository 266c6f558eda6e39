// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/progress_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/bevel_painting.h"

// Keeps a caption, a percentage and three colours, and paints them as a bevelled panel with a bar
// growing behind the text. The setters store a value and schedule a repaint; paintEvent() works
// out the bar and the fallback colours from the stored values each time.
ProgressPanel::ProgressPanel(QWidget* parent) : QWidget(parent), m_fillColour(0, 0, 128) {}

void ProgressPanel::setCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void ProgressPanel::setPercent(int percent) {
    // Clamped before the comparison, so 120 on a full panel counts as no change and causes no
    // repaint.
    percent = qBound(0, percent, 100);
    if (percent == m_percent)
        return;
    m_percent = percent;
    update();
}

void ProgressPanel::setFillColour(const QColor& colour) {
    m_fillColour = colour;
    update();
}

void ProgressPanel::setTextColour(const QColor& colour) {
    m_textColour = colour;
    update();
}

void ProgressPanel::setBackgroundColour(const QColor& colour) {
    m_backgroundColour = colour;
    update();
}

QSize ProgressPanel::sizeHint() const {
    // Less the 2-pixel bevel on both sides, the extra 16 and 10 leave the caption 6 pixels left
    // and right and 3 above and below.
    return fontMetrics().size(Qt::TextSingleLine, m_caption) + QSize(16, 10);
}

void ProgressPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background =
        m_backgroundColour.isValid() ? m_backgroundColour : palette().color(QPalette::Button);
    painter.fillRect(rect(), background);
    Bevel3D::Draw(painter, rect(), 2, false);

    const QRect inside = rect().adjusted(2, 2, -2, -2);
    QRect filled = inside;
    // Multiplied before dividing, as the division is in integers: 150 pixels at 33 percent give
    // 49.
    filled.setWidth(inside.width() * m_percent / 100);
    painter.fillRect(filled, m_fillColour);

    // The caption is drawn in the text colour over the empty part and in the
    // background colour over the bar, so it stays readable as the bar grows.
    const QColor text =
        m_textColour.isValid() ? m_textColour : palette().color(QPalette::WindowText);
    painter.setPen(text);
    painter.drawText(inside, Qt::AlignCenter, m_caption);
    painter.save();
    // Both passes draw the caption at the same place; the clip confines the second to the bar. At
    // 0 percent the clip is empty and only the first pass shows.
    painter.setClipRect(filled);
    painter.setPen(background);
    painter.drawText(inside, Qt::AlignCenter, m_caption);
    painter.restore();
}

void ProgressPanel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the panel and released outside it does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
