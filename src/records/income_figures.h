// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "records/income_entry.h"

// What income adds to the figures of the windows and reports: a security's
// income, tax withheld and return of capital over a period, its total
// return (profit or loss plus what it paid out) and its yield on cost.
//
// Return of capital is no income: it is money the holding gave back, so it
// counts in the total return but not in the income or its yield. The total
// return counts what reached the account, the amounts less the tax withheld.

// The days an entry must fall on to count; a null end is open.
struct IncomePeriod {
    QDate from;
    QDate to;
    bool Contains(const QDate& date) const;
};
IncomePeriod AllIncome();
IncomePeriod IncomeYear(int year);
// The year up to and including today: the income a yield is worked out on
// when the figures cover no year.
IncomePeriod TwelveMonthsTo(const QDate& today);

struct IncomeTotals {
    Money income; // cash dividends, interest and other income, before tax
    Money taxWithheld;
    Money returnOfCapital;
    int entries = 0;

    Money Received() const { return income + returnOfCapital - taxWithheld; }
    void Add(const IncomeEntry& entry);
    void Add(const IncomeTotals& other);
};

// The entries of one security (all securities for an empty name) in the
// period.
IncomeTotals IncomeTotalsOf(const std::vector<IncomeEntry>& entries, const QString& security,
                            const IncomePeriod& period);
IncomeTotals AllIncomeTotalsOf(const std::vector<IncomeEntry>& entries, const IncomePeriod& period);

// The securities the entries name, each once, in the order first named.
QStringList IncomeSecurities(const std::vector<IncomeEntry>& entries);
// Whether any of the records is the security's.
bool HasRecords(const QString& security, const std::vector<NumberedRecord>& records);

// Income over cost; nothing when the cost is not above zero.
std::optional<double> YieldOnCost(Money income, double cost);

// The pictures of the summary grid's amounts and profits, which the income
// columns take too: amounts "$##,##0.00" (then whole dollars, then
// thousands, as the grids' amounts step up), a profit or loss (a total return)
// "$#,##0.00;($#,##0.00)" stepping up the same way; a yield "0.0%" or "N/A".
QString GridAmountText(double amount);
QString GridProfitText(double amount);
QString YieldText(std::optional<double> yield);

// The columns income adds after a grid's designed ones, in order.
QStringList IncomeColumnHeadings();
namespace IncomeColumn {
enum { Income, Tax, ReturnOfCapital, TotalReturn, Yield, Count };
}

// Which rows of a grid carry a security's income: its first preferred row
// (a current one, say), else its first row. carriers[i] is the row that
// carries the income of row i's security (i itself for a carrier).
std::vector<int> IncomeCarriers(const std::vector<const InvestmentRecord*>& rows,
                                const std::vector<bool>& preferred);

// One row of a grid as its income columns see it.
struct IncomeRow {
    const InvestmentRecord* record = nullptr;
    bool preferred = true; // may carry its security's income before the others
    double profit = 0;     // what the row's profit or loss counts in a total return
    double cost = 0;       // what the row's yield is worked out on
};
struct IncomeRowFigures {
    bool carrier = false; // the row shows its security's income; the others "-"
    IncomeTotals totals;  // of the period
    double totalReturn = 0;
    std::optional<double> yield;
};
// The income columns of the rows: each carrier holds its security's income
// of the period, and its total return and cost sum the profit and cost of
// the rows of its security that are as preferred as it is; the yield is the
// income of yieldPeriod over that cost.
std::vector<IncomeRowFigures> IncomeRowsOf(const std::vector<IncomeRow>& rows,
                                           const std::vector<IncomeEntry>& entries,
                                           const IncomePeriod& period,
                                           const IncomePeriod& yieldPeriod);
// The texts of a row's income columns, in IncomeColumn order.
QStringList IncomeCellTexts(const IncomeRowFigures& row);
