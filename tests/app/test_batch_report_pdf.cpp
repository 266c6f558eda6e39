// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/batch_report_pdf.h"
#include "app/command_line.h"
#include "app/settings_file.h"
#include "batch_home.h"
#include "file_contents.h"
#include "pdf_text.h"
#include "platform/printing.h"
#include "record_builders.h"
#include "reports/report_pages.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The listing test uses this name for the printed body and again to measure the pitch, so both
// must stay the same font, and a fixed-pitch one.
const QString Mono = u"DejaVu Sans Mono"_s;

} // namespace

class TestBatchReportPdf : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A short path: the page header names the data file, and a header
        // line longer than the page would make the whole page smaller.
        m_home = std::make_unique<BatchHome>(QDir::tempPath() + u"/tp-XXXXXX"_s);
        QVERIFY(m_home->IsValid());
        // A fixed today keeps the reports independent of the day the tests run.
        m_home->environment.today = QDate(1995, 6, 17);
        QVERIFY(WriteAll(DataPath(), DataFileBytes(EveryThirdSold(200))));
    }

    // The PDF holds the text report's lines, page for page: line for line in
    // the fixed-pitch body font, the title word for word.
    void listingOf200RecordsAsPdf() {
        if (!PdfToTextAvailable())
            QSKIP("pdftotext (poppler-utils) is not installed: run scripts/install-deps");
        SettingsRecord index = Settings(IndexPrintRecord);
        index.BodyFontName = Mono;
        index.BodyFontSize = 7;
        index.TitleFontName = u"DejaVu Serif"_s;
        index.TitleFontSize = 12;
        index.DoubleSpacing = 0;
        WriteSettings(index);
        const QString pdf = m_home->Path(u"listing.pdf"_s);

        const ToolRun run = Run({u"report"_s, u"index"_s, u"--pdf"_s, pdf});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.out, QByteArray());
        const ToolRun text = Run({u"report"_s, u"index"_s, u"--text"_s});
        // A form feed and a line feed stand between two pages, so 3 pages give 2 separators and 3
        // parts.
        const QStringList textPages = QString::fromUtf8(text.out).split(u"\f\n"_s);
        QCOMPARE(textPages.size(), 3);

        QPrinter printer(QPrinter::HighResolution);
        // The width of one character in points: the advance is in printer dots, so 70 dots at 1200
        // dots an inch give 70 * 72 / 1200 = 4.2.
        const double pitch = QFontMetricsF(QFont(Mono, 7), &printer).horizontalAdvance(u'0') * 72 /
                             printer.resolution();
        const QList<QStringList> read = PdfTextPages(pdf, pitch);
        QCOMPARE(read.size(), 3);
        for (int p = 0; p < 3; ++p) {
            QStringList lines;
            for (const QString& line : textPages.at(p).split(u'\n'))
                if (!line.isEmpty())
                    lines << line;
            lines[1] = lines.at(1).simplified(); // the title, in its own font
            QStringList pageLines = TextLinesWithoutMargin(read.at(p), lines.first());
            // Equal sizes are checked first because the next line reads index 1 of what the PDF
            // gave.
            QCOMPARE(pageLines.size(), lines.size());
            pageLines[1] = pageLines.at(1).simplified();
            QCOMPARE(pageLines, lines);
        }
    }

    // Fonts not chosen yet print all the same, and the user is told.
    void fontsNotChosenPrintInTheFixedPitchFont() {
        WriteSettings(Settings(IndexPrintRecord));
        const QString pdf = m_home->Path(u"listing.pdf"_s);
        const ToolRun run = Run({u"report"_s, u"analysis"_s, u"--current"_s, u"--pdf"_s, pdf});
        QCOMPARE(run.exitStatus, 0);
        QCOMPARE(run.err, QByteArray("tallyport: warning: no title and body fonts are chosen for "
                                     "this report yet (Title Font and Body Font of its print "
                                     "window), so it prints in the fixed-pitch font\n"));
        QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
    }

    // The program itself, as a cron job runs it: no display and no session,
    // and nothing on standard error but what the report has to say.
    void programWritesThePdfWithoutADisplay() {
        WriteSettings(Settings(IndexPrintRecord));
        const QString pdf = m_home->Path(u"cron.pdf"_s);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child would inherit these from the test's own session and could then find a display
        // or a platform chosen for it.
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert(u"TALLYPORT_HOME"_s, m_home->environment.tallyportHome);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TALLYPORT_EXECUTABLE),
                      {u"report"_s, u"analysis"_s, u"--profit-year"_s, u"93"_s, u"--pdf"_s, pdf});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.readAllStandardError(),
                 QByteArray("tallyport: warning: no title and body fonts are chosen for this "
                            "report yet (Title Font and Body Font of its print window), so it "
                            "prints in the fixed-pitch font\n"));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
    }

    void pdfThatCannotBeWritten() {
        WriteSettings(Settings(IndexPrintRecord));
        const QString pdf = m_home->Path(u"missing/listing.pdf"_s);
        const ToolRun run = Run({u"report"_s, u"index"_s, u"--pdf"_s, pdf});
        QCOMPARE(run.exitStatus, 1);
        // Only the end is compared, since the warning about fonts not chosen may come first.
        QVERIFY2(
            run.err.endsWith((u"tallyport: %1: No such file or directory\n"_s).arg(pdf).toUtf8()),
            run.err.constData());
        QVERIFY(!QFileInfo::exists(pdf));
        // A failed run leaves no partial file beside the data file.
        QCOMPARE(QDir(m_home->Dir()).entryList(QDir::Files), QStringList{u"S.wat"_s});
    }

    // A name as long as the file system takes: the temporary file beside it
    // is cut to fit, so the PDF is still written and nothing is left over.
    void pdfOfTheLongestName() {
        WriteSettings(Settings(IndexPrintRecord));
        const QString name = QString(251, u'p') + u".pdf"_s;
        const QString pdf = m_home->Path(name);
        const ToolRun run = Run({u"report"_s, u"index"_s, u"--pdf"_s, pdf});
        QCOMPARE(run.exitStatus, 0);
        QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
        QCOMPARE(QDir(m_home->Dir()).entryList(QDir::Files), (QStringList{name, u"S.wat"_s}));
    }

    // A disk that is full for a while: the PDF misses its end, or a part of
    // it, although the print job ended. The old PDF stays, and the program
    // says why with exit status 1; with room enough the new one replaces it.
    void fullDiskLeavesTheOldPdf_data() {
        // Where the disk fills up: the report's folder, or the temporary
        // folder; and after how much of the PDF's size.
        QTest::addColumn<bool>("inTemporaryFolder");
        QTest::addColumn<double>("after");
        QTest::addColumn<bool>("done");
        QTest::newRow("full from the start") << false << 0.0 << false;
        QTest::newRow("full half-way") << false << 0.5 << false;
        // The document's end is lost after every page was taken: nothing but
        // the PDF itself tells.
        QTest::newRow("full at the end") << false << 0.95 << false;
        // The printing system keeps a page's drawing in a temporary file.
        QTest::newRow("temporary folder full") << true << 0.5 << false;
        QTest::newRow("room enough") << false << 100.0 << true;
    }
    void fullDiskLeavesTheOldPdf() {
        QFETCH(bool, inTemporaryFolder);
        QFETCH(double, after);
        QFETCH(bool, done);
        // One page: a print job of more pages finds a full disk at the next.
        QVERIFY(WriteAll(DataPath(), DataFileBytes(EveryThirdSold(10))));
        WriteSettings(Settings(IndexPrintRecord));
        const QString pdf = m_home->Path(u"listing.pdf"_s);
        QCOMPARE(Run({u"report"_s, u"index"_s, u"--pdf"_s, pdf}).exitStatus, 0);
        const qint64 size = QFileInfo(pdf).size();
        QVERIFY(size > 1000);
        const QByteArray old = "%PDF-1.4 the report of last week";
        QVERIFY(WriteAll(pdf, old));
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"TALLYPORT_HOME"_s, m_home->environment.tallyportHome);
        environment.insert(u"TMPDIR"_s, temporary.path());
        environment.insert(u"LD_PRELOAD"_s, QStringLiteral(TALLYPORT_FAULT_SHIM));
        environment.insert(u"TALLYPORT_SHIM_DISK_FULL_AFTER"_s,
                           QString::number(qint64(after * size)));
        environment.insert(u"TALLYPORT_SHIM_DISK_FULL_IN"_s,
                           inTemporaryFolder ? temporary.path() : m_home->Dir());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TALLYPORT_EXECUTABLE),
                      {u"report"_s, u"index"_s, u"--pdf"_s, pdf});
        QVERIFY(process.waitForFinished(30000));
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(process.exitCode(), done ? 0 : 1);
        if (done) {
            QVERIFY(ReadAll(pdf).startsWith("%PDF-"));
            QVERIFY(ReadAll(pdf).trimmed().endsWith("%%EOF"));
        } else {
            QVERIFY2(err.contains((u"tallyport: "_s + pdf + u": "_s).toUtf8()), err.constData());
            QCOMPARE(ReadAll(pdf), old);
        }
        QCOMPARE(QDir(m_home->Dir()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"listing.pdf"_s, u"S.wat"_s}));
    }

    // What the print left in the new file decides: only a whole PDF replaces
    // the old one.
    void onlyAWholePdfReplacesTheFile_data() {
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<QString>("failure"); // what the print says; empty: it ended well
        QTest::addColumn<QString>("error");   // empty: done
        const QByteArray body = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n";
        const QByteArray whole = body +
                                 "xref\n0 1\n0000000000 65535 f \ntrailer\n"
                                 "<< /Size 1 >>\nstartxref\n" +
                                 QByteArray::number(body.size()) + "\n%%EOF\n";
        QTest::newRow("whole") << whole << QString() << QString();
        QTest::newRow("empty") << QByteArray() << QString() << u"the PDF is empty"_s;
        QTest::newRow("without its end")
            << whole.left(whole.size() - 12) << QString()
            << u"the PDF was not written to its end (is the disk full?)"_s;
        QByteArray gap = whole;
        gap.remove(10, 8);
        QTest::newRow("a part missing")
            << gap << QString() << u"the PDF was not written to its end (is the disk full?)"_s;
        QTest::newRow("the print failed") << whole << u"The file %1 could not be written."_s
                                          << u"The file %1 could not be written."_s;
    }
    void onlyAWholePdfReplacesTheFile() {
        QFETCH(QByteArray, printed);
        QFETCH(QString, failure);
        QFETCH(QString, error);
        const QString pdf = m_home->Path(u"out.pdf"_s);
        QVERIFY(WriteAll(pdf, "old"));
        const QString result = PrintIntoPdfFile(pdf, [&](const QString& into) {
            WriteAll(into, printed);
            return failure.arg(into);
        });
        if (error.isEmpty()) {
            QCOMPARE(result, QString());
            QCOMPARE(ReadAll(pdf), printed);
        } else {
            QCOMPARE(result, pdf + u": "_s + error.arg(pdf));
            QCOMPARE(ReadAll(pdf), QByteArray("old"));
        }
        QCOMPARE(QDir(m_home->Dir()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"out.pdf"_s, u"S.wat"_s}));
    }

private:
    QString DataPath() const { return m_home->Path(u"S.wat"_s); }

    SettingsRecord Settings(int n) const {
        SettingsRecord record = DefaultSettingsRecord(n, m_home->environment.tallyportHome,
                                                      QDateTime(QDate(1995, 1, 1), {}));
        // Only the index record names the active data file; the detail record keeps its default.
        if (n == IndexPrintRecord)
            record.FilePath = DataPath();
        return record;
    }
    void WriteSettings(const SettingsRecord& index) {
        QVERIFY(m_home->WriteSettings(index, Settings(DetailPrintRecord)));
    }

    // Without a writer as second argument the tool refuses --pdf.
    ToolRun Run(const QStringList& arguments) const {
        return m_home->Run(arguments, WriteReportPdf);
    }

    std::unique_ptr<BatchHome> m_home;
};

// Fonts and printer need a GUI application object, which QTEST_MAIN creates.
QTEST_MAIN(TestBatchReportPdf)
#include "test_batch_report_pdf.moc"
