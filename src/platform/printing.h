#pragma once

#include <QImage>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

// One print job on the system's default printer (through CUPS), or into a
// PDF file when printing is redirected: the environment variable
// TALLYPORT_PRINT_TO names that file. Pages are started as they are drawn on;
// End() finishes the document. A job that is destroyed unfinished is ended.
//
//   PrintJob job(QStringLiteral("Tallyport"));
//   if (job.Begin() && job.PrintImage(window.grab().toImage()) && job.End()) ...
class PrintJob {
public:
    explicit PrintJob(const QString& documentName);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The PDF file that printing goes to instead of a printer; empty when
    // printing goes to the printer.
    static QString RedirectedTo();
    // Whether the system knows any printer at all.
    static bool PrinterInstalled();

    // Opens the printer (or the PDF file). False, with ErrorText(), when it
    // cannot be opened.
    bool Begin();
    bool IsActive() const;

    // Draws an image on the current page, scaled to fit the page's printable
    // area with its proportions kept, at the top left.
    bool PrintImage(const QImage& image);
    // Ends the current page; the next drawing starts a new one.
    bool NewPage();
    // Finishes the document and sends it to the printer.
    bool End();

    QString ErrorText() const { return m_error; }

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_documentName;
    QString m_error;
};
