#pragma once

#include <QDate>
#include <QString>

#include "records/investment_record.h"

// An investment for a test, with the format marker set; a null date is
// "not set", so the dates given decide what kind of record it is.
InvestmentRecord TestInvestment(const QString& name, float shares, QDate buy, double buyPrice,
                                double buyCommission, QDate sell, double sellPrice,
                                double sellCommission, double currentPrice = 0);
