// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/chart_painting.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Everything a paint needs once the area is known.
struct Frame {
    QColor background;
    QColor foreground;
    QColor grid;
    QFont titleFont;
    QFont textFont;
    QFont smallFont;
    bool monochrome = false;
    double line = 1; // width of a thin line
    QRectF plot;     // the front plane of the values
    QPointF depth;   // offset of the back plane (3-D bars), up and to the right
    AxisScale scale;
};

QColor Mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

bool HasLegend(const ChartModel& model) {
    return std::any_of(model.sets.begin(), model.sets.end(),
                       [](const ChartSet& set) { return !set.legend.isEmpty(); });
}

bool HasPointLabels(const ChartModel& model) {
    return model.labelPoints &&
           std::any_of(model.labels.begin(), model.labels.end(),
                       [](const QString& label) { return !label.trimmed().isEmpty(); });
}

double ValueAt(const ChartSet& set, int point) {
    return point < set.values.size() ? set.values[point] : 0.0;
}

// The value of each set at each point as the areas stack it: the top edge of
// set s at point k.
QList<QList<double>> AreaTops(const ChartModel& model) {
    const int points = model.PointCount();
    QList<QList<double>> tops(model.sets.size(), QList<double>(points, 0.0));
    for (int k = 0; k < points; ++k) {
        double total = 0;
        for (const ChartSet& set : model.sets)
            total += std::abs(ValueAt(set, k));
        double running = 0;
        for (qsizetype s = 0; s < model.sets.size(); ++s) {
            const double value = ValueAt(model.sets[s], int(k));
            switch (model.areaStyle) {
            case AreaStyle::Stacked:
                running += value;
                tops[s][k] = running;
                break;
            case AreaStyle::Values:
                tops[s][k] = value;
                break;
            case AreaStyle::Percentage:
                running += total > 0 ? 100.0 * std::abs(value) / total : 0.0;
                tops[s][k] = running;
                break;
            }
        }
    }
    return tops;
}

