// SPDX-License-Identifier: GPL-3.0-or-later
#include "pricing/price_history.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "app/command_line.h"
#include "core/blank_trimming.h"
#include "core/program_database.h"

namespace {

// Keeps and reads back learnt prices in the home's program database. Recording goes through one
// transaction, while the two readers share ReadRows, which runs their statement and hands each row
// to a callback that turns it into a HistoryPrice. One column list serves the insert and both
// selects, so positions have to agree wherever a row is written or read. Symbols are trimmed on
// the way in and in the queries alike, so a padded symbol still finds its rows.
QString QueryError(const QString& doing, const QSqlQuery& query) {
    const QSqlError error = query.lastError();
    return DatabaseErrorText(doing,
                             error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

// Zero stands for "not known" in memory and is bound as NULL. Reading reverses it without a
// special case, because toLongLong on a NULL value gives 0.
QVariant OptionalMoney(Money value) {
    return value.isZero() ? QVariant() : QVariant(value.raw());
}

// The inverse of PriceSourceText for its three words; a word that is neither "import" nor "fetch"
// reads as Entry.
PriceSource SourceNamed(const QString& text) {
    if (text == QLatin1String("import"))
        return PriceSource::Import;
    if (text == QLatin1String("fetch"))
        return PriceSource::Fetch;
    return PriceSource::Entry;
}

// The order is a contract: PriceOfRow reads these by index 0 to 7 and RecordPriceHistory binds
// them by the same numbers. A column added or moved here must be changed in both places.
const QString Columns =
    QStringLiteral("symbol, price_date, price, high, low, source, origin, learnt");

HistoryPrice PriceOfRow(const QSqlQuery& query) {
    HistoryPrice price;
    price.symbol = query.value(0).toString();
    price.date = QDate::fromString(query.value(1).toString(), Qt::ISODate);
    price.price = Money::fromRaw(query.value(2).toLongLong());
    price.high = Money::fromRaw(query.value(3).toLongLong());
    price.low = Money::fromRaw(query.value(4).toLongLong());
    price.source = SourceNamed(query.value(5).toString());
    price.origin = query.value(6).toString();
    price.learnt = QDateTime::fromString(query.value(7).toString(), Qt::ISODate);
    return price;
}

// Runs a reading query on the home's history; a home without the database
// has no history, and none is created for a reading.
FileResult ReadRows(const QString& homeDir, const QString& statement, const QList<QVariant>& values,
                    const std::function<void(const QSqlQuery&)>& row) {
    // Looked for before Open, so that a home without the file answers with success and no rows
    // instead of an error.
    if (!QFileInfo::exists(ProgramDatabase::PathIn(homeDir)))
        return FileResult::success();
    ProgramDatabase database;
    if (const FileResult opened = database.Open(homeDir); !opened)
        return opened;
    QSqlQuery query(database.connection());
    // The rows are walked once from first to last, so Qt need not cache them; the setting has to
    // come before the query is executed.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return FileResult::failure(
            QueryError(QStringLiteral("Could not read the price history"), query));
    // Values fill the placeholders in list order, so the list must hold exactly one value for each
    // ? in the statement.
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return FileResult::failure(
            QueryError(QStringLiteral("Could not read the price history"), query));
    while (query.next())
        row(query);
    return FileResult::success();
}

} // namespace

QString PriceSourceText(PriceSource source) {
    switch (source) {
    case PriceSource::Entry:
        return QStringLiteral("entry");
    case PriceSource::Import:
        return QStringLiteral("import");
    case PriceSource::Fetch:
        // Fetch leaves the switch for the return below, which also gives the function a value on
        // every path.
        break;
    }
    return QStringLiteral("fetch");
}

FileResult RecordPriceHistory(const QString& homeDir, const QList<HistoryPrice>& prices,
                              int* added) {
    // Set to 0 before anything can fail, so the caller never reads a stale count after an error.
    if (added)
        *added = 0;
    // With nothing to add the database is not even opened.
    if (prices.isEmpty())
        return FileResult::success();
    ProgramDatabase database;
    if (const FileResult opened = database.Open(homeDir); !opened)
        return opened;
    int rows = 0;
    const FileResult done = database.Transaction([&](QSqlDatabase& db) {
        QSqlQuery insert(db);
        const QString doing = QStringLiteral("Could not save the price history");
        // OR IGNORE passes over a price kept already; an empty origin or
        // time is bound as NULL, which the columns take as ''.
        if (!insert.prepare(QStringLiteral("INSERT OR IGNORE INTO price_history (") + Columns +
                            QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, COALESCE(?, ''), "
                                           "COALESCE(?, ''))")))
            return FileResult::failure(QueryError(doing, insert));
        // The statement is prepared once and run again for each price. All eight positions are
        // bound every time, so no value of the previous price is left over.
        for (const HistoryPrice& price : prices) {
            insert.bindValue(0, WithoutSurroundingBlanks(price.symbol));
            insert.bindValue(1, price.date.toString(Qt::ISODate));
            insert.bindValue(2, price.price.raw());
            insert.bindValue(3, OptionalMoney(price.high));
            insert.bindValue(4, OptionalMoney(price.low));
            insert.bindValue(5, PriceSourceText(price.source));
            insert.bindValue(6, price.origin);
            insert.bindValue(7, price.learnt.toString(Qt::ISODate));
            if (!insert.exec())
                return FileResult::failure(QueryError(doing, insert));
            // An ignored duplicate affects no row. Of three prices with one already kept, rows
            // ends at 2.
            rows += insert.numRowsAffected() > 0 ? 1 : 0;
        }
        return FileResult::success();
    });
    // The count is handed out only once the transaction has succeeded; rows counted before a
    // failure are not reported.
    if (done && added)
        *added = rows;
    return done;
}

