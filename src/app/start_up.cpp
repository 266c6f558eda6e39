// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start_up.h"

#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

#include "app/batch_quotes.h"
#include "app/main_window.h"
#include "app/program_state.h"
#include "app/shell_texts.h"
#include "app/start_file.h"
#include "app/welcome_box.h"
#include "platform/platform.h"
#include "platform/show_message.h"

namespace {

// The main window's first paint polishes its menus and controls, loads the
// fonts of its face and renders its logo, which takes longer than the rest
// of its showing. Painted once into throwaway pictures while the start's
// pause runs (the window whole at its present size, which may hide the face,
// and the face's controls one by one), those stay cached, and the window
// shows without them once the pause is over. A platform whose pause runs no
// events leaves this to the window's own paint.
void PrepareFirstPaint(QMainWindow& window) {
    if (window.isVisible())
        return;
    QPixmap whole(window.size());
    window.render(&whole);
    for (QWidget* control :
         window.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QPixmap canvas(control->size());
        control->render(&canvas);
    }
}

} // namespace

std::unique_ptr<MainWindow> StartProgram(ProgramState& state, Platform& platform, InstanceLock lock,
                                         const QString& lockError, const QString& startFile,
                                         const std::function<void()>& whileSplashShows) {
    if (lock == InstanceLock::HeldByOtherCopy) {
        ShowMessage(platform, AlreadyRunningMessage());
        return nullptr;
    }
    if (lock != InstanceLock::Held) {
        ShowMessage(platform, LockNotWritableMessage(lockError));
        return nullptr;
    }

    WelcomeBox splash(state, platform);
    splash.Load();
    platform.ShowModeless(splash);
    // The splash's second counts from its showing: what the start does
    // meanwhile (its first paint, the settings, the main window) takes none
    // of it.
    const QDateTime splashShown = platform.Now();
    splash.repaint();
    platform.ProcessEvents();
    if (whileSplashShows)
        whileSplashShows();
    // What imports of the command line left: their copies, when killed, and
    // the second half of one interrupted between its two saves.
    RemoveStaleImportScratch(state.ProgramDir);
    const FileResult finished = FinishInterruptedImport(state.ProgramDir, QString());
    splash.FinishStart();

    // Settings holds record 1 from here on.
    SettingsRecord record1;
    if (ReadSettingsRecord(state.ProgramDir, IndexPrintRecord, record1))
        state.Settings = record1;

    // The main window is made, and its first paint prepared, while the pause
    // runs; a pause that runs no events leaves the making to after it.
    std::unique_ptr<MainWindow> mainWindow;
    const auto makeMainWindow = [&] {
        if (mainWindow)
            return;
        mainWindow = std::make_unique<MainWindow>(state, platform);
        const StartupSettings& settings = splash.SettingsAtLoad();
        const qint32 screenColour = settings.result ? settings.screenColour : -2;
        mainWindow->SetBackgroundColour(MainWindowColour(screenColour, platform.Random()));
    };
    QTimer::singleShot(0, &splash, [&] {
        makeMainWindow();
        PrepareFirstPaint(*mainWindow);
    });
    const qint64 spentMs = std::max<qint64>(0, splashShown.msecsTo(platform.Now()));
    platform.WaitSeconds(std::max(0.0, 1.0 - static_cast<double>(spentMs) / 1000.0));
    makeMainWindow();
    if (!finished)
        ShowMessage(platform, InterruptedImportMessage(finished.error));

    // A file given on the command line is opened in place of the remembered
    // one; the settings file keeps the remembered one for the next start.
    if (!startFile.isEmpty()) {
        if (const QString refusal = StartFileRefusal(startFile); refusal.isEmpty())
            state.Settings.FilePath = startFile;
        else
            ShowMessage(platform, StartFileRefusedMessage(startFile, refusal));
    }

    mainWindow->Load();
    mainWindow->setWindowState(Qt::WindowMaximized);
    platform.ShowModeless(*mainWindow);
    splash.hide();
    platform.SetPointer(Pointer::Normal);
    return mainWindow;
}
