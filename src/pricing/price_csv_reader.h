// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

#include "pricing/quote_file.h"
#include "records/money.h"

// The price files of today's sources, read window-free into the same
// QuoteFileReading the old quote files give, so the import (and a quote
// source's answer) runs on them unchanged:
//
// - a price list (QuoteFileKind::PriceList), as a spreadsheet or a broker's
//   export writes it: a header line naming the columns, at least Symbol (or
//   Ticker) and Price (or Close, Last, Last Price, Current Price), optionally
//   Date, High and Low; then one line a symbol;
// - a price history of one security (QuoteFileKind::PriceHistory), as free
//   price sites give it for download: Date, Open, High, Low, Close (or
//   Close/Last, Price, Last; Adj Close, Volume and others are ignored),
//   newest or oldest first: a Date column and no Symbol column. Its
//   symbol is not in the file: it comes from the file's name or the user.
//   The line of the latest date gives the current price and its date;
//   every other priced line is historyOnly.
//
// Cells are separated by commas or semicolons (whichever the header holds
// more of), and may be quoted with '"'. Column names are compared without
// regard to case or surrounding blanks. A price is a plain decimal number
// above 0 ("45.25", "$45.25", "1,234.50" in quotes, "45,25" in a semicolon
// file); a date is ISO (2024-01-31, a time after it ignored), 2024/01/31,
// 01/31/2024, 31.01.2024, 20240131, or with an English month name (Jan 31,
// 2024; 31 Jan 2024; 31-Jan-2024).

// The kind of file the lines are: a CSV header as above on one of the first
// 10 lines that are not blank (the lines before it are no data) gives PriceList (a Symbol column)
// or PriceHistory (a Date column and no Symbol column); any other file is one of the old kinds, by
// their header search (ReadQuoteLines).
QuoteFileKind DetectQuoteFileKind(const QStringList& lines);

// Reads a file of any kind: the CSV kinds as above, the old kinds with
// ReadQuoteLines. historySymbol is the symbol of a price history (as the
// database spells it); without one every line of a history is skipped with
// NoSymbol. Lines of a CSV kind have no line limit; a blank line is skipped
// with NoSymbol, a line whose price cell does not read with NoPrice, one
// whose date cell is not empty but does not read as a date with NoDate. The
// header line itself is not a data line.
QuoteFileReading ReadPriceFileLines(const QStringList& lines, const QString& historySymbol = {});

// The symbol a price history's file name gives: the name without its folder,
// up to its first '.', '_' or blank, in upper case, when that is 1 to 6
// letters, digits, '-' or '^' ("AAPL.csv", "msft_us_d.csv"); otherwise an
// empty text, and the symbol must be asked for.
QString HistorySymbolOfFileName(const QString& path);

// The text of a CSV price cell as a price; nothing when it is not one above 0
// or is beyond the largest amount a record may carry. decimalComma reads
// "45,25" as 45.25 and "1.234,50" as 1234.5 (the cells of a semicolon file);
// a cell without a comma keeps its point even so ("182.46").
std::optional<Money> CsvPrice(const QString& cell, bool decimalComma = false);
// The text of a CSV date cell as a date; an invalid date when it is none of
// the forms above.
QDate CsvDate(const QString& cell);
