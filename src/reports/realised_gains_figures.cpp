// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/realised_gains_figures.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/command_line.h"
#include "records/day_numbers.h"
#include "records/format_picture.h"
#include "records/number_text.h"
#include "reports/record_coverage.h"
#include "reports/report_pages.h"

namespace {

// A purchase this many days before or after a loss's sale flags it.
constexpr int WashWindowDays = 30;

// Gives a null QDate for anything off the calendar, such as 30 February. The term, the wash window
// and the sort test isValid on the result instead of checking the parts again.
QDate DateOf(int year, int month, int day) {
    return IsValidCalendarDate(year, month, day) ? QDate(year, month, day) : QDate();
}

QDate BuyDateOf(const InvestmentRecord& r) {
    return DateOf(r.BuyYear, r.BuyMonth, r.BuyDay);
}

QDate SellDateOf(const InvestmentRecord& r) {
    return DateOf(r.SellYear, r.SellMonth, r.SellDay);
}

// Built from the stored numbers and not from a QDate, so month 2, day 30 of 2026 still prints as
// 02/30/2026, where GainDateText would give an empty text.
QString StoredDateText(int year, int month, int day) {
    return QString::asprintf("%02d/%02d/%04d", month, day, year);
}

QString StoredIsoDate(int year, int month, int day) {
    return QString::asprintf("%04d-%02d-%02d", year, month, day);
}

QString DescriptionOf(const InvestmentRecord& r) {
    return NumberText(r.Shares).trimmed() + u' ' + r.Name.trimmed();
}

// The lot's own purchase in another record: the two parts of a partial sale
// keep the purchase's date and price, and shares bought together are not
// bought again.
bool SamePurchase(const InvestmentRecord& a, const InvestmentRecord& b) {
    // Only the buy date and the buy price are compared; the number of shares and the commission
    // may differ. A purchase on the same day at another price is a separate one and can flag the
    // loss.
    return a.BuyYear == b.BuyYear && a.BuyMonth == b.BuyMonth && a.BuyDay == b.BuyDay &&
           a.BuyPrice == b.BuyPrice;
}

QList<WashPurchase> WashPurchasesOf(const NumberedRecord& lot, const QDate& closed,
                                    const QList<NumberedRecord>& records) {
    QList<WashPurchase> purchases;
    // Without a valid closing day there is no window to measure, so such a lot is not flagged.
    if (!closed.isValid())
        return purchases;
    for (const NumberedRecord& other : records) {
        // The lot cannot flag itself, and a buy year of 0 marks a short sale not bought back yet,
        // which has no purchase to count.
        if (other.number == lot.number || other.record.BuyYear == 0)
            continue;
        const QDate bought = BuyDateOf(other.record);
        // The distance counts both ways and includes the edge: for a lot closed on 31 March,
        // purchases from 1 March to 30 April qualify, each end being 30 days off.
        if (!bought.isValid() || std::abs(closed.daysTo(bought)) > WashWindowDays)
            continue;
        if (!SameSecurity(lot.record, other.record) || SamePurchase(lot.record, other.record))
            continue;
        purchases << WashPurchase{other.number, bought, DescriptionOf(other.record)};
    }
    return purchases;
}

// The columns of the printed lot line.
constexpr int RecordColumn = 2;
constexpr int DescriptionColumn = 6;
// Columns 6 to 33 hold the description, which leaves one blank before AcquiredColumn.
// RealisedGainsDocument cuts longer descriptions to this width.
constexpr int DescriptionWidth = 28;
constexpr int AcquiredColumn = 35;
constexpr int SoldColumn = 46;
// The End constants are right edges, so amounts grow to the left. From 70 to 85 is 15 columns, and
// the 13 equals signs under each amount heading leave two of them blank.
constexpr int ProceedsEnd = 70;
constexpr int BasisEnd = 85;
constexpr int GainEnd = 100;
constexpr int DaysEnd = 107;
constexpr int TermColumn = 109;
constexpr int WashColumn = 115;

QString Rule() {
    return QStringLiteral(" ") + QString(ReportColumns - 1, u'-');
}

QString TotalsLine(const QString& caption, const TermTotals& totals) {
    ColumnLine line;
    line.At(DescriptionColumn,
            caption + QString::number(totals.lots) +
                (totals.lots == 1 ? QStringLiteral(" lot") : QStringLiteral(" lots")));
    line.EndingAt(ProceedsEnd, GainMoneyText(totals.proceeds));
    line.EndingAt(BasisEnd, GainMoneyText(totals.basis));
    line.EndingAt(GainEnd, GainMoneyText(totals.gain));
    return line.Text();
}

// The note on the flagged losses, in two sentences that fit a report line
// each; empty when none is flagged.
QStringList WashNoteLines(int flagged) {
    if (flagged == 0)
        return {};
    // The 30 days are spelled out in the text, so WashWindowDays and this sentence have to change
    // together.
    return {QString::number(flagged) +
                (flagged == 1 ? QStringLiteral(" loss is") : QStringLiteral(" losses are")) +
                QStringLiteral(" flagged W: the same security was bought within 30 days of the "
                               "sale."),
            QStringLiteral("No figure is adjusted for it: you or your adviser decide.")};
}

} // namespace

