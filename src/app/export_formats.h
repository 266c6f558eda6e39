// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "records/income_entry.h"
#include "records/investment_record.h"

// The two exports for use outside the program, beside the byte-faithful
// one: a spreadsheet of the records with ISO dates, plain numbers and the
// figures the windows show, and a list of transactions in date order in the
// shape portfolio trackers import. Numbers have a "." decimal point and no
// thousands separators; a date the calendar does not know is left empty.

QByteArray SpreadsheetCsvHeader();
// today counts the days of an open investment or short sale.
QByteArray SpreadsheetCsvLine(int number, const InvestmentRecord& record, const QDate& today);

// The transaction types, as the trackers' CSV importers name them.
inline const QString BuyType = QStringLiteral("Buy");
inline const QString SellType = QStringLiteral("Sell");
inline const QString DeliveryType = QStringLiteral("Delivery (Inbound)");
inline const QString DividendType = QStringLiteral("Dividend");

// One purchase or sale of a record.
struct Transaction {
    QDate date;   // null when the record's date is not on the calendar
    QString type; // BuyType, SellType, DeliveryType, DividendType
    int record = 0;
    QByteArray line; // the CSV line
};
// Date, Type, Security Name, Ticker Symbol, Shares, Value (the cash amount:
// a purchase's cost with its fees, a sale's proceeds less its fees), Fees,
// Note: the names the trackers' importers match without remapping.
QByteArray TransactionsCsvHeader();

// The Note of a record's lines: "Tallyport record 12: Complete". The import
// pairs the lines of one record by it, so a file exported here comes back
// as the records it was written from.
QString TransactionNote(int number, RecordKind kind);
// The record number a Note names, or 0.
int RecordNumberOfNote(const QString& note);

// The ticker of each security by its name, so that every line of one
// security carries the same one: the symbol of a record of that name (closed
// records carry none once their symbol is removed), one the symbol database
// knows before one it does not, a later record's before an earlier's.
using TickerTable = QHash<QString, QString>;
TickerTable TickersOf(const QList<InvestmentRecord>& records, const QSet<QString>& knownSymbols);

// The record's transactions: a purchase, a sale, or both. A short sale is
// written as the pair the importers know: a Sell on the day of the sale and,
// once covered, a Buy on the day of the cover (no importer knows a short
// sale; they book the Sell against no holding as a short position). Shares
// received as a dividend (bought at no price and no fee) are a Delivery
// (Inbound).
QList<Transaction> TransactionsOf(int number, const InvestmentRecord& record,
                                  const QString& ticker);
// In date order, records in file order on the same day; undated ones last.
void SortTransactions(QList<Transaction>& transactions);

// Income in the two exports. A spreadsheet with income ends each line in
// three more columns, filled on the first record of each security with all
// its income (so a column's sum is the portfolio's), and lists the
// securities whose records are all gone after the records, one line each
// (Kind "Income only").
QByteArray SpreadsheetIncomeHeader();
struct IncomeTotals;
// The line (ending in its line feed) with the income columns; nothing in
// them without totals.
QByteArray WithIncomeColumns(const QByteArray& line, const IncomeTotals* totals);
QByteArray SpreadsheetIncomeOnlyLine(const QString& security, const QString& symbol,
                                     const IncomeTotals& totals);
// The transactions file's lines of the income entries, one each: Type
// "Dividend" (a cash dividend), "Interest", "Return of capital" or "Other
// income"; no shares; Value what was received, the amount less the tax
// withheld (as a sale's Value is its proceeds less its fees), and Fees the
// tax; Note "Tallyport income" and the entry's note. The ticker is the
// entry's symbol, else the one the records of its security carry.
QList<Transaction> IncomeTransactionsOf(const std::vector<IncomeEntry>& income,
                                        const TickerTable& tickers);
// Gives the securities whose records carry no symbol the symbol their income
// was entered with, so their trades and their income share one ticker.
void AddIncomeTickers(TickerTable& tickers, const QList<InvestmentRecord>& records,
                      const std::vector<IncomeEntry>& income);
