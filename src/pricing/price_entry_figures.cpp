// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/price_entry_figures.h"

#include "pricing/price_history.h"

#include <QStringList>

#include "core/blank_trimming.h"
#include "pricing/symbol_assignment_figures.h"
#include "pricing/symbol_database.h"
#include "records/entry_parsing.h"
#include "records/format_picture.h"
#include "records/number_text.h"

namespace {

// Two texts for a missing value: "N/A" stands for a ratio without earnings, an unset date and the
// reference prices of a symbol without a price, "NA" for a percentage without a divisor or a
// dividend.
const QString NotAvailable = QStringLiteral("N/A");
const QString NoFigure = QStringLiteral("NA");
const QString DollarPicture = QStringLiteral("$##,##0.00");

// Does not test b, so each caller rules out a zero divisor first.
double Ratio(Money a, Money b) {
    return a.toReal() / b.toReal();
}

// The price rule: the reference prices follow a new price.
void FollowPrice(SymbolRecord& record, WindowFigures& figures) {
    // Without a price above zero only the two shown texts change. The record keeps its stored high
    // and low, and the ratio texts are left out of the figures.
    if (record.CurrentPrice <= Money()) {
        figures.texts[QStringLiteral("NHighprice")] = NotAvailable;
        figures.texts[QStringLiteral("NLowPrice")] = NotAvailable;
        return;
    }
    if (record.CurrentPrice > record.HighPrice) {
        record.HighPrice = record.CurrentPrice;
        figures.texts[QStringLiteral("NHighprice")] = PriceText(record.HighPrice);
    }
    // A low of zero counts as not set. Without that test no price above zero could ever be below
    // it, and the low would stay at zero. On a record with both references at zero, a price of 12
    // becomes high and low at once.
    if (record.CurrentPrice < record.LowPrice || record.LowPrice.isZero()) {
        record.LowPrice = record.CurrentPrice;
        figures.texts[QStringLiteral("NLowPrice")] = PriceText(record.LowPrice);
    }
    // Both ratios contain the price, so they are renewed even when neither reference moved.
    figures.texts[QStringLiteral("PERatio")] = PERatioText(record);
    figures.texts[QStringLiteral("PercentDiv")] = DividendYieldText(record);
}

// Earnings are negative when the company lost money; a price or a dividend
// never is.
bool MayBeNegative(PriceField field) {
    return field == PriceField::Earnings;
}

} // namespace

// Cents are dropped only above 99,999 dollars; exactly 99,999 still shows them. The limit is built
// from raw units, so the comparison involves no floating-point rounding.
QString PriceText(Money price) {
    if (price > Money::fromRaw(99999 * Money::Scale))
        return FormatPicture(price, QStringLiteral("$##,###,###"));
    return FormatPicture(price, DollarPicture);
}

QString SymbolsOnFileText(int count) {
    return QStringLiteral("There are ") + NumberText(count) +
           QStringLiteral(" Different Investment Symbols On File");
}

QString SymbolListItem(const QString& symbol) {
    return QStringLiteral("   ") + WithoutSurroundingBlanks(symbol);
}

QString PERatioText(const SymbolRecord& record) {
    // Only zero earnings are ruled out. Negative earnings pass through and give a negative ratio.
    if (record.EarningsPerShare.isZero())
        return NotAvailable;
    return FormatPicture(Ratio(record.CurrentPrice, record.EarningsPerShare),
                         QStringLiteral("##,###,##0"));
}

QString DividendYieldText(const SymbolRecord& record, bool firstShown) {
    if (record.CurrentPrice.isZero())
        return NoFigure;
    // The ratio is handed over as a fraction: a dividend of 2 on a price of 50 arrives as 0.04,
    // and the percent sign belongs to the picture.
    return FormatPicture(Ratio(record.DividendPerShare, record.CurrentPrice),
                         firstShown ? QStringLiteral("##,###.##%") : QStringLiteral("#,###.##%"));
}

QString PercentOfReferenceText(Money price, Money reference) {
    if (reference.isZero())
        return NoFigure;
    return FormatPicture(Ratio(price, reference), QStringLiteral("##,##0.0%"));
}

QString UpdateDateText(const SymbolRecord& record) {
    // Year 0 marks a record without a price date. StampSavedSymbol fills the three date fields
    // together, so testing the year is enough.
    if (record.PriceYear == 0)
        return NotAvailable;
    return ShortDateText(record.PriceYear, record.PriceMonth, record.PriceDay);
}

