// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "core/message.h"
#include "core/window_figures.h"
#include "records/money.h"

struct HistoryPrice;
struct SymbolRecord;

// The figures of the price entry window, where a symbol's current price,
// reference prices, earnings, dividend and comment are kept by hand.

// A price as the window shows it: "$12.50", or without cents above 99999
// ("$150,000").
QString PriceText(Money price);

// NumberRecords: "There are  12 Different Investment Symbols On File".
QString SymbolsOnFileText(int count);
// A NameList item: three blanks and the trimmed symbol.
QString SymbolListItem(const QString& symbol);

// The derived labels: P/E ("N/A" without earnings), the yield ("NA" without
// a price; the first display of a symbol uses a wider picture), the price as a
// percentage of a reference price ("NA" when that is 0) and the date of the
// last update ("N/A" when never updated).
QString PERatioText(const SymbolRecord& record);
QString DividendYieldText(const SymbolRecord& record, bool firstShown = false);
QString PercentOfReferenceText(Money price, Money reference);
QString UpdateDateText(const SymbolRecord& record);

// Everything the window shows of a symbol held by holderCount open
// investments.
WindowFigures PriceEntryFigures(const SymbolRecord& record, int holderCount);

// The five numeric fields.
enum class PriceField { Price, High, Low, Earnings, Dividend };
// The control of a field: NCPrice, NHighprice, NLowPrice, NCPE, NCDiv.
QString PriceFieldName(PriceField field);

// What the user typed into a numeric field, read as a price is read in the
// record windows: "12.5", "$1,234.50", "3/8" and "12 3/8" (12.375). A blank
// ends the number unless a fraction follows it, so "1 500" is 1, never 1500;
// a leading "-" gives a negative amount; text that begins with no number
// reads 0. Nothing when the field was left empty, which keeps the stored
// value.
std::optional<Money> EnteredAmount(const QString& typed);

// Prices, reference prices and dividends are 0 or more; only earnings may
// be negative (a loss per share). The message for a field left holding a
// negative amount, nothing when the typed text may be stored.
std::optional<Message> NegativeAmountRefusal(PriceField field, const QString& typed);

// Leaving a numeric field with the typed text: the value goes into the
// record and the rules of the field follow (a new price raises the high and
// lowers the low, or sets a low of 0; a high is never below the price nor a
// low above it). An empty field, or one refused for a negative amount, keeps
// the stored value and shows it again. Returns the texts that change.
WindowFigures EnterPriceField(PriceField field, const QString& typed, SymbolRecord& record);

// The comment field's placeholder, shown for a blank comment.
inline const QString CommentPlaceholder = QStringLiteral("Enter Comment Here:");
// The comment stored for what the field holds: blank for the placeholder.
QString StoredComment(const QString& fieldText);

// Save: the reference prices follow the price once more and the symbol is
// stamped with today. Returns the texts that change.
WindowFigures StampSavedSymbol(SymbolRecord& record, const QDate& today);

// PriceHistory: the symbol's last prices the price history keeps, the
// latest first, one a line: "01/31/2024  $185.85  imported"; "None kept
// yet" without any.
inline constexpr int LastPricesShown = 5;
QString LastPricesText(const QList<HistoryPrice>& prices);

// The symbol or an investment could not be stored.
Message PriceStoreFailedMessage(const QString& problem);
