// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "pricing/quote_file.h"
#include "pricing/quote_source.h"
#include "records/money.h"
#include "system/http_client.h"

class SymbolTable;
struct FetchLimits;

// What became of one symbol's request.
enum class FetchOutcome {
    Waiting,    // not ended yet
    Updated,    // a price (and its date) came
    NotFound,   // the source does not know the symbol (404, 410, or no line of it)
    Refused,    // the source or the network would not answer it (an error status,
                // no connection, a redirect that may not be followed)
    TimedOut,   // no whole answer within the request's time
    Unreadable, // an answer came that gives no price (malformed, cut, too large)
    Cancelled,  // the fetch was cancelled before it ended
};

struct SymbolFetch {
    QString symbol; // the database's symbol, trimmed
    FetchOutcome outcome = FetchOutcome::Waiting;
    Money price;    // Updated only
    QDate date;     // Updated only: the date the answer gives, else the day of the fetch
    QString detail; // what went wrong, in a few words; never the key
    // Updated only: the answer's priced lines for the symbol, spelt as the
    // database spells it: the current price's line, and a history's older
    // lines (historyOnly) for the price history.
    QList<QuoteLine> lines;

    bool operator==(const SymbolFetch&) const = default;
};

// What an answer's body says of a symbol, as the price files' readers read
// it: a price (with the date the answer gives it, invalid when it gives none),
// no line of the symbol, or why the body gives no price.
struct AnswerPrice {
    enum class Result { Price, NoSuchSymbol, Unreadable };
    Result result = Result::Unreadable;
    Money price;
    QDate date;
    QString problem;
    // For a price: the lines as SymbolFetch::lines holds them; a reader
    // that gives none stands for one line of the price and date.
    QList<QuoteLine> lines = {};
};
using QuoteAnswerReader =
    std::function<AnswerPrice(const QByteArray& body, const QString& symbol, QuoteAnswerKind kind)>;
// The program's reader, with the readers of the CSV price files
// (pricing/price_csv_reader.h): the answer must be of the kind the source
// says. A price list's line of the symbol (its letter case aside) gives the
// price; a price history's latest line does, its other lines going with it.
AnswerPrice ReadQuoteAnswer(const QByteArray& body, const QString& symbol, QuoteAnswerKind kind);

struct FetchLimits {
    int concurrent = 6; // requests in flight at once
    int timeoutMs = 15000;
    qint64 maxBytes = 4 * 1024 * 1024;
    int maxRedirects = 5;
};

// The limits a source's settings give; the size and redirect limits are
// the program's.
FetchLimits FetchLimitsOf(const QuoteSource& source);

// One fetch of the latest price of each symbol from a source: requests run
// several at once, each within its time and size, and end in an outcome per
// symbol. It only reads the network; storing what it got is the caller's
// (FetchedQuotes, then the price store). It runs in the event loop and never blocks it.
class QuoteFetch {
public:
    struct Watchers {
        // A request has begun for symbol (the progress line's "fetching").
        std::function<void(const QuoteFetch&, const QString& symbol)> started = {};
        // Result(index) has ended.
        std::function<void(const QuoteFetch&, int index)> ended = {};
        // Every symbol has ended (or the fetch was cancelled).
        std::function<void(const QuoteFetch&)> finished = {};
    };

    QuoteFetch(HttpClient& client, QuoteSource source, QString key, const QStringList& symbols,
               const QDate& today, FetchLimits limits = {},
               QuoteAnswerReader reader = ReadQuoteAnswer);
    ~QuoteFetch();
    QuoteFetch(const QuoteFetch&) = delete;
    QuoteFetch& operator=(const QuoteFetch&) = delete;

    void Watch(Watchers watchers) { m_watchers = std::move(watchers); }
    // Starts the first requests; the rest follow as they end.
    void Start();
    // Ends every request still running and every one not begun as
    // Cancelled; finished is told at once.
    void Cancel();

    bool Finished() const { return m_finished; }
    int Count() const { return static_cast<int>(m_results.size()); }
    int Ended() const { return m_ended; }
    const QList<SymbolFetch>& Results() const { return m_results; }
    const QuoteSource& Source() const { return m_source; }

private:
    void StartNext();
    void End(int index, const HttpAnswer& answer);
    void Close(int index, FetchOutcome outcome, const QString& detail);

    HttpClient& m_client;
    QuoteSource m_source;
    QString m_key;
    QDate m_today;
    FetchLimits m_limits;
    QuoteAnswerReader m_reader;
    Watchers m_watchers;
    QList<SymbolFetch> m_results;
    std::vector<int> m_requests; // the client's number of each result's request, 0 when none runs
    int m_next = 0;
    int m_running = 0;
    int m_ended = 0;
    bool m_started = false;
    bool m_finished = false;
    // Set while the fetch lives: callbacks the client queued before it went
    // find it gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The words of an outcome for the lists: "updated", "not found", "refused",
// "timed out", "unreadable answer", "cancelled".
QString FetchOutcomeText(FetchOutcome outcome);
// One symbol's line: "IBM updated: $45.25 of 2027-01-02", "KO not found (404)".
QString SymbolFetchText(const SymbolFetch& fetch);

// The counts of a fetch's outcomes: "3 updated, 1 not found, ...", only those
// that occurred.
QString FetchSummaryText(const QList<SymbolFetch>& results);

// The prices a fetch got, as one reading for the price store
// (pricing/price_store.h): the lines of every updated symbol.
QuoteFileReading FetchedQuotes(const QuoteFetch& fetch);

// The symbols of the database to fetch: each once, trimmed, in record order.
QStringList SymbolsToFetch(const SymbolTable& table);
