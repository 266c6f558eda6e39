// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "platform/metafile_device.h"
#include "platform/qt_platform.h"
#include "widgets/chart_model.h"
#include "widgets/chart_painting.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the chart's arithmetic and its painting. Axis scales, tick texts, palette, fitted lines
// and point labels are compared as plain values; the painting tests start from a model with one
// set in colour 9, change what they need, and paint it into an image, a recording device, a
// metafile or a printed page. Images are judged by counting pixels of the set's colour, the
// recording device by the shapes and text boxes it kept. The metafile and the PDF are read back
// from disk. As the set's colour identifies the bars, other parts of a chart must not use it.
ChartModel BarChart(ChartType type, const QList<double>& values) {
    ChartModel model;
    model.type = type;
    model.title = u"Profit or Loss for Selected Investments"_s;
    model.bottomTitle = u"Individual Investment Records"_s;
    ChartSet set;
    set.colour = 9; // light blue: no other part of the chart is drawn in it
    set.values = values;
    model.sets = {set};
    for (int k = 0; k < values.size(); ++k)
        model.labels << QString::number(k + 1);
    return model;
}

// Positions on the device, equal but for rounding.
bool Near(double a, double b) {
    // The tolerance is absolute, a millionth of a device unit. QCOMPARE compares doubles relative
    // to their size, which is too strict for coordinates close to zero.
    return std::abs(a - b) < 1e-6;
}

// Counts the pixels of exactly this colour. The mask drops the alpha byte on both sides, so only
// red, green and blue have to agree; a pixel blended with its neighbour does not count.
int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// The columns of the image's middle row that hold the colour, as runs: one
// run a bar.
int RunsInRow(const QImage& image, int y, QRgb colour) {
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool match = (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        // A run is counted where it begins, at a match whose left neighbour did not match. Pixels
        // blue, blue, white, blue add 1, 0, 0, 1 and give 2 runs; a run starting in column 0
        // counts because inside starts out false.
        runs += match && !inside;
        inside = match;
    }
    return runs;
}

// A paint device that keeps where each text was drawn, as the box its
// characters take on the device, and each polygon or rectangle with the pen,
// brush and antialiasing it was drawn with; everything else is dropped.
class PaintRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF box;
    };
    // The polygon is in device coordinates, with the painter's transform already applied, so
    // shapes drawn under different transforms can be compared directly.
    struct Shape {
        QPolygonF polygon;
        QPen pen;
        QBrush brush;
        bool antialiased = false;
    };
    explicit PaintRecorder(QSize size) : m_size(size), m_engine(this) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<Text> Texts() const { return m_texts; }
    QList<Shape> Shapes() const { return m_shapes; }

protected:
    // QPainter and the font code ask for these when a painter starts or lays out text. The size in
    // millimetres follows from 96 dots an inch: 254 / 960 is 25.4 / 96 in whole numbers, so 960
    // pixels give 254 mm.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 24;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this value by the same scale to get the device pixel ratio, so returning
            // the scale itself means a ratio of 1. The 0 at the end of the method would mean a
            // ratio of 0.
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        // With AllFeatures, QPainter hands over transforms, pattern brushes and the like as they
        // are and does not emulate them. The drawing methods below must therefore apply
        // m_transform themselves.
        explicit Engine(PaintRecorder* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // QPainter reports only what changed since the last drawing call, marked by the dirty
        // flags. The engine copies each marked part and keeps the rest, as a value that is not
        // marked dirty still holds for the next shape.
        void updateState(const QPaintEngineState& changed) override {
            if (changed.state() & DirtyTransform)
                m_transform = changed.transform();
            if (changed.state() & DirtyPen)
                m_pen = changed.pen();
            if (changed.state() & DirtyBrush)
                m_brush = changed.brush();
            if (changed.state() & DirtyHints)
                m_antialiased = changed.renderHints() & QPainter::Antialiasing;
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath& path) override {
            // Each subpath becomes a shape of its own, so a path made of two rectangles is
            // recorded as two. toSubpathPolygons applies the transform itself.
            for (const QPolygonF& polygon : path.toSubpathPolygons(m_transform))
                m_device->m_shapes.append({polygon, m_pen, m_brush, m_antialiased});
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
            // A polyline is open and never filled, whatever brush the painter holds. Recording it
            // with an empty brush keeps lines from being taken for filled bars.
            QBrush brush = mode == PolylineMode ? QBrush() : m_brush;
            m_device->m_shapes.append(
                {m_transform.map(QPolygonF(QList<QPointF>(points, points + count))), m_pen, brush,
                 m_antialiased});
        }
        void drawRects(const QRectF* rects, int count) override {
            for (int i = 0; i < count; ++i)
                m_device->m_shapes.append(
                    {m_transform.map(QPolygonF(rects[i])), m_pen, m_brush, m_antialiased});
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            // Text is placed by its baseline, so the box starts one ascent above p. With p at (10,
            // 50), a width of 40, an ascent of 12 and a descent of 3, it runs from y 38 to 53. For
            // rotated text mapRect gives the upright rectangle around the turned box.
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
            m_device->m_texts.append({item.text(), m_transform.mapRect(box)});
        }
        Type type() const override { return User; }

    private:
        PaintRecorder* m_device;
        QTransform m_transform;
        QPen m_pen;
        QBrush m_brush;
        bool m_antialiased = false;
    };

    QSize m_size;
    // Mutable because paintEngine() is const, yet has to hand out a pointer through which QPainter
    // changes the engine.
    mutable Engine m_engine;
    QList<Text> m_texts;
    QList<Shape> m_shapes;
};

