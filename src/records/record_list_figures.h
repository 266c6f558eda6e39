// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

#include "core/window_figures.h"
#include "investment_record.h"

// The texts of the record selection list, which shows every record of the
// active data file on one line and opens the one the user picks.

// The four columns of record n's line, before they are aligned: the number
// (" 12"), the name with four blanks after it, the purchase date ("03/15/93",
// or "ShortSale" when nothing was bought) and the sale ("    03/15/93", or
// "    Still Held" when nothing was sold).
struct RecordListColumns {
    QString number;
    QString name;
    QString bought;
    QString sold;

    bool operator==(const RecordListColumns&) const = default;
};
RecordListColumns RecordListColumnsOf(const InvestmentRecord& record, int n);

// The heading above the list, in the same fixed-pitch font as its lines.
inline const QString RecordListHeading =
    QStringLiteral("Rec#     - Investment Name -     Buy Date     Sell Date      ");

// Record n's line in a file of recordCount records. The list is shown in a
// fixed-pitch font and its columns are aligned by blanks: the number is
// right-aligned under "Rec#" in a width that fits every number of the file
// (so each line starts with its number), the name column holds a full name
// field, and the dates end under the ends of "Buy Date" and "Sell Date".
// At least one blank always separates two columns.
QString RecordListLine(const InvestmentRecord& record, int n, int recordCount);

// The line of a record that could not be read: its number first, like every
// other line, so the line still opens that record.
QString UnreadableRecordListLine(int n, int recordCount);

// The record number a line of the list starts with, leading blanks skipped;
// 0 when the line starts with no number. Only that leading number counts,
// so the line of record 12 "3M Company" reads 12.
int LineRecordNumber(const QString& line);

// NumberRecords (" 12 Records In File") and FileName: the active data file's
// path, or ".../" and its file name when the path is longer than 23
// characters.
WindowFigures RecordListFigures(int recordCount, const QString& activeDataFile);

// What the list picks a record for: to display it, to edit it, or to print
// it in the single-investment detail report.
enum class RecordListPurpose { View, Edit, PrintDetail };

// The window caption and the OK button's caption for the list's purpose.
QString RecordListCaption(RecordListPurpose purpose);
QString OkButtonCaption(RecordListPurpose purpose);

// The background the list is given (0x00BBGGRR) so the user sees what a
// pick will do: the edit colour when it opens records for editing, 0x00404080
// when it picks the record of a detail report; none of its own otherwise.
inline constexpr quint32 RecordListEditColour = 0x00808000;
std::optional<quint32> RecordListBackground(RecordListPurpose purpose);

// The record the OK button opens: the number typed in the box (its whole
// part, at most recordCount) when it is 1 or more; otherwise the record of
// the first marked line (firstMarkedRecord, 0 when no line is marked), or
// the last record when none is.
int RecordChosenByOk(const QString& typed, int firstMarkedRecord, int recordCount);
