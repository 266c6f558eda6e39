// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_formats.h"

#include <QRegularExpression>

#include <algorithm>

#include "core/blank_trimming.h"
#include "core/csv_cells.h"
#include "records/day_numbers.h"
#include "records/income_figures.h"
#include "records/investment_terms.h"

namespace {

// Turns the three stored parts into a date, or a null date when they do not form one. A side that
// has not happened is stored as 0, 0, 0 and gives a null date, as does 30 February. The year is
// tested separately because QDate accepts negative years.
QDate DateOf(int year, int month, int day) {
    const QDate date(year, month, day);
    return year > 0 && date.isValid() ? date : QDate();
}

QString IsoText(const QDate& date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

// An invalid record has no kind to name, so its cell stays empty.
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
    // QString::number ignores the user's locale, so the decimal sign is a point and cannot be
    // mistaken for a field separator.
    return QString::number(fraction * 100, 'f', 2);
}

// Leaves the cell empty when the side has not happened, which keeps it apart from a real amount of
// zero.
CsvCell MoneyIf(bool present, Money value) {
    return CsvNumber(present ? MoneyCsvText(value) : QString());
}

} // namespace

// The 22 names must stay in the order in which SpreadsheetCsvLine writes its cells.
// SpreadsheetIncomeOnlyLine also counts the commas here and fills cells by their position.
QByteArray SpreadsheetCsvHeader() {
    return QByteArrayLiteral(
        "Record,Name,Kind,Shares,Bought,BuyPrice,BuyFees,Sold,SellPrice,SellFees,Symbol,"
        "CurrentPrice,PriceDate,DividendYieldPercent,PERatio,Type,Cost,Proceeds,ProfitLoss,"
        "ProfitPercent,DaysHeld,Comment\n");
}

QByteArray SpreadsheetCsvLine(int number, const InvestmentRecord& r, const QDate& today) {
    const InvestmentTerms terms = TermsOf(r, DayNumber(today));
    // Only the year decides whether a side happened. A record with a buy year but an impossible
    // day thus keeps its price and fees while its date cell is empty.
    const bool bought = r.BuyYear > 0;
    const bool sold = r.SellYear > 0;
    // Profit and percentage need both sides, so an open investment shows its cost but no profit.
    const bool complete = terms.kind == RecordKind::Complete;
    return CsvLine(
        {CsvInteger(number),
         CsvText(WithoutTrailingBlanks(r.Name)),
         CsvText(KindText(terms.kind)),
         CsvReal32(r.Shares),
         CsvText(IsoText(DateOf(r.BuyYear, r.BuyMonth, r.BuyDay))),
         MoneyIf(bought, r.BuyPrice),
         MoneyIf(bought, r.BuyCommission),
         CsvText(IsoText(DateOf(r.SellYear, r.SellMonth, r.SellDay))),
         MoneyIf(sold, r.SellPrice),
         MoneyIf(sold, r.SellCommission),
         CsvText(r.Symbol.trimmed()),
         CsvMoney(r.CurrentPrice),
         CsvText(IsoText(DateOf(r.PriceYear, r.PriceMonth, r.PriceDay))),
         CsvNumber(PercentText(r.DividendYield.toReal())),
         CsvReal32(r.PERatio),
         CsvText(WithoutTrailingBlanks(r.RecordType)),
         MoneyIf(bought, terms.cost),
         MoneyIf(sold, terms.proceeds),
         MoneyIf(complete, terms.profit),
         CsvNumber(complete ? PercentText(terms.percentOnCost) : QString()),
         CsvNumber(terms.kind == RecordKind::Invalid ? QString() : QString::number(terms.daysHeld)),
         CsvText(WithoutTrailingBlanks(r.Comment))});
}

QByteArray TransactionsCsvHeader() {
    return QByteArrayLiteral("Date,Type,Security Name,Ticker Symbol,Shares,Value,Fees,Note\n");
}

