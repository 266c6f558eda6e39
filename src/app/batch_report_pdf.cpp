// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/batch_report_pdf.h"

#include <QApplication>

#include <memory>

#include "app/batch_reports.h"
#include "platform/printing.h"
#include "reports/print_status_figures.h"
#include "reports/print_status_window.h"
#include "system/posix_io.h"

namespace {

// The face a font of the settings prints in; one not chosen yet ("None")
// prints in the fixed-pitch font, which keeps the columns.
const QString FallbackFace = QStringLiteral("Monospace");

TextPages PagesOf(const BatchReport& report) {
    return ReportTextPages(report.document, report.settings, report.indexSettings.BodyFontSize,
                           QStringLiteral("Tallyport report"), FallbackFace);
}

} // namespace

QString WriteReportPdf(const BatchReport& report, const QString& path) {
    // Printing needs an application object, and none needs a display.
    std::unique_ptr<QApplication> application;
    if (!QCoreApplication::instance()) {
        // Qt's notes on the session (no XDG_RUNTIME_DIR under cron, say) are
        // no errors of the report; standard error keeps to one line each.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                PosixIo::WriteFully(PosixIo::StandardError,
                                    (QStringLiteral("tallyport: ") + text + u'\n').toUtf8());
        });
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tallyport";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
    }
    // The file named on the command line, not a redirection meant for the
    // windows' printing.
    qunsetenv("TALLYPORT_PRINT_TO");
    return PrintIntoPdfFile(path, [&report](const QString& into) {
        PrintJob job(QStringLiteral("Tallyport report"));
        job.UsePrinter(PrinterChoice{QString(), into, QPageLayout()});
        if (!job.Begin() || !job.PrintTextPages(PagesOf(report), {}) || !job.End())
            return job.ErrorText();
        return QString();
    });
}
