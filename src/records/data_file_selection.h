// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/file_result.h"
#include "core/message.h"

class InvestmentFile;

// Which data file is active: the file start-up opens, the status line that
// names it, and the rule a chosen file name must follow.

// " Active Data File: <path> with <n> records", or "  No Data Exists In This
// File" for an empty file. After a selection the line always shows the count,
// 0 included, with a trailing blank after "records".
QString DataFileStatusLine(const QString& path, int recordCount, bool afterSelection = false);

// The file that start-up opens: the remembered active data file, or
// Sample.Wat in the program's directory when no such file exists. Settings
// files of earlier versions remember "Sample.WAT", which letter case makes a
// different name here, so it is this rule that leads them to the one sample.
QString StartUpDataFilePath(const QString& activeDataFile, const QString& programDir);

// Opening the active data file at start-up: a missing file is replaced by
// Sample.Wat in the program's directory (created empty when absent).
struct DataFileOpening {
    QString activeDataFile; // the file actually opened
    int recordCount = 0;    // 0 as well when record 1 lacks the format marker
    QString statusLine;
    Message message;   // empty when none is due
    FileResult result; // failure only when the file could not be opened
};
DataFileOpening OpenDataFileAtStartUp(InvestmentFile& file, const QString& activeDataFile,
                                      const QString& programDir);

// Told when a file's first record lacks the format marker: the file is not
// used until another one is selected.
Message UnconvertedFileMessage();

// The name rule of a data file: a full path of at most 80 characters, all of
// them storable in the settings file (Windows-1252), whose file name ends in
// .dat, .wat or .xat (any letter case) after a name of at least one
// character. Blanks are characters like any other ("Stocks 2026.wat"): the
// settings field keeps them, and only trailing blanks are lost there, which
// a name ending in its extension never has. The first problem found, in this
// order; before all of them, a name whose bytes were not UTF-8 and were lost
// in decoding it (NameLostInDecoding), which names no file at all.
enum class DataFileNameProblem {
    None,
    Unreadable,
    TooLong,
    NotStorable,
    NoFolder,
    NoName,
    Extension
};
DataFileNameProblem CheckDataFileName(const QString& name);
bool IsAcceptableDataFileName(const QString& name);
