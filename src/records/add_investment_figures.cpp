// SPDX-License-Identifier: GPL-3.0-or-later
#include "add_investment_figures.h"

#include <cmath>

#include "core/blank_trimming.h"
#include "records/day_numbers.h"
#include "records/entry_helpers.h"
#include "records/investment_terms.h"

namespace {

// Strictly above 9,999,999 a total changes to thousands with a "K": 12,345,678 goes to the picture
// as 12,345.678. Exactly 9,999,999, and a negative total of whatever size, keeps its cents.
QString TotalText(Money total) {
    if (total > Money::fromRaw(9'999'999 * Money::Scale))
        return FormatPicture(total.toReal() / 1000, QStringLiteral("$###,###,###,##0K"));
    return FormatPicture(total, QStringLiteral("$##,###,##0.00"));
}

// The picture coarsens as the price grows: cents below 9,999, whole dollars from 9,999 up to but
// not including 999,999, and thousands from there on, so 1,250,000 is formatted as 1,250 with a
// "K".
QString CurrentPriceText(Money price) {
    if (price < Money::fromRaw(9'999 * Money::Scale))
        return FormatPicture(price, QStringLiteral("$##,##0.00"));
    if (price < Money::fromRaw(999'999 * Money::Scale))
        return FormatPicture(price, QStringLiteral("$###,###"));
    return FormatPicture(price.toReal() / 1000, QStringLiteral("$###,###K"));
}

// Money is a whole number of raw units, Money::Scale of them to one dollar, so a remainder means a
// fraction of a dollar. It may be negative for a negative amount, hence the test against zero and
// not for a positive value.
bool HasCents(Money amount) {
    return amount.raw() % Money::Scale != 0;
}

// Entry fields show one decimal as two: "$12.50", not "$12.5".
int ShownDecimals(int typedDecimals) {
    // Only a count of one is widened; 0, 2 and higher counts pass through, so 12.125 keeps its
    // three decimals.
    return typedDecimals == 1 ? 2 : typedDecimals;
}

// Fields are read back in the form they were shown, so the text is reduced to its numeric
// characters before it is converted.
double ValueOfNumericField(const QString& text) {
    return NumericValue(KeepNumericCharacters(text));
}

} // namespace

// A day number of 10,000 or less, zero included, stands for a date not entered.
// CalculateAddInvestmentFigures chooses between an open and a complete investment by this test.
bool AddDatePresent(int dayNumber) {
    return dayNumber > 10'000;
}

// Two separate tests decide what appears: the totals follow the years in the record, everything
// else follows the two day numbers. The caller must therefore pass day numbers that belong to the
// record's own dates.
WindowFigures CalculateAddInvestmentFigures(const InvestmentRecord& record, int buyDateValue,
                                            int sellDateValue, int today) {
    const InvestmentTerms terms = TermsOf(record, {buyDateValue, sellDateValue}, today);
    WindowFigures figures;
    QMap<QString, QString>& shown = figures.texts;
    // Each calculated label starts out blank, so a figure that no longer applies, for instance
    // after a date was removed, is wiped from the window and does not linger.
    for (const char* label :
         {"TTLPur", "TTLSold", "TTLProfit", "PftPercent", "PftAnnual", "NDaysHeld", "DTD"})
        shown.insert(QLatin1String(label), QString());
    if (record.BuyYear > 0)
        shown[QStringLiteral("TTLPur")] = TotalText(terms.cost);
    if (record.SellYear > 0)
        shown[QStringLiteral("TTLSold")] = TotalText(terms.proceeds);

    const bool bought = AddDatePresent(buyDateValue);
    const bool sold = AddDatePresent(sellDateValue);
    // Stays false unless both dates are present; an open investment is never coloured as a loss.
    bool loss = false;
    if (bought && sold) {
        // Breaking even is not a loss: only a profit strictly below zero sets the colour.
        loss = terms.profit < Money();
        shown[QStringLiteral("DTD")] = QStringLiteral("N/A  ");
        shown[QStringLiteral("NDaysHeld")] = NumberText(terms.daysHeld);
        shown[QStringLiteral("TTLProfit")] = ProfitText(terms.profit, EntryProfitPictures);
        shown[QStringLiteral("PftPercent")] = ProfitPercentText(terms.percentOnCost);
        shown[QStringLiteral("PftAnnual")] = ProfitPercentText(terms.annualPercent);
    } else {
        // With a single date the count may come out on either side of zero, so its sign is
        // dropped: -45 shows as 45. With neither date DTD keeps the blank text set above.
        if (bought)
            shown[QStringLiteral("DTD")] =
                FormatPicture(std::abs(terms.daysHeld), QStringLiteral("##,###,##0"));
        else if (sold)
            shown[QStringLiteral("DTD")] =
                FormatPicture(std::abs(terms.daysHeld), QStringLiteral("##,###,###"));
        // Until both dates are in, the current pricing fields show the stored
        // values back in their pictures; a complete investment has no current
        // value to show, so they keep what they show.
        shown.insert(QStringLiteral("CurPrice"), CurrentPriceText(record.CurrentPrice));
        // PERatio is stored as a float and widened here; the picture has no decimals, so the field
        // shows less than the record holds.
        shown.insert(QStringLiteral("CPERatio"),
                     FormatPicture(static_cast<double>(record.PERatio), QStringLiteral("###,##0")));
        // The yield is stored as a fraction and the percent picture scales it up: 0.045 shows as
        // 4.5%. DividendYieldOfField divides by 100 to undo this.
        shown.insert(QStringLiteral("Cdiv"),
                     FormatPicture(record.DividendYield, QStringLiteral("###,##0.0%")));
    }
    // The colour is set for these labels on every call, also when false, so that the loss colour
    // of an earlier calculation is taken back.
    for (const char* label : {"TTLProfit", "PftPercent", "PftAnnual"})
        figures.lossColour.insert(QLatin1String(label), loss);
    return figures;
}

// Gives the window's texts after a save. Unlike CalculateAddInvestmentFigures, which leaves the
// current pricing fields out for a complete investment, this also blanks them, so nothing of the
// saved record carries over into the next one.
WindowFigures ClearedEntryFigures() {
    WindowFigures figures;
    for (const char* control :
         {"NewName", "NewShares",   "NewBuyPrice", "BComm1",     "NewBuyComm", "NewSellPrice",
          "Scomm1",  "NewSellComm", "NewRtype",    "CurPrice",   "CPERatio",   "Cdiv",
          "TTLPur",  "TTLSold",     "TTLProfit",   "PftPercent", "PftAnnual",  "NDaysHeld",
          "DTD",     "BDOW",        "SDOW"})
        figures.texts.insert(QLatin1String(control), QString());
    // The dates show a shorter mask than a fresh field, and the comment a
    // leading blank, as they always have after a save.
    figures.texts.insert(QStringLiteral("NewBuyDate"), QStringLiteral("  -  -  "));
    figures.texts.insert(QStringLiteral("NewSellDate"), QStringLiteral("  -  -  "));
    // The extra blank does no harm when the field is read: IsCommentPrompt trims the text before
    // comparing, so an untouched prompt is still stored as an empty comment.
    figures.texts.insert(QStringLiteral("NewComment"), QLatin1Char(' ') + CommentPrompt);
    figures.texts.insert(QStringLiteral("BPLUS"), ExtraFeeMark);
    figures.texts.insert(QStringLiteral("SPLUS"), ExtraFeeMark);
    // Without an explicit false, the labels would keep the loss colour of the record just saved.
    for (const char* label : {"TTLProfit", "PftPercent", "PftAnnual"})
        figures.lossColour.insert(QLatin1String(label), false);
    return figures;
}

// One ampersand anywhere refuses the name. An empty or very short name passes here and is caught
// by CheckBeforeSave.
bool NameIsRefused(const QString& text) {
    return text.contains(QLatin1Char('&'));
}

Message NameAmpersandMessage() {
    return {QStringLiteral("Please Try Again.  The Investment Name Can Not Contain The Character "
                           "'&' (Ampersand)."),
            QStringLiteral("Investment Name Error"), MessageStyle::IconInformation};
}

// The limit depends on how the field is left. 2,500,000 becomes 1,000,000 on Enter but stays as
// typed when the focus is lost, where only values above 5,000,000 are cut, to 5,000,000.
SharesEntry NormaliseSharesField(const QString& text, SharesExit exit) {
    QString typed = text;
    // The limits are tested on the number the field will store, so a value
    // shown with thousands separators and edited again cannot slip past them.
    const double value = ValueOfNumericField(text);
    if (exit == SharesExit::Enter && value > 1'999'999)
        typed = QStringLiteral("1000000");
    else if (exit == SharesExit::FocusLost && value > 5'000'000)
        typed = QStringLiteral("5000000");
    // Within the limits the original text is passed on, not the parsed number, so that
    // SharesOfField can still count the decimals that were typed.
    return SharesOfField(typed);
}

// Applies no limit of its own. The decimals are counted in the typed text and not in the float,
// whose inexact digits could otherwise show: "1,250.5" gives 1250.5 with one decimal.
SharesEntry SharesOfField(const QString& text) {
    const QString typed = KeepNumericCharacters(text);
    SharesEntry entry;
    entry.shares = static_cast<float>(NumericValue(typed));
    entry.text = FormatSharesByDecimals(entry.shares, CountDecimals(typed), SharesPictures::Entry);
    return entry;
}

// The decimals are counted in the parsed amount, not in the typed text, so the display follows
// what is stored: an amount of 12.5 counts one decimal, which ShownDecimals turns into two.
MoneyEntry NormalisePriceField(const QString& text, EntryWindow window) {
    MoneyEntry entry;
    entry.amount = ParsePrice(text);
    const int decimals = ShownDecimals(CountDecimals(NumberText(entry.amount.toReal())));
    entry.text = FormatMoneyByDecimals(entry.amount, decimals, window);
    return entry;
}

// Here the typed text decides the decimals, in contrast to NormalisePriceField, so a fee typed
// with two decimals keeps them even when they are zeros.
MoneyEntry NormaliseExtraFeeField(const QString& text, EntryWindow window) {
    MoneyEntry entry;
    entry.amount = Money::fromReal(ValueOfNumericField(text));
    entry.text = FormatMoneyByDecimals(entry.amount, ShownDecimals(CountDecimals(text)), window);
    return entry;
}

// The amount is the typed commission plus the extra fee: 25 and 4.50 give 29.50 with two decimals,
// 25 and 5 give 30 with none. Each call adds the fee again, so text that already includes it must
// come with a zero extraFee.
MoneyEntry NormaliseCommissionField(const QString& text, Money extraFee, EntryWindow window) {
    MoneyEntry entry;
    entry.amount = Money::fromReal(ValueOfNumericField(text)) + extraFee;
    entry.text = FormatMoneyByDecimals(entry.amount, HasCents(entry.amount) ? 2 : 0, window);
    return entry;
}

// Blanks around the prompt are ignored, but a prompt with anything typed before or after it counts
// as a real comment.
bool IsCommentPrompt(const QString& text) {
    return text.trimmed() == CommentPrompt;
}

// The untouched prompt is stored as no comment. Otherwise only trailing blanks go; leading ones
// are kept as typed.
QString CommentOfField(const QString& text) {
    return IsCommentPrompt(text) ? QString() : WithoutTrailingBlanks(text);
}

// Uses the same parser as NormalisePriceField, so the same text yields the same amount in either
// field.
Money CurrentPriceOfField(const QString& text) {
    return ParsePrice(text);
}

float PERatioOfField(const QString& text) {
    return static_cast<float>(ValueOfNumericField(text));
}

// The field holds a percentage and the record a fraction: 4.5 is stored as 0.045.
Money DividendYieldOfField(const QString& text) {
    return Money::fromReal(ValueOfNumericField(text) / 100);
}

// The window chooses between "added" and "edited"; both texts end in "assigned " and rely on the
// symbol clause below to finish the sentence.
Message PricingNoteMessage(const QString& symbol, PricingField field, EntryWindow window) {
    QString text =
        window == EntryWindow::Add
            ? QStringLiteral("Although the current pricing values, Current Price, PE Ratio, and % "
                             "Dividend, can be added from this screen, values assigned here will "
                             "be overwritten by changes made to the current pricing values "
                             "assigned ")
            : QStringLiteral("Although the current pricing values, Current Price, PE Ratio, and % "
                             "Dividend, can be edited from this screen, any changes made here "
                             "will be overwritten by changes made to the current pricing values "
                             "assigned ");
    const QString trimmed = symbol.trimmed();
    if (trimmed.isEmpty())
        text += QStringLiteral("to a current pricing symbol assigned to this investment.");
    else
        text += QStringLiteral("to the symbol '") + trimmed + QStringLiteral("'.");
    // The field changes only the spacing: the menu steps are set apart by a blank line for the
    // current price and by a plain line break for the other fields.
    const QString between = field == PricingField::CurrentPrice ? LineBreak + LineBreak : LineBreak;
    text += LineBreak + LineBreak + QStringLiteral("You can update these values by selecting:") +
            between + QStringLiteral("Main Menu Selection 'Current'") + between +
            QStringLiteral("'Update Current Price Data'");
    return {text, QStringLiteral("Tallyport Current pricing Note:"), MessageStyle::IconInformation};
}

// Only words the message; putting the replacement date into the field is up to the caller, and
// must match what the text announces for that window.
Message InvalidDateMessage(EntryWindow window) {
    // The edit window puts back the date the field held before.
    const QString replacement =
        window == EntryWindow::Add ? QStringLiteral("today's") : QStringLiteral("prior");
    return {QStringLiteral("Note: The date entered is not valid, ") + replacement +
                QStringLiteral(" date will been entered.   If necessary, please correct using "
                               "the format mm-dd-yyyy.") +
                LineBreak + LineBreak + QStringLiteral("Enter Two digits for Month and Day:") +
                LineBreak + LineBreak + QStringLiteral("i.e. 08/02/92 for August 2nd, 1992."),
            QStringLiteral("Date Input Error"), MessageStyle::IconExclamation};
}

QStringList WeekdayLabelTexts() {
    QStringList names;
    // January 4, 1993 was a Monday, so the seven days from it give the names in order from Monday
    // to Sunday.
    const QDate monday(1993, 1, 4);
    for (int day = 0; day < 7; ++day)
        names.append(WeekdayName(monday.addDays(day)));
    return names;
}

// recordCount is the number before the addition: with 499 records the 500th is still accepted,
// with 500 the next is refused.
bool AddIsRefused(int recordCount) {
    return recordCount > 499;
}

Message RecordLimitMessage() {
    return {QStringLiteral("You have reached the maximum number of records that can be stored in "
                           "this file.  To add additional data, you must select another data file "
                           "or create a new one.  You may want to copy this file and delete the "
                           "older records."),
            QStringLiteral("Tallyport Maximum Record Limit"), MessageStyle::IconInformation};
}

// Counted before the addition as well: at 250 records the next is saved without a warning, from
// 251 on the question appears.
bool SaveNeedsSizeWarning(int recordCount) {
    return recordCount > 250;
}

// DefaultButton2 makes Cancel the preselected answer, so simply pressing Enter does not add the
// record.
Message FileSizeWarningMessage() {
    return {QStringLiteral("You have over 250 investment records in this file.  We recommend that "
                           "you create a new investment file.  Not all features of this program "
                           "will work correctly with large files of greater than 250 investment "
                           "records.") +
                LineBreak + LineBreak +
                QStringLiteral("Click on 'OK' to continue or 'Cancel' to abort the addition of "
                               "this record."),
            QStringLiteral("Tallyport File Size Warning"),
            MessageStyle::OKCancel + MessageStyle::IconExclamation + MessageStyle::DefaultButton2};
}

// Reports only the first problem found, in the order shares, name, date; a record with several is
// refused again until each is mended.
SaveProblem CheckBeforeSave(const InvestmentRecord& record) {
    // Written as a negation so that a NaN, which fails every comparison, is refused along with
    // zero and negative numbers.
    if (!(record.Shares > 0))
        return SaveProblem::Shares;
    // Blanks around the name do not count towards the two characters it needs.
    if (record.Name.trimmed().size() < 2)
        return SaveProblem::Name;
    // One date is enough: a record with only a sell date is a short sale not yet bought back.
    if (record.BuyYear < 1 && record.SellYear < 1)
        return SaveProblem::Date;
    return SaveProblem::None;
}

// None gives an empty message, so callers should test the problem before showing anything. The
// switch has no default, which lets the compiler point out a newly added problem without a reason
// text.
Message SaveProblemMessage(SaveProblem problem) {
    QString reason;
    switch (problem) {
    case SaveProblem::None:
        return {};
    case SaveProblem::Shares:
        reason = QStringLiteral("(The number of shares or items must be greater than zero.)");
        break;
    case SaveProblem::Name:
        reason = QStringLiteral("(The investment description is not complete.)");
        break;
    case SaveProblem::Date:
        reason = QStringLiteral("(Either the Buy Date or Sell Date must be entered.)");
        break;
    }
    return {QStringLiteral("This investment record has not been added, since the data appears to "
                           "be incomplete.") +
                LineBreak + LineBreak + reason + LineBreak + LineBreak +
                QStringLiteral("Please try again !"),
            QStringLiteral("Tallyport Add Investment Error"), MessageStyle::IconInformation};
}

// The reason comes from the caller and stands as its own paragraph. The text promises that the
// entry is still on the screen, so the fields must not be cleared after a failed save.
Message AppendFailedMessage(const QString& reason) {
    return {QStringLiteral("This investment record has not been added, since the data file could "
                           "not be written.") +
                LineBreak + LineBreak + reason + LineBreak + LineBreak +
                QStringLiteral("Your entry is still on the screen; please try again."),
            QStringLiteral("Tallyport Add Investment Error"), MessageStyle::IconExclamation};
}

Message AddAnotherQuestion() {
    return {QStringLiteral("Record has been successfully added.  Do You want to add additional "
                           "Investments?"),
            QStringLiteral("Tallyport Add Investments"),
            MessageStyle::YesNo + MessageStyle::IconInformation};
}

// Takes the count before the addition: with 12 records the caption announces #13.
QString NextRecordCaption(int recordCount) {
    return QStringLiteral("Tallyport - This Investment Record Will Be #") +
           NumberText(recordCount + 1);
}

// Takes the count after the addition, without adding one: the record announced as #13 is reported
// with a count of 13.
QString StoredRecordCaption(int recordCount) {
    return QStringLiteral("Investment Information Has Been Stored as Record #") +
           NumberText(recordCount);
}
