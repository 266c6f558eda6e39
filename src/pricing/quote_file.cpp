// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/quote_file.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/blank_trimming.h"
#include "pricing/price_store.h"
#include "pricing/symbol_database.h"
#include "records/amount_limit.h"
#include "records/entry_parsing.h"
#include "records/investment_file.h"
#include "records/investment_record.h"
#include "records/number_text.h"

namespace {

// Turns the text of a quote file into prices and carries them into the symbol database and on into
// the investment records. ReadQuoteFileLines gives decoded lines, ReadQuoteLines makes a
// QuoteFileReading of them, and ImportQuotes applies that reading to a SymbolTable held in memory.
// The table is the state the import steps share: it is read once, changed line by line, and saved
// before the investments take their prices from it. UpdateInvestments then writes those prices
// over the bytes of each record that carries a priced symbol.
struct Columns {
    int first; // counted from 1
    int width;
};

// Prodigy and the default both begin at column 10, which is also the last column QuoteSymbol looks
// at. The CSV kinds get the default here, but ReadQuoteLines itself sets no kind other than
// Prodigy or DTN.
Columns PriceColumns(QuoteFileKind kind) {
    switch (kind) {
    case QuoteFileKind::Prodigy:
        return {10, 15};
    case QuoteFileKind::DTN:
        return {28, 9};
    case QuoteFileKind::Unknown:
    case QuoteFileKind::PriceList:
    case QuoteFileKind::PriceHistory:
        break;
    }
    return {10, 13};
}

// Takes only 0 to 9, where QChar::isDigit would also accept the digits of other scripts. An empty
// text is not a number.
bool IsDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The whole number a text begins with; nothing when it does not begin with
// a digit.
std::optional<double> LeadingWhole(QStringView text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    if (end == 0)
        return std::nullopt;
    // A double takes digit runs that would overflow an int; a price that ends up infinite is
    // turned down by QuotePrice.
    return text.first(end).toDouble();
}

// "n/d" with two whole numbers and d above 0, as n / d.
std::optional<double> Fraction(QStringView numerator, QStringView denominatorText) {
    // The numerator must be digits throughout, while the denominator need only begin with them. So
    // "3/8 +1/4", cut at its first slash, is 3 over "8 +1/4" and gives 0.375.
    const QString trimmed = WithoutSurroundingBlanks(numerator.toString());
    const std::optional<double> denominator = LeadingWhole(denominatorText);
    if (!IsDigits(trimmed) || !denominator || *denominator == 0)
        return std::nullopt;
    return trimmed.toDouble() / *denominator;
}

// The first date m/d/yyyy or m/d/yy in a header line ("Saved 06/17/1993
// 4:15 PM"); an invalid date when it has none.
QDate HeaderDate(const QString& line) {
    // The checks on both sides keep a match from starting or ending inside a longer run of digits
    // and slashes: "106/17/1993" is not taken as 06/17/1993, and a year of three digits does not
    // match.
    static const QRegularExpression date(
        QStringLiteral("(?<![0-9/])([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}|[0-9]{2})(?![0-9/])"));
    QRegularExpressionMatchIterator found = date.globalMatch(line);
    // The pattern lets impossible days through, so the walk goes on until one is real: in
    // "13/45/1993 06/17/1993" the first match fails isValid and the second is returned.
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        int year = match.captured(3).toInt();
        // QDate takes the year as it stands, so "93" would otherwise mean the year 93. The length
        // is tested, not the value, so a year written with four digits is left alone.
        if (match.capturedLength(3) == 2)
            year += 1900;
        const QDate day(year, match.captured(1).toInt(), match.captured(2).toInt());
        if (day.isValid())
            return day;
    }
    return {};
}

} // namespace

QString QuoteSymbol(const QString& line) {
    // The second trimming is needed because the cut at 6 characters can leave blanks at the end.
    // It also keeps a price digit in column 10 out of a short symbol: "IBM      4" is cut to "IBM
    // " and ends as "IBM".
    const QString symbol =
        WithoutSurroundingBlanks(WithoutSurroundingBlanks(line.left(10)).left(6));
    if (symbol.startsWith(QLatin1String("COPYRI"), Qt::CaseInsensitive))
        return {};
    return symbol;
}

