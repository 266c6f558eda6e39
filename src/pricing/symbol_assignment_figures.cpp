// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/symbol_assignment_figures.h"

#include "core/blank_trimming.h"
#include "records/investment_record.h"
#include "records/number_text.h"

namespace {

// Builds the texts of a symbol assignment window: the figures for one investment record, and the
// messages for moving between records, scanning, and resetting the symbol data. The functions keep
// no state and decide nothing about when a message appears; they return values for the caller to
// show. Dates are put together from two-digit parts, each the remainder by 100 padded with a zero,
// so 3 becomes "03" and 1993 becomes "93".
QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

const QString ExclamationTitleAssignError = QStringLiteral("Symbol Assignment Error");

} // namespace

// Singular and plural need different sentences, so one is a case of its own. Zero, and a negative
// count as well, falls through to the last text.
QString SymbolCountText(int symbolCount) {
    if (symbolCount > 1)
        return QStringLiteral("There Are") + NumberText(symbolCount) +
               QStringLiteral(" Different Symbols In The Current Pricing File");
    if (symbolCount == 1)
        return QStringLiteral("There is One Investment Symbol In The Current Pricing File");
    return QStringLiteral("No Symbols Currently Exist In The Current Pricing File");
}

// Year 0 stands for no date and is tested on the full number, before it is shortened: 2000 still
// gives a date ending in "00". Month and day are not checked.
QString ShortDateText(qint16 year, qint16 month, qint16 day) {
    if (year == 0)
        return {};
    return TwoDigits(month) + QLatin1Char('/') + TwoDigits(day) + QLatin1Char('/') +
           TwoDigits(year);
}

// Each text is stored under the name of its window field, so these keys must stay as the window
// expects them. The numbers n and recordCount are shown as given, without adding one, so n has to
// count from 1 if the first record is to read as 1.
WindowFigures SymbolAssignmentFigures(const InvestmentRecord& record, int n, int recordCount,
                                      int symbolCount, const QString& activeDataFile) {
    WindowFigures figures;
    figures.texts[QStringLiteral("NSymb")] = SymbolCountText(symbolCount);
    figures.texts[QStringLiteral("AFName")] =
        QStringLiteral("Active Data File: ") + WithoutTrailingBlanks(activeDataFile);
    figures.texts[QStringLiteral("RStatus")] = QStringLiteral("Record ") + NumberText(n) +
                                               QStringLiteral(" of ") + NumberText(recordCount);
    // A sale year other than 0 marks the record as sold. With a sale year of 0 and a purchase year
    // of 0 the field is empty, as ShortDateText gives no text for that.
    figures.texts[QStringLiteral("SYear")] =
        record.SellYear != 0 ? ShortDateText(record.SellYear, record.SellMonth, record.SellDay)
                             : ShortDateText(record.BuyYear, record.BuyMonth, record.BuyDay);
    figures.texts[QStringLiteral("SName")] = record.Name;
    figures.texts[QStringLiteral("Stype")] = record.RecordType;
    // Blanks are removed on both sides here, while the name and type above are passed on as the
    // record holds them.
    figures.texts[QStringLiteral("Symbol")] = WithoutSurroundingBlanks(record.Symbol);
    return figures;
}

// Blanks are trimmed before the comparison, so "  N/A " counts as no symbol. Letter case matters:
// "n/a" is taken as a symbol.
bool IsNoSymbol(const QString& entered) {
    const QString symbol = WithoutSurroundingBlanks(entered);
    return symbol.isEmpty() || symbol == QLatin1String("N/A");
}

Message NoHeldInvestmentsMessage() {
    return {
        QStringLiteral("There are no investments in the active data file, currently being held."),
        ExclamationTitleAssignError, MessageStyle::IconExclamation};
}

Message LastInvestmentMessage() {
    return {QStringLiteral("The last investment that has not been sold is displayed.  Click on "
                           "Previous Investment to check the symbol assignment for the previous "
                           "item."),
            QStringLiteral("Note: Last Record is Displayed"), MessageStyle::IconExclamation};
}

Message FirstInvestmentMessage() {
    return {QStringLiteral("The first investment that has not been sold is displayed.  Click on "
                           "Next Investment to check the symbol assignment for the next item."),
            QStringLiteral("Note: 1st Record is Displayed"), MessageStyle::IconExclamation};
}

// The title argument changes the heading alone; the instruction is the same for both values.
Message SymbolInstructionMessage(InstructionTitle title) {
    return {QStringLiteral("Please specify an investment symbol (1-6 Characters) to identify "
                           "this investment.  Current pricing data will be associated with the "
                           "symbol you choose.  Use an existing symbol if appropriate."),
            title == InstructionTitle::Next ? QStringLiteral("Symbol Assigment Instructions")
                                            : QStringLiteral("Symbol Assignment Instructions"),
            MessageStyle::IconExclamation};
}

// Repeats the wording of SymbolInstructionMessage and adds the line about Cancel, so a change to
// the instruction has to be made in both. The caller must look at which button was pressed, since
// Cancel carries a meaning here.
Message ScanInstructionMessage() {
    return {QStringLiteral("Please specify an investment symbol (1-6 Characters) to identify "
                           "this investment.  Current pricing data will be associated with the "
                           "symbol you choose.  Use an existing symbol if appropriate.") +
                LineBreak + LineBreak +
                QStringLiteral("Press Cancel to disable this instructional Message."),
            QStringLiteral("Symbol Assign Error"),
            MessageStyle::OKCancel | MessageStyle::IconExclamation};
}

Message ScanCompleteMessage() {
    return {QStringLiteral("All current investments now have symbols assigned.  To change "
                           "currenly assigned symbols, click on the Previous Investment / Next "
                           "Investment buttons to change currently assigned symbols."),
            QStringLiteral("Note: File Scan is complete!"), MessageStyle::IconExclamation};
}

// The 200 is plain text and nothing is counted here, so it must be kept in step with the limit the
// caller enforces.
Message SymbolLimitMessage() {
    return {QStringLiteral("Error: There is a limit of 200 symbols allowed in the investment "
                           "tracking symbol file.  You may wish to delete some symbols no longer "
                           "needed to make room for new symbols."),
            QStringLiteral("Error: Maximum Number Of Symbols"), MessageStyle::IconExclamation};
}

// Asks only; nothing is reset here. The caller has to wait for Yes before it clears the data, and
// InitializedNotice is worded for the time after that.
Message InitializeWarningMessage() {
    return {QStringLiteral("Warning!  This will initialize the Current Pricing Symbol Database.  "
                           "Current Pricing information will still be stored in the individual "
                           "records, but not in the Current Price Database.  Are You Sure you "
                           "want to do this?"),
            QStringLiteral("Initialize Symbol Database Warning Messsage"),
            MessageStyle::YesNo | MessageStyle::IconStop};
}

Message InitializedNotice() {
    return {QStringLiteral("Note: The Current Pricing / Symbol data file has been initialized.") +
                LineBreak + LineBreak +
                QStringLiteral("You can Scan the current file for symbols currently assigned or "
                               "choose to assign them individually.") +
                QStringLiteral("  You will need to reassign current pricing information for "
                               "each valid Symbol."),
            QStringLiteral("Notice"), MessageStyle::IconExclamation};
}

// The problem text is appended unchanged after two line breaks, so it should read as a sentence of
// its own.
Message SymbolStoreFailedMessage(const QString& problem) {
    return {QStringLiteral("The symbol could not be stored.") + LineBreak + LineBreak + problem,
            QStringLiteral("Tallyport Current Pricing Error"), MessageStyle::IconExclamation};
}
