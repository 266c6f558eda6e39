// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include "core/file_result.h"
#include "core/message.h"
#include "records/data_file_sort.h"

// Texts of the sort window SortDataForm.

inline const QString SortWindowTitle = QStringLiteral("Sort Active Data File");

// "Active Data File ..." and the tail of the path from its last folder
// separator, looking at no more than the first four (a deeper path shows
// from its fourth), at most 80 characters, trailing blanks removed.
QString SortFileStatusText(const QString& activeDataFile);
inline const QString SortingText = QStringLiteral("Please Wait... Now Sorting");
// " Swapping Records: 5 and 6".
QString SwappingText(int i);
// "Sort By Date Is Now Complete".
QString SortCompleteText(SortKey key);
// "Time to Complete Sort:  3 Sec".
QString SortTimeText(int seconds);
// Whole seconds from start to end; never negative, and right across
// midnight.
int SortSeconds(const QDateTime& start, const QDateTime& end);
// The share of the fill bar, 0 to 100, for value in the range 1 to count:
// empty at 1, full at count.
int SortFillPercent(int value, int count);

// The sorted records could not be stored. Unless the result says the new
// order is in place all the same, the file keeps its old order.
Message SortFailedMessage(const FileResult& result);
