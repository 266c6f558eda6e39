// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "app/demo_home.h"
#include "app/main_window.h"
#include "app/menu_commands.h"
#include "app/program_state.h"
#include "desk.h"
#include "platform/help_viewer.h"
#include "platform/scripted_platform.h"
#include "widgets/screen_fit.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

// Every window, opened by its menu command as a user opens it, lies within
// the screen at the scale factors of today's screens, and every control
// lies within its window: on an X server of the test's own (Xvfb, with
// openbox to frame the windows when it is installed), the test runs itself
// once for each screen and scale factor, opens each window through the
// desktop's fitting (widgets/screen_fit.h) and checks what the server shows.
// Screenshots of each window go to the build folder, screen-fit/, for a
// person to look at.
//
// TALLYPORT_TEST_FIRST_DISPLAY chooses the first display number tried (200
// unless set), for a machine whose lower numbers belong to people.

namespace {

const char* const ChildVariable = "TALLYPORT_SCREEN_FIT_CHILD";
const QDateTime StartMoment(QDate(2027, 1, 4), QTime(10, 30));

// Waits (a bounded number of turns of the event loop) until the window is on
// the screen and, under a window manager, framed.
void WaitUntilShown(QWidget& window, bool framed) {
    if (!QTest::qWaitForWindowExposed(&window, 3000))
        return;
    QWindow* handle = window.windowHandle();
    for (int turn = 0; framed && handle && handle->frameMargins().isNull() && turn < 100; ++turn)
        QTest::qWait(10);
    // The frame's position follows its margins.
    QTest::qWait(30);
}

bool InsideAnItemView(const QWidget& control) {
    for (const QWidget* up = control.parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(up))
            return true;
    }
    return false;
}

// What is wrong with the window as shown: its frame off the screen, a
// control outside the widget that holds it (a scroll area's content is
// larger than its viewport by design).
QStringList Problems(QWidget& window) {
    QStringList problems;
    const QString name = window.objectName();
    // The frame's margins come in the server's pixels: turned into the
    // scaled ones they may round a pixel up.
    const int rounding = window.devicePixelRatioF() > 1 ? 1 : 0;
    const QRect area =
        window.screen()->availableGeometry().adjusted(-rounding, -rounding, rounding, rounding);
    if (const QRect frame = window.frameGeometry(); !area.contains(frame))
        problems << u"%1: frame %2,%3 %4x%5 is not within the screen's %6x%7"_s.arg(name)
                        .arg(frame.x())
                        .arg(frame.y())
                        .arg(frame.width())
                        .arg(frame.height())
                        .arg(area.width())
                        .arg(area.height());
    for (QWidget* control : window.findChildren<QWidget*>()) {
        QWidget* holder = control->parentWidget();
        if (control->isWindow() || !holder || !control->isVisibleTo(&window) ||
            InsideAnItemView(*control))
            continue;
        if (const auto* scroll = qobject_cast<QAbstractScrollArea*>(holder->parentWidget());
            scroll && scroll->viewport() == holder)
            continue;
        if (!holder->rect().contains(control->geometry()))
            problems << u"%1: %2 (%3) at %4,%5 %6x%7 is outside %8 (%9x%10)"_s.arg(name)
                            .arg(control->objectName(),
                                 QString::fromLatin1(control->metaObject()->className()))
                            .arg(control->x())
                            .arg(control->y())
                            .arg(control->width())
                            .arg(control->height())
                            .arg(holder->objectName())
                            .arg(holder->width())
                            .arg(holder->height());
    }
    return problems;
}

