#pragma once

#include <QDateTime>
#include <QString>

#include "app/settings_file.h"
#include "records/investment_file.h"

// Program-wide state shared by the main window and the windows it opens. One
// instance lives for the whole run and is handed to each window by reference.
struct ProgramState {
    // The program's home: settings, Sample.Wat and temporary files live here.
    QString ProgramDir;
    // In-memory copy of settings record 1; its FilePath is the active data file.
    SettingsRecord Settings;
    // Full path of the active data file (at most 80 characters).
    QString ActiveDataFile;
    // The active data file, open from start-up to the end of the run.
    InvestmentFile DataFile;
    // Records in the active file; 0 when record 1 lacks the format marker.
    int RecordCount = 0;
    // The record the display, edit and print windows work on.
    int CurrentRecord = 0;
    // Instruction for the next window, and how a window was left.
    QString DisplayMode;
    // 0 when a record is chosen for the display window, 1 for the edit window.
    int WindowChoice = 0;
    // "DEL" while a record delete runs, "SETSTD"/"SETSHORT" after a kind change.
    QString EditOperation;
    // When the main window was loaded.
    QDateTime StartTime;
    // Settings record 1's LastActive as read at start-up, before the refresh.
    QString PreviousActive;

    // Record selection for the display grid, graphs and reports.
    int SelectedRecord = 0;
    QString SearchText;
    bool SearchByName = false;
    bool SearchByType = false;
    bool SearchBySymbol = false;
    bool SearchBySellYear = false;
    bool SearchByBuyYear = false;
    int AnalysisYear = 0;

    // Recounts the open file after an append, delete or selection.
    void RecountRecords() { RecordCount = DataFile.CountRecords(); }
};
