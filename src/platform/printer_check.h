// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

#include "core/printer_messages.h"

class Platform;
enum class PageOrientation;
class QPainter;
class QRectF;
class QWidget;

// Reads the status of printer port 1 and, when the port reports a problem,
// asks whether to print anyway. True when printing may go ahead.
bool CheckPrinterReady(Platform& platform);

// Prints the image of a window once CheckPrinterReady said go ahead: the
// hourglass shows while it prints; a print that produced nothing is reported
// with PrintFailedMessage, and one that went into a file says which file. A
// print the user cancelled in the print dialog says nothing. True when the
// image was printed.
//
//   if (CheckPrinterReady(m_platform))
//       PrintWindowImageOrReport(m_platform, *this);
bool PrintWindowImageOrReport(Platform& platform, QWidget& window);
// The same for a plain text printed as one document.
bool PrintTextOrReport(Platform& platform, const QString& documentName, const QString& text);
// The same for a page that draw paints (Platform::PrintPage).
bool PrintPageOrReport(Platform& platform, const QString& documentName, PageOrientation orientation,
                       const std::function<void(QPainter&, const QRectF&)>& draw);