void TermTotals::Add(const GainLot& lot) {
    ++lots;
    proceeds += lot.proceeds;
    basis += lot.basis;
    gain += lot.gain;
}

// Dates that cannot be measured count as short term, as does a short sale of whatever length. With
// a purchase on 15 March 2025, a sale on 15 March 2026 is short term and one on 16 March 2026 is
// long term.
GainTerm TermOf(const QDate& acquired, const QDate& sold, bool shortSale) {
    if (shortSale || !acquired.isValid() || !sold.isValid())
        return GainTerm::Short;
    // addYears takes 29 February to 28 February: a purchase on a leap day
    // has held one year on 28 February.
    return sold > acquired.addYears(1) ? GainTerm::Long : GainTerm::Short;
}

bool SameSecurity(const InvestmentRecord& a, const InvestmentRecord& b) {
    const QString symbolA = a.Symbol.trimmed().toUpper();
    const QString symbolB = b.Symbol.trimmed().toUpper();
    // Two symbols settle the matter alone, so records with equal names but different symbols are
    // different securities. If either symbol is blank, the names decide.
    if (!symbolA.isEmpty() && !symbolB.isEmpty())
        return symbolA == symbolB;
    return a.Name.trimmed().compare(b.Name.trimmed(), Qt::CaseInsensitive) == 0;
}

RealisedGains RealisedGainsOf(const QList<NumberedRecord>& records, int year) {
    RealisedGains gains;
    gains.year = year;
    for (const NumberedRecord& numbered : records) {
        const InvestmentRecord& r = numbered.record;
        // ClosingYear gives 0 for an investment that is still open, so without the first test a
        // year of 0 would take in every open record.
        if (year == 0 || ClosingYear(r) != year)
            continue;
        GainLot lot;
        lot.record = numbered.number;
        lot.description = DescriptionOf(r);
        lot.acquired = BuyDateOf(r);
        lot.sold = SellDateOf(r);
        lot.acquiredText = StoredDateText(r.BuyYear, r.BuyMonth, r.BuyDay);
        lot.soldText = StoredDateText(r.SellYear, r.SellMonth, r.SellDay);
        lot.acquiredIso = StoredIsoDate(r.BuyYear, r.BuyMonth, r.BuyDay);
        lot.soldIso = StoredIsoDate(r.SellYear, r.SellMonth, r.SellDay);
        // Open records have been passed over by now, so a false BoughtBeforeSold can only mean
        // that the sale came first. A purchase and sale on one day is not a short sale.
        lot.shortSale = !BoughtBeforeSold(r);
        // The later trade closes the lot, which for a short sale is the purchase. The wash window
        // is measured from this day, and the lots are sorted by it.
        lot.closed = lot.shortSale ? lot.acquired : lot.sold;
        lot.proceeds = AnalysisProceeds(r);
        lot.basis = AnalysisCost(r);
        lot.gain = lot.proceeds - lot.basis;
        // This is 0 if either date has no day number, and also for a lot opened and closed on one
        // day, so 0 alone does not tell the two apart.
        lot.daysHeld = DaysBetweenTrades(r);
        lot.term = TermOf(lot.acquired, lot.sold, lot.shortSale);
        // A gain of exactly zero is no loss, so it is not searched and its list of purchases stays
        // empty.
        if (lot.gain < Money())
            lot.washPurchases = WashPurchasesOf(numbered, lot.closed, records);
        gains.lots << lot;
    }
    // A lot whose closing day is not on the calendar goes last of its year.
    std::stable_sort(gains.lots.begin(), gains.lots.end(), [](const GainLot& a, const GainLot& b) {
        const qint64 dayA =
            a.closed.isValid() ? a.closed.toJulianDay() : std::numeric_limits<qint64>::max();
        const qint64 dayB =
            b.closed.isValid() ? b.closed.toJulianDay() : std::numeric_limits<qint64>::max();
        // Lots that closed on the same day compare as equal, and the stable sort leaves them in
        // the order the records came in.
        return dayA < dayB;
    });
    // Each lot goes into one of the two terms and into the year's total, so the terms add up to
    // the year. washFlagged counts lots, not purchases: a loss with three purchases nearby adds
    // one.
    for (const GainLot& lot : gains.lots) {
        (lot.term == GainTerm::Long ? gains.longTerm : gains.shortTerm).Add(lot);
        gains.all.Add(lot);
        if (lot.WashFlagged())
            ++gains.washFlagged;
    }
    return gains;
}