// The shapes the chart draws on a recording device of the given size, as an
// antialiasing window paints it.
QList<PaintRecorder::Shape> RecordedShapes(const ChartModel& model, QSize size) {
    PaintRecorder device(size);
    QPainter painter(&device);
    // Switched on before painting, so a shape recorded without antialiasing shows that the chart
    // code turned it off itself.
    painter.setRenderHint(QPainter::Antialiasing);
    PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), model);
    painter.end();
    return device.Shapes();
}

QByteArray Metafile(const ChartModel& model, QSize size) {
    MetafileDevice device(size);
    QPainter painter(&device);
    PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), model);
    // Ending the painter first makes sure that everything drawn has reached the device before its
    // bytes are taken.
    painter.end();
    return device.Bytes();
}

} // namespace

class TestChart : public QObject {
    Q_OBJECT

private slots:
    void axisScalesAreRound_data() {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("axisLow");
        QTest::addColumn<double>("axisHigh");
        QTest::addColumn<double>("step");
        // The steps are 1, 2 or 5 times a power of ten, the smallest that covers the range in at
        // most 8 steps. Here 10 gives 7 steps from -20 to 50, where 5 would need 14.
        QTest::newRow("profits 50, -20, 10") << -20.0 << 50.0 << -20.0 << 50.0 << 10.0;
        // Zero belongs on the axis even though the lowest value is 430. From 0 to 980 a step of
        // 100 would need 10 steps, so it becomes 200 and the axis ends at 1,000.
        QTest::newRow("positive values reach down to zero")
            << 430.0 << 980.0 << 0.0 << 1000.0 << 200.0;
        QTest::newRow("negative values reach up to zero") << -7.3 << -0.4 << -8.0 << 0.0 << 1.0;
        QTest::newRow("small percentages") << 0.0 << 0.37 << 0.0 << 0.4 << 0.05;
        // An empty range has no size to derive a step from, so the axis runs from 0 to 1.
        QTest::newRow("nothing but zeros") << 0.0 << 0.0 << 0.0 << 1.0 << 0.2;
        QTest::newRow("one value") << 25.0 << 25.0 << 0.0 << 25.0 << 5.0;
        QTest::newRow("large amounts")
            << -1234567.0 << 9876543.0 << -2000000.0 << 10000000.0 << 2000000.0;
    }
    void axisScalesAreRound() {
        QFETCH(double, low);
        QFETCH(double, high);
        const AxisScale scale = RoundAxisScale(low, high, 8);
        QTEST(scale.low, "axisLow");
        QTEST(scale.high, "axisHigh");
        QTEST(scale.step, "step");
        QVERIFY(scale.Steps() <= 8);
    }

