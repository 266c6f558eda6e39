// SPDX-License-Identifier: GPL-3.0-or-later
#include "displays/investment_grid_figures.h"

#include <algorithm>
#include <cmath>

#include "records/day_numbers.h"
#include "records/format_picture.h"
#include "records/income_figures.h"
#include "records/investment_terms.h"
#include "records/number_text.h"

namespace C = IndexColumn;

// Turns selected investment records into cell texts, cell roles and label texts for a grid,
// without touching any widget. InvestmentGrid drives the work: it writes one row per record while
// adding up running sums, takes the money totals from TotalsOf, puts average and total lines below
// the rows and then sets the summary labels. When income entries are passed, WriteIncome adds
// their columns and labels, and it needs the totals and the initial labels to be in place already.
// The cell functions choose a number picture by size, so larger amounts drop their cents or shrink
// to thousands. The headings stand in IndexColumn order, because cells are addressed by those
// numbers.
QStringList InvestmentGridHeadings() {
    return {QStringLiteral("NO#"),
            QStringLiteral("Type"),
            QStringLiteral(" Investment Name"),
            QStringLiteral(" # Items"),
            QStringLiteral(" Buy Date"),
            QStringLiteral(" Sell Date"),
            QStringLiteral("#Days"),
            QStringLiteral(" Buy Price"),
            QStringLiteral("B Comm"),
            QStringLiteral(" Sell Price"),
            QStringLiteral("S Comm"),
            QStringLiteral(" Pft/Loss")};
}

// The switch has no default, so a kind without a case falls through to the empty string at the
// end. The number or search text is appended as the selection holds it, with no check that it
// suits the kind.
QString InvestmentGridCaption(const RecordSelection& s) {
    switch (s.Kind) {
    case SelectionKind::AllRecords:
        return QStringLiteral("Tallyport - Investments On File");
    case SelectionKind::BeginAt:
        return QStringLiteral("Tallyport Index Listing - Investment Beginning at ") +
               NumberText(s.SelectedRecord);
    case SelectionKind::Search:
        return QStringLiteral("Tallyport Index Listing - Based on the Search String: ") +
               s.SearchText;
    case SelectionKind::CurrentHeld:
    case SelectionKind::CurrentPrices:
        return QStringLiteral("Tallyport - Current Investments on File");
    case SelectionKind::SingleYear:
        return QStringLiteral("Tallyport - Analysis for The Year: ") + NumberText(s.AnalysisYear);
    case SelectionKind::ProfitYear:
        return QStringLiteral("Tallyport - Profit Analysis By Year: ") + NumberText(s.AnalysisYear);
    }
    return {};
}

// The two year analyses break out of the switch and share the general text below it, as would a
// kind that has no case.
QString InvestmentGridDoneCaption(SelectionKind kind) {
    switch (kind) {
    case SelectionKind::CurrentHeld:
    case SelectionKind::CurrentPrices:
        return QStringLiteral("Current Investment Data Display Complete");
    case SelectionKind::AllRecords:
    case SelectionKind::BeginAt:
    case SelectionKind::Search:
        return QStringLiteral("Selected Investment Data Display Complete");
    case SelectionKind::SingleYear:
    case SelectionKind::ProfitYear:
        break;
    }
    return QStringLiteral("Investment Data Display Complete");
}

Message GridRecordLimitMessage() {
    return {QStringLiteral("Only the last 250 Investments Investments will be Searched.") +
                LineBreak + LineBreak +
                QStringLiteral(
                    "You may wish to divide your investment file into several smaller files."),
            QStringLiteral("Investment Record Limit Note:"), MessageStyle::IconInformation};
}

// The two lists swap roles when details are switched. A column in neither list is never shown or
// hidden by the switch, so a new switchable column has to go into one of them.
std::vector<int> DetailColumnsShown(bool detailsOn) {
    if (detailsOn)
        return {C::Days, C::BuyComm, C::SellComm};
    return {C::BuyDate, C::SellDate};
}

std::vector<int> DetailColumnsHidden(bool detailsOn) {
    return DetailColumnsShown(!detailsOn);
}

