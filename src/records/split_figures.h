// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/file_result.h"
#include "core/message.h"
#include "records/investment_record.h"

// The decisions of the split window that need no window: reading the ratio,
// the investment after the split, and the window's texts and messages.

inline const QString SplitTitle = QStringLiteral("Investment Split");

// EnterMsg when the window opens.
QString SplitPrompt();

// The two values typed into In1 and In2: "3 for 2" gives a = 3, b = 2.
struct SplitRatio {
    QString first;  // In1 with only its digits and points, as the field then shows it
    QString second; // In2 likewise
    double a = 0;
    double b = 0;
    Message refusal; // empty when both values are there
};
SplitRatio ReadSplitRatio(const QString& in1, const QString& in2);

Message TwoValuesRequiredMessage();

// "Investment will be Split 3 for/in 2", from the filtered texts.
QString SplitNotice(const QString& first, const QString& second);

// The investment after an a for b split: a / b times the shares, each at
// b / a of the purchase price (to a ten-thousandth); nothing else changes.
// A split the record cannot hold is refused: shares beyond the range of its
// number (or dwindling to none), a price beyond the largest amount (or
// dwindling to nothing), or a total beyond it.
struct SplitResult {
    InvestmentRecord record;
    Message refusal; // empty when the split may be stored
};
SplitResult SplitRecord(const InvestmentRecord& record, double a, double b);

Message SplitOutOfRangeMessage();

// The split record could not be written over record n.
Message SplitFailedMessage(int n, const FileResult& result);
