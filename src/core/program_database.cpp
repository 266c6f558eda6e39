// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program_database.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "core/save_file.h"

namespace {

// Numbers the Qt connections. Adding a connection under a name already in use would replace the
// older one, so each Open takes a fresh number.
QAtomicInt nextConnection;

// SQLite's primary result codes for a file that is not a database, or one
// whose pages do not hold together.
bool IsDamage(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt();
    // Extended result codes keep the primary code in the low byte: 267 & 255 = 11. A code that is
    // not a number converts to 0 and does not count as damage.
    const int primary = code & 0xff;
    return primary == 11 /* SQLITE_CORRUPT */ || primary == 26 /* SQLITE_NOTADB */;
}

QString ErrorText(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

// The first free name beside the damaged file: "<name>.damaged", then
// "<name>.damaged-2", and so on, so an earlier one is never overwritten.
QString AsideName(const QString& path) {
    QString candidate = path + QStringLiteral(".damaged");
    // The log's name is tested too, so a log left from an earlier damaged file is not in the way
    // either.
    for (int n = 2;
         QFileInfo::exists(candidate) || QFileInfo::exists(candidate + QStringLiteral("-wal")); ++n)
        candidate = path + QStringLiteral(".damaged-%1").arg(n);
    return candidate;
}

// What Prepare found out. The damaged flag separates a broken file, which Open may rename, from
// failures such as a lock, which must leave the file where it is. The version counts only when ok
// is true.
struct Probe {
    bool ok = false;
    bool damaged = false;
    QString error;
    int version = 0;
};

// Applies the connection settings, checks the file and reads its schema version, stopping at the
// first failure. It runs before any migration, so no schema change is made to a file that failed
// the check.
Probe Prepare(QSqlDatabase& db) {
    Probe probe;
    QSqlQuery query(db);
    // A full sync at every commit: a transaction reported done survives a
    // power cut. The write-ahead log makes a commit one append and sync.
    // The database is small (a price a symbol a day, a few income entries):
    // a cache of 512 KiB instead of SQLite's 2 MiB holds what a run touches.
    const char* const settings[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                                    "PRAGMA foreign_keys=ON", "PRAGMA cache_size=-512"};
    // SQLite reads the file lazily, so one that is not a database can pass open() and fail only at
    // these statements.
    for (const char* statement : settings) {
        if (!query.exec(QString::fromLatin1(statement))) {
            probe.damaged = IsDamage(query.lastError());
            probe.error = ErrorText(query.lastError());
            return probe;
        }
    }
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        probe.damaged = IsDamage(query.lastError());
        probe.error = ErrorText(query.lastError());
        return probe;
    }
    // Problems found by quick_check arrive as rows of text, not as a query error, so damaged is
    // set here by hand. A sound file gives the single row "ok".
    if (!query.next() || query.value(0).toString() != QLatin1String("ok")) {
        probe.damaged = true;
        probe.error = QStringLiteral("the integrity check failed");
        return probe;
    }
    query.finish();
    // A new database reports version 0, so migrations numbered from 1 upwards all apply to it.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        probe.damaged = IsDamage(query.lastError());
        probe.error = ErrorText(query.lastError());
        return probe;
    }
    probe.version = query.value(0).toInt();
    probe.ok = true;
    return probe;
}

FileResult Exec(QSqlDatabase& db, const QString& statement) {
    QSqlQuery query(db);
    if (query.exec(statement))
        return FileResult::success();
    return FileResult::failure(ErrorText(query.lastError()));
}

} // namespace

// Both values go in through one arg() call, so a "%2" inside the first text is not taken for a
// placeholder.
QString DatabaseErrorText(const QString& doing, const QString& sqliteText) {
    return QStringLiteral("%1: %2").arg(doing, sqliteText);
}

QString ProgramDatabase::FileName() {
    return QStringLiteral("tallyport.sqlite");
}

QString ProgramDatabase::PathIn(const QString& home) {
    return JoinPath(home, FileName());
}

ProgramDatabase::~ProgramDatabase() {
    Close();
}

