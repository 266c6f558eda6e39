/*
 * Carries the prices of a quote file into the home's symbol database and into one data file.
 * RunImportQuotesCommand first settles the home, the quote file and the data file, then takes the
 * home's lock unless it is a dry run, and only then copies the database and the data file into a
 * temporary folder. ImportQuotes changes those copies, and a run that matched a symbol saves them
 * back over the originals. Output lines gather in a list that is turned into standard output at
 * the very end, so a failed run prints its error without half a report. A warning about the chosen
 * data file travels with every failure after it.
 */
#include "app/batch_quotes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/batch_data_files.h"
#include "app/batch_home_lock.h"
#include "core/blank_trimming.h"
#include "core/save_file.h"
#include "pricing/price_import_figures.h"
#include "pricing/quote_file.h"
#include "pricing/symbol_database.h"
#include "records/investment_file.h"

namespace {

// The price list's text without its blank: "$112.375".
QString PriceText(Money price) {
    return ImportedPriceText(price).remove(u' ');
}

QString LineText(const QuoteLine& line, bool inDatabase) {
    const QString start = QStringLiteral("line %1: ").arg(line.lineNumber);
    switch (line.skip) {
    case QuoteSkip::NoSymbol:
        return start + QStringLiteral("skipped, no symbol");
    case QuoteSkip::NoPrice:
        return start + line.symbol + QStringLiteral(" skipped, no price");
    case QuoteSkip::None:
        break;
    }
    return start + line.symbol + QLatin1Char(' ') + PriceText(line.price) +
           (inDatabase ? QStringLiteral(" matched") : QStringLiteral(" not in the database"));
}

// The file at path copied to copyPath, or why it could not be.
QString CopyInto(const QString& path, const QString& copyPath) {
    // The whole file is held in memory between the read and the write, and the error names
    // whichever of the two paths failed.
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(path, source.errorString());
    const QByteArray bytes = source.readAll();
    // readAll hands back whatever it got before an error, so without this test a partly read file
    // would pass for a complete copy.
    if (source.error() != QFileDevice::NoError)
        return QStringLiteral("%1: %2").arg(path, source.errorString());
    QFile copy(copyPath);
    // QFile buffers what it is given, so a full disk may show up only at the flush; a short count
    // or a failed flush both count as a failed copy.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush())
        return QStringLiteral("%1: %2").arg(copyPath, copy.errorString());
    return QString();
}

// On success error is left as it was, so the caller passes in an empty one and tests it
// afterwards.
QByteArray Contents(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    return file.readAll();
}

} // namespace

// There are three endings: no symbol matched, symbols matched and investments updated, or symbols
// matched but no investment holds them. With 5 symbols found, 3 matched and 0 records updated, the
// result is the summary followed by NoInvestmentMatchText.
QStringList QuoteImportCountLines(const QuoteImport& import) {
    if (import.symbolsMatched == 0)
        return {NoMatchText, NoMatchAdvice};
    // The window's texts, without the blank that starts a NumberText.
    const QString summary = WithoutSurroundingBlanks(
        ImportSummaryText(import.symbolsFound, import.symbolsMatched, import.recordsUpdated));
    if (import.recordsUpdated > 0)
        return {summary};
    return {summary, NoInvestmentMatchText};
}