WindowFigures PriceEntryFigures(const SymbolRecord& record, int holderCount) {
    WindowFigures figures;
    auto& t = figures.texts;
    t[QStringLiteral("NoInFile")] = NumberText(holderCount);
    t[QStringLiteral("CDate")] = UpdateDateText(record);
    t[QStringLiteral("NSymbol")] = WithoutSurroundingBlanks(record.Symbol);
    t[QStringLiteral("NCPrice")] = PriceText(record.CurrentPrice);
    t[QStringLiteral("NCPE")] = FormatPicture(record.EarningsPerShare, DollarPicture);
    t[QStringLiteral("PERatio")] = PERatioText(record);
    t[QStringLiteral("NCDiv")] = FormatPicture(record.DividendPerShare, DollarPicture);
    t[QStringLiteral("PercentDiv")] = DividendYieldText(record, true);
    t[QStringLiteral("NHighprice")] = FormatPicture(record.HighPrice, DollarPicture);
    t[QStringLiteral("PofHigh")] = PercentOfReferenceText(record.CurrentPrice, record.HighPrice);
    t[QStringLiteral("NLowPrice")] = FormatPicture(record.LowPrice, DollarPicture);
    t[QStringLiteral("Poflow")] = PercentOfReferenceText(record.CurrentPrice, record.LowPrice);
    // The placeholder is only for show; StoredComment turns it back into an empty text when the
    // field is read.
    t[QStringLiteral("CPComment")] =
        WithoutTrailingBlanks(record.Comment).isEmpty() ? CommentPlaceholder : record.Comment;
    return figures;
}

// These names are also the keys under which PriceEntryFigures and EnterPriceField file their
// texts, so a renamed field must change in all three.
QString PriceFieldName(PriceField field) {
    switch (field) {
    case PriceField::Price:
        return QStringLiteral("NCPrice");
    case PriceField::High:
        return QStringLiteral("NHighprice");
    case PriceField::Low:
        return QStringLiteral("NLowPrice");
    case PriceField::Earnings:
        return QStringLiteral("NCPE");
    case PriceField::Dividend:
        break;
    }
    return QStringLiteral("NCDiv");
}

// Gives nothing only for blank input, which callers take as "keep the stored value". Other text is
// reduced to its number and read by ParsePrice: "$1,234.50" becomes "1234.50".
std::optional<Money> EnteredAmount(const QString& typed) {
    if (WithoutSurroundingBlanks(typed).isEmpty())
        return std::nullopt;
    // Only what a price is written with; "$" and thousands separators of a
    // shown value say nothing.
    QString t;
    for (const QChar c : typed) {
        if (c == u' ' || c == u'.' || c == u'/' || c == u'-' || c == u'+' ||
            (c >= u'0' && c <= u'9'))
            t.append(c);
    }
    // Dropped characters can leave blanks in front: "$ -5" is " -5" by now, and the sign test
    // below looks only at the first character.
    t = WithoutSurroundingBlanks(t);
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = WithoutSurroundingBlanks(t.mid(1));
    }
    // A sign after the number ends it.
    for (qsizetype i = 0; i < t.size(); ++i) {
        // "12-5" is read as 12. A leading sign is already gone here, so it cannot empty the text.
        if (t[i] == u'-' || t[i] == u'+') {
            t.truncate(i);
            break;
        }
    }
    // Blanks are not digits: the number is the first word, or the first two
    // when a whole number is followed by a fraction ("12 3/8").
    const QStringList words = t.split(u' ', Qt::SkipEmptyParts);
    // value(0) gives an empty text when no word is left, where indexing would go out of range.
    QString number = words.value(0);
    // "12 3/8" is joined again with a single blank, however many were typed. "12 50" stays 12, and
    // "12.5 3/8" stays 12.5.
    if (words.size() > 1 && !number.contains(u'/') && !number.contains(u'.') &&
        words[1].contains(u'/'))
        number += u' ' + words[1];
    const Money amount = ParsePrice(number);
    return negative ? -amount : amount;
}

// Only builds the message and changes nothing. EnterPriceField drops the same amounts by the same
// MayBeNegative test, so message and record agree.
std::optional<Message> NegativeAmountRefusal(PriceField field, const QString& typed) {
    if (MayBeNegative(field))
        return std::nullopt;
    const std::optional<Money> amount = EnteredAmount(typed);
    if (!amount || *amount >= Money())
        return std::nullopt;
    // Earnings have already returned above, so the last choice can only be the low price.
    const QString what = field == PriceField::Dividend ? QStringLiteral("dividend")
                         : field == PriceField::Price  ? QStringLiteral("price")
                         : field == PriceField::High   ? QStringLiteral("reference high price")
                                                       : QStringLiteral("reference low price");
    return Message{QStringLiteral("Note: The ") + what +
                       QStringLiteral(" entered is less than zero, the prior value has been "
                                      "kept.   Prices and dividends are zero or more.") +
                       LineBreak + LineBreak +
                       QStringLiteral("Enter dollars and cents or a fraction:") + LineBreak +
                       LineBreak +
                       QStringLiteral("i.e. 12.375 or 12 3/8 for twelve and three "
                                      "eighths."),
                   QStringLiteral("Price Input Error"), MessageStyle::IconExclamation};
}

