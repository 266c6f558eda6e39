// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/message.h"
#include "records/data_file_selection.h"

// Texts and name rules of the three data-file commands: selecting the active
// data file, copying a data file and deleting one. The commands themselves
// (data_file_commands.h) run the dialogs and show these.

// --- selecting the active data file ------------------------------------------

inline const QString SelectDialogTitle = QStringLiteral("Tallyport - Select Active Data File");
inline const QString CopyDialogTitle = QStringLiteral("Tallyport - Copy Data File");
inline const QString DeleteDialogTitle = QStringLiteral("Tallyport - Delete Data File");
inline const QString WinDataFilesDescription = QStringLiteral("Tallyport Win Data Files");
inline const QString WinDataFilesPatterns = QStringLiteral("*.Wat;*.Xat");
inline const QString AllDataFilesDescription = QStringLiteral("Tallyport All Data Files");
inline const QString AllDataFilesPatterns = QStringLiteral("*.Dat;*.Wat;*.Xat");
inline const QString DataFileDefaultExtension = QStringLiteral("Wat");

// Why a name breaks the data-file name rule, in one sentence; empty for None.
QString NameProblemText(DataFileNameProblem problem);
// A chosen name that is not a data file's (Retry or Cancel), saying why.
Message InvalidDataFileNameMessage(DataFileNameProblem problem);
// A chosen file whose records are not in the current format.
Message UnconvertibleDataFileMessage();
// The chosen file could not be opened (or created) at all.
Message DataFileOpenFailedMessage(const QString& path, const QString& reason);
// Settings record 1 could not take the new active data file.
Message SettingsNotSavedMessage(const QString& reason);

// --- copying --------------------------------------------------------------------

inline const QString CopyTitle = QStringLiteral("Tallyport File Copy");

// Whether two names (without surrounding blanks) name one file: the same
// file on disk however it is reached (a symbolic link, "./", a second link),
// or, where one does not exist yet, the same path once links are resolved.
// Letter case counts, as it does for Linux file names.
bool SameDataFile(const QString& a, const QString& b);
// Whether the name ends in .wat or .xat (any letter case).
bool IsCopyableDataFileName(const QString& name);
// Whether the name ends in .dat, .wat or .xat (any letter case).
bool IsDeletableDataFileName(const QString& name);

Message CopyActiveFileMessage();
Message CopySourceInvalidMessage();
QString CopyTargetPrompt(const QString& sourceTitle);
inline const QString CopyTargetDefault = QStringLiteral(".Wat");
// The typed name in the given directory, with ".wat" added unless it already
// ends in ".wat" (any letter case). A name typed with a leading "/" stands
// for itself.
QString CopyTargetPath(const QString& answer, const QString& directory);
// The target name breaks the data-file name rule (OK asks again).
Message CopyTargetNameMessage(DataFileNameProblem problem);
Message CopySameFileMessage();
// The target is the active data file, which stays open while the program runs.
Message CopyOntoActiveFileMessage();
Message CopyOverwriteQuestion(const QString& target, const QString& source);
Message CopyFailedMessage(const QString& source, const QString& target);
Message CopySucceededMessage(const QString& source, const QString& target);

// --- deleting -------------------------------------------------------------------

Message DeleteActiveFileMessage();
Message DeleteSourceInvalidMessage();
Message DeleteConfirmation(const QString& name);
Message DeleteFailedMessage();
