// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

#include "core/file_result.h"
#include "core/long_task.h"
#include "records/investment_record.h"

class InvestmentFile;

// Sorting the active data file: the three orders the user can choose, the
// keys that decide them, and the sort itself, which reorders whole records
// in memory and stores them in one save of the whole file.

enum class SortKey { Date, Name, Type };

// "D", "N" or "T".
QString SortKeyCode(SortKey key);
// "Date", "Name" or "Type", as the completion text names the order.
QString SortKeyName(SortKey key);

// The earliest transaction of a record: the smaller of the purchase and the
// sale, each as year + month / 100 + day / 10000; a date whose year is not
// above 1 counts as 3000, so undated records sort last.
double DateSortKey(const InvestmentRecord& record);
// The name in upper case, all 20 characters with their padding, followed by
// the purchase year, month and day as numbers without leading zeros
// (" 1993 4 1"). Compared character by character as the file stores them,
// so for the same name and year month 4 sorts after month 12.
QByteArray NameSortKey(const InvestmentRecord& record);
// The record type (four characters, as stored), then the name key.
QByteArray TypeSortKey(const InvestmentRecord& record);

// The first record a sort reorders: only the last 200 records of a larger
// file are sorted; the ones before them keep their places.
inline constexpr int MostRecordsSorted = 200;
int FirstSortedRecord(int recordCount);

// One element of the working copy: a record as the file holds it, with the
// keys read from it.
struct SortElement {
    QByteArray bytes;
    double dateKey = 0;
    QByteArray textKey;
};
SortElement SortElementOf(const QByteArray& bytes, SortKey key);

// How a sort went.
struct SortRun {
    int passes = 0;
    int exchanges = 0;
};

// What the sort of the elements reports: each exchange of the elements
// holding records i and i + 1, and the end of each pass; after a pass that
// stop() answers true, the sort ends where it is.
struct SortProgress {
    std::function<void(int i)> exchanged = {};
    std::function<void()> passEnded = {};
    std::function<bool()> stop = {};
};

// Bubble sort of elements holding records first to first + size - 1: passes
// over neighbours until one makes no exchange; a pair is exchanged only when
// the first's key is greater, so records with equal keys keep their order.
SortRun SortElements(QList<SortElement>& elements, int first, SortKey key,
                     const SortProgress& progress = {});

// Sorts records FirstSortedRecord(count) to count of the open file by key.
// The records are read and sorted in memory first; the file is then written
// once, as a whole (the records before the sorted range and every record's
// bytes unchanged), through the crash-safe save, so it holds the old order
// or the new one. A sort that exchanges nothing writes nothing. Afterwards
// the file is open on the new content; on failure it is as it was and still
// open, unless the failure says newContentInPlace (see
// InvestmentFile::DeleteRecord). A partial record at the end of the file is
// dropped by the save.
//
// The task's steps are the file's records: each exchange of records i and
// i + 1 advances it to i, and each pass ends a round. A cancel requested
// meanwhile stops the sort after its pass, and nothing is written.
FileResult SortDataFile(InvestmentFile& file, SortKey key, LongTask& task, SortRun* run = nullptr);
// The same, watched by nobody.
FileResult SortDataFile(InvestmentFile& file, SortKey key, SortRun* run = nullptr);
