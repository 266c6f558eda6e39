// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include "app/edit_operations.h"
#include "app/portfolio_model.h"
#include "app/settings_file.h"
#include "reports/record_coverage.h"
#include "system/data_file_lock.h"

// Program-wide state shared by the main window and the windows it opens. One
// instance lives for the whole run and is handed to each window by reference.
// It keeps two rules itself, so no window has to repeat them: the active data
// file and the settings' FilePath always name the same file, and a file
// whose record 1 lacks the format marker counts as holding no records (the
// portfolio model's RecordCount).
struct ProgramState {
    // The program's home: settings, Sample.Wat and temporary files live here.
    QString ProgramDir;
    // In-memory copy of settings record 1; its FilePath is the active data file.
    SettingsRecord Settings;
    // The open portfolio: the active data file, open from start-up to the
    // end of the run, its records and the symbol database. Every window
    // reads and writes them through it.
    PortfolioModel Portfolio;
    // The lock of the active data file, so that no command of any home
    // writes it while it is open here (LockActiveDataFile, app/start_file.h).
    DataFileLock ActiveFileLock;
    // The record the display, edit and print windows work on.
    int CurrentRecord = 0;
    // 0 when a record is chosen for the display window, 1 for the edit window.
    int WindowChoice = 0;
    // What the edit window is in the middle of (EditOperations): a record
    // delete, or a change of the record's kind; empty otherwise. While it is
    // set the edit window's activation leaves the record as it is; the
    // delete window empties it when the delete ends or is cancelled, so the
    // edit window reloads the record then.
    QString EditOperation;
    // When the main window was loaded.
    QDateTime StartTime;
    // Settings record 1's LastActive as read at start-up, before the refresh.
    QString PreviousActive;
    // The last record selection or year analysis chosen (SelectedRecord,
    // SearchText and its five flags, AnalysisYear). A window that runs a
    // selection copies it when the choice is made and works from its copy.
    RecordSelection Selection;

    // Full path of the active data file (at most 80 characters).
    const QString& ActiveDataFile() const { return m_activeDataFile; }
    // Names the active data file, in the settings record too. Writing the
    // settings file is the caller's step.
    void SetActiveDataFile(const QString& path) {
        m_activeDataFile = path;
        Settings.FilePath = path;
    }

    // Records in the active file; 0 when record 1 lacks the format marker.
    int RecordCount() const { return Portfolio.RecordCount(); }
    // The symbol database of the program's home.
    SymbolDatabase& Symbols() { return Portfolio.SymbolsOf(ProgramDir); }

    // How many times the active file was read again because another program
    // had changed it. A window that shows records notes it before it opens
    // a window that writes them, and shows them anew when it has grown.
    int DataFileReadings = 0;
    // Reads the active file again after another program changed it (no
    // records when it cannot be opened).
    FileResult ReadDataFileAgain() {
        ++DataFileReadings;
        return Portfolio.Reopen();
    }

private:
    QString m_activeDataFile;
};
