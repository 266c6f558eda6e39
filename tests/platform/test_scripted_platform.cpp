#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/masked_entry_field.h"
#include "platform/printer_check.h"
#include "platform/scripted_platform.h"

namespace {

const int YesNoQuestion =
    MessageStyle::YesNo + MessageStyle::IconQuestion + MessageStyle::DefaultButton2;

} // namespace

class TestScriptedPlatform : public QObject {
    Q_OBJECT
private slots:
    void scriptedMessagesAnswerInOrder();
    void unexpectedOrMismatchedMessagesAreFailures();
    void unusedExpectationsAreFailures();
    void dialogsAnswerFromTheScript();
    void waitsMoveTheClockAtOnce();
    void modalWindowIsActiveAndDrivenByItsHandler();
    void modalResultComesFromTheHandlerOrTheClosedWindow();
    void checkPrinterReady_data();
    void checkPrinterReady();
    void failedPrintIsReported_data();
    void failedPrintIsReported();
};

void TestScriptedPlatform::scriptedMessagesAnswerInOrder() {
    ScriptedPlatform platform;
    platform.ExpectMessage(QStringLiteral("First"), QStringLiteral("Title"), MessageStyle::OKCancel,
                           MessageAnswer::Cancel);
    platform.ExpectMessage(QStringLiteral("Second"), QStringLiteral("Title"), MessageStyle::OK,
                           MessageAnswer::OK);
    QCOMPARE(platform.MessageBox(QStringLiteral("First"), QStringLiteral("Title"),
                                 MessageStyle::OKCancel),
             MessageAnswer::Cancel);
    QCOMPARE(
        platform.MessageBox(QStringLiteral("Second"), QStringLiteral("Title"), MessageStyle::OK),
        MessageAnswer::OK);
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));
}

void TestScriptedPlatform::unexpectedOrMismatchedMessagesAreFailures() {
    ScriptedPlatform platform;
    // Nothing expected: a failure, answered as Esc would (No here).
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("unexpected message.*Sure\\?")));
    QCOMPARE(platform.MessageBox(QStringLiteral("Sure?"), QStringLiteral("Q"), YesNoQuestion),
             MessageAnswer::No);

    // A different style than expected: a failure, and the expectation stays.
    platform.ExpectMessage(QStringLiteral("Gone"), QStringLiteral("T"), MessageStyle::OK,
                           MessageAnswer::OK);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("unexpected message.*Gone")));
    QCOMPARE(
        platform.MessageBox(QStringLiteral("Gone"), QStringLiteral("T"), MessageStyle::RetryCancel),
        MessageAnswer::Cancel);
    QCOMPARE(platform.MessageBox(QStringLiteral("Gone"), QStringLiteral("T"), MessageStyle::OK),
             MessageAnswer::OK);

    const QStringList failures = platform.Failures();
    QCOMPARE(failures.size(), 2);
    QVERIFY(failures[0].contains(QStringLiteral("\"Sure?\"")));
    QVERIFY(failures[1].contains(QStringLiteral("style 5")));
    QVERIFY(!platform.AllExpectationsMet());
}

void TestScriptedPlatform::unusedExpectationsAreFailures() {
    ScriptedPlatform platform;
    platform.ExpectMessage(QStringLiteral("Line one") + LineBreak + QStringLiteral("two"),
                           QStringLiteral("T"), MessageStyle::OK, MessageAnswer::OK);
    platform.ExpectOpenFile(QStringLiteral("Select File"), QString());
    platform.OnModal([](QDialog&) { return 1; });
    QVERIFY(!platform.AllExpectationsMet());
    const QStringList failures = platform.Failures();
    QCOMPARE(failures.size(), 3);
    QVERIFY(failures[0].contains(QStringLiteral("Line one\\r\\ntwo")));
}

