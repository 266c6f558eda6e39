// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include "core/message.h"

// Texts and decisions of the application shell: the start-up and splash
// lines, the main window's clock and colour, the guards of the menu commands
// and the farewell window's active time. The windows show what these return.

// --- start-up -------------------------------------------------------------

// The title of the messages that name no title of their own.
inline const QString ProgramTitle = QStringLiteral("Tallyport");

inline const QString ProductVersionText = QStringLiteral("Version 2.0");

// The second copy of the program says this and ends.
Message AlreadyRunningMessage();

// The single-instance lock could not be created in the home (reason tells
// why); the program ends without touching its files.
Message LockNotWritableMessage(const QString& reason);

// The settings file could not be created, read or refreshed; the program
// goes on with the defaults.
Message SettingsFileErrorMessage(const QString& reason);

// The active data file could not be opened at all at start-up.
Message DataFileNotOpenedMessage(const QString& reason);

// The splash window's status line for the previous start (settings record 1's
// LastActive as read). Only "mmm dd" is compared, so a start on the same day
// of another year still counts as "earlier today". With no previous start
// (the first one) the line stays empty.
QString SplashStatusLine(const QString& previousActive, const QDate& today);

// The main window's ShowTime text when it loads; with no previous start it
// shows the clock text at once.
QString ShowTimeAtLoad(const QString& previousActive, const QDateTime& now);

// "It is 07:45 pm on June 17, 1993".
QString ClockText(const QDateTime& now);

// The clock line is left alone while the window is disabled or the line is
// hidden, and during the first 0.001 day (86.4 seconds) after the start, so
// the previous start stays readable for a while.
bool ClockLineDue(bool windowEnabled, bool lineVisible, const QDateTime& startTime,
                  const QDateTime& now);

// ScreenColour of settings record 2 to the main window's background, as a
// Windows colour 0x00BBGGRR: -1 picks a random colour from random in [0, 1),
// -2 the default cyan; 0, values above 0xFFFFF0 and other negative values also
// give cyan.
inline constexpr quint32 DefaultScreenColour = 0x00FFFF00; // RGB 0, 255, 255
quint32 MainWindowColour(qint32 screenColour, double random);

// --- the main window ------------------------------------------------------

// Its face (logo, title, clock and file lines) shows only when the window is
// wider than 6500 and taller than 2500 twips.
bool MainWindowFaceShown(int widthTwips, int heightTwips);

// Left edge that centres a control of the given width in the client area.
inline int CentredLeft(int clientWidth, int controlWidth) {
    return (clientWidth - controlWidth) / 2;
}

inline const QString FileSelectionWaitText =
    QStringLiteral("Please Wait - Loading Tallyport File Selection Form ...");

// --- guards of the menu commands --------------------------------------------

// Empty when the file has records; otherwise the "No records" message.
Message NoRecordsGuard(int recordCount);
// Empty when the file has at least two records.
Message TwoRecordsGuard(int recordCount);
// Shown when the symbol database is empty; the symbol definition opens instead.
Message NoSymbolsMessage();
// The sort handles at most 200 records; above that it asks first.
Message SortLimitQuestion(int recordCount);
Message ReleaseNotesMissingMessage();
// The release notes, in the program's home.
inline const QString ReleaseNotesFileName = QStringLiteral("TY$Notes.Txt");
Message ExitWindowsQuestion();
// Said when no session manager took the request to end the session; the
// program keeps running.
Message SessionNotEndedMessage();

// --- main window -----------------------------------------------------------------

// Where the main window goes when the user restores it from maximised: centred
// across the screen area, and 1,000 twips below its top when the window is
// less than 2,000 twips high, else centred up and down too.
QRect RestoredMainWindowPlacement(const QRect& screenArea, const QSize& windowSize,
                                  int thousandTwips);

// --- about box and farewell window ----------------------------------------------

inline const QString AboutStatusLine = QStringLiteral("Good Luck With All Your Investments !");

// "Tallyport was active for only 40 seconds", "... for 10 minutes" or
// "... for 3 hours 20 minutes"; elapsed is in days. Past 24 hours only the
// hour of the day shows, as the picture treats the time as a time of day.
QString ActiveTimeText(double elapsedDays);
// The same for the time from the main window's load to now.
QString ActiveTimeText(const QDateTime& start, const QDateTime& now);
