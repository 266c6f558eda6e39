// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/message.h"
#include "pricing/quote_file.h"
#include "records/money.h"

// The texts of the price import window, which reads a quote file, updates the
// matching symbols and copies the database into the investments.

// ImportFile when the window opens: the remembered file, or an invitation to
// choose one when it does not exist or is a data file (".WAT").
QString ImportFileCaptionAtLoad(const QString& importFileName, bool exists);
// ImportFile after a choice.
QString ImportFileCaption(const QString& importFileName);

inline const QString InitialImportStatus =
    QStringLiteral(" Click on File Name Selection Box to Choose a different File");
inline const QString InitialMatchStatus =
    QStringLiteral("Prices will be imported to matching symbols (Cur Price File)");

// ImportMSG(0) once the header search is done.
QString QuoteFileKindText(QuoteFileKind kind);
// ImportMSG(1) for a skipped line.
QString SkippedLineText(QuoteSkip skip);
// ISym(1): "$" and the price as plain decimal text, "$ 112.375".
QString ImportedPriceText(Money price);
QString SymbolsLocatedText(int symbolsFound);
// ImportMSG(1) after a lookup: "Matching Symbol KO     was found: Price Was
// Updated" (the symbol padded to six), or that it was not found.
QString MatchText(const QString& symbol, bool found);
inline const QString LineLimitText =
    QStringLiteral("Note:  Only the First 110 lines were processed");
inline const QString NoMatchText =
    QStringLiteral("None of the symbols match those in your Current Pricing file");
inline const QString NoMatchAdvice =
    QStringLiteral("You may need to initialize and Define Correct Symbols");
inline const QString UpdatingText = QStringLiteral("Please Wait Now udating Your Active Data file");
inline const QString UpdateCompleteText =
    QStringLiteral("Current Investment File Processing Is Complete");
inline const QString NoInvestmentMatchText =
    QStringLiteral("Note: No matching symbols were found in your active data file.");
// ImportMSG(1) after the update: the counts, in one of two forms.
QString ImportSummaryText(int symbolsFound, int symbolsMatched, int recordsUpdated);
// An ADFSym(0) item: the record number, three blanks and the symbol.
QString UpdatedInvestmentText(const UpdatedInvestment& investment);

// The question for the symbol of a price history whose file's name gives
// none.
QString HistorySymbolPrompt();
// The prices are stored, but the price history could not keep them.
Message PriceHistoryFailedMessage(const QString& problem);

Message QuoteFileNotFoundMessage();
// A chosen file whose name was not UTF-8: the file stays the one it was.
Message UnreadableQuoteFileNameMessage();
Message ViewedFileNotFoundMessage();
Message NoQuoteFileMessage();
Message QuoteFileUnreadableMessage(const QString& problem);
// The settings file could not be read for the quote file it remembers: the
// window opens without one, and the user chooses it again.
Message RememberedQuoteFileUnreadableMessage(const QString& problem);