// The lowest and highest value the chart has to show.
std::pair<double, double> ValueRange(const ChartModel& model) {
    double low = 0, high = 0;
    auto take = [&](double v) {
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    if (model.type == ChartType::Area) {
        if (model.areaStyle == AreaStyle::Percentage)
            return {0, 100};
        for (const QList<double>& tops : AreaTops(model))
            for (double v : tops)
                take(v);
        return {low, high};
    }
    for (const ChartSet& set : model.sets) {
        for (double v : set.values)
            take(v);
        if (model.type == ChartType::Line && model.statistics.bestFit && !set.values.isEmpty()) {
            const FittedLine fit = BestFit(set.values);
            take(fit.intercept);
            take(fit.intercept + fit.slope * double(set.values.size() - 1));
        }
    }
    return {low, high};
}

QColor SetColour(const ChartModel& model, const Frame& frame, int set) {
    if (!model.colourDisplay)
        return frame.foreground;
    // A set in the background's colour takes its light or dark twin, so its
    // bars do not vanish (blue bars on the dark blue background).
    int colour = model.sets[set].colour;
    if (colour == model.background)
        colour ^= 8;
    return PaletteColour(colour);
}

// The fill of set s at point k: its colour (black when monochrome) and the
// pattern of the point, or of the set when monochrome without patterns.
Qt::BrushStyle FillStyle(const ChartModel& model, int set, int point) {
    if (point < model.patterns.size())
        return PatternBrush(model.patterns[point]);
    if (!model.colourDisplay)
        return set == 0 ? Qt::BDiagPattern : Qt::CrossPattern;
    return Qt::SolidPattern;
}

// Fills a shape in the colour and style. A pattern lies over a pale tint of
// its colour (white when monochrome): a pattern alone would let the grid
// show through, and over the background it could vanish.
void FillShape(QPainter& painter, const Frame& frame, const QPolygonF& shape, const QColor& colour,
               Qt::BrushStyle style) {
    painter.setPen(Qt::NoPen);
    if (style != Qt::SolidPattern) {
        painter.setBrush(frame.monochrome ? QColor(Qt::white) : Mix(colour, Qt::white, 0.75));
        painter.drawPolygon(shape);
    }
    painter.setBrush(QBrush(colour, style));
    painter.drawPolygon(shape);
}

void Outline(QPainter& painter, const Frame& frame, const QPolygonF& shape, const QColor& colour) {
    painter.setPen(QPen(colour, frame.line));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(shape);
}

double YOf(const Frame& frame, double value) {
    const double span = frame.scale.high - frame.scale.low;
    return frame.plot.bottom() - (value - frame.scale.low) / span * frame.plot.height();
}

double SlotWidth(const Frame& frame, int points) {
    return frame.plot.width() / std::max(1, points);
}

double SlotCentre(const Frame& frame, int points, int point) {
    return frame.plot.left() + SlotWidth(frame, points) * (point + 0.5);
}

void DrawTitles(QPainter& painter, const QRectF& area, const ChartModel& model, const Frame& frame,
                QRectF& rest) {
    const double pad = area.height() * 0.02;
    painter.setPen(frame.foreground);
    if (!model.title.isEmpty()) {
        painter.setFont(frame.titleFont);
        const double height = QFontMetricsF(frame.titleFont, painter.device()).height() * 1.6;
        painter.drawText(QRectF(rest.left(), rest.top() + pad, rest.width(), height),
                         Qt::AlignCenter | Qt::TextSingleLine, model.title);
        rest.setTop(rest.top() + pad + height);
    }
    if (!model.bottomTitle.isEmpty()) {
        painter.setFont(frame.textFont);
        const double height = QFontMetricsF(frame.textFont, painter.device()).height() * 1.6;
        painter.drawText(QRectF(rest.left(), rest.bottom() - pad - height, rest.width(), height),
                         Qt::AlignCenter | Qt::TextSingleLine, model.bottomTitle);
        rest.setBottom(rest.bottom() - pad - height);
    }
}

void DrawLegend(QPainter& painter, const ChartModel& model, const Frame& frame, QRectF& rest) {
    if (!HasLegend(model))
        return;
    const QFontMetricsF metrics(frame.textFont, painter.device());
    const double swatch = metrics.height();
    double textWidth = 0;
    for (const ChartSet& set : model.sets)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(set.legend));
    const double pad = swatch * 0.6;
    const double width = pad + swatch + pad + textWidth + pad;
    const double rowHeight = swatch * 1.6;
    const double height = pad + rowHeight * double(model.sets.size()) + pad - (rowHeight - swatch);
    const QRectF box(rest.right() - width, rest.center().y() - height / 2, width, height);

    painter.setPen(QPen(frame.foreground, frame.line));
    painter.setBrush(frame.background);
    painter.drawRect(box);
    painter.setFont(frame.textFont);
    for (qsizetype s = 0; s < model.sets.size(); ++s) {
        const QRectF swatchBox(box.left() + pad, box.top() + pad + rowHeight * double(s), swatch,
                               swatch);
        const QPolygonF shape(swatchBox);
        FillShape(painter, frame, shape, SetColour(model, frame, int(s)),
                  FillStyle(model, int(s), int(model.patterns.size())));
        Outline(painter, frame, shape, frame.foreground);
        painter.setPen(frame.foreground);
        painter.drawText(
            QRectF(swatchBox.right() + pad, swatchBox.top() - swatch, textWidth + pad, swatch * 3),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, model.sets[s].legend);
    }
    rest.setRight(box.left() - pad * 2);
}

