// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_display_figures.h"

#include <cmath>

#include "records/day_numbers.h"
#include "records/entry_helpers.h"
#include "records/investment_terms.h"

namespace {

// Turns one investment record into the texts and loss colours of the record display, without
// touching a widget. ShowRecordFigures starts from the blank set of EmptyDisplay and fills in what
// the record has to show; UnreadableRecordFigures returns the blank set alone. Starting blank
// matters because the same window shows one record after another, and a value left out would
// otherwise stay on screen. Cost, proceeds, profit and days come from TermsOf, while the small
// text functions pick a picture by the size of the amount.
constexpr Money Whole(qint64 amount) {
    return Money::fromRaw(amount * Money::Scale);
}

// The tests run from large to small and the bounds are strict. A price of 1,500,000 gives
// "1,500K", 1,250 gives "$1,250.00", 150 gives "150" and 12.125 gives "$12.125". Exactly 999 is
// still a plain whole number, and exactly 999,999 still shows its cents.
QString PriceText(Money price) {
    if (price > Whole(999'999))
        return FormatPicture(price.toReal() / 1000, QStringLiteral("###,##0K"));
    if (price > Whole(999))
        return FormatPicture(price, QStringLiteral("$###,##0.00"));
    // Cheap shares are quoted in eighths, so they keep three decimals; prices
    // from 99 up to 999 are shown as plain whole numbers.
    if (price < Whole(99))
        return FormatPicture(price, QStringLiteral("$###,##0.000"));
    return FormatPicture(price, QStringLiteral("###,##0"));
}

QString TotalText(Money total) {
    // Unlike in PriceText, exactly 999,999 already goes to thousands here and shows as "$1,000K".
    // Negative totals stay below the bound and keep their cents whatever their size.
    if (total < Whole(999'999))
        return FormatPicture(total, QStringLiteral("$###,##0.00"));
    return FormatPicture(total.toReal() / 1000, QStringLiteral("$###,###,##0K"));
}

QString PotentialText(Money potential) {
    // The size is tested without the sign, so that large losses are shortened too: -1,500,000
    // becomes "($1,500K)" through the second part of the picture.
    if (std::abs(potential.toReal()) > 999'999)
        return FormatPicture(potential.toReal() / 1000,
                             QStringLiteral("$#,###,##0K;($#,###,##0K)"));
    return FormatPicture(potential, QStringLiteral("$###,##0;($###,##0)"));
}

QString SharesText(float shares) {
    // The decimals are counted in the number's own text, so the picture follows the shares held
    // and not a fixed number of places.
    return FormatSharesByDecimals(shares, CountDecimals(NumberText(shares)),
                                  SharesPictures::Stored);
}

} // namespace

QString RecordDisplayCaption(int n, int recordCount) {
    return QStringLiteral("Tallyport Investment Record ") + NumberText(n) + QStringLiteral(" of ") +
           NumberText(recordCount);
}

QString RecordDateText(int year, int month, int day) {
    // The backslash makes the slash a literal character of the picture. Taking the last two
    // characters of the year drops the century together with the blank of the sign, so 1993, 3, 15
    // gives "03/15/93".
    return FormatPicture(month, QStringLiteral("00\\/")) +
           FormatPicture(day, QStringLiteral("00\\/")) + NumberText(year).right(2);
}

namespace {

// Every value label of the window, emptied: what a record shows where it has
// nothing to show, and all that stays on screen under a record that cannot
// be read.
WindowFigures EmptyDisplay(int n, int recordCount) {
    WindowFigures figures;
    figures.caption = RecordDisplayCaption(n, recordCount);
    // These names are the keys by which the window's labels get their texts, so a label added to
    // the window needs its name here to be emptied between records. NDaysLabel is absent because
    // it is a caption; ShowRecordFigures sets it for each kind of record.
    for (const char* label :
         {"SName",     "Nshares",    "DatePur",   "BDOW",      "PricePur", "CommPur",
          "TTLPur",    "DateSold",   "SDOW",      "PriceSold", "CommSold", "TTLSold",
          "TTLProfit", "PftPercent", "PftAnnual", "NDaysHeld", "CurPrice", "Rtype",
          "PPorL",     "CPERatio",   "Cdiv",      "Csymb",     "Comment"})
        figures.texts.insert(QLatin1String(label), QString());
    // The colours are entered as false, not left out, so that a loss shown for one record does not
    // colour the next.
    for (const char* label : {"TTLProfit", "PftPercent", "PftAnnual", "PPorL"})
        figures.lossColour.insert(QLatin1String(label), false);
    return figures;
}

} // namespace

WindowFigures ShowRecordFigures(const InvestmentRecord& record, int n, int recordCount, int today) {
    WindowFigures figures = EmptyDisplay(n, recordCount);
    QMap<QString, QString>& shown = figures.texts;
    const TradeDays days = TradeDaysOf(record);
    // TermsOf uses the day numbers worked out just before; the same numbers give the weekdays
    // below.
    const InvestmentTerms terms = TermsOf(record, days, today);

    shown[QStringLiteral("SName")] = record.Name;
    // Comments keep the file's CR LF line breaks; a label breaks on LF alone.
    shown[QStringLiteral("Comment")] =
        QString(record.Comment).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown[QStringLiteral("Nshares")] = SharesText(record.Shares);

    // A date the calendar does not know has no weekday.
    if (record.BuyYear > 0) {
        // The year alone decides whether there was a purchase. A date with a year but no valid day
        // number is still written out, just without its weekday.
        shown[QStringLiteral("DatePur")] =
            RecordDateText(record.BuyYear, record.BuyMonth, record.BuyDay);
        if (days.buy != 0)
            shown[QStringLiteral("BDOW")] =
                FormatPicture(DateOfDayNumber(days.buy), QStringLiteral("dddd"));
        shown[QStringLiteral("CommPur")] =
            FormatPicture(record.BuyCommission, QStringLiteral("$###,##0.00"));
        shown[QStringLiteral("PricePur")] = PriceText(record.BuyPrice);
        shown[QStringLiteral("TTLPur")] = TotalText(terms.cost);
    } else {
        shown[QStringLiteral("DatePur")] = QStringLiteral("Not Bought");
    }
    if (record.SellYear > 0) {
        shown[QStringLiteral("DateSold")] =
            RecordDateText(record.SellYear, record.SellMonth, record.SellDay);
        if (days.sell != 0)
            shown[QStringLiteral("SDOW")] =
                FormatPicture(DateOfDayNumber(days.sell), QStringLiteral("dddd"));
        shown[QStringLiteral("CommSold")] =
            FormatPicture(record.SellCommission, QStringLiteral("$###,##0.00"));
        shown[QStringLiteral("PriceSold")] = PriceText(record.SellPrice);
        shown[QStringLiteral("TTLSold")] = TotalText(terms.proceeds);
    } else {
        shown[QStringLiteral("DateSold")] = QStringLiteral("Not  Sold");
    }

    const bool complete = terms.kind == RecordKind::Complete;
    if (complete) {
        // A profit of exactly zero is not a loss.
        const bool loss = terms.profit < Money();
        // The two percentages take their colour from the sign of the profit and are not tested
        // themselves.
        for (const char* label : {"TTLProfit", "PftPercent", "PftAnnual"})
            figures.lossColour[QLatin1String(label)] = loss;
        shown[QStringLiteral("TTLProfit")] = ProfitText(terms.profit, DisplayProfitPictures);
        shown[QStringLiteral("PftPercent")] = ProfitPercentText(terms.percentOnCost);
        shown[QStringLiteral("PftAnnual")] = ProfitPercentText(terms.annualPercent);
        shown[QStringLiteral("NDaysLabel")] = QStringLiteral(" Number of Days Investment Held:");
    } else if (terms.kind == RecordKind::ShortSale) {
        shown[QStringLiteral("NDaysLabel")] = QStringLiteral("Number of Days Since Short Sale:");
    } else {
        shown[QStringLiteral("NDaysLabel")] = QStringLiteral("Number of Days Since Investment:");
    }
    shown[QStringLiteral("NDaysHeld")] = FormatPicture(terms.daysHeld, QStringLiteral("#,###,##0"));
    shown[QStringLiteral("Rtype")] = record.RecordType;

    // A current price of zero counts as none entered, so both the price and the potential profit
    // stay blank.
    if (!record.CurrentPrice.isZero()) {
        // Below this bound the price keeps its cents; from 9,999,999 on it is shown in thousands,
        // so 12,500,000 becomes "$12,500K".
        if (record.CurrentPrice < Whole(9'999'999))
            shown[QStringLiteral("CurPrice")] =
                FormatPicture(record.CurrentPrice, QStringLiteral("$#,###,##0.00"));
        else
            shown[QStringLiteral("CurPrice")] = FormatPicture(record.CurrentPrice.toReal() / 1000,
                                                              QStringLiteral("$#,###,###,##K"));
        // A complete record has its real profit on display, so a potential one is worked out on
        // screen only for the other kinds.
        if (!complete) {
            figures.lossColour[QStringLiteral("PPorL")] = terms.potential < Money();
            shown[QStringLiteral("PPorL")] = PotentialText(terms.potential);
        }
    }

    // The symbol is tidied for the display only; the record itself keeps it as stored.
    shown[QStringLiteral("Csymb")] = record.Symbol.trimmed().toUpper();
    if (record.PERatio != 0)
        shown[QStringLiteral("CPERatio")] =
            FormatPicture(static_cast<double>(record.PERatio), QStringLiteral("###,##0"));
    if (!record.DividendYield.isZero())
        shown[QStringLiteral("Cdiv")] =
            FormatPicture(record.DividendYield, QStringLiteral("###,##0.0%"));
    return figures;
}

WindowFigures UnreadableRecordFigures(int n, int recordCount) {
    return EmptyDisplay(n, recordCount);
}

Message RecordUnreadableMessage(int n) {
    // No blank follows "record" because NumberText supplies the one of its sign.
    return {QStringLiteral("Investment record") + NumberText(n) +
                QStringLiteral(" could not be read from the active data file.  The file may be in "
                               "use by another program or damaged."),
            QStringLiteral("Tallyport  Data File Error"), MessageStyle::IconExclamation};
}