FileResult ReadPriceHistory(const QString& homeDir, const QString& symbol, int count,
                            QList<HistoryPrice>& prices) {
    prices.clear();
    // ISO dates sort as text in calendar order, so 2024-02-01 comes before 2024-01-31 in this
    // descending list. The id settles ties, the row with the higher id first.
    return ReadRows(homeDir,
                    QStringLiteral("SELECT ") + Columns +
                        QStringLiteral(" FROM price_history WHERE symbol = ? "
                                       "ORDER BY price_date DESC, learnt DESC, id DESC LIMIT ?"),
                    {WithoutSurroundingBlanks(symbol), count},
                    [&prices](const QSqlQuery& query) { prices.append(PriceOfRow(query)); });
}

FileResult ExportPriceHistory(const QString& homeDir, const QString& symbol, QByteArray& csv) {
    QString text = QStringLiteral("Symbol,Date,Price,High,Low,Source,Origin,Learnt\n");
    const QString wanted = WithoutSurroundingBlanks(symbol);
    // The WHERE clause and the bound value both depend on wanted being empty, and must go on doing
    // so together. A symbol of blanks only is trimmed to empty and so exports every symbol.
    const FileResult read =
        ReadRows(homeDir,
                 QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM price_history") +
                     (wanted.isEmpty() ? QString() : QStringLiteral(" WHERE symbol = ?")) +
                     QStringLiteral(" ORDER BY symbol, price_date, learnt, id"),
                 wanted.isEmpty() ? QList<QVariant>{} : QList<QVariant>{wanted},
                 [&text](const QSqlQuery& query) {
                     const HistoryPrice price = PriceOfRow(query);
                     const auto optional = [](Money value) {
                         return value.isZero() ? QString() : MoneyCsvText(value);
                     };
                     text += CsvField(price.symbol) + u',' + price.date.toString(Qt::ISODate) +
                             u',' + MoneyCsvText(price.price) + u',' + optional(price.high) + u',' +
                             optional(price.low) + u',' + CsvField(PriceSourceText(price.source)) +
                             u',' + CsvField(price.origin) + u',' +
                             price.learnt.toString(Qt::ISODate) + u'\n';
                 });
    // After a failed read the caller gets no partial text. A home without a history still gives
    // the header line.
    csv = read ? text.toUtf8() : QByteArray();
    return read;
}
