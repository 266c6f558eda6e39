#pragma once

#include <QString>

#include "core/message.h"

// Bits of PrinterPortStatus.
namespace PrinterStatus {
inline constexpr int TimeOut = 1;
inline constexpr int NotAvailable = 2;
inline constexpr int IOError = 8;
inline constexpr int OutOfPaper = 32;
} // namespace PrinterStatus

// The message due for a printer port status (PrinterStatus bits); empty when
// printing may go ahead. Only the first set bit of time-out, not available,
// I/O error and out of paper is reported.
Message PrinterNotReadyMessage(int statusBits);

// Said when a print produced nothing: the reason follows on its own lines
// when it is known.
Message PrintFailedMessage(const QString& reason);
