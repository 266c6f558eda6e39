// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/program_database.h"
#include "permissions_bind_root.h"

using namespace Qt::StringLiterals;

namespace {

// Runs a program database through creation, migration, rollback, damage and refusal, each test in
// a temporary home of its own. The two schema versions below drive it: opening with the first
// entry alone makes a version 1 file, and opening with both brings it to version 2. Neither step
// can run twice on one file, since the table or column would already exist, so a repeated or
// half-kept migration shows up as a failed Open.
const std::vector<SchemaMigration> kTwoVersions = {
    {1, {u"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)"_s}},
    {2, {u"ALTER TABLE notes ADD COLUMN day TEXT"_s, u"CREATE INDEX notes_day ON notes(day)"_s}},
};

// Gives -1 when the query fails, so a missing table is not taken for an empty one. The table name
// is joined into the text because SQL cannot bind a name as a value.
int Count(ProgramDatabase& db, const QString& table) {
    QSqlQuery query(db.connection());
    if (!query.exec(u"SELECT COUNT(*) FROM "_s + table) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// A file that cannot be opened reads as empty, which fails the comparison with the garbage written
// before.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProgramDatabase : public QObject {
    Q_OBJECT

private slots:
    void createsMigratesStepByStepAndKeepsItsVersion() {
        QTemporaryDir home;
        {
            // The block ends this object's life before the same file is opened again with the
            // longer list.
            ProgramDatabase db;
            QVERIFY(db.Open(home.path(), {kTwoVersions[0]}));
            QCOMPARE(db.schemaVersion(), 1);
            // The function's result decides the transaction: a success keeps the insert, which the
            // count of 1 further down relies on.
            QVERIFY(db.Transaction([](QSqlDatabase& c) {
                QSqlQuery q(c);
                return q.exec(u"INSERT INTO notes (text) VALUES ('kept')"_s)
                           ? FileResult::success()
                           : FileResult::failure(u"insert"_s);
            }));
        }
        // The mask keeps just the read bits of group and others; none of them may be set.
        QCOMPARE(QFile(ProgramDatabase::PathIn(home.path())).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        ProgramDatabase db;
        QVERIFY(db.Open(home.path(), kTwoVersions));
        QCOMPARE(db.schemaVersion(), 2);
        QCOMPARE(Count(db, u"notes"_s), 1); // version 1's rows survive the step to 2
        db.Close();
        // Opening again runs nothing twice (the ALTER would fail if it did).
        QVERIFY(db.Open(home.path(), kTwoVersions));
        QCOMPARE(db.schemaVersion(), 2);
    }

    void aFailedTransactionOrMigrationChangesNothing() {
        QTemporaryDir home;
        ProgramDatabase db;
        QVERIFY(db.Open(home.path(), {kTwoVersions[0]}));
        // The insert's own result is ignored and a failure returned, so a count of 0 afterwards
        // shows that the row was rolled back.
        const FileResult failed = db.Transaction([](QSqlDatabase& c) {
            QSqlQuery q(c);
            (void)q.exec(u"INSERT INTO notes (text) VALUES ('half')"_s);
            return FileResult::failure(u"stopped half way"_s);
        });
        QCOMPARE(failed.error, u"stopped half way"_s);
        QCOMPARE(Count(db, u"notes"_s), 0);
        db.Close();

        // A migration whose second statement fails leaves version 1 whole.
        const std::vector<SchemaMigration> broken = {
            kTwoVersions[0], {2, {u"ALTER TABLE notes ADD COLUMN day TEXT"_s, u"NOT SQL"_s}}};
        const FileResult migrated = db.Open(home.path(), broken);
        QVERIFY(!migrated);
        QVERIFY2(migrated.error.contains(u"up to date"_s), qPrintable(migrated.error));
        QVERIFY(!db.isOpen());
        // This open adds the column day again, which would fail had the broken migration's first
        // statement been kept.
        QVERIFY(db.Open(home.path(), kTwoVersions));
        QCOMPARE(db.schemaVersion(), 2);
    }

    void aDamagedDatabaseIsSetAsideNeverOverwritten() {
        QTemporaryDir home;
        const QString path = ProgramDatabase::PathIn(home.path());
        const QByteArray garbage = QByteArray("this was never a database, ").repeated(200);
        // The second round finds the name .damaged taken by the first, so its file must go to
        // .damaged-2 and leave the earlier copy alone.
        for (int round = 0; round < 2; ++round) {
            {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(garbage);
            }
            ProgramDatabase db;
            const FileResult opened = db.Open(home.path(), kTwoVersions);
            QVERIFY(!opened);
            QVERIFY(!db.isOpen());
            const QString aside = round == 0 ? path + u".damaged"_s : path + u".damaged-2"_s;
            QCOMPARE(db.setAsidePath(), aside);
            QVERIFY2(opened.error.contains(aside), qPrintable(opened.error));
            QCOMPARE(Read(aside), garbage);
            QVERIFY(!QFile::exists(path));
        }
        // The next open starts a new one.
        ProgramDatabase db;
        QVERIFY(db.Open(home.path(), kTwoVersions));
        QCOMPARE(Count(db, u"notes"_s), 0);
    }

    void aNewerOrUnreadableDatabaseIsRefusedAndLeftAlone() {
        QTemporaryDir home;
        {
            ProgramDatabase db;
            QVERIFY(db.Open(home.path(), kTwoVersions));
        }
        const QString path = ProgramDatabase::PathIn(home.path());
        ProgramDatabase older;
        // The file is at version 2 while this list ends at 1. There is no step back, so the open
        // is refused and the file stays under its own name.
        const FileResult refused = older.Open(home.path(), {kTwoVersions[0]});
        QVERIFY(!refused);
        QVERIFY2(refused.error.contains(u"newer version"_s), qPrintable(refused.error));
        QVERIFY(older.setAsidePath().isEmpty());
        QVERIFY(QFile::exists(path));

        // Not readable is not damaged: nothing is renamed.
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        // Root reads files whatever their permission bits, so the test goes on only if the bits
        // bind. The object is made after the permissions are removed and stays alive through the
        // open below.
        PermissionsBindRoot asUser;
        QVERIFY(asUser.Binding());
        ProgramDatabase db;
        QVERIFY(!db.Open(home.path(), kTwoVersions));
        QVERIFY(db.setAsidePath().isEmpty());
        QVERIFY(QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestProgramDatabase)
#include "test_program_database.moc"
