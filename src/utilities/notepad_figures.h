// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "core/file_result.h"
#include "core/message.h"

// The investment notepad's file, "TYinvest.Nte" in the program's home: one
// record of 10,010 bytes, a 16-bit little-endian length n and then n
// characters of Windows-1252 text with CR LF line breaks. The rest of the
// record is blanks.

inline constexpr int NotesRecordLength = 10'010;
// The most text a save keeps.
inline constexpr int NotesTextLimit = 10'000;
inline const QString NotesFileName = QStringLiteral("TYinvest.Nte");
// What the notepad shows while no note has been saved.
inline const QString NotesPlaceholder = QStringLiteral("Enter Your Investment Notes Here!");

// The text of a notes record (with CR LF line breaks). A length beyond what
// the bytes hold reads what is there; an empty or short file is no text.
QString DecodeNotes(const QByteArray& record);
// A record of NotesRecordLength bytes; text longer than the limit is cut.
QByteArray EncodeNotes(const QString& text);

// The notes file's text; a missing file is no text. False with problem set
// when it exists but cannot be read.
bool ReadNotesFile(const QString& path, QString& text, QString& problem);
// Writes the text as the one record through a whole-file save.
FileResult WriteNotesFile(const QString& path, const QString& text);

struct NotesToSave {
    QString text;     // what is saved (CR LF line breaks)
    bool cut = false; // the text was over the limit
};
// The text of the window as it is saved: above 9,999 characters the first
// 10,000 without trailing blanks (and the user is told).
NotesToSave NotesForSaving(const QString& shownText);

// Line breaks as the file keeps them (CR LF) and as the text box shows
// them (LF).
QString NotesWithFileBreaks(const QString& shown);
QString NotesWithShownBreaks(const QString& stored);

Message NotesTooLongMessage();
Message SaveNotesQuestion();
Message PrintNotesQuestion();
Message EraseNotesQuestion();
Message NotesFileErrorMessage(const QString& reason);
