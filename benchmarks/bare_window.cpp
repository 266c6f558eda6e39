// The floor of make bench's start lines: the least a Qt program does to
// show a window. Run by tallyport_bench with the monotonic clock's reading
// (ns) at the moment it started this process; prints the ms from then to
// the window shown, loading and linking of the program included.

#include <QApplication>
#include <QTextStream>
#include <QWidget>

#include <ctime>

namespace {

double MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

} // namespace

int main(int argc, char* argv[]) {
    const double startedNs = argc > 1 ? QByteArray(argv[1]).toDouble() : MonotonicNs();
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.show();
    // Shown means painted, as the bench counts the program's windows.
    QCoreApplication::processEvents();
    QTextStream(stdout) << (MonotonicNs() - startedNs) / 1e6 << Qt::endl;
    return 0;
}
