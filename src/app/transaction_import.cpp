// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/transaction_import.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "app/export_formats.h"
#include "core/blank_trimming.h"
#include "core/csv_cells.h"
#include "records/amount_limit.h"
#include "records/investment_terms.h"
#include "records/partial_sale_figures.h"
#include "records/split_figures.h"

namespace {

// The words for Buy, Sell and Delivery are the constants ReadTransactionsCsv compares the Type
// column with. They also go into the text that is fingerprinted, so a changed word gives the same
// line a new fingerprint, and a file imported before is no longer recognized.
QString KindWord(TradeKind kind) {
    switch (kind) {
    case TradeKind::Buy:
        return BuyType;
    case TradeKind::Sell:
        return SellType;
    case TradeKind::Delivery:
        return DeliveryType;
    case TradeKind::Reinvest:
        return QStringLiteral("Reinvested dividend");
    case TradeKind::Split:
        return QStringLiteral("Split");
    }
    return {};
}

// Goes through a 32-bit float because a record keeps its shares as one, so the listing and the
// fingerprint show the count as it will be stored.
QString SharesText(double shares) {
    return Real32CsvText(static_cast<float>(shares));
}

// How the listing names a line: "line 4: 1993-01-04 Buy 100 Acme Widgets".
QString Shown(const TradeLine& trade, const QString& where) {
    QString text = QStringLiteral("%1: %2 %3")
                       .arg(where, trade.date.toString(Qt::ISODate), KindWord(trade.kind));
    // A split has no share count of its own, so its ratio stands there instead, such as "Split 2
    // for 1".
    if (trade.kind == TradeKind::Split)
        text += QStringLiteral(" %1 for %2")
                    .arg(SharesText(trade.splitNew), SharesText(trade.splitOld));
    else
        text += QLatin1Char(' ') + SharesText(trade.shares);
    return text + QLatin1Char(' ') + (trade.name.isEmpty() ? trade.ticker : trade.name);
}

// The text of a cell as it was before the export made it formula-safe.
QString CellText(const QString& cell) {
    const QString text = cell.trimmed();
    // The apostrophe goes only if FormulaSafeText would change the text behind it. Otherwise it
    // belongs to the text and stays, as does a cell that is nothing but an apostrophe.
    if (text.size() > 1 && text.front() == QLatin1Char('\'') &&
        FormulaSafeText(text.mid(1)) != text.mid(1))
        return text.mid(1);
    return text;
}

// An empty cell counts as 0, so a file without a Fees column, or a row that leaves it blank, has
// no fees. An empty shares cell becomes 0 as well, and the caller refuses that. Text that is no
// number gives nullopt.
std::optional<double> NumberCell(const QString& cell) {
    QString text = CellText(cell);
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Which column holds what, by the names the trackers write.
struct Columns {
    // -1 means the header has no such column; the cell lambda in ReadTransactionsCsv reads it as
    // empty text.
    int date = -1, type = -1, name = -1, ticker = -1, shares = -1, value = -1, fees = -1, note = -1;
};

// The leftmost header cell that matches any of the names wins; the order of the names doesn't
// matter. With the header "Symbol,Ticker Symbol" the ticker column is 0. Case and surrounding
// blanks are ignored.
int ColumnOf(const QStringList& header, std::initializer_list<const char*> names) {
    for (qsizetype i = 0; i < header.size(); ++i)
        for (const char* name : names)
            if (header.at(i).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return int(i);
    return -1;
}

// Starts a record with the security and the format marker only; the callers add shares, dates and
// prices. The name is cut to 20 characters, and a line without a name uses its ticker as the name.
InvestmentRecord NewRecord(const TradeLine& trade) {
    InvestmentRecord record;
    record.Name = trade.name.isEmpty() ? trade.ticker.left(20) : trade.name.left(20);
    const QString ticker = trade.ticker.toUpper();
    // A ticker of more than 6 characters is left out rather than cut, since a cut one could be the
    // symbol of another security. SameSecurity can then still find the record by its name.
    if (!ticker.isEmpty() && ticker.size() <= 6)
        record.Symbol = ticker;
    record.FormatMarker = InvestmentRecord::CurrentFormatMarker;
    return record;
}

void SetBought(InvestmentRecord& record, const QDate& date, Money price, Money fees) {
    // The readers' dates must fit 16 bits here; ReadTransactionsCsv lets through the years 1900 to
    // 2100.
    record.BuyYear = static_cast<qint16>(date.year());
    record.BuyMonth = static_cast<qint16>(date.month());
    record.BuyDay = static_cast<qint16>(date.day());
    record.BuyPrice = price;
    record.BuyCommission = fees;
}

void SetSold(InvestmentRecord& record, const QDate& date, Money price, Money fees) {
    record.SellYear = static_cast<qint16>(date.year());
    record.SellMonth = static_cast<qint16>(date.month());
    record.SellDay = static_cast<qint16>(date.day());
    record.SellPrice = price;
    record.SellCommission = fees;
}

// The price a share of the line: what the cash amount holds besides fees.
Money UnitPrice(const TradeLine& trade) {
    // The cash amount of a purchase includes the fees, that of a sale is what remains after them.
    // Buying 100 shares for 1010 with fees of 10 gives (1010 - 10) / 100 = 10 a share; selling 100
    // for 990 with fees of 10 gives (990 + 10) / 100 = 10.
    const Money shares =
        trade.kind == TradeKind::Sell ? trade.value + trade.fees : trade.value - trade.fees;
    // Divides by the shares, so they must not be 0. ReadTransactionsCsv refuses such lines, and
    // splits don't come here.
    return Money::fromReal(shares.toReal() / trade.shares);
}

// A line's fee given out over the parts of its shares: each part its share,
// the last what is left, so the parts add up to the fee.
class FeeShares {
public:
    FeeShares(Money fee, double shares) : m_fee(fee), m_shares(shares) {}
    // With a fee of 10 on 100 shares, Take(30, false) gives 3 and Take(70, true) gives 10 - 3 = 7.
    // Taking the last part by subtraction puts any rounding into it. The caller must pass last
    // exactly once, at the end.
    Money Take(double shares, bool last) {
        const Money part =
            last ? m_fee - m_given : Money::fromReal(m_fee.toReal() * shares / m_shares);
        m_given = m_given + part;
        return part;
    }

private:
    Money m_fee;
    double m_shares;
    Money m_given;
};

// Key under which the planner queues open lots and short sales. The prefixes keep a security named
// ACME apart from one whose ticker is ACME. The name is cut to 20 characters as in NewRecord, and
// case doesn't count.
QString SecurityKey(const QString& name, const QString& ticker) {
    return ticker.isEmpty() ? QStringLiteral("name:") + name.left(20).toUpper()
                            : QStringLiteral("ticker:") + ticker.toUpper();
}

// Compares a line with a record of the data file, by ticker first. If the tickers differ or one is
// missing, an equal name is still enough.
bool SameSecurity(const InvestmentRecord& record, const TradeLine& trade) {
    const QString symbol = record.Symbol.trimmed().toUpper();
    if (!trade.ticker.isEmpty() && symbol == trade.ticker.toUpper())
        return true;
    const QString name = trade.name.isEmpty() ? trade.ticker : trade.name;
    // The record holds at most the first 20 characters of the name, so the line's name is cut the
    // same way. The trim after the cut drops a blank that the cut may have left at the end.
    return WithoutSurroundingBlanks(record.Name)
               .compare(name.left(20).trimmed(), Qt::CaseInsensitive) == 0;
}

// Whether two records hold the same purchase and sale of the same security.
bool SameTrades(const InvestmentRecord& a, const InvestmentRecord& b) {
    // Shares and prices are compared exactly. That works because Paired stores the shares as a
    // float and the price as Money, just as an existing record holds them.
    return WithoutSurroundingBlanks(a.Name) == WithoutSurroundingBlanks(b.Name) &&
           a.Shares == b.Shares && a.BuyYear == b.BuyYear && a.BuyMonth == b.BuyMonth &&
           a.BuyDay == b.BuyDay && a.BuyPrice == b.BuyPrice && a.BuyCommission == b.BuyCommission &&
           a.SellYear == b.SellYear && a.SellMonth == b.SellMonth && a.SellDay == b.SellDay &&
           a.SellPrice == b.SellPrice && a.SellCommission == b.SellCommission;
}

// Must fit what TradeFingerprint makes (12 lower-case hex digits) and the "[tp:...]" that
// Planner::Finish writes. If one of the three changes alone, lines imported earlier are no longer
// found.
const QRegularExpression FingerprintPattern(QStringLiteral("\\[tp:([0-9a-f]{12})\\]"));

} // namespace

// Hashes the content with "#" and the occurrence behind it, so the first of several equal lines
// ends in "#0" and the second in "#1". The first 12 hex digits, 48 bits, are kept to save room in
// the record's comment.
QString TradeFingerprint(const QString& content, int occurrence) {
    const QByteArray hash = QCryptographicHash::hash(
        (content + QStringLiteral("#%1").arg(occurrence)).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(12));
}

// A comment can hold several marks, since one record may come from a purchase line, a sale line
// and splits.
QSet<QString> FingerprintsIn(const QString& comment) {
    QSet<QString> found;
    QRegularExpressionMatchIterator it = FingerprintPattern.globalMatch(comment);
    while (it.hasNext())
        found.insert(it.next().captured(1));
    return found;
}

namespace {

// Gives each line its fingerprint once the file is read: equal lines count
// their occurrences.
void Fingerprint(TradeFile& file, const QStringList& contents) {
    QHash<QString, int> seen;
    for (qsizetype i = 0; i < file.trades.size(); ++i) {
        // value() gives 0 for a text not seen yet. Two equal purchases on one day thus get the
        // occurrences 0 and 1 and count as two trades, while reading the same file again gives the
        // same two fingerprints.
        const int occurrence = seen.value(contents.at(i));
        seen.insert(contents.at(i), occurrence + 1);
        file.trades[i].fingerprint = TradeFingerprint(contents.at(i), occurrence);
    }
}

} // namespace

// Finds the columns by the header, then turns each further row into a trade or a refused line with
// its reason; blank rows are skipped. A bad row doesn't stop the reading. Only a file that is
// empty, has an open quote or lacks a needed column fails as a whole.
TradeFile ReadTransactionsCsv(const QByteArray& csv) {
    TradeFile file;
    const std::optional<QList<CsvRow>> rows = ReadCsvRows(csv);
    if (!rows) {
        file.result = FileResult::failure(
            QStringLiteral("a quoted field is not closed, so the file is no whole CSV"));
        return file;
    }
    if (rows->isEmpty()) {
        file.result = FileResult::failure(QStringLiteral("the file is empty"));
        return file;
    }
    const QStringList& header = rows->first().cells;
    Columns c;
    c.date = ColumnOf(header, {"Date"});
    c.type = ColumnOf(header, {"Type"});
    c.name = ColumnOf(header, {"Security Name", "Security", "Name"});
    c.ticker = ColumnOf(header, {"Ticker Symbol", "Symbol", "Ticker"});
    c.shares = ColumnOf(header, {"Shares", "Quantity"});
    c.value = ColumnOf(header, {"Value", "Amount"});
    c.fees = ColumnOf(header, {"Fees", "Fee"});
    c.note = ColumnOf(header, {"Note"});
    QStringList missing;
    if (c.date < 0)
        missing << QStringLiteral("Date");
    if (c.type < 0)
        missing << QStringLiteral("Type");
    // One of the two is enough to tell the security. Fees and Note are not checked here at all,
    // since a file may do without them.
    if (c.name < 0 && c.ticker < 0)
        missing << QStringLiteral("Security Name or Ticker Symbol");
    if (c.shares < 0)
        missing << QStringLiteral("Shares");
    if (c.value < 0)
        missing << QStringLiteral("Value");
    if (!missing.isEmpty()) {
        file.result = FileResult::failure(
            QStringLiteral("its first line names no %1 column, so it is no transactions CSV")
                .arg(missing.join(QStringLiteral(", "))));
        return file;
    }
    // Runs parallel to file.trades: both get their entry at the end of the loop, after the last
    // test that can refuse the row. Fingerprint relies on equal indexes.
    QStringList contents;
    for (const CsvRow& row : rows->sliced(1)) {
        // A row may have fewer cells than the header; what is missing at its end reads as empty.
        auto cell = [&row](int column) {
            return column >= 0 && column < row.cells.size() ? CellText(row.cells.at(column))
                                                            : QString();
        };
        // Also true for a row with no cells. Such rows are not reported as refused.
        if (std::all_of(row.cells.cbegin(), row.cells.cend(),
                        [](const QString& text) { return text.trimmed().isEmpty(); }))
            continue;
        const QString where = QStringLiteral("line %1").arg(row.line);
        const QString rowText = row.cells.join(QLatin1Char(','));
        auto refuse = [&](const QString& reason) {
            file.refused.append({row.line, where + QStringLiteral(": ") + rowText, reason});
        };
        TradeLine trade;
        trade.line = row.line;
        trade.name = cell(c.name);
        trade.ticker = cell(c.ticker);
        const QString type = cell(c.type);
        if (type.compare(BuyType, Qt::CaseInsensitive) == 0)
            trade.kind = TradeKind::Buy;
        else if (type.compare(SellType, Qt::CaseInsensitive) == 0)
            trade.kind = TradeKind::Sell;
        else if (type.compare(DeliveryType, Qt::CaseInsensitive) == 0)
            trade.kind = TradeKind::Delivery;
        else if (type.compare(DividendType, Qt::CaseInsensitive) == 0) {
            refuse(QStringLiteral("a cash dividend is income, which no investment record holds"));
            continue;
        } else {
            refuse(QStringLiteral("the type '%1' is none of Buy, Sell and Delivery (Inbound)")
                       .arg(type));
            continue;
        }
        // The first 10 characters are the date, so a time behind it is dropped:
        // "2024-03-05T00:00:00" is read as 2024-03-05. The refusal below shows the whole cell.
        const QString dateText = cell(c.date).left(10);
        trade.date = QDate::fromString(dateText, Qt::ISODate);
        if (!trade.date.isValid() || trade.date.year() < 1900 || trade.date.year() > 2100) {
            refuse(QStringLiteral("the date '%1' is no date yyyy-mm-dd from 1900 to 2100")
                       .arg(cell(c.date)));
            continue;
        }
        const std::optional<double> shares = NumberCell(cell(c.shares));
        const std::optional<double> value = NumberCell(cell(c.value));
        const std::optional<double> fees = NumberCell(cell(c.fees));
        // The test for nullopt must come first, since the others read the number. Zero shares
        // would make UnitPrice divide by 0.
        if (!shares || std::abs(*shares) == 0 || std::abs(*shares) > 1e12) {
            refuse(QStringLiteral("the shares '%1' are no number of shares").arg(cell(c.shares)));
            continue;
        }
        if (!value || !fees || std::abs(*value) > LargestRecordAmount.toReal() ||
            std::abs(*fees) > LargestRecordAmount.toReal()) {
            refuse(QStringLiteral("the value '%1' or the fees '%2' are no amount")
                       .arg(cell(c.value), cell(c.fees)));
            continue;
        }
        if (trade.name.isEmpty() && trade.ticker.isEmpty()) {
            refuse(QStringLiteral("it names no security"));
            continue;
        }
        // Some trackers write what leaves the account as a negative amount.
        trade.shares = std::abs(*shares);
        // The sign is dropped here since the kind already tells which way the cash went.
        trade.value = Money::fromReal(std::abs(*value));
        trade.fees = Money::fromReal(std::abs(*fees));
        // For a purchase, UnitPrice subtracts the fees from the value, so larger fees would give a
        // negative price. A sale adds them: a value of 5 with fees of 8 means shares sold for 13,
        // which is possible.
        if (trade.kind != TradeKind::Sell && trade.fees > trade.value) {
            refuse(QStringLiteral("its fees are more than its value"));
            continue;
        }
        const QString note = cell(c.note);
        // A number above 0 names the record the line was exported from. PlanImport then pairs the
        // lines by it and does not match them by date.
        trade.record = RecordNumberOfNote(note);
        trade.shown = Shown(trade, where);
        // Made from the values as read, not from the raw row, so "buy" for "Buy", extra blanks or
        // a minus sign don't change the fingerprint. The order and form of these parts must stay
        // as they are, or the marks in existing data files would no longer match the same lines.
        contents << QStringList{QStringLiteral("csv"),
                                KindWord(trade.kind),
                                trade.date.toString(Qt::ISODate),
                                trade.name,
                                trade.ticker,
                                SharesText(trade.shares),
                                MoneyCsvText(trade.value),
                                MoneyCsvText(trade.fees),
                                note}
                        .join(QLatin1Char('|'));
        file.trades.append(trade);
    }
    Fingerprint(file, contents);
    return file;
}

namespace {

// Null until SetOfxStatementReader is called; ReadOfxStatement then reports a failure instead of
// reading.
OfxStatementReader installedOfxReader = nullptr;

} // namespace

// Has to be called before the first statement is read. Passing null takes the reader away again.
void SetOfxStatementReader(OfxStatementReader reader) {
    installedOfxReader = reader;
}

TradeFile ReadOfxStatement(const QString& path) {
    if (installedOfxReader)
        return installedOfxReader(path);
    TradeFile file;
    // Set on failure too, so the result still counts as a statement; ImportListing then writes
    // "transaction" instead of "line".
    file.statement = true;
    file.result =
        FileResult::failure(QStringLiteral("this program has no OFX reader; reinstall Tallyport"));
    return file;
}

// Chooses the reader by the content and not by the file's extension. Failures of either reader get
// the path put before them.
TradeFile ReadTradeFile(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        TradeFile file;
        file.result = FileResult::failure(QStringLiteral("%1: %2").arg(path, in.errorString()));
        return file;
    }
    // A statement is a few hundred kilobytes at most; anything far larger
    // is no transactions file.
    constexpr qint64 Largest = 64 * 1024 * 1024;
    // Tested before readAll, so a huge file is not loaded into memory first.
    if (in.size() > Largest) {
        TradeFile file;
        file.result = FileResult::failure(
            QStringLiteral("%1: %2 bytes is more than a transactions file holds")
                .arg(path)
                .arg(in.size()));
        return file;
    }
    const QByteArray content = in.readAll();
    // The first 4096 bytes are enough to tell the formats apart. Upper case makes the test accept
    // "<ofx>" too. OFXHEADER has to come first after any blanks, while the <OFX> tag may follow
    // other lines, as it does behind an XML prologue.
    const QByteArray start = content.left(4096).trimmed().toUpper();
    TradeFile file = start.startsWith("OFXHEADER") || start.contains("<OFX>")
                         ? ReadOfxStatement(path)
                         : ReadTransactionsCsv(content);
    // The two failures above return early with the path already in their text, so it is not added
    // twice.
    if (!file.result)
        file.result = FileResult::failure(QStringLiteral("%1: %2").arg(path, file.result.error));
    return file;
}

// By how many records the import would pass the limit, or 0 if all fit. If the limit were 1000,
// 998 existing and 5 planned records would give 3.
int ImportPlan::OverLimit() const {
    return std::max(0, existingRecords + int(records.size()) - DataFileRecordLimit);
}

namespace {

// A record while the import is planned: its lines and their fingerprints.
struct Work {
    InvestmentRecord record;
    // Line numbers of the source file, shown by ImportListing as the origin of the record.
    QList<int> lines;
    // Fingerprints that Finish writes into the comment, by which a later import knows these lines.
    QStringList tags;
    QString key;
};

// Notes that a line had a part in this record. A line already noted is not added again, and the
// order is that of first use.
void Touch(Work& work, const TradeLine& trade) {
    if (!work.lines.contains(trade.line))
        work.lines.append(trade.line);
    if (!work.tags.contains(trade.fingerprint))
        work.tags.append(trade.fingerprint);
}

// Builds the new records of one import. Paired takes the lines that name an exported record,
// Matched the others, which must come in date order because lots are used up first in, first out.
// Finish must be called once at the end: until then the records are only in m_work and the plan
// has none. The plan and the existing records are held by reference and must outlive the planner.
class Planner {
public:
    Planner(ImportPlan& plan, const QList<InvestmentRecord>& existing)
        : m_plan(plan), m_existing(existing) {}

