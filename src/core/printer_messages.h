// SPDX-License-Identifier: GPL-3.0-or-later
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

// What the printing system says of the printer that a print goes to.
enum class PrinterState {
    NoPrinter, // none is installed, or none is the default
    Idle,
    Printing,
    Stopped, // stopped or disabled, or in error
    Aborted, // its last job was aborted
};

struct PrinterReport {
    PrinterState state = PrinterState::NoPrinter;
    bool acceptingJobs = true;
};

// The PrinterStatus bits for what the printing system reports. Only a printer
// that is stopped, disabled or refusing jobs is "not available", and one
// whose job was aborted reports an I/O error; a busy printer queues the job.
// No printer at all is no problem: printing then offers the print dialog,
// whose print to a PDF file always works.
int PrinterStatusBits(const PrinterReport& report);

// The message due for a printer port status (PrinterStatus bits); empty when
// printing may go ahead. Only the first set bit of time-out, not available,
// I/O error and out of paper is reported.
Message PrinterNotReadyMessage(int statusBits);

// Said when a print produced nothing: the reason follows on its own lines
// when it is known.
Message PrintFailedMessage(const QString& reason);

// Said after a window was printed to a file, so the user can find it.
Message PrintedToFileMessage(const QString& file);
