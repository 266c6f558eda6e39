// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/split_figures.h"

#include <cmath>
#include <limits>

#include "records/amount_limit.h"
#include "records/entry_helpers.h"

// Turns the two typed texts of a ratio into numbers, applies them to an investment record and
// words the outcome for the user, touching neither window nor file. ReadSplitRatio comes first:
// its refusal must be empty before its numbers go to SplitRecord, which divides by both.
// SplitRecord changes a copy and reports a split that does not fit through a refusal of its own.
QString SplitPrompt() {
    return QStringLiteral("Enter the Split Ratio for this investment.  Example would be '3 for 2' "
                          "or '4 to 1'");
}

SplitRatio ReadSplitRatio(const QString& in1, const QString& in2) {
    SplitRatio ratio;
    ratio.first = KeepNumericCharacters(in1);
    ratio.second = KeepNumericCharacters(in2);
    ratio.a = NumericValue(ratio.first);
    ratio.b = NumericValue(ratio.second);
    // Zero counts as missing, so "0 for 2" is refused here and SplitRecord is spared a division by
    // zero.
    if (ratio.a == 0 || ratio.b == 0)
        ratio.refusal = TwoValuesRequiredMessage();
    return ratio;
}

Message TwoValuesRequiredMessage() {
    return {QStringLiteral("Two Values are required.  Example would be '3 for 2' or '4 for 1'"),
            QString(), MessageStyle::OK | MessageStyle::IconInformation};
}

QString SplitNotice(const QString& first, const QString& second) {
    return QStringLiteral("Investment will be Split ") + first + QStringLiteral(" for/in ") +
           second;
}

SplitResult SplitRecord(const InvestmentRecord& record, double a, double b) {
    SplitResult result{record, {}};
    // Worked out in double so that the range can be tested before narrowing, since converting a
    // double beyond float's range is undefined. 100 shares at 30.00 split 3 for 2 become 150 at
    // 20.00.
    const double shares = static_cast<double>(record.Shares) * a / b;
    const double price = record.BuyPrice.toReal() / a * b;
    const bool sharesHeld = std::isfinite(shares) &&
                            std::abs(shares) <= std::numeric_limits<float>::max() &&
                            (record.Shares == 0 || static_cast<float>(shares) != 0);
    // A price of 0.0001 split 3 for 1 comes to 0.0000333, which vanishes at four decimals and is
    // refused; a price that was zero already may stay zero.
    const bool priceHeld = std::isfinite(price) &&
                           std::abs(price) <= LargestRecordAmount.toReal() &&
                           (record.BuyPrice.isZero() || !Money::fromReal(price).isZero());
    if (!sharesHeld || !priceHeld) {
        result.refusal = SplitOutOfRangeMessage();
        return result;
    }
    result.record.Shares = static_cast<float>(shares);
    result.record.BuyPrice = Money::fromReal(price);
    // Tested last because it needs both new values in place. A refusal here leaves the copy
    // already changed, so use the record only when refusal is empty.
    if (!FitsMoneyRange(result.record))
        result.refusal = SplitOutOfRangeMessage();
    return result;
}

// The limits are spelled out in the text, so they do not follow a change to LargestRecordAmount.
Message SplitOutOfRangeMessage() {
    return {QStringLiteral("This split can not be recorded: the number of shares or the price per "
                           "share it gives is beyond what an investment record can hold "
                           "(no total of shares times a price may exceed $100,000,000,000.00, "
                           "and no price may fall below $0.0001).") +
                LineBreak + LineBreak + QStringLiteral("Please check the two values."),
            SplitTitle, MessageStyle::OK | MessageStyle::IconExclamation};
}

Message SplitFailedMessage(int n, const FileResult& result) {
    return {QStringLiteral("The split has not been stored, since record #") + NumberText(n) +
                QStringLiteral(" of the data file could not be written:") + LineBreak + LineBreak +
                result.error + LineBreak + LineBreak +
                QStringLiteral("Please check this investment in the edit window before you go on."),
            SplitTitle, MessageStyle::OK | MessageStyle::IconExclamation};
}