    // Makes one record from the lines of one exported record: a purchase, a sale or both. If the
    // lines don't fit together, all of them are refused, so half a record is never planned.
    void Paired(const QList<TradeLine>& lines) {
        const TradeLine* buy = nullptr;
        const TradeLine* sell = nullptr;
        for (const TradeLine& line : lines) {
            // A reference to the pointer, so that setting side below fills buy or sell. Anything
            // but a sale counts as the purchase, and a second line on the same side makes the
            // group ambiguous.
            const TradeLine*& side = line.kind == TradeKind::Sell ? sell : buy;
            if (side != nullptr || line.kind == TradeKind::Split) {
                RefuseAll(lines, QStringLiteral("record %1 of the export has more than one "
                                                "purchase or sale")
                                     .arg(line.record));
                return;
            }
            side = &line;
        }
        // Compared as floats, since the record has one float for both sides; a difference that it
        // could not store is no reason to refuse.
        if (buy && sell && static_cast<float>(buy->shares) != static_cast<float>(sell->shares)) {
            RefuseAll(lines, QStringLiteral("the purchase and the sale of record %1 of the export "
                                            "are of different shares")
                                 .arg(buy->record));
            return;
        }
        // The list is never empty, as PlanImport creates a group by appending a line to it.
        // Without a purchase there is therefore a sale.
        const TradeLine& first = buy ? *buy : *sell;
        Work work{NewRecord(first), {}, {}, SecurityKey(first.name, first.ticker)};
        work.record.Shares = static_cast<float>(first.shares);
        if (buy)
            SetBought(work.record, buy->date, UnitPrice(*buy), buy->fees);
        if (sell)
            SetSold(work.record, sell->date, UnitPrice(*sell), sell->fees);
        if (!FitsMoneyRange(work.record)) {
            RefuseAll(lines, QStringLiteral("its amounts are beyond what a record can hold"));
            return;
        }
        // An export of this very file, imported into it: its records are
        // there already, with no mark of an import.
        for (qsizetype i = 0; i < m_existing.size(); ++i) {
            if (SameTrades(m_existing.at(i), work.record)) {
                for (const TradeLine& line : lines)
                    m_plan.imported.append(
                        {line.line, line.shown,
                         QStringLiteral("the data file holds it as record %1").arg(i + 1)});
                return;
            }
        }
        for (const TradeLine& line : lines)
            Touch(work, line);
        // The record is not entered in m_lots or m_shorts, so sales and splits that go through
        // Matched don't touch it.
        m_work.append(work);
    }

