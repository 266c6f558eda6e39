// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

#include "pdf_text.h"

#include "platform/printing.h"
#include "platform/qt_platform.h"
#include "widgets/window_placement.h"

namespace {

// A window of 400 x 300 pixels in a colour that shows where it was drawn.
class ColouredWindow : public QDialog {
public:
    // The size set here is what other tests count on: 400 pixels at six picture dots each make the
    // 2400 dots checked in the PDF, and drawn at twice its size the window fills 800 x 600 pixels.
    ColouredWindow() {
        setWindowTitle(QStringLiteral("Investment Record # 17"));
        SetBackground(this, Qt::yellow);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Ford Motor  100 shares"), this));
        resize(400, 300);
    }
};

// Printing goes into this PDF file while the object lives.
class RedirectedPrinting {
public:
    // The file is named through an environment variable of the whole process. Create the object
    // before the print that should be redirected, and do not nest two: the inner one clears the
    // variable when it goes, and does not put the outer file back.
    explicit RedirectedPrinting(const QString& file) {
        qputenv("TALLYPORT_PRINT_TO", file.toLocal8Bit());
    }
    // Clearing in the destructor also covers a check that fails: QVERIFY and QCOMPARE return from
    // the test early, and the next test must not inherit the redirection.
    ~RedirectedPrinting() { qunsetenv("TALLYPORT_PRINT_TO"); }
};

// A file that cannot be opened gives empty bytes, so a caller's check for "%PDF-" fails without a
// separate test for the missing file.
QByteArray Contents(const QString& file) {
    QFile pdf(file);
    return pdf.open(QIODevice::ReadOnly) ? pdf.readAll() : QByteArray();
}

// Call this before the call that opens the dialog: that call blocks in the dialog's own event
// loop, and there the zero timer fires. The action has to accept or reject the dialog, or the
// blocked call does not return. It may capture the caller's locals by reference, as the caller is
// still waiting while it runs. Each call serves one dialog.
void OnNextDialog(std::function<void(QWidget&)> action) {
    QTimer::singleShot(0, qApp, [action] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        action(*dialog);
    });
}

} // namespace

// The tests go from pure arithmetic (page layout and scale, by data rows) through drawing on an
// image to whole prints, whose PDF files are read back from a temporary folder. A print gets there
// either through RedirectedPrinting, which needs no dialog, or through a print dialog that
// OnNextDialog fills in.
class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void windowPageLayout_data();
    void windowPageLayout();
    void windowPageHasTheCaptionAboveTheWindow();
    void windowGoesLosslessIntoTheRedirectedPdf();
    void unwritablePdfIsReported();
    void withoutAPrinterThePrintDialogChoosesAFile();
    void chosenPrinterTakesEveryPrint();
    void textPageScale_data();
    void textPageScale();
    void textPagesKeepTheirColumnsInThePdf();
    void longLinesAreCutAndTitlesCentredOnTheBody();
    void textPagesIntoAnUnwritablePdfAreReported();
};