QString GainTermText(GainTerm term) {
    return term == GainTerm::Long ? QStringLiteral("Long") : QStringLiteral("Short");
}

QString GainDateText(const QDate& date) {
    return date.isValid() ? FormatPicture(date, QStringLiteral("mm/dd/yyyy")) : QString();
}

QString GainMoneyText(Money amount) {
    return FormatPicture(amount, QStringLiteral("$#,##0.00;($#,##0.00)"));
}

QString WashPurchaseText(const WashPurchase& purchase) {
    return QStringLiteral("W: bought again in record #") + QString::number(purchase.record) +
           QStringLiteral(" on ") + GainDateText(purchase.bought) + QStringLiteral(" (") +
           purchase.description + u')';
}

QString RealisedGainsTitle(int year) {
    return QStringLiteral("Realised Gains for the Tax Year: ") + QString::number(year);
}

GridContents RealisedGainsGrid(const RealisedGains& gains) {
    const QStringList headings{
        QStringLiteral("Rec"),       QStringLiteral("Description"), QStringLiteral("Acquired"),
        QStringLiteral("Sold"),      QStringLiteral("Proceeds"),    QStringLiteral("Cost Basis"),
        QStringLiteral("Gain/Loss"), QStringLiteral("Days"),        QStringLiteral("Term"),
        QStringLiteral("W"),         QStringLiteral("Bought Again")};
    // Starts at 1 for the heading row. A lot takes one row, or as many as it has purchases, since
    // the first purchase shares the lot's row. With one lot flagged by two purchases and one
    // unflagged, rows is 1 + 2 + 1 = 4, the totals begin in row 5 and the grid has 8 rows.
    int rows = 1;
    for (const GainLot& lot : gains.lots)
        rows += std::max<qsizetype>(1, lot.washPurchases.size());
    const int totalsRow = rows + 1;
    GridContents grid(totalsRow + 3, headings);
    int row = 1;
    for (const GainLot& lot : gains.lots) {
        grid.Set(row, 0, QString::number(lot.record));
        grid.Set(row, 1, lot.description);
        grid.Set(row, 2, lot.acquiredText);
        grid.Set(row, 3, lot.soldText);
        grid.Set(row, 4, GainMoneyText(lot.proceeds));
        grid.Set(row, 5, GainMoneyText(lot.basis));
        const QString gain = GainMoneyText(lot.gain);
        grid.Set(row, 6, gain, ProfitRole(gain));
        grid.Set(row, 7, QString::number(lot.daysHeld));
        grid.Set(row, 8, GainTermText(lot.term));
        if (lot.WashFlagged())
            grid.Set(row, 9, QStringLiteral("W"), CellRole::Note);
        // Each purchase moves on one row, so after the last one the row is already the next lot's.
        // An unflagged lot skips this loop and is moved on below. Both steps must agree with the
        // count of rows made above.
        for (const WashPurchase& purchase : lot.washPurchases) {
            grid.Set(row, 10,
                     QStringLiteral("#") + QString::number(purchase.record) +
                         QStringLiteral(" on ") + GainDateText(purchase.bought),
                     CellRole::Note);
            ++row;
        }
        if (!lot.WashFlagged())
            ++row;
    }
    const auto totals = [&grid](int r, const QString& caption, const TermTotals& t) {
        grid.Set(r, 1, caption + QStringLiteral(" (") + QString::number(t.lots) + u')');
        grid.Set(r, 4, GainMoneyText(t.proceeds));
        grid.Set(r, 5, GainMoneyText(t.basis));
        const QString gain = GainMoneyText(t.gain);
        grid.Set(r, 6, gain, ProfitRole(gain));
    };
    totals(totalsRow, QStringLiteral("Short Term"), gains.shortTerm);
    totals(totalsRow + 1, QStringLiteral("Long Term"), gains.longTerm);
    totals(totalsRow + 2, QStringLiteral("Total"), gains.all);
    return grid;
}