void TestScriptedPlatform::dialogsAnswerFromTheScript() {
    ScriptedPlatform platform;
    platform.ExpectInput(QStringLiteral("Shares sold:"), QStringLiteral("Partial Sale"),
                         QStringLiteral("0"), QStringLiteral("25"));
    platform.ExpectOpenFile(QStringLiteral("Select Data File"), QStringLiteral("/data/A.Wat"));
    platform.ExpectColour(QColor(1, 2, 3));
    platform.ExpectColour(std::nullopt);

    QCOMPARE(platform.InputBox(QStringLiteral("Shares sold:"), QStringLiteral("Partial Sale"),
                               QStringLiteral("0")),
             QStringLiteral("25"));
    OpenFileRequest request;
    request.title = QStringLiteral("Select Data File");
    request.filters = {{QStringLiteral("Tallyport Win Data Files"), QStringLiteral("*.Wat")}};
    QCOMPARE(platform.OpenFileDialog(request), QStringLiteral("/data/A.Wat"));
    QCOMPARE(platform.LastOpenFileRequest().filters.front().patterns, QStringLiteral("*.Wat"));
    QCOMPARE(platform.ChooseColour(Qt::cyan), std::optional<QColor>(QColor(1, 2, 3)));
    QCOMPARE(platform.ChooseColour(Qt::cyan), std::nullopt);
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));

    // Unscripted dialogs are cancelled.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected input box")));
    QCOMPARE(platform.InputBox(QStringLiteral("?"), QStringLiteral("T"), QStringLiteral("d")),
             QString());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("unexpected open-file dialog")));
    QCOMPARE(platform.OpenFileDialog(request), QString());
    QCOMPARE(platform.Failures().size(), 2);
}

void TestScriptedPlatform::waitsMoveTheClockAtOnce() {
    ScriptedPlatform platform;
    const QDateTime start(QDate(1993, 3, 15), QTime(9, 0));
    platform.SetNow(start);
    platform.WaitSeconds(1);
    platform.WaitTicks(20); // 20 ticks of 55 ms
    QCOMPARE(platform.Now(), start.addMSecs(2100));
    QCOMPARE(platform.Today(), QDate(1993, 3, 15));
    QCOMPARE(platform.SecondsWaited(), 2.1);
}

void TestScriptedPlatform::modalWindowIsActiveAndDrivenByItsHandler() {
    ScriptedPlatform platform;
    QDialog window;
    window.setObjectName(QStringLiteral("ARForm"));
    auto* layout = new QVBoxLayout(&window);
    auto* name = new MaskedEntryField(&window);
    auto* shares = new MaskedEntryField(&window);
    layout->addWidget(name);
    layout->addWidget(shares);
    name->setFocus(); // as a window's load step does, before it is shown
    QSignalSpy nameIn(name, &MaskedEntryField::focusReceived);
    QSignalSpy nameOut(name, &MaskedEntryField::focusLost);

    bool wasActive = false;
    platform.OnModal([&](QDialog& shown) {
        wasActive = QApplication::activeWindow() == &shown && shown.isVisible();
        QTest::keyClicks(name, QStringLiteral("IBM"));
        QTest::keyClick(name, Qt::Key_Tab);
        return 7;
    });
    QCOMPARE(platform.ShowModal(window), 7);
    QVERIFY(wasActive);
    QVERIFY(!window.isVisible());
    QCOMPARE(name->text(), QStringLiteral("IBM"));
    QCOMPARE(nameIn.count(), 1);
    QCOMPARE(nameOut.count(), 1);
    QCOMPARE(platform.ModalWindows(), QStringList{QStringLiteral("ARForm")});

    // Without a handler the window is not shown at all.
    QCOMPARE(platform.ShowModal(window), 0);
    QCOMPARE(platform.OpenedWindows().size(), 2);
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));
}