    void Matched(const TradeLine& trade) {
        const QString key = SecurityKey(trade.name, trade.ticker);
        switch (trade.kind) {
        case TradeKind::Buy:
        case TradeKind::Delivery:
        case TradeKind::Reinvest:
            Buy(trade, key);
            break;
        case TradeKind::Sell:
            Sell(trade, key);
            break;
        case TradeKind::Split:
            Split(trade, key);
            break;
        }
    }

    // Writes the marks into the comments and hands the records to the plan. A delivered lot from
    // one line gets a comment such as "Imported [tp:0123456789ab] Delivered".
    void Finish() {
        for (Work& work : m_work) {
            const QString comment = WithoutSurroundingBlanks(work.record.Comment);
            QString tags;
            for (const QString& tag : std::as_const(work.tags))
                tags += QStringLiteral("[tp:%1]").arg(tag);
            // The marks stand before the rest of the comment, so that the cut to 200 characters
            // takes the words at the end first. Each mark needs 17 characters.
            work.record.Comment = (QStringLiteral("Imported %1").arg(tags) +
                                   (comment.isEmpty() ? QString() : QLatin1Char(' ') + comment))
                                      .left(200);
            m_plan.records.append({work.record, work.lines});
        }
    }

private:
    void Refuse(const TradeLine& trade, const QString& reason) {
        m_plan.refused.append({trade.line, trade.shown, reason});
    }
    void RefuseAll(const QList<TradeLine>& lines, const QString& reason) {
        for (const TradeLine& line : lines)
            Refuse(line, reason);
    }