// The keys are the object names of the labels in the window. The first five texts are placeholders
// that InvestmentGrid overwrites once it has at least one row; with no rows they stay visible.
WindowFigures InitialInvestmentGridLabels() {
    WindowFigures f;
    f.texts = {{QStringLiteral("NoItems"), QStringLiteral("# Items")},
               {QStringLiteral("NoCurr"), QStringLiteral("# Curr")},
               {QStringLiteral("TTLInvest"), QStringLiteral("TTL Inv")},
               {QStringLiteral("TTLRec"), QStringLiteral("TTL Rec")},
               {QStringLiteral("AmtCurr"), QStringLiteral("TTL Cur")},
               {QStringLiteral("Label14"), QStringLiteral(" Number Of  Investments:")},
               {QStringLiteral("Label13"), QStringLiteral(" Number of Current Investments:")},
               {QStringLiteral("Label12"), QStringLiteral(" Total Amount Invested:")},
               {QStringLiteral("Label11"), QStringLiteral(" Total Recieved From Sales:")},
               {QStringLiteral("Label10"), QStringLiteral(" Total Amount Currently Invested:")}};
    return f;
}

namespace {

QString Picture(double value, const char* picture) {
    return FormatPicture(value, QString::fromLatin1(picture));
}

// month/day/two-digit year.
QString ShortDate(int year, int month, int day) {
    // The backslash reaches the picture as an escape, so the slash is meant as a literal
    // character. The year keeps its last two digits: 2005 becomes 05.
    return Picture(month, "00\\/") + Picture(day, "00\\/") + NumberText(year).right(2);
}

// Above 99,999 the price is divided by 1000 and marked K, so 150,000 reads 150K. From 999 to
// 99,999 it has no cents, and below 999 it has two decimals. The comparisons use the signed value,
// so a negative price takes the two-decimal form.
QString PriceCell(double x) {
    if (x > 99999)
        return Picture(x / 1000, "##,##0K");
    if (x < 999)
        return Picture(x, "###0.00");
    return Picture(x, "###,##0");
}

// The same scheme as PriceCell with a lower upper bound: 12,000 already reads 12K, while 9,999 is
// still written in full.
QString CommissionCell(double x) {
    if (x > 9999)
        return Picture(x / 1000, "###0K");
    if (x < 999)
        return Picture(x, "##0.00");
    return Picture(x, "#,##0");
}

// Used for amounts still tied up in an open position. Cents are kept below 99,999, whole units up
// to 999,000, and thousands above that.
QString OpenAmountCell(double x) {
    if (x > 999000)
        return Picture(x / 1000, "*$####,##0K");
    if (x < 99999)
        return Picture(x, "*$##,##0.00");
    return Picture(x, "*$#,###,##0");
}

// The size test uses the absolute value so that a loss is shortened at the same point as a profit,
// while the signed value goes to the picture, whose second section puts negatives in brackets.
QString CompletedProfitCell(double x) {
    const double a = std::abs(x);
    if (a > 999000)
        return Picture(x / 1000, "$#,###,##0K;( $#,###,###0K)");
    if (a > 99999)
        return Picture(x, " $##,###,##0;( $##,###,###)");
    return Picture(x, " $###,##0.00;( $###,##0.00)");
}

// Like CompletedProfitCell, but it turns to thousands only above 9,999,999. A profit of 5,000,000
// is therefore written in full here and as thousands in a record's own row.
QString RealisedCell(double x) {
    const double a = std::abs(x);
    if (a > 9999999)
        return Picture(x / 1000, "$#,###,##0K;($#,###,##0K)");
    if (a > 99999)
        return Picture(x, "$#,###,##0;($#,###,##0)");
    return Picture(x, "$##,##0.00;($#,###,##0.00)");
}

// Running sums over the rows, kept apart for open and completed records because their averages go
// on separate lines. Prices and commissions are added up for completed records only.
struct Sums {
    int open = 0, completed = 0;
    double openShares = 0, completedShares = 0;
    qint64 openDays = 0, completedDays = 0;
    double buyPrice = 0, buyComm = 0, sellPrice = 0, sellComm = 0;
};

// Cents are dropped once the amount passes a million in either direction; exactly 1,000,000 still
// shows them.
QString LabelMoney(double x) {
    return std::abs(x) > 1000000 ? Picture(x, "$###,###,###,##0;($###,###,###,##0)")
                                 : Picture(x, "$####,###,##0.00;($####,###,##0.00)");
}

// Must run after figures.totals is set, since the total return builds on its profit, and after the
// initial labels are assigned, since that assignment would wipe the texts written here.
void WriteIncome(InvestmentGridFigures& figures, const std::vector<IncomeRow>& rows,
                 const std::vector<IncomeEntry>& entries, const RecordSelection& selection,
                 const QDate& today) {
    const bool yearly =
        selection.Kind == SelectionKind::SingleYear || selection.Kind == SelectionKind::ProfitYear;
    // Two periods are at work: the first decides which income counts, the second which income the
    // yield is based on. A year analysis uses its year for both.
    const IncomePeriod period = yearly ? IncomeYear(selection.AnalysisYear) : AllIncome();
    const std::vector<IncomeRowFigures> incomes =
        IncomeRowsOf(rows, entries, period, yearly ? period : TwelveMonthsTo(today));
    IncomeTotals shown;
    // The incomes run parallel to the rows, so entry 0 belongs to grid row 1, the first record.
    // The income columns start at C::Count, directly after the fixed ones.
    for (size_t i = 0; i < incomes.size(); ++i) {
        const IncomeRowFigures& f = incomes[i];
        const QStringList texts = IncomeCellTexts(f);
        for (int c = 0; c < IncomeColumn::Count; ++c) {
            // Only a carrier row holds a security's income; the other rows are marked as not
            // applicable. The total return is the one column coloured by profit or loss, and its
            // role is read from the finished text.
            CellRole role = f.carrier ? CellRole::Plain : CellRole::NotApplicable;
            if (f.carrier && c == IncomeColumn::TotalReturn)
                role = ProfitRole(texts[c]);
            figures.grid.Set(static_cast<int>(i) + 1, C::Count + c, texts[c], role);
        }
        // Adding carriers alone keeps a security with several rows from being counted once per
        // row.
        if (f.carrier)
            shown.Add(f.totals);
    }
    // For a year the sum is taken from the entries themselves, so income of a security without a
    // row in the grid is included. Otherwise the sum of the carrier rows is used.
    const IncomeTotals counted = yearly ? AllIncomeTotalsOf(entries, period) : shown;
    QMap<QString, QString>& texts = figures.labels.texts;
    const QString year = QString::number(selection.AnalysisYear);
    texts[QStringLiteral("IncLabel")] = yearly
                                            ? QStringLiteral(" Income Received in ") + year + u':'
                                            : QStringLiteral(" Income Received:");
    texts[QStringLiteral("RetLabel")] = yearly
                                            ? QStringLiteral(" Profit/Loss + Income ") + year + u':'
                                            : QStringLiteral(" Total Return:");
    texts[QStringLiteral("TTLIncome")] = LabelMoney(counted.income.toReal());
    // The realised profit comes from the record totals and not from the rows' total returns. A
    // profit of 300 with 50 received gives 350; a loss of 300 with the same income gives -250 and
    // sets the loss colour.
    const double total = figures.totals.profit.toReal() + counted.Received().toReal();
    texts[QStringLiteral("TTLReturn")] = LabelMoney(total);
    figures.labels.lossColour[QStringLiteral("TTLReturn")] = total < 0;
}

} // namespace