GainsSummary RealisedGainsSummary(const RealisedGains& gains) {
    GainsSummary summary;
    summary.shortTotal = GainMoneyText(gains.shortTerm.gain);
    summary.longTotal = GainMoneyText(gains.longTerm.gain);
    summary.yearTotal = GainMoneyText(gains.all.gain);
    // There are three cases: no lots gives a sentence naming the year, lots without a flag give an
    // empty text from joining an empty list, and flagged losses give both sentences with a blank
    // between them.
    summary.washNote = gains.lots.isEmpty() ? QStringLiteral("No investment was closed in ") +
                                                  QString::number(gains.year) + u'.'
                                            : WashNoteLines(gains.washFlagged).join(u' ');
    return summary;
}

QStringList RealisedGainsHeadingLines() {
    ColumnLine names;
    names.At(RecordColumn, QStringLiteral("Rec"))
        .At(DescriptionColumn, QStringLiteral("Description (Shares, Name)"))
        .At(AcquiredColumn, QStringLiteral("Acquired"))
        .At(SoldColumn, QStringLiteral("Sold"))
        .EndingAt(ProceedsEnd, QStringLiteral("Proceeds"))
        .EndingAt(BasisEnd, QStringLiteral("Cost Basis"))
        .EndingAt(GainEnd, QStringLiteral("Gain/Loss"))
        .EndingAt(DaysEnd, QStringLiteral("Days"))
        .At(TermColumn, QStringLiteral("Term"))
        .At(WashColumn, QStringLiteral("W"));
    ColumnLine rules;
    rules.At(RecordColumn, QStringLiteral("==="))
        .At(DescriptionColumn, QString(DescriptionWidth, u'='))
        .At(AcquiredColumn, QString(10, u'='))
        .At(SoldColumn, QString(10, u'='))
        .EndingAt(ProceedsEnd, QString(13, u'='))
        .EndingAt(BasisEnd, QString(13, u'='))
        .EndingAt(GainEnd, QString(13, u'='))
        .EndingAt(DaysEnd, QString(5, u'='))
        .At(TermColumn, QString(5, u'='))
        .At(WashColumn, QStringLiteral("="));
    return {names.Text(), rules.Text()};
}