// The rectangles are in dots of the page. The window is measured at 96 dpi and the caption is 100
// dots high in every row, so the picture starts 100 dots below the top of the page area.
void TestPrinting::windowPageLayout_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("pageDpi");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QRect>("caption");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<int>("pictureScale");

    // Letter paper less its margins, at 600 ppi: 7.5 x 10 inches.
    const QRect letter600(0, 0, 4500, 6000);
    // 480 pixels at 96 dpi are 5 inches, or 3000 dots at 600 ppi, and 360 pixels become 2250. That
    // is 6.25 dots to a pixel, and the picture is rendered at the whole number 6.
    QTest::newRow("at its size on the screen")
        << QSize(480, 360) << 600 << letter600 << QRect(0, 0, 3000, 100)
        << QRect(0, 100, 3000, 2250) << 6;
    QTest::newRow("300 ppi") << QSize(480, 360) << 300 << QRect(0, 0, 2250, 3000)
                             << QRect(0, 0, 1500, 100) << QRect(0, 100, 1500, 1125) << 3;
    // Past 600 ppi the picture gets no finer; the page draws it larger.
    QTest::newRow("1200 ppi") << QSize(480, 360) << 1200 << QRect(0, 0, 9000, 12000)
                              << QRect(0, 0, 6000, 100) << QRect(0, 100, 6000, 4500) << 6;
    // At its own size the window would take 7500 dots, so it is shrunk to the page's 4500. This
    // leaves 3.75 dots to a pixel: 300 pixels of height become 1125 dots, and the picture scale
    // rounds up to 4.
    QTest::newRow("wider than the page")
        << QSize(1200, 300) << 600 << letter600 << QRect(0, 0, 4500, 100)
        << QRect(0, 100, 4500, 1125) << 4;
    // The caption leaves 5900 of the 6000 dots. 5900 / 1100 is about 5.36 dots to a pixel, which
    // makes the width 2145 and the picture scale 5. The caption narrows with the window.
    QTest::newRow("taller than the page, caption counted")
        << QSize(400, 1100) << 600 << letter600 << QRect(0, 0, 2145, 100)
        << QRect(0, 100, 2145, 5900) << 5;
    // Caption and picture move with the corner of the page area: the caption starts at 50, 80 and
    // the picture 100 dots lower, at 180, with sizes as in the first row.
    QTest::newRow("printable area off the corner")
        << QSize(480, 360) << 600 << QRect(50, 80, 4500, 6000) << QRect(50, 80, 3000, 100)
        << QRect(50, 180, 3000, 2250) << 6;
}

void TestPrinting::windowPageLayout() {
    QFETCH(QSize, window);
    QFETCH(int, pageDpi);
    QFETCH(QRect, page);
    QFETCH(QRect, caption);
    QFETCH(QRect, picture);
    QFETCH(int, pictureScale);
    // The 100 is the caption's height in page dots and the 96 the screen's resolution; the data
    // rows are worked out for these two values.
    const WindowPageLayout layout = LayOutWindowPage(window, 100, page, pageDpi, 96);
    QCOMPARE(layout.caption, caption);
    QCOMPARE(layout.window, picture);
    QCOMPARE(layout.pictureScale, pictureScale);
}

void TestPrinting::windowPageHasTheCaptionAboveTheWindow() {
    ColouredWindow window;
    // A page of 4.5 x 5 inches at 192 ppi: the window is drawn at twice its
    // size on the screen.
    QImage page(864, 960, QImage::Format_RGB32);
    // QImage keeps its resolution in whole dots per metre: 192 / 0.0254 rounds to 7559. Without
    // it, text sized in points would be drawn for the image's default resolution and not for 192
    // ppi.
    page.setDotsPerMeterX(qRound(192 / 0.0254));
    page.setDotsPerMeterY(qRound(192 / 0.0254));
    // A new QImage holds undefined pixels, so the page has to be made white before its colours can
    // be checked.
    page.fill(Qt::white);
    QPainter painter(&page);
    DrawWindowPage(painter, page.rect(), 192, window);
    painter.end();

    // The window fills 800 x 600 pixels below the caption band, all yellow
    // but for the label's text.
    int top = -1;
    // Column 400 runs through the middle of the window, so its first yellow pixel is the window's
    // top edge. If none is found, top stays -1 and the next check fails. That check allows a
    // range, as the height of the caption depends on the font.
    for (int y = 0; y < page.height() && top < 0; ++y)
        if (page.pixel(400, y) == QColor(Qt::yellow).rgb())
            top = y;
    QVERIFY2(top > 20 && top < 120, qPrintable(QString::number(top)));
    // These two points enclose the right edge: x = 790 still lies in the 800 pixels of the window,
    // and x = 810 is already bare paper. The first one also shows that the window reaches down at
    // least 590 pixels.
    QCOMPARE(page.pixel(790, top + 590), QColor(Qt::yellow).rgb());
    QCOMPARE(page.pixel(810, top + 300), QColor(Qt::white).rgb());
    // The caption band above it holds the caption's dark text, centred.
    int dark = 0;
    // Starts at the page's width, beyond any pixel looked at, so the first dark pixel found
    // replaces it.
    int leftmost = page.width();
    // A few pixels along the edges of the band are left out, so that a line drawn there would not
    // count as text.
    for (int y = 0; y < top - 4; ++y)
        for (int x = 4; x < 790; ++x)
            if (qGray(page.pixel(x, y)) < 100 && y > 4) {
                ++dark;
                leftmost = std::min(leftmost, x);
            }
    // A hundred dark pixels are more than stray dots. A caption set at the left edge would begin
    // near 0, while one centred over 800 pixels starts well to the right, hence the 150.
    QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
    QVERIFY2(leftmost > 150, qPrintable(QString::number(leftmost)));
}

