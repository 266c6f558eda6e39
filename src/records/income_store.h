// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/file_result.h"
#include "records/income_entry.h"

class ProgramDatabase;

// The income entries in the program's database (table income, schema
// version 2). Each change is one transaction of the database: after a
// crash or a full disk it holds the entries as before the change or as
// after it, never a part.

// Every entry, in SortIncomeEntries order.
FileResult ReadIncome(ProgramDatabase& database, std::vector<IncomeEntry>& entries);
// Stores a new entry (id 0; it gets its number) or replaces the one of its
// id. An entry IncomeEntryProblem refuses is not stored.
FileResult StoreIncome(ProgramDatabase& database, IncomeEntry& entry);
FileResult RemoveIncome(ProgramDatabase& database, qint64 id);
// Adds every entry in one transaction: all of them or none.
FileResult AddIncome(ProgramDatabase& database, std::vector<IncomeEntry>& entries);

// The home's income for a window or a report: its database opened, read and
// closed again. Without a database there is no income yet: none, and
// nothing is made.
FileResult LoadIncome(const QString& home, std::vector<IncomeEntry>& entries);