    // The existing records of the security of the given kind.
    QList<int> Existing(const TradeLine& trade, RecordKind kind) const {
        // Numbers count from 1, as the user sees them, not from 0 as in the list.
        QList<int> numbers;
        for (qsizetype i = 0; i < m_existing.size(); ++i)
            if (KindOf(m_existing.at(i)) == kind && SameSecurity(m_existing.at(i), trade))
                numbers.append(int(i + 1));
        return numbers;
    }
    // Names at most five records, so a refusal stays short: seven of them give "1, 2, 3, 4, 5,
    // ...". The min is needed because first() must not be asked for more than the list has.
    static QString NumbersText(const QList<int>& numbers) {
        QStringList texts;
        for (const int n : numbers.first(std::min<qsizetype>(numbers.size(), 5)))
            texts << QString::number(n);
        return texts.join(QStringLiteral(", ")) +
               (numbers.size() > 5 ? QStringLiteral(", ...") : QString());
    }

    // Covers open short sales of this import, oldest first, and makes a lot of what is left. With
    // short sales of 30 and 50 shares, a purchase of 100 with a fee of 10 covers both with fees of
    // 3 and 5, and 20 shares with a fee of 2 become a new lot. Deliveries and reinvested dividends
    // cover nothing and go straight to a lot.
    void Buy(const TradeLine& trade, const QString& key) {
        QList<int>& shorts = m_shorts[key];
        // Looks into the data file only if this import has no open short sale of the security
        // itself.
        if (trade.kind == TradeKind::Buy && shorts.isEmpty()) {
            if (const QList<int> held = Existing(trade, RecordKind::ShortSale); !held.isEmpty()) {
                Refuse(trade, QStringLiteral("it would cover the short sale of record %1 of the "
                                             "data file, which an import never changes; enter "
                                             "it with Edit Data")
                                  .arg(NumbersText(held)));
                return;
            }
        }
        const Money price = UnitPrice(trade);
        FeeShares fees(trade.fees, trade.shares);
        double left = trade.shares;
        while (trade.kind == TradeKind::Buy && left > 0 && !shorts.isEmpty()) {
            Work& open = m_work[shorts.first()];
            const double held = open.record.Shares;
            // Compared as floats because left is a double. For 0.1 shares the stored float is
            // about 0.1000000015, so a comparison as doubles would see a partial cover and leave a
            // tiny short sale behind.
            if (static_cast<float>(left) < open.record.Shares) {
                // Covers part of the short sale: the covered part stays, the
                // rest is a short sale of its own.
                Work rest = open;
                // The copy was taken before Touch, so the rest names the lines of the sale but not
                // this purchase. If 40 of 100 shares are covered, it keeps 60.
                rest.record.Shares = static_cast<float>(held - left);
                const Money restFee =
                    Money::fromReal(open.record.SellCommission.toReal() * (held - left) / held);
                rest.record.SellCommission = restFee;
                // Subtracting keeps the two parts equal to the old commission: of 10 for 100
                // shares, the rest of 60 takes 6 and the covered 40 keep 4.
                open.record.SellCommission = open.record.SellCommission - restFee;
                open.record.Shares = static_cast<float>(left);
                SetBought(open.record, trade.date, price, fees.Take(left, true));
                Touch(open, trade);
                shorts.removeFirst();
                // Appending may move the elements of m_work, so open must not be used from here
                // on.
                m_work.append(rest);
                // The rest goes to the front, since it is still the oldest short sale of the
                // security.
                shorts.prepend(int(m_work.size() - 1));
                return;
            }
            left -= held;
            // left has to be reduced before this, as left <= 0 tells FeeShares that this is the
            // last part.
            SetBought(open.record, trade.date, price, fees.Take(held, left <= 0));
            Touch(open, trade);
            shorts.removeFirst();
        }
        if (left <= 0 || static_cast<float>(left) == 0)
            return;
        Work lot{NewRecord(trade), {}, {}, key};
        lot.record.Shares = static_cast<float>(left);
        SetBought(lot.record, trade.date, price, fees.Take(left, true));
        if (trade.kind == TradeKind::Reinvest || trade.kind == TradeKind::Delivery)
            lot.record.Comment = trade.kind == TradeKind::Reinvest
                                     ? QStringLiteral("Dividend reinvested")
                                     : QStringLiteral("Delivered");
        if (!FitsMoneyRange(lot.record)) {
            Refuse(trade, QStringLiteral("its amounts are beyond what a record can hold"));
            return;
        }
        Touch(lot, trade);
        m_work.append(lot);
        // The index is that of the lot just appended, so this has to follow the append.
        m_lots[key].append(int(m_work.size() - 1));
    }

