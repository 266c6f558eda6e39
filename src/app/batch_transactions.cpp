// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch_transactions.h"

#include <QFile>

#include "app/batch_data_files.h"
#include "app/batch_home_lock.h"
#include "app/transaction_import.h"
#include "core/save_file.h"
#include "records/investment_record.h"

ToolRun RunImportTransactionsCommand(const CommandLine& commandLine,
                                     const HomeEnvironment& environment) {
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result)
        return ToolFailure(home.result.error);
    // The parser keeps the TRANSACTIONS argument in quoteFile, the field it also uses for the
    // QUOTEFILE of import-quotes.
    const QString tradePath = commandLine.quoteFile;
    if (const QString problem = ExistingFileProblem(tradePath); !problem.isEmpty())
        return ToolFailure(problem);

    DefaultDataFile chosen;
    chosen.path = commandLine.file;
    if (chosen.path.isEmpty())
        chosen = ActiveDataFileOfHome(commandLine, environment,
                                      QStringLiteral("import the transactions into"),
                                      QStringLiteral("imported into"));
    const QByteArray warning = chosen.warning.isEmpty() ? QByteArray() : ErrorLine(chosen.warning);
    if (!chosen.error.isEmpty())
        return ToolFailure(chosen.error, warning);
    const QString dataPath = chosen.path;
    if (const QString problem = CurrentDataFileProblem(dataPath); !problem.isEmpty())
        return ToolFailure(problem, warning);

    // Declared outside the condition so that it is held until the function returns, past the save.
    // It is taken before the data file is read, because the save writes back the whole content
    // read here and would undo a change made in between. A dry run takes no lock.
    BatchHomeLock lock;
    if (!commandLine.dryRun) {
        lock = LockForWriting(home.dir, {dataPath}, QStringLiteral("import-transactions"));
        if (lock.Refused())
            return ToolFailure(lock.Refusal(), warning);
        RemoveStaleSaveFilesOf(dataPath);
    }

    // Read whole, planned whole: nothing is written before both are done.
    const TradeFile trades = ReadTradeFile(tradePath);
    if (!trades.result)
        return ToolFailure(trades.result.error + QStringLiteral("; nothing was imported"), warning);
    QFile data(dataPath);
    if (!data.open(QIODevice::ReadOnly))
        return ToolFailure(QStringLiteral("%1: %2").arg(dataPath, data.errorString()), warning);
    QByteArray content = data.readAll();
    data.close();
    // The loop decodes whole records only: with three records and a few bytes more it stops after
    // the third. The bytes themselves stay in content, as the new records are added to them for
    // the save.
    QList<InvestmentRecord> existing;
    for (qsizetype at = 0; at + InvestmentRecord::Length <= content.size();
         at += InvestmentRecord::Length)
        existing.append(DecodeInvestmentRecord(content.sliced(at, InvestmentRecord::Length)));
    const ImportPlan plan = PlanImport(trades, existing);

    ToolRun run;
    run.err = warning;
    QString out;
    for (const QString& line : ImportListing(plan))
        out += line + QLatin1Char('\n');
    out += ImportSummary(plan) + QLatin1Char('\n');
    run.out = out.toUtf8();
    // Comes before the dry-run test, so a dry run past the limit also ends with status 1. The
    // listing is in run.out by now and is printed with the refusal.
    if (plan.OverLimit() > 0) {
        run.exitStatus = 1;
        run.err += ErrorLine(QStringLiteral("%1: the import would pass the limit of %2 records; "
                                            "nothing was imported")
                                 .arg(dataPath)
                                 .arg(DataFileRecordLimit));
        return run;
    }
    // With nothing to add the file is not rewritten at all, so importing the same transactions
    // twice leaves it untouched the second time.
    if (commandLine.dryRun || plan.records.isEmpty())
        return run;
    AppendPlannedRecords(content, plan);
    const FileResult saved = SaveWholeFile(dataPath, content);
    // Only a save that left the old content in place counts as a failure. Where the new content is
    // in place the records are in the file, so the status stays 0 and the trouble is told as a
    // warning.
    if (!saved && !saved.newContentInPlace) {
        run.exitStatus = 1;
        run.err += ErrorLine(saved.error + QStringLiteral("; nothing was imported"));
    } else if (!saved) {
        // In place, but the folder could not be synced.
        run.err += ErrorLine(QStringLiteral("warning: ") + saved.error);
    }
    return run;
}
