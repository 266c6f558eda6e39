// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTemporaryDir>
#include <QtTest>

#include "file_contents.h"

#include "widgets/picture_control.h"

using namespace Qt::StringLiterals;

// An SVG picture is drawn once for the size it is shown at and then kept; a
// kept drawing must never outlive that size.
class TestPictureControl : public QObject {
    Q_OBJECT

private slots:
    void svgFollowsTheControlsSize() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The left half red, the right half blue.
        const QString path = folder.filePath(u"halves.svg"_s);
        const QByteArray halves = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                                  "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/>"
                                  "<rect x='10' y='0' width='10' height='10' fill='#0000ff'/>"
                                  "</svg>";
        QVERIFY(WriteAll(path, halves));
        PictureControl control;
        QVERIFY(control.setPictureFile(path));
        for (const QSize size : {QSize(40, 20), QSize(100, 30), QSize(40, 20)}) {
            control.resize(size);
            const QImage shown = control.grab().toImage();
            QCOMPARE(shown.size(), size);
            QCOMPARE(shown.pixelColor(size.width() / 4, size.height() / 2), QColor(Qt::red));
            QCOMPARE(shown.pixelColor(size.width() * 3 / 4, size.height() / 2), QColor(Qt::blue));
            // Painted twice, the same picture.
            QCOMPARE(control.grab().toImage(), shown);
        }
        // Drawn at its own size in the corner once it no longer stretches.
        control.setStretch(false);
        const QImage corner = control.grab().toImage();
        QCOMPARE(corner.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(corner.pixelColor(15, 5), QColor(Qt::blue));
        QVERIFY(corner.pixelColor(30, 5) != QColor(Qt::blue));
    }
};

QTEST_MAIN(TestPictureControl)
#include "test_picture_control.moc"
