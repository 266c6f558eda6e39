/*
 * Runs the report command with --pdf and checks the PDF it writes, its warnings and its failure.
 * Each test starts with a new home and a data file of 200 records, must write the settings before
 * it runs the command, and then goes through Run, which hands the PDF writer to the home. The
 * listing test takes the text report of the same settings as the expected content, so the two
 * outputs are held against each other and no page is spelled out here. One test starts the built
 * program instead, in an environment without a display.
 */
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
