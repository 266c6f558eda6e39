// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of make bench's start lines: the least a Qt program does to
// show a window with the first window's texts in it. Run by tallyport_bench
// with the width and height of the window, then for each text its left,
// top, width and height, the text and its font's family and point size,
// under the same preloaded frame probe as the program (frame_probe.cpp),
// which notes the window's first frame ("BareWindow") and ends the process.
//
// The texts are part of the least work: a window that draws no text never
// loads the font database (fontconfig reads its configuration when the
// first text is laid out) nor the faces it names, which no window with a
// caption can skip.

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {

constexpr int TextArguments = 7;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("Bare"));
    window.setWindowTitle(QStringLiteral("Bare"));
    if (argc > 2)
        window.resize(QByteArray(argv[1]).toInt(), QByteArray(argv[2]).toInt());
    for (int first = 3; first + TextArguments <= argc; first += TextArguments) {
        const auto number = [&](int i) { return QByteArray(argv[first + i]).toInt(); };
        auto* label = new QLabel(QString::fromUtf8(argv[first + 4]), &window);
        label->setGeometry(number(0), number(1), number(2), number(3));
        QFont font(QString::fromUtf8(argv[first + 5]));
        font.setPointSizeF(QByteArray(argv[first + 6]).toDouble());
        label->setFont(font);
    }
    window.show();
    // The probe ends the process at the window's first frame, as it ends the
    // program's at the main window's.
    return QApplication::exec();
}
