// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowed_program.h"

#include <QApplication>
#include <QIcon>
#include <QList>

#include "app/display_check.h"
#include "app/main_window.h"
#include "app/program_state.h"
#include "app/second_start.h"
#include "app/second_start_receiver.h"
#include "app/shell_resources.h"
#include "app/start_up.h"
#include "core/save_file.h"
#include "platform/qt_platform.h"
#include "system/instance_channel.h"
#include "system/posix_io.h"
#include "system/single_instance.h"

void PrepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Tallyport"));
    // Desktops match the windows to the desktop entry (and its icon) by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tallyport.tallyport"));
    // The program ends through its own farewell, not when a dialog closes
    // before the main window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterShellResources();
}

int RunWindowedProgram(int argc, char* argv[], const QString& programDir, const QString& dataFile) {
    if (const QString reason = MissingDisplayReason(); !reason.isEmpty()) {
        PosixIo::WriteFully(PosixIo::StandardError,
                            (QStringLiteral("tallyport: ") + reason + QLatin1Char('\n')).toUtf8());
        return 1;
    }
    QApplication application(argc, argv);
    PrepareApplication();

    QtPlatform platform;
    SingleInstance instance(programDir);
    const InstanceLock lock = instance.TryAcquire();
    // The copy that runs comes to the front and is offered the file; only
    // when none listens is the second start told that one runs.
    if (lock == InstanceLock::HeldByOtherCopy &&
        InstanceChannel::Send(programDir, SecondStartMessage(dataFile)))
        return 0;
    // Opened as soon as this copy runs, so that a second start during the
    // splash is answered too; what it asks waits for the main window. The
    // program runs on without it when the socket cannot be made.
    InstanceChannel channel(programDir);
    QList<QByteArray> beforeMainWindow;
    const QMetaObject::Connection early =
        QObject::connect(&channel, &InstanceChannel::received,
                         [&beforeMainWindow](const QByteArray& m) { beforeMainWindow << m; });
    // Both once the splash is on the screen: nothing before it needs them,
    // and a second start during the splash is still answered.
    const auto housekeeping = [&] {
        // The windows' icon loads Qt's SVG icon engine, which the splash's
        // first frame need not wait for; the splash takes the icon now.
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon.svg")));
        // Whatever a killed save left behind is never read as data: the home
        // holds the settings, the symbol database and the files named without
        // a folder. Only the one running copy may clear them, or a second
        // copy could remove a save the first is making.
        RemoveStaleSaveFiles(programDir);
        channel.Listen();
    };

    ProgramState state;
    state.ProgramDir = programDir;
    std::unique_ptr<MainWindow> mainWindow =
        StartProgram(state, platform, lock, instance.ErrorText(), dataFile, housekeeping);
    if (!mainWindow)
        return 1;
    SecondStartReceiver receiver(*mainWindow, state, platform);
    QObject::disconnect(early);
    QObject::connect(&channel, &InstanceChannel::received, &receiver,
                     &SecondStartReceiver::Receive);
    for (const QByteArray& message : std::as_const(beforeMainWindow))
        receiver.Receive(message);
    QObject::connect(mainWindow.get(), &MainWindow::programEnded, &application,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    const int status = QApplication::exec();
    state.Portfolio.Close();
    return status;
}
