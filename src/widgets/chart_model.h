// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

// What the graph control draws: one or two sets of values over the same
// points, the point labels, titles, legend, colours and fill patterns. The
// model knows nothing of where it is drawn; PaintChart (chart_painting.h)
// draws it on the screen, a printer page, an image, SVG or a metafile alike.

enum class ChartType { Bar2D, Bar3D, Line, Area };
// How the sets of a 3-D bar graph stand: side by side along the category axis,
// or one behind the other in depth.
enum class BarCluster { Horizontal, Vertical };
// Areas stacked on each other, each set from zero, or as shares of 100 %.
enum class AreaStyle { Stacked, Values, Percentage };

struct LineStatistics {
    bool mean = false;
    bool bestFit = false;
    bool minMax = false;
    bool operator==(const LineStatistics&) const = default;
};

struct ChartSet {
    QString legend;       // empty: the set has no legend entry
    int colour = 1;       // index into the 16-colour palette
    QList<double> values; // one per point
};

// The fill patterns the graph offers per point: 16 to 30.
constexpr int FirstFillPattern = 16;
constexpr int LastFillPattern = 30;

struct ChartModel {
    ChartType type = ChartType::Bar3D;
    BarCluster cluster = BarCluster::Horizontal;
    AreaStyle areaStyle = AreaStyle::Stacked;
    LineStatistics statistics;
    QString title;
    QString bottomTitle;
    QList<ChartSet> sets;
    // One per point; an empty label leaves the point unlabelled.
    QStringList labels;
    // False: only the value axis is labelled (many points).
    bool labelPoints = true;
    // Fill pattern of each point (16..30); empty: solid fills.
    QList<int> patterns;
    int background = 15; // palette index
    int foreground = 0;  // palette index of titles, labels and axes
    // Off: black on white, the sets told apart by hatching.
    bool colourDisplay = true;

    int PointCount() const;
};

// Colour index 0..15 of the standard 16-colour palette (0 black, 1 blue, ...
// 15 white); an index outside it gives black.
QColor PaletteColour(int index);

// The Qt brush of a fill pattern 16..30; anything else is a solid fill.
Qt::BrushStyle PatternBrush(int pattern);

// Round steps for a value axis running over [low, high]: the axis ends on
// multiples of the step, which is 1, 2 or 5 times a power of ten, and has at
// most maxSteps steps. Zero always lies on the axis when the values are all
// of one sign. An empty range gets a unit axis around its value.
struct AxisScale {
    double low = 0;
    double high = 1;
    double step = 1;
    int Steps() const;
};
AxisScale RoundAxisScale(double low, double high, int maxSteps = 8);

// The text of a tick value: thousands separated, as many decimals as the
// step needs (at most four).
QString AxisTickText(double value, double step);

// The straight line through the values fitted by least squares: value at
// point i = intercept + slope x i.
struct FittedLine {
    double intercept = 0;
    double slope = 0;
};
FittedLine BestFit(const QList<double>& values);
