// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "core/save_file.h"

// What the choice of the program's home depends on, read from the process
// once so the choice itself can be tested without touching the environment.
struct HomeEnvironment {
    QString tallyportHome; // $TALLYPORT_HOME
    QString xdgDataHome;   // $XDG_DATA_HOME
    QString userHome;      // $HOME
    QString currentDir;    // relative choices are taken from here
    QDate today;           // for the figures of an export; invalid: the system's date
    QDateTime now = {};    // when a price was learnt (the price history); invalid: the clock

    static HomeEnvironment FromProcess();
};

// The program's home (ProgramDir): an absolute path without a trailing slash,
// or the reason none could be chosen or prepared.
struct ProgramHome {
    QString dir;
    FileResult result;
};

// The folder given with --home (option, empty when not given), else
// $TALLYPORT_HOME when set and not empty, else $XDG_DATA_HOME/tallyport, else
// ~/.local/share/tallyport. Touches nothing.
ProgramHome ChooseProgramDir(const QString& option, const HomeEnvironment& environment);

// Creates the folder and every missing parent; an existing folder is fine,
// anything else in its place is reported.
FileResult CreateProgramDir(const QString& dir);

// ChooseProgramDir with the process's environment, then CreateProgramDir.
ProgramHome PrepareProgramDir(const QString& option);