void TestPrinting::windowGoesLosslessIntoTheRedirectedPdf() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const RedirectedPrinting redirected(pdf);

    ColouredWindow window;
    QtPlatform platform;
    // The argument is a port number; with the redirection in force no real port matters to the
    // answer.
    QCOMPARE(platform.PrinterPortStatus(1), 0); // redirected: always ready
    const PrintOutcome outcome = platform.PrintWindowImage(window);
    QCOMPARE(int(outcome.result), int(PrintOutcome::Result::Printed));
    QCOMPARE(outcome.file, pdf);

    // The header and the end marker together show that the document was written to its end. A line
    // end may follow the marker, so the bytes are trimmed first.
    const QByteArray content = Contents(pdf);
    QVERIFY(content.startsWith("%PDF-"));
    QVERIFY(content.trimmed().endsWith("%%EOF"));
    // The window's picture is drawn at 600 ppi for a window of 96 dpi, and
    // kept without the losses of JPEG.
    const QRegularExpressionMatch image =
        QRegularExpression(QStringLiteral("/Subtype /Image.*?/Width (\\d+)"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(QString::fromLatin1(content));
    // The expression takes the first image object and the nearest width after it, across line
    // ends. The dictionaries of a PDF are plain text even where the streams are compressed, so the
    // bytes can be searched as Latin-1.
    QVERIFY(image.hasMatch());
    // 600 ppi over 96 dpi is 6.25, which gives the picture scale 6 as in the layout rows: 400 x 6
    // = 2400 dots.
    QCOMPARE(image.captured(1).toInt(), 400 * 6);
    // DCTDecode is the name of the PDF filter for JPEG data.
    QVERIFY(!content.contains("/DCTDecode"));
}

void TestPrinting::unwritablePdfIsReported() {
    QTemporaryDir dir;
    // The folders in this path do not exist and nothing here creates them, so opening the file
    // must fail, whatever rights the test runs with.
    const QString pdf = dir.filePath(QStringLiteral("no/such/dir/out.pdf"));
    const RedirectedPrinting redirected(pdf);
    PrintJob job(QStringLiteral("Tallyport"));
    // A job that could not begin keeps its reason in ErrorText and must refuse a picture too,
    // instead of drawing on a printer that is not active.
    QVERIFY(!job.Begin());
    QCOMPARE(job.ErrorText(), QStringLiteral("The file %1 could not be written.").arg(pdf));
    QVERIFY(!job.PrintImage(QImage(10, 10, QImage::Format_RGB32)));

    // The window's print says why it printed nothing.
    QtPlatform platform;
    ColouredWindow window;
    const PrintOutcome outcome = platform.PrintWindowImage(window);
    QCOMPARE(int(outcome.result), int(PrintOutcome::Result::Failed));
    QCOMPARE(outcome.error, job.ErrorText());
}

// The machines that run the tests have no printer: printing a window then
// asks where to print, and the print to a PDF file always works.
void TestPrinting::withoutAPrinterThePrintDialogChoosesAFile() {
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("This machine has a default printer.");
    QtPlatform platform;
    // No printer is no trouble: the dialog offers the PDF file.
    QCOMPARE(platform.PrinterPortStatus(1), 0);

    ColouredWindow window;
    // Turning the dialog down must come back as Cancelled and not as Failed, so that the two can
    // be told apart.
    OnNextDialog([](QWidget& dialog) {
        QVERIFY(qobject_cast<QPrintDialog*>(&dialog));
        static_cast<QDialog&>(dialog).reject();
    });
    PrintOutcome outcome = platform.PrintWindowImage(window);
    QCOMPARE(int(outcome.result), int(PrintOutcome::Result::Cancelled));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Record 17.pdf"));
    // The earlier action was used up by the first dialog, so the second print needs its own.
    // "filename" is the object name of the file field in Qt's own print dialog.
    OnNextDialog([&](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(name);
        name->setText(pdf);
        static_cast<QDialog&>(dialog).accept();
    });
    outcome = platform.PrintWindowImage(window);
    QCOMPARE(int(outcome.result), int(PrintOutcome::Result::Printed));
    QCOMPARE(outcome.file, pdf);
    QVERIFY(Contents(pdf).startsWith("%PDF-"));
}

// The printer chosen in the printer dialog takes every later print of the
// run, a graph's page as well as a report, a window or a text; nothing asks
// again where to print.
void TestPrinting::chosenPrinterTakesEveryPrint() {
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("This machine has a default printer.");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chosen.pdf"));
    QtPlatform platform;
    OnNextDialog([&](QWidget& dialog) {
        QVERIFY(qobject_cast<QPrintDialog*>(&dialog));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(name);
        name->setText(pdf);
        static_cast<QDialog&>(dialog).accept();
    });
    const PrinterDialogResult chosen = platform.ChoosePrinter();
    QCOMPARE(chosen.result, PrinterDialogResult::Result::Chosen);
    // When the choice is a PDF file, the file's path stands as the printer's name.
    QCOMPARE(chosen.printer, pdf);
    QCOMPARE(platform.PrinterPortStatus(1), 0);

    // Any print dialog from now on is a fault: it is turned down and counted.
    int asked = 0;
    // The timer also fires in the event loop of a modal dialog. A dialog opened by mistake is
    // therefore closed within some 20 ms and shows up in the count at the end, instead of blocking
    // the test for good.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&asked] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            ++asked;
            dialog->reject();
        }
    });
    guard.start(20);

    // The file is removed after each print, so the next one has to write it anew and an older
    // document cannot pass for it.
    const auto expectPrintedIntoTheFile = [&](const PrintOutcome& outcome) {
        QCOMPARE(int(outcome.result), int(PrintOutcome::Result::Printed));
        QCOMPARE(outcome.file, pdf);
        QVERIFY(Contents(pdf).startsWith("%PDF-"));
        QVERIFY(QFile::remove(pdf));
    };
    // A graph's page, across the paper as it asks.
    expectPrintedIntoTheFile(platform.PrintPage(QStringLiteral("Graph"), PageOrientation::Landscape,
                                                [](QPainter& painter, const QRectF& page) {
                                                    painter.drawRect(page.adjusted(9, 9, -9, -9));
                                                }));
    ColouredWindow window;
    expectPrintedIntoTheFile(platform.PrintWindowImage(window));
    expectPrintedIntoTheFile(platform.PrintText(QStringLiteral("Notes"), QStringLiteral("text")));
    TextPages pages;
    // A line refers to its font by the index in this list; index 0 is the one font here.
    pages.fonts = {{QStringLiteral("DejaVu Sans Mono"), 8, false, false}};
    pages.pages = {{{QStringLiteral("line"), 0}}};
    expectPrintedIntoTheFile(platform.PrintTextPages(pages, {}));
    QCOMPARE(asked, 0);
}

