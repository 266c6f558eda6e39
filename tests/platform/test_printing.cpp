#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "platform/printing.h"
#include "platform/qt_platform.h"

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void windowImageGoesToTheRedirectedPdf();
    void unwritablePdfIsReported();
};

void TestPrinting::windowImageGoesToTheRedirectedPdf() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    qputenv("TALLYPORT_PRINT_TO", pdf.toLocal8Bit());

    QDialog window;
    window.setWindowTitle(QStringLiteral("Tallyport Investment Details"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Ford Motor  100 shares"), &window));
    window.resize(400, 300);

    QtPlatform platform;
    QCOMPARE(platform.PrinterPortStatus(1), 0); // redirected: always ready
    QVERIFY(platform.PrintWindowImage(window));

    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.startsWith("%PDF-"));
    QVERIFY(content.contains("/Image"));
    QVERIFY(content.trimmed().endsWith("%%EOF"));
    qunsetenv("TALLYPORT_PRINT_TO");
}

void TestPrinting::unwritablePdfIsReported() {
    QTemporaryDir dir;
    qputenv("TALLYPORT_PRINT_TO",
            dir.filePath(QStringLiteral("no/such/dir/out.pdf")).toLocal8Bit());
    PrintJob job(QStringLiteral("Tallyport"));
    QVERIFY(!job.Begin());
    QVERIFY(job.ErrorText().contains(QStringLiteral("out.pdf")));
    QVERIFY(!job.PrintImage(QImage(10, 10, QImage::Format_RGB32)));

    // The window's print says why it printed nothing.
    QtPlatform platform;
    QDialog window;
    QVERIFY(!platform.PrintWindowImage(window));
    QCOMPARE(platform.LastPrintError(), job.ErrorText());
    qunsetenv("TALLYPORT_PRINT_TO");
}

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