void DrawValueAxis(QPainter& painter, const ChartModel& model, const Frame& frame) {
    const bool percent = model.type == ChartType::Area && model.areaStyle == AreaStyle::Percentage;
    painter.setFont(frame.smallFont);
    const QFontMetricsF metrics(frame.smallFont, painter.device());
    const int steps = frame.scale.Steps();
    QPen gridPen(frame.grid, frame.line);
    if (!model.colourDisplay)
        gridPen.setStyle(Qt::DotLine);
    for (int i = 0; i <= steps; ++i) {
        const double value = frame.scale.low + frame.scale.step * i;
        const double y = YOf(frame, value);
        // The grid lies on the back wall; a 3-D chart's left wall joins it to
        // the axis.
        painter.setPen(gridPen);
        const QPointF back = frame.depth;
        painter.drawLine(QPointF(frame.plot.left(), y) + back,
                         QPointF(frame.plot.right(), y) + back);
        if (!back.isNull())
            painter.drawLine(QPointF(frame.plot.left(), y), QPointF(frame.plot.left(), y) + back);
        painter.setPen(frame.foreground);
        QString text = AxisTickText(value, frame.scale.step);
        if (percent)
            text += u'%';
        const double width = metrics.horizontalAdvance(text);
        painter.drawText(QRectF(frame.plot.left() - width - metrics.height() * 0.6,
                                y - metrics.height(), width, metrics.height() * 2),
                         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter.setPen(QPen(frame.foreground, frame.line));
    painter.drawLine(frame.plot.topLeft(), frame.plot.bottomLeft());
    if (!frame.depth.isNull()) {
        painter.drawLine(frame.plot.topLeft() + frame.depth, frame.plot.bottomLeft() + frame.depth);
        painter.drawLine(frame.plot.bottomLeft(), frame.plot.bottomLeft() + frame.depth);
    }
}

void DrawBaseline(QPainter& painter, const Frame& frame) {
    const double zero = YOf(frame, 0);
    painter.setPen(QPen(frame.foreground, frame.line));
    painter.drawLine(QPointF(frame.plot.left(), zero), QPointF(frame.plot.right(), zero));
    if (!frame.depth.isNull()) {
        painter.drawLine(QPointF(frame.plot.right(), zero),
                         QPointF(frame.plot.right(), zero) + frame.depth);
        painter.drawLine(QPointF(frame.plot.left(), zero) + frame.depth,
                         QPointF(frame.plot.right(), zero) + frame.depth);
    }
}

void DrawPointLabels(QPainter& painter, const ChartModel& model, const Frame& frame,
                     double labelTop) {
    if (!HasPointLabels(model))
        return;
    const int points = model.PointCount();
    const double slot = SlotWidth(frame, points);
    const QFontMetricsF metrics(frame.smallFont, painter.device());
    painter.setFont(frame.smallFont);
    painter.setPen(frame.foreground);
    for (int k = 0; k < points && k < model.labels.size(); ++k) {
        const QString label = model.labels[k];
        if (label.trimmed().isEmpty())
            continue;
        const QRectF box(SlotCentre(frame, points, k) - slot / 2, labelTop, slot,
                         metrics.height() * PointLabelLines);
        // A little room between the labels of neighbouring bars.
        const double room = std::max(1.0, slot - metrics.averageCharWidth() * 0.6);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop,
                         FitPointLabel(label, metrics, room).join(u'\n'));
    }
}

// One bar: its front face, and in 3-D its top and side faces going back by
// depth.
void DrawBar(QPainter& painter, const Frame& frame, const QRectF& front, QPointF depth,
             const QColor& colour, Qt::BrushStyle style, const QColor& edge) {
    const QRectF bar = front.normalized();
    if (!depth.isNull()) {
        const QPolygonF top(
            {bar.topLeft(), bar.topLeft() + depth, bar.topRight() + depth, bar.topRight()});
        const QPolygonF side(
            {bar.topRight(), bar.topRight() + depth, bar.bottomRight() + depth, bar.bottomRight()});
        FillShape(painter, frame, side, colour.darker(150), style);
        Outline(painter, frame, side, edge);
        FillShape(painter, frame, top, colour.lighter(140), style);
        Outline(painter, frame, top, edge);
    }
    const QPolygonF face(bar);
    FillShape(painter, frame, face, colour, style);
    Outline(painter, frame, face, edge);
}

// The faces of one kind (the sides, the tops or the fronts) of a set's
// narrow bars, drawn together: the pen and each brush are set once and each
// face is filled and outlined in one call, without antialiasing, which on
// bars a few pixels wide only blurs them into their outlines. An outline
// under 1.5 pixels is drawn one pixel wide, as the metafile rounds it: a
// wider line without antialiasing is filled as a shape of its own, which
// costs more than the bars. Sides, then tops, then fronts cover each other
// as they do bar by bar (no face of a bar reaches the next bar's side), so
// the chart looks as if each bar were drawn on its own, and each face is
// still a polygon of its own on a printer page or in a metafile.
struct Face {
    QPolygonF shape;
    Qt::BrushStyle style;
};

void DrawFaces(QPainter& painter, const Frame& frame, const QList<Face>& faces,
               const QColor& colour, const QColor& edge) {
    QList<Qt::BrushStyle> styles;
    for (const Face& face : faces)
        if (!styles.contains(face.style))
            styles << face.style;
    const QPen pen(edge, frame.line < 1.5 ? 1.0 : frame.line);
    for (Qt::BrushStyle style : styles) {
        if (style != Qt::SolidPattern) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(frame.monochrome ? QColor(Qt::white) : Mix(colour, Qt::white, 0.75));
            for (const Face& face : faces)
                if (face.style == style)
                    painter.drawPolygon(face.shape);
        }
        painter.setPen(pen);
        painter.setBrush(QBrush(colour, style));
        for (const Face& face : faces)
            if (face.style == style)
                painter.drawPolygon(face.shape);
    }
}

