// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/file_result.h"
#include "core/message.h"

// Texts and messages of the data file conversion window FConvertForm.

inline const QString ConversionTitle = QStringLiteral("Data File Conversion");
inline const QString ConversionErrorTitle = QStringLiteral("Tallyport File Conversion Error");

// The chosen file holds records of neither older format.
Message NotAnOldDataFileMessage();
// Told before the conversion starts: what happens to the old file and to a
// file of the new name.
Message ConversionNoteMessage();
// The old file could not be read, or the converted one could not be stored.
Message ConversionReadFailedMessage(const QString& source, const FileResult& result);
Message ConversionSaveFailedMessage(const QString& target, const FileResult& result);
// The converted file was stored but could not be opened as the active one.
Message ConvertedFileNotOpenedMessage(const QString& target, const FileResult& result);
// The converted file is in place, but the folder could not be synced.
Message ConversionNotSyncedMessage(const FileResult& result);
// Where the file that had the converted file's name was kept.
Message BackupKeptMessage(const QString& target, const QString& backup);

// The window's message line: the record just converted, "Conversion
// Complete: n Records", the outcome and the converted file's name.
QString ConvertingRecordText(const QString& name, int i);
QString ConversionCompleteText(int records);
inline const QString ConversionSucceededText = QStringLiteral("File Conversion Was Successful");
// "Data File:" and the name, or "Data File:..." and its last 18 characters
// when the name has 23 characters or more.
QString ConvertedFileText(const QString& target);
QString ConversionErrorsText(int errors);
