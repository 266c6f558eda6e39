// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch_reports.h"

#include "records/income_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/batch_data_files.h"
#include "core/csv_cells.h"
#include "records/income_store.h"
#include "records/investment_file.h"
#include "reports/print_status_figures.h"
#include "reports/realised_gains_figures.h"

namespace {

// The two print records of the home's settings, or those a first start
// writes when the home has no settings yet.
QString ReadPrintSettings(const QString& homeDir, const QDate& today, SettingsRecord& index,
                          SettingsRecord& detail) {
    // One test decides for both records, so a report does not mix a default index record with a
    // detail record read from the file. The defaults are stamped with midnight of the caller's
    // date, and nothing is written to the home.
    if (!QFileInfo::exists(SettingsFilePath(homeDir))) {
        const QDateTime now(today, QTime(0, 0));
        index = DefaultSettingsRecord(IndexPrintRecord, homeDir, now);
        detail = DefaultSettingsRecord(DetailPrintRecord, homeDir, now);
        return QString();
    }
    if (const FileResult read = ReadSettingsRecord(homeDir, IndexPrintRecord, index); !read)
        return read.error;
    if (const FileResult read = ReadSettingsRecord(homeDir, DetailPrintRecord, detail); !read)
        return read.error;
    return QString();
}

} // namespace

BatchReport MakeBatchReport(const CommandLine& commandLine, const HomeEnvironment& environment) {
    BatchReport report;
    const ProgramHome home = ChooseProgramDir(commandLine.home, environment);
    if (!home.result) {
        report.error = home.result.error;
        return report;
    }
    DefaultDataFile chosen;
    chosen.path = commandLine.file;
    // The parser refuses an empty FILE name, so an empty path here means that no FILE was given,
    // and only then is the home asked for its active data file.
    if (chosen.path.isEmpty())
        chosen = ActiveDataFileOfHome(commandLine, environment, QStringLiteral("report on"),
                                      QStringLiteral("reported on"));
    // Stored before any of the later checks can return, so a report that fails further on still
    // prints this warning ahead of its error.
    report.warning = chosen.warning;
    if (!chosen.error.isEmpty()) {
        report.error = chosen.error;
        return report;
    }
    const QString path = chosen.path;
    if (const QString problem = CurrentDataFileProblem(path); !problem.isEmpty()) {
        report.error = problem;
        return report;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report.error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return report;
    }
    const qint64 count = CountRecords(file);
    if (const QString problem = RecordCountProblem(count); !problem.isEmpty()) {
        report.error = QStringLiteral("%1: %2").arg(path, problem);
        return report;
    }
    if (count == 0) {
        report.error =
            QStringLiteral("%1: holds no records, so there is nothing to report").arg(path);
        return report;
    }

    // A date set in the environment replaces the clock. It is read once and used for both the
    // default settings and the request, so one report cannot carry two dates around midnight.
    const QDate today = environment.today.isValid() ? environment.today : QDate::currentDate();
    SettingsRecord detailSettings;
    if (const QString error =
            ReadPrintSettings(home.dir, today, report.indexSettings, detailSettings);
        !error.isEmpty()) {
        report.error = error;
        return report;
    }
    const ReportOptions& options = commandLine.report;
    // The index record stays in the report for a detail report too, since the PDF pages take the
    // body font size from it.
    report.settings =
        options.choice == ReportChoice::Detail ? detailSettings : report.indexSettings;

    // The print window's records; read-only, as a report never writes.
    const QList<NumberedRecord> records =
        ReportRecords([&file](int n) { return ReadRecord(file, n); }, static_cast<int>(count),
                      ReportTypeOf(options.reportMode), options.selection, 0);
    // The reading function hands back a record with no status, so a failed read shows only in the
    // file's error state. It is tested once all reads are done and before any figure is made from
    // the records.
    if (file.error() != QFileDevice::NoError) {
        report.error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return report;
    }

    // The CSV leaves the document without pages and returns before the income is read;
    // RunReportCommand must therefore take the csv bytes first, which it does.
    if (options.csv) {
        report.csv = RealisedGainsCsv(RealisedGainsOf(records, options.selection.AnalysisYear));
        return report;
    }
    ReportRequest request;
    request.reportMode = options.reportMode;
    request.analysisYear = options.selection.AnalysisYear;
    request.searchText = options.selection.SearchText;
    request.selectedRecord = options.selection.SelectedRecord;
    // The page header names the file the report is made of.
    request.activeFile = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    request.today = today;
    request.settings = report.settings;
    // The request only points at this list, so it has to live until BuildReport returns. Without
    // --income the pointer is not set. An income database that cannot be read ends the report
    // here, whereas export only warns about it.
    std::vector<IncomeEntry> income;
    if (options.income) {
        if (const FileResult loaded = LoadIncome(home.dir, income); !loaded) {
            report.error = loaded.error;
            return report;
        }
        request.income = &income;
    }
    report.document = BuildReport(request, records);
    return report;
}

ToolRun RunReportCommand(const CommandLine& commandLine, const HomeEnvironment& environment,
                         const ReportPdfWriter& writePdf) {
    const BatchReport report = MakeBatchReport(commandLine, environment);
    const QByteArray warning = report.warning.isEmpty() ? QByteArray() : ErrorLine(report.warning);
    if (!report.error.isEmpty())
        return ToolFailure(report.error, warning);

    ToolRun run;
    run.err = warning;
    if (commandLine.report.csv) {
        run.out = report.csv;
        if (commandLine.bom)
            run.out.prepend(Utf8ByteOrderMark.data(), Utf8ByteOrderMark.size());
        return run;
    }
    const QString pdf = commandLine.report.pdf;
    if (pdf.isEmpty()) {
        run.out = PlainText(report.document).toUtf8();
        return run;
    }
    if (!writePdf)
        return ToolFailure(QStringLiteral("%1: this program prints no PDF files").arg(pdf),
                           warning);
    // Tested before the writer is called, so a report without data leaves a file already at OUT as
    // it is. The text form has no such test and prints whatever PlainText gives.
    if (report.document.pages.isEmpty())
        return ToolFailure(
            QStringLiteral("%1: no investment data was found for the report, so no PDF "
                           "was written")
                .arg(pdf),
            warning);
    if (FontNotChosen(report.settings.BodyFontName) || FontNotChosen(report.settings.TitleFontName))
        run.err += ErrorLine(QStringLiteral("warning: no title and body fonts are chosen for this "
                                            "report yet (Title Font and Body Font of its print "
                                            "window), so it prints in the fixed-pitch font"));
    // run.err is passed on as the earlier text, so the warnings about the data file and the fonts
    // come before the reason the PDF failed.
    if (const QString error = writePdf(report, pdf); !error.isEmpty())
        return ToolFailure(error, run.err);
    return run;
}
