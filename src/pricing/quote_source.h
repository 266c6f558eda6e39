// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/file_result.h"

// A quote source the user sets up: where the latest price of a symbol is
// fetched from, and what its answer is. The program knows none of its own.
//
// The sources are a text file in the program's home, QuoteSources.ini:
//
//   [Name of the source]
//   url = https://quotes.example/history/{symbol}.csv?to={date}&token={key}
//   answers = history
//
// "answers" is "list" (a price list: a header naming Symbol and Price or
// Close, one line a symbol) or "history" (one security's daily prices, Date,
// Open, High, Low, Close, Volume; its latest close is the price).
// "timeout = S" gives each request S seconds, "requests = N" lets N run at
// once (for a source that refuses more). In the
// address {symbol} is the symbol, {date} today as yyyy-MM-dd and {key} the
// source's access key, each percent-encoded. The keys are in a file of their
// own, QuoteKeys.ini in the home, "Name = key" a line, which must be readable
// by its owner alone (mode 0600): the sources file can be shown and copied,
// the key never.

enum class QuoteAnswerKind { PriceList, PriceHistory };

struct QuoteSource {
    QString name;
    QString urlTemplate;
    QuoteAnswerKind answers = QuoteAnswerKind::PriceList;
    int timeoutSeconds = 15; // "timeout = S", 1 to 300: each request's time
    int concurrent = 6;      // "requests = N", 1 to 16: requests in flight at once

    bool NeedsKey() const { return urlTemplate.contains(QLatin1String("{key}")); }
    bool operator==(const QuoteSource&) const = default;
};

inline constexpr char QuoteSourcesFileName[] = "QuoteSources.ini";
inline constexpr char QuoteKeysFileName[] = "QuoteKeys.ini";
QString QuoteSourcesPath(const QString& homeDir);
QString QuoteKeysPath(const QString& homeDir);

struct QuoteSourceList {
    QList<QuoteSource> sources; // in the file's order; only those without a problem
    QStringList problems;       // "line N: ..." for each source or line left out
};

// The sources of a sources file's text (UTF-8). Blank lines and lines
// beginning with # or ; are comments. A source without a usable address
// (QuoteTemplateProblem) or answer kind is left out with its problem; so is
// a second source of the same name.
QuoteSourceList ReadQuoteSources(const QByteArray& text);
// The file in the home; no file gives no sources and no problem.
FileResult ReadQuoteSourcesFile(const QString& homeDir, QuoteSourceList& list);

// The source named (exactly), or the first when name is empty; nothing when
// there is none of that name.
const QuoteSource* ChooseQuoteSource(const QuoteSourceList& list, const QString& name);

// Why a URL template cannot be used, or an empty text: it must be an http or
// https address with a host, {symbol} must appear, only {symbol}, {date} and
// {key} may, and none in the scheme, host or port, so that nothing a symbol
// holds can send the request elsewhere.
QString QuoteTemplateProblem(const QString& urlTemplate);

// The key of the source from the keys file, into key (empty when the file
// or the source's line is missing). The file is refused, unread, when
// anyone but its owner may read or write it, when it is not the user's own,
// or when it is not a plain file (a link, say).
FileResult ReadQuoteKey(const QString& homeDir, const QString& sourceName, QString& key);

// The address of one symbol's request: the template with each placeholder
// replaced by its value percent-encoded (every character but letters,
// digits, "-", ".", "_" and "~"), so a symbol stays within its own part of
// the address. shown is the same with the key left out ("{key}"), for the
// window, the output and any log. A symbol that is empty or only dots (a
// path step of its own) gives a problem and no address.
struct QuoteAddress {
    QUrl url;
    QString shown;
    QString problem;
};
QuoteAddress QuoteAddressOf(const QuoteSource& source, const QString& symbol, const QDate& date,
                            const QString& key);

// The source's address with no symbol filled in and the key left out.
QString ShownTemplate(const QuoteSource& source);
