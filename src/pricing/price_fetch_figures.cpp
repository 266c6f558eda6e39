// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/price_fetch_figures.h"

namespace {

// Puts together the texts and messages of the online price update from the values passed in,
// keeping no state of its own; the messages share this title.
const QString Title = QStringLiteral("Tallyport - Update Prices Online");

} // namespace

// The path is filled in before the other pieces are joined on, so a percent sign in the problems
// is left alone and {symbol} appears literally. The problems follow after an empty line, and are
// left out when there are none.
Message NoQuoteSourceMessage(const QString& path, const QString& problems) {
    QString text =
        QStringLiteral("No quote source is set up.  Write one into %1, for example:").arg(path) +
        LineBreak + LineBreak + QStringLiteral("[Daily history]") + LineBreak +
        QStringLiteral("url = https://HOST/PATH/{symbol}.csv") + LineBreak +
        QStringLiteral("answers = history") + LineBreak + LineBreak +
        QStringLiteral("The help says more.");
    if (!problems.isEmpty())
        text += LineBreak + LineBreak + problems;
    return {text, Title, MessageStyle::OK + MessageStyle::IconExclamation};
}

Message QuoteKeyMessage(const QString& problem) {
    return {QStringLiteral("The quote source's access key could not be used.") + LineBreak +
                LineBreak + problem,
            Title, MessageStyle::OK + MessageStyle::IconExclamation};
}

Message FetchUnavailableMessage() {
    return {QStringLiteral("The quote fetch cannot be loaded (libtallyport-online.so); reinstall "
                           "Tallyport."),
            Title, MessageStyle::OK + MessageStyle::IconExclamation};
}

// The numbers count the symbols that have ended, not the place of the one named: the first of 20
// reads "0 of 20 done".
QString FetchingText(const QString& symbol, int ended, int count) {
    return QStringLiteral("Fetching %1 (%2 of %3 done)").arg(symbol).arg(ended).arg(count);
}

QString SymbolsToFetchText(int count, const QString& sourceName) {
    return QStringLiteral("%1 symbols to fetch from %2").arg(count).arg(sourceName);
}

QString FetchStoredText(int recordsUpdated) {
    return QStringLiteral("Prices stored: %1 investment records updated").arg(recordsUpdated);
}
