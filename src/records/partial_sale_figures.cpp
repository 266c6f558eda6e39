// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/partial_sale_figures.h"

#include "core/blank_trimming.h"
#include "records/entry_helpers.h"
#include "records/investment_file.h"

namespace {

// The note of the sale in both comments: " 40 shares of  100 shares."
QString SaleNote(double soldShares, float originalShares) {
    // NumberText puts a blank in front of a number that is not negative, which is why the text has
    // two blanks after "of". The original shares go through the single-precision overload, so
    // 12.3f reads 12.3 and not a longer run of digits.
    return NumberText(soldShares) + QStringLiteral(" shares of ") + NumberText(originalShares) +
           QStringLiteral(" shares.");
}

} // namespace

QString PartialSalePrompt(float shares) {
    // The test is made on the number's text: 100 has no decimals and gets the whole-number
    // picture, while 12.5 is shown as 12.500.
    if (CountDecimals(NumberText(shares)) < 1)
        return QStringLiteral("Enter the number of shares or items sold:  This investment "
                              "currently contains ") +
               FormatPicture(static_cast<double>(shares), QStringLiteral("###,###,###,##0")) +
               QStringLiteral(" shares or items.");
    return QStringLiteral("Enter the number of shares sold:  This investment currently contains ") +
           FormatPicture(static_cast<double>(shares), QStringLiteral("###,###,###,##0.000")) +
           QStringLiteral(" shares.");
}

// The typed text is reduced to its numeric characters, valued, and checked as a double and as the
// single a record stores. With 100 shares held, 99.9999999 is below 100 as a double but rounds to
// 100 as a single, and is refused.
SoldSharesEntry ReadSoldShares(const QString& typed, float shares) {
    SoldSharesEntry entry;
    const QString text = KeepNumericCharacters(typed);
    const double sold = NumericValue(text);
    // So few shares that a record cannot hold them count as none.
    if (sold == 0 || static_cast<float>(sold) <= 0) {
        // What was typed goes back into the field as it was, not the filtered text.
        entry.fieldText = typed;
        entry.refusal = NoSharesToSellMessage();
        return entry;
    }
    entry.decimals = CountDecimals(text);
    // Compared as the record will hold them too: shares a hair below the
    // whole investment are stored as all of it, leaving nothing behind.
    if (sold >= static_cast<double>(shares) || static_cast<float>(sold) >= shares) {
        // fieldText stays empty here, so the window clears the field for a new number.
        entry.refusal = TooManySharesSoldMessage();
        return entry;
    }
    entry.soldShares = sold;
    // The accepted number is written back with the decimals that were typed, and the window uses
    // the same count later for the shares that remain.
    entry.fieldText = FormatSharesByDecimals(sold, entry.decimals, SharesPictures::Entry);
    return entry;
}

Message NoSharesToSellMessage() {
    return {QStringLiteral("Please enter the number of shares to sell"), QString(),
            MessageStyle::OK | MessageStyle::IconInformation};
}

Message TooManySharesSoldMessage() {
    return {QStringLiteral("The number of shares sold must be less than the total number in this "
                           "investment.  Please try again."),
            QStringLiteral("Note:"), MessageStyle::OK | MessageStyle::IconInformation};
}

// Needs soldShares above 0 and below the record's shares, as ReadSoldShares ensures; the original
// shares are a divisor. It changes nothing outside its result, so the same input gives the same
// parts each time.
PartialSaleParts SplitForPartialSale(const InvestmentRecord& record, double soldShares) {
    const float originalShares = record.Shares;
    const Money originalCommission = record.BuyCommission;

    // Both parts begin as full copies, so a field not set below, such as the name or the buy date,
    // is the same in both.
    PartialSaleParts parts{record, record};
    InvestmentRecord& sold = parts.sold;
    // With a commission of 10 and 1 of 3 shares sold, the sold part gets 3.3333.
    sold.BuyCommission = Money::fromReal(originalCommission.toReal() * soldShares /
                                         static_cast<double>(originalShares));
    sold.Shares = static_cast<float>(soldShares);
    const QString comment = WithoutSurroundingBlanks(record.Comment);
    // The sentence is 53 characters and a note such as " 40 shares of  100 shares." is 26, so a
    // comment of 100 gives 179, within the 200 kept. Longer numbers may be cut at the end; a
    // comment of 101 or more stays as it was, without a note.
    if (comment.size() < 101)
        sold.Comment =
            (comment + QStringLiteral(" This investment record contains the partial sale of ") +
             SaleNote(soldShares, originalShares))
                .left(200);

    InvestmentRecord& rest = parts.remainder;
    rest.Comment =
        QStringLiteral("This investment record contains the remainder of a partial sale of ") +
        SaleNote(soldShares, originalShares);
    // Taken by subtraction and not by a second proportion, so the two commissions add up to the
    // original: 10 - 3.3333 = 6.6667.
    rest.BuyCommission = originalCommission - sold.BuyCommission;
    // The two parts hold the investment's shares between them as stored.
    rest.Shares =
        static_cast<float>(static_cast<double>(originalShares) - static_cast<double>(sold.Shares));
    // The remainder is still unsold, so sale fields copied from the record must not stay in it.
    rest.SellYear = 0;
    rest.SellMonth = 0;
    rest.SellDay = 0;
    rest.SellPrice = Money();
    rest.SellCommission = Money();
    return parts;
}

FileResult PartialSale(InvestmentFile& file, int n, const InvestmentRecord& buffer,
                       double soldShares, int* remainderNumber) {
    const PartialSaleParts parts = SplitForPartialSale(buffer, soldShares);
    // Both records go in one call, because two separate saves could leave the sold part stored and
    // the remaining shares lost.
    return file.ReplaceRecordAndAppend(n, parts.sold, parts.remainder, remainderNumber);
}

QString PartialSaleDoneText(const InvestmentRecord& remainder, int decimals, int remainderNumber) {
    const double remaining = remainder.Shares;
    // Both -1 (no decimals typed) and 0 choose the picture for whole numbers.
    return QStringLiteral("Remaining Investment Contains ") +
           FormatPicture(remaining, decimals < 1 ? QStringLiteral("###,###,###,##0")
                                                 : QStringLiteral("###,###,##0.000")) +
           QStringLiteral(" shares or items. This new investment record has been stored as "
                          "Record # ") +
           NumberText(remainderNumber);
}

QString PartialSaleNextStepText() {
    return QStringLiteral("The edit form will now be updated ready for you to complete the "
                          "necessary sell date, etc. to complete this transaction.");
}

Message PartialSaleFailedMessage(const FileResult& result) {
    // Tested first because both cases are failures, yet they ask opposite things of the user. With
    // the new content in place the sale is stored, and entering it again would divide the
    // investment twice.
    if (result.newContentInPlace)
        return {QStringLiteral("The partial sale has been stored, but the data file reported a "
                               "problem afterwards:") +
                    LineBreak + LineBreak + result.error + LineBreak + LineBreak +
                    QStringLiteral("Please check the data file before you go on."),
                PartialSaleTitle, MessageStyle::OK | MessageStyle::IconExclamation};
    return {QStringLiteral("The partial sale has not been stored, since the data file could not "
                           "be written:") +
                LineBreak + LineBreak + result.error + LineBreak + LineBreak +
                QStringLiteral("The data file is unchanged."),
            PartialSaleTitle, MessageStyle::OK | MessageStyle::IconExclamation};
}
