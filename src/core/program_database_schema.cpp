// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program_database.h"

// The schema of the program's database. A migration, once released, never
// changes: a database that has it applied has run it as it was. A new
// version appends a migration with the next number.
const std::vector<SchemaMigration>& ProgramSchemaMigrations() {
    static const std::vector<SchemaMigration> migrations = {
        // 1: the price history (pricing/price_history.h). Prices in
        // ten-thousandths as Money holds them, dates ISO; high and low NULL
        // where the source gave none. A price is kept once per symbol, day,
        // source and origin.
        {1,
         {QStringLiteral("CREATE TABLE price_history ("
                         "id INTEGER PRIMARY KEY, "
                         "symbol TEXT NOT NULL, "
                         "price_date TEXT NOT NULL, "
                         "price INTEGER NOT NULL, "
                         "high INTEGER, "
                         "low INTEGER, "
                         "source TEXT NOT NULL, "
                         "origin TEXT NOT NULL, "
                         "learnt TEXT NOT NULL)"),
          QStringLiteral("CREATE UNIQUE INDEX price_history_once ON price_history "
                         "(symbol, price_date, price, source, origin)")}},
        // Income a security paid (records/income_store.h). Amounts are
        // ten-thousandths, as Money holds them, so nothing is rounded.
        {2,
         {QStringLiteral("CREATE TABLE income ("
                         "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "paid_on TEXT NOT NULL, "
                         "security TEXT NOT NULL, "
                         "symbol TEXT NOT NULL DEFAULT '', "
                         "kind TEXT NOT NULL CHECK (kind IN "
                         "('dividend', 'interest', 'return_of_capital', 'other')), "
                         "amount INTEGER NOT NULL CHECK (amount > 0), "
                         "tax_withheld INTEGER NOT NULL DEFAULT 0 "
                         "CHECK (tax_withheld >= 0 AND tax_withheld <= amount), "
                         "note TEXT NOT NULL DEFAULT '')"),
          QStringLiteral("CREATE INDEX income_by_security ON income "
                         "(security COLLATE NOCASE, paid_on)")}},
    };
    return migrations;
}
