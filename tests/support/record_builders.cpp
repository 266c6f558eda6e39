// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_builders.h"

#include "pricing/symbol_database.h"
#include "records/money.h"

namespace {

// Builds investment records for tests and encodes lists of them, or of symbols, into the bytes of
// a file. The single-record builders go through TestInvestment, which copies named fields into a
// record; the list builders number their records from there. SetDate writes nothing for an invalid
// date, so a purchase or sale left out keeps the date parts a new record starts with.
void SetDate(QDate date, qint16& year, qint16& month, qint16& day) {
    if (!date.isValid())
        return;
    year = static_cast<qint16>(date.year());
    month = static_cast<qint16>(date.month());
    day = static_cast<qint16>(date.day());
}

} // namespace

// Amounts are given as doubles and become Money here. The symbol is not among the fields, so a
// caller that needs one sets it on the result.
InvestmentRecord TestInvestment(const InvestmentFields& fields) {
    InvestmentRecord r;
    r.Name = fields.name;
    r.Shares = fields.shares;
    SetDate(fields.buy, r.BuyYear, r.BuyMonth, r.BuyDay);
    r.BuyPrice = Money::fromReal(fields.buyPrice);
    r.BuyCommission = Money::fromReal(fields.buyCommission);
    SetDate(fields.sell, r.SellYear, r.SellMonth, r.SellDay);
    r.SellPrice = Money::fromReal(fields.sellPrice);
    r.SellCommission = Money::fromReal(fields.sellCommission);
    r.CurrentPrice = Money::fromReal(fields.currentPrice);
    r.RecordType = fields.recordType;
    r.Comment = fields.comment;
    r.FormatMarker = fields.formatMarker;
    return r;
}

// Investment 1 is 10 shares bought on 1 March 1993; investment 32 is 320 shares bought on 1 April,
// as addDays carries over the month's end.
InvestmentRecord NumberedInvestment(int n, bool marked) {
    return TestInvestment(
        {.name = QStringLiteral("Investment %1").arg(n),
         .shares = 10.0f * static_cast<float>(n),
         .buy = QDate(1993, 3, 1).addDays(n - 1),
         .buyPrice = 12.375,
         .recordType = QStringLiteral("STK"),
         .formatMarker = marked ? InvestmentRecord::CurrentFormatMarker : qint16(0)});
}

QList<InvestmentRecord> NumberedInvestments(int count, bool marked) {
    QList<InvestmentRecord> records;
    for (int n = 1; n <= count; ++n)
        records.append(NumberedInvestment(n, marked));
    return records;
}

// The encoded records follow one another in list order with nothing between them; an empty list
// gives no bytes.
QByteArray DataFileBytes(const QList<InvestmentRecord>& records) {
    QByteArray bytes;
    for (const InvestmentRecord& record : records)
        bytes += EncodeInvestmentRecord(record);
    return bytes;
}

QByteArray SymbolDatabaseBytes(const QStringList& symbols) {
    QByteArray bytes;
    for (const QString& symbol : symbols)
        bytes += EncodeSymbolRecord(NewSymbolRecord(symbol));
    return bytes;
}

QByteArray NumberedRecords(int count, bool marked) {
    return DataFileBytes(NumberedInvestments(count, marked));
}

// A null sell date leaves the sale unset, so the same form serves for an open record. The record
// type stays empty and the format marker keeps its default.
InvestmentRecord AcmeTrade(float shares, QDate buy, double buyPrice, double buyCommission,
                           QDate sell, double sellPrice, double sellCommission,
                           double currentPrice) {
    return TestInvestment({.name = QStringLiteral("Acme Widgets"),
                           .shares = shares,
                           .buy = buy,
                           .buyPrice = buyPrice,
                           .buyCommission = buyCommission,
                           .sell = sell,
                           .sellPrice = sellPrice,
                           .sellCommission = sellCommission,
                           .currentPrice = currentPrice});
}

InvestmentRecord SymbolHolding(const QString& name, const QString& symbol, bool sold) {
    InvestmentRecord record = TestInvestment({.name = name,
                                              .shares = 10,
                                              .buy = QDate(1993, 3, 15),
                                              .buyPrice = 10,
                                              .sell = sold ? QDate(1993, 5, 1) : QDate(),
                                              .sellPrice = sold ? 12.0 : 0.0});
    record.Symbol = symbol;
    return record;
}

QList<InvestmentRecord> EveryThirdSold(int count) {
    QList<InvestmentRecord> records = NumberedInvestments(count);
    // n is an index from 0, so with a count of 7 the indexes 0, 3 and 6 sell investments 1, 4 and
    // 7. Purchases move on a day per record: investment 274 is bought on 29 November, but 277 on 2
    // December, after the sale date, so keep the count below 277.
    for (int n = 0; n < count; n += 3) {
        records[n].SellYear = 1993;
        records[n].SellMonth = 12;
        records[n].SellDay = 1;
        records[n].SellPrice = M(13.5);
        records[n].SellCommission = M(9.95);
    }
    return records;
}

// The profit is spread over the 10 shares: 50 gives a sale at 105, and 10 x 5 is 50 again. A
// negative profit gives a sale below 100, and so a loss.
InvestmentRecord ClosedWithProfit(const QString& name, double profit) {
    return TestInvestment({.name = name,
                           .shares = 10,
                           .buy = QDate(1993, 1, 4),
                           .buyPrice = 100,
                           .sell = QDate(1993, 6, 1),
                           .sellPrice = 100 + profit / 10});
}
