// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/price_csv_reader.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "core/blank_trimming.h"
#include "records/amount_limit.h"

namespace {

// The cells of one CSV line: separated by sep, a cell quoted with '"' may
// hold the separator and doubled quotes. Cells keep their blanks.
QStringList CsvCells(QStringView line, QChar sep) {
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < line.size() && line[i + 1] == u'"') {
                    cell.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell.append(c);
            }
        } else if (c == u'"' && WithoutSurroundingBlanks(cell).isEmpty()) {
            cell.clear();
            quoted = true;
        } else if (c == sep) {
            cells.append(cell);
            cell.clear();
        } else {
            cell.append(c);
        }
    }
    cells.append(cell);
    return cells;
}

QString Trimmed(const QString& cell) {
    return cell.trimmed();
}

// A header's columns, by role; -1 when absent.
struct CsvColumns {
    QChar sep = u',';
    int symbol = -1;
    int price = -1;
    int date = -1;
    int high = -1;
    int low = -1;
    int headerIndex = -1; // index of the header line in the file's lines
};

int ColumnOf(const QStringList& names, std::initializer_list<const char*> wanted) {
    for (const char* name : wanted) {
        const qsizetype at = names.indexOf(QLatin1String(name));
        if (at >= 0)
            return static_cast<int>(at);
    }
    return -1;
}

// Line index read as a CSV header; nothing when it names no price column, or
// neither a symbol nor a date column.
std::optional<CsvColumns> CsvHeaderAt(const QStringList& lines, qsizetype index) {
    QString line = lines[index];
    // A byte-order mark that the decoding kept.
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    CsvColumns columns;
    columns.sep = line.count(u';') > line.count(u',') ? u';' : u',';
    QStringList names;
    for (const QString& cell : CsvCells(line, columns.sep))
        names.append(Trimmed(cell).toLower());
    if (names.size() < 2)
        return std::nullopt;
    columns.symbol = ColumnOf(names, {"symbol", "ticker"});
    columns.price =
        ColumnOf(names, {"price", "close", "close/last", "last", "last price", "current price"});
    columns.date = ColumnOf(names, {"date"});
    columns.high = ColumnOf(names, {"high"});
    columns.low = ColumnOf(names, {"low"});
    columns.headerIndex = static_cast<int>(index);
    if (columns.price < 0)
        return std::nullopt;
    // Without a Symbol column, a Date column makes it one security's history.
    if (columns.symbol < 0 && columns.date < 0)
        return std::nullopt;
    return columns;
}

// The header among the first lines that are not blank: an export may begin
// with a line or two of its own (an account, the time it was made).
constexpr int HeaderSearchLines = 10;

std::optional<CsvColumns> CsvHeader(const QStringList& lines) {
    int searched = 0;
    for (qsizetype index = 0; index < lines.size() && searched < HeaderSearchLines; ++index) {
        if (lines[index].trimmed().isEmpty())
            continue;
        ++searched;
        if (std::optional<CsvColumns> columns = CsvHeaderAt(lines, index))
            return columns;
    }
    return std::nullopt;
}

QuoteFileKind KindOf(const CsvColumns& columns) {
    return columns.symbol >= 0 ? QuoteFileKind::PriceList : QuoteFileKind::PriceHistory;
}

QString CellAt(const QStringList& cells, int column) {
    if (column < 0 || column >= cells.size())
        return {};
    return Trimmed(cells[column]);
}

bool AllDigits(QStringView text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A day's high or low; 0 when the cell gives none.
Money OptionalPrice(const QString& cell, bool decimalComma) {
    return CsvPrice(cell, decimalComma).value_or(Money());
}

} // namespace

std::optional<Money> CsvPrice(const QString& cell, bool decimalComma) {
    QString text = cell.trimmed();
    if (text.startsWith(u'$'))
        text = text.mid(1).trimmed();
    if (decimalComma && text.contains(u',')) {
        // "1.234,50" or "45,25": the dots group thousands. A cell of a
        // semicolon file without a comma ("182.46") has a decimal point.
        text.remove(u'.');
        text.replace(u',', u'.');
    } else {
        // "1,234.50": the commas group thousands.
        text.remove(u',');
    }
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? QStringView(text) : QStringView(text).first(point);
    const QStringView part = point < 0 ? QStringView() : QStringView(text).sliced(point + 1);
    if (!AllDigits(whole) || (point >= 0 && !AllDigits(part)))
        return std::nullopt;
    bool read = false;
    const double value = text.toDouble(&read);
    if (!read || !std::isfinite(value))
        return std::nullopt;
    const Money money = Money::fromReal(value);
    if (money <= Money() || money > LargestRecordAmount)
        return std::nullopt;
    return money;
}

