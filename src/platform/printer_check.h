#pragma once

#include <QString>

#include "core/message.h"

class Platform;
class QWidget;

// The message due for a printer port status (PrinterStatus bits); empty when
// printing may go ahead. Only the first set bit of time-out, not available,
// I/O error and out of paper is reported.
Message PrinterNotReadyMessage(int statusBits);

// Reads the status of printer port 1 and, when the port reports a problem,
// asks whether to print anyway. True when printing may go ahead.
bool CheckPrinterReady(Platform& platform);

// Said when a print produced nothing: the reason follows on its own lines
// when it is known.
Message PrintFailedMessage(const QString& reason);

// Prints the image of a window once CheckPrinterReady said go ahead: the
// hourglass shows while it prints, and a print that produced nothing is
// reported with PrintFailedMessage. True when the image was printed.
//
//   if (CheckPrinterReady(m_platform))
//       PrintWindowImageOrReport(m_platform, *this);
bool PrintWindowImageOrReport(Platform& platform, QWidget& window);