    // The mirror of Buy: sells the lots of this import, oldest first, and what they don't cover
    // becomes a short sale. With one lot of 60 shares, a sale of 100 closes it and opens a short
    // sale of 40, which a later purchase can cover.
    void Sell(const TradeLine& trade, const QString& key) {
        // Tested before anything else: open shares in the data file would be the ones to sell
        // first, and they must stay as they are. No lot has been changed when this refuses.
        if (const QList<int> held = Existing(trade, RecordKind::Open); !held.isEmpty()) {
            Refuse(trade, QStringLiteral("it sells shares of a security that records %1 of the "
                                         "data file hold, which an import never changes; enter "
                                         "the sale with Edit Data")
                              .arg(NumbersText(held)));
            return;
        }
        const Money price = UnitPrice(trade);
        FeeShares fees(trade.fees, trade.shares);
        QList<int>& lots = m_lots[key];
        double left = trade.shares;
        // A trade marked as a short sale leaves the lots alone and opens a short sale with all its
        // shares.
        while (!trade.shortSale && left > 0 && !lots.isEmpty()) {
            Work& lot = m_work[lots.first()];
            const double held = lot.record.Shares;
            if (static_cast<float>(left) < lot.record.Shares) {
                // Computed from the whole lot before lot.record is replaced by the sold part
                // below. The rest is copied before Touch and so does not name this sale.
                const PartialSaleParts parts = SplitForPartialSale(lot.record, left);
                Work rest = lot;
                rest.record = parts.remainder;
                lot.record = parts.sold;
                SetSold(lot.record, trade.date, price, fees.Take(left, true));
                Touch(lot, trade);
                lots.removeFirst();
                m_work.append(rest);
                // The unsold rest keeps its place at the front, so the next sale takes it before
                // any later purchase. As in Buy, the append may have moved what lot refers to.
                lots.prepend(int(m_work.size() - 1));
                return;
            }
            left -= held;
            SetSold(lot.record, trade.date, price, fees.Take(held, left <= 0));
            Touch(lot, trade);
            lots.removeFirst();
        }
        if (left <= 0 || static_cast<float>(left) == 0)
            return;
        Work sale{NewRecord(trade), {}, {}, key};
        // Has a sale and no purchase yet; the buy fields are filled when Buy covers it.
        sale.record.Shares = static_cast<float>(left);
        SetSold(sale.record, trade.date, price, fees.Take(left, true));
        if (!FitsMoneyRange(sale.record)) {
            Refuse(trade, QStringLiteral("its amounts are beyond what a record can hold"));
            return;
        }
        Touch(sale, trade);
        m_work.append(sale);
        m_shorts[key].append(int(m_work.size() - 1));
    }

