// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/printer_check.h"
#include "platform/scripted_platform.h"
#include "widgets/masked_entry_field.h"

namespace {

// Exercises the platform whose message boxes, dialogs, modal windows, clock and printing are
// answered from a script, and through it the printer check and the print report. A test builds its
// own ScriptedPlatform, queues what should be asked together with the answer, makes the calls, and
// then reads AllExpectationsMet or Failures. A message or dialog nobody scripted is recorded as a
// failure and answered as if cancelled, and so is an expectation left unused. Expectations
// therefore have to be queued before the call that uses them.
const int YesNoQuestion =
    MessageStyle::YesNo + MessageStyle::IconQuestion + MessageStyle::DefaultButton2;

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// the table for the test of the same name, which then runs once per row, so the two names must
// stay in step.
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
    void printerStatusFollowsThePrintingSystem_data();
    void printerStatusFollowsThePrintingSystem();
    void printOutcomeIsReported_data();
    void printOutcomeIsReported();
};

void TestScriptedPlatform::scriptedMessagesAnswerInOrder() {
    ScriptedPlatform platform;
    // The script gives text, title and style, which the call has to match, and last the answer to
    // hand back.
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
    // The joined failures become the text of a failed check, so a broken script tells which call
    // went wrong instead of just reporting false.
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
    // Has to be announced before the call that warns; the test also fails if the announced warning
    // never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("unexpected message.*Gone")));
    // RetryCancel has no No button, so the answer for Esc is Cancel here, where the yes/no
    // question above gave No.
    QCOMPARE(
        platform.MessageBox(QStringLiteral("Gone"), QStringLiteral("T"), MessageStyle::RetryCancel),
        MessageAnswer::Cancel);
    // The same text with the expected style now matches the expectation that the mismatch left in
    // place, so this call adds no failure.
    QCOMPARE(platform.MessageBox(QStringLiteral("Gone"), QStringLiteral("T"), MessageStyle::OK),
             MessageAnswer::OK);

    const QStringList failures = platform.Failures();
    // One for the unscripted question and one for the wrong style; the matching third call does
    // not count.
    QCOMPARE(failures.size(), 2);
    QVERIFY(failures[0].contains(QStringLiteral("\"Sure?\"")));
    // Style 5 is RetryCancel, the style the call passed, not the OK style (0) that was expected.
    QVERIFY(failures[1].contains(QStringLiteral("style 5")));
    // A failure is not forgotten: by now the script is used up, yet the check still answers false.
    QVERIFY(!platform.AllExpectationsMet());
}

// One message, one open-file dialog and one modal handler are scripted and none is used, which
// makes three failures.
void TestScriptedPlatform::unusedExpectationsAreFailures() {
    ScriptedPlatform platform;
    platform.ExpectMessage(QStringLiteral("Line one") + LineBreak + QStringLiteral("two"),
                           QStringLiteral("T"), MessageStyle::OK, MessageAnswer::OK);
    // The empty path scripts a cancelled dialog. It is still an expectation that has to be used.
    platform.ExpectOpenFile(QStringLiteral("Select File"), QString());
    platform.OnModal([](QDialog&) { return 1; });
    QVERIFY(!platform.AllExpectationsMet());
    const QStringList failures = platform.Failures();
    QCOMPARE(failures.size(), 3);
    // The line break is written out as the characters \r\n in the failure, which keeps each
    // failure on a single line.
    QVERIFY(failures[0].contains(QStringLiteral("Line one\\r\\ntwo")));
}

