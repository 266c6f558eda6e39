// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "desk.h"
#include "platform/scripted_platform.h"
#include "utilities/graphic_demo_figures.h"
#include "utilities/graphic_demo_window.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// The first two tests call the figure functions directly with chances of their own. The last two
// go through the window, where SetRandom fixes the chance.
class TestGraphicDemo : public QObject {
    Q_OBJECT

private slots:
    void endsBounceWithinTheBound();
    void mirrorImages();
    void aClickCloses();
    void aNewSizeStartsANewPicture();
};

void TestGraphicDemo::endsBounceWithinTheBound() {
    // A fixed sequence of chances, as the platform's would be.
    double seed = 0.37;
    // The seed is captured by reference so that each call moves the sequence on. The remainder
    // keeps it from 0 up to but not including 1: 0.37 x 997 + 0.123 is 369.013, which gives 0.013.
    const DemoRandom random = [&seed] {
        seed = std::fmod(seed * 997.0 + 0.123, 1.0);
        return seed;
    };
    Kaleidoscope picture = StartKaleidoscope(random);
    QCOMPARE(picture.lines.size(), DemoLineCount);
    for (int tick = 0; tick < 5'000; ++tick) {
        StepKaleidoscope(picture, random);
        for (const DemoLine& line : picture.lines) {
            QVERIFY(line.colour >= 0 && line.colour < 16);
            for (int k = 0; k < 4; ++k) {
                // An end may pass a limit by up to one step before it turns, so the range is
                // widened by DemoStep on both sides.
                QVERIFY2(line.ends[k] >= -DemoStep && line.ends[k] <= DemoBound + DemoStep,
                         qPrintable(QString::number(line.ends[k])));
                QVERIFY(std::abs(line.velocity[k]) < DemoStep);
            }
        }
    }
    // An end at 0 moves away from it; one at the bound comes back.
    DemoLine line;
    line.ends = {0, DemoBound, 0, DemoBound};
    Kaleidoscope one{0, {line}};
    // The velocity is set before the end moves: with 0.9 the speed is 4, so 0 goes to 4 and
    // DemoBound to DemoBound - 4 within the same step.
    StepKaleidoscope(one, [] { return 0.9; });
    QCOMPARE(one.lines[0].velocity, (std::array<double, 4>{4, -4, 4, -4}));
    QCOMPARE(one.lines[0].ends, (std::array<double, 4>{4, DemoBound - 4, 4, DemoBound - 4}));
}

void TestGraphicDemo::mirrorImages() {
    DemoLine line;
    line.ends = {10, 20, 30, 40};
    // The ends are x1, y1, x2, y2. The images come in a fixed order: as given, both axes negated,
    // x negated, y negated.
    const std::array<QLineF, 4> lines = MirroredLines(line);
    QCOMPARE(lines[0], QLineF(10, 20, 30, 40));
    QCOMPARE(lines[1], QLineF(-10, -20, -30, -40));
    QCOMPARE(lines[2], QLineF(-10, 20, -30, 40));
    QCOMPARE(lines[3], QLineF(10, -20, 30, -40));
    QCOMPARE(PcPaletteColour(12), 0xFF0000u);
}

void TestGraphicDemo::aClickCloses() {
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    desk.platform.SetRandom(0.5);
    GraphicDemoWindow demo(desk.state, desk.platform);
    QVERIFY(demo.Load());
    QVERIFY(demo.windowState().testFlag(Qt::WindowMaximized));
    Drive(desk.platform, demo, [&] {
        QCOMPARE(demo.windowTitle(), u"Graphic Demo"_s);
        // Tick is called directly, so the test need not wait for a timer.
        for (int i = 0; i < 50; ++i)
            demo.Tick();
        // At a steady two steps a tick the ends have moved 100 away.
        QCOMPARE(demo.Picture().lines[0].ends, (std::array<double, 4>{100, 100, 100, 100}));
        QTest::mouseClick(&demo, Qt::LeftButton);
        QVERIFY(!demo.isVisible());
    });
    VERIFY_SCRIPT(desk);
}

void TestGraphicDemo::aNewSizeStartsANewPicture() {
    Desk desk(QDateTime(QDate(1993, 4, 14), QTime(9, 0)));
    desk.platform.SetRandom(0.0);
    GraphicDemoWindow demo(desk.state, desk.platform);
    QVERIFY(demo.Load());
    demo.setWindowState(Qt::WindowNoState);
    demo.show();
    demo.resize(400, 300);
    for (int i = 0; i < 20; ++i)
        demo.Tick();
    // The chance has to change before the resize, because the resize itself starts the new
    // picture. 0.7 of 16 colours is 11.2, cut to background 11.
    desk.platform.SetRandom(0.7);
    demo.resize(500, 400);
    QCOMPARE(demo.Picture().background, 11);
    QCOMPARE(demo.Canvas().size(), QSize(500, 400));
    // The middle of the new canvas shows plain background, so nothing of the 20 earlier ticks is
    // carried over.
    QCOMPARE(demo.Canvas().pixelColor(250, 200), QColor::fromRgb(PcPaletteColour(11)));
}

QTEST_MAIN(TestGraphicDemo)
#include "test_graphic_demo.moc"