void TestScriptedPlatform::modalResultComesFromTheHandlerOrTheClosedWindow() {
    ScriptedPlatform platform;
    QDialog outer;
    outer.setObjectName(QStringLiteral("Outer"));
    QDialog inner;
    inner.setObjectName(QStringLiteral("Inner"));

    // Handlers are used in order, also for a window opened from a handler.
    bool outerActiveAgain = false;
    platform.OnModal([&](QDialog& shown) {
        const int innerResult = platform.ShowModal(inner);
        outerActiveAgain = QApplication::activeWindow() == &shown;
        shown.done(innerResult + 1);
        return 99;
    });
    platform.OnModal([](QDialog& shown) {
        shown.accept();
        return 99;
    });
    QCOMPARE(platform.ShowModal(outer), QDialog::Accepted + 1);
    QVERIFY(outerActiveAgain);
    QCOMPARE(platform.ModalWindows(),
             (QStringList{QStringLiteral("Outer"), QStringLiteral("Inner")}));

    QWidget modeless;
    modeless.setObjectName(QStringLiteral("DCForm"));
    platform.ShowModeless(modeless);
    QVERIFY(modeless.isVisible());
    QCOMPARE(platform.ModelessWindows(), QStringList{QStringLiteral("DCForm")});
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));
}

void TestScriptedPlatform::checkPrinterReady_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("problem"); // empty: no question
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goAhead");

    QTest::newRow("ready") << 0 << QString() << 0 << true;
    QTest::newRow("timeout, yes") << 1 << "Printer reports timeout" << MessageAnswer::Yes << true;
    QTest::newRow("not available, no")
        << 2 << "Printer 1 is not available" << MessageAnswer::No << false;
    QTest::newRow("timeout comes first")
        << (1 | 2 | 8 | 32) << "Printer reports timeout" << MessageAnswer::No << false;
    QTest::newRow("I/O error before paper")
        << (8 | 32) << "Printer reports an I/O error" << MessageAnswer::Yes << true;
    QTest::newRow("out of paper") << 32 << "Out of paper" << MessageAnswer::No << false;
    QTest::newRow("other bits are no problem") << (4 | 16 | 64) << QString() << 0 << true;
}

void TestScriptedPlatform::checkPrinterReady() {
    QFETCH(int, status);
    QFETCH(QString, problem);
    QFETCH(int, answer);
    QFETCH(bool, goAhead);
    ScriptedPlatform platform;
    platform.SetPrinterStatus(status);
    if (!problem.isEmpty())
        platform.ExpectMessage(problem +
                                   QStringLiteral(".  Do you want to attempt to print anyway?  "
                                                  "This may cause your system to lockup or hang."),
                               QStringLiteral("Printer Error!"), 4 + 32 + 256, answer);
    QCOMPARE(CheckPrinterReady(platform), goAhead);
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));
}

void TestScriptedPlatform::failedPrintIsReported_data() {
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message"); // empty: none

    QTest::newRow("printed") << false << QString() << QString();
    QTest::newRow("failed with a reason")
        << true << QStringLiteral("The file /tmp/out.pdf could not be written.")
        << QStringLiteral("Tallyport could not print this window.\r\n\r\nThe file "
                          "/tmp/out.pdf could not be written.");
    QTest::newRow("failed, no reason known")
        << true << QString()
        << QStringLiteral(
               "Tallyport could not print this window.  Please check the printer and try again.");
}

void TestScriptedPlatform::failedPrintIsReported() {
    QFETCH(bool, fails);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    ScriptedPlatform platform;
    if (fails)
        platform.SetPrintFailure(reason);
    if (!message.isEmpty())
        platform.ExpectMessage(message, QStringLiteral("Tallyport Print Error"),
                               MessageStyle::OK + MessageStyle::IconExclamation, MessageAnswer::OK);
    QDialog window;
    window.setObjectName(QStringLiteral("DRForm"));

    QCOMPARE(PrintWindowImageOrReport(platform, window), !fails);
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));
    QCOMPARE(platform.PrintedWindows(),
             fails ? QStringList() : QStringList{QStringLiteral("DRForm")});
    QCOMPARE(platform.PointerHistory(), (QList<Pointer>{Pointer::Hourglass, Pointer::Normal}));
}

QTEST_MAIN(TestScriptedPlatform)
#include "test_scripted_platform.moc"
