// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printing.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QWidget>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/save_file.h"
#include "system/posix_io.h"

#include <algorithm>
#include <cmath>

namespace {

// Finer pictures of a window add only bulk to the print job.
constexpr int FinestPictureDpi = 600;

// Whether CUPS lets a queue take jobs (cupsreject turns that off). Qt does
// not pass this on, so it is asked of the CUPS library that Qt's printing
// already loaded; without it, the queue is taken to accept jobs.
bool CupsQueueAcceptsJobs(const QString& printerName) {
    // These two structs stand in for cups_option_t and cups_dest_t of the CUPS headers, which are
    // not included here. The library fills them itself, so the order and types of the fields must
    // match its own exactly.
    struct CupsOption {
        char* name;
        char* value;
    };
    struct CupsDestination {
        char* name;
        char* instance;
        int isDefault;
        int optionCount;
        CupsOption* options;
    };
    using GetNamedDest = CupsDestination* (*)(void*, const char*, const char*);
    using GetOption = const char* (*)(const char*, int, CupsOption*);
    using FreeDests = void (*)(int, CupsDestination*);

    // The library is looked up once, on the first call, and the handle is kept until the program
    // ends.
    static void* const cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!cups)
        return true;
    const auto getNamedDest = reinterpret_cast<GetNamedDest>(dlsym(cups, "cupsGetNamedDest"));
    const auto getOption = reinterpret_cast<GetOption>(dlsym(cups, "cupsGetOption"));
    const auto freeDests = reinterpret_cast<FreeDests>(dlsym(cups, "cupsFreeDests"));
    if (!getNamedDest || !getOption || !freeDests)
        return true;
    // Qt names an instance of a queue "queue/instance".
    const QByteArray queue = printerName.section(u'/', 0, 0).toUtf8();
    // "Office/draft" gives the queue Office and the instance draft. A plain "Office" gives an
    // empty instance, which is passed as null, the CUPS way of asking for a queue without one.
    const QByteArray instance = printerName.section(u'/', 1).toUtf8();
    CupsDestination* destination = getNamedDest(
        nullptr, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!destination)
        return true;
    const char* accepting =
        getOption("printer-is-accepting-jobs", destination->optionCount, destination->options);
    // accepting points into the destination's options, so it is compared before freeDests releases
    // them. A queue without this option counts as accepting jobs.
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    freeDests(1, destination);
    return !refuses;
}

PrinterState StateOf(QPrinter::PrinterState state) {
    switch (state) {
    case QPrinter::Idle:
        return PrinterState::Idle;
    case QPrinter::Active:
        return PrinterState::Printing;
    case QPrinter::Aborted:
        return PrinterState::Aborted;
    case QPrinter::Error:
        break;
    }
    // CUPS reports a stopped or disabled queue this way.
    return PrinterState::Stopped;
}

} // namespace

// Takes the smallest of three scales: the size on the screen, the page's width, and the height
// left under the caption. An 800 by 600 window at 96 dpi, on a page of 4800 by 6600 at 600 dpi
// with a band of 100, gives 6.25, 6 and 10.83, so it is drawn 4800 by 3600. Empty sizes and
// resolutions of zero or less give a default layout, whose empty window rectangle makes
// DrawWindowPage draw nothing.
WindowPageLayout LayOutWindowPage(QSize windowSize, int captionHeight, QRect page, int pageDpi,
                                  int screenDpi) {
    WindowPageLayout layout;
    if (windowSize.isEmpty() || page.isEmpty() || pageDpi <= 0 || screenDpi <= 0)
        return layout;
    const double natural = double(pageDpi) / screenDpi;
    const double scale = std::min({natural, double(page.width()) / windowSize.width(),
                                   double(page.height() - captionHeight) / windowSize.height()});
    // A caption band as tall as the page, or taller, leaves no room for the window.
    if (scale <= 0)
        return layout;
    const int width = qRound(windowSize.width() * scale);
    const int height = qRound(windowSize.height() * scale);
    layout.caption = QRect(page.left(), page.top(), width, captionHeight);
    layout.window = QRect(page.left(), page.top() + captionHeight, width, height);
    // Above 600 dpi the scale is cut in proportion: 12 at 1200 dpi becomes 12 * 0.5 = 6. The
    // result is a whole number of at least 1, so a window shrunk to fit the page is still rendered
    // at its full screen size.
    const double finest = scale * std::min(1.0, double(FinestPictureDpi) / pageDpi);
    layout.pictureScale = std::max(1, int(std::lround(finest)));
    return layout;
}

