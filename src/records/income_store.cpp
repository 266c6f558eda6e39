// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/income_store.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/program_database.h"

namespace {

// Keeps income entries in the income table, turning dates into ISO text, money into raw integers
// and kinds into fixed keys. Write does the insert or update for both StoreIncome and AddIncome,
// which, like RemoveIncome, run their SQL inside ProgramDatabase::Transaction and hand it the
// step's FileResult. Both work on copies and change the caller's entries only once the transaction
// has succeeded. ReadIncome needs an open database, while LoadIncome opens one of its own for a
// single read.
const QString Saving = QStringLiteral("Could not save the income");

// These keys are what the kind column holds, so changing one would make rows already written read
// back as Other.
QString KindKey(IncomeKind kind) {
    switch (kind) {
    case IncomeKind::CashDividend:
        return QStringLiteral("dividend");
    case IncomeKind::Interest:
        return QStringLiteral("interest");
    case IncomeKind::ReturnOfCapital:
        return QStringLiteral("return_of_capital");
    case IncomeKind::Other:
        break;
    }
    return QStringLiteral("other");
}

// Searches with KindKey itself, so the two directions cannot drift apart. A kind missing from
// IncomeKinds would be stored but not recognised again.
std::optional<IncomeKind> KindOfKey(const QString& key) {
    for (const IncomeKind kind : IncomeKinds()) {
        if (KindKey(kind) == key)
            return kind;
    }
    return std::nullopt;
}

FileResult Failed(const QString& doing, const QSqlQuery& query) {
    return FileResult::failure(DatabaseErrorText(doing, query.lastError().text()));
}

// A null text binds as SQL's NULL: an empty one is stored instead.
QString Text(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// The id picks the statement: 0 inserts a row and takes the number it was given, anything else
// updates that row. The entry is checked before any SQL runs.
FileResult Write(QSqlDatabase& db, IncomeEntry& entry) {
    if (const std::optional<QString> problem = IncomeEntryProblem(entry))
        return FileResult::failure(Saving + QStringLiteral(": ") + *problem + u'.');
    QSqlQuery query(db);
    query.prepare(entry.id == 0
                      ? QStringLiteral("INSERT INTO income (paid_on, security, symbol, kind, "
                                       "amount, tax_withheld, note) VALUES (?, ?, ?, ?, ?, ?, ?)")
                      : QStringLiteral("UPDATE income SET paid_on = ?, security = ?, symbol = ?, "
                                       "kind = ?, amount = ?, tax_withheld = ?, note = ? "
                                       "WHERE id = ?"));
    // The placeholders are positional, so the values must be bound in the order of the columns.
    // Both statements share the first seven; only the UPDATE has an eighth, the id of its WHERE.
    query.addBindValue(entry.date.toString(Qt::ISODate));
    query.addBindValue(Text(entry.security));
    query.addBindValue(Text(entry.symbol));
    query.addBindValue(KindKey(entry.kind));
    query.addBindValue(entry.amount.raw());
    query.addBindValue(entry.taxWithheld.raw());
    query.addBindValue(Text(entry.note));
    if (entry.id != 0)
        query.addBindValue(entry.id);
    if (!query.exec())
        return Failed(Saving, query);
    // An UPDATE that matches no row is no SQL error, so only the row count tells that the entry
    // has gone.
    if (entry.id != 0 && query.numRowsAffected() != 1)
        return FileResult::failure(Saving + QStringLiteral(": the entry is no longer there."));
    if (entry.id == 0)
        entry.id = query.lastInsertId().toLongLong();
    return FileResult::success();
}

} // namespace

FileResult ReadIncome(ProgramDatabase& database, std::vector<IncomeEntry>& entries) {
    entries.clear();
    const QString reading = QStringLiteral("Could not read the income");
    if (!database.isOpen())
        return FileResult::failure(reading + QStringLiteral(": the database is not open."));
    QSqlQuery query(database.connection());
    if (!query.exec(QStringLiteral("SELECT id, paid_on, security, symbol, kind, amount, "
                                   "tax_withheld, note FROM income ORDER BY paid_on, id")))
        return Failed(reading, query);
    while (query.next()) {
        IncomeEntry entry;
        entry.id = query.value(0).toLongLong();
        entry.date = QDate::fromString(query.value(1).toString(), Qt::ISODate);
        entry.security = query.value(2).toString();
        entry.symbol = query.value(3).toString();
        const std::optional<IncomeKind> kind = KindOfKey(query.value(4).toString());
        // A key that is not recognised is shown as Other, and saving that entry again stores
        // "other" in its place.
        entry.kind = kind.value_or(IncomeKind::Other);
        entry.amount = Money::fromRaw(query.value(5).toLongLong());
        entry.taxWithheld = Money::fromRaw(query.value(6).toLongLong());
        entry.note = query.value(7).toString();
        entries.push_back(entry);
    }
    SortIncomeEntries(entries);
    return FileResult::success();
}

FileResult StoreIncome(ProgramDatabase& database, IncomeEntry& entry) {
    // Write sets the id before the transaction has ended. On a copy, a failed transaction cannot
    // leave the caller with the number of a row that was not kept.
    IncomeEntry stored = entry;
    const FileResult result =
        database.Transaction([&](QSqlDatabase& db) { return Write(db, stored); });
    if (result)
        entry = stored;
    return result;
}

// An id without a row also succeeds, since a DELETE that matches nothing is no error.
FileResult RemoveIncome(ProgramDatabase& database, qint64 id) {
    return database.Transaction([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM income WHERE id = ?"));
        query.addBindValue(id);
        if (!query.exec())
            return Failed(QStringLiteral("Could not delete the income entry"), query);
        return FileResult::success();
    });
}

FileResult AddIncome(ProgramDatabase& database, std::vector<IncomeEntry>& entries) {
    std::vector<IncomeEntry> stored = entries;
    const FileResult result = database.Transaction([&](QSqlDatabase& db) {
        for (IncomeEntry& entry : stored) {
            // Clearing the id makes Write insert, so an entry that arrives with a number cannot
            // overwrite the row that has it.
            entry.id = 0;
            const FileResult written = Write(db, entry);
            if (!written)
                return written;
        }
        return FileResult::success();
    });
    if (result)
        entries = stored;
    return result;
}

FileResult LoadIncome(const QString& home, std::vector<IncomeEntry>& entries) {
    entries.clear();
    if (home.isEmpty() || !QFileInfo::exists(ProgramDatabase::PathIn(home)))
        return FileResult::success();
    ProgramDatabase database;
    if (const FileResult opened = database.Open(home); !opened)
        return opened;
    return ReadIncome(database, entries);
}
