// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The system date and time dialog's reading of what was typed, and its
// texts. Entries use fixed positions: "mm-dd-yyyy" (or "mm-dd-yy") and
// "hh:mm:ss".

// The new date, or nothing when the entry is rejected: month 1 to 12, day 1
// to 31 and a day the calendar has; a one- or two-digit year from 50 up is
// 19xx, below 50 20xx; a longer year is taken as typed; 1900 to 2100 only.
std::optional<QDate> ReadDateEntry(const QString& text);
// The new time, or nothing when rejected: hours 0 to 23, minutes 0 to 59,
// neither left blank; seconds outside 0 to 59 (or blank) become 0.
std::optional<QTime> ReadTimeEntry(const QString& text);

enum class ClockPart { Date, Time };

QString SetDateCaption(ClockPart part);
QString CurrentClockText(ClockPart part, const QDateTime& now);
QString ClockPrompt(ClockPart part);
QString EmptyClockEntry(ClockPart part);
QString ClockEntryRejectedText(ClockPart part);
inline const QString ClockTryAgainText = QStringLiteral("Please Try Again or Cancel");
