// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "widgets/screen_fit.h"
#include "widgets/window_placement.h"

using namespace Qt::StringLiterals;

// The fitting of a window to its screen, on the offscreen screen: what the
// Xvfb test sees as a whole, case by case here.

namespace {

// A designed fixed-size dialog of that size, laid out, with a button in
// its far corner; optionally one control placed by hand.
std::unique_ptr<QDialog> FixedDialog(QSize size) {
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QGridLayout(dialog.get());
    layout->addWidget(new QLabel(u"Caption"_s), 0, 0);
    auto* save = new QPushButton(u"&Save It"_s);
    save->setObjectName(u"ADDIt"_s);
    layout->addWidget(save, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    auto* placed = new QLabel(u"Placed"_s, dialog.get());
    placed->setObjectName(u"Placed"_s);
    placed->move(30, 40);
    dialog->setFixedSize(size);
    return dialog;
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    // A fixed-size window that fits keeps its size and its controls.
    void fittingWindowIsLeftAsDesigned() {
        const QRect room = ContentRoomOf(*FixedDialog({10, 10}));
        const QSize designed = room.size() - QSize(20, 20);
        auto dialog = FixedDialog(designed);
        QWidget* save = dialog->findChild<QWidget*>(u"ADDIt"_s);
        FitOnScreen(*dialog);
        QCOMPARE(dialog->size(), designed);
        QVERIFY(!ScrollsToFit(*dialog));
        QCOMPARE(save->parentWidget(), dialog.get());
    }

    // One too large keeps its layout at its designed size inside a scroll
    // area, and takes only the room there is.
    void largerWindowScrolls_data() {
        QTest::addColumn<QSize>("over"); // beyond the room
        QTest::newRow("too wide") << QSize(200, -40);
        QTest::newRow("too high") << QSize(-40, 200);
        QTest::newRow("both") << QSize(300, 300);
    }
    void largerWindowScrolls() {
        QFETCH(QSize, over);
        const QRect room = ContentRoomOf(*FixedDialog({10, 10}));
        const QSize designed = room.size() + over;
        auto dialog = FixedDialog(designed);
        dialog->move(room.topLeft() + QPoint(50, 50));
        FitOnScreen(*dialog);
        QVERIFY(ScrollsToFit(*dialog));
        QVERIFY(dialog->width() <= room.width() && dialog->height() <= room.height());
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

        auto* scroll = dialog->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QWidget* content = scroll->widget();
        QCOMPARE(content->size(), designed);
        // Both kinds of control went along, in their places.
        QWidget* save = dialog->findChild<QWidget*>(u"ADDIt"_s);
        QWidget* placed = dialog->findChild<QWidget*>(u"Placed"_s);
        QCOMPARE(save->parentWidget(), content);
        QCOMPARE(placed->parentWidget(), content);
        QCOMPARE(placed->pos(), QPoint(30, 40));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QVERIFY(content->rect().contains(save->geometry()));
        QVERIFY(save->geometry().right() > designed.width() - 100);
        // Within the screen area, frame and all.
        QVERIFY(ScreenAreaOf(*dialog).contains(
            QRect(dialog->pos(), dialog->size().grownBy(ExpectedFrameMargins(*dialog)))));

        // Fitted again (shown anew), it stays as it is.
        const QSize fitted = dialog->size();
        FitOnScreen(*dialog);
        QCOMPARE(dialog->size(), fitted);
        QCOMPARE(dialog->findChildren<QScrollArea*>().size(), 1);
    }

    // A window the user may resize becomes no larger than the room, its
    // minimum too, and is moved back onto the screen.
    void resizableWindowShrinks() {
        QDialog dialog;
        const QRect room = ContentRoomOf(dialog);
        dialog.setMinimumSize(room.size() + QSize(100, 100));
        dialog.resize(room.size() + QSize(300, 200));
        dialog.move(room.right() - 10, room.bottom() - 10);
        FitOnScreen(dialog);
        QVERIFY(!ScrollsToFit(dialog));
        QCOMPARE(dialog.size(), room.size());
        QVERIFY(dialog.minimumWidth() <= room.width() && dialog.minimumHeight() <= room.height());
        QVERIFY(ScreenAreaOf(dialog).contains(
            QRect(dialog.pos(), dialog.size().grownBy(ExpectedFrameMargins(dialog)))));
    }
};

QTEST_MAIN(TestScreenFit)
#include "test_screen_fit.moc"
