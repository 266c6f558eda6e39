// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QEvent>
#include <QList>

#include "widgets/scroll_bar_3d.h"

using namespace Qt::StringLiterals;

namespace {

// A bar over records 1 to 20 standing at record 1.
struct Bar {
    Bar() {
        bar.setRange(1, 20);
        bar.setSmallStep(1);
        bar.setLargeStep(5);
        bar.resize(20, 300);
        bar.show();
    }
    ScrollBar3D bar;
    QList<int> moves;
};

// Where the lower arrow is pressed.
QPoint LowerArrow(const ScrollBar3D& bar) {
    return {bar.width() / 2, bar.height() - 3};
}

} // namespace

class TestScrollBar3D : public QObject {
    Q_OBJECT

private slots:
    void userMovesWaitForTheMoveBeingHandled_data();
    void userMovesWaitForTheMoveBeingHandled();
    void refusedRepeatLetsTheArrowGo();
    void losingActivationLetsTheArrowGo();
};

void TestScrollBar3D::userMovesWaitForTheMoveBeingHandled_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("arrow repeat") << 0;
    QTest::newRow("page repeat") << 1;
    QTest::newRow("Down key") << 2;
    QTest::newRow("thumb dragged") << 3;
    QTest::newRow("wheel") << 4;
}

// A handler that asks a question runs its own event loop; whatever the user
// does to the bar meanwhile is not a second move. Once it is done the bar
// moves again.
void TestScrollBar3D::userMovesWaitForTheMoveBeingHandled() {
    QFETCH(int, way);
    Bar b;
    auto userMove = [&] {
        switch (way) {
        case 0:
            b.bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case 1:
            b.bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case 2:
            QTest::keyClick(&b.bar, Qt::Key_Down);
            break;
        case 3:
            b.bar.setSliderPosition(b.bar.value() + 3);
            break;
        default: {
            QWheelEvent wheel(QPointF(5, 5), b.bar.mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(&b.bar, &wheel);
        }
        }
    };
    bool first = true;
    connect(&b.bar, &ScrollBar3D::recordChanged, this, [&](int record) {
        b.moves.append(record);
        if (!first)
            return;
        first = false;
        QVERIFY(b.bar.handlingMove());
        userMove();
        userMove();
        QCOMPARE(b.bar.value(), record);
        QCOMPARE(b.bar.sliderPosition(), record);
    });

    b.bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(b.moves, QList<int>{2});
    QVERIFY(!b.bar.handlingMove());
    userMove();
    QCOMPARE(b.moves.size(), 2);
    QVERIFY(b.bar.value() > 2);
}

void TestScrollBar3D::refusedRepeatLetsTheArrowGo() {
    Bar b;
    connect(&b.bar, &ScrollBar3D::recordChanged, this, [&](int record) {
        b.moves.append(record);
        // The arrow's repeat fires while the question is open.
        b.bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    });
    QTest::mousePress(&b.bar, Qt::LeftButton, Qt::NoModifier, LowerArrow(b.bar));
    QCOMPARE(b.moves, QList<int>{2});
    QVERIFY(!b.bar.repeating());
    QTest::mouseRelease(&b.bar, Qt::LeftButton, Qt::NoModifier, LowerArrow(b.bar));
    QCOMPARE(b.bar.value(), 2);
}

// The button comes up over the message box, where the bar never hears of
// it: the repeat ends when the bar's window loses the activation.
void TestScrollBar3D::losingActivationLetsTheArrowGo() {
    Bar b;
    QTest::mousePress(&b.bar, Qt::LeftButton, Qt::NoModifier, LowerArrow(b.bar));
    QCOMPARE(b.bar.value(), 2);
    QVERIFY(b.bar.repeating());
    QVERIFY(!b.bar.isActiveWindow());
    QEvent deactivated(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&b.bar, &deactivated);
    QVERIFY(!b.bar.repeating());
    QCOMPARE(b.bar.value(), 2);
}

QTEST_MAIN(TestScrollBar3D)
#include "test_scroll_bar_3d.moc"
