// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/file_result.h"
#include "core/message.h"
#include "records/investment_record.h"
#include "records/money.h"

// Transactions brought in from elsewhere: a transactions CSV (as this
// program's export --transactions and the common trackers write it) or an
// OFX investment statement as brokers give it for download. Each is read
// whole into trade lines, then planned into the records it adds to the data
// file: nothing is written before the whole file is read and planned.

enum class TradeKind { Buy, Sell, Delivery, Reinvest, Split };

// One transaction of the file.
struct TradeLine {
    int line = 0;        // the CSV line, or the transaction's place in the statement
    QString shown;       // how the listing names it: "line 4: 1993-01-04 Buy 100 Acme"
    QString fingerprint; // see TradeFingerprint
    QDate date;
    TradeKind kind = TradeKind::Buy;
    QString name;
    QString ticker;
    double shares = 0;
    Money value; // the cash amount: a purchase's cost with fees, a sale's proceeds less fees
    Money fees;
    // The record of this program the line was exported from (the Note
    // "Tallyport record N: ..."), 0 for another program's line: lines of
    // one record are paired with each other, not matched first in, first out.
    int record = 0;
    bool shortSale = false; // a sale the statement says opens a short position
    double splitNew = 0;    // a split: splitNew shares for splitOld
    double splitOld = 0;
};

// A line of the file that is not imported, and why.
struct RefusedLine {
    int line = 0;
    QString shown;
    QString reason;
};

struct TradeFile {
    QList<TradeLine> trades;
    QList<RefusedLine> refused;
    FileResult result;      // the file could not be read at all
    bool statement = false; // an OFX statement, whose lines are its transactions
};

// The file's kind is told by its content: an OFX statement begins with its
// OFX header (or <?xml and <OFX>), anything else is read as CSV.
TradeFile ReadTradeFile(const QString& path);
TradeFile ReadTransactionsCsv(const QByteArray& csv);
// Through the reader installed, libofx's (app/online_facilities.h), which
// lives outside the core; without one a statement is refused as unreadable.
TradeFile ReadOfxStatement(const QString& path);
using OfxStatementReader = TradeFile (*)(const QString& path);
void SetOfxStatementReader(OfxStatementReader reader);

// What marks a line as imported: the first 12 hex digits of the SHA-256 of
// what the line says (kind, date, security, shares, amounts, note, and an
// OFX transaction's FITID), with how many equal lines came before it in
// the file, so two equal purchases on one day are two lines.
QString TradeFingerprint(const QString& content, int occurrence);
// The fingerprints a record's comment carries ("[tp:0123456789ab]").
QSet<QString> FingerprintsIn(const QString& comment);

// The records an import adds, and what it leaves out.
struct PlannedRecord {
    InvestmentRecord record;
    QList<int> lines; // the lines it comes from
};
struct ImportPlan {
    QList<PlannedRecord> records; // appended in this order
    QList<RefusedLine> refused;   // lines not imported, with the reason
    QList<RefusedLine> imported;  // lines found imported already
    int existingRecords = 0;
    bool statement = false; // the lines are a statement's transactions
    // The planned records that would pass the 500-record limit; the import
    // is then refused whole.
    int OverLimit() const;
    bool CanImport() const { return OverLimit() == 0 && !records.isEmpty(); }
};

inline constexpr int DataFileRecordLimit = 500;

// Plans the import of the lines into a data file holding existing. A
// purchase is a new record (a lot); a sale closes the security's lots of
// the import first in, first out, a lot it closes in part splitting as the
// partial sale splits it (the sold part and the remainder), and what no lot
// holds is a short sale, which the next purchases cover first. Shares
// delivered and reinvested dividends are records at their cost; a split
// splits the open lots. Existing records never change: a line that would
// have to change one (a sale of shares the file holds, a split of them) is
// refused, as is a line already imported (a fingerprint in a comment).
ImportPlan PlanImport(const TradeFile& file, const QList<InvestmentRecord>& existing);

// The listing the dry run prints and the window shows: each record to be
// added, each line left out with its reason, and the records beyond the
// limit.
QStringList ImportListing(const ImportPlan& plan);
QString ImportSummary(const ImportPlan& plan);

// The records appended to the content of a data file of whole records, in
// one change.
void AppendPlannedRecords(QByteArray& content, const ImportPlan& plan);

// The import window's texts and messages.
inline const QString ImportTransactionsTitle = QStringLiteral("Import Transactions");
Message ImportUnconvertedFileMessage();
Message ImportUnreadableMessage(const FileResult& read);
Message ImportDoneMessage(int added);
Message ImportFailedMessage(const FileResult& result);