// Does nothing when no connection is held, so Open and the destructor can call it at any time.
void ProgramDatabase::Close() {
    if (connectionName_.isEmpty())
        return;
    {
        // The inner block ends this handle before removeDatabase, which needs all handles and
        // queries of the connection gone. The false keeps the lookup from opening the database.
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
}

QSqlDatabase ProgramDatabase::connection() const {
    return QSqlDatabase::database(connectionName_, false);
}

FileResult ProgramDatabase::Open(const QString& home) {
    return Open(home, ProgramSchemaMigrations());
}

// Drops the previous connection, probes the file on a new one, and keeps that one only when the
// file is sound and its schema is not too new; then it runs the pending migrations. The migrations
// must be sorted by ascending version, since the last one is taken as the newest and they run in
// list order.
FileResult ProgramDatabase::Open(const QString& home,
                                 const std::vector<SchemaMigration>& migrations) {
    Close();
    setAside_.clear();
    path_ = PathIn(home);
    const QString cannotOpen = QStringLiteral("Could not open %1").arg(path_);
    if (!QFileInfo(home).isDir())
        return FileResult::failure(DatabaseErrorText(cannotOpen, QStringLiteral("no such folder")));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return FileResult::failure(DatabaseErrorText(
            cannotOpen, QStringLiteral("Qt's SQLite driver is not installed (libqt6sql6-sqlite)")));

    // Must be asked before db.open(), because SQLite creates a missing file.
    const bool existed = QFileInfo::exists(path_);
    const QString name =
        QStringLiteral("tallyport-db-%1").arg(nextConnection.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path_);
        // Another process of the program (a batch command beside the
        // windows) may hold the write lock for a moment.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        Probe probe;
        if (!db.open()) {
            probe.damaged = IsDamage(db.lastError());
            probe.error = ErrorText(db.lastError());
        } else {
            probe = Prepare(db);
        }
        if (!probe.ok) {
            db.close();
            // Assigning an empty handle releases the connection, so it can be removed while db is
            // still in scope. The file is closed before it is renamed below.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            // Only a file that was there before and is damaged gets renamed; a busy or unreadable
            // one stays in place.
            if (!probe.damaged || !existed)
                return FileResult::failure(DatabaseErrorText(cannotOpen, probe.error));
            // Set aside with its log, so the log is never played into a new
            // database and the user (or a recovery tool) still has both.
            const QString aside = AsideName(path_);
            if (!QFile::rename(path_, aside))
                return FileResult::failure(DatabaseErrorText(
                    cannotOpen, QStringLiteral("it is damaged (%1) and could not be renamed")
                                    .arg(probe.error)));
            // SQLite looks for a log under the database's name plus "-wal", so the log takes the
            // new name in the same form.
            if (QFileInfo::exists(path_ + QStringLiteral("-wal")))
                QFile::rename(path_ + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
            // The "-shm" file is only an index to the log that SQLite can rebuild, so it need not
            // be kept.
            QFile::remove(path_ + QStringLiteral("-shm"));
            setAside_ = aside;
            // Still a failure: no connection is open now. The next Open finds no file under path_
            // and creates one.
            return FileResult::failure(
                QStringLiteral(
                    "%1 is damaged (%2). It was renamed to %3; a new one is started the next time.")
                    .arg(path_, probe.error, aside));
        }
        if (!existed)
            QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const int newest = migrations.empty() ? 0 : migrations.back().version;
        // For example a file at version 5 is refused when the last migration is 3, since this list
        // cannot tell what versions 4 and 5 changed.
        if (probe.version > newest) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return FileResult::failure(QStringLiteral("%1 was written by a newer version of the "
                                                      "program (schema %2; this one knows %3).")
                                           .arg(path_)
                                           .arg(probe.version)
                                           .arg(newest));
        }
        // From here on Close() can find the connection; the failures above had to remove it
        // themselves.
        connectionName_ = name;
        schemaVersion_ = probe.version;
    }
    if (schemaVersion_ == (migrations.empty() ? 0 : migrations.back().version))
        return FileResult::success();

    // Kept apart from schemaVersion_, which changes only after the commit. With a file at 2 and
    // migrations 1 to 4, the loop skips 1 and 2, runs 3 and 4, and stores 4.
    int reached = schemaVersion_;
    const FileResult migrated = Transaction([&](QSqlDatabase& db) {
        for (const SchemaMigration& migration : migrations) {
            if (migration.version <= schemaVersion_)
                continue;
            for (const QString& statement : migration.statements) {
                const FileResult step = Exec(db, statement);
                if (!step)
                    return step;
            }
            reached = migration.version;
        }
        // The version is written in the same transaction as the statements, so a rollback undoes
        // both and the next Open starts from the old version.
        return Exec(db, QStringLiteral("PRAGMA user_version = %1").arg(reached));
    });
    if (!migrated) {
        const QString reason = migrated.error;
        Close();
        return FileResult::failure(
            DatabaseErrorText(QStringLiteral("Could not bring %1 up to date").arg(path_), reason));
    }
    schemaVersion_ = reached;
    return FileResult::success();
}

// Runs work between BEGIN and COMMIT and undoes it when it returns a failure. SQLite does not nest
// BEGIN, so work must not call Transaction again on this database.
FileResult ProgramDatabase::Transaction(const std::function<FileResult(QSqlDatabase&)>& work) {
    if (!isOpen())
        return FileResult::failure(QStringLiteral("The program's database is not open."));
    QSqlDatabase db = connection();
    // IMMEDIATE takes the write lock at the start, so two writers queue
    // instead of one failing half way through.
    const FileResult begun = Exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    if (!begun)
        return begun;
    const FileResult done = work(db);
    if (!done) {
        (void)Exec(db, QStringLiteral("ROLLBACK"));
        // The reason given by work is returned; the outcome of the rollback is dropped so that it
        // cannot hide it.
        return done;
    }
    const FileResult committed = Exec(db, QStringLiteral("COMMIT"));
    // A COMMIT that fails, for instance on a lock, can leave the transaction open, and the next
    // BEGIN would then be refused.
    if (!committed) {
        (void)Exec(db, QStringLiteral("ROLLBACK"));
        return committed;
    }
    return FileResult::success();
}