void TestScriptedPlatform::dialogsAnswerFromTheScript() {
    ScriptedPlatform platform;
    // Prompt, title and default text have to match; the last argument is the text returned. It
    // differs from the default 0, so a platform that merely echoed the default would be caught.
    platform.ExpectInput(QStringLiteral("Shares sold:"), QStringLiteral("Partial Sale"),
                         QStringLiteral("0"), QStringLiteral("25"));
    platform.ExpectOpenFile(QStringLiteral("Select Data File"), QStringLiteral("/data/A.Wat"));
    platform.ExpectColour(QColor(1, 2, 3));
    // Scripts a colour dialog that the user cancels, as the second ChooseColour below finds.
    platform.ExpectColour(std::nullopt);

    QCOMPARE(platform.InputBox(QStringLiteral("Shares sold:"), QStringLiteral("Partial Sale"),
                               QStringLiteral("0")),
             QStringLiteral("25"));
    OpenFileRequest request;
    request.title = QStringLiteral("Select Data File");
    request.filters = {{QStringLiteral("Tallyport Win Data Files"), QStringLiteral("*.Wat")}};
    QCOMPARE(platform.OpenFileDialog(request), QStringLiteral("/data/A.Wat"));
    // The expectation names just the title, so the filters are checked through the request the
    // platform keeps.
    QCOMPARE(platform.LastOpenFileRequest().filters.front().patterns, QStringLiteral("*.Wat"));
    // The colour passed in is not part of the expectation; the scripted one comes back instead of
    // cyan.
    QCOMPARE(platform.ChooseColour(Qt::cyan), std::optional<QColor>(QColor(1, 2, 3)));
    QCOMPARE(platform.ChooseColour(Qt::cyan), std::nullopt);
    // Checked at this point because the unscripted calls below add failures that would make it
    // false for good.
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));

    // Unscripted dialogs are cancelled.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected input box")));
    QCOMPARE(platform.InputBox(QStringLiteral("?"), QStringLiteral("T"), QStringLiteral("d")),
             QString());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("unexpected open-file dialog")));
    // The same request succeeded above, but its expectation was used up by that call.
    QCOMPARE(platform.OpenFileDialog(request), QString());
    QCOMPARE(platform.Failures().size(), 2);
}

void TestScriptedPlatform::waitsMoveTheClockAtOnce() {
    ScriptedPlatform platform;
    const QDateTime start(QDate(1993, 3, 15), QTime(9, 0));
    // A fixed start makes the expected times independent of the day and hour the test runs.
    platform.SetNow(start);
    platform.WaitSeconds(1);
    platform.WaitTicks(20); // 20 ticks of 55 ms
    // One second is 1000 ms and 20 ticks of 55 ms are 1100 ms, together 2100 ms.
    QCOMPARE(platform.Now(), start.addMSecs(2100));
    QCOMPARE(platform.Today(), QDate(1993, 3, 15));
    // Both kinds of wait go into one sum in seconds. QCOMPARE compares doubles with a tolerance,
    // so 2.1 need not be exact.
    QCOMPARE(platform.SecondsWaited(), 2.1);
}

void TestScriptedPlatform::modalWindowIsActiveAndDrivenByItsHandler() {
    ScriptedPlatform platform;
    QDialog window;
    window.setObjectName(QStringLiteral("ARForm"));
    auto* layout = new QVBoxLayout(&window);
    // Created before shares, so it comes first in the tab order and Tab in the handler moves on to
    // shares. The window owns both fields.
    auto* name = new MaskedEntryField(&window);
    auto* shares = new MaskedEntryField(&window);
    layout->addWidget(name);
    layout->addWidget(shares);
    name->setFocus(); // as a window's load step does, before it is shown
    // The spies are attached before the window is shown, so they catch the focus that name
    // receives on activation.
    QSignalSpy nameIn(name, &MaskedEntryField::focusReceived);
    QSignalSpy nameOut(name, &MaskedEntryField::focusLost);

    bool wasActive = false;
    // The handler runs inside ShowModal, while the window is open, so capturing the locals by
    // reference is sound. It leaves the window open, and its return value 7 becomes the modal
    // result.
    platform.OnModal([&](QDialog& shown) {
        wasActive = QApplication::activeWindow() == &shown && shown.isVisible();
        QTest::keyClicks(name, QStringLiteral("IBM"));
        QTest::keyClick(name, Qt::Key_Tab);
        return 7;
    });
    QCOMPARE(platform.ShowModal(window), 7);
    QVERIFY(wasActive);
    // ShowModal hides the window itself when the handler has not closed it.
    QVERIFY(!window.isVisible());
    QCOMPARE(name->text(), QStringLiteral("IBM"));
    QCOMPARE(nameIn.count(), 1);
    // Lost once, to Tab. When the window goes away the focus is already in shares, so name reports
    // no second loss.
    QCOMPARE(nameOut.count(), 1);
    QCOMPARE(platform.ModalWindows(), QStringList{QStringLiteral("ARForm")});

    // Without a handler the window is not shown at all.
    QCOMPARE(platform.ShowModal(window), 0);
    // The second opening is recorded although nothing was shown, and unlike an unscripted message
    // it is no failure.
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
    // Taken for outer before it runs, so the ShowModal inside it already gets the next handler.
    platform.OnModal([&](QDialog& shown) {
        const int innerResult = platform.ShowModal(inner);
        outerActiveAgain = QApplication::activeWindow() == &shown;
        // Closing the window sets the result, and that wins over the 99 returned below.
        shown.done(innerResult + 1);
        return 99;
    });
    platform.OnModal([](QDialog& shown) {
        shown.accept();
        return 99;
    });
    // Inner is accepted and gives 1, so outer is done with 1 + 1 = 2. Neither 99 shows up.
    QCOMPARE(platform.ShowModal(outer), QDialog::Accepted + 1);
    QVERIFY(outerActiveAgain);
    // Windows are listed in the order they open, not the order they close. The extra parentheses
    // keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(platform.ModalWindows(),
             (QStringList{QStringLiteral("Outer"), QStringLiteral("Inner")}));

    QWidget modeless;
    modeless.setObjectName(QStringLiteral("DCForm"));
    // Returns with the window still visible, needs no handler, and records it in a list apart from
    // the modal ones.
    platform.ShowModeless(modeless);
    QVERIFY(modeless.isVisible());
    QCOMPARE(platform.ModelessWindows(), QStringList{QStringLiteral("DCForm")});
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));
}