std::optional<Money> QuotePrice(const QString& field) {
    const QString text = WithoutSurroundingBlanks(field);
    const qsizetype blank = text.indexOf(u' ');
    const QStringView head = blank < 0 ? QStringView(text) : QStringView(text).first(blank);

    double price = 0;
    // The slash is looked for only before the first blank, so "3/8" is a bare fraction while "112
    // 3/8" goes to the other branch and adds 0.375 to 112. A fraction that does not read counts as
    // 0, which the check at the end refuses.
    if (const qsizetype slash = head.indexOf(u'/'); slash >= 0) {
        // Nothing but a fraction before the first blank: "3/8".
        price = Fraction(head.first(slash), head.sliced(slash + 1)).value_or(0);
    } else {
        price = NumericValue(head.toString());
        if (blank >= 0) {
            const QStringView rest = QStringView(text).sliced(blank + 1);
            // Fraction trims its numerator, so several blanks before it do no harm. A signed
            // change after the price adds nothing: in "45.25 +3/8" the numerator "+3" is not all
            // digits, and the price stays 45.25.
            if (const qsizetype over = rest.indexOf(u'/'); over >= 0)
                price += Fraction(rest.first(over), rest.sliced(over + 1)).value_or(0);
        }
    }
    const Money money = Money::fromReal(price);
    // The bounds are tested on the Money value, the one that will be stored, so a tiny price that
    // becomes zero as Money is refused too. The finite test covers infinity and NaN, for which the
    // converted amount means nothing.
    if (!std::isfinite(price) || money <= Money() || money > LargestRecordAmount)
        return std::nullopt;
    return money;
}

QuoteFileReading ReadQuoteLines(const QStringList& lines) {
    QuoteFileReading reading;
    const int searched = std::min<int>(QuoteLineLimit, static_cast<int>(lines.size()));
    for (int i = 0; i < searched; ++i) {
        const QString& line = lines[i];
        if (line.contains(QLatin1String("PRODIGY"), Qt::CaseInsensitive))
            reading.kind = QuoteFileKind::Prodigy;
        else if (line.contains(QLatin1String("DTN"), Qt::CaseInsensitive))
            reading.kind = QuoteFileKind::DTN;
        else
            continue;
        reading.headerLine = i + 1;
        break;
    }
    // Without a header line this loop does not run, so a date in the data of an unknown file is
    // never taken for the header's.
    for (int i = 0; i < reading.headerLine && !reading.headerDate.isValid(); ++i)
        reading.headerDate = HeaderDate(lines[i]);

    // Columns count from 1 and QString::mid from 0, hence the 1 taken off below. A line too short
    // to reach the price field gives an empty text, which QuotePrice refuses, so it ends as
    // NoPrice.
    const Columns price = PriceColumns(reading.kind);
    const qsizetype first = reading.headerLine; // index of the first data line
    const qsizetype available = lines.size() - first;
    const qsizetype taken = std::min<qsizetype>(available, QuoteLineLimit);
    // Exactly QuoteLineLimit data lines are a complete reading; one more sets the flag.
    reading.truncated = available > QuoteLineLimit;
    reading.lines.reserve(taken);
    for (qsizetype i = first; i < first + taken; ++i) {
        const QString& text = lines[i];
        QuoteLine line;
        line.lineNumber = static_cast<int>(i + 1);
        line.symbol = QuoteSymbol(text);
        if (line.symbol.isEmpty()) {
            line.skip = QuoteSkip::NoSymbol;
        } else if (const std::optional<Money> value =
                       QuotePrice(text.mid(price.first - 1, price.width))) {
            line.price = *value;
        } else {
            line.skip = QuoteSkip::NoPrice;
        }
        // Skipped lines are kept as well, so that QuoteImport::lineMatches can run parallel to
        // this list.
        reading.lines.append(line);
    }
    return reading;
}

QStringList QuoteFileLinesOf(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of keeping it
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // Storing the result in a QString is what runs the decoding, so hasError tells something only
    // after this line.
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        // The bytes are decoded again from the start, so nothing of the failed UTF-8 attempt
        // remains in the text.
        QStringDecoder windows1252("windows-1252", QStringConverter::Flag::Stateless);
        text = windows1252.decode(bytes);
    }
    if (text.isEmpty())
        return {};
    // A final line break ends the last line; left in, split would add an empty line after it. Only
    // one is removed, so blank lines at the end still count as lines.
    if (text.endsWith(u'\n'))
        text.chop(1);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