    // Applies to the lots open at this point, which are those bought before it in date order and
    // not sold yet.
    void Split(const TradeLine& trade, const QString& key) {
        if (const QList<int> held = Existing(trade, RecordKind::Open); !held.isEmpty()) {
            Refuse(trade, QStringLiteral("it splits shares that records %1 of the data file "
                                         "hold, which an import never changes; enter the split "
                                         "with Edit Data")
                              .arg(NumbersText(held)));
            return;
        }
        const QList<int>& lots = m_lots[key];
        if (lots.isEmpty()) {
            Refuse(trade, QStringLiteral("no shares of the security are held to split"));
            return;
        }
        // All results are collected before any lot is changed, so if one lot can't be split, the
        // line is refused and the others keep their old shares.
        QList<InvestmentRecord> split;
        for (const int index : lots) {
            const SplitResult result =
                SplitRecord(m_work.at(index).record, trade.splitNew, trade.splitOld);
            if (!result.refusal.text.isEmpty()) {
                Refuse(trade, QStringLiteral("the split gives shares or prices beyond what a "
                                             "record can hold"));
                return;
            }
            split.append(result.record);
        }
        for (qsizetype i = 0; i < lots.size(); ++i) {
            m_work[lots.at(i)].record = split.at(i);
            Touch(m_work[lots.at(i)], trade);
        }
    }

