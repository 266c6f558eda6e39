// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QStringList>

#include "widgets/chart_model.h"

class QFontMetricsF;
class QPainter;

// Draws the chart into area with whatever the painter draws on: the graph
// window, a printer page, an image, SVG or a Windows metafile. Only plain
// pens, brushes (solid or Qt's patterns), polygons, rectangles, lines and
// text are used, so every one of those outputs shows the same chart. Sizes of
// text and lines follow the area, so a printer page gets the proportions of
// the window.
void PaintChart(QPainter& painter, const QRectF& area, const ChartModel& model);

// A point's label under its slot of the given width: whole words, as many
// lines as it needs up to PointLabelLines; when it needs more, the last line
// ends after the last word that fits with an ellipsis. A single word wider
// than the slot is cut with the ellipsis.
inline constexpr int PointLabelLines = 3;
QStringList FitPointLabel(const QString& label, const QFontMetricsF& metrics, double width);

// The chart as a picture of the given size.
QImage ChartImage(const ChartModel& model, QSize size);
// The chart as an SVG document of the given size in pixels.
QByteArray ChartSvg(const ChartModel& model, QSize size, const QString& title);