FileResult ReadQuoteFileLines(const QString& path, QStringList& lines) {
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
    // One byte above the limit is enough to tell that a file is too large without reading the rest
    // of it.
    const QByteArray bytes = file.read(MostQuoteFileBytes + 1);
    // An empty result comes from an empty file as well as from a failed read; only the error tells
    // them apart. An empty file is a success with no lines.
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        return FileResult::failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (bytes.size() > MostQuoteFileBytes)
        return FileResult::failure(
            QStringLiteral("%1: the file is larger than %2 MB, more than any price file holds")
                .arg(path)
                .arg(MostQuoteFileBytes / (1024 * 1024)));

    lines = QuoteFileLinesOf(bytes);
    return FileResult::success();
}

QString ImportedPriceComment(const QString& importFileName, const QDate& today) {
    // Only the month goes through NumberText, whose leading blank gives the two blanks in "on:
    // 6/17/1993".
    return QStringLiteral("Updated from External File: ") + importFileName +
           QStringLiteral(" on: ") + NumberText(today.month()) + QLatin1Char('/') +
           QString::number(today.day()) + QLatin1Char('/') + QString::number(today.year());
}

int ImportQuoteLine(SymbolTable& table, const QuoteLine& line, const QDate& today,
                    const QString& comment, QStringList* updatedSymbols) {
    // Exact: "ibm" in the file is not the database's "IBM".
    const QList<int> found = table.Find(line.symbol);
    // The price's own date; the day of the import only for a file that
    // gives none.
    const QDate dated = line.date.isValid() ? line.date : today;
    // A high of 0 cannot exceed a real price, so it needs no test, but a low of 0 would win every
    // min. With price 45.25, high 46 and low 0, highest is 46 and lowest 45.25.
    const Money highest = std::max(line.price, line.high);
    const Money lowest = line.low.isZero() ? line.price : std::min(line.price, line.low);
    for (const int n : found) {
        // The comment is replaced whole, so the stored one is never decoded.
        SymbolRecord record = table.ReadWithoutComment(n);
        // The year also marks the record as priced: PricedSymbols passes over a record whose
        // PriceYear is 0.
        record.PriceYear = static_cast<qint16>(dated.year());
        record.PriceMonth = static_cast<qint16>(dated.month());
        record.PriceDay = static_cast<qint16>(dated.day());
        record.Comment = comment;
        record.CurrentPrice = line.price;
        if (highest > record.HighPrice)
            record.HighPrice = highest;
        // Without the zero test a low that was never set would stay 0, since no price lies below
        // it.
        if (lowest < record.LowPrice || record.LowPrice.isZero())
            record.LowPrice = lowest;
        table.Write(n, record);
        if (updatedSymbols)
            updatedSymbols->append(WithoutSurroundingBlanks(record.Symbol));
    }
    return static_cast<int>(found.size());
}

int ImportQuotePrice(SymbolTable& table, const QString& symbol, Money price, const QDate& today,
                     const QString& importFileName, QStringList* updatedSymbols) {
    // The line carries no date, high or low, so ImportQuoteLine dates it today and lets the price
    // alone move the high and the low.
    QuoteLine line;
    line.symbol = symbol;
    line.price = price;
    return ImportQuoteLine(table, line, today, ImportedPriceComment(importFileName, today),
                           updatedSymbols);
}

int ImportQuotePrice(SymbolDatabase& database, const QString& symbol, Money price,
                     const QDate& today, const QString& importFileName, QStringList* updatedSymbols,
                     FileResult* result) {
    SymbolTable table;
    FileResult outcome = database.ReadTable(table);
    int matched = 0;
    // Collected apart, so that the caller's list gets the symbols only once the save has
    // succeeded.
    QStringList updated;
    if (outcome) {
        matched = ImportQuotePrice(table, symbol, price, today, importFileName, &updated);
        outcome = database.SaveTable(table);
    }
    if (!outcome)
        matched = 0;
    else if (updatedSymbols)
        updatedSymbols->append(updated);
    // A return of 0 means either no match or a failure; only result tells which.
    if (result)
        *result = outcome;
    return matched;
}

