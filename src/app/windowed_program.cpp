#include "app/windowed_program.h"

#include <QApplication>
#include <QIcon>

#include "app/main_window.h"
#include "app/program_state.h"
#include "app/shell_resources.h"
#include "app/start_up.h"
#include "platform/qt_platform.h"
#include "platform/single_instance.h"

int RunWindowedProgram(int argc, char* argv[], const QString& programDir) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyport"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tallyport for Windows"));
    // The program ends through its own farewell, not when a dialog closes
    // before the main window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterShellResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon.svg")));

    QtPlatform platform;
    SingleInstance instance(programDir);
    const bool anotherRunning = !instance.TryAcquire();

    ProgramState state;
    state.ProgramDir = programDir;
    std::unique_ptr<TYMainForm> mainWindow = StartProgram(state, platform, anotherRunning);
    if (!mainWindow)
        return 1;
    QObject::connect(mainWindow.get(), &TYMainForm::programEnded, &application,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    const int status = QApplication::exec();
    state.DataFile.Close();
    return status;
}
