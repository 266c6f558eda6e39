#include "platform/printer_check.h"

#include "platform/platform.h"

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
    if (problem.isEmpty())
        return {};
    return {problem + QStringLiteral(".  Do you want to attempt to print anyway?  This may cause "
                                     "your system to lockup or hang."),
            QStringLiteral("Printer Error!"),
            MessageStyle::YesNo + MessageStyle::IconQuestion + MessageStyle::DefaultButton2};
}

bool CheckPrinterReady(Platform& platform) {
    const Message message = PrinterNotReadyMessage(platform.PrinterPortStatus(1));
    if (message.isEmpty())
        return true;
    return platform.MessageBox(message.text, message.title, message.style) == MessageAnswer::Yes;
}

Message PrintFailedMessage(const QString& reason) {
    QString text = QStringLiteral("Tallyport could not print this window.");
    text += reason.isEmpty() ? QStringLiteral("  Please check the printer and try again.")
                             : LineBreak + LineBreak + reason;
    return {text, QStringLiteral("Tallyport Print Error"),
            MessageStyle::OK + MessageStyle::IconExclamation};
}

bool PrintWindowImageOrReport(Platform& platform, QWidget& window) {
    platform.SetPointer(Pointer::Hourglass);
    const bool printed = platform.PrintWindowImage(window);
    platform.SetPointer(Pointer::Normal);
    if (!printed) {
        const Message failed = PrintFailedMessage(platform.LastPrintError());
        platform.MessageBox(failed.text, failed.title, failed.style);
    }
    return printed;
}