void DrawWindowPage(QPainter& painter, QRect page, int pageDpi, QWidget& window) {
    QFont captionFont = window.font();
    captionFont.setBold(true);
    captionFont.setPointSizeF(10);
    // Measured on the painter's device, so the band's height is in page pixels like the rest of
    // the layout. A text height of 100 gives a band of 160.
    const QFontMetrics metrics(captionFont, painter.device());
    const int captionHeight = window.windowTitle().isEmpty() ? 0 : metrics.height() * 8 / 5;
    const WindowPageLayout layout =
        LayOutWindowPage(window.size(), captionHeight, page, pageDpi, window.logicalDpiX());
    if (layout.window.isEmpty())
        return;

    // The window is drawn afresh at the finer scale, not enlarged from its
    // picture on the screen, so text and lines stay sharp.
    QImage picture(window.size() * layout.pictureScale, QImage::Format_RGB32);
    // With the ratio set before rendering, the window paints in its own coordinates and still
    // fills the enlarged picture. Without it, the window would cover only the top left corner.
    picture.setDevicePixelRatio(layout.pictureScale);
    // A new QImage starts with uninitialised pixels, so it gets the window's background colour
    // first.
    picture.fill(window.palette().color(QPalette::Window));
    window.render(&picture, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // The picture is fitted to the layout's rectangle here, because the rounded pictureScale need
    // not equal the scale on the page.
    painter.drawImage(QRectF(layout.window), picture);
    QPen pen(Qt::black);
    // Lines are 1/96 inch wide, 6.25 pixels at 600 dpi, but at least one pixel.
    pen.setWidthF(std::max(1.0, pageDpi / 96.0));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (!layout.caption.isEmpty()) {
        painter.setFont(captionFont);
        // Cutting the title to one text height less than the band keeps a gap at both ends of the
        // centred caption.
        const QString caption = metrics.elidedText(window.windowTitle(), Qt::ElideRight,
                                                   layout.caption.width() - metrics.height());
        painter.drawText(layout.caption, Qt::AlignCenter | Qt::TextSingleLine, caption);
        painter.drawLine(layout.window.topLeft(), layout.window.topRight());
    }
    painter.drawRect(layout.caption.united(layout.window));
    painter.restore();
}

// A redirection sets up the PDF file here, once, while HasTarget and UsePrinter read the
// environment again when they are called.
PrintJob::PrintJob(const QString& documentName)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    m_printer->setDocName(documentName);
    const QString target = RedirectedTo();
    if (!target.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(target);
    }
}

// The painter draws on m_printer, so it has to end while the printer still exists. The result is
// dropped here; a caller that must know of a failure calls End itself.
PrintJob::~PrintJob() {
    if (IsActive())
        End();
}

QString PrintJob::RedirectedTo() {
    return qEnvironmentVariable("TALLYPORT_PRINT_TO");
}

namespace {

// A null printer, as for an unknown name or a missing default, gives a default PrinterReport
// without asking CUPS.
PrinterReport ReportOf(const QPrinterInfo& printer) {
    if (printer.isNull())
        return {};
    return {StateOf(printer.state()), CupsQueueAcceptsJobs(printer.printerName())};
}

} // namespace

PrinterReport PrintJob::DefaultPrinterReport() {
    return ReportOf(QPrinterInfo::defaultPrinter());
}