    // Refused and already imported lines go in at once, the records in Finish.
    ImportPlan& m_plan;
    const QList<InvestmentRecord>& m_existing;
    // Only ever grows, so the indexes in m_lots and m_shorts stay right. References into it don't
    // survive an append, which is why the queues hold indexes.
    QList<Work> m_work;
    QHash<QString, QList<int>> m_lots;   // open purchases, first bought first
    QHash<QString, QList<int>> m_shorts; // open short sales, first sold first
};

} // namespace

// Works out what an import would do and changes nothing in the existing records. Lines whose
// fingerprint is in a comment of the data file are set aside first, and the others go to the
// planner.
ImportPlan PlanImport(const TradeFile& file, const QList<InvestmentRecord>& existing) {
    ImportPlan plan;
    plan.existingRecords = int(existing.size());
    plan.statement = file.statement;
    plan.refused = file.refused;
    QSet<QString> imported;
    for (const InvestmentRecord& record : existing)
        imported.unite(FingerprintsIn(record.Comment));

    // A map sorted by record number, so the new records keep the order of the export.
    QMap<int, QList<TradeLine>> paired; // by the record they were exported from
    QList<TradeLine> matched;
    for (const TradeLine& trade : file.trades) {
        if (imported.contains(trade.fingerprint)) {
            // The empty reason means the mark was found; ImportListing then adds no text in
            // brackets. Paired gives a reason instead.
            plan.imported.append({trade.line, trade.shown, QString()});
            continue;
        }
        // A split is no side of a purchase and sale, so it goes by date even if it has a record
        // number.
        if (trade.record > 0 && trade.kind != TradeKind::Split)
            paired[trade.record].append(trade);
        else
            matched.append(trade);
    }
    // First in, first out goes by the dates; a statement may list the
    // newest first.
    std::stable_sort(matched.begin(), matched.end(),
                     [](const TradeLine& a, const TradeLine& b) { return a.date < b.date; });
    Planner planner(plan, existing);
    for (const QList<TradeLine>& lines : std::as_const(paired))
        planner.Paired(lines);
    for (const TradeLine& trade : std::as_const(matched))
        planner.Matched(trade);
    planner.Finish();
    // Refusals come from reading, pairing and date-ordered matching, so they have to be put back
    // in the order of the file.
    std::sort(plan.refused.begin(), plan.refused.end(),
              [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
    return plan;
}

namespace {

QString RecordText(const InvestmentRecord& r) {
    const InvestmentTerms terms = TermsOf(r, 0);
    QString text =
        QStringLiteral("%1, %2 shares").arg(WithoutTrailingBlanks(r.Name), Real32CsvText(r.Shares));
    // A year of 0 means that side is not there, and no date can be made from it. An open lot shows
    // no sale, an open short sale no purchase.
    if (r.BuyYear > 0)
        text += QStringLiteral(", bought %1 for %2")
                    .arg(QDate(r.BuyYear, r.BuyMonth, r.BuyDay).toString(Qt::ISODate),
                         MoneyCsvText(terms.cost));
    if (r.SellYear > 0)
        text += QStringLiteral(", sold %1 for %2")
                    .arg(QDate(r.SellYear, r.SellMonth, r.SellDay).toString(Qt::ISODate),
                         MoneyCsvText(terms.proceeds));
    return text;
}

} // namespace

QStringList ImportListing(const ImportPlan& plan) {
    QStringList lines;
    for (qsizetype i = 0; i < plan.records.size(); ++i) {
        const PlannedRecord& planned = plan.records.at(i);
        // New records follow the existing ones: with 12 in the file, the first planned one is
        // record 13. AppendPlannedRecords writes them in the same order.
        const int number = plan.existingRecords + int(i) + 1;
        QStringList from;
        for (const int line : planned.lines)
            from << QString::number(line);
        // Records past the limit are still listed, so the user sees which ones are too many.
        const QString where = number > DataFileRecordLimit
                                  ? QStringLiteral("would pass the %1-record limit: record %2")
                                        .arg(DataFileRecordLimit)
                                        .arg(number)
                                  : QStringLiteral("add record %1").arg(number);
        lines << QStringLiteral("%1: %2 (from %3 %4)")
                     .arg(where, RecordText(planned.record),
                          plan.statement     ? (from.size() == 1 ? QStringLiteral("transaction")
                                                                 : QStringLiteral("transactions"))
                          : from.size() == 1 ? QStringLiteral("line")
                                             : QStringLiteral("lines"),
                          from.join(QStringLiteral(", ")));
    }
    for (const RefusedLine& line : plan.imported)
        lines << QStringLiteral("already imported: %1").arg(line.shown) +
                     (line.reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(line.reason));
    for (const RefusedLine& line : plan.refused)
        lines << QStringLiteral("refused: %1: %2").arg(line.shown, line.reason);
    return lines;
}

QString ImportSummary(const ImportPlan& plan) {
    QString text = QStringLiteral("%1 records to add, %2 lines already imported, %3 lines refused")
                       .arg(plan.records.size())
                       .arg(plan.imported.size())
                       .arg(plan.refused.size());
    // A plan over the limit is turned down whole, not cut to the records that would fit.
    if (plan.OverLimit() > 0)
        text += QStringLiteral("; the data file would hold %1 records, %2 more than its limit of "
                               "%3, so nothing can be imported")
                    .arg(plan.existingRecords + plan.records.size())
                    .arg(plan.OverLimit())
                    .arg(DataFileRecordLimit);
    return text;
}

// Adds the records behind whatever content holds, without looking at the limit. The caller has to
// test OverLimit first and pass the content of a data file in the current format.
void AppendPlannedRecords(QByteArray& content, const ImportPlan& plan) {
    for (const PlannedRecord& planned : plan.records)
        content += EncodeInvestmentRecord(planned.record);
}

Message ImportUnconvertedFileMessage() {
    return {QStringLiteral("The active data file holds records of an older format. Convert it "
                           "(Utilities, Data File, Select File) before you import transactions "
                           "into it."),
            ImportTransactionsTitle, MessageStyle::OK | MessageStyle::IconExclamation};
}

// The error already has the path in it when it comes from ReadTradeFile.
Message ImportUnreadableMessage(const FileResult& read) {
    return {QStringLiteral("The file could not be imported:") + LineBreak + LineBreak + read.error,
            ImportTransactionsTitle, MessageStyle::OK | MessageStyle::IconExclamation};
}

Message ImportDoneMessage(int added) {
    return {QStringLiteral("%1 investment records were added to the data file.").arg(added),
            ImportTransactionsTitle, MessageStyle::OK | MessageStyle::IconInformation};
}

Message ImportFailedMessage(const FileResult& result) {
    // An error can also come after the new content is in place. The user must then not be told
    // that nothing was imported, since the records are in the file.
    if (result.newContentInPlace)
        return {QStringLiteral("The transactions have been imported, but the data file reported a "
                               "problem afterwards:") +
                    LineBreak + LineBreak + result.error + LineBreak + LineBreak +
                    QStringLiteral("Please check the data file before you go on."),
                ImportTransactionsTitle, MessageStyle::OK | MessageStyle::IconExclamation};
    return {QStringLiteral("The transactions have not been imported, since the data file could "
                           "not be written:") +
                LineBreak + LineBreak + result.error + LineBreak + LineBreak +
                QStringLiteral("The data file is unchanged."),
            ImportTransactionsTitle, MessageStyle::OK | MessageStyle::IconExclamation};
}
