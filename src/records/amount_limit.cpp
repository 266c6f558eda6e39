// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/amount_limit.h"

#include <cmath>
#include <initializer_list>

#include "records/investment_record.h"

namespace {

// Compared as reals, before any rounding to Money could saturate and hide
// how far beyond the limit a figure is.
bool Within(double amount) {
    // The limit itself passes, and a negative amount is judged by its size. NaN fails, because it
    // compares false.
    return std::abs(amount) <= LargestRecordAmount.toReal();
}

} // namespace

bool FitsMoneyRange(const InvestmentRecord& r) {
    const double shares = r.Shares;
    if (!std::isfinite(shares))
        return false;
    for (const Money amount : {r.BuyPrice, r.BuyCommission, r.SellPrice, r.SellCommission,
                               r.CurrentPrice, r.DividendYield}) {
        if (!Within(amount.toReal()))
            return false;
    }
    // Fields that pass one by one can still multiply past the limit: 2,000,000 shares at
    // $60,000.00 come to $120,000,000,000.00, which is refused.
    const double bought = shares * r.BuyPrice.toReal();
    const double sold = shares * r.SellPrice.toReal();
    // A purchase of exactly $100,000,000,000.00 passes alone but fails with a $1.00 buy
    // commission. The sale is checked before its commission as well, so a large commission cannot
    // hide proceeds beyond the limit.
    return Within(bought) && Within(sold) && Within(shares * r.CurrentPrice.toReal()) &&
           Within(bought + r.BuyCommission.toReal()) && Within(sold - r.SellCommission.toReal());
}

Message AmountTooLargeMessage(const QString& title) {
    return {QStringLiteral("Please Try Again.  The amounts of this investment are too large to be "
                           "stored: no price or commission, and no total of shares times a price, "
                           "may exceed $100,000,000,000.00."),
            title, MessageStyle::OK | MessageStyle::IconExclamation};
}
