#include "record_display_figures.h"

#include <cmath>

#include "day_numbers.h"
#include "entry_helpers.h"

namespace {

constexpr Money Whole(qint64 amount) {
    return Money::fromRaw(amount * Money::Scale);
}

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
    if (total < Whole(999'999))
        return FormatPicture(total, QStringLiteral("$###,##0.00"));
    return FormatPicture(total.toReal() / 1000, QStringLiteral("$###,###,##0K"));
}

QString ProfitText(Money profit) {
    const double absolute = std::abs(profit.toReal());
    if (absolute > 9'999'999)
        return FormatPicture(profit.toReal() / 1000, QStringLiteral("$#,###,##0K;( $#,###,##0K)"));
    if (absolute > 99'999)
        return FormatPicture(profit, QStringLiteral(" $#,###,##0;( $#,###,###)"));
    return FormatPicture(profit, QStringLiteral(" $##,##0.00;( $##,##0.00)"));
}

QString PotentialText(Money potential) {
    if (std::abs(potential.toReal()) > 999'999)
        return FormatPicture(potential.toReal() / 1000,
                             QStringLiteral("$#,###,##0K;($#,###,##0K)"));
    return FormatPicture(potential, QStringLiteral("$###,##0;($###,##0)"));
}

QString SharesText(float shares) {
    return FormatSharesByDecimals(shares, CountDecimals(NumberText(shares)),
                                  SharesPictures::Stored);
}

} // namespace

QString RecordDisplayCaption(int n, int recordCount) {
    return QStringLiteral("Tallyport Investment Record ") + NumberText(n) + QStringLiteral(" of ") +
           NumberText(recordCount);
}

QString RecordDateText(int year, int month, int day) {
    return FormatPicture(month, QStringLiteral("00\\/")) +
           FormatPicture(day, QStringLiteral("00\\/")) + NumberText(year).right(2);
}

RecordDisplayFigures ShowRecordFigures(const InvestmentRecord& record, int n, int recordCount,
                                       int today) {
    RecordDisplayFigures shown;
    shown.Caption = RecordDisplayCaption(n, recordCount);
    shown.SName = record.Name;
    shown.Comment = record.Comment;
    shown.Nshares = SharesText(record.Shares);

    int buyDateValue = 0;
    int sellDateValue = 0;
    if (record.BuyYear > 0) {
        shown.DatePur = RecordDateText(record.BuyYear, record.BuyMonth, record.BuyDay);
        buyDateValue = DayNumber(record.BuyYear, record.BuyMonth, record.BuyDay);
        if (buyDateValue != 0) // a date the calendar does not know has no weekday
            shown.BDOW = FormatPicture(DateOfDayNumber(buyDateValue), QStringLiteral("dddd"));
    } else {
        shown.DatePur = QStringLiteral("Not Bought");
    }
    if (record.SellYear > 0) {
        shown.DateSold = RecordDateText(record.SellYear, record.SellMonth, record.SellDay);
        sellDateValue = DayNumber(record.SellYear, record.SellMonth, record.SellDay);
        if (sellDateValue != 0)
            shown.SDOW = FormatPicture(DateOfDayNumber(sellDateValue), QStringLiteral("dddd"));
    } else {
        shown.DateSold = QStringLiteral("Not  Sold");
    }

    const double shares = record.Shares;
    Money totalCost;
    Money totalReceived;
    if (record.BuyYear != 0) {
        shown.CommPur = FormatPicture(record.BuyCommission, QStringLiteral("$###,##0.00"));
        shown.PricePur = PriceText(record.BuyPrice);
        totalCost = MoneyTimesShares(record.BuyPrice, shares) + record.BuyCommission;
        shown.TTLPur = TotalText(totalCost);
    }
    if (record.SellYear != 0) {
        shown.CommSold = FormatPicture(record.SellCommission, QStringLiteral("$###,##0.00"));
        shown.PriceSold = PriceText(record.SellPrice);
        totalReceived = MoneyTimesShares(record.SellPrice, shares) - record.SellCommission;
        shown.TTLSold = TotalText(totalReceived);
    }

    const Money currentValue = MoneyTimesShares(record.CurrentPrice, shares);
    const bool open = record.SellYear < 1;
    const bool shortSale = !open && record.BuyYear < 1;
    Money potential;
    int days = 0;
    if (open) {
        potential = currentValue - totalCost;
        shown.NDaysLabel = QStringLiteral("Number of Days Since Investment:");
        days = today - buyDateValue;
    } else if (shortSale) {
        potential = totalReceived - currentValue;
        shown.NDaysLabel = QStringLiteral("Number of Days Since Short Sale:");
        days = today - sellDateValue;
    } else {
        const Money profit = totalReceived - totalCost;
        const double percent = totalCost > Money() ? profit.toReal() / totalCost.toReal() : 0;
        days = sellDateValue - buyDateValue;
        const double annual = days != 0 ? percent * 365 / days : 0;
        shown.profitIsLoss = profit < Money();
        shown.TTLProfit = ProfitText(profit);
        shown.PftPercent = ProfitPercentText(percent);
        shown.PftAnnual = ProfitPercentText(annual);
        shown.NDaysLabel = QStringLiteral(" Number of Days Investment Held:");
    }
    shown.NDaysHeld = FormatPicture(days, QStringLiteral("#,###,##0"));
    shown.Rtype = record.RecordType;

    if (!record.CurrentPrice.isZero()) {
        if (record.CurrentPrice < Whole(9'999'999))
            shown.CurPrice = FormatPicture(record.CurrentPrice, QStringLiteral("$#,###,##0.00"));
        else
            shown.CurPrice = FormatPicture(record.CurrentPrice.toReal() / 1000,
                                           QStringLiteral("$#,###,###,##K"));
        if (open || shortSale) {
            shown.potentialIsLoss = potential < Money();
            shown.PPorL = PotentialText(potential);
        }
    }

    shown.Csymb = record.Symbol.trimmed().toUpper();
    if (record.PERatio != 0)
        shown.CPERatio =
            FormatPicture(static_cast<double>(record.PERatio), QStringLiteral("###,##0"));
    if (!record.DividendYield.isZero())
        shown.Cdiv = FormatPicture(record.DividendYield, QStringLiteral("###,##0.0%"));
    return shown;
}

Message RecordUnreadableMessage(int n) {
    return {QStringLiteral("Investment record") + NumberText(n) +
                QStringLiteral(" could not be read from the active data file.  The file may be in "
                               "use by another program or damaged."),
            QStringLiteral("Tallyport  Data File Error"), MessageStyle::IconExclamation};
}
