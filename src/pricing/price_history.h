// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "core/file_result.h"
#include "records/money.h"

// The price history: every price the program learns (typed in price entry,
// imported from a price file, fetched from a quote source) with its date and
// where it came from, kept in the program database of the home. The 1990s
// files stay as they are; the history is extra, and written only after the
// files that took the prices are saved, so it never holds a price the files
// did not get.

// Where a price came from.
enum class PriceSource { Entry, Import, Fetch };

struct HistoryPrice {
    QString symbol; // trimmed, as the symbol database spells it
    QDate date;     // the price's date
    Money price;
    Money high; // the day's high and low where the source gave them; 0 when not
    Money low;
    PriceSource source = PriceSource::Entry;
    QString origin;   // the quote file's path, the quote source's name; empty for entry
    QDateTime learnt; // when the program learnt it (the platform's clock)

    bool operator==(const HistoryPrice&) const = default;
};

// The word a source is stored and exported as: "entry", "import", "fetch".
QString PriceSourceText(PriceSource source);

// Adds the prices to the history of the home, all of them or none (one
// transaction). A price the history holds already (the same symbol, date,
// price, source and origin) is not added again, so an import run twice keeps
// one row of each price. added, when given, receives the number of rows
// added.
FileResult RecordPriceHistory(const QString& homeDir, const QList<HistoryPrice>& prices,
                              int* added = nullptr);

// The last count prices of the symbol (compared trimmed, letter case
// counting), the latest date first (learnt later first within a day). A
// home without a history reads none, and none is created.
FileResult ReadPriceHistory(const QString& homeDir, const QString& symbol, int count,
                            QList<HistoryPrice>& prices);

// The history as CSV (csv_cells helpers, ISO dates): a header line, then one
// line a price, by symbol, then date, then when it was learnt; only the
// symbol's prices when symbol is not empty. Columns: Symbol, Date, Price,
// High, Low (empty when not known), Source, Origin, Learnt.
FileResult ExportPriceHistory(const QString& homeDir, const QString& symbol, QByteArray& csv);
