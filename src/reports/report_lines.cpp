// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/report_lines.h"

#include <cmath>
#include <cstdlib>

#include "records/day_numbers.h"
#include "records/entry_parsing.h"
#include "records/format_picture.h"
#include "records/investment_terms.h"
#include "records/number_text.h"
#include "reports/record_coverage.h"

namespace {

QString Picture(const char* picture) {
    return QString::fromLatin1(picture);
}

QString Format(double value, const char* picture) {
    return FormatPicture(value, Picture(picture));
}

// The Money overload keeps an unscaled amount in Money up to FormatPicture. Callers that divide by
// 1000 first hold a double and take the overload above.
QString Format(Money value, const char* picture) {
    return FormatPicture(value, Picture(picture));
}

// Decimals are counted on the number's text rather than on the binary double, so the count follows
// the digits a reader would see: 12.125 has three, 12.25 has two.
int DecimalsOf(Money value) {
    return CountDecimals(NumberText(value.toReal()));
}

// "03/15/93": the listings show two digits of the year.
QString ShortDate(int year, int month, int day) {
    // The century is lost here: 1993 prints as 93 and 2005 as 05. LongDate keeps all four digits
    // for the detail report.
    return QString::asprintf("%02d/%02d/%02d", month, day, year % 100);
}

// The price rule of the buy and sell columns. The buy column once had its
// own rule that dropped the third decimal of 12 1/8 and added one to 12.25;
// both columns now show a price as it was typed.
QString ListingPriceText(Money price) {
    // The order of the tests matters, since each one relies on what the earlier ones took out.
    // With no decimals, 45 gives cents but 150 prints whole; 150.5 fails the first three tests and
    // gets two decimals; 12.125 passes them all and keeps three; 1250.125 is cut to two because it
    // is above 999.
    const double x = price.toReal();
    const int d = DecimalsOf(price);
    // Above 999,999 the price is shown in thousands to stay within the eight columns of the
    // listing: 1,250,000 becomes 1250 and prints with a K.
    if (x > 999999)
        return Format(x / 1000, "$##,##0K");
    if (d < 2 && x < 99)
        return Format(price, "$###0.00");
    if (d < 1 || x > 9999)
        return Format(price, "$###,##0");
    if (d < 3 || x > 999)
        return Format(price, "$###0.00");
    return Format(price, "$##0.000");
}

// Trimming comes before cutting, so leading blanks do not use up any of the 19 characters. The
// name column runs from 12 to 30, and a longer name would push the quantity to the right.
QString TrimmedName(const QString& name) {
    return name.trimmed().left(19);
}

} // namespace

// --- ColumnLine ---------------------------------------------------------------------

ColumnLine& ColumnLine::At(int column, const QString& text) {
    // Columns count from 1, so start is the number of characters that belong before the text; a
    // column of zero or less counts as 1. Text is only ever appended, so callers must place their
    // fields from left to right.
    const int start = std::max(0, column - 1);
    // Trailing blanks of earlier fields are dropped first, so mere padding does not count as
    // running into this column.
    const QString placed = Text();
    // Text that ends exactly one column before this one is not an overlap: the new text then
    // follows it with no blank between.
    if (placed.size() > start) {
        // The text before runs into this column: keep both, one blank apart.
        m_text = placed + u' ' + text;
        return *this;
    }
    m_text = placed + QString(start - placed.size(), u' ') + text;
    return *this;
}

// The last character lands on the given column: 18 characters ending at column 120 start at 103.
// If earlier text already reaches that start, At moves the new text right and the line ends later
// than asked.
ColumnLine& ColumnLine::EndingAt(int column, const QString& text) {
    return At(column - int(text.size()) + 1, text);
}

QString ColumnLine::Text() const {
    // Only blanks at the end are removed; leading ones hold the column positions and stay. A line
    // of nothing but blanks comes back empty.
    int end = m_text.size();
    while (end > 0 && m_text.at(end - 1) == u' ')
        --end;
    return m_text.left(end);
}

// --- Formats --------------------------------------------------------------------------