// The child: every window of the menus on the display it was given.
int RunChild(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QString tag = qEnvironmentVariable(ChildVariable);
    const QString shots = qEnvironmentVariable("TALLYPORT_SCREEN_FIT_SHOTS");
    const bool framed = qEnvironmentVariableIntValue("TALLYPORT_SCREEN_FIT_FRAMED") != 0;
    QDir().mkpath(shots);

    Desk desk(StartMoment);
    const QString home = desk.Dir(Folder::Home);
    if (!CreateDemoHome(home, StartMoment)) {
        QTextStream(stdout) << "the demo home could not be made\n";
        return 1;
    }
    desk.OpenActiveDataFile(QDir(home).filePath(DemoDataFileName));
    desk.platform.SetFitsWindowsToScreen(true);

    QStringList problems;
    QSet<QString> seen;
    const auto check = [&](QWidget& window) {
        WaitUntilShown(window, framed);
        problems << Problems(window);
        QString name = window.objectName();
        while (seen.contains(name))
            name += u'+';
        seen.insert(name);
        window.screen()->grabWindow(0).save(QDir(shots).filePath(u"%1-%2.png"_s.arg(tag, name)));
    };

    MainWindow main(desk.state, desk.platform);
    main.Load();
    main.setWindowState(Qt::WindowMaximized);
    main.show();
    check(main);

    desk.platform.OnEveryModal([&](QDialog& window) {
        check(window);
        const QString name = window.objectName();
        // The record list goes on to its record window, the edit window
        // to the windows it opens in turn.
        if (name == u"SelectRecord"_s)
            Click(window, u"First"_s);
        if (name == u"ERForm"_s) {
            for (const char* button : {"PartSell", "ShrSplit", "DeleteIt"})
                Click(window, QString::fromLatin1(button));
        }
        return 0;
    });
    const QStringList skipped = {u"QUIT"_s, u"EXITWin"_s, u"UFDelete"_s, u"UFCopyFile"_s,
                                 u"UFNewFile"_s};
    for (const MenuItem& command : MainMenuCommands()) {
        if (skipped.contains(command.name))
            continue;
        QAction* action = main.findChild<QAction*>(command.name);
        if (!action)
            continue;
        action->trigger();
        QCoreApplication::processEvents();
        // The modeless windows it left open; a selection goes on to the
        // grid, graph or print window of all records.
        for (int round = 0; round < 3; ++round) {
            // Closing one window may close (and delete) another.
            QList<QPointer<QWidget>> open;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window != &main && window->isVisible() && !window->inherits("QMenu"))
                    open << window;
            }
            if (open.isEmpty())
                break;
            for (const QPointer<QWidget>& held : open) {
                if (QWidget* window = held.data(); window && window->isVisible())
                    check(*window);
                QWidget* window = held.data();
                if (!window)
                    continue;
                if (window->findChild<QWidget*>(u"ViewAllCmd"_s) && round == 0)
                    Click(*window, u"ViewAllCmd"_s);
                else
                    window->close();
                QCoreApplication::processEvents();
            }
        }
    }
    // The help window, which the desktop's platform shows on F1.
    HelpViewer help;
    help.setObjectName(u"Help"_s);
    help.ShowContents();
    FitOnScreen(help);
    help.show();
    check(help);

    for (const QString& problem : problems)
        QTextStream(stdout) << problem << '\n';
    return problems.isEmpty() ? 0 : 1;
}

