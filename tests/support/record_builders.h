// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "records/investment_record.h"

// The fields of a test investment by name, the rest left at zero:
//   TestInvestment({.name = u"Open Co"_s, .shares = 100, .buy = QDate(1993, 3, 15),
//                   .buyPrice = 10, .buyCommission = 5})
// A null date is "not set", so the dates given decide what kind of record it
// is. The format marker is set unless told otherwise. (Every member has an
// initialiser, so leaving one out is no warning.)
struct InvestmentFields {
    QString name = {};
    float shares = 0;
    QDate buy = {};
    double buyPrice = 0;
    double buyCommission = 0;
    QDate sell = {};
    double sellPrice = 0;
    double sellCommission = 0;
    double currentPrice = 0;
    QString recordType = {};
    QString comment = {};
    qint16 formatMarker = InvestmentRecord::CurrentFormatMarker;
};

InvestmentRecord TestInvestment(const InvestmentFields& fields);

// An investment of the pricing tests: 10 shares bought at 10 on 15 March
// 1993 carrying a symbol; sold at 12 on 1 May 1993 when sold is true.
InvestmentRecord SymbolHolding(const QString& name, const QString& symbol, bool sold = false);

// The printed listing's fixture: NumberedInvestments(count) with every third
// one (records 1, 4, 7, ...) sold on 1 December 1993 at 13.50 less 9.95, so
// a listing has profits and current records.
QList<InvestmentRecord> EveryThirdSold(int count);

// A closed record of 10 shares bought at 100 on 4 January 1993 and sold at
// 100 + profit / 10 on 1 June 1993, without commissions.
InvestmentRecord ClosedWithProfit(const QString& name, double profit);

// The one-line form of the figures tables: "Acme Widgets" with its shares,
// the purchase (date, price, commission), the sale (date, price, commission)
// and the current price.
InvestmentRecord AcmeTrade(float shares, QDate buy, double buyPrice, double buyCommission,
                           QDate sell, double sellPrice, double sellCommission,
                           double currentPrice = 0);

// An amount as the tests write it.
inline Money M(double amount) {
    return Money::fromReal(amount);
}

// Investment n of a file of plain records: "Investment n", 10 x n shares of
// type "STK" bought at 12.375 on the n-th day from 1 March 1993; without the
// format marker when marked is false.
InvestmentRecord NumberedInvestment(int n, bool marked = true);
// Investments 1 to count.
QList<InvestmentRecord> NumberedInvestments(int count, bool marked = true);

// The records as a data file holds them.
QByteArray DataFileBytes(const QList<InvestmentRecord>& records);
// DataFileBytes(NumberedInvestments(count, marked)).
QByteArray NumberedRecords(int count, bool marked = true);
// A symbol database of new records for the symbols, in order.
QByteArray SymbolDatabaseBytes(const QStringList& symbols);
