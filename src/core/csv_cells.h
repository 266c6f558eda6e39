// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <QString>
#include <optional>

#include "records/money.h"

// The cells of every CSV file the program writes: UTF-8, one header line,
// then one line per row, each ended by a line feed. A text cell holding a
// comma, a double quote or a line break is quoted, its quotes doubled.
//
// Spreadsheets run a cell that begins with =, +, -, @, a tab or a carriage
// return as a formula, so a name or comment typed as "=1+1" would become a
// live formula in the user's sheet. Every text cell therefore gets a leading
// apostrophe before such a character (which the spreadsheets take as "this
// is text" and do not show); numbers are never text cells and stay numbers.

// A text cell: neutralised, then quoted when it must be.
QString CsvField(const QString& text);
// The text as a spreadsheet must see it: the apostrophe added to a text
// that would run as a formula, nothing else changed.
QString FormulaSafeText(const QString& text);

// Exactly four decimals: "-0.0500", "12.3456".
QString MoneyCsvText(Money value);
// The shortest decimal that reads back as the same single, in plain decimal
// notation: "12.3", "100", "9000000".
QString Real32CsvText(float value);

// One cell of a line: a text goes through CsvField, a number (from
// MoneyCsvText, Real32CsvText or QString::number, or empty for none) is
// written as it is.
struct CsvCell {
    QString text;
    bool number = false;
};
inline CsvCell CsvText(const QString& text) {
    return {text, false};
}
inline CsvCell CsvNumber(const QString& text) {
    return {text, true};
}
inline CsvCell CsvMoney(Money value) {
    return {MoneyCsvText(value), true};
}
inline CsvCell CsvInteger(qint64 value) {
    return {QString::number(value), true};
}
inline CsvCell CsvReal32(float value) {
    return {Real32CsvText(value), true};
}
// The cells joined by commas, in UTF-8, with the line feed.
QByteArray CsvLine(const QList<CsvCell>& cells);

// What --bom puts before the first byte of a CSV: the UTF-8 byte-order mark,
// by which LibreOffice and Excel take the file for UTF-8 rather than their
// 8-bit code page.
inline constexpr QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF", 3);

// The rows of a CSV text as the writers above write it (and as spreadsheets
// and other trackers do): fields parted by commas, quoted ones with their
// quotes doubled, lines ended by LF or CRLF; a leading byte-order mark is
// skipped and a last line without its line feed counts. Nothing when a
// quote is left open. Each row keeps the number of the line it begins on.
struct CsvRow {
    int line = 0;
    QStringList cells;
};
std::optional<QList<CsvRow>> ReadCsvRows(const QByteArray& csv);