namespace {

// The symbols an update copies: a symbol never priced has no data, and its
// zeros would wipe the price an investment carries from before the symbol
// was assigned.
std::vector<SymbolRecord> PricedSymbols(const SymbolTable& table) {
    std::vector<SymbolRecord> symbols;
    const int count = table.Count();
    symbols.reserve(static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n) {
        // An update copies no comment.
        SymbolRecord record = table.ReadWithoutComment(n);
        // The vector holds priced records only, so an index in it is not a record number: when
        // record 1 is unpriced and record 2 priced, record 2 is at index 0.
        if (record.PriceYear != 0)
            symbols.push_back(std::move(record));
    }
    return symbols;
}

// The symbols' prices into the first recordCount records of a data file's
// content. Only the price fields of the records that carry a symbol are
// written, over their stored bytes: a record is never decoded whole, and
// every byte outside those fields stays as the file held it.
InvestmentUpdate UpdateInvestments(const std::vector<SymbolRecord>& symbols, QByteArray& content,
                                   int recordCount, const QString& fileName) {
    InvestmentUpdate update;

    // The list keeps the order of a walk by symbol.
    struct Entry {
        // An index into symbols, which is in database order; it is the key of the sort below.
        size_t symbolIndex;
        UpdatedInvestment investment;
    };
    std::vector<Entry> entries;
    // The symbols by their trimmed text, each with its places in the
    // database in order, so a record meets only the symbols it carries.
    QHash<QString, std::vector<size_t>> bySymbol;
    // Runs parallel to symbols, so one index serves both, and each price is worked out once
    // however many investments carry it.
    std::vector<InvestmentPrice> prices;
    prices.reserve(symbols.size());
    for (size_t s = 0; s < symbols.size(); ++s) {
        bySymbol[WithoutSurroundingBlanks(symbols[s].Symbol)].push_back(s);
        prices.push_back(PriceFromSymbol(symbols[s]));
    }
    // The division drops an incomplete record at the end, so such a record counts as not there.
    const qint64 whole = content.size() / InvestmentRecord::Length;
    for (int n = 1; n <= recordCount; ++n) {
        // The records before one that is not there keep their new prices.
        if (n > whole) {
            update.result = FileResult::failure(
                QStringLiteral("%1: record %2 could not be read").arg(fileName).arg(n));
            // Leaves only the loop: the sort and the counts below still run, so the updates
            // already made are reported along with the failure.
            break;
        }
        const qsizetype start = static_cast<qsizetype>(n - 1) * InvestmentRecord::Length;
        const InvestmentRecord holding = DecodeInvestmentHolding(content, start);
        const QString carried = WithoutSurroundingBlanks(holding.Symbol);
        // A blank symbol is no symbol, whatever the database holds.
        if (carried.isEmpty())
            continue;
        const auto found = bySymbol.constFind(carried);
        if (found == bySymbol.constEnd())
            continue;
        const bool open = IsOpenInvestment(holding);
        // A symbol that stands twice in the database is applied twice, in database order. With
        // places 2 and 5 the price of 5 is written last and stays, and the investment counts as
        // two updates.
        for (const size_t s : *found) {
            PutInvestmentPrice(content, start, prices[s]);
            entries.push_back({s, {n, carried, open}});
        }
    }
    // The walk went by investment record. If records 1 and 3 carry KO, record 2 carries IBM, and
    // IBM comes first in the database, the list becomes 2, 1, 3; the stable sort keeps 1 before 3.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.symbolIndex < b.symbolIndex; });
    update.recordsUpdated = static_cast<int>(entries.size());
    for (const Entry& entry : entries)
        update.updated.append(entry.investment);
    return update;
}

// The same on the data file, in one read and one save of it: every record
// gets its price, or none does.
InvestmentUpdate UpdateInvestments(const std::vector<SymbolRecord>& symbols, InvestmentFile& file,
                                   int recordCount) {
    InvestmentUpdate update;
    const FileResult saved = file.ChangeContent([&](QByteArray& content) {
        update = UpdateInvestments(symbols, content, recordCount, file.Path());
    });
    // The counts describe changes to content that did not reach the file, so they are cleared.
    // When the save succeeds, a failure found during the walk stays in update.result.
    if (!saved) {
        update.result = saved;
        update.recordsUpdated = 0;
        update.updated.clear();
    }
    return update;
}

} // namespace

InvestmentUpdate UpdateInvestmentsFromDatabase(const SymbolDatabase& database, InvestmentFile& file,
                                               int recordCount) {
    SymbolTable table;
    if (FileResult read = database.ReadTable(table); !read) {
        // What can be read record by record still goes in, as it always did.
        std::vector<SymbolRecord> symbols;
        const int count = database.CountSymbols();
        for (int n = 1; n <= count; ++n) {
            std::optional<SymbolRecord> record = database.ReadSymbol(n);
            // A record that cannot be read is passed over, and investments that carry only its
            // symbol keep their prices. The year test is the one PricedSymbols makes.
            if (record && record->PriceYear != 0)
                symbols.push_back(std::move(*record));
        }
        return UpdateInvestments(symbols, file, recordCount);
    }
    return UpdateInvestmentsFromDatabase(table, file, recordCount);
}

