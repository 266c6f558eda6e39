// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/investment_record.h"
#include "records/money.h"

// The figures every view of an investment is built from: the add, display and
// edit windows, the grids, graphs, analyses and reports all take them from
// here, so one investment shows one cost, one profit and one holding period
// wherever it appears. Products are rounded to Money before a commission is
// added or taken off.

// Day numbers of the two dates (see day_numbers.h), 0 for a date not set or
// not on the calendar.
struct TradeDays {
    int buy = 0;
    int sell = 0;
};
TradeDays TradeDaysOf(const InvestmentRecord& record);

struct InvestmentTerms {
    RecordKind kind = RecordKind::Invalid;
    // Buy commission + shares x buy price; 0 when not bought.
    Money cost;
    // Shares x sell price - sell commission; 0 when not sold.
    Money proceeds;
    // Proceeds - cost of a complete investment; 0 otherwise.
    Money profit;
    // Shares x current price.
    Money currentValue;
    // What the open side would bring at the current price: value - cost for
    // an open investment, proceeds - value for a short sale; 0 when complete.
    Money potential;
    // Complete: sale day - purchase day. Open: today - purchase day. Short
    // sale: today - sale day.
    int daysHeld = 0;
    // Profit as a fraction of the cost, and that fraction over a year.
    double percentOnCost = 0;
    double annualPercent = 0;
};

// The terms of a record, with today's day number for the open side. The day
// numbers may be given when a window holds them already (the add window
// keeps those of its date fields).
InvestmentTerms TermsOf(const InvestmentRecord& record, int today);
InvestmentTerms TermsOf(const InvestmentRecord& record, TradeDays days, int today);

// profit / base when the base is above 0, else 0.
double ProfitFraction(Money profit, Money base);
// A fraction earned over days, scaled to 365 days. Only a holding period of
// at least one day has a rate: the same day, or a sale dated before its
// purchase, gives 0.
double AnnualFraction(double fraction, int days);
