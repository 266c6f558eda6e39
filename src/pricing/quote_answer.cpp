// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/price_csv_reader.h"
#include "pricing/quote_fetch.h"

// Turns the body of a quote source's answer into one symbol's price, date and lines, using the
// same line readers as quote files. The detected kind must match the expected one before anything
// is read. A history's lines all count as the symbol's, while a list is searched for it without
// regard to case. The first usable line that is not historyOnly gives the price.
AnswerPrice ReadQuoteAnswer(const QByteArray& body, const QString& symbol, QuoteAnswerKind kind) {
    AnswerPrice answer;
    const QStringList lines = QuoteFileLinesOf(body);
    const QuoteFileKind expected = kind == QuoteAnswerKind::PriceHistory
                                       ? QuoteFileKind::PriceHistory
                                       : QuoteFileKind::PriceList;
    // An error page served as 200, or a source set up with the wrong kind.
    if (DetectQuoteFileKind(lines) != expected) {
        answer.problem = expected == QuoteFileKind::PriceHistory
                             ? QStringLiteral("not a price history (Date and Close columns)")
                             : QStringLiteral("not a price list (Symbol and Price columns)");
        return answer;
    }
    const QuoteFileReading reading =
        ReadPriceFileLines(lines, expected == QuoteFileKind::PriceHistory ? symbol : QString());
    bool symbolSeen = false;
    for (const QuoteLine& line : reading.lines) {
        const bool ours = expected == QuoteFileKind::PriceHistory ||
                          line.symbol.compare(symbol, Qt::CaseInsensitive) == 0;
        if (!ours)
            continue;
        // Set before the skip test, so that a symbol listed without a usable price is told apart
        // from one the list does not have.
        symbolSeen = true;
        if (line.skip != QuoteSkip::None)
            continue;
        answer.lines.append(line);
        // Lines marked historyOnly are collected but never give the price, and later lines do not
        // replace the first price found.
        if (!line.historyOnly && answer.result != AnswerPrice::Result::Price) {
            answer.result = AnswerPrice::Result::Price;
            answer.price = line.price;
            answer.date = line.date;
        }
        // A list's first priced line of the symbol is its price.
        if (expected == QuoteFileKind::PriceList)
            break;
    }
    if (answer.result == AnswerPrice::Result::Price)
        return answer;
    // Lines may have been collected without a price, all of them historyOnly; they are dropped so
    // that an answer without a price carries none.
    answer.lines.clear();
    if (!symbolSeen && expected == QuoteFileKind::PriceList) {
        answer.result = AnswerPrice::Result::NoSuchSymbol;
        answer.problem = QStringLiteral("the answer has no line of it");
        return answer;
    }
    answer.problem = QStringLiteral("no line of the answer gives a price and a date");
    return answer;
}
