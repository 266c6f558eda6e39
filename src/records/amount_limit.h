// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/message.h"
#include "records/money.h"

struct InvestmentRecord;

// The largest amount one investment may carry: $100,000,000,000.00 in any
// money field, and in each of its figures (shares x buy, sell and current
// price; the cost with the buy commission; the proceeds less the sell
// commission). Far inside Money's range on purpose: the totals, profits and
// differences of a full data file (500 records) still fit, so no display
// or report ever meets the end of the range.
inline constexpr Money LargestRecordAmount = Money::fromRaw(100'000'000'000 * Money::Scale);

// Whether the record may be stored: every amount and figure within
// LargestRecordAmount either way, and shares a finite number. The windows
// that store a record ask this first and show AmountTooLargeMessage when it
// says no; nothing is written then.
bool FitsMoneyRange(const InvestmentRecord& record);

// Tells the user the entry was refused; title is the window's error title.
inline const QString AddInvestmentErrorTitle = QStringLiteral("Tallyport Add Investment Error");
Message AmountTooLargeMessage(const QString& title = AddInvestmentErrorTitle);
