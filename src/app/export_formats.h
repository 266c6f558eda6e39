#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>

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
