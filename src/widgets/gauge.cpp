// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/gauge.h"

#include <QPainter>

#include "widgets/bevel_painting.h"

Gauge::Gauge(QWidget* parent) : QWidget(parent), m_fillColour(0, 0, 255) {}

// A minimum above the maximum pushes the maximum up with it: on 0 to 100, setMinimum(120) gives
// 120 to 120 and the value becomes 120.
void Gauge::setMinimum(int minimum) {
    setRange(minimum, qMax(minimum, m_maximum));
}

void Gauge::setMaximum(int maximum) {
    setRange(qMin(m_minimum, maximum), maximum);
}

void Gauge::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = qMax(minimum, maximum);
    // Needs both bounds already in order, since qBound requires minimum <= maximum.
    m_value = qBound(m_minimum, m_value, m_maximum);
    update();
}

void Gauge::setValue(int value) {
    // Clamped before the comparison, so repeated values beyond the range cause no further
    // repaints.
    value = qBound(m_minimum, value, m_maximum);
    if (value == m_value)
        return;
    m_value = value;
    update();
}

int Gauge::percent() const {
    if (m_maximum == m_minimum)
        return 0;
    // 100LL makes the product 64-bit. The division drops the fraction: 2 of 0 to 3 gives 66.
    return static_cast<int>(100LL * (m_value - m_minimum) / (m_maximum - m_minimum));
}

void Gauge::setFillColour(const QColor& colour) {
    m_fillColour = colour;
    update();
}

void Gauge::setFaceImage(const QPixmap& face) {
    m_face = face;
    update();
}

void Gauge::setOrientation(Qt::Orientation orientation) {
    m_orientation = orientation;
    update();
}

QSize Gauge::sizeHint() const {
    return m_orientation == Qt::Horizontal ? QSize(200, 24) : QSize(24, 200);
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (!m_face.isNull())
        painter.drawPixmap(rect(), m_face);
    // Leaves room for the 2-pixel bevel drawn last.
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    QRect filled = inside;
    const double share = m_maximum == m_minimum
                             ? 0.0
                             : static_cast<double>(m_value - m_minimum) / (m_maximum - m_minimum);
    if (m_orientation == Qt::Horizontal) {
        filled.setWidth(qRound(inside.width() * share));
    } else {
        const int height = qRound(inside.height() * share);
        // QRect::bottom() is the last row inside, hence the + 1. In a widget 200 high, bottom is
        // 197; a quarter share fills 49 rows, from 149 to 197.
        filled.setTop(inside.bottom() - height + 1);
    }
    painter.fillRect(filled, m_fillColour);
    Bevel3D::Draw(painter, rect(), 2, false);
}