void TestScriptedPlatform::checkPrinterReady_data() {
    // Bits, as the rows show: 1 is a timeout, 2 not available, 8 an I/O error and 32 out of paper.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("problem"); // empty: no question
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goAhead");

    // With no problem there is no question, so the answer column goes unused.
    QTest::newRow("ready") << 0 << QString() << 0 << true;
    QTest::newRow("timeout, yes") << 1 << "Printer reports timeout" << MessageAnswer::Yes << true;
    QTest::newRow("not available, no")
        << 2 << "Printer 1 is not available" << MessageAnswer::No << false;
    // The status is 1 + 2 + 8 + 32 = 43, yet a single question is asked, about the timeout.
    QTest::newRow("timeout comes first")
        << (1 | 2 | 8 | 32) << "Printer reports timeout" << MessageAnswer::No << false;
    QTest::newRow("I/O error before paper")
        << (8 | 32) << "Printer reports an I/O error" << MessageAnswer::Yes << true;
    QTest::newRow("out of paper") << 32 << "Out of paper" << MessageAnswer::No << false;
    // The sum 4 + 16 + 64 = 84 sets none of the bits that have a message, so printing goes ahead
    // unasked.
    QTest::newRow("other bits are no problem") << (4 | 16 | 64) << QString() << 0 << true;
}

void TestScriptedPlatform::checkPrinterReady() {
    QFETCH(int, status);
    QFETCH(QString, problem);
    QFETCH(int, answer);
    QFETCH(bool, goAhead);
    ScriptedPlatform platform;
    platform.SetPrinterStatus(status);
    // Without a problem nothing is queued, so a needless question would turn up as a failure. The
    // style is 4 + 32 + 256 = 292, a yes/no question whose second button, No, is the default.
    if (!problem.isEmpty())
        platform.ExpectMessage(problem +
                                   QStringLiteral(".  Do you want to attempt to print anyway?  "
                                                  "This may cause your system to lockup or hang."),
                               QStringLiteral("Printer Error!"), 4 + 32 + 256, answer);
    QCOMPARE(CheckPrinterReady(platform), goAhead);
    // Catches the opposite case too: a question that was expected but never asked.
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));
}

void TestScriptedPlatform::printerStatusFollowsThePrintingSystem_data() {
    QTest::addColumn<int>("state"); // PrinterState
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<QString>("problem"); // empty: printing goes ahead unasked

    // No printer at all: the print dialog offers a PDF file instead.
    QTest::newRow("no printer") << int(PrinterState::NoPrinter) << true << QString();
    // The cast is needed because a value must have exactly the type of its column, and
    // PrinterState does not turn into int by itself.
    QTest::newRow("idle") << int(PrinterState::Idle) << true << QString();
    QTest::newRow("busy printing: the job waits its turn")
        << int(PrinterState::Printing) << true << QString();
    QTest::newRow("stopped or disabled")
        << int(PrinterState::Stopped) << true << QStringLiteral("Printer 1 is not available");
    QTest::newRow("idle but refusing jobs")
        << int(PrinterState::Idle) << false << QStringLiteral("Printer 1 is not available");
    QTest::newRow("stopped and refusing jobs")
        << int(PrinterState::Stopped) << false << QStringLiteral("Printer 1 is not available");
    QTest::newRow("last job aborted")
        << int(PrinterState::Aborted) << true << QStringLiteral("Printer reports an I/O error");
}

