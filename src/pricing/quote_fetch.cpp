// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/quote_fetch.h"

#include <QSet>

#include "core/blank_trimming.h"
#include "pricing/price_import_figures.h"
#include "pricing/symbol_database.h"
#include "records/amount_limit.h"
#include "records/number_text.h"

// Fetches a price for each symbol in a list, with a limit on how many requests run at once, and
// turns the results into a reading that can be stored like a quote file's. Start fills the free
// slots through StartNext, End judges an answer, and Close records the outcome and calls StartNext
// again until every symbol has ended. These steps share m_next, m_running, m_ended and m_finished,
// and m_results and m_requests are matched by index. The free functions at the end word the
// outcomes and choose the symbols to ask for.
QuoteFetch::QuoteFetch(HttpClient& client, QuoteSource source, QString key,
                       const QStringList& symbols, const QDate& today, FetchLimits limits,
                       QuoteAnswerReader reader)
    : m_client(client), m_source(std::move(source)), m_key(std::move(key)), m_today(today),
      m_limits(limits), m_reader(std::move(reader)) {
    for (const QString& symbol : symbols) {
        SymbolFetch fetch;
        fetch.symbol = symbol;
        m_results.append(fetch);
    }
    // One request id for each result, where 0 means that no request is under way.
    m_requests.assign(m_results.size(), 0);
}

// The flag is cleared before the requests are cancelled, so an answer delivered during that loop
// is ignored instead of reaching a half-destroyed object.
QuoteFetch::~QuoteFetch() {
    *m_alive = false;
    for (const int id : m_requests)
        if (id != 0)
            m_client.Cancel(id);
}

void QuoteFetch::Start() {
    if (m_started)
        return;
    m_started = true;
    // Without symbols Close would never run, so the end has to be reported here.
    if (m_results.isEmpty()) {
        m_finished = true;
        if (m_watchers.finished)
            m_watchers.finished(*this);
        return;
    }
    StartNext();
}

void QuoteFetch::StartNext() {
    // A limit of 0 or less counts as 1, or nothing would ever start. With a limit of 3 and five
    // symbols, indexes 0 to 2 start now, and 3 and 4 follow as slots come free.
    while (!m_finished && m_running < std::max(1, m_limits.concurrent) &&
           m_next < m_results.size()) {
        // The index moves on before anything else, because Close below calls StartNext again and
        // would otherwise take the same symbol twice.
        const int index = m_next++;
        const QString symbol = m_results[index].symbol;
        const QuoteAddress address = QuoteAddressOf(m_source, symbol, m_today, m_key);
        // No request was made, so m_running stays as it is, but the symbol still counts as ended.
        if (!address.problem.isEmpty()) {
            Close(index, FetchOutcome::Refused, address.problem);
            continue;
        }
        HttpRequest request;
        request.url = address.url;
        request.timeoutMs = m_limits.timeoutMs;
        request.maxBytes = m_limits.maxBytes;
        request.maxRedirects = m_limits.maxRedirects;
        ++m_running;
        // The callback holds only a weak reference, so it can tell when this object is gone before
        // it touches any member.
        const std::weak_ptr<bool> alive = m_alive;
        m_requests[static_cast<size_t>(index)] =
            m_client.Get(request, [this, alive, index](const HttpAnswer& answer) {
                if (const auto living = alive.lock(); living && *living)
                    End(index, answer);
            });
        if (m_watchers.started)
            m_watchers.started(*this, symbol);
    }
}