QDate CsvDate(const QString& cell) {
    QString text = cell.trimmed();
    // English month names, as some sites write them: "Jan 2, 2027",
    // "2 Jan 2027", "02-Jan-2027".
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); })) {
        for (const char* format : {"MMM d, yyyy", "MMM d yyyy", "d MMM yyyy", "d-MMM-yyyy"}) {
            if (const QDate date = QDate::fromString(text, QLatin1String(format)); date.isValid())
                return date;
        }
    }
    // A time after the date: "2024-01-31 16:00:00", "2024-01-31T16:00:00Z".
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == u' ' || text[i] == u'T') {
            text.truncate(i);
            break;
        }
    }
    if (text.size() == 8 && AllDigits(text))
        return QDate::fromString(text, QStringLiteral("yyyyMMdd"));

    const auto parts = [&text](QChar sep) { return text.split(sep); };
    for (const QChar sep : {u'-', u'/', u'.'}) {
        const QStringList p = parts(sep);
        if (p.size() != 3 || !AllDigits(p[0]) || !AllDigits(p[1]) || !AllDigits(p[2]))
            continue;
        if (p[0].size() == 4) // year first
            return QDate(p[0].toInt(), p[1].toInt(), p[2].toInt());
        if (p[2].size() != 4 || sep == u'-')
            return {};
        if (sep == u'/') // 01/31/2024, as the program's own dates are written
            return QDate(p[2].toInt(), p[0].toInt(), p[1].toInt());
        return QDate(p[2].toInt(), p[1].toInt(), p[0].toInt()); // 31.01.2024
    }
    return {};
}

QString HistorySymbolOfFileName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    qsizetype end = 0;
    while (end < name.size() && name[end] != u'.' && name[end] != u'_' && name[end] != u' ')
        ++end;
    const QString symbol = name.left(end).toUpper();
    if (symbol.isEmpty() || symbol.size() > 6)
        return {};
    for (const QChar c : symbol) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'^')
            return {};
    }
    return symbol;
}

QuoteFileKind DetectQuoteFileKind(const QStringList& lines) {
    if (const std::optional<CsvColumns> columns = CsvHeader(lines))
        return KindOf(*columns);
    return ReadQuoteLines(lines).kind;
}

QuoteFileReading ReadPriceFileLines(const QStringList& lines, const QString& historySymbol) {
    const std::optional<CsvColumns> header = CsvHeader(lines);
    if (!header)
        return ReadQuoteLines(lines);
    const CsvColumns& columns = *header;
    QuoteFileReading reading;
    reading.kind = KindOf(columns);
    reading.headerLine = columns.headerIndex + 1;
    const bool history = reading.kind == QuoteFileKind::PriceHistory;
    const bool decimalComma = columns.sep == u';';
    const QString symbol = WithoutSurroundingBlanks(historySymbol);
    reading.lines.reserve(lines.size() - reading.headerLine);
    int latest = -1; // the history line of the latest date
    for (qsizetype i = reading.headerLine; i < lines.size(); ++i) {
        QuoteLine line;
        line.lineNumber = static_cast<int>(i + 1);
        const QString& text = lines[i];
        if (text.trimmed().isEmpty()) {
            line.skip = QuoteSkip::NoSymbol;
            reading.lines.append(line);
            continue;
        }
        const QStringList cells = CsvCells(text, columns.sep);
        line.symbol = history ? symbol : CellAt(cells, columns.symbol);
        const QString dateCell = CellAt(cells, columns.date);
        if (line.symbol.isEmpty()) {
            line.skip = QuoteSkip::NoSymbol;
        } else if (const std::optional<Money> price =
                       CsvPrice(CellAt(cells, columns.price), decimalComma);
                   !price) {
            line.skip = QuoteSkip::NoPrice;
        } else if (line.date = CsvDate(dateCell);
                   !line.date.isValid() && (history || !dateCell.isEmpty())) {
            line.skip = QuoteSkip::NoDate;
        } else {
            line.price = *price;
            line.high = OptionalPrice(CellAt(cells, columns.high), decimalComma);
            line.low = OptionalPrice(CellAt(cells, columns.low), decimalComma);
        }
        if (line.skip != QuoteSkip::None) {
            line.price = Money();
            line.date = QDate();
        }
        if (history && line.skip == QuoteSkip::None) {
            line.historyOnly = true;
            // Newest or oldest first: the latest date wins, the later line
            // of two on the same day.
            if (latest < 0 || line.date >= reading.lines[latest].date)
                latest = static_cast<int>(reading.lines.size());
        }
        reading.lines.append(line);
    }
    if (latest >= 0)
        reading.lines[latest].historyOnly = false;
    return reading;
}