    void tickTextsShowWhatTheStepNeeds() {
        QCOMPARE(AxisTickText(1500000, 500000), u"1,500,000"_s);
        // The step sets the number of decimals: 0.05 needs two, 0.2 in the next line one, and
        // whole steps none.
        QCOMPARE(AxisTickText(0.15, 0.05), u"0.15"_s);
        // Adding up steps can leave a tiny remainder where zero is meant. It must read as zero and
        // without a minus sign.
        QCOMPARE(AxisTickText(-1e-12, 0.2), u"0.0"_s);
        QCOMPARE(AxisTickText(-20, 10), u"-20"_s);
    }

    void patternsAndPalette() {
        QSet<Qt::BrushStyle> used;
        for (int pattern = FirstFillPattern; pattern <= LastFillPattern; ++pattern) {
            QVERIFY(PatternBrush(pattern) != Qt::SolidPattern);
            used.insert(PatternBrush(pattern));
        }
        // Qt has seven dense patterns and six of lines, 13 in all. Several pattern numbers may
        // share one, so the set of distinct styles is counted and not the numbers.
        QVERIFY(used.size() >= 13); // every pattern Qt has
        QCOMPARE(PatternBrush(15), Qt::SolidPattern);
        QCOMPARE(PatternBrush(31), Qt::SolidPattern);
        QCOMPARE(PaletteColour(0), QColor(Qt::black));
        QCOMPARE(PaletteColour(15), QColor(Qt::white));
        QCOMPARE(PaletteColour(4), QColor(128, 0, 0));
        QCOMPARE(PaletteColour(14), QColor(255, 255, 0));
        // An index past the sixteen colours gives black.
        QCOMPARE(PaletteColour(16), QColor(Qt::black));
    }

    void bestFitLine() {
        const FittedLine line = BestFit({1, 3, 5, 7});
        // The points are numbered from 0, so the intercept is the line's value at the first point:
        // 1 + 2 * 0 = 1 and 1 + 2 * 3 = 7 at the fourth. A single point has no slope to fit and
        // gives a level line through it.
        QCOMPARE(line.intercept, 1.0);
        QCOMPARE(line.slope, 2.0);
        QCOMPARE(BestFit({4}).intercept, 4.0);
        QCOMPARE(BestFit({4}).slope, 0.0);
    }