// An X server of the test's own, and a window manager on it when there is one.
class TestDisplay {
public:
    TestDisplay(const QString& xvfb, const QSize& size) {
        int number = qEnvironmentVariableIsSet("TALLYPORT_TEST_FIRST_DISPLAY")
                         ? qEnvironmentVariableIntValue("TALLYPORT_TEST_FIRST_DISPLAY")
                         : 200;
        for (int tries = 0; tries < 20 && m_name.isEmpty(); ++tries, ++number) {
            const QString socket = u"/tmp/.X11-unix/X%1"_s.arg(number);
            if (QFileInfo::exists(socket) || QFileInfo::exists(u"/tmp/.X%1-lock"_s.arg(number)))
                continue;
            m_server.start(xvfb, {u":%1"_s.arg(number), u"-screen"_s, u"0"_s,
                                  u"%1x%2x24"_s.arg(size.width()).arg(size.height()),
                                  u"-nolisten"_s, u"tcp"_s});
            if (!m_server.waitForStarted(3000))
                continue;
            for (int turn = 0; turn < 300 && !QFileInfo::exists(socket); ++turn) {
                if (m_server.waitForFinished(10))
                    break;
            }
            if (m_server.state() == QProcess::Running && QFileInfo::exists(socket))
                m_name = u":%1"_s.arg(number);
        }
        if (m_name.isEmpty())
            return;
        if (const QString openbox = QStandardPaths::findExecutable(u"openbox"_s);
            !openbox.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(u"DISPLAY"_s, m_name);
            m_manager.setProcessEnvironment(environment);
            m_manager.start(openbox, {});
            m_framed = m_manager.waitForStarted(3000) && WaitForManager();
        }
    }
    ~TestDisplay() {
        for (QProcess* process : {&m_manager, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000))
                    process->kill();
                process->waitForFinished(3000);
            }
        }
        // The next server may take the number once this one's socket is gone.
        const QString socket = u"/tmp/.X11-unix/X%1"_s.arg(m_name.mid(1));
        for (int turn = 0; !m_name.isEmpty() && turn < 300 && QFileInfo::exists(socket); ++turn)
            QTest::qWait(10);
    }
    QString Name() const { return m_name; }
    bool Framed() const { return m_framed; }

private:
    // The manager announces itself on the root window once it manages it.
    bool WaitForManager() {
        const QString xprop = QStandardPaths::findExecutable(u"xprop"_s);
        if (xprop.isEmpty())
            return false;
        for (int turn = 0; turn < 100; ++turn) {
            QProcess query;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(u"DISPLAY"_s, m_name);
            query.setProcessEnvironment(environment);
            query.start(xprop, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s});
            query.waitForFinished(3000);
            if (query.readAllStandardOutput().contains("window id"))
                return true;
            QTest::qWait(30);
        }
        return false;
    }

    QProcess m_server;
    QProcess m_manager;
    QString m_name;
    bool m_framed = false;
};

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowFitsTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("1920x1080 at 1") << QSize(1920, 1080) << u"1"_s;
        QTest::newRow("1920x1080 at 1.5") << QSize(1920, 1080) << u"1.5"_s;
        QTest::newRow("1920x1080 at 2") << QSize(1920, 1080) << u"2"_s;
        QTest::newRow("1280x1024 at 1") << QSize(1280, 1024) << u"1"_s;
    }
    void everyWindowFitsTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed (scripts/install-deps installs it).");
        const TestDisplay display(xvfb, screen);
        QVERIFY2(!display.Name().isEmpty(), "no X server could be started");

        const QString tag = u"%1x%2-at-%3"_s.arg(screen.width()).arg(screen.height()).arg(scale);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, display.Name());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        environment.insert(u"QT_SCALE_FACTOR"_s, scale);
        environment.insert(QString::fromLatin1(ChildVariable), tag);
        environment.insert(u"TALLYPORT_SCREEN_FIT_FRAMED"_s, display.Framed() ? u"1"_s : u"0"_s);
        environment.insert(u"TALLYPORT_SCREEN_FIT_SHOTS"_s,
                           QDir(QCoreApplication::applicationDirPath()).filePath(u"screen-fit"_s));
        environment.remove(u"WAYLAND_DISPLAY"_s);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        const QString output = QString::fromUtf8(child.readAll());
        const bool fits = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        if (!fits)
            qWarning().noquote() << output << "exit code" << child.exitCode() << "status"
                                 << child.exitStatus() << child.errorString();
        QVERIFY2(fits, "a window or control does not fit (listed above)");
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(ChildVariable))
        return RunChild(argc, argv);
    QCoreApplication application(argc, argv);
    ScreenFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_fit.moc"