QString QuantityText(float shares) {
    // A damaged record's count shows as what it is rather than as nothing.
    if (!std::isfinite(shares))
        return NumberText(shares).trimmed();
    const double x = shares;
    // Larger counts give up decimals to stay within seven columns. 12.5 keeps one decimal, 0.125
    // keeps three, 1500.25 is reduced to one because it is above 999, and 12000.5 prints whole.
    const int d = CountDecimals(NumberText(shares));
    if (x > 999999)
        return Format(x / 1000, "#####0K");
    if (d < 1 || x > 9999)
        return Format(x, "###,##0");
    if (d == 1 || x > 999)
        return Format(x, "#,##0.0");
    if (d == 2)
        return Format(x, "###0.00");
    return Format(x, "##0.000");
}

QString BuyPriceText(Money price) {
    return ListingPriceText(price);
}

QString SellPriceText(Money price) {
    return ListingPriceText(price);
}

QString CurrentPriceText(Money price) {
    // The star in these pictures takes one of the eight columns, so the limits are lower than in
    // ListingPriceText: 45.125 keeps three decimals, but 150.125 gets two, and thousands start
    // above 99,999 instead of 999,999.
    const double x = price.toReal();
    const int d = DecimalsOf(price);
    if (x > 99999)
        return Format(x / 1000, "*$#,##0K");
    if (d < 2 && x < 999)
        return Format(price, "*$##0.00");
    if (d < 1 || x > 999)
        return Format(price, "*$##,##0");
    if (d < 3 || x > 99)
        return Format(price, "*$##0.00");
    return Format(price, "*$#0.000");
}

QString CostText(Money amount) {
    // The three pictures are each nine characters wide, the width ListingRecordLine pads to. Cents
    // go above 9,999, and above 999,999 the amount is in thousands, so 1,250,000 prints as
    // $1,250K.
    const double x = amount.toReal();
    if (x > 999999)
        return Format(x / 1000, "$###,##0K");
    if (x > 9999)
        return Format(amount, "$####,##0");
    return Format(amount, "$#,##0.00");
}

QString ProfitText(Money amount) {
    // The size is tested without its sign, so a loss of 20,000 gets the same picture as a gain of
    // 20,000. The pictures are eight wide in a field of nine, which leaves a place for the minus
    // sign.
    const double x = amount.toReal();
    if (std::abs(x) > 999999)
        return Format(x / 1000, "$##,##0K");
    if (std::abs(x) > 9999)
        return Format(amount, "$###,##0");
    return Format(amount, "$###0.00");
}

// Takes a fraction, not a percentage: 0.125 prints as 12.5% and 1.5 as 150%. The percent sign in
// the picture does the multiplying by 100, so for the K form only the thousands are divided out:
// 150 is 15,000%, and 150 / 1000 prints as 15K%.
QString PercentText(double fraction) {
    const double x = std::abs(fraction);
    if (x > 9999.99)
        return Format(fraction / 1000000, "###0M%");
    if (x > 99.99)
        return Format(fraction / 1000, "###0K%");
    if (x > 0.99)
        return Format(fraction, "#,##0%");
    return Format(fraction, "##0.0%");
}

// --- Listing lines ----------------------------------------------------------------------

QStringList ListingHeadingLines() {
    // The underlines mark the columns that ListingRecordLine fills, so a change of width here must
    // be made there too. ListingPageHeader reads both entries by index.
    return {
        QStringLiteral(" Rec Type  - Investment Name -    Qty   Buy Date  Buy$/Shr  SellDate  "
                       "Sell$/Sh    Buy  Cost  Sell Recvd  Pft/Loss  Pft %"),
        QStringLiteral(" === ====  ===================  ======  ========  ========  ========  "
                       "========   ==========  ==========  ========  ====="),
    };
}

