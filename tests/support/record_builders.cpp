#include "record_builders.h"

InvestmentRecord TestInvestment(const QString& name, float shares, QDate buy, double buyPrice,
                                double buyCommission, QDate sell, double sellPrice,
                                double sellCommission, double currentPrice) {
    InvestmentRecord r;
    r.Name = name;
    r.Shares = shares;
    if (buy.isValid()) {
        r.BuyYear = static_cast<qint16>(buy.year());
        r.BuyMonth = static_cast<qint16>(buy.month());
        r.BuyDay = static_cast<qint16>(buy.day());
    }
    r.BuyPrice = Money::fromReal(buyPrice);
    r.BuyCommission = Money::fromReal(buyCommission);
    if (sell.isValid()) {
        r.SellYear = static_cast<qint16>(sell.year());
        r.SellMonth = static_cast<qint16>(sell.month());
        r.SellDay = static_cast<qint16>(sell.day());
    }
    r.SellPrice = Money::fromReal(sellPrice);
    r.SellCommission = Money::fromReal(sellCommission);
    r.CurrentPrice = Money::fromReal(currentPrice);
    r.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    return r;
}
