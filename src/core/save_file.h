// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "core/file_result.h"

class QIODevice;

// Every rewrite of a whole file goes through here: the new content is written
// to a temporary file in the same folder, given the old file's permissions,
// synced, renamed over the original and the folder synced, so a crash or a
// full disk leaves either the old file or the new one, never a mix. A file
// this user may not write is refused ("Permission denied"), as is a save
// whose permissions cannot be kept. On any failure before the rename the
// original is untouched; when only the folder sync after it fails, the
// failure says the new content is in place (newContentInPlace) but may not
// survive a power cut.
FileResult SaveWholeFile(const QString& path, const QByteArray& content);

// The same, with the content produced by a writer; a writer returning false
// (or any write falling short) abandons the save. The writer gets an
// unbuffered device, so each write reports a full disk at once.
FileResult SaveWholeFile(const QString& path, const std::function<bool(QIODevice&)>& writer);

// Suffix marking the temporary files of SaveWholeFile ("<name>.tpsave-XXXXXX",
// the name cut short where the whole would be longer than the folder's file
// system takes).
inline constexpr char SaveFileMarker[] = ".tpsave-";

// The mkstemp pattern of a temporary file beside the file at absolutePath
// (its folder, its name cut to fit, the marker and "XXXXXX"), for a writer
// that replaces a file the way SaveWholeFile does (a PDF printed whole).
QByteArray SaveFilePatternFor(const QString& absolutePath);

// Removes temporary files that a killed save left in a folder; they are
// never read as data.
void RemoveStaleSaveFiles(const QString& directory);
// Removes only those a killed save of the file at path left beside it (beside
// the file a link points to, where the save writes them), for a data file in
// a folder that holds other people's files too.
void RemoveStaleSaveFilesOf(const QString& path);

// directory + "/" + name, without doubling a slash the directory ends in.
QString JoinPath(const QString& directory, const QString& name);