// The record lines and ListingTotals::Add both take their amounts from here, which keeps the
// printed rows and the totals below them in agreement.
ListingFigures ListingFiguresOf(const InvestmentRecord& record, ListingKind kind) {
    if (kind == ListingKind::CurrentPrices) {
        // The open side is valued as the analyses value it, so the listing
        // and its totals show the figures of the current-prices analysis.
        const InvestmentRecord valued = AtCurrentPrices(record);
        return {AnalysisCost(valued), AnalysisProceeds(valued)};
    }
    // The day number is given as 0 because only cost and proceeds are used here; DetailRecordBlock
    // passes the real day.
    const InvestmentTerms terms = TermsOf(record, 0);
    return {terms.cost, terms.proceeds};
}

QString ListingRecordLine(int recordNumber, const InvestmentRecord& record, ListingKind kind) {
    const bool atCurrentPrices = kind == ListingKind::CurrentPrices;
    // A year of zero marks a side of the trade that has not happened: no buy year is an open short
    // sale, no sell year an investment still held.
    const bool bought = record.BuyYear != 0;
    const bool sold = record.SellYear != 0;
    const ListingFigures figures = ListingFiguresOf(record, kind);

    ColumnLine line;
    line.At(2, Format(double(recordNumber), "###"));
    line.At(6, record.RecordType);
    line.At(12, TrimmedName(record.Name));
    // Figures are padded on the left so that their right edges line up: seven characters from
    // column 32 end at column 38, under the heading's underline.
    line.At(32, PadLeft(QuantityText(record.Shares), 7));
    if (bought) {
        line.At(41, ShortDate(record.BuyYear, record.BuyMonth, record.BuyDay));
        line.At(51, PadLeft(BuyPriceText(record.BuyPrice), 8));
    } else {
        // Eight characters, the width of the date they replace. In the current-prices listing the
        // current price stands where the missing buy price would be.
        line.At(41, QStringLiteral("Sld Shrt"));
        if (atCurrentPrices)
            line.At(51, PadLeft(CurrentPriceText(record.CurrentPrice), 8));
    }
    if (sold) {
        line.At(61, ShortDate(record.SellYear, record.SellMonth, record.SellDay));
        line.At(71, PadLeft(SellPriceText(record.SellPrice), 8));
    } else {
        line.At(61, PadLeft(QStringLiteral("Not Sold"), 8));
        if (atCurrentPrices)
            line.At(71, PadLeft(CurrentPriceText(record.CurrentPrice), 8));
    }

    const Money profit = figures.proceeds - figures.cost;
    // At current prices the open side has a value too, so cost, proceeds, profit and percentage
    // are printed for open and closed records alike, and the line ends here.
    if (atCurrentPrices) {
        line.At(83, PadLeft(CostText(figures.cost), 9));
        line.At(95, PadLeft(CostText(figures.proceeds), 9));
        line.At(105, PadLeft(ProfitText(profit), 9));
        line.At(115, PadLeft(PercentText(ProfitFraction(profit, figures.cost)), 6));
        return line.Text();
    }
    // In the other listings a side that has not happened leaves its column blank. Nothing has to
    // be written for that, because the next At fills the gap.
    if (bought)
        line.At(83, PadLeft(CostText(figures.cost), 9));
    if (sold)
        line.At(95, PadLeft(CostText(figures.proceeds), 9));
    if (bought && sold)
        line.At(105, PadLeft(ProfitText(profit), 9));
    // A percentage needs both sides of the trade and a cost to divide by, so open records and
    // closed ones with zero cost show N/A instead.
    QString percent;
    if (!bought || !sold)
        percent = QStringLiteral("N/A");
    else if (figures.cost.isZero())
        percent = QStringLiteral("N/A ");
    else
        percent = PercentText(ProfitFraction(profit, figures.cost));
    line.At(115, PadLeft(percent, 6));
    return line.Text();
}

// --- Totals -------------------------------------------------------------------------------

