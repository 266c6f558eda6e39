// SPDX-License-Identifier: GPL-3.0-or-later
#include "displays/current_summary_figures.h"

#include <algorithm>
#include <cmath>

#include "records/day_numbers.h"
#include "records/format_picture.h"
#include "records/income_figures.h"
#include "records/investment_terms.h"
#include "records/money.h"
#include "records/number_text.h"
#include "reports/record_coverage.h"

namespace C = SummaryColumn;

// The order here is the grid's column order: a heading's place in the list must equal the
// SummaryColumn index its cells are written under. The income columns are written from C::Count
// on, so a heading added or removed here needs the same change in SummaryColumn, or the income
// cells stand under the wrong headings.
QStringList CurrentSummaryHeadings() {
    return {QStringLiteral("NO#"),
            QStringLiteral("Type"),
            QStringLiteral(" Investment Name"),
            QStringLiteral(" # Items"),
            QStringLiteral(" Symbol"),
            QStringLiteral(" Div%"),
            QStringLiteral(" PE"),
            QStringLiteral("   Buy Date"),
            QStringLiteral("  Sell Date"),
            QStringLiteral("# Days"),
            QStringLiteral(" Inv Price"),
            QStringLiteral(" Cur Price"),
            QStringLiteral(" Profit/Loss"),
            QStringLiteral(" $ Invested"),
            QStringLiteral(" $ Inv Value")};
}

// The base ends in its own dash and space, so a view appends just its name. The return after the
// switch answers a value outside the four enumerators with the bare base.
QString SummaryCaption(SummaryView view) {
    static const QString base =
        QStringLiteral("Tallyport Index Listing - All Current Investments - ");
    switch (view) {
    case SummaryView::ProfitLoss:
        return base + QStringLiteral("Profit & Loss");
    case SummaryView::DateDetails:
        return base + QStringLiteral("Date Details");
    case SummaryView::AmountInvested:
        return base + QStringLiteral("Amount Invested");
    case SummaryView::CurrentValue:
        return base + QStringLiteral("Current Value");
    }
    return base;
}

// Column indexes of the grid, not positions within the view. Three of the views pair the two price
// columns with one amount; the date view has no price column. An unknown view gives an empty list.
std::vector<int> SummaryViewColumns(SummaryView view) {
    switch (view) {
    case SummaryView::ProfitLoss:
        return {C::InvPrice, C::CurPrice, C::ProfitLoss};
    case SummaryView::DateDetails:
        return {C::BuyDate, C::SellDate, C::Days};
    case SummaryView::AmountInvested:
        return {C::InvPrice, C::CurPrice, C::Invested};
    case SummaryView::CurrentValue:
        return {C::InvPrice, C::CurPrice, C::InvValue};
    }
    return {};
}

// The test for a current record comes first, so a record bought this year and still open is
// Current and never SoldThisYear. The buy year counts as well as the sell year because a short
// sale ends with its purchase: sold in 2023 and bought back in 2024, it belongs to 2024.
SummaryRowKind SummaryRowKindOf(const InvestmentRecord& r, int currentYear, bool withYTD) {
    if (IsCurrent(r))
        return SummaryRowKind::Current;
    if (withYTD && (r.SellYear == currentYear || r.BuyYear == currentYear))
        return SummaryRowKind::SoldThisYear;
    return SummaryRowKind::Skipped;
}

namespace {

double Times(Money price, float shares) {
    return MoneyTimesShares(price, shares).toReal();
}

} // namespace