PrinterReport PrintJob::PrinterReportOf(const QString& printerName) {
    return ReportOf(QPrinterInfo::printerInfo(printerName));
}

bool PrintJob::HasTarget() const {
    return m_chosen || !RedirectedTo().isEmpty() || !QPrinterInfo::defaultPrinter().isNull();
}

// The dialog works on m_printer itself, so an accepted choice is already set there and only the
// flag remains to be stored. Cancelling leaves m_chosen alone, so an earlier choice still counts.
bool PrintJob::ChooseTarget(QWidget* parent) {
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_chosen = true;
    return true;
}

// Begin and End tell by an empty result whether their error text should speak of the printer or of
// a file.
QString PrintJob::OutputFile() const {
    const QString file = m_printer->outputFileName();
    return file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
}

// On an active job this changes nothing and returns true. When opening fails the painter is
// dropped again, so IsActive stays false and Begin can be tried once more.
bool PrintJob::Begin() {
    if (IsActive())
        return true;
    m_error.clear();
    if (!HasTarget()) {
        m_error = QStringLiteral("No printer is installed.");
        return false;
    }
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        const QString file = OutputFile();
        m_error = file.isEmpty() ? QStringLiteral("The printer could not be opened.")
                                 : QStringLiteral("The file %1 could not be written.").arg(file);
        m_painter.reset();
        return false;
    }
    return true;
}

// The drawing methods, NewPage and End ask this first and return false without setting m_error
// when the job is not open.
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
    // An 800 by 600 image on a page of 4800 by 6600 becomes 4800 by 3600. Unlike PrintWindow, this
    // enlarges a small picture until it meets an edge of the page.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter->setRenderHint(QPainter::LosslessImageRendering);
    m_painter->drawImage(QRect(page.topLeft(), size), image);
    return true;
}

bool PrintJob::PrintWindow(QWidget& window) {
    if (!IsActive())
        return false;
    // DrawWindowPage would return without drawing an empty window, so it is refused here with an
    // error instead.
    if (window.size().isEmpty()) {
        m_error = QStringLiteral("There was no picture of the window to print.");
        return false;
    }
    DrawWindowPage(*m_painter, m_painter->viewport(), m_printer->resolution(), window);
    return true;
}

bool PrintJob::PrintText(const QString& text) {
    if (!IsActive())
        return false;
    QTextDocument document;
    // Laying the text out for the printer makes fonts and lines count in its pixels, the same
    // units as the page size taken from the viewport below.
    document.documentLayout()->setPaintDevice(m_printer.get());
    document.setDefaultFont(QFont(QStringLiteral("Sans Serif"), 10));
    document.setPlainText(text);
    const QRectF page(QPointF(0, 0), QSizeF(m_painter->viewport().size()));
    document.setPageSize(page.size());
    // The document is one tall strip, and each page shows the next piece of it. With a page height
    // of 6600, p = 2 moves the strip up by 13200 and draws the part from 13200 to 19800. Begin has
    // already opened the first page, so newPage is called only from the second on.
    for (int p = 0; p < document.pageCount(); ++p) {
        if (p > 0 && !m_printer->newPage()) {
            m_error = QStringLiteral("The printer did not take another page.");
            return false;
        }
        m_painter->save();
        m_painter->translate(0, -p * page.height());
        document.drawContents(m_painter.get(), page.translated(0, p * page.height()));
        m_painter->restore();
    }
    return true;
}