void ListingTotals::Add(const InvestmentRecord& record, ListingKind kind) {
    // Take a purchase for 1000 sold for 1200 and another for 500 still held, outside the
    // current-prices listing. The cost becomes 1500, the current cost 500, the closed cost 1000
    // and the closed profit 200.
    const ListingFigures figures = ListingFiguresOf(record, kind);
    ++records;
    quantity += record.Shares;
    cost += figures.cost;
    proceeds += figures.proceeds;
    // Current means no sale yet. An open short sale has a sell year, so it is not counted here,
    // nor in the closed sums below.
    if (record.SellYear == 0) {
        ++currentRecords;
        currentCost += figures.cost;
    }
    if (record.BuyYear != 0 && record.SellYear != 0) {
        closedCost += figures.cost;
        closedProfit += figures.proceeds - figures.cost;
    }
}

Money ListingTotals::Profit(ListingKind kind) const {
    // Open investments have brought nothing yet and open short sales owe
    // their purchase: neither is a realised profit or loss.
    return kind == ListingKind::CurrentPrices ? proceeds - cost : closedProfit;
}

double ListingTotals::Percent(ListingKind kind) const {
    // The base must cover the same records as Profit does: the whole cost at current prices,
    // otherwise the closed trades alone. A closed profit of 200 on a closed cost of 1000 gives 20,
    // whatever the open investments cost.
    const Money base = kind == ListingKind::CurrentPrices ? cost : closedCost;
    // The result is already multiplied by 100, unlike the fraction PercentText takes. A base of
    // zero or less gives 0 instead of a division.
    return base > Money() ? 100 * Profit(kind).toReal() / base.toReal() : 0;
}

namespace {

QString TotalQuantityText(double quantity) {
    if (!std::isfinite(quantity))
        return NumberText(quantity).trimmed();
    // Rounding comes before the limits are tested, so the scale is chosen on the whole number that
    // gets printed. 1,250,000 prints in thousands with a K, and 150,000,000 in millions with an M.
    const double whole = std::round(quantity);
    if (whole > 99999999)
        return Format(whole / 1000000, "##,##0M");
    if (whole > 999999)
        return Format(whole / 1000, "##,##0K");
    return Format(whole, "###,##0");
}

// Takes a percentage that is already multiplied by 100, so the sign is appended as text; a percent
// picture would multiply again. 12.34 gives 12.3%, 250.4 gives 250% and 15000 gives 15K%.
QString TotalPercentText(double percent) {
    const double x = std::abs(percent);
    if (x > 9999)
        return QString::number(percent / 1000, 'f', 0) + QStringLiteral("K%");
    if (x > 99)
        return QString::number(percent, 'f', 0) + u'%';
    return QString::number(percent, 'f', 1) + u'%';
}

QString CurrentCostText(Money cost) {
    const double x = cost.toReal();
    if (x > 999999)
        return Format(x / 1000, "$##,##0K");
    if (x > 999)
        return Format(cost, "$###,##0");
    return Format(cost, " $##0.00");
}

QString Rule() {
    // One blank and 119 dashes make 120 columns, the width of the listing headings.
    return QStringLiteral(" ") + QString(119, u'-');
}

} // namespace