// Proceeds are positive and cost is negative, so profit is their plain sum. A year of 0 means that
// trade has not happened, and the current price stands in for it. For 100 shares bought at 10 with
// 5 commission and now at 12, proceeds are 1200, cost is -1005 and profit is 195. For 100 sold
// short at 10 with 5 commission and now at 8, proceeds are 995, cost is -800 and profit is again
// 195.
SummaryRowValues SummaryValuesOf(const InvestmentRecord& r, SummaryRowKind kind, int today) {
    SummaryRowValues v;
    const double buyCost = Times(r.BuyPrice, r.Shares) + r.BuyCommission.toReal();
    const double saleProceeds = Times(r.SellPrice, r.Shares) - r.SellCommission.toReal();
    const double atCurrent = Times(r.CurrentPrice, r.Shares);
    v.proceeds = r.SellYear == 0 ? atCurrent : saleProceeds;
    // A short sale still open costs what buying the shares back at the current price would, with
    // no commission added for that purchase.
    v.cost = r.BuyYear == 0 ? -atCurrent : -buyCost;
    v.profit = v.proceeds + v.cost;
    const TradeDays days = TradeDaysOf(r);
    if (kind == SummaryRowKind::SoldThisYear) {
        v.days = DaysBetweenTrades(r);
        // A same-day round trip counts as bought first.
        const bool boughtFirst = BoughtBeforeSold(r);
        // The trade that opened the position is what was invested, the one that closed it is the
        // value. For a closed short sale, invested less value is therefore the profit, the reverse
        // of a holding bought first.
        v.invested = boughtFirst ? buyCost : saleProceeds;
        v.value = boughtFirst ? saleProceeds : buyCost;
    } else {
        // Days since the later trade. An open record has one trade, so this relies on TradeDaysOf
        // giving the missing one a lower number than a real day. A trade dated after today gives a
        // negative count.
        v.days = today - std::max(days.buy, days.sell);
        v.invested = r.BuyYear == 0 ? saleProceeds : buyCost;
        // What the holding, or the shares owed for a short sale, are worth
        // now; the commission paid belongs to what was invested, so invested
        // less value is the profit or loss.
        v.value = atCurrent;
    }
    return v;
}