void PrintJob::SetLandscape(bool landscape) {
    m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrintJob::PrintPage(const std::function<void(QPainter&, const QRectF&)>& draw) {
    if (!IsActive())
        return false;
    const QRect page = m_painter->viewport();
    // Saving and restoring keeps a pen, font or transform that draw sets from leaking into the
    // next drawing.
    m_painter->save();
    draw(*m_painter, QRectF(QPointF(0, 0), QSizeF(page.size())));
    m_painter->restore();
    return true;
}

// Under a redirection the choice is ignored, so the PDF file set by the constructor stays.
// Otherwise a choice that names an output file goes there as a PDF, whatever its printer name.
void PrintJob::UsePrinter(const PrinterChoice& choice) {
    if (!RedirectedTo().isEmpty())
        return;
    if (choice.outputFile.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        m_printer->setPrinterName(choice.printerName);
    } else {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(choice.outputFile);
    }
    // The paper is set last, so that it applies to the format and printer chosen above. An invalid
    // layout leaves the printer's own.
    if (choice.layout.isValid())
        m_printer->setPageLayout(choice.layout);
    m_chosen = true;
}

std::optional<PrinterChoice> PrintJob::ChoosePrinter(QWidget* parent) {
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("Select Printer"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    m_chosen = true;
    // Read back from m_printer, which the dialog has changed, in the form that UsePrinter takes
    // for a later job.
    return PrinterChoice{m_printer->printerName(), m_printer->outputFileName(),
                         m_printer->pageLayout()};
}

// Takes the tighter of the two fits: text of 6000 by 8000 on a page of 4800 by 6600 gives 0.8 and
// 0.825, so 0.8. A page side of zero or less is left out, which also avoids a scale of zero.
double TextPageScale(QSizeF text, QSizeF page) {
    double scale = 1;
    if (text.width() > page.width() && page.width() > 0)
        scale = std::min(scale, page.width() / text.width());
    if (text.height() > page.height() && page.height() > 0)
        scale = std::min(scale, page.height() / text.height());
    return scale;
}

int CharactersThatFit(const QString& text, const QFontMetricsF& metrics, double width) {
    if (metrics.horizontalAdvance(text) <= width)
        return int(text.size());
    // The longest beginning that fits: the advance grows with every character.
    int fits = 0;
    int over = int(text.size());
    // fits is a length that fits and over one that does not, and they close in until they are
    // neighbours. With ten characters 10 wide and a width of 35, the tries are 5, 2, 3 and 4, and
    // the answer is 3.
    while (over - fits > 1) {
        const int middle = fits + (over - fits) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= width)
            fits = middle;
        else
            over = middle;
    }
    // A character is not cut in two: a surrogate pair stays whole or goes.
    if (fits > 0 && text.at(fits - 1).isHighSurrogate())
        --fits;
    return fits;
}

bool PrintJob::PrintTextPages(const TextPages& pages, const std::function<void(int)>& beforePage) {
    if (!IsActive())
        return false;
    QList<QFont> fonts;
    for (const PrintFont& chosen : pages.fonts) {
        QFont font(chosen.face);
        // QFont does not take a point size of zero or less.
        font.setPointSize(std::max(1, chosen.pointSize));
        font.setBold(chosen.bold);
        font.setItalic(chosen.italic);
        font.setKerning(false);
        // No ligatures: "fi" stays two letters, in the columns and in the
        // PDF's text.
        font.setStyleStrategy(QFont::PreferNoShaping);
        fonts << font;
    }
    // fontOf uses the first font for an index out of range, so the list must hold at least one. It
    // also returns references into the list, which must not change after this.
    if (fonts.isEmpty())
        fonts << QFont(QStringLiteral("Monospace"), 10);
    const auto fontOf = [&](int index) -> const QFont& {
        return fonts.at(index >= 0 && index < fonts.size() ? index : 0);
    };
    // One column of the body font: where a centred line's column lies.
    const double column = QFontMetricsF(fontOf(0), m_printer.get()).horizontalAdvance(u'0');

    const QSizeF area = m_painter->viewport().size();
    for (int p = 0; p < pages.pages.size(); ++p) {
        if (p > 0 && !m_printer->newPage()) {
            m_error = QStringLiteral("The printer did not take another page.");
            return false;
        }
        // Runs once the new sheet has started and before anything is drawn on it.
        if (beforePage)
            beforePage(p);
        const QList<PrintedTextLine>& lines = pages.pages.at(p);
        // The page's extent at full size: its columns of the body font
        // across, every line's height down. One long line (a title far to
        // the right) is cut at the margin instead of making every line small.
        double height = 0;
        for (const PrintedTextLine& line : lines)
            height += QFontMetricsF(fontOf(line.font), m_printer.get()).lineSpacing();
        // Worked out for each page on its own. With 80 columns of 75 pixels the text is 6000 wide,
        // which an area of 4800 brings to 0.8.
        const double scale = TextPageScale({column * pages.columns, height}, area);
        // The right margin in the painter's scaled units: 4800 / 0.8 = 6000.
        const double width = area.width() / scale;
        m_painter->save();
        m_painter->scale(scale, scale);
        m_painter->setPen(Qt::black);
        double y = 0;
        for (const PrintedTextLine& line : lines) {
            const QFontMetricsF metrics(fontOf(line.font), m_printer.get());
            QString text = line.text;
            double x = 0;
            if (line.centredOn > 0) {
                // Centred on a column of the body, measured in its own font.
                qsizetype blanks = 0;
                // Leading blanks would count in the measured width and push the visible text to
                // the right of its centre.
                while (blanks < text.size() && text.at(blanks) == u' ')
                    ++blanks;
                text = text.mid(blanks);
                // centredOn counts columns from 1, so the middle of column 40 lies at 39.5
                // columns. At 50 pixels a column that is 1975, and a text 400 wide starts at 1775.
                // A text too wide for this starts at the left edge.
                x = std::max(0.0,
                             column * (line.centredOn - 0.5) - metrics.horizontalAdvance(text) / 2);
            }
            // A line that would start at or beyond the margin is emptied; otherwise only the room
            // right of x counts.
            text.truncate(x < width ? CharactersThatFit(text, metrics, width - x) : 0);
            if (!text.isEmpty()) {
                m_painter->setFont(fontOf(line.font));
                m_painter->drawText(QPointF(x, y + metrics.ascent()), text);
            }
            // Empty lines move down too, which keeps y in step with the height summed for the
            // scale.
            y += metrics.lineSpacing();
        }
        m_painter->restore();
    }
    return true;
}

bool PrintJob::NewPage() {
    return IsActive() && m_printer->newPage();
}

bool PrintJob::End() {
    if (!IsActive())
        return false;
    // Ending the painter finishes the document, so the printer's state is checked only afterwards:
    // the painter can succeed while the printer reports an error. The painter is dropped in either
    // case, so the job is inactive after any End.
    const bool ended = m_painter->end();
    m_painter.reset();
    if (!ended) {
        m_error = QStringLiteral("The print job could not be finished.");
    } else if (m_printer->printerState() == QPrinter::Error ||
               m_printer->printerState() == QPrinter::Aborted) {
        const QString file = OutputFile();
        m_error = file.isEmpty() ? QStringLiteral("The printer %1 refused the print job.")
                                       .arg(m_printer->printerName())
                                 : QStringLiteral("The file %1 could not be written.").arg(file);
        return false;
    }
    return ended;
}

namespace {

// Why the PDF in the open file fd is not whole, or an empty text: a PDF ends
// in "%%EOF", after "startxref" and the offset of its cross-reference table,
// so a document cut short, or missing a part, fails here.
QString IncompletePdf(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return PosixIo::ErrorText(errno);
    if (info.st_size <= 0)
        return QStringLiteral("the PDF is empty");
    // Only the last 1024 bytes are searched for the trailer; a shorter file is read whole.
    const qint64 tailLength = std::min<qint64>(info.st_size, 1024);
    QByteArray tail(tailLength, '\0');
    if (::pread(fd, tail.data(), size_t(tailLength), off_t(info.st_size - tailLength)) !=
        tailLength)
        return QStringLiteral("the PDF could not be read back");
    // Trimming drops the line break after %%EOF, so the marker is the last thing in end.
    const QByteArray end = tail.trimmed();
    const qsizetype startxref = end.lastIndexOf("startxref");
    bool number = false;
    // The 9 and 5 are the lengths of "startxref" and "%%EOF": what stands between them, such as
    // 5120 on its own line, is the offset. A missing word or a text that is no number leaves
    // number false.
    const qint64 table =
        startxref < 0
            ? -1
            : end.mid(startxref + 9, end.size() - startxref - 9 - 5).trimmed().toLongLong(&number);
    char xref[4] = {};
    // The offset is checked against the file's size before four bytes are read there. They must
    // spell xref, and are compared by length because the buffer has no terminating zero.
    if (!end.endsWith("%%EOF") || !number || table < 0 || table + 4 > info.st_size ||
        ::pread(fd, xref, sizeof xref, off_t(table)) != 4 || qstrncmp(xref, "xref", 4) != 0)
        return QStringLiteral("the PDF was not written to its end (is the disk full?)");
    return QString();
}

} // namespace

QString PrintIntoPdfFile(const QString& path,
                         const std::function<QString(const QString& into)>& print) {
    // Renaming over a symbolic link would replace the link, so the file it leads to becomes the
    // target and the link stays.
    QFileInfo target(path);
    if (target.isSymLink() && target.exists())
        target = QFileInfo(target.canonicalFilePath());
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    const auto failed = [&path](const QString& reason) {
        return QStringLiteral("%1: %2").arg(path, reason);
    };
    // Asked before anything is created, so a refusal costs no print and leaves no file behind.
    if (const int error = PosixIo::CheckMayWrite(targetName); error != 0)
        return failed(PosixIo::ErrorText(error));
    // Cut to fit as a data file's save is, so a long name still prints.
    QByteArray made = SaveFilePatternFor(target.absoluteFilePath());
    int fd = -1;
    // made goes in as a pattern and comes out as the new file's name, with fd open on that file.
    // Every failure from here until the rename must remove it again.
    if (const int error = PosixIo::CreateUniqueFile(made, fd); error != 0)
        return failed(PosixIo::ErrorText(error));
    const QString madeName = QFile::decodeName(made);
    // print's reason may name the temporary file, so that name is replaced by the path the caller
    // asked for.
    const auto abandon = [&](const QString& reason) {
        PosixIo::CloseFile(fd);
        PosixIo::RemoveFile(made);
        return failed(QString(reason).replace(madeName, path));
    };
    // print must write into the very file it is given, not put another in its place: the check,
    // permissions and sync below go through fd, which stays on the file created above.
    if (const QString error = print(madeName); !error.isEmpty())
        return abandon(error);
    if (const QString incomplete = IncompletePdf(fd); !incomplete.isEmpty())
        return abandon(incomplete);
    if (const int error = PosixIo::CopyPermissionsOf(targetName, fd); error != 0)
        return abandon(PosixIo::ErrorText(error));
    // Synced before the rename, so that path does not come to name a document whose data is not
    // yet on disk.
    if (const int error = PosixIo::SyncData(fd); error != 0)
        return abandon(PosixIo::ErrorText(error));
    // abandon is not used from here on, because it would close fd a second time.
    if (const int error = PosixIo::CloseFile(fd); error != 0) {
        PosixIo::RemoveFile(made);
        return failed(PosixIo::ErrorText(error));
    }
    // The rename swaps the documents in one step, so a reader opening path finds the old one or
    // the new one whole.
    if (const int error = PosixIo::RenameFile(made, targetName); error != 0) {
        PosixIo::RemoveFile(made);
        return failed(PosixIo::ErrorText(error));
    }
    // Syncing the folder makes the rename itself last. If that fails the new PDF is already in
    // place, so nothing is removed and the text says that it was saved.
    if (const int error = PosixIo::SyncFolder(QFile::encodeName(target.absolutePath())); error != 0)
        return failed(QStringLiteral("the PDF was saved, but the folder could not be synced to "
                                     "disk (%1)")
                          .arg(PosixIo::ErrorText(error)));
    return QString();
}
