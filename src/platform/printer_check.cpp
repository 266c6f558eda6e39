#include "platform/printer_check.h"

#include "platform/platform.h"

bool CheckPrinterReady(Platform& platform) {
    const Message message = PrinterNotReadyMessage(platform.PrinterPortStatus(1));
    if (message.isEmpty())
        return true;
    return platform.MessageBox(message.text, message.title, message.style) == MessageAnswer::Yes;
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