QStringList TotalsBlockLines(const ListingTotals& totals, ListingKind kind) {
    // The line is built by joining pieces of fixed width, not by column, so changing the length of
    // any text or padding shifts everything after it. The quantity ends at column 38, as it does
    // in the record lines.
    QString line = QStringLiteral(" ");
    line += PadLeft(Format(double(totals.records), "##0"), 3) +
            QStringLiteral(" Records Printed ---------");
    line += PadLeft(TotalQuantityText(totals.quantity), 8) +
            QStringLiteral(" Total Quantity --------------------------");

    const double cost = totals.cost.toReal();
    const double proceeds = totals.proceeds.toReal();
    QString costText;
    QString proceedsText;
    // The larger of the two amounts sets the scale for both, so cost and proceeds can be compared
    // at a glance: with a cost of 150,000, proceeds of 80,000 print without cents as well.
    if (cost > 9999999 || proceeds > 9999999) {
        costText = Format(cost / 1000, "$####,##0K");
        proceedsText = Format(proceeds / 1000, "$####,##0K");
    } else if (cost > 99999 || proceeds > 99999) {
        costText = Format(totals.cost, "$#,###,##0");
        proceedsText = Format(totals.proceeds, "$#,###,##0");
    } else {
        costText = Format(totals.cost, "$##,##0.00");
        proceedsText = Format(totals.proceeds, "$##,##0.00");
    }
    line += PadLeft(costText, 11) + PadLeft(proceedsText, 12);

    const Money profit = totals.Profit(kind);
    const double x = profit.toReal();
    // The part after the semicolon is the picture for negative amounts and puts the minus sign
    // before the dollar sign.
    QString profitText;
    if (std::abs(x) > 999999)
        profitText = Format(x / 1000, "$###,##0K;-$##,##0K");
    else if (std::abs(x) > 999)
        profitText = Format(profit, " $###,##0;-$###,##0");
    else
        profitText = Format(profit, "$#,##0.00;-$#,##0.00");
    // The widths 12 for proceeds, 10 for profit and 7 for the percentage equal the steps between
    // the right edges of those columns in the record lines: 91, 103, 113 and 120.
    line += PadLeft(profitText, 10) + PadLeft(TotalPercentText(totals.Percent(kind)), 7);

    QStringList lines{Rule(), ColumnLine().At(1, line).Text()};
    // Only these two kinds get the extra line on open investments; its figures are the ones Add
    // collects for records without a sell year.
    if (kind == ListingKind::Index || kind == ListingKind::YearActivity) {
        lines << QString();
        lines << QStringLiteral(" The Number Of Current Investments:") +
                     PadLeft(Format(double(totals.currentRecords), "##0"), 3) +
                     QStringLiteral(" ------------- Cost of Current Investments: ") +
                     PadLeft(CurrentCostText(totals.currentCost), 9) +
                     QStringLiteral(" ----------------------------");
    }
    return lines;
}

// --- Page frame of the listings -----------------------------------------------------

int CentredColumn(const QString& text, int centreColumn) {
    // Half the length is taken off the centre: a title of 28 characters centred on column 60
    // starts at 46. A title too long for the space on its left starts at column 1.
    return std::max(1, centreColumn - int(text.size()) / 2);
}

QList<ReportLine> ListingPageHeader(const QDate& printed, const QString& activeFile,
                                    const QString& title, int titleCentreColumn) {
    ColumnLine dated;
    dated.At(47, QStringLiteral("Printed: ") +
                     FormatPicture(printed, QStringLiteral("dddd MMMM DD,yyyy")));
    // The file name is aligned to the right edge, so a long one grows to the left. Should it reach
    // the printed date, ColumnLine keeps both and the line runs past the edge.
    dated.EndingAt(ReportColumns, QStringLiteral("Active File: ") + activeFile.trimmed());
    const QStringList headings = ListingHeadingLines();
    // The header is eight lines with the blank ones, so adding or removing an entry changes the
    // room it takes on a page. The title entry also carries its font and centre column.
    return {
        {},
        {dated.Text()},
        {},
        {},
        {ColumnLine().At(CentredColumn(title, titleCentreColumn), title).Text(), ReportFont::Title,
         titleCentreColumn},
        {},
        {headings.at(0)},
        {headings.at(1)},
    };
}

// The page number is padded to three characters, so the text before it stays in place up to page
// 999.
QList<ReportLine> ListingPageFooter(int page) {
    return {
        {Rule()},
        {QStringLiteral(" ") + QString(36, u' ') +
         QStringLiteral("=== Tallyport for Windows ===             Index Listing Page: ") +
         PadLeft(QString::number(page), 3)},
    };
}

// --- Detail report --------------------------------------------------------------------

QList<ReportLine> DetailPageHeader(int page, const QString& activeFile) {
    ColumnLine line;
    line.At(1, QStringLiteral("Page # ") + QString::number(page) + QStringLiteral("  "));
    line.EndingAt(ReportColumns, QStringLiteral("Active File: ") + activeFile.trimmed());
    return {{{}, ReportFont::PageHeading}, {line.Text(), ReportFont::PageHeading}};
}

