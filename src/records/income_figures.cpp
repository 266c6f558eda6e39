// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/income_figures.h"

#include <cmath>

#include <QHash>

#include "records/format_picture.h"

// Sums income entries by security and period and turns the sums into grid cells. IncomeRowsOf
// joins the steps: IncomeCarriers picks one row for each named security so that its income is not
// shown twice, IncomeTotalsOf filters and adds the entries, and YieldOnCost divides income by the
// cost of the matching rows. IncomeCellTexts then formats each result. Both end days of a period
// count, and a null end sets no limit.
bool IncomePeriod::Contains(const QDate& date) const {
    if (from.isValid() && date < from)
        return false;
    return !to.isValid() || date <= to;
}

// Both dates stay null, which Contains takes as open ends.
IncomePeriod AllIncome() {
    return {};
}

IncomePeriod IncomeYear(int year) {
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

// The added day keeps the same date a year earlier out: to 15 March 2024 the period starts on 16
// March 2023. From 29 February 2024, addYears gives 28 February 2023 and the start is 1 March.
IncomePeriod TwelveMonthsTo(const QDate& today) {
    return {today.addYears(-1).addDays(1), today};
}

void IncomeTotals::Add(const IncomeEntry& entry) {
    if (entry.kind == IncomeKind::ReturnOfCapital)
        returnOfCapital += entry.amount;
    else
        income += entry.amount;
    // Tax is added for a return of capital as well, so Received takes it off whichever kind it was
    // withheld from.
    taxWithheld += entry.taxWithheld;
    ++entries;
}

void IncomeTotals::Add(const IncomeTotals& other) {
    income += other.income;
    taxWithheld += other.taxWithheld;
    returnOfCapital += other.returnOfCapital;
    entries += other.entries;
}

IncomeTotals IncomeTotalsOf(const std::vector<IncomeEntry>& entries, const QString& security,
                            const IncomePeriod& period) {
    IncomeTotals totals;
    for (const IncomeEntry& entry : entries) {
        if (period.Contains(entry.date) && IsSameSecurity(entry.security, security))
            totals.Add(entry);
    }
    return totals;
}

IncomeTotals AllIncomeTotalsOf(const std::vector<IncomeEntry>& entries,
                               const IncomePeriod& period) {
    IncomeTotals totals;
    for (const IncomeEntry& entry : entries) {
        if (period.Contains(entry.date))
            totals.Add(entry);
    }
    return totals;
}

QStringList IncomeSecurities(const std::vector<IncomeEntry>& entries) {
    QStringList names;
    for (const IncomeEntry& entry : entries) {
        bool known = false;
        for (const QString& name : names)
            known = known || IsSameSecurity(name, entry.security);
        // The spelling met first is the one listed; later ones that differ only in case or outer
        // blanks are dropped.
        if (!known)
            names.append(entry.security);
    }
    return names;
}

bool HasRecords(const QString& security, const std::vector<NumberedRecord>& records) {
    for (const NumberedRecord& item : records) {
        if (IsSameSecurity(security, item.record.Name))
            return true;
    }
    return false;
}

std::optional<double> YieldOnCost(Money income, double cost) {
    // Written as a negated test so that a NaN cost also gives nothing, along with zero and
    // negative costs.
    if (!(cost > 0))
        return std::nullopt;
    return income.toReal() / cost;
}

namespace {

QString Picture(double value, const char* picture) {
    return FormatPicture(value, QString::fromLatin1(picture));
}

} // namespace

// The steps go by magnitude, so a negative amount changes picture at the same size as a positive
// one. 12,345,678 is divided by 1000 and shows as $12,346K.
QString GridAmountText(double x) {
    const double a = std::abs(x);
    if (a < 99999)
        return Picture(x, "$##,##0.00");
    if (a < 9999999)
        return Picture(x, "$#,###,##0");
    return Picture(x / 1000, "$#,###,##0K");
}

// The part after the semicolon is for negative values: -1234.5 shows as ($1,234.50).
QString GridProfitText(double x) {
    const double a = std::abs(x);
    if (a < 99999)
        return Picture(x, "$#,##0.00;($#,##0.00)");
    if (a < 9999999)
        return Picture(x, "$###,##0;($###,##0)");
    return Picture(x / 1000, "$###,##0K;($###,##0K)");
}

QString YieldText(std::optional<double> yield) {
    return yield ? Picture(*yield, "0.0%") : QStringLiteral("N/A");
}

QStringList IncomeColumnHeadings() {
    return {QStringLiteral(" Income"), QStringLiteral(" Tax W/H"), QStringLiteral(" Ret Capital"),
            QStringLiteral(" Total Return"), QStringLiteral(" Yld on Cost")};
}

// Needs a preferred flag for every row. For rows A, B, A with only the last two preferred, the
// result is 2, 1, 2: the later A carries for both.
std::vector<int> IncomeCarriers(const std::vector<const InvestmentRecord*>& rows,
                                const std::vector<bool>& preferred) {
    // One pass over the rows, the security of each row looked up by its
    // key: the grids hold up to 250 rows.
    const int n = static_cast<int>(rows.size());
    std::vector<int> carriers(n, -1);
    QHash<QString, int> first;          // a security's first row
    QHash<QString, int> firstPreferred; // ... and its first preferred one
    std::vector<QString> keys(n);
    for (int i = 0; i < n; ++i) {
        keys[i] = SecurityKey(rows[i]->Name);
        // A record without a name is no security's: it carries nothing.
        if (keys[i].isEmpty())
            continue;
        // insert replaces an existing value, so the index already held is put back and the first
        // row stays.
        first.insert(keys[i], first.value(keys[i], i));
        if (preferred[i] && !firstPreferred.contains(keys[i]))
            firstPreferred.insert(keys[i], i);
    }
    // A second pass is needed because a preferred row may come after the rows it carries for. A
    // nameless row points to itself.
    for (int i = 0; i < n; ++i)
        carriers[i] = keys[i].isEmpty() ? i : firstPreferred.value(keys[i], first.value(keys[i]));
    return carriers;
}

// The results line up with the rows by index; a row that is not a carrier keeps its default
// figures.
std::vector<IncomeRowFigures> IncomeRowsOf(const std::vector<IncomeRow>& rows,
                                           const std::vector<IncomeEntry>& entries,
                                           const IncomePeriod& period,
                                           const IncomePeriod& yieldPeriod) {
    std::vector<const InvestmentRecord*> records;
    std::vector<bool> preferred;
    for (const IncomeRow& row : rows) {
        records.push_back(row.record);
        preferred.push_back(row.preferred);
    }
    const std::vector<int> carriers = IncomeCarriers(records, preferred);
    std::vector<IncomeRowFigures> figures(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        if (carriers[i] != static_cast<int>(i))
            continue;
        const IncomeRow& row = rows[i];
        IncomeRowFigures& f = figures[i];
        f.carrier = true;
        double profit = 0;
        double cost = 0;
        // Starting at i misses nothing: a carrier is its security's first preferred row, or its
        // first row when none is preferred, so no earlier row of that security is as preferred.
        // Rows of the other preference stay out of both sums.
        for (size_t j = i; j < rows.size(); ++j) {
            if (carriers[j] == static_cast<int>(i) && rows[j].preferred == row.preferred) {
                profit += rows[j].profit;
                cost += rows[j].cost;
            }
        }
        const QString name = SecurityNameOf(*row.record);
        if (!name.isEmpty()) {
            f.totals = IncomeTotalsOf(entries, name, period);
            // The yield takes income before tax and without return of capital, over its own
            // period, which may differ from the one the totals cover.
            f.yield = YieldOnCost(IncomeTotalsOf(entries, name, yieldPeriod).income, cost);
        } else {
            // A nameless row has no income to look up, so it gets a yield of 0, or none when its
            // cost is not above zero.
            f.yield = YieldOnCost(Money(), cost);
        }
        // With a profit of 50 and a dividend of 100 less 15 tax, the total return is 135.
        f.totalReturn = profit + f.totals.Received().toReal();
    }
    return figures;
}

QStringList IncomeCellTexts(const IncomeRowFigures& row) {
    if (!row.carrier)
        return QStringList(IncomeColumn::Count, QStringLiteral("-"));
    // Most rows of a grid have no income: their texts are worked out once.
    static const QString none = GridAmountText(0);
    static const QString noYield = YieldText(0.0);
    const auto amount = [](Money m) { return m.isZero() ? none : GridAmountText(m.toReal()); };
    // A missing yield must not be taken for zero: it goes to YieldText and shows as N/A.
    const QString yield = row.yield && *row.yield == 0 ? noYield : YieldText(row.yield);
    return {amount(row.totals.income), amount(row.totals.taxWithheld),
            amount(row.totals.returnOfCapital), GridProfitText(row.totalReturn), yield};
}