// The rows are worked out for a page area of 1000 x 2000, which textPageScale passes in.
void TestPrinting::textPageScale_data() {
    QTest::addColumn<QSizeF>("text");
    QTest::addColumn<double>("scale");
    // 800 x 1500 would have room to grow by a quarter, but text is only ever expected to shrink:
    // the scale stops at 1.
    QTest::newRow("fits") << QSizeF(800, 1500) << 1.0;
    QTest::newRow("too wide") << QSizeF(2000, 1500) << 0.5;
    QTest::newRow("too tall") << QSizeF(800, 4000) << 0.5;
    // The width asks for 1000 / 2000 = 0.5 and the height for 2000 / 8000 = 0.25; the smaller
    // factor fits both.
    QTest::newRow("both, the tighter wins") << QSizeF(2000, 8000) << 0.25;
    // An empty text has no size to divide by and must still give a usable scale.
    QTest::newRow("nothing to print") << QSizeF(0, 0) << 1.0;
}

void TestPrinting::textPageScale() {
    QFETCH(QSizeF, text);
    QFETCH(double, scale);
    QCOMPARE(TextPageScale(text, QSizeF(1000, 2000)), scale);
}

void TestPrinting::textPagesKeepTheirColumnsInThePdf() {
    if (!PdfToTextAvailable())
        QSKIP("pdftotext (poppler-utils) is not installed: run scripts/install-deps");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("columns.pdf"));
    TextPages pages;
    pages.documentName = QStringLiteral("Columns");
    // Family and size must match the first entry of the font list, because the column width used
    // to read the PDF back is measured from this font.
    const QFont body(QStringLiteral("DejaVu Sans Mono"), 6);
    pages.fonts = {{body.family(), 6, false, false},
                   {QStringLiteral("DejaVu Serif"), 14, true, true}};
    const QString rule = QStringLiteral(" ") + QString(119, u'-');
    const QString wide = QStringLiteral("Left                                Middle") +
                         QString(69, u' ') + QStringLiteral("Right end");
    const QString record = QStringLiteral(" 1   STK   First           100  03/15/93    $12.50");
    // The first page has two empty lines among its six, which do not come back as lines of text:
    // four are expected from it below.
    pages.pages = {{{QString(), 0},
                    {wide, 0},
                    {QStringLiteral("                    Profit Title"), 1},
                    {QString(), 0},
                    {record, 0},
                    {rule, 0}},
                   {{QStringLiteral("          Second page"), 0}, {rule, 0}}};
    // The callback is given the number of the page, counted from 0, so two pages must leave 0 and
    // 1 here in that order.
    QList<int> drawn;
    {
        const RedirectedPrinting redirect(pdf);
        PrintJob job(pages.documentName);
        QVERIFY(job.Begin());
        QVERIFY(job.PrintTextPages(pages, [&](int page) { drawn << page; }));
        QVERIFY(job.End());
    }
    QCOMPARE(drawn, (QList<int>{0, 1}));
    QCOMPARE(wide.size(), 120);

    // One character of the body font in points: the page is not scaled, as
    // 120 columns of 6 points fit the paper.
    QPrinter printer(QPrinter::HighResolution);
    // The advance is in printer dots; times 72 over the resolution it is in points. A digit of
    // this font is about 0.6 of its size wide, so at 6 points a column takes some 3.6 points and
    // 120 columns some 433, less than the width of Letter or A4.
    const double pitch =
        QFontMetricsF(body, &printer).horizontalAdvance(u'0') * 72 / printer.resolution();
    const QList<QStringList> text = PdfTextPages(pdf, pitch);
    QCOMPARE(text.size(), 2);
    const QStringList first = TextLinesWithoutMargin(text.at(0), wide);
    QCOMPARE(first.size(), 4);
    QCOMPARE(first.at(0), wide);
    // The title is set in another font, so its place does not fall on the body's columns and only
    // its words are compared.
    QCOMPARE(first.at(1).simplified(), QStringLiteral("Profit Title"));
    // The record begins with a space, and that must survive: only the paper's margin may be taken
    // off, not the line's own indent.
    QCOMPARE(first.at(2), record);
    QCOMPARE(first.at(3), rule);
    QCOMPARE(TextLinesWithoutMargin(text.at(1), QStringLiteral("          Second page")),
             (QStringList{QStringLiteral("          Second page"), rule}));
}