// RecordNumberOfNote reads the number back from this text, so the wording before the number must
// change in both places together.
QString TransactionNote(int number, RecordKind kind) {
    return QStringLiteral("Tallyport record %1: %2").arg(number).arg(KindText(kind));
}

int RecordNumberOfNote(const QString& note) {
    // At most nine digits are accepted, so the largest number, 999999999, fits an int. The word
    // boundary rejects a longer number instead of cutting it: ten digits give 0, the answer for a
    // note without a record number. Income notes give 0 as well.
    static const QRegularExpression pattern(
        QStringLiteral("^Tallyport record ([1-9][0-9]{0,8})\\b"));
    const QRegularExpressionMatch match = pattern.match(note.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Gives each security name one ticker, so that all its trades share it. Later records replace
// earlier ones, except that a symbol from knownSymbols is not replaced by an unknown one. With OLD
// unknown, NEW known and ODD unknown in that order, the name ends up with NEW.
TickerTable TickersOf(const QList<InvestmentRecord>& records, const QSet<QString>& knownSymbols) {
    TickerTable tickers;
    QSet<QString> settledOnKnown;
    for (const InvestmentRecord& record : records) {
        const QString symbol = record.Symbol.trimmed();
        if (symbol.isEmpty())
            continue;
        const QString name = WithoutTrailingBlanks(record.Name);
        const bool known = knownSymbols.contains(symbol);
        if (settledOnKnown.contains(name) && !known)
            continue;
        tickers.insert(name, symbol);
        if (known)
            settledOnKnown.insert(name);
    }
    return tickers;
}

// Builds both sides first and then picks those that happened, in the order they happened. The list
// holds two transactions for a complete investment, one for an open investment or a short sale,
// and none when neither year is set.
QList<Transaction> TransactionsOf(int number, const InvestmentRecord& r, const QString& ticker) {
    const QString name = WithoutTrailingBlanks(r.Name);
    const RecordKind kind = KindOf(r);
    const QString note = TransactionNote(number, kind);
    // Keeps the date beside the finished CSV line, so SortTransactions can order the lines without
    // parsing them.
    auto transaction = [&](const QDate& date, const QString& type, Money value, Money fees) {
        return Transaction{
            date, type, number,
            CsvLine({CsvText(IsoText(date)), CsvText(type), CsvText(name), CsvText(ticker),
                     CsvReal32(r.Shares), CsvMoney(value), CsvMoney(fees), CsvText(note)})};
    };
    const QDate boughtOn = DateOf(r.BuyYear, r.BuyMonth, r.BuyDay);
    const QDate soldOn = DateOf(r.SellYear, r.SellMonth, r.SellDay);
    const bool bought = r.BuyYear > 0;
    const bool sold = r.SellYear > 0;
    // A purchase costs the shares and the fees; a sale brings the shares
    // less the fees: the windows' own figures.
    const InvestmentTerms terms = TermsOf(r, 0);
    const bool delivery = r.BuyPrice.isZero() && r.BuyCommission.isZero();
    // Sold before it was bought: a short sale, covered by the purchase.
    const bool covered =
        bought && sold && soldOn.isValid() && boughtOn.isValid() && soldOn < boughtOn;

    // A purchase with neither price nor fees is written as a delivery, since no money moved. One
    // that covers a short sale stays a buy even at zero, because it closes that sale.
    const Transaction purchase = transaction(
        boughtOn, delivery && !covered ? DeliveryType : BuyType, terms.cost, r.BuyCommission);
    const Transaction sale = transaction(soldOn, SellType, terms.proceeds, r.SellCommission);
    QList<Transaction> list;
    // The sale comes first for a short sale, whether covered or still open. The comparison above
    // is strict, so shares bought and sold on the same day are listed as purchase, then sale.
    if (covered || (sold && !bought))
        list.append(sale);
    if (bought)
        list.append(purchase);
    if (sold && bought && !covered)
        list.append(sale);
    return list;
}

void SortTransactions(QList<Transaction>& transactions) {
    // The sort is stable, so transactions of one day keep the order TransactionsOf gave them and a
    // purchase stays ahead of its sale on the same day.
    std::stable_sort(transactions.begin(), transactions.end(),
                     [](const Transaction& a, const Transaction& b) {
                         // Puts undated transactions at the end. By itself a null QDate compares
                         // as earlier than a real one and would put them first.
                         if (a.date.isValid() != b.date.isValid())
                             return a.date.isValid();
                         return a.date < b.date;
                     });
}

// Unlike the other headers this one has no line end, because it continues a header line and does
// not form one.
QByteArray SpreadsheetIncomeHeader() {
    return QByteArrayLiteral("Income,TaxWithheld,ReturnOfCapital");
}

// Takes off the line end, adds three fields and puts the line end back. A null totals pointer
// gives three empty fields, while totals of zero are written as amounts.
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
    // The header's 21 commas give 22 cells, which all start empty. The indexes below count from 0
    // and point to Name, Kind and Symbol, so moving one of those columns means changing them too.
    QList<CsvCell> cells(fields, CsvNumber(QString()));
    cells[1] = CsvText(security);
    cells[2] = CsvText(QStringLiteral("Income only"));
    cells[10] = CsvText(symbol);
    return WithIncomeColumns(CsvLine(cells), &totals);
}

// Fills gaps only: a name that already has a ticker keeps it, so run this after TickersOf.
// Otherwise a symbol from the income entries would take the place where the records' own is
// expected.
void AddIncomeTickers(TickerTable& tickers, const QList<InvestmentRecord>& records,
                      const std::vector<IncomeEntry>& income) {
    for (const InvestmentRecord& record : records) {
        const QString name = WithoutTrailingBlanks(record.Name);
        if (tickers.contains(name))
            continue;
        for (const IncomeEntry& entry : income) {
            // Entries without a symbol are passed over, so a later entry for the same security can
            // still supply one. The first that does wins.
            if (!entry.symbol.trimmed().isEmpty() && IsSameSecurity(entry.security, name)) {
                tickers.insert(name, entry.symbol.trimmed());
                break;
            }
        }
    }
}

// Writes one transaction per entry, in the order given. Their record number is 0, because income
// belongs to no single investment record.
QList<Transaction> IncomeTransactionsOf(const std::vector<IncomeEntry>& income,
                                        const TickerTable& tickers) {
    QList<Transaction> lines;
    for (const IncomeEntry& e : income) {
        QString type;
        switch (e.kind) {
        case IncomeKind::CashDividend:
            type = DividendType;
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
        // The records' ticker first, so a security's income arrives under
        // the key its trades do.
        QString ticker;
        // Searches the table entry by entry because names are matched with IsSameSecurity, which a
        // lookup by exact key would bypass. The loop ends at the first ticker found; the entry's
        // own symbol is used only when there is none.
        for (auto named = tickers.cbegin(); ticker.isEmpty() && named != tickers.cend(); ++named) {
            if (IsSameSecurity(named.key(), e.security))
                ticker = named.value();
        }
        if (ticker.isEmpty())
            ticker = e.symbol.trimmed();
        const QString note = e.note.trimmed().isEmpty()
                                 ? QStringLiteral("Tallyport income")
                                 : QStringLiteral("Tallyport income: ") + e.note.trimmed();
        // No shares change hands, so that cell is empty. The tax withheld goes into the Fees
        // column, beside the amount from ReceivedOf.
        lines.append(Transaction{
            e.date, type, 0,
            CsvLine({CsvText(IsoText(e.date)), CsvText(type), CsvText(e.security.trimmed()),
                     CsvText(ticker), CsvNumber(QString()), CsvMoney(ReceivedOf(e)),
                     CsvMoney(e.taxWithheld), CsvText(note)})});
    }
    return lines;
}