// The checks run from the cheapest to the dearest, and those on the named files come before the
// lock and the copies, so a mistyped name is refused without creating anything.
ToolRun RunImportQuotesCommand(const CommandLine& commandLine, const HomeEnvironment& environment) {
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result)
        return ToolFailure(home.result.error);
    const QString quotePath = commandLine.quoteFile;
    if (const QString problem = ExistingFileProblem(quotePath); !problem.isEmpty())
        return ToolFailure(problem);
    // The quote file is read completely here and interpreted further down, so it is not opened a
    // second time once the import works on the copies.
    QStringList quoteLines;
    if (const FileResult read = ReadQuoteFileLines(quotePath, quoteLines); !read)
        return ToolFailure(read.error);

    // A FILE from the command line is taken as it stands, and the settings are read only without
    // one. So only the default file can bring a warning along.
    DefaultDataFile chosen;
    chosen.path = commandLine.file;
    if (chosen.path.isEmpty())
        chosen =
            ActiveDataFileOfHome(commandLine, environment, QStringLiteral("import the prices into"),
                                 QStringLiteral("priced"));
    // Built once and handed to each later ToolFailure as the earlier text, which keeps the warning
    // ahead of the error on standard error.
    const QByteArray warning = chosen.warning.isEmpty() ? QByteArray() : ErrorLine(chosen.warning);
    if (!chosen.error.isEmpty())
        return ToolFailure(chosen.error, warning);
    const QString dataPath = chosen.path;
    if (const QString problem = CurrentDataFileProblem(dataPath); !problem.isEmpty())
        return ToolFailure(problem, warning);
    // An empty file passes the check for current records above, so it has to be refused
    // separately.
    if (QFileInfo(dataPath).size() == 0)
        return ToolFailure(
            QStringLiteral("%1: holds no records, so no investment takes a price").arg(dataPath),
            warning);
    // Counted without opening it: opening would create a missing database.
    const QString databasePath = SymbolDatabasePath(home.dir);
    // QFileInfo gives a size of 0 for a file that does not exist, so this one comparison covers a
    // missing database, an empty one and one shorter than a single record.
    if (QFileInfo(databasePath).size() < SymbolRecord::Length)
        return ToolFailure(
            QStringLiteral("%1: holds no symbols; you must first define your investment "
                           "symbols (Current, Define Investment Symbols)")
                .arg(databasePath),
            warning);

    // Declared outside the condition so that it lives until the function returns: the lock then
    // covers the copying, the import and both saves. Released earlier, another writing command
    // could change the originals after they were copied, and the saves would undo its work. A dry
    // run writes only to the temporary folder and takes no lock.
    BatchHomeLock lock;
    if (!commandLine.dryRun) {
        lock = LockHomeForWriting(home.dir, QStringLiteral("import-quotes"));
        if (lock.Refused())
            return ToolFailure(lock.Refusal(), warning);
    }

    // The import works on copies, so that a dry run writes nothing and a real
    // one replaces each file whole.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return ToolFailure(QStringLiteral("no temporary folder: %1").arg(scratch.errorString()),
                           warning);
    // Both copies lie in the scratch folder, which QTemporaryDir deletes with its contents when
    // the function returns, on the failure paths too.
    const QString databaseCopy = scratch.filePath(QLatin1String(SymbolDatabaseFileName));
    const QString dataCopy = scratch.filePath(QStringLiteral("data.wat"));
    for (const auto& [from, to] : {std::pair{databasePath, databaseCopy}, {dataPath, dataCopy}})
        if (const QString error = CopyInto(from, to); !error.isEmpty())
            return ToolFailure(error, warning);

    const QuoteFileReading reading = ReadQuoteLines(quoteLines);
    ToolRun run;
    run.err = warning;
    QStringList out;
    out.append(QStringLiteral("%1: %2").arg(quotePath, QuoteFileKindText(reading.kind)) +
               (reading.headerLine > 0 ? QStringLiteral(" (line %1)").arg(reading.headerLine)
                                       : QString()));
    QuoteImport import;
    {
        // Both objects live in this inner block, so they are destroyed before the copies are read
        // back for saving.
        SymbolDatabase database(databaseCopy);
        InvestmentFile file;
        if (const FileResult opened = database.OpenSymbolDatabase(); !opened)
            return ToolFailure(opened.error, warning);
        if (const FileResult opened = file.OpenActiveDataFile(dataCopy); !opened)
            return ToolFailure(opened.error, warning);
        // The lookup runs before the import, so "matched" tells what the database held beforehand.
        // FindSymbol is not called for a skipped line, as the test on its left fails first; 0 from
        // it means that the symbol was not found.
        for (const QuoteLine& line : reading.lines)
            out.append(LineText(line, line.skip == QuoteSkip::None &&
                                          database.FindSymbol(line.symbol) != 0));
        if (reading.truncated)
            out.append(LineLimitText);
        // A date carried by the environment takes precedence over the clock, which makes the
        // result of a run repeatable.
        const QDate today = environment.today.isValid() ? environment.today : QDate::currentDate();
        import = ImportQuotes(reading, database, file, file.UsableRecordCount(), today,
                              QFileInfo(quotePath).absoluteFilePath());
        // The error may name a path in the temporary folder, which means nothing to the user, so
        // the folder's part of it is shown as "(copy)", as in "(copy)/data.wat". The originals
        // have not been written yet at this point.
        if (!import.result)
            return ToolFailure(
                import.result.error.replace(scratch.path(), QStringLiteral("(copy)")) +
                    QStringLiteral("; nothing was changed"),
                warning);
    }
    out += QuoteImportCountLines(import);

    // Without a matched symbol neither branch applies, and the originals are not even rewritten
    // with the same content.
    if (commandLine.dryRun) {
        out.append(QStringLiteral("Dry run: nothing was written."));
    } else if (import.symbolsMatched > 0) {
        // The database first: the investments only copy it, so a failure
        // between the two leaves prices that the next import copies again.
        QString error;
        // Both copies are read before the first save, so a copy that cannot be opened stops the
        // command while both originals are still untouched.
        const QByteArray symbols = Contents(databaseCopy, error);
        const QByteArray records = error.isEmpty() ? Contents(dataCopy, error) : QByteArray();
        if (!error.isEmpty())
            return ToolFailure(error + QStringLiteral("; nothing was changed"), warning);
        // A failed result with newContentInPlace set means that the new content did arrive. Such a
        // save counts as done here and turns into a warning below; stopping would leave the data
        // file without its prices.
        const FileResult savedSymbols = SaveWholeFile(databasePath, symbols);
        if (!savedSymbols && !savedSymbols.newContentInPlace)
            return ToolFailure(savedSymbols.error + QStringLiteral("; nothing was changed"),
                               warning);
        const FileResult savedRecords = SaveWholeFile(dataPath, records);
        if (!savedRecords && !savedRecords.newContentInPlace)
            return ToolFailure(savedRecords.error +
                                   QStringLiteral("; the symbol database has the new "
                                                  "prices, but the data file does not"),
                               warning);
        // In place, but the folder could not be synced.
        for (const FileResult& saved : {savedSymbols, savedRecords})
            if (!saved)
                run.err += ErrorLine(QStringLiteral("warning: ") + saved.error);
    }
    // Reached only when no step failed; a warning adds to standard error but leaves the exit
    // status alone.
    run.out = (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    return run;
}
