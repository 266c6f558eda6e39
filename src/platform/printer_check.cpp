// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_check.h"

#include "platform/platform.h"

// Asks about printer trouble before a print, and tells the user how a print ended.
// CheckPrinterReady is the caller's first step; the three print functions do not call it. Each of
// those shows the hourglass, gets a PrintOutcome from the Platform and passes it to
// ReportPrintOutcome. The normal pointer is set back before that, so a message box does not open
// under the hourglass.
bool CheckPrinterReady(Platform& platform) {
    const Message message = PrinterNotReadyMessage(platform.PrinterPortStatus(1));
    if (message.isEmpty())
        return true;
    return platform.MessageBox(message.text, message.title, message.style) == MessageAnswer::Yes;
}

namespace {

// An outcome with nothing to tell leaves report empty, and an empty message opens no box. The
// return value depends on the result alone, not on the answer to the box.
bool ReportPrintOutcome(Platform& platform, const PrintOutcome& outcome) {
    Message report;
    if (outcome.result == PrintOutcome::Result::Failed)
        report = PrintFailedMessage(outcome.error);
    else if (outcome.result == PrintOutcome::Result::Printed && !outcome.file.isEmpty())
        report = PrintedToFileMessage(outcome.file);
    if (!report.isEmpty())
        platform.MessageBox(report.text, report.title, report.style);
    return outcome.result == PrintOutcome::Result::Printed;
}

} // namespace

bool PrintWindowImageOrReport(Platform& platform, QWidget& window) {
    platform.SetPointer(Pointer::Hourglass);
    const PrintOutcome outcome = platform.PrintWindowImage(window);
    platform.SetPointer(Pointer::Normal);
    return ReportPrintOutcome(platform, outcome);
}

bool PrintTextOrReport(Platform& platform, const QString& documentName, const QString& text) {
    platform.SetPointer(Pointer::Hourglass);
    const PrintOutcome outcome = platform.PrintText(documentName, text);
    platform.SetPointer(Pointer::Normal);
    return ReportPrintOutcome(platform, outcome);
}

bool PrintPageOrReport(Platform& platform, const QString& documentName, PageOrientation orientation,
                       const std::function<void(QPainter&, const QRectF&)>& draw) {
    platform.SetPointer(Pointer::Hourglass);
    const PrintOutcome outcome = platform.PrintPage(documentName, orientation, draw);
    platform.SetPointer(Pointer::Normal);
    return ReportPrintOutcome(platform, outcome);
}