InvestmentUpdate UpdateInvestmentsFromDatabase(const SymbolTable& table, InvestmentFile& file,
                                               int recordCount) {
    return UpdateInvestments(PricedSymbols(table), file, recordCount);
}

InvestmentUpdate UpdateInvestmentsInContent(const SymbolTable& table, QByteArray& records,
                                            int recordCount) {
    return UpdateInvestments(PricedSymbols(table), records, recordCount,
                             QStringLiteral("the data file"));
}

QuoteImport ImportQuotes(const QuoteFileReading& reading, SymbolDatabase& database,
                         InvestmentFile& file, int recordCount, const QDate& today,
                         const QString& importFileName) {
    LongTask unwatched;
    return ImportQuotes(reading, database, file, recordCount, today, importFileName, unwatched);
}

// The text speaks of what the database keeps, which holds only once the table is saved.
// ImportQuotes does that after a cancel; a caller of ImportQuoteLines has to save the table
// itself.
FileResult QuoteImportStopped(const QuoteLine& line) {
    return LongTask::Cancelled(
        QStringLiteral("The import was stopped at line %1: the symbol database keeps the prices "
                       "of the lines before it, and no investment was updated.")
            .arg(line.lineNumber));
}

QuoteImport ImportQuoteLines(const QuoteFileReading& reading, SymbolTable& table,
                             const QDate& today, const QString& importFileName, LongTask& task) {
    return ImportQuoteLines(reading, table, today, PriceOrigin{PriceSource::Import, importFileName},
                            task);
}

QuoteImport ImportQuoteLines(const QuoteFileReading& reading, SymbolTable& table,
                             const QDate& today, const PriceOrigin& origin, LongTask& task) {
    // One comment serves every line, and it is given the day of the import even where a line has
    // an older date of its own.
    const QString comment = PriceOriginComment(origin, today);
    QuoteImport import;
    task.SetSteps(static_cast<int>(reading.lines.size()));
    int done = 0;
    for (const QuoteLine& line : reading.lines) {
        // Tested before the line gets its entry in lineMatches, so a cancel seen before the third
        // line leaves two entries.
        if (task.CancelRequested()) {
            import.result = QuoteImportStopped(line);
            return import;
        }
        task.Advance(++done, line.symbol);
        import.lineMatches.append(0);
        // The entry of 0 is already appended at this point, which keeps lineMatches in step with
        // reading.lines across skipped lines.
        if (line.skip != QuoteSkip::None || line.historyOnly)
            continue;
        ++import.symbolsFound;
        // Works on a copy because the reading is const. The date comes from the line, else from
        // the header, else from today inside ImportQuoteLine.
        QuoteLine dated = line;
        if (!dated.date.isValid())
            dated.date = reading.headerDate;
        import.lineMatches.last() =
            ImportQuoteLine(table, dated, today, comment, &import.updatedSymbols);
        import.symbolsMatched += import.lineMatches.last();
    }
    return import;
}

QuoteImport ImportQuotes(const QuoteFileReading& reading, SymbolDatabase& database,
                         InvestmentFile& file, int recordCount, const QDate& today,
                         const QString& importFileName, LongTask& task) {
    // One read of the database for the whole run and one save at its end:
    // the database holds the prices of all the lines or of none.
    SymbolTable table;
    if (FileResult read = database.ReadTable(table); !read) {
        QuoteImport failed;
        failed.result = read;
        return failed;
    }
    QuoteImport import = ImportQuoteLines(reading, table, today, importFileName, task);
    // The result stays Cancelled when this save succeeds, and a failed save replaces it, since the
    // message about kept prices would then be untrue.
    if (import.result.code == FileCode::Cancelled) {
        // The lines before the cancel keep their prices.
        if (FileResult saved = database.SaveTable(table); !saved)
            import.result = saved;
        return import;
    }
    // With no match the table is as it was read, so there is nothing to save or to copy into the
    // investments.
    if (import.symbolsMatched == 0)
        return import;
    if (import.result = database.SaveTable(table); !import.result) {
        import.symbolsMatched = 0;
        import.updatedSymbols.clear();
        return import;
    }
    // Comes after the save, so no investment gets a price the database does not hold. It copies
    // every priced symbol of the table, not only those of this file. If it fails, the database
    // keeps the new prices and symbolsMatched still counts them.
    InvestmentUpdate update = UpdateInvestmentsFromDatabase(table, file, recordCount);
    import.recordsUpdated = update.recordsUpdated;
    import.updated = std::move(update.updated);
    import.result = update.result;
    return import;
}