// One line far beyond the page's columns leaves every other line at its size
// in its columns and is cut at the margin; a title is centred on a column of
// the body, measured in its own, wider font.
void TestPrinting::longLinesAreCutAndTitlesCentredOnTheBody() {
    if (!PdfToTextAvailable())
        QSKIP("pdftotext (poppler-utils) is not installed: run scripts/install-deps");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    // 120 columns of 7 points fit any paper.
    const QFont body(QStringLiteral("DejaVu Sans Mono"), 7);
    TextPages pages;
    pages.fonts = {{body.family(), 7, false, false},
                   {QStringLiteral("DejaVu Serif"), 14, true, true}};
    // The title has 41 characters, so after 25 spaces it covers columns 26 to 66, whose middle is
    // column 46. The marker's X stands in that same column and gives the place to measure against.
    const QString title = QStringLiteral("Index Listing for All Investments on File");
    const QString marker = QString(45, u' ') + QStringLiteral("X"); // column 46
    const QString record = QStringLiteral(" 1   STK   First           100  03/15/93    $12.50");
    const QString rule = QStringLiteral(" ") + QString(119, u'-');
    // The third value of a line is the body column to centre it on. "Gone" starts in column 996
    // and "Faraway" asks for column 999, both far beyond the 120 columns of the page.
    pages.pages = {{{marker, 0},
                    {QString(25, u' ') + title, 1, 46},
                    {QStringLiteral("Start") + QString(990, u' ') + QStringLiteral("Gone"), 0},
                    {record, 0},
                    {rule, 0},
                    {QString(979, u' ') + QStringLiteral("Faraway"), 1, 999}}};
    {
        const RedirectedPrinting redirect(pdf);
        PrintJob job(QStringLiteral("Long"));
        QVERIFY(job.Begin());
        QVERIFY(job.PrintTextPages(pages, {}));
        QVERIFY(job.End());
    }

    QPrinter printer(QPrinter::HighResolution);
    const double pitch =
        QFontMetricsF(body, &printer).horizontalAdvance(u'0') * 72 / printer.resolution();
    // value(0) gives an empty list when no page could be read, so the count below fails instead of
    // an index running out of range.
    QStringList lines = TextLinesWithoutMargin(PdfTextPages(pdf, pitch).value(0), marker);
    // Six lines went in; the one with "Faraway" lies wholly outside the page and leaves no text.
    // The title at index 1 is checked by its position further down.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), marker);
    QCOMPARE(lines.at(2), QStringLiteral("Start"));
    // The record and the rule still fall on the unscaled column width, so the long line did not
    // shrink the page.
    QCOMPARE(lines.at(3), record);
    QCOMPARE(lines.at(4), rule);

    const QList<PdfWord> words = PdfWords(pdf);
    QRectF x, titleBox;
    for (const PdfWord& word : words) {
        QVERIFY2(word.text != QStringLiteral("Gone") && word.text != QStringLiteral("Faraway"),
                 qPrintable(word.text));
        // The boxes of the title's words are joined into one that spans the whole title, as its
        // centre is what has to be compared.
        if (word.text == QStringLiteral("X"))
            x = word.box;
        else if (title.split(u' ').contains(word.text))
            titleBox = titleBox.isNull() ? word.box : titleBox.united(word.box);
    }
    QVERIFY(!x.isNull());
    // The two centres may differ by less than one column, about 4.2 points at this size. Had no
    // word of the title been found, the empty box would be centred on 0 and the check would fail.
    QVERIFY2(std::abs(titleBox.center().x() - x.center().x()) < pitch,
             qPrintable(QStringLiteral("title %1-%2, column 46 at %3")
                            .arg(titleBox.left())
                            .arg(titleBox.right())
                            .arg(x.center().x())));
}

