// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/investment_terms.h"

#include "records/day_numbers.h"

// Turns a stored record into the figures shown for it. TradeDaysOf supplies day numbers, leaving 0
// where a year is not set, and TermsOf combines them with amounts rounded to Money. KindOf then
// selects which profit, potential and holding period are filled in; the rest keep their zero
// defaults.
TradeDays TradeDaysOf(const InvestmentRecord& record) {
    TradeDays days;
    if (record.BuyYear > 0)
        days.buy = DayNumber(record.BuyYear, record.BuyMonth, record.BuyDay);
    if (record.SellYear > 0)
        days.sell = DayNumber(record.SellYear, record.SellMonth, record.SellDay);
    return days;
}

double ProfitFraction(Money profit, Money base) {
    return base > Money() ? profit.toReal() / base.toReal() : 0;
}

double AnnualFraction(double fraction, int days) {
    // The product is formed first, in floating point, so no integer division occurs: 0.1 over 73
    // days gives 36.5 / 73 = 0.5.
    return days > 0 ? fraction * 365 / days : 0;
}

InvestmentTerms TermsOf(const InvestmentRecord& record, int today) {
    return TermsOf(record, TradeDaysOf(record), today);
}

InvestmentTerms TermsOf(const InvestmentRecord& record, TradeDays days, int today) {
    InvestmentTerms terms;
    terms.kind = KindOf(record);
    const double shares = record.Shares;
    if (record.BuyYear > 0)
        terms.cost = MoneyTimesShares(record.BuyPrice, shares) + record.BuyCommission;
    if (record.SellYear > 0)
        terms.proceeds = MoneyTimesShares(record.SellPrice, shares) - record.SellCommission;
    terms.currentValue = MoneyTimesShares(record.CurrentPrice, shares);

    // KindOf tests the same years as the conditions above, so each case finds the amounts it
    // needs.
    switch (terms.kind) {
    case RecordKind::Open:
        terms.potential = terms.currentValue - terms.cost;
        terms.daysHeld = today - days.buy;
        break;
    case RecordKind::ShortSale:
        terms.potential = terms.proceeds - terms.currentValue;
        terms.daysHeld = today - days.sell;
        break;
    case RecordKind::Complete:
        terms.profit = terms.proceeds - terms.cost;
        terms.daysHeld = days.sell - days.buy;
        terms.percentOnCost = ProfitFraction(terms.profit, terms.cost);
        // Needs percentOnCost and daysHeld, both set just above.
        terms.annualPercent = AnnualFraction(terms.percentOnCost, terms.daysHeld);
        break;
    case RecordKind::Invalid:
        break;
    }
    return terms;
}