ReportDocument RealisedGainsDocument(const RealisedGains& gains, const ListingFrame& frame) {
    ReportDocument document;
    const QStringList headings = RealisedGainsHeadingLines();
    const auto startPage = [&] {
        ReportPage page;
        page.lines = ListingPageHeader(frame.printed, frame.activeFile, frame.title,
                                       frame.titleCentreColumn);
        // The listing frame's last two lines are its column headings.
        page.lines[page.lines.size() - 2] = ReportLine{headings.at(0)};
        page.lines[page.lines.size() - 1] = ReportLine{headings.at(1)};
        document.pages << page;
    };
    const qsizetype headerLines = ListingPageHeader({}, {}, {}, 1).size();
    const qsizetype footerLines = ListingPageFooter(1).size();
    // Lines that belong together stay on one page, as in the other listings.
    const auto place = [&](const QList<ReportLine>& lines, int record) {
        // A page that holds only its header takes a block of any length; without this test an
        // oversized block would leave a page with no lots on it. With 60 lines to a page, a 2-line
        // footer and 56 lines in place, a block of 2 fits exactly and one of 3 turns the page.
        if (document.pages.last().lines.size() > headerLines &&
            document.pages.last().lines.size() + lines.size() + footerLines > frame.linesPerPage) {
            // The footer comes before startPage because the count of pages is this page's own
            // number only until the next one is added.
            document.pages.last().lines += ListingPageFooter(int(document.pages.size()));
            startPage();
        }
        document.pages.last().lines += lines;
        if (record > 0)
            document.pages.last().records << record;
    };

    // place looks at the last page, so one must exist first. A year without lots still gets a page
    // with its totals.
    startPage();
    for (const GainLot& lot : gains.lots) {
        ColumnLine line;
        line.At(RecordColumn, PadLeft(QString::number(lot.record), 3))
            .At(DescriptionColumn, lot.description.left(DescriptionWidth))
            .At(AcquiredColumn, lot.acquiredText)
            .At(SoldColumn, lot.soldText)
            .EndingAt(ProceedsEnd, GainMoneyText(lot.proceeds))
            .EndingAt(BasisEnd, GainMoneyText(lot.basis))
            .EndingAt(GainEnd, GainMoneyText(lot.gain))
            .EndingAt(DaysEnd, QString::number(lot.daysHeld))
            .At(TermColumn, GainTermText(lot.term));
        if (lot.WashFlagged())
            line.At(WashColumn, QStringLiteral("W"));
        QList<ReportLine> lines{{line.Text()}};
        for (const WashPurchase& purchase : lot.washPurchases)
            lines << ReportLine{
                ColumnLine().At(DescriptionColumn + 2, WashPurchaseText(purchase)).Text()};
        // The blank line is part of the block, so it counts towards the fit.
        if (frame.doubleSpacing)
            lines << ReportLine{};
        place(lines, lot.record);
    }
    QList<ReportLine> totals{{Rule()},
                             {TotalsLine(QStringLiteral("Short Term: "), gains.shortTerm)},
                             {TotalsLine(QStringLiteral("Long Term: "), gains.longTerm)},
                             {TotalsLine(QStringLiteral("Total for ") +
                                             QString::number(gains.year) + QStringLiteral(": "),
                                         gains.all)}};
    if (const QStringList note = WashNoteLines(gains.washFlagged); !note.isEmpty()) {
        totals << ReportLine{};
        for (const QString& sentence : note)
            totals << ReportLine{ColumnLine().At(DescriptionColumn, sentence).Text()};
    }
    place(totals, 0);
    // place closes only the pages it turns away from, so the last one gets its footer here.
    document.pages.last().lines += ListingPageFooter(int(document.pages.size()));
    document.recordsPrinted = int(gains.lots.size());
    return document;
}

QByteArray RealisedGainsCsv(const RealisedGains& gains) {
    QByteArray csv = "Description,DateAcquired,DateSold,Proceeds,CostBasis,AdjustmentCode,"
                     "Adjustment,GainOrLoss,Term\n";
    for (const GainLot& lot : gains.lots) {
        // The cells follow the order of the heading line above, nine in each. The adjustment is
        // zero even for a flagged loss, so proceeds less cost basis equals the gain in each row.
        const QStringList cells{CsvField(lot.description),
                                CsvField(lot.acquiredIso),
                                CsvField(lot.soldIso),
                                MoneyCsvText(lot.proceeds),
                                MoneyCsvText(lot.basis),
                                CsvField(lot.WashFlagged() ? QStringLiteral("W") : QString()),
                                MoneyCsvText(Money()),
                                MoneyCsvText(lot.gain),
                                CsvField(GainTermText(lot.term))};
        csv += cells.join(u',').toUtf8() + '\n';
    }
    return csv;
}
