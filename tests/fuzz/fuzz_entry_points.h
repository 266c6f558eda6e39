// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The entry points of the fuzz targets (fuzz_<name>.cpp, built by make fuzz),
// which the corpus replay of the ordinary test build calls too, so an input
// once found to fail keeps being run. Each takes one input as libFuzzer hands
// it over, feeds it to the readers and helpers concerned the way the program
// does, checks what must hold whatever the input, and returns what did not
// hold, one line each (empty when all did). A crash, a hang or a sanitizer
// report is a finding as well.
//
// Inputs, and how the seed corpora under corpus/<name>/ are laid out:
//  - data_file: the bytes of an investment data file, read as the program
//    opens the active data file, shown record by record, and exported as CSV.
//  - settings_file: the bytes of Tallypt.kst, read as start-up and the export
//    command read it, then refreshed as start-up refreshes it.
//  - symbol_file: the bytes of TYCPrice.CPD, read, searched, exported, sorted,
//    a symbol removed, and each symbol copied into an investment.
//  - format_picture: 8 bytes of value (little-endian bits, shorter inputs
//    padded with zeros), then the picture in UTF-8; the value is formatted
//    as a double, an amount, an integer, a date and a moment.
//  - entry_text: UTF-8 text as typed into an entry field; after a NUL, the
//    date field's entry value, and after another, today as yyyy-mm-dd.
QString FuzzDataFile(const QByteArray& input);
QString FuzzSettingsFile(const QByteArray& input);
QString FuzzSymbolFile(const QByteArray& input);
QString FuzzFormatPicture(const QByteArray& input);
QString FuzzEntryText(const QByteArray& input);
//  - notes_file: the bytes of the notepad's TYinvest.Nte, read as the
//    notepad opens it, then saved again as it saves.
QString FuzzNotesFile(const QByteArray& input);
//  - old_format: the bytes of a data file of one of the two older formats
//    (82- or 136-byte records), each record converted as the conversion
//    converts it.
QString FuzzOldFormat(const QByteArray& input);
//  - quote_file: the bytes of a quote file, read as the price import reads it
//    and imported into a small symbol database and data file.
QString FuzzQuoteFile(const QByteArray& input);
//  - transactions_file: the bytes of a transactions CSV or an OFX statement,
//    read and planned as import-transactions reads and plans it, then
//    planned again into the records it gave.
QString FuzzTransactionsFile(const QByteArray& input);
//  - income_file: the bytes of an income CSV file, read as import-income
//    reads it; what it takes is written as export-income writes it and read
//    back to the same entries.
QString FuzzIncomeFile(const QByteArray& input);

// Every target by the name of its corpus folder and of its fuzzer (fuzz_<name>).
struct FuzzTarget {
    const char* name;
    QString (*entry)(const QByteArray&);
};
inline constexpr FuzzTarget FuzzTargets[] = {
    {"data_file", FuzzDataFile},
    {"settings_file", FuzzSettingsFile},
    {"symbol_file", FuzzSymbolFile},
    {"format_picture", FuzzFormatPicture},
    {"entry_text", FuzzEntryText},
    {"notes_file", FuzzNotesFile},
    {"old_format", FuzzOldFormat},
    {"quote_file", FuzzQuoteFile},
    {"transactions_file", FuzzTransactionsFile},
    {"income_file", FuzzIncomeFile},
};

// The fuzzers' common body: runs the entry point on the bytes and, when a
// check failed, prints what failed and aborts, so libFuzzer keeps the input.
int RunFuzzInput(QString (*entry)(const QByteArray&), const unsigned char* data, size_t size);