void DrawBars(QPainter& painter, const ChartModel& model, const Frame& frame, double barDepth) {
    const int points = model.PointCount();
    const int sets = int(model.sets.size());
    const double slot = SlotWidth(frame, points);
    const double group = slot * 0.7;
    const bool behind =
        model.type == ChartType::Bar3D && model.cluster == BarCluster::Vertical && sets > 1;
    const double zero = YOf(frame, 0);
    const QColor edge = model.colourDisplay ? frame.foreground : Qt::black;
    const double width = behind ? group : group / sets;
    // Narrow bars (hundreds of points) would be all outline: theirs is a
    // darker shade of their colour, and they are drawn a kind of face at a
    // time.
    const bool narrow = width < frame.line * 8;
    QPointF depth;
    if (model.type == ChartType::Bar3D)
        depth = behind ? frame.depth / sets : QPointF(barDepth, -barDepth * 0.75);
    painter.save();
    if (narrow)
        painter.setRenderHint(QPainter::Antialiasing, false);
    // Sets standing behind each other are drawn from the back.
    for (int pass = 0; pass < sets; ++pass) {
        const int s = behind ? sets - 1 - pass : pass;
        const QColor colour = SetColour(model, frame, s);
        const QColor outline = narrow && model.colourDisplay ? colour.darker(130) : edge;
        QList<Face> sides, tops, fronts;
        for (int k = 0; k < points; ++k) {
            const double value = ValueAt(model.sets[s], k);
            double left = SlotCentre(frame, points, k) - group / 2;
            QPointF offset;
            if (behind)
                offset = frame.depth * (double(s) / sets);
            else
                left += width * s;
            const QRectF front(QPointF(left, YOf(frame, value)), QPointF(left + width, zero));
            const Qt::BrushStyle style = FillStyle(model, s, k);
            if (!narrow) {
                DrawBar(painter, frame, front.translated(offset), depth, colour, style, outline);
                continue;
            }
            const QRectF bar = front.translated(offset).normalized();
            if (!depth.isNull()) {
                sides.append({QPolygonF({bar.topRight(), bar.topRight() + depth,
                                         bar.bottomRight() + depth, bar.bottomRight()}),
                              style});
                tops.append({QPolygonF({bar.topLeft(), bar.topLeft() + depth,
                                        bar.topRight() + depth, bar.topRight()}),
                             style});
            }
            fronts.append({QPolygonF(bar), style});
        }
        DrawFaces(painter, frame, sides, colour.darker(150), outline);
        DrawFaces(painter, frame, tops, colour.lighter(140), outline);
        DrawFaces(painter, frame, fronts, colour, outline);
    }
    painter.restore();
}

