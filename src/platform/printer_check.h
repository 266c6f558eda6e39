#pragma once

#include "records/message.h"

class Platform;

// The message due for a printer port status (PrinterStatus bits); empty when
// printing may go ahead. Only the first set bit of time-out, not available,
// I/O error and out of paper is reported.
Message PrinterNotReadyMessage(int statusBits);

// Reads the status of printer port 1 and, when the port reports a problem,
// asks whether to print anyway. True when printing may go ahead.
bool CheckPrinterReady(Platform& platform);