void QuoteFetch::End(int index, const HttpAnswer& answer) {
    // A symbol ends once. A late answer must not lower m_running or raise m_ended a second time.
    if (m_results[index].outcome != FetchOutcome::Waiting)
        return;
    m_requests[static_cast<size_t>(index)] = 0;
    --m_running;
    using Ending = HttpAnswer::Ending;
    switch (answer.ending) {
    case Ending::TimedOut:
        return Close(index, FetchOutcome::TimedOut, answer.error);
    case Ending::TooLarge:
    case Ending::Cut:
        return Close(index, FetchOutcome::Unreadable, answer.error);
    case Ending::BadRedirect:
    case Ending::TooManyRedirects:
    case Ending::NoConnection:
        return Close(index, FetchOutcome::Refused, answer.error);
    case Ending::Cancelled:
        return Close(index, FetchOutcome::Cancelled, answer.error);
    case Ending::Answered:
        break;
    }
    // These two statuses are taken as the symbol being unknown to the source; any other status
    // outside 200 to 299, such as 500, counts as refused.
    if (answer.status == 404 || answer.status == 410)
        return Close(index, FetchOutcome::NotFound, QStringLiteral("HTTP %1").arg(answer.status));
    if (answer.status < 200 || answer.status >= 300)
        return Close(index, FetchOutcome::Refused, QStringLiteral("HTTP %1").arg(answer.status));
    // Its last line may be cut anywhere, a price's last digits too.
    if (answer.endedByClose && !answer.body.isEmpty() && !answer.body.endsWith('\n'))
        return Close(index, FetchOutcome::Unreadable,
                     QStringLiteral("the answer may be cut short: it gave no length and its last "
                                    "line is not ended"));
    SymbolFetch& result = m_results[index];
    const AnswerPrice read = m_reader(answer.body, result.symbol, m_source.answers);
    switch (read.result) {
    case AnswerPrice::Result::NoSuchSymbol:
        return Close(index, FetchOutcome::NotFound, read.problem);
    case AnswerPrice::Result::Unreadable:
        return Close(index, FetchOutcome::Unreadable, read.problem);
    case AnswerPrice::Result::Price:
        break;
    }
    // A price no record may carry is no price.
    if (read.price.raw() <= 0 || read.price > LargestRecordAmount)
        return Close(index, FetchOutcome::Unreadable,
                     QStringLiteral("the price is not above 0 or is too large"));
    result.price = read.price;
    // Only the result's date falls back to today. The lines keep a missing date, which the store
    // fills in by its own rule.
    result.date = read.date.isValid() ? read.date : m_today;
    result.lines = read.lines;
    // A reader may give a price without lines; one is made from it, since FetchedQuotes passes on
    // lines only.
    if (result.lines.isEmpty()) {
        QuoteLine line;
        line.price = read.price;
        line.date = read.date;
        result.lines.append(line);
    }
    // The store matches the database's spelling exactly.
    for (QuoteLine& line : result.lines)
        line.symbol = result.symbol;
    // Called last, because it tells the watchers at once and they may read the price, date and
    // lines.
    Close(index, FetchOutcome::Updated, QString());
}

void QuoteFetch::Close(int index, FetchOutcome outcome, const QString& detail) {
    SymbolFetch& result = m_results[index];
    result.outcome = outcome;
    result.detail = detail;
    ++m_ended;
    if (m_watchers.ended)
        m_watchers.ended(*this, index);
    // Already true when Cancel is closing the symbols, or when the watcher just called cancelled
    // the fetch. Returning here keeps finished from being reported twice.
    if (m_finished)
        return;
    if (m_ended == m_results.size()) {
        m_finished = true;
        if (m_watchers.finished)
            m_watchers.finished(*this);
        return;
    }
    StartNext();
}

void QuoteFetch::Cancel() {
    if (m_finished)
        return;
    // Marked first, so nothing more starts while they end.
    m_finished = true;
    // Symbols that never started are closed too, so none is left waiting. With one of five ended
    // and two running, two requests are cancelled, four symbols are closed and finished is called
    // once.
    for (int index = 0; index < m_results.size(); ++index) {
        if (m_results[index].outcome != FetchOutcome::Waiting)
            continue;
        if (const int id = m_requests[static_cast<size_t>(index)]; id != 0) {
            m_requests[static_cast<size_t>(index)] = 0;
            m_client.Cancel(id);
            --m_running;
        }
        Close(index, FetchOutcome::Cancelled, QStringLiteral("cancelled"));
    }
    if (m_watchers.finished)
        m_watchers.finished(*this);
}