namespace {

QString Picture(double value, const char* picture) {
    return FormatPicture(value, QString::fromLatin1(picture));
}

QString PriceText(double x) {
    // The larger limit must be tested first, since a price above 999999 is also above 9999. The
    // comparison uses the signed value: 12500 loses its cents, 9999 keeps them, and a negative
    // price falls through to the last picture.
    if (x > 999999)
        return Picture(x / 1000, "$##,###K");
    if (x > 9999)
        return Picture(x, "$###,##0");
    return Picture(x, "$###0.00");
}

// A date as month/day/four-digit year.
QString DateText(int year, int month, int day) {
    return Picture(month, "00\\/") + Picture(day, "00\\/") + Picture(year, "0000");
}

// Average and total amounts of columns 13 and 14: the thresholds look at
// the sum.
QString SumAmountText(double shown, double sum) {
    // Testing the sum and not the shown value gives the average and the total of a column the same
    // form. With a sum of 150,000 over three rows, the average of 50,000 is shown without cents
    // too, though it is below the limit itself.
    if (sum > 99999999)
        return Picture(shown / 1000, "$#,###,##0K");
    if (sum > 99999)
        return Picture(shown, "$##,###,##0");
    return Picture(shown, "$###,##0.00");
}

QString LabelMoney(double x) {
    // The absolute value makes a large loss drop its cents just as a large gain does.
    return std::abs(x) > 999999 ? Picture(x, "$###,###,###,##0") : Picture(x, "$###,##0.00");
}

// Running sums over the current rows; rows sold this year go into soldCount and ytd instead. The
// dividend is summed in percent, and cost keeps the negative sign SummaryValuesOf gives it.
struct Sums {
    int count = 0;
    double shares = 0, dividend = 0, pe = 0, price = 0, currentPrice = 0;
    qint64 days = 0;
    double profit = 0, proceeds = 0, cost = 0, invested = 0, value = 0;
};

// The values must have been worked out with the same kind that is passed here, because kind
// decides which prices and notes stand beside them.
void WriteRow(GridContents& grid, int row, const NumberedRecord& item, SummaryRowKind kind,
              const SummaryRowValues& v) {
    const InvestmentRecord& r = item.record;
    const bool sold = kind == SummaryRowKind::SoldThisYear;
    const CellRole rowRole = sold ? CellRole::SoldThisYear : CellRole::Plain;
    const auto set = [&](int column, const QString& text, CellRole role) {
        grid.Set(row, column, text, role);
    };
    set(C::Number, NumberText(item.number), rowRole);
    set(C::Type, r.RecordType, rowRole);
    set(C::Name, NameCellText(r.Name), rowRole);
    set(C::Items, SharesText(r.Shares), rowRole);
    // A sold row gives up its symbol for the sale year's last two digits, "Sold 24" for 2024, and
    // has placeholders for yield and PE.
    if (sold) {
        set(C::Symbol, QStringLiteral("Sold ") + NumberText(int(r.SellYear)).right(2), rowRole);
        set(C::DivPercent, QStringLiteral("-"), CellRole::Placeholder);
        set(C::PE, QStringLiteral("-"), CellRole::Placeholder);
    } else {
        set(C::Symbol, r.Symbol, rowRole);
        // The yield is held as a fraction, so 0.035 becomes 3.5 here.
        const double p = r.DividendYield.toReal() * 100;
        set(C::DivPercent, p < 99 ? Picture(p, "#0.0") : Picture(p, "###0"), rowRole);
        const double pe = r.PERatio;
        set(C::PE, pe < 9999 ? Picture(pe, "###0") : Picture(pe / 1000, "##0K"), rowRole);
    }
    if (r.BuyYear == 0)
        set(C::BuyDate, QStringLiteral("Short Sale"), CellRole::Note);
    else
        set(C::BuyDate, DateText(r.BuyYear, r.BuyMonth, r.BuyDay), rowRole);
    if (r.SellYear == 0)
        set(C::SellDate, QStringLiteral("Not Sold"), CellRole::Note);
    else
        set(C::SellDate, DateText(r.SellYear, r.SellMonth, r.SellDay), rowRole);
    set(C::Days, Picture(v.days, "#,###"), rowRole);
    if (sold) {
        set(C::InvPrice, PriceText(r.BuyPrice.toReal()), rowRole);
        set(C::CurPrice, PriceText(r.SellPrice.toReal()), rowRole);
    } else {
        // The price the position was opened at, which for a short sale is the selling price.
        const Money price = r.BuyYear == 0 ? r.SellPrice : r.BuyPrice;
        set(C::InvPrice, PriceText(price.toReal()), rowRole);
        set(C::CurPrice, PriceText(r.CurrentPrice.toReal()), rowRole);
    }
    const QString profit = GridProfitText(v.profit);
    // The role is taken from the formatted text, so the colour agrees with what the cell reads. An
    // open short sale then replaces it with its own role; a closed one keeps the profit or loss
    // role.
    CellRole profitRole = ProfitRole(profit);
    if (!sold && r.BuyYear == 0)
        profitRole = CellRole::OpenShort;
    set(C::ProfitLoss, profit, profitRole);
    set(C::Invested, GridAmountText(v.invested), rowRole);
    set(C::InvValue, GridAmountText(v.value), rowRole);
}

// The income columns of the rows written (rows 1 on), their totals for the
// current rows, and the two income labels.
void WriteIncome(CurrentSummaryFigures& figures, const std::vector<IncomeRow>& rows,
                 const std::vector<IncomeEntry>& entries, const QDate& today, int lastRow,
                 bool withTotals, double totalProfit) {
    // The loop below pairs incomes[i] with rows[i] and with grid row i + 1, so the results must
    // stay in the order the rows were written.
    const std::vector<IncomeRowFigures> incomes =
        IncomeRowsOf(rows, entries, AllIncome(), TwelveMonthsTo(today));
    GridContents& grid = figures.grid;
    IncomeTotals current;
    IncomeTotals shown;
    double currentReturn = 0;
    double currentCost = 0;
    Money currentYearIncome;
    for (size_t i = 0; i < incomes.size(); ++i) {
        const IncomeRowFigures& f = incomes[i];
        const int row = static_cast<int>(i) + 1;
        const QStringList texts = IncomeCellTexts(f);
        for (int c = 0; c < IncomeColumn::Count; ++c) {
            // Later choices override earlier ones: a row that is no carrier gets placeholders, a
            // carrier that is not current gets the sold role, and the total return takes its
            // profit or loss role last.
            CellRole role = f.carrier ? CellRole::Plain : CellRole::Placeholder;
            if (f.carrier && !rows[i].preferred)
                role = CellRole::SoldThisYear;
            if (f.carrier && c == IncomeColumn::TotalReturn)
                role = ProfitRole(texts[c]);
            grid.Set(row, C::Count + c, texts[c], role);
        }
        // Cost is added before the carrier test, so every current row counts. If two lots cost
        // 1,000 and 3,000 and one of them carries the income, the yield is still worked out on
        // 4,000.
        if (rows[i].preferred)
            currentCost += rows[i].cost;
        if (!f.carrier)
            continue;
        shown.Add(f.totals);
        if (rows[i].preferred) {
            current.Add(f.totals);
            currentReturn += f.totalReturn;
            // The row's own totals cover all income, but the yield needs the last twelve months,
            // so these are summed again from the entries. Doing it for carriers alone keeps a
            // security's income from being counted once per lot.
            currentYearIncome +=
                IncomeTotalsOf(entries, SecurityNameOf(*rows[i].record), TwelveMonthsTo(today))
                    .income;
        }
    }
    if (withTotals) {
        // Must be the same row as totalsRow in CurrentSummary, or the income totals part from the
        // other totals.
        const int totalsRow = lastRow + 3;
        const QString returnText = GridProfitText(currentReturn);
        const QStringList texts = {GridAmountText(current.income.toReal()),
                                   GridAmountText(current.taxWithheld.toReal()),
                                   GridAmountText(current.returnOfCapital.toReal()), returnText,
                                   YieldText(YieldOnCost(currentYearIncome, currentCost))};
        for (int c = 0; c < IncomeColumn::Count; ++c)
            grid.Set(totalsRow, C::Count + c, texts[c],
                     c == IncomeColumn::TotalReturn ? ProfitRole(returnText) : CellRole::Plain);
    }
    QMap<QString, QString>& labels = figures.labels.texts;
    labels[QStringLiteral("TTLIncome")] = LabelMoney(shown.income.toReal());
    // The profit passed in and the income in shown both include the rows sold this year, unlike
    // the totals row, which covers current rows alone.
    const double totalReturn = totalProfit + shown.Received().toReal();
    labels[QStringLiteral("TTLReturn")] = LabelMoney(totalReturn);
    figures.labels.lossColour[QStringLiteral("TTLReturn")] =
        labels[QStringLiteral("TTLReturn")].startsWith(u'-');
}

} // namespace