namespace {

constexpr int DetailWidth = 44;

// Collects the lines of one record's detail block, all starting at the same tab. Items put the
// label at the left and the value at the right of a fixed width, so the values line up with the
// ends of the rules.
class DetailBlock {
public:
    explicit DetailBlock(int bodyTab) : m_tab(std::max(1, bodyTab)) {}

    void Item(const QString& label, const QString& value) {
        // The value gets what the label leaves of the 44 columns: after a label of 23 characters
        // it is padded to 21.
        m_lines << ReportLine{
            ColumnLine().At(m_tab, label + PadLeft(value, DetailWidth - int(label.size()))).Text()};
    }
    void Rule() {
        m_lines << ReportLine{ColumnLine().At(m_tab, QString(DetailWidth, u'-')).Text()};
    }
    void Empty(ReportFont font = ReportFont::Body) { m_lines << ReportLine{{}, font}; }
    void Line(const ReportLine& line) { m_lines << line; }

    QList<ReportLine> Lines() const { return m_lines; }

private:
    int m_tab;
    QList<ReportLine> m_lines;
};

// "03/15/1993"; a date that is not on the calendar shows as stored.
QString LongDate(int year, int month, int day) {
    return QString::asprintf("%02d/%02d/%04d", month, day, year);
}

} // namespace

