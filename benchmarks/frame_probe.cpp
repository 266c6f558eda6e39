// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded (LD_PRELOAD) by make bench into the programs whose start it
// times, the tallyport executable and its floor alike, so that both are
// timed the same way and neither carries code of the bench: it notes when
// each top-level window first puts a frame on the screen.
//
// Every frame a widget window shows leaves Qt Widgets through the exported
// QBackingStore::flush of Qt GUI (on every platform plugin: xcb, offscreen,
// wayland), a call between two libraries and so one the loader lets a
// preloaded library take. This one calls the real flush first, then, at a
// window's first frame, appends "<object name> <CLOCK_MONOTONIC ns>" to the
// file TALLYPORT_FRAME_LOG names (Qt names a widget's window after the
// widget: "TYMainFormWindow"). At the first frame of the window
// TALLYPORT_FRAME_LAST names it appends "VmHWM <kB>", the peak the process
// held until then, and ends the process: the window the bench waits for is
// shown, and nothing the program does after it is timed.
//
// The real flush is looked up in Qt GUI itself: the program opens its
// windows library, and with it Qt GUI, by dlopen, outside the scope
// RTLD_NEXT searches.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

class QPoint;
class QRegion;
class QWindow;

// Qt GUI's class, declared as far as this one function of it: defining it
// here gives the function Qt's own name, which the loader binds Qt
// Widgets' call to first.
class QBackingStore {
public:
    void flush(const QRegion& region, QWindow* window, const QPoint& offset);
};

namespace {

using FlushFunction = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);

FlushFunction RealFlush() {
    static const FlushFunction real = [] {
        void* gui = dlopen("libQt6Gui.so.6", RTLD_LAZY | RTLD_NOLOAD);
        void* found =
            gui ? dlsym(gui, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint") : nullptr;
        return reinterpret_cast<FlushFunction>(found);
    }();
    return real;
}

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void Append(const QByteArray& line) {
    const char* path = std::getenv("TALLYPORT_FRAME_LOG");
    if (!path || !*path)
        return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    qsizetype written = 0;
    while (written < line.size()) {
        const ssize_t n =
            write(fd, line.constData() + written, static_cast<size_t>(line.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    close(fd);
}

// VmHWM's line of /proc/self/status, in kB; -1 where it cannot be read.
long long PeakKiB() {
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    QByteArray status;
    char chunk[4096];
    for (ssize_t n = 0; (n = read(fd, chunk, sizeof chunk)) > 0;)
        status.append(chunk, n);
    close(fd);
    const qsizetype at = status.indexOf("VmHWM:");
    if (at < 0)
        return -1;
    const qsizetype end = status.indexOf('\n', at);
    return status.mid(at + 6, end < 0 ? -1 : end - at - 6).trimmed().split(' ').at(0).toLongLong();
}

} // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
    const FlushFunction real = RealFlush();
    if (!real)
        std::abort();
    real(this, region, window, offset);
    if (!window)
        return;
    const long long ns = MonotonicNs();
    static std::mutex guard;
    static std::vector<const QWindow*> framed;
    const std::lock_guard<std::mutex> lock(guard);
    for (const QWindow* seen : framed) {
        if (seen == window)
            return;
    }
    framed.push_back(window);
    // QWindow's first base is QObject.
    const QByteArray name = reinterpret_cast<const QObject*>(window)->objectName().toUtf8();
    Append(name + ' ' + QByteArray::number(ns) + '\n');
    const char* last = std::getenv("TALLYPORT_FRAME_LAST");
    if (last && name == last) {
        Append("VmHWM " + QByteArray::number(PeakKiB()) + '\n');
        _exit(0);
    }
}
