// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/file_result.h"
#include "core/message.h"
#include "records/investment_record.h"

class InvestmentFile;

// The decisions of the partial sale window that need no window: its prompts,
// what it makes of the number of shares typed, how an investment divides
// into the part sold and the part kept, and its messages.

inline const QString PartialSaleTitle = QStringLiteral("Partial Investment Sale");

// EnterMsg(0) when the window opens: how many shares the investment holds,
// with decimals only when it holds a fraction of a share.
QString PartialSalePrompt(float shares);

// What the shares typed into InputShares come to.
struct SoldSharesEntry {
    double soldShares = 0; // the shares to sell; 0 when refused for want of a number
    int decimals = -1;     // decimals typed, -1 for none
    QString fieldText;     // what InputShares shows afterwards
    Message refusal;       // empty when the sale may go ahead
};
// Only digits and the point count. Nothing (or 0) is refused, as is the
// whole investment or more: a number of shares that, stored, is not less
// than the investment's.
SoldSharesEntry ReadSoldShares(const QString& typed, float shares);

Message NoSharesToSellMessage();
Message TooManySharesSoldMessage();

// The two records a partial sale makes of an investment not yet sold.
struct PartialSaleParts {
    // Stays at the investment's number: soldShares of the shares, the
    // purchase commission in proportion (to a ten-thousandth), and the
    // comment extended by a note of the sale when it leaves room for one.
    InvestmentRecord sold;
    // Appended: the rest of the shares and of the commission, no sale, and
    // a comment saying where it came from.
    InvestmentRecord remainder;
};
PartialSaleParts SplitForPartialSale(const InvestmentRecord& record, double soldShares);

// Writes the sold part over record n of the file and appends the rest, as
// one save of the whole file: the file holds both or neither. On success
// remainderNumber is the appended record's number.
FileResult PartialSale(InvestmentFile& file, int n, const InvestmentRecord& buffer,
                       double soldShares, int* remainderNumber);

// EnterMsg(0) and EnterMsg(1) once the sale is stored: what remains, with as
// many decimals as were typed, the number it was stored under, and what the
// user does next.
QString PartialSaleDoneText(const InvestmentRecord& remainder, int decimals, int remainderNumber);
QString PartialSaleNextStepText();

// The partial sale could not be stored; unless the result says the new file
// is in place all the same, the data file is unchanged.
Message PartialSaleFailedMessage(const FileResult& result);