// The name of a statistics line, placed at the line's right end.
struct StatisticName {
    QString name;
    QColor colour;
    double lineY = 0; // where the line ends at the plot's right edge
    double top = 0;   // the top of the name's box, once placed
};

// Puts each name just above the end of its line, and where names of lines
// that end close together (two sets' means, a mean beside a best fit) would
// overlap, moves them apart as little as they need: all boxes end at the same
// right edge, so only their heights have to stay clear of each other. The
// names keep above lowest when they can.
void PlaceStatisticNames(QList<StatisticName>& names, double height, double lowest) {
    if (names.isEmpty())
        return;
    const double gap = height * 0.1;
    for (StatisticName& name : names)
        name.top = name.lineY - height * 1.1;
    std::stable_sort(names.begin(), names.end(),
                     [](const StatisticName& a, const StatisticName& b) { return a.top < b.top; });
    for (qsizetype i = 1; i < names.size(); ++i)
        names[i].top = std::max(names[i].top, names[i - 1].top + height + gap);
    // Names pushed below the plot move back up, pushing those above them.
    names.last().top = std::min(names.last().top, lowest - height);
    for (qsizetype i = names.size() - 2; i >= 0; --i)
        names[i].top = std::min(names[i].top, names[i + 1].top - height - gap);
}

void DrawLines(QPainter& painter, const ChartModel& model, const Frame& frame) {
    const int points = model.PointCount();
    const double mark = std::max(3.0, frame.line * 3.5);
    const QFontMetricsF metrics(frame.smallFont, painter.device());
    painter.setFont(frame.smallFont);
    QList<StatisticName> names;
    for (qsizetype s = 0; s < model.sets.size(); ++s) {
        const ChartSet& set = model.sets[s];
        const QColor colour = SetColour(model, frame, int(s));
        QPolygonF line;
        for (int k = 0; k < points; ++k)
            line << QPointF(SlotCentre(frame, points, k), YOf(frame, ValueAt(set, k)));
        QPen pen(colour, frame.line * 2);
        if (!model.colourDisplay && s > 0)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);

        // The statistics lines, each named at its right end once every
        // set's lines are drawn and the names placed.
        auto statistic = [&](double fromValue, double toValue, Qt::PenStyle style,
                             const QString& name) {
            QPen statPen(colour, frame.line);
            statPen.setStyle(style);
            painter.setPen(statPen);
            const QPointF from(frame.plot.left(), YOf(frame, fromValue));
            const QPointF to(frame.plot.right(), YOf(frame, toValue));
            painter.drawLine(from, to);
            names.append({name, colour, to.y()});
        };
        if (!set.values.isEmpty()) {
            const LineStatistics& stats = model.statistics;
            if (stats.mean) {
                const double mean = std::accumulate(set.values.begin(), set.values.end(), 0.0) /
                                    double(set.values.size());
                statistic(mean, mean, Qt::DashLine, QStringLiteral("Mean"));
            }
            if (stats.bestFit) {
                // The fitted line runs from the first point's slot to the last's;
                // stretched to the plot's edges it keeps its slope per slot.
                const FittedLine fit = BestFit(set.values);
                const double slot = SlotWidth(frame, points);
                const double atLeft = fit.intercept - fit.slope * 0.5;
                const double atRight =
                    fit.intercept + fit.slope * (frame.plot.width() / slot - 0.5);
                statistic(atLeft, atRight, Qt::SolidLine, QStringLiteral("Best Fit"));
            }
            if (stats.minMax) {
                const auto [low, high] = std::minmax_element(set.values.begin(), set.values.end());
                statistic(*high, *high, Qt::DotLine, QStringLiteral("Max"));
                statistic(*low, *low, Qt::DotLine, QStringLiteral("Min"));
            }
        }

        // Point symbols: squares for the first set, diamonds for the second.
        painter.setPen(QPen(model.colourDisplay ? frame.foreground : Qt::black, frame.line));
        painter.setBrush(model.colourDisplay ? colour : (s == 0 ? Qt::black : Qt::white));
        for (const QPointF& p : line) {
            if (s == 0)
                painter.drawRect(QRectF(p.x() - mark, p.y() - mark, mark * 2, mark * 2));
            else
                painter.drawPolygon(
                    QPolygonF({p + QPointF(0, -mark * 1.3), p + QPointF(mark * 1.3, 0),
                               p + QPointF(0, mark * 1.3), p + QPointF(-mark * 1.3, 0)}));
        }
    }

    PlaceStatisticNames(names, metrics.height(), frame.plot.bottom());
    for (const StatisticName& name : names) {
        const double width = metrics.horizontalAdvance(name.name);
        const QRectF box(frame.plot.right() - width - mark, name.top, width, metrics.height());
        // On the background, so a line or the last point's symbol under a
        // name does not make it unreadable.
        painter.setPen(Qt::NoPen);
        painter.setBrush(frame.background);
        painter.drawRect(box.adjusted(-frame.line, 0, frame.line, 0));
        painter.setPen(name.colour);
        painter.drawText(box, Qt::AlignRight | Qt::TextSingleLine, name.name);
    }
}

