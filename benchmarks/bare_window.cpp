// The floor of make bench's start lines: the least a Qt program does to
// show a window with the first window's texts in it. Run by tallyport_bench
// with the width and height of the window, then for each text its left,
// top, width and height, the text, its font's family and point size, and
// last the monotonic clock's reading (ns) at the moment it started this
// process; prints the ms from then to the window shown, loading and linking
// of the program included.
//
// The texts are part of the least work: a window that draws no text never
// loads the font database (fontconfig reads its configuration when the
// first text is laid out) nor the faces it names, which no window with a
// caption can skip.

#include <QApplication>
#include <QLabel>
#include <QTextStream>
#include <QWidget>

#include <ctime>

namespace {

double MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

constexpr int TextArguments = 7;

} // namespace

int main(int argc, char* argv[]) {
    const double startedNs = argc > 1 ? QByteArray(argv[argc - 1]).toDouble() : MonotonicNs();
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    if (argc > 3)
        window.resize(QByteArray(argv[1]).toInt(), QByteArray(argv[2]).toInt());
    for (int first = 3; first + TextArguments < argc; first += TextArguments) {
        const auto number = [&](int i) { return QByteArray(argv[first + i]).toInt(); };
        auto* label = new QLabel(QString::fromUtf8(argv[first + 4]), &window);
        label->setGeometry(number(0), number(1), number(2), number(3));
        QFont font(QString::fromUtf8(argv[first + 5]));
        font.setPointSizeF(QByteArray(argv[first + 6]).toDouble());
        label->setFont(font);
    }
    window.show();
    // Shown means painted, as the bench counts the program's windows.
    QCoreApplication::processEvents();
    QTextStream(stdout) << (MonotonicNs() - startedNs) / 1e6 << Qt::endl;
    return 0;
}
