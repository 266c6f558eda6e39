// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "core/file_result.h"

// What the data file and the symbol database cannot hold (the price history,
// income) lives in one SQLite database in the program's home. The old files
// stay byte for byte as they are; this database is extra.
//
// Its schema carries a version (SQLite's user_version); opening brings an
// older database up to the newest version through the migrations below, in
// one transaction, so a database is at one version or the next, never half
// way. Every change is a transaction committed with a full sync: a crash or a
// full disk leaves the database as it was before the transaction.

// One step of the schema: the statements that take a database of version
// `version - 1` to `version`.
struct SchemaMigration {
    int version = 0;
    QStringList statements;
};

// The program's migrations, in version order (program_database_schema.cpp).
const std::vector<SchemaMigration>& ProgramSchemaMigrations();

class ProgramDatabase {
public:
    // The database's file name in the home.
    static QString FileName();
    static QString PathIn(const QString& home);

    ProgramDatabase() = default;
    ~ProgramDatabase();
    ProgramDatabase(const ProgramDatabase&) = delete;
    ProgramDatabase& operator=(const ProgramDatabase&) = delete;

    // Opens the database in the home, creating it on first use, and migrates
    // it to the newest version. A file SQLite cannot read as a database (or
    // that fails its integrity check) is renamed aside and reported: the
    // failure names the new name, and the next open starts a new database.
    // It is never silently recreated over what may still be the user's
    // data. A database of a newer version than this program knows is
    // refused and left as it is.
    FileResult Open(const QString& home);
    // The same with a list of migrations of the caller's (for tests).
    FileResult Open(const QString& home, const std::vector<SchemaMigration>& migrations);
    void Close();

    bool isOpen() const { return !connectionName_.isEmpty(); }
    QString path() const { return path_; }
    // The version the open database is at.
    int schemaVersion() const { return schemaVersion_; }
    // Where a damaged database was renamed to by the last Open, else empty.
    QString setAsidePath() const { return setAside_; }

    // The connection, for queries inside and outside transactions; valid
    // while the database is open and only in the thread that opened it.
    QSqlDatabase connection() const;

    // Runs work inside one transaction: committed (and synced) when it
    // returns ok, rolled back when it fails or the commit does. The result is
    // work's failure, or the commit's.
    FileResult Transaction(const std::function<FileResult(QSqlDatabase&)>& work);

private:
    QString connectionName_;
    QString path_;
    QString setAside_;
    int schemaVersion_ = 0;
};

// The database's own error text for a failed query or statement, in a form
// that names what was being done ("Could not save the price history: disk
// I/O error").
QString DatabaseErrorText(const QString& doing, const QString& sqliteText);
