// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch_income.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "app/batch_home_lock.h"
#include "app/income_csv.h"
#include "core/csv_cells.h"
#include "core/program_database.h"
#include "records/income_store.h"

namespace {

// Moves income entries between CSV text and the home's database. The import reads and parses the
// whole file before it takes the home's lock, then uses this comparison to part new entries from
// stored ones, and adds the new ones in a single call. The export takes no lock and writes the
// stored entries out as ReadIncome gives them. A different note or tax amount is enough to make an
// entry new.
bool SameEntry(const IncomeEntry& a, const IncomeEntry& b) {
    return a.date == b.date && IsSameSecurity(a.security, b.security) && a.kind == b.kind &&
           a.amount == b.amount && a.taxWithheld == b.taxWithheld && a.note == b.note;
}

} // namespace

ToolRun RunImportIncomeCommand(const CommandLine& commandLine, const HomeEnvironment& environment) {
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result)
        return ToolFailure(home.result.error);
    const QString path = QDir(environment.currentDir).absoluteFilePath(commandLine.file);
    if (const QString problem = FileKindProblem(path); !problem.isEmpty())
        return ToolFailure(problem);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ToolFailure(QStringLiteral("%1: %2").arg(commandLine.file, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got before an error, so without this check a half-read file
    // would be imported as if it were whole.
    if (file.error() != QFileDevice::NoError)
        return ToolFailure(QStringLiteral("%1: %2").arg(commandLine.file, file.errorString()));
    IncomeFileRead read = ReadIncomeCsv(bytes);
    if (!read.error.isEmpty())
        return ToolFailure(QStringLiteral("%1: %2").arg(commandLine.file, read.error));

    // Held until the function returns, so no other writing command can add an entry between the
    // read of stored and AddIncome. Declared before database, it is also released after the
    // database is destroyed.
    const BatchHomeLock lock = LockHomeForWriting(home.dir, QStringLiteral("import-income"));
    if (lock.Refused())
        return ToolFailure(lock.Refusal());
    ProgramDatabase database;
    if (const FileResult opened = database.Open(home.dir); !opened)
        return ToolFailure(opened.error);
    std::vector<IncomeEntry> stored;
    if (const FileResult result = ReadIncome(database, stored); !result)
        return ToolFailure(result.error);

    std::vector<IncomeEntry> added;
    // entries[i] came from line lines[i]. It is compared only with what the database held
    // beforehand, so two equal lines within one file are both added.
    for (size_t i = 0; i < read.entries.size(); ++i) {
        bool known = false;
        for (const IncomeEntry& entry : stored)
            known = known || SameEntry(entry, read.entries[i]);
        if (known)
            read.refused.push_back({read.lines[i], QStringLiteral("the same entry is recorded "
                                                                  "already")});
        else
            added.push_back(read.entries[i]);
    }
    std::sort(read.refused.begin(), read.refused.end(),
              [](const IncomeRefusal& a, const IncomeRefusal& b) { return a.line < b.line; });
    if (!added.empty()) {
        if (const FileResult result = AddIncome(database, added); !result)
            return ToolFailure(result.error);
    }

    ToolRun run;
    for (const IncomeRefusal& refusal : read.refused)
        run.err += ErrorLine(QStringLiteral("%1 line %2: %3")
                                 .arg(commandLine.file)
                                 .arg(refusal.line)
                                 .arg(refusal.reason));
    run.out = QStringLiteral("%1 income entries imported, %2 lines refused\n")
                  .arg(added.size())
                  .arg(read.refused.size())
                  .toUtf8();
    // Known entries count as refused: one malformed line, two known entries and three new ones
    // report 3 imported, 3 refused and status 1, with the three stored.
    run.exitStatus = read.refused.empty() ? 0 : 1;
    return run;
}

ToolRun RunExportIncomeCommand(const CommandLine& commandLine, const HomeEnvironment& environment) {
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result)
        return ToolFailure(home.result.error);
    ToolRun run;
    run.out = commandLine.bom ? Utf8ByteOrderMark.toByteArray() : QByteArray();
    run.out += IncomeCsvHeader();
    // Nothing entered yet: no database to make for it.
    if (!QFileInfo::exists(ProgramDatabase::PathIn(home.dir)))
        return run;
    ProgramDatabase database;
    if (const FileResult opened = database.Open(home.dir); !opened)
        return ToolFailure(opened.error);
    std::vector<IncomeEntry> entries;
    if (const FileResult result = ReadIncome(database, entries); !result)
        return ToolFailure(result.error);
    for (const IncomeEntry& entry : entries)
        run.out += IncomeCsvLine(entry);
    return run;
}
