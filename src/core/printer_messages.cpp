// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/printer_messages.h"

// Only the aborted state can set two bits; the idle and printing states leave the switch and
// depend on acceptingJobs alone.
int PrinterStatusBits(const PrinterReport& report) {
    switch (report.state) {
    case PrinterState::NoPrinter:
        return 0;
    case PrinterState::Stopped:
        return PrinterStatus::NotAvailable;
    case PrinterState::Aborted:
        // An aborted job on a printer that refuses jobs gives 8 | 2 = 10, which
        // PrinterNotReadyMessage reports as not available, because it tests that bit before the
        // I/O error.
        return PrinterStatus::IOError | (report.acceptingJobs ? 0 : PrinterStatus::NotAvailable);
    case PrinterState::Idle:
    case PrinterState::Printing:
        break;
    }
    return report.acceptingJobs ? 0 : PrinterStatus::NotAvailable;
}

Message PrinterNotReadyMessage(int statusBits) {
    QString problem;
    if (statusBits & PrinterStatus::TimeOut)
        problem = QStringLiteral("Printer reports timeout");
    else if (statusBits & PrinterStatus::NotAvailable)
        problem = QStringLiteral("Printer 1 is not available");
    else if (statusBits & PrinterStatus::IOError)
        problem = QStringLiteral("Printer reports an I/O error");
    else if (statusBits & PrinterStatus::OutOfPaper)
        problem = QStringLiteral("Out of paper");
    // Bits other than the four tested leave the problem empty, so they do not hold up printing.
    if (problem.isEmpty())
        return {};
    // The second button of a Yes/No box is No, so confirming the preselected button does not
    // print.
    return {problem + QStringLiteral(".  Do you want to attempt to print anyway?  This may cause "
                                     "your system to lockup or hang."),
            QStringLiteral("Printer Error!"),
            MessageStyle::YesNo + MessageStyle::IconQuestion + MessageStyle::DefaultButton2};
}

Message PrintFailedMessage(const QString& reason) {
    QString text = QStringLiteral("Tallyport could not print this window.");
    // A known reason replaces the general advice and is set off by a blank line.
    text += reason.isEmpty() ? QStringLiteral("  Please check the printer and try again.")
                             : LineBreak + LineBreak + reason;
    return {text, QStringLiteral("Tallyport Print Error"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}

// The style has only an OK button, so the message informs and asks for no decision.
Message PrintedToFileMessage(const QString& file) {
    return {QStringLiteral("Tallyport printed this window to the file") + LineBreak + LineBreak +
                file,
            QStringLiteral("Tallyport Print"), MessageStyle::OK + MessageStyle::IconInformation};
}
