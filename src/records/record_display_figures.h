// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/message.h"
#include "core/window_figures.h"
#include "investment_record.h"

// Everything the single record display shows for record n of recordCount:
// the window caption, every value label (empty where there is nothing to
// show), the caption of the days label NDaysLabel, and the loss colour of
// TTLProfit, PftPercent, PftAnnual and PPorL. Open investments and short
// sales count their days to today's day number; this display relates the
// profit to the cost.
WindowFigures ShowRecordFigures(const InvestmentRecord& record, int n, int recordCount, int today);

// Record n could not be read: its caption, and nothing of the record shown
// before stays on screen under this number.
WindowFigures UnreadableRecordFigures(int n, int recordCount);

// "Tallyport Investment Record  2 of  3".
QString RecordDisplayCaption(int n, int recordCount);

// A record date as the display writes it: "03/15/93".
QString RecordDateText(int year, int month, int day);

// Record n could not be read from the active data file.
Message RecordUnreadableMessage(int n);