// Updates the record in place and returns only the texts the entry affects. The entered field's
// own text is set even when nothing was stored, so the window shows the kept value again.
WindowFigures EnterPriceField(PriceField field, const QString& typed, SymbolRecord& record) {
    WindowFigures figures;
    auto& t = figures.texts;
    std::optional<Money> amount = EnteredAmount(typed);
    // A refused amount keeps the stored value, as an empty field does.
    if (amount && *amount < Money() && !MayBeNegative(field))
        amount.reset();
    switch (field) {
    case PriceField::Price:
        if (amount) {
            record.CurrentPrice = *amount;
            // Must follow the assignment, because it compares the new CurrentPrice with the stored
            // references.
            FollowPrice(record, figures);
        }
        t[QStringLiteral("NCPrice")] = PriceText(record.CurrentPrice);
        break;
    case PriceField::High:
        // The high never falls below the current price: with a price of 50, typing 45 stores 50.
        if (amount)
            record.HighPrice = std::max(*amount, record.CurrentPrice);
        t[QStringLiteral("NHighprice")] = PriceText(record.HighPrice);
        break;
    case PriceField::Low:
        // The low never rises above the current price: with a price of 50, typing 55 stores 50.
        // With a price of zero the low becomes zero, which FollowPrice later treats as not set.
        if (amount)
            record.LowPrice = std::min(*amount, record.CurrentPrice);
        t[QStringLiteral("NLowPrice")] = PriceText(record.LowPrice);
        break;
    case PriceField::Earnings:
        if (amount)
            record.EarningsPerShare = *amount;
        t[QStringLiteral("NCPE")] = FormatPicture(record.EarningsPerShare, DollarPicture);
        t[QStringLiteral("PERatio")] = PERatioText(record);
        break;
    case PriceField::Dividend:
        if (amount)
            record.DividendPerShare = *amount;
        t[QStringLiteral("NCDiv")] =
            FormatPicture(record.DividendPerShare, QStringLiteral("$###,##0.00"));
        // A zero dividend shows "NA" here instead of a percentage of zero.
        t[QStringLiteral("PercentDiv")] =
            record.DividendPerShare.isZero() ? NoFigure : DividendYieldText(record);
        break;
    }
    return figures;
}

// Trailing blanks are ignored only for the comparison; any other comment is returned exactly as
// typed.
QString StoredComment(const QString& fieldText) {
    return WithoutTrailingBlanks(fieldText) == CommentPlaceholder ? QString() : fieldText;
}

WindowFigures StampSavedSymbol(SymbolRecord& record, const QDate& today) {
    WindowFigures figures;
    // Brings the references in line with the price before the date is stamped. The date is set
    // whether or not the price changed.
    FollowPrice(record, figures);
    record.PriceYear = static_cast<qint16>(today.year());
    record.PriceMonth = static_cast<qint16>(today.month());
    record.PriceDay = static_cast<qint16>(today.day());
    return figures;
}

Message PriceStoreFailedMessage(const QString& problem) {
    return {QStringLiteral("The current price data could not be stored.") + LineBreak + LineBreak +
                problem,
            QStringLiteral("Tallyport Current Pricing Error"), MessageStyle::IconExclamation};
}

// One line for each price, in the order given, such as "01/31/2024  $45.25  typed".
QString LastPricesText(const QList<HistoryPrice>& prices) {
    if (prices.isEmpty())
        return QStringLiteral("None kept yet");
    QStringList lines;
    for (const HistoryPrice& price : prices) {
        QString how;
        switch (price.source) {
        case PriceSource::Entry:
            how = QStringLiteral("typed");
            break;
        case PriceSource::Import:
            how = QStringLiteral("imported");
            break;
        case PriceSource::Fetch:
            how = QStringLiteral("fetched");
            break;
        }
        lines.append(price.date.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("  ") +
                     PriceText(price.price) + QStringLiteral("  ") + how);
    }
    return lines.join(u'\n');
}
