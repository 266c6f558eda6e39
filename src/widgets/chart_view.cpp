// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/chart_view.h"

#include <QPainter>

#include "widgets/chart_painting.h"

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background before paintEvent, so PaintChart has to cover the whole
    // of rect() or earlier content stays visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::SetModel(const ChartModel& model) {
    m_model = model;
    update();
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintChart(painter, QRectF(rect()), m_model);
}
