#include "export_formats.h"

#include <algorithm>

#include "app/command_line.h"
#include "core/blank_trimming.h"
#include "records/day_numbers.h"
#include "records/income_figures.h"
#include "records/investment_terms.h"

namespace {

QByteArray Line(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted.append(CsvField(field));
    return quoted.join(QLatin1Char(',')).toUtf8() + '\n';
}

QDate DateOf(int year, int month, int day) {
    const QDate date(year, month, day);
    return year > 0 && date.isValid() ? date : QDate();
}

QString IsoText(const QDate& date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString KindText(RecordKind kind) {
    switch (kind) {
    case RecordKind::Open:
        return QStringLiteral("Purchase");
    case RecordKind::ShortSale:
        return QStringLiteral("Short sale");
    case RecordKind::Complete:
        return QStringLiteral("Complete");
    case RecordKind::Invalid:
        break;
    }
    return {};
}

// A fraction as a percentage with two decimals: 0.0125 -> "1.25".
QString PercentText(double fraction) {
    return QString::number(fraction * 100, 'f', 2);
}

} // namespace

QByteArray SpreadsheetCsvHeader() {
    return QByteArrayLiteral(
        "Record,Name,Kind,Shares,Bought,BuyPrice,BuyFees,Sold,SellPrice,SellFees,Symbol,"
        "CurrentPrice,PriceDate,DividendYieldPercent,PERatio,Type,Cost,Proceeds,ProfitLoss,"
        "ProfitPercent,DaysHeld,Comment\n");
}

QByteArray SpreadsheetCsvLine(int number, const InvestmentRecord& r, const QDate& today) {
    const InvestmentTerms terms = TermsOf(r, DayNumber(today));
    const bool bought = r.BuyYear > 0;
    const bool sold = r.SellYear > 0;
    const bool complete = terms.kind == RecordKind::Complete;
    return Line({QString::number(number),
                 WithoutTrailingBlanks(r.Name),
                 KindText(terms.kind),
                 Real32CsvText(r.Shares),
                 IsoText(DateOf(r.BuyYear, r.BuyMonth, r.BuyDay)),
                 bought ? MoneyCsvText(r.BuyPrice) : QString(),
                 bought ? MoneyCsvText(r.BuyCommission) : QString(),
                 IsoText(DateOf(r.SellYear, r.SellMonth, r.SellDay)),
                 sold ? MoneyCsvText(r.SellPrice) : QString(),
                 sold ? MoneyCsvText(r.SellCommission) : QString(),
                 r.Symbol.trimmed(),
                 MoneyCsvText(r.CurrentPrice),
                 IsoText(DateOf(r.PriceYear, r.PriceMonth, r.PriceDay)),
                 PercentText(r.DividendYield.toReal()),
                 Real32CsvText(r.PERatio),
                 WithoutTrailingBlanks(r.RecordType),
                 bought ? MoneyCsvText(terms.cost) : QString(),
                 sold ? MoneyCsvText(terms.proceeds) : QString(),
                 complete ? MoneyCsvText(terms.profit) : QString(),
                 complete ? PercentText(terms.percentOnCost) : QString(),
                 terms.kind == RecordKind::Invalid ? QString() : QString::number(terms.daysHeld),
                 WithoutTrailingBlanks(r.Comment)});
}

QByteArray TransactionsCsvHeader() {
    return QByteArrayLiteral("Date,Type,Security,Symbol,Shares,Price,Fees,Amount,Record\n");
}

QList<Transaction> TransactionsOf(int number, const InvestmentRecord& r) {
    const QString name = WithoutTrailingBlanks(r.Name);
    const QString symbol = r.Symbol.trimmed();
    auto transaction = [&](const QDate& date, const QString& type, Money price, Money fees,
                           Money amount) {
        return Transaction{
            date, type, number,
            Line({IsoText(date), type, name, symbol, Real32CsvText(r.Shares), MoneyCsvText(price),
                  MoneyCsvText(fees), MoneyCsvText(amount), QString::number(number)})};
    };
    const QDate boughtOn = DateOf(r.BuyYear, r.BuyMonth, r.BuyDay);
    const QDate soldOn = DateOf(r.SellYear, r.SellMonth, r.SellDay);
    const bool bought = r.BuyYear > 0;
    const bool sold = r.SellYear > 0;
    // A purchase costs the shares and the fees; a sale brings the shares
    // less the fees: the windows' own figures.
    const InvestmentTerms terms = TermsOf(r, 0);
    const Money cost = terms.cost;
    const Money proceeds = terms.proceeds;
    const bool delivery = r.BuyPrice.isZero() && r.BuyCommission.isZero();
    // Sold before it was bought: a short sale, covered by the purchase.
    const bool covered =
        bought && sold && soldOn.isValid() && boughtOn.isValid() && soldOn < boughtOn;

    QList<Transaction> list;
    if (bought && sold && covered) {
        list.append(transaction(soldOn, QStringLiteral("Short sell"), r.SellPrice, r.SellCommission,
                                proceeds));
        list.append(transaction(boughtOn, QStringLiteral("Buy to cover"), r.BuyPrice,
                                r.BuyCommission, cost));
        return list;
    }
    if (bought)
        list.append(transaction(
            boughtOn, delivery ? QStringLiteral("Delivery (inbound)") : QStringLiteral("Buy"),
            r.BuyPrice, r.BuyCommission, cost));
    if (sold)
        list.append(transaction(soldOn,
                                bought ? QStringLiteral("Sell") : QStringLiteral("Short sell"),
                                r.SellPrice, r.SellCommission, proceeds));
    return list;
}

void SortTransactions(QList<Transaction>& transactions) {
    std::stable_sort(transactions.begin(), transactions.end(),
                     [](const Transaction& a, const Transaction& b) {
                         if (a.date.isValid() != b.date.isValid())
                             return a.date.isValid();
                         return a.date < b.date;
                     });
}

QByteArray SpreadsheetIncomeHeader() {
    return QByteArrayLiteral("Income,TaxWithheld,ReturnOfCapital");
}

QByteArray WithIncomeColumns(const QByteArray& line, const IncomeTotals* totals) {
    QByteArray with = line.endsWith('\n') ? line.chopped(1) : line;
    with += ',';
    if (totals)
        with += QStringList{MoneyCsvText(totals->income), MoneyCsvText(totals->taxWithheld),
                            MoneyCsvText(totals->returnOfCapital)}
                    .join(QLatin1Char(','))
                    .toUtf8();
    else
        with += ",,";
    return with + '\n';
}

QByteArray SpreadsheetIncomeOnlyLine(const QString& security, const QString& symbol,
                                     const IncomeTotals& totals) {
    // As many fields as a record's line: the name, the kind and the symbol.
    const qsizetype fields = SpreadsheetCsvHeader().count(',') + 1;
    QStringList line(fields);
    line[1] = security;
    line[2] = QStringLiteral("Income only");
    line[10] = symbol;
    return WithIncomeColumns(Line(line), &totals);
}

Transaction IncomeTransaction(const IncomeEntry& e) {
    QString type;
    switch (e.kind) {
    case IncomeKind::CashDividend:
        type = QStringLiteral("Dividend");
        break;
    case IncomeKind::Interest:
        type = QStringLiteral("Interest");
        break;
    case IncomeKind::ReturnOfCapital:
        type = QStringLiteral("Return of capital");
        break;
    case IncomeKind::Other:
        type = QStringLiteral("Other income");
        break;
    }
    const QStringList texts = {
        IsoText(e.date), CsvField(type), CsvField(e.security),        CsvField(e.symbol),
        QString(),       QString(),      MoneyCsvText(e.taxWithheld), MoneyCsvText(ReceivedOf(e)),
        QString()};
    return Transaction{e.date, type, 0, texts.join(QLatin1Char(',')).toUtf8() + '\n'};
}
