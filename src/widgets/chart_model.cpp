// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/chart_model.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

// Turns the raw numbers of a chart into what the painter needs: point count, colours, brushes, a
// rounded value axis, tick texts and a fitted line. The functions share no mutable state and can
// be called in any order. For an axis, RoundAxisScale picks the range and step, Steps counts its
// intervals, and AxisTickText formats each tick from that same step. The longest set decides the
// point count, and ValueAt in the painter reads zero where a shorter set ends.
int ChartModel::PointCount() const {
    int count = 0;
    for (const ChartSet& set : sets)
        count = std::max(count, int(set.values.size()));
    return count;
}

QColor PaletteColour(int index) {
    // Order matters: SetColour flips bit 3 of an index to get a dark or light twin, so twins stay
    // eight apart (1 and 9 are the blues).
    static const std::array<QRgb, 16> palette = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    if (index < 0 || index >= int(palette.size()))
        return QColor(palette[0]);
    return QColor(palette[size_t(index)]);
}

Qt::BrushStyle PatternBrush(int pattern) {
    // Lines first, then the dot densities from light to dark, so neighbouring
    // bars look different; the last two repeat the diagonals at other densities.
    static const std::array<Qt::BrushStyle, LastFillPattern - FirstFillPattern + 1> styles = {
        Qt::BDiagPattern,  Qt::FDiagPattern,  Qt::CrossPattern,  Qt::DiagCrossPattern,
        Qt::HorPattern,    Qt::VerPattern,    Qt::Dense6Pattern, Qt::Dense4Pattern,
        Qt::Dense7Pattern, Qt::Dense3Pattern, Qt::Dense5Pattern, Qt::Dense2Pattern,
        Qt::Dense1Pattern, Qt::BDiagPattern,  Qt::FDiagPattern,
    };
    if (pattern < FirstFillPattern || pattern > LastFillPattern)
        return Qt::SolidPattern;
    return styles[size_t(pattern - FirstFillPattern)];
}

int AxisScale::Steps() const {
    // Rounded, not truncated, since a quotient such as 4.9999999 would lose the last tick.
    return step > 0 ? int(std::lround((high - low) / step)) : 0;
}

AxisScale RoundAxisScale(double low, double high, int maxSteps) {
    maxSteps = std::max(1, maxSteps);
    if (!std::isfinite(low) || !std::isfinite(high))
        return {};
    if (low > high)
        std::swap(low, high);
    if (low > 0)
        low = 0;
    if (high < 0)
        high = 0;
    if (high - low <= 0) {
        // Nothing but zeros: a unit axis.
        return {0, 1, 0.2};
    }
    // For 0 to 37 in 8 steps, rough is 4.625 and power 1; steps 1 and 2 need too many intervals, 5
    // gives 0 to 40 in exactly 8.
    const double rough = (high - low) / maxSteps;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Rounding both ends outward can add an interval, so 10 may still fail: -4.2 to 75 in 8 steps
    // needs 20.
    for (const double factor : {1.0, 2.0, 5.0, 10.0, 20.0}) {
        const double step = factor * power;
        const double axisLow = std::floor(low / step + 1e-9) * step;
        const double axisHigh = std::ceil(high / step - 1e-9) * step;
        if ((axisHigh - axisLow) / step <= maxSteps + 1e-9)
            return {axisLow, axisHigh, step};
    }
    return {low, high, (high - low) / maxSteps};
}

QString AxisTickText(double value, double step) {
    int decimals = 0;
    // Step 0.25 gives two decimals. The tolerance absorbs binary error in the scaled step.
    while (decimals < 4 && std::abs(step * std::pow(10.0, decimals) -
                                    std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    if (std::abs(value) < step * 1e-6)
        value = 0; // no "-0"
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', decimals);
}

FittedLine BestFit(const QList<double>& values) {
    const qsizetype n = values.size();
    if (n == 0)
        return {};
    // A single point would make the slope's divisor zero.
    if (n == 1)
        return {values.front(), 0};
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double x = double(i);
        sumX += x;
        sumY += values[i];
        sumXY += x * values[i];
        sumXX += x * x;
    }
    // Values 1, 3, 5 give (3 x 13 - 3 x 9) / (3 x 5 - 9) = 2, and intercept 1.
    const double slope = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
    return {(sumY - slope * sumX) / n, slope};
}
