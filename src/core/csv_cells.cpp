// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/csv_cells.h"

#include <charconv>

// Turns cells into CSV lines and CSV text back into rows. CsvLine does the writing: number cells
// go out unchanged, text cells pass through CsvField. ReadCsvRows does the reading in one pass
// over the decoded text. It is not an exact inverse, as an apostrophe added on writing stays in
// the cell it returns.
QString FormulaSafeText(const QString& text) {
    if (text.isEmpty())
        return text;
    switch (text.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return QLatin1Char('\'') + text;
    default:
        return text;
    }
}

// The apostrophe goes in before the quoting and so lands inside the quotes: =A,B becomes "'=A,B".
QString CsvField(const QString& raw) {
    const QString text = FormulaSafeText(raw);
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The sign is written apart because a whole part of 0 would lose it. With a Scale of 10000, raw
// -500 splits into 0 and 500, padded to -0.0500.
QString MoneyCsvText(Money value) {
    const qint64 raw = value.raw();
    // Through the unsigned magnitude, so the most negative amount has one too.
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    const quint64 scale = static_cast<quint64>(Money::Scale);
    return QStringLiteral("%1%2.%3")
        .arg(raw < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / scale)
        .arg(magnitude % scale, 4, 10, QLatin1Char('0'));
}

QString Real32CsvText(float value) {
    // Plain decimals, never an exponent ("9000000", not "9e+06"): room for
    // the 39 digits of the largest single and the 45 decimals of the
    // smallest.
    char text[64];
    // Without a precision, to_chars gives the shortest digits that read back the same. It writes
    // no terminating null, so the length comes from written.ptr.
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QString::fromLatin1(text, written.ptr - text);
}

QByteArray CsvLine(const QList<CsvCell>& cells) {
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += cells.at(i).number ? cells.at(i).text : CsvField(cells.at(i).text);
    }
    return line.toUtf8() + '\n';
}

std::optional<QList<CsvRow>> ReadCsvRows(const QByteArray& csv) {
    QByteArrayView bytes(csv);
    if (bytes.startsWith(Utf8ByteOrderMark))
        bytes = bytes.sliced(Utf8ByteOrderMark.size());
    const QString text = QString::fromUtf8(bytes);
    QList<CsvRow> rows;
    CsvRow row;
    QString cell;
    bool quoted = false;
    bool cellStarted = false; // anything of the row read yet
    int line = 1;
    row.line = 1;
    auto endCell = [&] {
        row.cells.append(cell);
        cell.clear();
    };
    // Closing the last cell here gives each row at least one cell: "a," yields two, a blank line
    // one empty cell.
    auto endRow = [&] {
        endCell();
        rows.append(row);
        row = CsvRow{};
        cellStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote is one quote of the text, and its second half is skipped: "a""b"
                // reads as a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                cell += c;
            }
            continue;
        }
        if (!cellStarted) {
            row.line = line;
            cellStarted = true;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            // Only a carriage return right before a line feed is dropped; a lone one falls through
            // to the last branch and stays in the cell.
            endCell();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text.at(i + 1) == QLatin1Char('\n')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            endRow();
            ++line;
        } else {
            cell += c;
        }
    }
    if (quoted)
        return std::nullopt;
    // After a final line feed cellStarted is false, so no empty row is added at the end.
    if (cellStarted)
        endRow();
    return rows;
}