// Counts the rows to size the grid, writes the records while summing the current ones, then adds
// averages, totals and labels. A null income leaves out the income columns and both income labels;
// an empty list still gives them.
CurrentSummaryFigures CurrentSummary(const std::vector<NumberedRecord>& records, const QDate& today,
                                     bool withYTD, const std::vector<IncomeEntry>* income) {
    const int year = today.year();
    const int todayNumber = DayNumber(today);
    CurrentSummaryFigures figures;

    // An open record of this year counts twice here, which only adds a blank
    // row at the end.
    int rows = 0;
    for (const NumberedRecord& item : records) {
        const InvestmentRecord& r = item.record;
        if (IsCurrent(r))
            ++rows;
        if (withYTD && (r.SellYear == year || r.BuyYear == year))
            ++rows;
    }
    QStringList headings = CurrentSummaryHeadings();
    if (income)
        headings += IncomeColumnHeadings();
    // Records start at row 1 and the totals stand three rows below the last one, so the highest
    // index is rows + 3 and the grid needs rows + 4. With 30 rows the totals are at 33 of 34 rows;
    // a short list is filled up to 21.
    figures.grid = GridContents(std::max(rows + 4, 21), headings);
    std::vector<IncomeRow> incomeRows;

    Sums current;
    int soldCount = 0;
    double ytd = 0;
    int row = 0;
    for (const NumberedRecord& item : records) {
        const SummaryRowKind kind = SummaryRowKindOf(item.record, year, withYTD);
        if (kind == SummaryRowKind::Skipped)
            continue;
        const SummaryRowValues v = SummaryValuesOf(item.record, kind, todayNumber);
        WriteRow(figures.grid, ++row, item, kind, v);
        // This keeps a pointer into the caller's records, so item must stay a reference: a copy
        // would be gone before WriteIncome reads it. One entry is added per written row, which
        // keeps index i at grid row i + 1.
        incomeRows.push_back({&item.record, kind == SummaryRowKind::Current, v.profit, v.invested});
        // The continue keeps sold rows out of the averages and totals, both of which are labelled
        // as current.
        if (kind == SummaryRowKind::SoldThisYear) {
            ++soldCount;
            ytd += v.profit;
            continue;
        }
        const InvestmentRecord& r = item.record;
        ++current.count;
        current.shares += r.Shares;
        current.dividend += r.DividendYield.toReal() * 100;
        current.pe += r.PERatio;
        current.days += v.days;
        current.price += (r.BuyYear == 0 ? r.SellPrice : r.BuyPrice).toReal();
        current.currentPrice += r.CurrentPrice.toReal();
        current.profit += v.profit;
        current.proceeds += v.proceeds;
        current.cost += v.cost;
        current.invested += v.invested;
        current.value += v.value;
    }

    GridContents& grid = figures.grid;
    const int averageRow = row + 2;
    const int totalsRow = row + 3;
    // Without a current row there is nothing to divide by, and both rows stay blank; WriteIncome
    // is told the same through withTotals.
    if (current.count > 0) {
        const double n = current.count;
        grid.Set(averageRow, C::Name, QStringLiteral("Avg (Current):"));
        grid.Set(averageRow, C::Items, Picture(current.shares / n, "##,##0"));
        grid.Set(averageRow, C::DivPercent, Picture(current.dividend / n, "##0.0"));
        grid.Set(averageRow, C::PE, Picture(current.pe / n, "###0"));
        grid.Set(averageRow, C::Days, Picture(double(current.days) / n, "#,##0"));
        // The limit applies to the sum: prices of 600 and 500 add up to 1100, so their average of
        // 550 is shown without cents. The average is per record, not weighted by shares.
        const auto priceAverage = [&](double sum) {
            return sum > 999 ? Picture(sum / n, "$##,###,##0") : Picture(sum / n, "$###.00");
        };
        grid.Set(averageRow, C::InvPrice, priceAverage(current.price));
        grid.Set(averageRow, C::CurPrice, priceAverage(current.currentPrice));
        const double profit = current.profit / n;
        // Here the limit looks at the average itself, unlike the invested and value columns. The
        // part after the semicolon puts a loss in parentheses.
        const QString profitText = std::abs(profit) > 99999
                                       ? Picture(profit, "$##,###,##0;($##,###,##0)")
                                       : Picture(profit, "$###,##0.00;($###,##0.00)");
        grid.Set(averageRow, C::ProfitLoss, profitText, ProfitRole(profitText));
        grid.Set(averageRow, C::Invested, SumAmountText(current.invested / n, current.invested));
        grid.Set(averageRow, C::InvValue, SumAmountText(current.value / n, current.value));

        grid.Set(totalsRow, C::Name, QStringLiteral("Totals (Current):"));
        grid.Set(totalsRow, C::Items,
                 current.shares > 99999 ? Picture(current.shares / 1000, "#,##0K")
                                        : Picture(current.shares, "##,##0"));
        grid.Set(totalsRow, C::Days, Picture(current.days, "#,##0"));
        const double total = current.profit;
        const double a = std::abs(total);
        const QString totalText = a > 99999999 ? Picture(total / 1000, "$#,###,##0K;($#,###,##0K)")
                                  : a > 999999 ? Picture(total, "$##,###,##0;($##,###,##0)")
                                               : Picture(total, "$###,##0.00;($###,##0.00)");
        grid.Set(totalsRow, C::ProfitLoss, totalText, ProfitRole(totalText));
        grid.Set(totalsRow, C::Invested, SumAmountText(current.invested, current.invested));
        grid.Set(totalsRow, C::InvValue, SumAmountText(current.value, current.value));
    }

    // Passing row, the last record's row, lets WriteIncome find the totals row. The profit handed
    // over is the same sum the TTLYTDPL label shows.
    if (income)
        WriteIncome(figures, incomeRows, *income, today, row, current.count > 0,
                    ytd + current.profit);

    figures.currentRows = current.count;
    figures.soldRows = soldCount;
    QMap<QString, QString>& texts = figures.labels.texts;
    texts[QStringLiteral("NoCurr")] = NumberText(current.count);
    texts[QStringLiteral("TTLRec")] = LabelMoney(current.profit);
    // These are proceeds of current rows: holdings at their current price, open short sales at
    // what they brought in.
    texts[QStringLiteral("TTLSold")] = LabelMoney(current.proceeds);
    // The summed cost is negative, so the sign is dropped for display.
    texts[QStringLiteral("TTLinv")] = LabelMoney(std::abs(current.cost));
    texts[QStringLiteral("SoldYear")] = QStringLiteral(" Investments Sold in ") +
                                        Picture(year, "0000") + QStringLiteral(" = ") +
                                        NumberText(soldCount);
    texts[QStringLiteral("YTDPL")] =
        std::abs(ytd) > 999999 ? Picture(ytd / 1000, "$###,##0K") : Picture(ytd, "$###,##0");
    texts[QStringLiteral("TTLYTDPL")] = LabelMoney(ytd + current.profit);
    // Runs after the labels are set, because the colour is read from the finished text's leading
    // minus sign. TTLReturn is not named here, as WriteIncome has already coloured it.
    for (const QString& name : texts.keys()) {
        if (name == QStringLiteral("TTLRec") || name == QStringLiteral("YTDPL") ||
            name == QStringLiteral("TTLYTDPL"))
            figures.labels.lossColour[name] = texts[name].startsWith(u'-');
    }
    return figures;
}