// Expects no more shown records than readCount, because the grid is sized from readCount and the
// rows are written from shown. The income pointer may be null, which leaves out the income columns
// and labels.
InvestmentGridFigures InvestmentGrid(const std::vector<NumberedRecord>& shown, int readCount,
                                     const RecordSelection& selection, const QDate& today,
                                     const std::vector<IncomeEntry>* income) {
    InvestmentGridFigures figures;
    QStringList headings = InvestmentGridHeadings();
    if (income)
        headings += IncomeColumnHeadings();
    // The lowest line written is row + 4: a gap, then averages, current averages and totals. With
    // 20 records these fall on 22, 23 and 24, which a size of 25 covers. The minimum of 21 keeps a
    // short list from giving a tiny grid.
    figures.grid = GridContents(std::max(readCount + 5, 21), headings);
    std::vector<IncomeRow> incomeRows;
    GridContents& grid = figures.grid;
    const int todayNumber = DayNumber(today);

    Sums sums;
    std::vector<InvestmentRecord> records;
    records.reserve(shown.size());
    int row = 0;
    for (const NumberedRecord& item : shown) {
        const InvestmentRecord& r = item.record;
        records.push_back(r);
        // Counted up before use, so the first record goes to row 1 and the final value is the
        // number of records shown.
        ++row;
        const bool open = IsCurrent(r);
        const TradeDays days = TradeDaysOf(r);
        // An open position has one trade date, and the maximum picks it as long as the absent side
        // has the smaller day number. With a buy day of 10,000, a sell day of 0 and today at
        // 10,100, it has been held for 100 days.
        const int held = open ? todayNumber - std::max(days.buy, days.sell) : DaysBetweenTrades(r);
        const Money cost = AnalysisCost(r);
        const Money proceeds = AnalysisProceeds(r);

        grid.Set(row, C::Number, NumberText(item.number));
        grid.Set(row, C::Type, r.RecordType);
        grid.Set(row, C::Name, NameCellText(r.Name));
        grid.Set(row, C::Items, SharesText(r.Shares));
        // A buy year of 0 means there is no purchase yet, so the record is a short sale and has no
        // buying price or commission to show.
        if (r.BuyYear == 0) {
            grid.Set(row, C::BuyDate, QStringLiteral("Short Sale"), CellRole::Note);
            grid.Set(row, C::BuyPrice, QStringLiteral("N/A"), CellRole::NotApplicable);
            grid.Set(row, C::BuyComm, QStringLiteral("N/A"), CellRole::NotApplicable);
        } else {
            grid.Set(row, C::BuyDate, ShortDate(r.BuyYear, r.BuyMonth, r.BuyDay));
            grid.Set(row, C::BuyPrice, PriceCell(r.BuyPrice.toReal()));
            grid.Set(row, C::BuyComm, CommissionCell(r.BuyCommission.toReal()));
        }
        if (r.SellYear == 0) {
            grid.Set(row, C::SellDate, QStringLiteral(" Not Sold"), CellRole::Note);
            grid.Set(row, C::SellPrice, QStringLiteral("N/A"), CellRole::NotApplicable);
            grid.Set(row, C::SellComm, QStringLiteral("N/A"), CellRole::NotApplicable);
        } else {
            grid.Set(row, C::SellDate, ShortDate(r.SellYear, r.SellMonth, r.SellDay));
            grid.Set(row, C::SellPrice, PriceCell(r.SellPrice.toReal()));
            grid.Set(row, C::SellComm, CommissionCell(r.SellCommission.toReal()));
        }
        grid.Set(row, C::Days, Picture(held, "#,###"));
        // An open record has no result yet, so the column shows the money involved: the proceeds
        // of a short sale or the cost of a holding. Only a record with both years set shows
        // proceeds less cost, so 1,500 against 1,200 gives a profit of 300.
        if (r.BuyYear == 0) {
            grid.Set(row, C::ProfitLoss, OpenAmountCell(proceeds.toReal()), CellRole::OpenAmount);
        } else if (r.SellYear == 0) {
            grid.Set(row, C::ProfitLoss, OpenAmountCell(cost.toReal()), CellRole::OpenAmount);
        } else {
            const QString text = CompletedProfitCell((proceeds - cost).toReal());
            // The role is derived from the formatted text, so the colour follows what the reader
            // sees after rounding.
            grid.Set(row, C::ProfitLoss, text, ProfitRole(text));
        }

        // The pointer refers to the caller's shown vector, which outlives this call. Open records
        // enter with a realised profit of 0 but with their full cost, so they do not affect the
        // return yet still count as money invested.
        incomeRows.push_back(
            {&item.record, true, open ? 0.0 : (proceeds - cost).toReal(), cost.toReal()});
        if (open) {
            ++sums.open;
            sums.openShares += r.Shares;
            sums.openDays += held;
        } else {
            ++sums.completed;
            sums.completedShares += r.Shares;
            sums.completedDays += held;
            sums.buyPrice += r.BuyPrice.toReal();
            sums.buyComm += r.BuyCommission.toReal();
            sums.sellPrice += r.SellPrice.toReal();
            sums.sellComm += r.SellCommission.toReal();
        }
    }
    figures.shownRows = row;
    figures.openRows = sums.open;
    figures.completedRows = sums.completed;
    // TotalsOf also gets the selection kind, so these totals can depend on it. They feed the
    // average and total lines, the labels and WriteIncome, and so are computed before all of them.
    figures.totals = TotalsOf(records, selection.Kind);
    const double realised = figures.totals.profit.toReal();

    // With fewer than two completed records no summary lines are written, not even the averages of
    // the open ones. With 5 rows the averages go to row 7; if some are open, theirs go to 8 and
    // the totals to 9, otherwise the totals go to 8.
    if (sums.completed >= 2) {
        const double n = sums.completed;
        int at = row + 2;
        grid.Set(at, C::Name, QStringLiteral("Ave (Completed):"));
        grid.Set(at, C::Items, Picture(sums.completedShares / n, "###,##0"));
        grid.Set(at, C::Days, Picture(double(sums.completedDays) / n, "##,##0"));
        const auto average = [&](double sum) {
            const double a = sum / n;
            return a > 9999 ? Picture(a, "$###,##0") : Picture(a, "$#,##0.00");
        };
        grid.Set(at, C::BuyPrice, average(sums.buyPrice));
        grid.Set(at, C::BuyComm, average(sums.buyComm));
        grid.Set(at, C::SellPrice, average(sums.sellPrice));
        grid.Set(at, C::SellComm, average(sums.sellComm));
        const QString averageProfit = RealisedCell(realised / n);
        grid.Set(at, C::ProfitLoss, averageProfit, ProfitRole(averageProfit));
        if (sums.open > 0) {
            ++at;
            grid.Set(at, C::Name, QStringLiteral("Averages (Current):"));
            grid.Set(at, C::Items, Picture(sums.openShares / sums.open, "###,##0"));
            grid.Set(at, C::Days, Picture(double(sums.openDays) / sums.open, "#,##0"));
        }
        ++at;
        grid.Set(at, C::Name, QStringLiteral("Totals (Completed):"));
        grid.Set(at, C::Items, Picture(sums.completedShares, "###,##0"));
        // Above 9,999 the days are given in thousands, so 12,000 becomes 12K. The division is done
        // in floating point so the picture receives the fraction too.
        grid.Set(at, C::Days,
                 sums.completedDays > 9999 ? Picture(double(sums.completedDays) / 1000, "###0K")
                                           : Picture(sums.completedDays, "#,##0"));
        const auto commission = [](double sum) {
            return sum > 999 ? Picture(sum, "$##,##0") : Picture(sum, "$##0.00");
        };
        grid.Set(at, C::BuyComm, commission(sums.buyComm));
        grid.Set(at, C::SellComm, commission(sums.sellComm));
        const QString total = RealisedCell(realised);
        grid.Set(at, C::ProfitLoss, total, ProfitRole(total));
    }

    const bool profitYear = selection.Kind == SelectionKind::ProfitYear;
    figures.labels = InitialInvestmentGridLabels();
    QMap<QString, QString>& texts = figures.labels.texts;
    const QString year = NumberText(selection.AnalysisYear);
    // A profit analysis reuses three label pairs for other figures: NoItems becomes a percentage,
    // NoCurr the number of rows and AmtCurr the year's result. The captions change here and the
    // values below, and the two must stay in step.
    if (profitYear) {
        texts[QStringLiteral("Label14")] = QStringLiteral(" % Profit/Loss ") + year + u':';
        texts[QStringLiteral("Label13")] = QStringLiteral(" The Number of Investments Sold:");
        texts[QStringLiteral("Label10")] =
            QStringLiteral(" Profit/Loss for the Year ") + year + u':';
    }
    // Comes before the return for an empty list, so a year with income but no matching records
    // still shows that income.
    if (income)
        WriteIncome(figures, incomeRows, *income, selection, today);
    if (row == 0)
        return figures;

    const double cost = figures.totals.totalCost.toReal();
    const double proceeds = figures.totals.totalProceeds.toReal();
    const double current = figures.totals.costOfCurrent.toReal();
    // One flag covers cost and proceeds so both appear in the same form: if the cost is 1,200,000,
    // proceeds of 400 also lose their cents.
    const bool large = std::abs(cost) > 1000000 || std::abs(proceeds) > 1000000;
    texts[QStringLiteral("TTLInvest")] =
        large ? Picture(cost, "$#,###,###,##0") : Picture(cost, "$##,###,##0.00");
    texts[QStringLiteral("TTLRec")] =
        large ? Picture(proceeds, "$###,###,###,##0") : Picture(proceeds, "$####,###,##0.00");
    if (profitYear) {
        // A cost of zero would make the division meaningless, so N/A is shown. A cost of 2,000
        // with proceeds of 2,500 passes the ratio 0.25 to the percent picture.
        texts[QStringLiteral("NoItems")] =
            cost == 0 ? QStringLiteral("N/A") : Picture((proceeds - cost) / cost, "0.0%");
        texts[QStringLiteral("NoCurr")] = NumberText(row);
        const double profit = proceeds - cost;
        texts[QStringLiteral("AmtCurr")] = std::abs(profit) < 900000
                                               ? Picture(profit, "$###,###.00;($###,###.00)")
                                               : Picture(profit, "$#,###,###,###;($###,###.00)");
        figures.labels.lossColour[QStringLiteral("AmtCurr")] = profit < 0;
    } else {
        texts[QStringLiteral("NoItems")] = NumberText(row);
        texts[QStringLiteral("NoCurr")] = NumberText(sums.open);
        // The open amount drops its cents when the other two do, or when it passes a million
        // itself.
        texts[QStringLiteral("AmtCurr")] = large || std::abs(current) > 1000000
                                               ? Picture(current, "$##,###,###,##0")
                                               : Picture(current, "$####,###,##0.00");
    }
    return figures;
}
