// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/price_import_figures.h"

#include "core/blank_trimming.h"
#include "records/number_text.h"

// Turns the figures and outcomes of a price import into the captions, status lines and message
// boxes the user sees. The functions keep no state and show nothing themselves: the caller puts a
// returned QString into a control and passes a returned Message, made of text, title and icon
// style, to be shown. Numbers go through NumberText, which also settles the spacing around them. A
// remembered name is shown at load only when its file exists and is not a ".WAT" file.
QString ImportFileCaptionAtLoad(const QString& importFileName, bool exists) {
    if (!exists || importFileName.endsWith(QLatin1String(".WAT"), Qt::CaseInsensitive))
        return QStringLiteral("Click Here to Select Current Pricing Text File");
    return QStringLiteral("Current Pricing File Is Now: ") + importFileName;
}

// The length test counts the name as given, trailing blanks included, while the caption shows it
// without them. A name of 28 characters still gets the longer wording, one of 29 the shorter.
QString ImportFileCaption(const QString& importFileName) {
    const QString name = WithoutTrailingBlanks(importFileName);
    if (importFileName.size() > 28)
        return QStringLiteral("Import Pricing &File: ") + name;
    return QStringLiteral("Active Current Import &File: ") + name;
}

QString QuoteFileKindText(QuoteFileKind kind) {
    switch (kind) {
    case QuoteFileKind::Prodigy:
        return QStringLiteral("Prodigy Investment Quote File was Identified");
    case QuoteFileKind::DTN:
        return QStringLiteral("DTN Investment Quote File was Identified");
    case QuoteFileKind::PriceList:
        return QStringLiteral("Price List (CSV) File was Identified");
    case QuoteFileKind::PriceHistory:
        return QStringLiteral("Price History (CSV) File was Identified");
    // Unknown shares the return after the switch, so a kind without a case of its own is reported
    // as unknown too.
    case QuoteFileKind::Unknown:
        break;
    }
    return QStringLiteral("* Unknown Investment Quote File was Found *");
}

// Meant for a line that was skipped: whatever is neither NoSymbol nor NoDate gets the price text,
// QuoteSkip::None included. ImportLines asks only when skip is not None.
QString SkippedLineText(QuoteSkip skip) {
    if (skip == QuoteSkip::NoSymbol)
        return QStringLiteral("--- No valid data found on this line --- ");
    if (skip == QuoteSkip::NoDate)
        return QStringLiteral("No valid date found - skipping this item");
    return QStringLiteral("No valid price found - skipping this item");
}

// Only the dollar sign is added here; the blank after it in "$ 112.375" comes from NumberText.
QString ImportedPriceText(Money price) {
    return QLatin1Char('$') + NumberText(price.toReal());
}

QString SymbolsLocatedText(int symbolsFound) {
    return QStringLiteral("Number Symbols located in the Import file: ") + NumberText(symbolsFound);
}

QString MatchText(const QString& symbol, bool found) {
    // The symbol as the file's columns give it: padded to six characters.
    if (found)
        return QStringLiteral("Matching Symbol ") + symbol.leftJustified(6) +
               QStringLiteral(" was found: Price Was Updated");
    return QStringLiteral("Matching Symbol Not Found: Price Not Updated");
}

// The number after "Out of" is recordsUpdated, the investments changed, not the size of the file.
// With 12 found, 9 matched and 7 records the first form gives 12, 9 and 7 in that order; with 0
// records the second form leaves the records out.
QString ImportSummaryText(int symbolsFound, int symbolsMatched, int recordsUpdated) {
    if (recordsUpdated > 0)
        return NumberText(symbolsFound) + QStringLiteral(" Symbols Found:") +
               NumberText(symbolsMatched) + QStringLiteral(" updated: Out of ") +
               NumberText(recordsUpdated) + QStringLiteral(" in your active File");
    return NumberText(symbolsFound) + QStringLiteral(" Symbols Found in the import File, with ") +
           NumberText(symbolsMatched) + QStringLiteral(" Symbols updated.");
}

QString UpdatedInvestmentText(const UpdatedInvestment& investment) {
    return NumberText(investment.recordNumber) + QStringLiteral("   ") + investment.symbol;
}

Message QuoteFileNotFoundMessage() {
    // Two line breaks in a row leave an empty line between the problem and the advice.
    return {QStringLiteral("The requested current pricing file could not be found.") + LineBreak +
                LineBreak + QStringLiteral("Please choose a valid Current Pricing File."),
            QStringLiteral("Current Pricing Import File Error"), MessageStyle::IconExclamation};
}

Message UnreadableQuoteFileNameMessage() {
    return {QStringLiteral("The name of the chosen file can not be read: it is not written in "
                           "UTF-8, the encoding of this system.") +
                LineBreak + LineBreak +
                QStringLiteral("Please rename the file, then choose it again."),
            QStringLiteral("Current Pricing Import File Error"), MessageStyle::IconExclamation};
}

Message ViewedFileNotFoundMessage() {
    return {QStringLiteral("The Import File specified was not found.  Please reselect the "
                           "current pricing import file."),
            QStringLiteral("Import File Error"), MessageStyle::IconExclamation};
}

Message NoQuoteFileMessage() {
    return {QStringLiteral("You must first enter a valid current pricing file."),
            QStringLiteral("Current Pricing File Error"), MessageStyle::IconExclamation};
}

// The problem text of the failed read is put in as it comes, in a paragraph of its own.
Message QuoteFileUnreadableMessage(const QString& problem) {
    return {QStringLiteral("The current pricing file could not be read.") + LineBreak + LineBreak +
                problem,
            QStringLiteral("Current Pricing File Error"), MessageStyle::IconExclamation};
}

// Load shows this and then goes on opening the window, so the text ends by asking for a new
// choice.
Message RememberedQuoteFileUnreadableMessage(const QString& problem) {
    return {QStringLiteral("The name of the last current pricing file could not be read from the "
                           "settings file.") +
                LineBreak + LineBreak + problem + LineBreak + LineBreak +
                QStringLiteral("Please choose a valid Current Pricing File."),
            QStringLiteral("Current Pricing Import File Error"), MessageStyle::IconExclamation};
}

// A plain string and not a Message, because it is the prompt of an input box whose title the
// window supplies.
QString HistorySymbolPrompt() {
    return QStringLiteral("This file is the price history of one security, and its name gives no "
                          "symbol.") +
           LineBreak + LineBreak +
           QStringLiteral("Enter the Investment Symbol its prices belong to:");
}

// Says first that the prices were stored: the history is written last, and its failure undoes
// neither the symbol database nor the investments.
Message PriceHistoryFailedMessage(const QString& problem) {
    return {QStringLiteral("The prices were stored, but the price history could not keep them.") +
                LineBreak + LineBreak + problem,
            QStringLiteral("Price History Error"), MessageStyle::IconExclamation};
}
