#pragma once

#include <QString>

#include "records/money.h"

// The pictures the record windows choose for amounts, shares and percentages.

// Which window's set of money and shares pictures applies.
enum class EntryWindow { Add, Edit };
enum class SharesPictures { Entry, Stored };

// A money amount with as many decimals as were typed (below 1, 1, 2, 3+).
QString FormatMoneyByDecimals(Money amount, int decimals, EntryWindow window);
// A number of shares with as many decimals as were typed, or as the stored
// number has when a record is shown.
QString FormatSharesByDecimals(double shares, int decimals, SharesPictures pictures);

// A profit percentage or annual percentage as the record windows show it:
// one decimal below 99 (9,900 %), whole percents above, losses in parentheses.
QString ProfitPercentText(double fraction);
