// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/message.h"

// The texts and messages of Update Prices Online (CPFetch).

inline constexpr char PriceFetchCaption[] = "Update Prices Online";

// No source is set up in the home's QuoteSources.ini (path), or none there
// can be used (problems, one a line, may be empty).
Message NoQuoteSourceMessage(const QString& path, const QString& problems);
// The source cannot be asked: its key could not be read, or it has none.
Message QuoteKeyMessage(const QString& problem);
// The program's network client could not be loaded (a broken installation).
Message FetchUnavailableMessage();

// "Fetching IBM (3 of 20 done)".
QString FetchingText(const QString& symbol, int ended, int count);
// Before a fetch: "20 symbols to fetch from Daily".
QString SymbolsToFetchText(int count, const QString& sourceName);
// After it: the counts, and what became of the files.
QString FetchStoredText(int recordsUpdated);
inline constexpr char FetchNothingStoredText[] = "Nothing was fetched: no price was changed";
inline constexpr char FetchCancelledText[] = "Cancelled: no price was changed";
