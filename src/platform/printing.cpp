#include "platform/printing.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

PrintJob::PrintJob(const QString& documentName) : m_documentName(documentName) {}

PrintJob::~PrintJob() {
    if (IsActive())
        End();
}

QString PrintJob::RedirectedTo() {
    return qEnvironmentVariable("TALLYPORT_PRINT_TO");
}

bool PrintJob::PrinterInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool PrintJob::Begin() {
    if (IsActive())
        return true;
    m_error.clear();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(m_documentName);
    const QString target = RedirectedTo();
    if (!target.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(target);
    } else if (!PrinterInstalled()) {
        m_error = QStringLiteral("No printer is installed.");
        m_printer.reset();
        return false;
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_error = target.isEmpty()
                      ? QStringLiteral("The printer could not be opened.")
                      : QStringLiteral("The file %1 could not be written.").arg(target);
        m_painter.reset();
        m_printer.reset();
        return false;
    }
    return true;
}

bool PrintJob::IsActive() const {
    return m_painter && m_painter->isActive();
}

bool PrintJob::PrintImage(const QImage& image) {
    if (!IsActive())
        return false;
    if (image.isNull()) {
        m_error = QStringLiteral("There was no picture of the window to print.");
        return false;
    }
    const QRect page = m_painter->viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->drawImage(QRect(page.topLeft(), size), image);
    return true;
}

bool PrintJob::NewPage() {
    return IsActive() && m_printer->newPage();
}

bool PrintJob::End() {
    if (!IsActive())
        return false;
    const bool ended = m_painter->end();
    m_painter.reset();
    m_printer.reset();
    if (!ended)
        m_error = QStringLiteral("The print job could not be finished.");
    return ended;
}
