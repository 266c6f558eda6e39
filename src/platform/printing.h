// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/printer_messages.h"
#include "platform/platform.h"

class QFontMetricsF;
class QPainter;
class QPrinter;
class QWidget;

// Where a window goes on a printed page: its caption in a band above it, the
// window at its size on the screen, or smaller to fit the page.
struct WindowPageLayout {
    QRect caption; // the caption band, as wide as the window
    QRect window;  // the window's picture, in the page's pixels
    // Pixels of the window's picture for one pixel on the screen: the
    // printer's resolution, up to 600 ppi, where finer adds only bulk.
    int pictureScale = 1;
};

// pageDpi: the page's pixels per inch; screenDpi: the window's logical dots
// per inch; captionHeight: the band's height in the page's pixels.
WindowPageLayout LayOutWindowPage(QSize windowSize, int captionHeight, QRect page, int pageDpi,
                                  int screenDpi);

// Draws a window with its caption above it, as LayOutWindowPage places them,
// on a page of pageDpi pixels per inch that the painter draws on.
void DrawWindowPage(QPainter& painter, QRect page, int pageDpi, QWidget& window);

// The printer (or file) the user chose in the printer dialog, kept for the
// prints that follow: the queue's name, the file to print into, the paper.
struct PrinterChoice {
    QString printerName;
    QString outputFile;
    QPageLayout layout;
};

// Prints into the PDF file at path so that the file holds, at every moment,
// what it held before or the whole new document, never a part: print writes
// the document into the file it is given (a new file beside path) and returns
// an empty text, or why it failed. The new file is then checked complete (not
// empty, ending in %%EOF after the cross-reference table its trailer points
// to), synced, given path's permissions and renamed over path. A print
// trusted to have ended on a full disk leaves a document without its end.
// Empty when done, else the reason; path is left as it was then.
QString PrintIntoPdfFile(const QString& path,
                         const std::function<QString(const QString& into)>& print);

// The scale that fits a page of text into the printable area: 1 when it fits,
// smaller when its columns are wider or its lines taller than the page.
// text is the width of the page's columns, never of its longest line: a line
// beyond them is cut at the margin instead of shrinking every other line.
double TextPageScale(QSizeF text, QSizeF page);
// How many characters of text, from its start, fit in width.
int CharactersThatFit(const QString& text, const QFontMetricsF& metrics, double width);

// One print job on the system's default printer (through CUPS), on the
// printer or file chosen in the print dialog, or into a PDF file when
// printing is redirected: the environment variable TALLYPORT_PRINT_TO names
// that file. Pages are started as they are drawn on; End() finishes the
// document. A job that is destroyed unfinished is ended.
//
//   PrintJob job(QStringLiteral("Tallyport"));
//   if (job.Begin() && job.PrintWindow(window) && job.End()) ...
class PrintJob {
public:
    explicit PrintJob(const QString& documentName);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The PDF file that printing goes to instead of a printer; empty when
    // printing goes to the printer.
    static QString RedirectedTo();
    // What the printing system says of the default printer, or of the
    // printer of that name.
    static PrinterReport DefaultPrinterReport();
    static PrinterReport PrinterReportOf(const QString& printerName);

    // Whether the job has somewhere to print without asking: the redirected
    // file, a target chosen in the print dialog, or a default printer.
    bool HasTarget() const;
    // Shows the print dialog, where the user picks a printer or a file to
    // print into. False when the user cancels it.
    bool ChooseTarget(QWidget* parent);
    // Lays the pages across the paper (landscape) or down it (portrait,
    // the default); set before Begin, and before ChooseTarget to have the
    // dialog offer it.
    void SetLandscape(bool landscape);
    // Prints on the printer chosen earlier (a redirection to a file wins).
    void UsePrinter(const PrinterChoice& choice);
    // Shows the printer setup dialog for this job's printer; the choice, or
    // nothing when the user cancels it.
    std::optional<PrinterChoice> ChoosePrinter(QWidget* parent);
    // The file the job writes into; empty when it prints on a printer.
    QString OutputFile() const;

    // Opens the printer (or the file). False, with ErrorText(), when it
    // cannot be opened.
    bool Begin();
    bool IsActive() const;

    // Draws an image on the current page, scaled to fit the page's printable
    // area with its proportions kept, at the top left.
    bool PrintImage(const QImage& image);
    // Draws a window with its caption above it on the current page
    // (DrawWindowPage).
    bool PrintWindow(QWidget& window);
    // Prints plain text from the top of the current page, wrapped to the
    // page's width and continued on as many pages as it needs.
    bool PrintText(const QString& text);
    // Lets draw paint the current page's printable area.
    bool PrintPage(const std::function<void(QPainter&, const QRectF&)>& draw);
    // Prints pages of text lines in their fonts, one page of paper each
    // (see TextPages); beforePage(i) runs before page i is drawn.
    bool PrintTextPages(const TextPages& pages, const std::function<void(int)>& beforePage);
    // Ends the current page; the next drawing starts a new one.
    bool NewPage();
    // Finishes the document and sends it to the printer.
    bool End();

    QString ErrorText() const { return m_error; }

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    bool m_chosen = false;
    QString m_error;
};