void TestPrinting::textPagesIntoAnUnwritablePdfAreReported() {
    // What the print window reports when the file cannot be written: that
    // reason, not a font message.
    const RedirectedPrinting redirect(QStringLiteral("/nonexistent-folder/report.pdf"));
    QtPlatform platform;
    TextPages pages;
    pages.fonts = {{QStringLiteral("DejaVu Sans Mono"), 8, false, false}};
    pages.pages = {{{QStringLiteral("line"), 0}}};
    // Stays false only if the page callback is not called: no page may be reported as drawn when
    // the file could not be opened.
    bool drawn = false;
    const PrintOutcome outcome = platform.PrintTextPages(pages, [&](int) { drawn = true; });
    QCOMPARE(outcome.result, PrintOutcome::Result::Failed);
    QCOMPARE(outcome.error,
             QStringLiteral("The file /nonexistent-folder/report.pdf could not be written."));
    QVERIFY(!drawn);
    QVERIFY(platform.FontInstalled(QStringLiteral("DejaVu Sans Mono")));
    // Typeface names are matched without regard to case.
    QVERIFY(platform.FontInstalled(QStringLiteral("dejavu sans mono")));
    QVERIFY(!platform.FontInstalled(QStringLiteral("No Such Typeface")));
}

// The tests open widgets and dialogs, so they need the QApplication that this macro creates.
QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
