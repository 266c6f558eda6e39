#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>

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

// One purchase or sale of a record.
struct Transaction {
    QDate date;   // null when the record's date is not on the calendar
    QString type; // Buy, Sell, Short sell, Buy to cover, Delivery (inbound)
    int record = 0;
    QByteArray line; // the CSV line
};
QByteArray TransactionsCsvHeader();
// The record's transactions: a purchase, a sale, or both; a short sale
// covered later gives "Short sell" then "Buy to cover"; shares received as
// a dividend (bought at no price and no fee) are a "Delivery (inbound)".
QList<Transaction> TransactionsOf(int number, const InvestmentRecord& record);
// In date order, records in file order on the same day; undated ones last.
void SortTransactions(QList<Transaction>& transactions);

// Income in the two exports. A spreadsheet with income ends each line in
// three more columns, filled on the first record of each security with all
// its income (so a column's sum is the portfolio's), and lists the
// securities whose records are all gone after the records, one line each
// (Kind "Income only"). A transactions file lists each entry as a line of
// its own: Type "Dividend", "Interest", "Return of capital" or "Other
// income", Fees the tax withheld and Amount what was received, the amount
// less the tax (as a sale's Amount is its proceeds less its fees), and no
// record.
QByteArray SpreadsheetIncomeHeader();
struct IncomeTotals;
// The line (ending in its line feed) with the income columns; nothing in
// them without totals.
QByteArray WithIncomeColumns(const QByteArray& line, const IncomeTotals* totals);
QByteArray SpreadsheetIncomeOnlyLine(const QString& security, const QString& symbol,
                                     const IncomeTotals& totals);
Transaction IncomeTransaction(const IncomeEntry& entry);