    // Every bar type draws one bar a point in the set's colour; a negative
    // value still gets its bar, below the zero line.
    void barsAreDrawnForEveryPoint_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("2-D") << int(ChartType::Bar2D);
        QTest::newRow("3-D") << int(ChartType::Bar3D);
    }
    void barsAreDrawnForEveryPoint() {
        QFETCH(int, type);
        const ChartModel model = BarChart(ChartType(type), {50, 35, 40, 45, 38});
        const QImage image = ChartImage(model, QSize(800, 600));
        const QRgb blue = PaletteColour(9).rgb();
        // The lowest value, 35, is 70 percent of the highest, so the middle row crosses all five
        // bars. Gaps, or the differently shaded sides of 3-D bars, must part the runs.
        QCOMPARE(RunsInRow(image, image.height() / 2, blue), 5);

        const QImage withLoss = ChartImage(BarChart(ChartType(type), {50, -20, 10}), {800, 600});
        int rowsWithBlue = 0;
        for (int y = 0; y < withLoss.height(); ++y)
            rowsWithBlue += RunsInRow(withLoss, y, blue) > 0;
        // The bars of 50 and -20 together reach from the highest value to the lowest, so blue has
        // to show in more than a third of the 600 rows.
        QVERIFY(rowsWithBlue > 200);
    }

    // Hundreds of points make bars a few pixels wide. Each face of each bar
    // is still a polygon of its own, filled in its shade of the set's colour
    // and outlined in a darker one, drawn without antialiasing; the fronts
    // stand one a slot, as high as their values, the sides and tops against
    // them. Bars of few points keep their antialiased outlines in the
    // foreground's colour.
    void narrowBarsKeepEveryFace_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("patterned");
        QTest::newRow("2-D") << int(ChartType::Bar2D) << false;
        QTest::newRow("3-D") << int(ChartType::Bar3D) << false;
        QTest::newRow("3-D, a pattern a point") << int(ChartType::Bar3D) << true;
    }
    void narrowBarsKeepEveryFace() {
        QFETCH(int, type);
        QFETCH(bool, patterned);
        constexpr int points = 120;
        QList<double> values;
        // k % 7 runs from 0 to 6, giving -15, -5, 5, 15, 25, 35 and 45 in turn. No value is 0, so
        // each bar has a height, and the division by the first value below is sound.
        for (int k = 0; k < points; ++k)
            values << (k % 7 - 2) * 10.0 + 5; // -15 to 45, never 0
        ChartModel model = BarChart(ChartType(type), values);
        model.labelPoints = false;
        if (patterned)
            for (int k = 0; k < points; ++k)
                model.patterns << FirstFillPattern + k % 15;
        const QColor colour = PaletteColour(9);
        const QList<PaintRecorder::Shape> shapes = RecordedShapes(model, QSize(800, 600));
        // Picks the shapes filled in one shade, solid ones for a plain chart and hatched ones for
        // a patterned chart. NoBrush is ruled out by name, as it would otherwise pass for a
        // pattern.
        auto filledIn = [&](const QColor& shade) {
            QList<PaintRecorder::Shape> found;
            for (const PaintRecorder::Shape& shape : shapes)
                if (shape.brush.color() == shade && shape.brush.style() != Qt::NoBrush &&
                    (shape.brush.style() == Qt::SolidPattern) != patterned)
                    found << shape;
            // Sorted from left to right, entry k belongs to point k in whatever order the faces
            // were painted. The checks below rely on this when they pair fronts, sides and tops.
            std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
                return a.polygon.boundingRect().left() < b.polygon.boundingRect().left();
            });
            return found;
        };
        const QList<PaintRecorder::Shape> fronts = filledIn(colour);
        QCOMPARE(fronts.size(), points);
        const QRectF first = fronts[0].polygon.boundingRect();
        const QRectF second = fronts[1].polygon.boundingRect();
        // The first two bars give the measure for all the others: the distance between bars, the
        // height of one unit and the zero line. y grows downwards, and the first value is -15, so
        // its bar hangs from zero and its top edge is the zero line. Bar 6, with the value 45,
        // must then be three times as high as the first.
        const double slot = second.left() - first.left();
        const double perUnit = first.height() / std::abs(values[0]);
        const double zero = values[0] < 0 ? first.top() : first.bottom();
        for (int k = 0; k < points; ++k) {
            const PaintRecorder::Shape& front = fronts[k];
            // The recording painter had antialiasing on, so the chart must have switched it off
            // for these bars.
            QVERIFY(!front.antialiased);
            QCOMPARE(front.pen.color(), colour.darker(130));
            if (patterned)
                QCOMPARE(front.brush.style(), PatternBrush(model.patterns[k]));
            const QRectF bar = front.polygon.boundingRect();
            QVERIFY(Near(bar.left(), first.left() + slot * k));
            QVERIFY(Near(bar.width(), first.width()));
            QVERIFY(Near(bar.height(), perUnit * std::abs(values[k])));
            QVERIFY(Near(values[k] < 0 ? bar.top() : bar.bottom(), zero));
        }
        if (ChartType(type) == ChartType::Bar3D) {
            const QList<PaintRecorder::Shape> sides = filledIn(colour.darker(150));
            const QList<PaintRecorder::Shape> tops = filledIn(colour.lighter(140));
            QCOMPARE(sides.size(), points);
            QCOMPARE(tops.size(), points);
            for (int k = 0; k < points; ++k) {
                const QRectF front = fronts[k].polygon.boundingRect();
                // The side begins at the front's right edge and shares its lowest point; the top
                // begins at the front's left edge and rests on its upper edge. A gap or an overlap
                // between the faces fails here.
                QVERIFY(Near(sides[k].polygon.boundingRect().left(), front.right()));
                QVERIFY(Near(sides[k].polygon.boundingRect().bottom(), front.bottom()));
                QVERIFY(Near(tops[k].polygon.boundingRect().left(), front.left()));
                QVERIFY(Near(tops[k].polygon.boundingRect().bottom(), front.top()));
                QCOMPARE(sides[k].pen.color(), colour.darker(130));
                QCOMPARE(tops[k].pen.color(), colour.darker(130));
            }
        }

        // Few points: wide bars, antialiased, outlined in black.
        const QList<PaintRecorder::Shape> wide =
            RecordedShapes(BarChart(ChartType(type), {50, 35, 40}), QSize(800, 600));
        int wideFronts = 0;
        for (const PaintRecorder::Shape& shape : wide) {
            // A wide bar's outline is a shape of its own, without a brush and with a black pen.
            // Axes and other black lines may pass this test as well, and are told apart in the
            // loop below.
            if (shape.brush.style() != Qt::NoBrush || shape.pen.style() == Qt::NoPen ||
                shape.pen.color() != QColor(Qt::black))
                continue;
            // An outline counts only if a shape filled in the set's colour has exactly the same
            // polygon and both are antialiased. For 3-D bars this leaves the fronts, since sides
            // and tops have other shades.
            for (const PaintRecorder::Shape& fill : wide)
                wideFronts += fill.brush.color() == colour && fill.polygon == shape.polygon &&
                              fill.antialiased && shape.antialiased;
        }
        QCOMPARE(wideFronts, 3);
    }

    // On the screen, 300 narrow bars show nothing but their three shades and
    // the outline's: no pixel blends them with the background.
    void narrowBarsAreNotBlurred() {
        QList<double> values;
        for (int k = 0; k < 300; ++k)
            values << 100 + k % 40;
        ChartModel model = BarChart(ChartType::Bar3D, values);
        model.labelPoints = false;
        const QImage image = ChartImage(model, QSize(1000, 700));
        const QColor colour = PaletteColour(9);
        const QSet<QRgb> shades{colour.rgb(), colour.darker(150).rgb(), colour.lighter(140).rgb(),
                                colour.darker(130).rgb()};
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // The test for blue is loose on purpose: a pixel partly mixed with the background
                // may still be clearly bluer than it is red, and must then be caught by the check
                // against the exact shades.
                if (pixel.blue() < pixel.red() + 40)
                    continue; // the background, grid, axes and texts
                ++blue;
                QVERIFY2(shades.contains(pixel.rgb()),
                         qPrintable(u"%1 at %2,%3"_s.arg(pixel.name()).arg(x).arg(y)));
            }
        // Without this a chart with no bars at all would pass. It asks for 30,000 bar pixels, an
        // average of 100 a bar.
        QVERIFY(blue > 300 * 100);
    }

    // Monochrome draws no colour at all; patterns per point replace the solid fill.
    void monochromeAndPatterns() {
        ChartModel model = BarChart(ChartType::Bar3D, {50, 30, 40});
        model.background = 1;
        model.foreground = 15;
        model.colourDisplay = false;
        const QImage mono = ChartImage(model, QSize(600, 400));
        // Every third pixel in both directions is enough here, about 26,800 of 240,000. Grey means
        // equal parts of red, green and blue, although the set still has its colour number 9.
        for (int y = 0; y < mono.height(); y += 3)
            for (int x = 0; x < mono.width(); x += 3) {
                const QColor c = mono.pixelColor(x, y);
                QVERIFY2(c.red() == c.green() && c.green() == c.blue(), "a colour in monochrome");
            }

        model.colourDisplay = true;
        // Counted before the patterns are set, from the same model, so that the fill is all that
        // differs between the two counts.
        const int solid = CountColour(ChartImage(model, QSize(600, 400)), PaletteColour(9).rgb());
        model.patterns = {16, 17, 18};
        const int patterned =
            CountColour(ChartImage(model, QSize(600, 400)), PaletteColour(9).rgb());
        QVERIFY(patterned > 0);
        // A pattern lets the background through, so some of the set's colour must remain but less
        // than three quarters of the solid amount.
        QVERIFY(patterned < solid * 3 / 4);
    }

    // Lines, statistics and areas draw without leaving the area; a chart of
    // one point or none paints without a fault.
    void otherTypesPaint() {
        for (ChartType type : {ChartType::Line, ChartType::Area}) {
            for (const QList<double>& values :
                 {QList<double>{50, -20, 10}, QList<double>{7}, QList<double>{}}) {
                ChartModel model = BarChart(type, values);
                model.statistics = {true, true, true};
                // A copy taken before the first set gets its legend; both sets have the same
                // values but their own colours and names. The model is built anew for each list of
                // values, so sets do not pile up.
                ChartSet second = model.sets[0];
                second.colour = 2;
                second.legend = u"$ Current"_s;
                model.sets[0].legend = u"$ Invest"_s;
                model.sets << second;
                for (AreaStyle style :
                     {AreaStyle::Stacked, AreaStyle::Values, AreaStyle::Percentage}) {
                    model.areaStyle = style;
                    const QImage image = ChartImage(model, QSize(400, 300));
                    // The size is all that is compared. What the test is after is that painting
                    // three values, one or none gets this far in every area style.
                    QCOMPARE(image.size(), QSize(400, 300));
                }
            }
        }
    }

    // The names of the statistics lines of two sets whose lines end close
    // together stand clear of each other, each near its own line.
    void statisticsNamesDoNotOverlap() {
        ChartModel model = BarChart(ChartType::Line, {100, 80, 120, 90, 110});
        model.statistics = {true, true, true};
        ChartSet second = model.sets[0];
        second.colour = 2;
        // These values nearly repeat the first set's: the means are 500 / 5 = 100 and 508 / 5 =
        // 101.6, the highest 120 and 118, the lowest 80 and 85. Names placed simply at their lines
        // would collide.
        second.values = {104, 85, 118, 93, 108};
        model.sets[0].legend = u"$ Invest"_s;
        second.legend = u"$ Current"_s;
        model.sets << second;
        const QStringList names{u"Mean"_s, u"Best Fit"_s, u"Max"_s, u"Min"_s};
        for (const QSize size : {QSize(900, 600), QSize(500, 300)}) {
            PaintRecorder device(size);
            QPainter painter(&device);
            PaintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), model);
            painter.end();
            QList<PaintRecorder::Text> labels;
            for (const PaintRecorder::Text& text : device.Texts())
                if (names.contains(text.text))
                    labels << text;
            // Four names for each of the two sets. The count comes first, since a name left out
            // would make the overlap check easier to pass.
            QCOMPARE(labels.size(), 8);
            for (qsizetype i = 0; i < labels.size(); ++i) {
                QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(labels[i].box));
                // Starting at i + 1 compares each pair once, 28 pairs for 8 labels, and never a
                // label with itself.
                for (qsizetype j = i + 1; j < labels.size(); ++j)
                    QVERIFY2(!labels[i].box.intersects(labels[j].box),
                             qPrintable(u"%1 and %2 at %3x%4"_s.arg(labels[i].text, labels[j].text)
                                            .arg(size.width())
                                            .arg(size.height())));
            }
        }
    }

    // A point's label takes the lines it needs under its bar, whole words
    // each; one that needs more ends at a word in an ellipsis, never cut
    // inside a word that would fit ("1 Coca-Col").
    void pointLabelsFitTheirSlot_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("widthOf"); // the slot is as wide as this text
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("room on one line")
            << u"1 Coca-Cola Co"_s << u"1 Coca-Cola Co"_s << QStringList{u"1 Coca-Cola Co"_s};
        // The slot's width is given as a text, so the rows do not depend on the pixel widths of
        // the font in use. Here "1 Coca-Cola" is wider than "Coca-Cola", so every word gets its
        // own line.
        QTest::newRow("a line a word") << u"1 Coca-Cola Co"_s << u"Coca-Cola"_s
                                       << QStringList{u"1"_s, u"Coca-Cola"_s, u"Co"_s};
        // Three lines are used up while "Foods Co" is still left, so the third ends in an
        // ellipsis, which must fit into the slot along with its word.
        QTest::newRow("words left over") << u"12 General Mills Foods Co"_s << u"General"_s
                                         << QStringList{u"12"_s, u"General"_s, u"Mills\u2026"_s};
        // Where such a word is cut depends on the font, so the empty list stands for no exact
        // lines; the test then checks only the number of lines and their widths.
        QTest::newRow("a word longer than the slot")
            << u"7 Consolidated"_s << u"Consol"_s << QStringList();
    }
    void pointLabelsFitTheirSlot() {
        QFETCH(QString, label);
        QFETCH(QString, widthOf);
        QFETCH(QStringList, lines);
        const QFontMetricsF metrics(QFont(u"DejaVu Sans"_s, 9));
        const double width = metrics.horizontalAdvance(widthOf);
        const QStringList fitted = FitPointLabel(label, metrics, width);
        if (!lines.isEmpty())
            QCOMPARE(fitted, lines);
        QVERIFY(fitted.size() <= PointLabelLines);
        for (const QString& line : fitted)
            QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    }

    // A graph prints as one page, here into the PDF file printing is
    // redirected to.
    void printsOnePage() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"graph.pdf"_s);
        qputenv("TALLYPORT_PRINT_TO", pdf.toLocal8Bit());
        QtPlatform platform;
        const ChartModel model = BarChart(ChartType::Bar3D, {50, 30, 40});
        const PrintOutcome outcome = platform.PrintPage(
            u"Tallyport - Profit and Loss Analysis"_s, PageOrientation::Landscape,
            [&](QPainter& painter, const QRectF& page) { PaintChart(painter, page, model); });
        // Removed before the first check, because a failing check returns from the function at
        // once and would leave later printing redirected.
        qunsetenv("TALLYPORT_PRINT_TO");
        QCOMPARE(int(outcome.result), int(PrintOutcome::Result::Printed));
        QCOMPARE(outcome.file, pdf);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Latin-1 turns each byte into one character, so a binary file can be searched as text.
        // [^s] keeps the /Pages node, which groups the pages, from being counted as a page.
        QCOMPARE(QString::fromLatin1(bytes).count(QRegularExpression(u"/Type\\s*/Page[^s]"_s)), 1);
        // Asked for across the paper, the page is wider than high.
        const QRegularExpressionMatch box =
            QRegularExpression(u"/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"_s)
                .match(QString::fromLatin1(bytes));
        QVERIFY(box.hasMatch());
        // The box starts at 0 0, so the two captured numbers are the width and the height.
        QVERIFY(box.captured(1).toDouble() > box.captured(2).toDouble());
    }

    // The metafile is read back by an independent reader, libwmf's wmf2svg:
    // it holds the title and one shape a bar in the bars' colour (blue as
    // wmf2svg names it), however narrow the bars.
    void metafileReadsBackInAnotherProgram_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("wide bars") << 7;
        QTest::newRow("narrow bars") << 120;
    }
    void metafileReadsBackInAnotherProgram() {
        QFETCH(int, points);
        const QString reader = QStandardPaths::findExecutable(u"wmf2svg"_s);
        if (reader.isEmpty())
            QSKIP("wmf2svg (Debian package libwmf-bin, see scripts/install-deps) is not installed");
        QTemporaryDir dir;
        QList<double> values{50, 30, 40, -20, 10, 60, 5};
        // Repeats the seven values, each round one higher: the eighth is 50 + 1 = 51. At 120
        // points the -20 has risen only to -4, so no value becomes 0 and each point keeps a bar
        // that can be seen.
        while (values.size() < points)
            values << values[values.size() - 7] + 1;
        const ChartModel model = BarChart(ChartType::Bar2D, values);
        const QByteArray bytes = Metafile(model, QSize(1200, 900));
        // A placeable metafile begins with the key 0x9AC6CDD7, stored low byte first.
        QCOMPARE(bytes.left(4), QByteArray("\xD7\xCD\xC6\x9A", 4));
        QFile file(dir.filePath(u"TY$graph.WMF"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed so that the bytes are on disk before the other program opens the file.
        file.close();

        QProcess process;
        process.start(reader, {u"-o"_s, dir.filePath(u"graph.svg"_s), file.fileName()});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        QFile svgFile(dir.filePath(u"graph.svg"_s));
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(svgFile.readAll());
        // Finding the title as plain text shows that the metafile holds it as text and not as
        // drawn outlines.
        QVERIFY2(svg.contains(u"Profit or Loss for Selected Investments"_s),
                 qPrintable(svg.left(2000)));
        QVERIFY(svg.contains(u"Individual Investment Records"_s));
        // [^>]* keeps the match inside one tag, so each filled element counts once, whichever of
        // the three shapes the reader chose for a bar.
        const QRegularExpression bar(u"<(rect|polygon|path)[^>]*fill:blue;"_s,
                                     QRegularExpression::CaseInsensitiveOption);
        QCOMPARE(svg.count(bar), points);
    }
};

QTEST_MAIN(TestChart)
#include "test_chart.moc"