void DrawAreas(QPainter& painter, const ChartModel& model, const Frame& frame) {
    const int points = model.PointCount();
    if (points == 0)
        return;
    const QList<QList<double>> tops = AreaTops(model);
    // One point has no width of its own: its area spans its slot.
    QList<double> xs;
    if (points == 1) {
        const double slot = SlotWidth(frame, 1);
        xs = {frame.plot.left() + slot * 0.15, frame.plot.right() - slot * 0.15};
    } else {
        for (int k = 0; k < points; ++k)
            xs << SlotCentre(frame, points, k);
    }
    auto valueAt = [&](int s, int i) { return tops[s][points == 1 ? 0 : i]; };
    const int sets = int(model.sets.size());
    QList<int> order(sets);
    std::iota(order.begin(), order.end(), 0);
    if (model.areaStyle == AreaStyle::Values) {
        // Each set stands on zero: the larger areas go behind.
        auto size = [&](int s) {
            double sum = 0;
            for (double v : tops[s])
                sum += std::abs(v);
            return sum;
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return size(a) > size(b); });
    }
    const QColor edge = model.colourDisplay ? frame.foreground : Qt::black;
    for (int s : order) {
        const bool onZero = model.areaStyle == AreaStyle::Values || s == 0;
        QPolygonF shape;
        for (qsizetype i = 0; i < xs.size(); ++i)
            shape << QPointF(xs[i], YOf(frame, valueAt(s, int(i))));
        for (qsizetype i = xs.size() - 1; i >= 0; --i)
            shape << QPointF(xs[i], YOf(frame, onZero ? 0.0 : valueAt(s - 1, int(i))));
        FillShape(painter, frame, shape, SetColour(model, frame, s),
                  FillStyle(model, s, int(model.patterns.size())));
        Outline(painter, frame, shape, edge);
    }
}

} // namespace

QStringList FitPointLabel(const QString& label, const QFontMetricsF& metrics, double width) {
    static const QString Ellipsis = QStringLiteral("\u2026");
    const QStringList words = label.split(u' ', Qt::SkipEmptyParts);
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    QStringList lines;
    qsizetype next = 0;
    while (next < words.size() && lines.size() < PointLabelLines) {
        QString line = words[next];
        if (!fits(line))
            line = metrics.elidedText(line, Qt::ElideRight, width);
        ++next;
        while (next < words.size() && fits(line + u' ' + words[next]))
            line += u' ' + words[next++];
        lines << line;
    }
    if (next < words.size()) {
        // Words are left over: the last line ends after a whole word with the
        // ellipsis (a word too long for the slot alone is cut anyway).
        QString& last = lines.last();
        if (!last.endsWith(Ellipsis)) {
            while (!fits(last + Ellipsis) && last.contains(u' '))
                last.truncate(last.lastIndexOf(u' '));
            last = metrics.elidedText(last + Ellipsis, Qt::ElideRight, width);
        }
    }
    return lines;
}