// The source gives seconds and the client takes milliseconds, so 20 becomes 20000. The size and
// redirect limits keep their defaults.
FetchLimits FetchLimitsOf(const QuoteSource& source) {
    FetchLimits limits;
    limits.timeoutMs = source.timeoutSeconds * 1000;
    limits.concurrent = source.concurrent;
    return limits;
}

QString FetchOutcomeText(FetchOutcome outcome) {
    switch (outcome) {
    case FetchOutcome::Waiting:
        return QStringLiteral("waiting");
    case FetchOutcome::Updated:
        return QStringLiteral("updated");
    case FetchOutcome::NotFound:
        return QStringLiteral("not found");
    case FetchOutcome::Refused:
        return QStringLiteral("refused");
    case FetchOutcome::TimedOut:
        return QStringLiteral("timed out");
    case FetchOutcome::Unreadable:
        return QStringLiteral("unreadable answer");
    case FetchOutcome::Cancelled:
        return QStringLiteral("cancelled");
    }
    return QString();
}

QString SymbolFetchText(const SymbolFetch& fetch) {
    QString text = fetch.symbol + QLatin1Char(' ') + FetchOutcomeText(fetch.outcome);
    if (fetch.outcome == FetchOutcome::Updated)
        return text + QStringLiteral(": ") + ImportedPriceText(fetch.price).remove(u' ') +
               QStringLiteral(" of ") + fetch.date.toString(Qt::ISODate);
    // A cancelled symbol's detail would only repeat the outcome. Others read like "ABC not found
    // (HTTP 404)".
    if (!fetch.detail.isEmpty() && fetch.outcome != FetchOutcome::Cancelled)
        text += QStringLiteral(" (") + fetch.detail + QLatin1Char(')');
    return text;
}

QString FetchSummaryText(const QList<SymbolFetch>& results) {
    QStringList parts;
    for (const FetchOutcome outcome :
         {FetchOutcome::Updated, FetchOutcome::NotFound, FetchOutcome::Refused,
          FetchOutcome::TimedOut, FetchOutcome::Unreadable, FetchOutcome::Cancelled}) {
        const auto count = std::count_if(results.begin(), results.end(),
                                         [outcome](const auto& r) { return r.outcome == outcome; });
        // Outcomes with no symbols are left out except updated, so three prices and one timeout
        // give "3 updated, 1 timed out", and no success at all still begins with "0 updated".
        if (count > 0 || outcome == FetchOutcome::Updated)
            parts.append(QStringLiteral("%1 %2").arg(count).arg(FetchOutcomeText(outcome)));
    }
    return parts.join(QStringLiteral(", "));
}

QuoteFileReading FetchedQuotes(const QuoteFetch& fetch) {
    QuoteFileReading reading;
    reading.kind = fetch.Source().answers == QuoteAnswerKind::PriceHistory
                       ? QuoteFileKind::PriceHistory
                       : QuoteFileKind::PriceList;
    // Symbols without a price add no lines; the rest follow in the order they were asked for, not
    // the order of the answers.
    for (const SymbolFetch& result : fetch.Results())
        if (result.outcome == FetchOutcome::Updated)
            reading.lines += result.lines;
    return reading;
}

QStringList SymbolsToFetch(const SymbolTable& table) {
    QStringList symbols;
    QSet<QString> seen;
    // Records are numbered from 1. A symbol held by several records is asked for once, at its
    // first place; the comparison is exact, so "ABC" and "abc" are both fetched.
    for (int n = 1; n <= table.Count(); ++n) {
        const QString symbol = WithoutSurroundingBlanks(table.Read(n).Symbol);
        if (symbol.isEmpty() || seen.contains(symbol))
            continue;
        seen.insert(symbol);
        symbols.append(symbol);
    }
    return symbols;
}