void TestScriptedPlatform::printerStatusFollowsThePrintingSystem() {
    QFETCH(int, state);
    QFETCH(bool, accepting);
    QFETCH(QString, problem);
    ScriptedPlatform platform;
    // Sets the printing system's report instead of the status bits, so the step from state to
    // problem text is tested as well.
    platform.SetPrinterReport({static_cast<PrinterState>(state), accepting});
    if (!problem.isEmpty())
        platform.ExpectMessage(
            problem + QStringLiteral(".  Do you want to attempt to print anyway?  "
                                     "This may cause your system to lockup or hang."),
            QStringLiteral("Printer Error!"),
            MessageStyle::YesNo | MessageStyle::IconQuestion | MessageStyle::DefaultButton2,
            MessageAnswer::No);
    // The scripted answer is No in each case, so printing goes ahead exactly when no question was
    // expected.
    QCOMPARE(CheckPrinterReady(platform), problem.isEmpty());
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));
}

void TestScriptedPlatform::printOutcomeIsReported_data() {
    QTest::addColumn<int>("result"); // PrintOutcome::Result
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");

    const int printed = int(PrintOutcome::Result::Printed);
    const int failed = int(PrintOutcome::Result::Failed);
    const QString failedTitle = QStringLiteral("Tallyport Print Error");
    const int failedStyle = MessageStyle::OK + MessageStyle::IconExclamation;
    QTest::newRow("printed on the printer")
        << printed << QString() << QString() << QString() << QString() << 0;
    // A print into a file has to tell the user where it went; the path follows after an empty
    // line.
    QTest::newRow("printed into a file")
        << printed << QStringLiteral("/home/ann/Investment Record # 3.pdf") << QString()
        << QStringLiteral("Tallyport printed this window to the file\r\n\r\n/home/ann/"
                          "Investment Record # 3.pdf")
        << QStringLiteral("Tallyport Print") << MessageStyle::OK + MessageStyle::IconInformation;
    // The user chose not to print: nothing to report.
    QTest::newRow("cancelled in the print dialog")
        << int(PrintOutcome::Result::Cancelled) << QString() << QString() << QString() << QString()
        << 0;
    QTest::newRow("failed with a reason")
        << failed << QString() << QStringLiteral("The file /tmp/out.pdf could not be written.")
        << QStringLiteral("Tallyport could not print this window.\r\n\r\nThe file "
                          "/tmp/out.pdf could not be written.")
        << failedTitle << failedStyle;
    // Without a reason the message gives general advice in place of the empty second paragraph.
    QTest::newRow("failed, no reason known")
        << failed << QString() << QString()
        << QStringLiteral(
               "Tallyport could not print this window.  Please check the printer and try again.")
        << failedTitle << failedStyle;
}

void TestScriptedPlatform::printOutcomeIsReported() {
    QFETCH(int, result);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, style);
    ScriptedPlatform platform;
    platform.SetPrintOutcome({static_cast<PrintOutcome::Result>(result), file, reason});
    if (!message.isEmpty())
        platform.ExpectMessage(message, title, style, MessageAnswer::OK);
    QDialog window;
    window.setObjectName(QStringLiteral("DRForm"));

    const bool printed = result == int(PrintOutcome::Result::Printed);
    // True just for Printed: a cancelled print and a failed one both give false, though only the
    // failed one shows a message.
    QCOMPARE(PrintWindowImageOrReport(platform, window), printed);
    QVERIFY2(platform.AllExpectationsMet(), qPrintable(platform.Failures().join(u'\n')));
    // A window counts as printed only if the outcome says so; a cancelled or failed attempt leaves
    // the list empty.
    QCOMPARE(platform.PrintedWindows(),
             printed ? QStringList{QStringLiteral("DRForm")} : QStringList());
    // The pointer has to be back to normal after each outcome, failed and cancelled ones included.
    QCOMPARE(platform.PointerHistory(), (QList<Pointer>{Pointer::Hourglass, Pointer::Normal}));
}

// Supplies a main with the application object that the dialogs and fields need. The moc file is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestScriptedPlatform)
#include "test_scripted_platform.moc"
