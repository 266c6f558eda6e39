// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "records/income_entry.h"

// Income entries as CSV: what export-income writes and import-income
// reads. UTF-8, a header line, ISO dates (yyyy-MM-dd), amounts with a "."
// and up to four decimals, no thousands separators.

QByteArray IncomeCsvHeader();
QByteArray IncomeCsvLine(const IncomeEntry& entry);

// The records of a CSV text: fields split at commas, a quoted field may hold
// commas, doubled quotes and line breaks; a line ends in LF or CRLF. line is
// the line number a record begins on. A quote left open makes the rest of
// the text one record, refused by the reader below.
struct CsvRecord {
    int line = 0;
    QStringList fields;
    bool unterminated = false; // a quoted field was never closed
};
QList<CsvRecord> CsvRecords(const QString& text);

// One line of an income file that was not taken, and why.
struct IncomeRefusal {
    int line = 0;
    QString reason;
};
struct IncomeFileRead {
    std::vector<IncomeEntry> entries;
    std::vector<int> lines; // the line each entry came from
    std::vector<IncomeRefusal> refused;
    QString error; // the file as a whole cannot be read (no header, say)
};

// Reads an income file. The header names the columns, in any order, letter
// case aside: Date, Security, Kind and Amount are needed, Symbol,
// TaxWithheld and Note may be left out. Each line is checked with the entry
// rules; a line that breaks one is refused with its reason, the others are
// read. Blank lines are passed over.
IncomeFileRead ReadIncomeCsv(const QByteArray& bytes);

// A CSV amount: digits with an optional "-" before them and up to four
// decimals after a "."; nothing for any other text.
std::optional<Money> IncomeCsvAmount(const QString& text);
