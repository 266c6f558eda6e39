// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_investment_figures.h"

#include "records/day_numbers.h"
#include "records/entry_helpers.h"
#include "records/investment_terms.h"

namespace {

// Money counts raw units, Scale of them to one whole, so the limits below are built in integers
// and compare exactly with stored amounts.
constexpr Money Whole(qint64 amount) {
    return Money::fromRaw(amount * Money::Scale);
}

QString TotalText(Money total) {
    // The limit itself already goes to thousands: 999,998.50 keeps its cents, while 1,250,000 is
    // divided down to 1,250 before the K picture. A negative total of whatever size lies below the
    // limit and keeps its cents.
    if (total < Whole(999'999))
        return FormatPicture(total, QStringLiteral("$###,##0.00"));
    return FormatPicture(total.toReal() / 1000, QStringLiteral("$###,###,##0K"));
}

QString CurrentPriceText(Money price) {
    // The K picture has no decimal places, so a price of 12,500 reaches it as 12.5 and its
    // fraction is not shown.
    if (price < Whole(9'999))
        return FormatPicture(price, QStringLiteral("$##,##0.00"));
    return FormatPicture(price.toReal() / 1000, QStringLiteral("$###,###K"));
}

QString CommissionText(Money commission) {
    return FormatPicture(commission, QStringLiteral("$###,##0.00"));
}

// The shares limit and the commission's test for an empty field both read their text through here,
// so they judge what was typed by the same number.
double ValueOfNumericField(const QString& text) {
    return NumericValue(KeepNumericCharacters(text));
}

// The extra fee fields and their "+ " marks are the window's own: a fee
// typed there waits for its commission field, whatever is shown meanwhile.
const char* const ShownControls[] = {
    "NewName",     "NewComment", "NewShares",   "NewBuyDate", "BDOW",        "NewBuyComm",
    "NewBuyPrice", "TTLPur",     "NewSellDate", "SDOW",       "NewSellComm", "NewSellPrice",
    "TTLSold",     "TTLProfit",  "PftPercent",  "PftAnnual",  "DTD",         "NDaysHeld",
    "NewRtype",    "CurPrice",   "CSymb",       "CPERatio",   "CDiv"};

} // namespace

QString EditRecordCaption(int n, int recordCount) {
    return QStringLiteral("Tallyport - Now Editing Record # ") + NumberText(n) +
           QStringLiteral(" of ") + NumberText(recordCount);
}

QString EditDateText(int year, int month, int day) {
    // The backslash makes the slash a literal character of the picture, so month 3 gives "03/".
    // NumberText puts a space before the year, and right(4) cuts it off: " 1993" becomes "1993".
    return FormatPicture(month, QStringLiteral("00\\/")) +
           FormatPicture(day, QStringLiteral("00\\/")) + NumberText(year).right(4);
}

QString EditPriceText(Money price) {
    // This test comes first so that a whole price is shown in full however large it is: 12,000,000
    // is not shortened to thousands. Only prices with a fraction reach the limits below.
    if (price.raw() % Money::Scale == 0)
        return FormatPicture(price, QStringLiteral("$###,###,###"));
    if (price > Whole(9'999'999))
        return FormatPicture(price.toReal() / 1000, QStringLiteral("#,###,##0K"));
    // 999.50 is already above 999 and gets two decimals, while 45.125 falls through to the last
    // picture and keeps its third.
    if (price > Whole(999))
        return FormatPicture(price, QStringLiteral("$###,##0.00"));
    return FormatPicture(price, QStringLiteral("$###,##0.000"));
}

WindowFigures ShowEditRecordFigures(const InvestmentRecord& record, int today) {
    WindowFigures figures;
    QMap<QString, QString>& shown = figures.texts;
    // Every listed control gets an entry first, and the steps below fill in only what the record
    // has. A record without a sale therefore blanks the sale fields instead of leaving the text of
    // the record shown before. DaysToDate is not in the list because each case of the switch sets
    // it.
    for (const char* control : ShownControls)
        shown.insert(QLatin1String(control), QString());
    // The colour is reset for the same reason: only a complete record with a loss turns it on
    // again.
    for (const char* label : {"TTLProfit", "PftPercent", "PftAnnual"})
        figures.lossColour.insert(QLatin1String(label), false);

    const TradeDays days = TradeDaysOf(record);
    const InvestmentTerms terms = TermsOf(record, days, today);

    shown[QStringLiteral("NewName")] = record.Name;
    shown[QStringLiteral("NewComment")] = record.Comment;
    // The number of decimals is taken from the stored number itself, so 12.5 shares are shown with
    // one decimal.
    shown[QStringLiteral("NewShares")] = FormatSharesByDecimals(
        record.Shares, CountDecimals(NumberText(record.Shares)), SharesPictures::Stored);

    shown[QStringLiteral("NewBuyDate")] = EmptyDateField;
    if (record.BuyYear > 0) {
        shown[QStringLiteral("NewBuyDate")] =
            EditDateText(record.BuyYear, record.BuyMonth, record.BuyDay);
        // Day number 0 stands for no valid date, but DateOfDayNumber would still turn it into 30
        // December 1899 and show a Saturday. The date text stays as stored and only the weekday is
        // left blank.
        if (days.buy != 0)
            shown[QStringLiteral("BDOW")] = WeekdayName(DateOfDayNumber(days.buy));
    }
    // Year 0 marks a missing purchase. The test differs from the one for the date: a negative year
    // leaves the date field empty but still shows the amounts.
    if (record.BuyYear != 0) {
        shown[QStringLiteral("NewBuyComm")] = CommissionText(record.BuyCommission);
        shown[QStringLiteral("NewBuyPrice")] = EditPriceText(record.BuyPrice);
        shown[QStringLiteral("TTLPur")] = TotalText(terms.cost);
    }
    shown[QStringLiteral("NewSellDate")] = EmptyDateField;
    if (record.SellYear > 0) {
        shown[QStringLiteral("NewSellDate")] =
            EditDateText(record.SellYear, record.SellMonth, record.SellDay);
        if (days.sell != 0)
            shown[QStringLiteral("SDOW")] = WeekdayName(DateOfDayNumber(days.sell));
    }
    // The year alone decides here, so a sale price stored without a sale year is not shown,
    // although IsSold counts such a record as sold.
    if (record.SellYear != 0) {
        shown[QStringLiteral("NewSellComm")] = CommissionText(record.SellCommission);
        shown[QStringLiteral("NewSellPrice")] = EditPriceText(record.SellPrice);
        shown[QStringLiteral("TTLSold")] = TotalText(terms.proceeds);
    }

    const QString daysPicture = QStringLiteral("#,###,##0");
    switch (terms.kind) {
    case RecordKind::Complete: {
        // All three labels take their colour from the profit, not from their own figures. A profit
        // of exactly zero is no loss.
        const bool loss = terms.profit < Money();
        for (const char* label : {"TTLProfit", "PftPercent", "PftAnnual"})
            figures.lossColour[QLatin1String(label)] = loss;
        shown[QStringLiteral("TTLProfit")] = ProfitText(terms.profit, EntryProfitPictures);
        shown[QStringLiteral("PftPercent")] = ProfitPercentText(terms.percentOnCost);
        shown[QStringLiteral("PftAnnual")] = ProfitPercentText(terms.annualPercent);
        shown[QStringLiteral("NDaysHeld")] = FormatPicture(terms.daysHeld, daysPicture);
        shown[QStringLiteral("DaysToDate")] = HoldingPeriodCaptions::HeldToDate;
        break;
    }
    case RecordKind::ShortSale:
        shown[QStringLiteral("DaysToDate")] = HoldingPeriodCaptions::SinceShortSale;
        // The days of an open side go to DTD, and NDaysHeld stays blank; a complete record does
        // the reverse. The profit labels stay blank too.
        shown[QStringLiteral("DTD")] = FormatPicture(terms.daysHeld, daysPicture);
        break;
    case RecordKind::Open:
        shown[QStringLiteral("DaysToDate")] = HoldingPeriodCaptions::SinceInvestment;
        shown[QStringLiteral("DTD")] = FormatPicture(terms.daysHeld, daysPicture);
        break;
    // No figure can be worked out for such a record, so only the caption is set and the result
    // labels keep their blanks.
    case RecordKind::Invalid:
        shown[QStringLiteral("DaysToDate")] = HoldingPeriodCaptions::HeldToDate;
        break;
    }

    shown[QStringLiteral("NewRtype")] = record.RecordType;
    shown[QStringLiteral("CurPrice")] = CurrentPriceText(record.CurrentPrice);
    shown[QStringLiteral("CSymb")] = record.Symbol.trimmed();
    shown[QStringLiteral("CPERatio")] =
        FormatPicture(static_cast<double>(record.PERatio), QStringLiteral("###,##0"));
    shown[QStringLiteral("CDiv")] =
        FormatPicture(record.DividendYield, QStringLiteral("###,##0.0%"));
    return figures;
}

SharesEntry NormaliseEditSharesField(const QString& text) {
    // Replacing the text rather than the number sends the limit through the same reading as typed
    // input, so the amount and its text agree: 9,500,000 becomes 9,000,000, and exactly 9,000,000
    // passes as typed.
    if (ValueOfNumericField(text) > EditSharesLimit)
        return SharesOfField(QStringLiteral("9000000"));
    return SharesOfField(text);
}

MoneyEntry NormaliseEditPriceField(const QString& text) {
    // The text is read before the limit is tested, because a price may be typed as a fraction and
    // its amount is known only afterwards.
    const MoneyEntry entry = NormalisePriceField(text, EntryWindow::Edit);
    if (entry.amount > Whole(10'000'000))
        return NormalisePriceField(QStringLiteral("10000000"), EntryWindow::Edit);
    return entry;
}

MoneyEntry NormaliseEditCommissionField(const QString& text, Money extraFee, Money stored) {
    MoneyEntry entry;
    // With a fee waiting, an empty commission is normal, since FieldEntered clears it when the fee
    // field is entered. Bringing back the stored commission then would be wrong, so both shortcuts
    // are skipped.
    if (extraFee.isZero()) {
        const QString trimmed = text.trimmed();
        // This must come before the test for zero below, which would also match "0" and bring the
        // stored commission back. Only these three spellings, apart from spaces around them,
        // remove a commission.
        if (trimmed == u"0" || trimmed == u"0.0" || trimmed == u"0.00") {
            entry.text = FormatMoneyByDecimals(Money(), 0, EntryWindow::Edit);
            return entry;
        }
        // With 25.00 stored, an emptied field comes back as "$25.00" and the amount is unchanged.
        if (ValueOfNumericField(text) == 0) {
            entry.amount = stored;
            entry.text = CommissionText(stored);
            return entry;
        }
    }
    return NormaliseCommissionField(text, extraFee, EntryWindow::Edit);
}

QString SymbolOfField(const QString& text) {
    return text.trimmed().toUpper();
}

Message SymbolAssignmentNote() {
    return {QStringLiteral("The current pricing symbol for current investments should be "
                           "assigned from the define symbol function.") +
                LineBreak + LineBreak +
                QStringLiteral("You can define the current price tracking symbol for this "
                               "investment by selecting:") +
                LineBreak + LineBreak + QStringLiteral("Main Menu Selection 'Current'") +
                LineBreak + LineBreak + QStringLiteral("'Define Investment Symbols'") + LineBreak,
            QStringLiteral("Tallyport Tracking Symbol Note:"), MessageStyle::IconInformation};
}

// AskToSaveChanges saves on Yes and drops the changes on any other answer.
Message SaveChangesQuestion() {
    return {QStringLiteral("Did you make any changes that you wish to save?"),
            QStringLiteral("Edit Note:"), MessageStyle::YesNo + MessageStyle::IconQuestion};
}

Message EditIncompleteMessage() {
    return {QStringLiteral("Record has not been added.  Data Appears to be incomplete, Please "
                           "Try again"),
            QStringLiteral("Tallyport Add Investment Error"), MessageStyle::IconExclamation};
}

Message EditWriteFailedMessage(int n, const QString& reason) {
    // There is no space at the end of this text because NumberText brings its own.
    return {QStringLiteral("Your changes to investment record") + NumberText(n) +
                QStringLiteral(" have not been saved, since the data file could not be "
                               "written.") +
                LineBreak + LineBreak + reason + LineBreak + LineBreak +
                QStringLiteral("Your changes are still on the screen; please try again."),
            QStringLiteral("Tallyport Edit Error"), MessageStyle::IconExclamation};
}

// CopyRecord shows this before it appends, and goes on only when the answer is OK.
Message CopyRecordNote() {
    return {QStringLiteral("A copy of this investment will be placed at the end of the file."),
            QStringLiteral("Investment Copy Note"),
            MessageStyle::OKCancel + MessageStyle::IconInformation};
}

Message DividendNote() {
    return {QStringLiteral("A new record will be placed at the end of the file based on the "
                           "existing record, with a $0 cost.  This corresponds to a dividend "
                           "paid to you in the form of additional shares of the current "
                           "investment.") +
                LineBreak + LineBreak +
                QStringLiteral("Note: Do not use this function for dividends paid to you as "
                               "income.  These are not investments, and should not be stored "
                               "here."),
            QStringLiteral("Investment Dividend Note"),
            MessageStyle::OKCancel + MessageStyle::IconInformation};
}

Message EditAppendFailedMessage(const QString& reason) {
    return {QStringLiteral("No record has been added to the end of the file, since the data "
                           "file could not be written.") +
                LineBreak + LineBreak + reason,
            QStringLiteral("Tallyport Edit Error"), MessageStyle::IconExclamation};
}

bool IsSold(const InvestmentRecord& record) {
    // Either sign is enough: the year covers a sale at a price of zero, and the price covers a
    // sale whose date was never entered. Partial Sale and Split are refused on this answer.
    return record.SellYear != 0 || !record.SellPrice.isZero();
}

Message PartialSaleOfSoldMessage() {
    return {QStringLiteral("This investment has already been sold.  A partial Sell is only "
                           "possible on an investment that has not been sold."),
            QStringLiteral("Partial Sell Error"), MessageStyle::IconInformation};
}

Message SplitOfSoldMessage() {
    return {QStringLiteral("This investment has already been sold.  You can not record a Split "
                           "in this investment."),
            QStringLiteral("Partial Sell Error"), MessageStyle::IconInformation};
}

InvestmentRecord DividendRecordOf(const InvestmentRecord& record, const QDate& today) {
    // Starting from a full copy keeps every field not reset below, so a field added to the record
    // later is carried over unless it is cleared here.
    InvestmentRecord dividend = record;
    // The date must be valid: an invalid QDate gives 0 for all three parts, and year 0 reads as no
    // purchase.
    dividend.BuyYear = static_cast<qint16>(today.year());
    dividend.BuyMonth = static_cast<qint16>(today.month());
    dividend.BuyDay = static_cast<qint16>(today.day());
    dividend.BuyPrice = Money();
    dividend.Shares = 0;
    dividend.BuyCommission = Money();
    // AddDividend accepts a record already sold, so the sale has to be cleared here. Both the year
    // and the price must go, or IsSold would still count the new record as sold.
    dividend.SellYear = 0;
    dividend.SellMonth = 0;
    dividend.SellDay = 0;
    dividend.SellPrice = Money();
    dividend.SellCommission = Money();
    dividend.Comment = QStringLiteral("Dividend Paid");
    // The copied marker is that of the source record; the new one is stamped with the current
    // format.
    dividend.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    return dividend;
}
