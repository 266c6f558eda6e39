// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include "core/file_result.h"
#include "core/long_task.h"
#include "records/investment_record.h"

// Data files of the two older record formats and their conversion into a
// file of current records. Both older formats hold the fields of a current
// record with money as single-precision reals; the longer one adds a comment
// of 40 characters. The old file is only ever read.

enum class OldFormat {
    Unknown,
    Short, // 82-byte records, format marker 12321
    Long,  // 136-byte records, format marker 12021
};

inline constexpr int ShortOldRecordLength = 82;
inline constexpr int LongOldRecordLength = 136;
inline constexpr qint16 ShortOldFormatMarker = 12321; // 0x3021
inline constexpr qint16 LongOldFormatMarker = 12021;  // 0x2EF5

int OldRecordLength(OldFormat format);

// The format a file's first record names by the marker at offset 80;
// Unknown when it is neither marker or the bytes are too few to hold one.
OldFormat OldFormatOf(const QByteArray& firstRecord);

// The comment a converted record gets when the old one had none.
inline const QString DefaultConvertedComment =
    QStringLiteral(" Enter Investment Related Comment Here:");

// One old record as a current one: the money values rounded from their
// single-precision values to four decimals, a type of four blanks or one
// starting with a zero byte as "----", the comment of the long format (the
// default when it holds only blanks), and the current format marker. Nothing
// when a value cannot be carried over: a real that is no finite number, or
// an amount beyond what a record may hold.
std::optional<InvestmentRecord> ConvertOldRecord(const QByteArray& bytes, OldFormat format);

// The converted file's name: the old name without its last three characters,
// followed by "wat" ("Stocks.dat" -> "Stocks.wat").
QString ConversionTargetPath(const QString& source);

// A name beside target for keeping the file that already has target's name:
// "Stocks.xat", else "Stocks-2.xat", "Stocks-3.xat" ... up to "-99"; the first
// that names no file. Empty when all are taken.
QString FreeBackupPath(const QString& target);

// The old file read whole: its format and record count (whole records only).
struct OldDataFile {
    FileResult result; // failure: the file could not be read at all
    OldFormat format = OldFormat::Unknown;
    int count = 0;
    QByteArray bytes;
};
// Unknown format, or no whole record of it, when the file is no old data
// file (or holds more records than any data file did).
OldDataFile ReadOldDataFile(const QString& path);

// How a conversion went.
struct ConversionOutcome {
    FileResult result; // ok also when records failed; nothing is written then
    int records = 0;   // the old file's records
    int errors = 0;    // records that could not be converted
    QString target;    // the converted file
    QString backup;    // where the file that had target's name was kept; empty when none
    // Every record converted and the new file in place (a save whose folder
    // sync failed says so in result, but the file is there).
    bool Succeeded() const { return (result.ok || result.newContentInPlace) && errors == 0; }
};

// Converts the old file read from source. The records are converted in
// memory; only when every one converted is anything written: a file that
// already has the target's name (the old file itself, when it was named
// ".wat") is first kept under FreeBackupPath, never overwriting a file, and
// the converted records are then saved under the target's name through the
// crash-safe save. The old file's bytes are never written.
//
// The task's steps are the old records: after each record i (from 1) has
// been converted (or failed) it advances to i, about the record's name. A
// cancel requested meanwhile stops it before the next record, and nothing is
// written.
ConversionOutcome ConvertOldDataFile(const QString& source, const OldDataFile& old, LongTask& task);
// The same, watched by nobody.
ConversionOutcome ConvertOldDataFile(const QString& source, const OldDataFile& old);
