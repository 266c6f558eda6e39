// SPDX-License-Identifier: GPL-3.0-or-later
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

// A profit in thousands when its absolute value exceeds 9,999,999, in whole
// dollars above 99,999, else in cents; each window has its own three pictures.
struct ProfitPictures {
    const char* thousands; // for the profit / 1000
    const char* dollars;
    const char* cents;
};
// The add and edit windows.
inline constexpr ProfitPictures EntryProfitPictures{
    "$#,###,##0K;( $#,###,###0K)", " $##,###,##0;( $##,###,###)", " $###,##0.00;( $###,##0.00)"};
// The single record display.
inline constexpr ProfitPictures DisplayProfitPictures{
    "$#,###,##0K;( $#,###,##0K)", " $#,###,##0;( $#,###,###)", " $##,##0.00;( $##,##0.00)"};
QString ProfitText(Money profit, const ProfitPictures& pictures);

// A profit percentage or annual percentage as the record windows show it:
// one decimal below 99 (9,900 %), whole percents above, losses in parentheses.
QString ProfitPercentText(double fraction);
