// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

#include <memory>

#include "system/single_instance.h"

class Platform;
class MainWindow;
struct ProgramState;

// The start of the windowed program, once the single-instance test has been
// made: the splash window, the settings file, the main window's colour, the
// one-second pause and the maximised main window with the active data file.
// state.ProgramDir names the program's home; lock is what the single-instance
// test found, lockError its reason when the lock could not be written.
// startFile, when not empty, is a data file named on the command line: it
// is opened instead of the remembered active data file when it passes the
// checks of StartFileRefusal (app/start_file.h), for this start only; a file
// that does not pass is refused with its reason and the usual file opens.
// Returns nothing when the lock is not held (another copy runs, or the home
// cannot take the lock): it has said so, and this copy ends without touching
// any file. whileSplashShows runs once the splash is on the screen (the
// housekeeping of the home that nothing before the splash needs).
std::unique_ptr<MainWindow> StartProgram(ProgramState& state, Platform& platform, InstanceLock lock,
                                         const QString& lockError = QString(),
                                         const QString& startFile = QString(),
                                         const std::function<void()>& whileSplashShows = {});
