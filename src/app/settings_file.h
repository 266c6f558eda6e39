// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>

#include "core/save_file.h"

// One 252-byte record of the settings file Tallypt.kst. Record 1 carries the
// active data file, the last start and the index listing's print settings;
// record 2 the detail reports' print settings, the last import file and the
// main window colour.
struct SettingsRecord {
    static constexpr int Length = 252;

    QString BodyFontName;             // text*30 at 0; "None" = not chosen
    qint16 BodyBold = 0;              // 30
    qint16 BodyItalic = 0;            // 32
    qint16 BodyFontSize = 0;          // 34
    QString TitleFontName;            // text*30 at 36
    qint16 TitleBold = 0;             // 66
    qint16 TitleItalic = 0;           // 68
    qint16 TitleFontSize = 0;         // 70
    qint16 LinesPerPage = 0;          // 72
    qint16 TitleCentreColumn = 0;     // 74
    qint16 DoubleSpacing = 0;         // 76
    qint32 ScreenColour = 0;          // 78; -1 random, -2 default, else 0x00BBGGRR
    std::array<qint32, 4> Reserved{}; // 82, written as 0
    QString FilePath;                 // text*80 at 98
    QString LastActive;               // text*22 at 178
    QByteArray ReservedTail;          // 52 bytes at 200, carried through unchanged

    bool operator==(const SettingsRecord&) const = default;
};

inline constexpr int IndexPrintRecord = 1;
inline constexpr int DetailPrintRecord = 2;

QByteArray EncodeSettingsRecord(const SettingsRecord& record);
// A short buffer is read as zeros and blanks.
SettingsRecord DecodeSettingsRecord(const QByteArray& bytes);

// programDir + "/Tallypt.kst"
QString SettingsFilePath(const QString& programDir);

// "mmm dd, yy at h:mm am/pm", e.g. "Jun 17, 93 at 7:45 pm".
QString LastActiveText(const QDateTime& moment);

// The defaults written when the file is created.
SettingsRecord DefaultSettingsRecord(int n, const QString& programDir, const QDateTime& now);

// Start-up: creates the file with the defaults when missing, otherwise
// refreshes record 1's LastActive, keeping the old value as PreviousActive.
struct StartupSettings {
    SettingsRecord record1;   // as stored after the refresh
    qint32 screenColour = -2; // from record 2
    QString previousActive;   // record 1's LastActive before the refresh, trimmed;
                              // empty on the first start
    bool created = false;
    bool missing = false; // ReadStartupSettings found no file; the write creates it
    FileResult result;
};
StartupSettings CreateOrRefreshSettings(const QString& programDir, const QDateTime& now);
// The same in two halves, for the start, which shows its splash between
// them so that nothing the splash does not need waits for the disk: the
// first only reads what the splash shows (a missing file reads as the new
// one would be, created false and missing true), the second creates the file
// or writes this start's time into it, as CreateOrRefreshSettings does, and
// fills in record1 as stored.
StartupSettings ReadStartupSettings(const QString& programDir, const QDateTime& now);
void WriteStartupSettings(const QString& programDir, const QDateTime& now,
                          StartupSettings& startup);

// Reads record n (1 or 2); a missing or short file reads as zeros and blanks.
// Only the two records are read, however long the file; a folder, a pipe or
// anything else that is not a regular file in the settings file's place is
// refused.
FileResult ReadSettingsRecord(const QString& programDir, int n, SettingsRecord& out);
// Read-modify-write of one record: change() alters only the fields its
// operation owns; everything else, the other record included, is kept.
FileResult UpdateSettingsRecord(const QString& programDir, int n,
                                const std::function<void(SettingsRecord&)>& change);