void PaintChart(QPainter& painter, const QRectF& area, const ChartModel& model) {
    painter.save();
    Frame frame;
    frame.background = model.colourDisplay ? PaletteColour(model.background) : QColor(Qt::white);
    frame.foreground = model.colourDisplay ? PaletteColour(model.foreground) : QColor(Qt::black);
    frame.grid = Mix(frame.background, frame.foreground, 0.3);
    frame.monochrome = !model.colourDisplay;
    const double unit = std::max(1.0, std::min(area.width() * 0.75, area.height()));
    frame.line = std::max(1.0, unit / 500);
    frame.titleFont = QFont(QStringLiteral("Sans Serif"));
    frame.titleFont.setBold(true);
    frame.titleFont.setPixelSize(std::max(9, int(unit * 0.038)));
    frame.textFont = QFont(QStringLiteral("Sans Serif"));
    frame.textFont.setPixelSize(std::max(8, int(unit * 0.026)));
    frame.smallFont = QFont(QStringLiteral("Sans Serif"));
    frame.smallFont.setPixelSize(std::max(7, int(unit * 0.022)));

    painter.setPen(Qt::NoPen);
    painter.setBrush(frame.background);
    painter.drawRect(area);

    QRectF rest = area.adjusted(unit * 0.03, 0, -unit * 0.03, 0);
    DrawTitles(painter, area, model, frame, rest);
    DrawLegend(painter, model, frame, rest);

    const QFontMetricsF small(frame.smallFont, painter.device());
    const double labelHeight = HasPointLabels(model) ? small.height() * 3.2 : small.height();
    const int points = std::max(1, model.PointCount());
    const auto [low, high] = ValueRange(model);
    frame.scale = RoundAxisScale(low, high, std::max(2, int(rest.height() / (small.height() * 3))));
    double tickWidth = 0;
    for (int i = 0; i <= frame.scale.Steps(); ++i)
        tickWidth = std::max(
            tickWidth,
            small.horizontalAdvance(
                AxisTickText(frame.scale.low + frame.scale.step * i, frame.scale.step) + u'%'));
    frame.plot =
        QRectF(QPointF(rest.left() + tickWidth + small.height(), rest.top() + small.height()),
               QPointF(rest.right(), rest.bottom() - labelHeight));

    double barDepth = 0;
    if (model.type == ChartType::Bar3D) {
        const int sets = std::max<int>(1, int(model.sets.size()));
        const double slot = frame.plot.width() / points;
        const bool behind = model.cluster == BarCluster::Vertical && sets > 1;
        barDepth = std::min(slot * 0.7 / (behind ? 1 : sets) * 0.6, unit * 0.05);
        const double wall = behind ? std::min(slot * 0.9, unit * 0.09) : barDepth;
        frame.depth = QPointF(wall, -wall * 0.75);
        frame.plot.adjust(0, wall * 0.75, -wall, 0);
    }
    if (frame.plot.width() > 1 && frame.plot.height() > 1) {
        DrawValueAxis(painter, model, frame);
        if (model.type != ChartType::Area)
            DrawBaseline(painter, frame);
        switch (model.type) {
        case ChartType::Bar2D:
        case ChartType::Bar3D:
            DrawBars(painter, model, frame, barDepth);
            break;
        case ChartType::Line:
            DrawLines(painter, model, frame);
            break;
        case ChartType::Area:
            DrawAreas(painter, model, frame);
            DrawBaseline(painter, frame);
            break;
        }
        DrawPointLabels(painter, model, frame, frame.plot.bottom() + small.height() * 0.3);
    }
    painter.restore();
}

QImage ChartImage(const ChartModel& model, QSize size) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(image.size())), model);
    painter.end();
    return image;
}

QByteArray ChartSvg(const ChartModel& model, QSize size, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    QPainter painter(&generator);
    PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), model);
    painter.end();
    return bytes;
}