QList<ReportLine> DetailRecordBlock(int recordNumber, const InvestmentRecord& record, int bodyTab,
                                    int titleCentreColumn, const QDate& today) {
    const bool bought = record.BuyYear != 0;
    const bool sold = record.SellYear != 0;
    const TradeDays trade = TradeDaysOf(record);
    // Today stands in for the missing side of an open trade, so one subtraction gives the days
    // held, the days since purchase or the days since a short sale. The difference is taken
    // without sign because a short sale is bought back after it was sold: sold on day 100 with
    // today at 130 gives 30.
    const int todayNumber = DayNumber(today);
    const int buyDay = bought ? trade.buy : todayNumber;
    const int sellDay = sold ? trade.sell : todayNumber;
    // A date that is not on the calendar gives no holding period.
    const int days = buyDay > 0 && sellDay > 0 ? std::abs(sellDay - buyDay) : 0;
    const InvestmentTerms terms = TermsOf(record, todayNumber);
    const Money cost = terms.cost;
    const Money proceeds = terms.proceeds;
    const Money profit = proceeds - cost;
    const double percent = ProfitFraction(profit, cost);
    // Amounts here keep their cents at any size; the detail block has room for them, so the K
    // forms of the listings are not needed.
    const auto money = [](Money value) { return Format(value, "$###,###,##0.00"); };

    DetailBlock block(bodyTab);
    block.Empty(ReportFont::Title);
    block.Empty(ReportFont::Title);
    const QString title = QStringLiteral("Individual Investment Record");
    block.Line({ColumnLine().At(CentredColumn(title, titleCentreColumn), title).Text(),
                ReportFont::Title, titleCentreColumn});
    block.Empty();

    block.Rule();
    block.Item(QStringLiteral("Investment Description:"), TrimmedName(record.Name));
    const double shares = record.Shares;
    // The finite test has to come first: infinity equals its own floor and would otherwise go
    // through the whole-number picture. After it, 100 prints without decimals and 12.5 as 12.500.
    block.Item(QStringLiteral("Number of Shares or Items:"),
               !std::isfinite(shares)         ? NumberText(record.Shares).trimmed()
               : shares == std::floor(shares) ? Format(shares, "###,###,##0")
                                              : Format(shares, "#,###,##0.000"));
    block.Rule();
    if (bought) {
        block.Item(QStringLiteral("Date Investment was Purchased:"),
                   LongDate(record.BuyYear, record.BuyMonth, record.BuyDay));
        block.Item(QStringLiteral("Investment Price at Purchase:"), money(record.BuyPrice));
        block.Item(QStringLiteral("Commission Paid at Purchase:"),
                   Format(record.BuyCommission, "$###,##0.00"));
        block.Item(QStringLiteral("Total Investment Cost:"), money(cost));
    } else {
        block.Item(QStringLiteral("Date Investment Purchased:"), QStringLiteral("Short Sale"));
        block.Item(QStringLiteral("Investment Price at Purchase:"), QStringLiteral("N/A"));
        block.Item(QStringLiteral("Commission Paid to Purchase:"), QStringLiteral("N/A"));
        block.Rule();
        block.Item(QStringLiteral("Total Investment Cost:"), QStringLiteral("N/A"));
    }
    block.Rule();
    if (sold) {
        block.Item(QStringLiteral("Date Investment was Sold:"),
                   LongDate(record.SellYear, record.SellMonth, record.SellDay));
        block.Item(QStringLiteral("Investment Price at Sale:"), money(record.SellPrice));
        block.Item(QStringLiteral("Commission Paid at Sale: "), money(record.SellCommission));
        block.Item(QStringLiteral("Total Amount Received: "), money(proceeds));
    } else {
        // This label fills the 44 columns exactly, so it goes in with an empty value and no
        // padding.
        block.Item(QStringLiteral("* Note:  This Investment Is Currently Held *"), QString());
        block.Item(QStringLiteral("Investment Price at Sale:"), QStringLiteral("N/A"));
        block.Item(QStringLiteral("Commission Paid at Sale:"), QStringLiteral("N/A"));
        block.Item(QStringLiteral("Total Amount Received at Sale: "), QStringLiteral("N/A"));
    }
    block.Rule();
    // With one side open there is no realised result, so the market figures take the place of
    // profit and loss. A current price of zero is shown as N/A.
    if (!bought || !sold) {
        block.Item(QStringLiteral("Current Investment Price:"),
                   record.CurrentPrice.isZero() ? QStringLiteral("N/A")
                                                : Format(record.CurrentPrice, "$###,##0.00"));
        block.Item(QStringLiteral("Current Price to Earnings Ratio:"),
                   Format(double(record.PERatio), "###,##0"));
        block.Item(QStringLiteral("Current Dividend Percentage:"),
                   Format(record.DividendYield, "###,##0.0%"));
    } else if (profit > Money()) {
        block.Item(QStringLiteral("Total Investment Profit"), money(profit));
        block.Item(QStringLiteral("Profit as % of Investment:"), Format(percent, "###,##0.0%"));
        // The profit is scaled to a year in proportion, without compounding: 10% in 100 days gives
        // 0.10 * 365.25 / 100, about 36.5%. A trade closed on the day it was opened, or one with a
        // date off the calendar, has zero days and must not reach the division.
        block.Item(QStringLiteral("Effective Annual % Profit:"),
                   days == 0 ? QStringLiteral("Not Avail")
                             : Format(percent * 365.25 / days, "###,##0.0%"));
    } else {
        // A closed trade that broke even comes here too, since the branch above needs a profit
        // greater than zero.
        block.Item(QStringLiteral("Total Investment Loss:"), money(profit));
        block.Item(QStringLiteral("Loss  as % of Investment:"), Format(percent, "###,##0.0%"));
        block.Item(QStringLiteral("Effective Annual % Loss:"),
                   days == 0 ? QStringLiteral("N/A") : Format(percent * 365 / days, "###,##0.0%"));
    }
    block.Rule();
    QString daysLabel = QStringLiteral("Number of Days Since Purchase:");
    if (bought && sold)
        daysLabel = QStringLiteral("Number of Days Investment Held:");
    else if (!bought)
        daysLabel = QStringLiteral("Number of Days Since Short Sale:");
    block.Item(daysLabel, Format(double(days), "###,##0"));
    block.Rule();
    // The record number is part of the label, so the value is padded to whatever a longer number
    // leaves and the line keeps its width.
    block.Item(QStringLiteral("Record # ") + Format(double(recordNumber), "##0"),
               FormatPicture(today, QStringLiteral("mmmm,d yyyy")) + QStringLiteral("   Type: ") +
                   record.RecordType);
    block.Rule();
    block.Empty();
    block.Empty();
    return block.Lines();
}
