// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QListWidget>

#include "app/main_window.h"
#include "desk.h"
#include "platform/scripted_platform.h"
#include "record_builders.h"
#include "utilities/calculator_window.h"
#include "widgets/button_3d.h"
#include "widgets/twips.h"
#include "window_driving.h"

using namespace Qt::StringLiterals;

namespace {

// Every Desk in these tests gets this one moment rather than the current time.
const QDateTime Moment(QDate(1994, 2, 7), QTime(10, 0));

// The calculator opened modeless, as the main window opens it.
struct OpenCalculator {
    // The form is loaded before it is shown. A constructor cannot return Load's answer, so it is
    // kept in loaded for a test to check.
    explicit OpenCalculator(Desk& desk) : form(desk.state, desk.platform) {
        loaded = form.Load();
        desk.platform.ShowModeless(form);
    }
    CalculatorWindow form;
    bool loaded = false;
};

// Triggers the menu entry by its object name, which runs the command without opening a menu.
void Choose(QWidget& window, const QString& entry) {
    Find<QAction>(window, entry)->trigger();
}

QStringList TapeLines(CalculatorWindow& calc) {
    return calc.Tape().Lines();
}

} // namespace

// Drives the real calculator window with clicks, typed keys and menu entries, and reads the
// outcome from widgets found by object name. Each test builds its own Desk with the scripted
// platform, opens the calculator on it, and ends with VERIFY_SCRIPT. The number in a button's name
// is its place in its array, so Operations7 is the = key and MainControl8 shows or hides the tape.
class TestCalculatorWindow : public QObject {
    Q_OBJECT

private slots:
    void opensAsDesigned();
    void buttonsAndKeyboard();
    void modesChangeTheKeys();
    void memoryIndicator();
    void tapeBesideTheCalculator();
    void keyboardStaysOnTheCalculator_data();
    void keyboardStaysOnTheCalculator();
    void exitHandsOverTheEntry();
    void mainWindowOpensOneCalculator();
};

void TestCalculatorWindow::opensAsDesigned() {
    Desk desk(Moment);
    OpenCalculator calc(desk);
    QVERIFY(calc.loaded);
    CalculatorWindow& form = calc.form;
    QCOMPARE(form.windowTitle(), u"Tallyport Calculator"_s);
    QCOMPARE(desk.platform.ModelessWindows(), QStringList{u"PopCalc"_s});
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(Find<QAction>(form, u"StdMode"_s)->isChecked());
    QVERIFY(!Find<QAction>(form, u"HexMode"_s)->isChecked());
    QCOMPARE(Text(form, u"Text1"_s), u""_s);
    QCOMPARE(Text(form, u"Label1"_s), u""_s);
    // Focus lies on the picture and not on a button, so typed keys, Return among them, go to the
    // calculator and press no focused button.
    QCOMPARE(Focused(), Find<QWidget>(form, u"Picture1"_s));
    // Numbers10 is the hex digit A, which has no use in standard mode.
    QVERIFY(!Find<Button3D>(form, u"Numbers10"_s)->isVisible());
    QCOMPARE(Find<Button3D>(form, u"Operations4"_s)->caption(), u"s&qrt"_s);
    QCOMPARE(Find<Button3D>(form, u"MainControl8"_s)->caption(), u"Show &Tape"_s);
    QCOMPARE(desk.platform.CurrentPointer(), Pointer::Normal);
    VERIFY_SCRIPT(desk);
}

void TestCalculatorWindow::buttonsAndKeyboard() {
    Desk desk(Moment);
    OpenCalculator calc(desk);
    CalculatorWindow& form = calc.form;
    // Clicks 7 / 0 = with the mouse.
    for (const char* name : {"Numbers7", "Operations0", "Numbers0", "Operations7"})
        Click(form, QLatin1String(name));
    QCOMPARE(Text(form, u"Text1"_s), u" 0"_s);
    // A click must not move the focus to the button, or the typing that follows would go astray.
    QCOMPARE(Focused(), Find<QWidget>(form, u"Picture1"_s));

    Type(u"12+3="_s);
    QCOMPARE(Text(form, u"Text1"_s), u" 15"_s);
    // The 9 replaces the result 15, and q takes its root.
    Type(u"9q"_s);
    QCOMPARE(Text(form, u"Text1"_s), u"3"_s);
    // The root 3 is a finished value, so 25 starts a new entry instead of making 325.
    Type(u"25"_s);
    Press(Qt::Key_Backspace);
    QCOMPARE(Text(form, u"Text1"_s), u"2"_s);
    Type(u"*4"_s);
    Press(Qt::Key_Return);
    QCOMPARE(Text(form, u"Text1"_s), u" 8"_s);
    // Esc clears and leaves the calculator open; Alt+S stores, Alt+R recalls.
    QTest::keyClick(Focused(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(Text(form, u"Label1"_s), u"M"_s);
    // A QDialog by default closes on Esc, so the window has to take the key before the dialog
    // does.
    Press(Qt::Key_Escape);
    QVERIFY(form.isVisible());
    QCOMPARE(Text(form, u"Text1"_s), u""_s);
    QTest::keyClick(Focused(), Qt::Key_R, Qt::AltModifier);
    // The recalled text still has the sign place of the result that was stored.
    QCOMPARE(Text(form, u"Text1"_s), u" 8"_s);
    VERIFY_SCRIPT(desk);
}

void TestCalculatorWindow::modesChangeTheKeys() {
    Desk desk(Moment);
    OpenCalculator calc(desk);
    CalculatorWindow& form = calc.form;
    Choose(form, u"DollarMode"_s);
    QVERIFY(Find<QAction>(form, u"DollarMode"_s)->isChecked());
    QVERIFY(!Find<QAction>(form, u"StdMode"_s)->isChecked());
    QCOMPARE(Text(form, u"Text1"_s), u"0.00"_s);
    Type(u"123"_s);
    QCOMPARE(Text(form, u"Text1"_s), u"1.23"_s);
    auto* seven = Find<Button3D>(form, u"Numbers7"_s);
    // Positions are given in twips as left, top, width and height. The same rectangle is checked
    // again after the return from hex mode.
    QCOMPARE(seven->geometry(), TwipsRect(120, 1320, 435, 375));

    Choose(form, u"HexMode"_s);
    // 1.23 is rounded to a whole number for hex mode.
    QCOMPARE(Text(form, u"Text1"_s), u"1"_s);
    QVERIFY(Find<Button3D>(form, u"Numbers13"_s)->isVisible());
    QCOMPARE(Find<Button3D>(form, u"Numbers13"_s)->geometry(), TwipsRect(120, 1305, 435, 255));
    // Hex mode shows more keys, so the 7 becomes lower, 255 instead of 375, and moves down from
    // 1320 to 1935.
    QCOMPARE(seven->geometry(), TwipsRect(120, 1935, 435, 255));
    // Typed and clicked digits join the converted entry: 1, 1F, 1FA. The small f counts as F.
    Type(u"f"_s);
    Click(form, u"Numbers10"_s);
    QCOMPARE(Text(form, u"Text1"_s), u"1FA"_s);
    // Five of these digits fill the entry to eight, and the sixth overflows it.
    Type(u"234567"_s);
    QCOMPARE(Text(form, u"Text1"_s), u"OVERFLOW"_s);

    Choose(form, u"StdMode"_s);
    QVERIFY(!Find<Button3D>(form, u"Numbers13"_s)->isVisible());
    QCOMPARE(seven->geometry(), TwipsRect(120, 1320, 435, 375));
    QCOMPARE(Focused(), Find<QWidget>(form, u"Picture1"_s));
    VERIFY_SCRIPT(desk);
}

void TestCalculatorWindow::memoryIndicator() {
    Desk desk(Moment);
    OpenCalculator calc(desk);
    CalculatorWindow& form = calc.form;
    Type(u"5"_s);
    Click(form, u"MainControl5"_s); // MS
    QCOMPARE(Text(form, u"Label1"_s), u"M"_s);
    // C clears the entry and leaves the memory, so MA adds 3 to the stored 5.
    Click(form, u"MainControl2"_s); // C
    Type(u"3"_s);
    Click(form, u"MainControl6"_s); // MA
    Click(form, u"MainControl4"_s); // MR
    QCOMPARE(Text(form, u"Text1"_s), u"8"_s);
    Click(form, u"MainControl3"_s); // MC
    QCOMPARE(Text(form, u"Label1"_s), u""_s);
    VERIFY_SCRIPT(desk);
}

void TestCalculatorWindow::tapeBesideTheCalculator() {
    Desk desk(Moment);
    OpenCalculator calc(desk);
    CalculatorWindow& form = calc.form;
    CalculatorTapeWindow& tape = form.Tape();
    Click(form, u"MainControl8"_s);
    QVERIFY(tape.isVisible());
    QCOMPARE(tape.windowTitle(), u"Tape"_s);
    QCOMPARE(desk.platform.ModelessWindows(), (QStringList{u"PopCalc"_s, u"PopTape"_s}));
    QCOMPARE(Find<Button3D>(form, u"MainControl8"_s)->caption(), u"Hide &Tape"_s);
    // QRect::right() is the last pixel inside the frame, so + 2 leaves one free column between the
    // windows. A frame at 100 with width 200 ends at 299, and the tape starts at 301.
    QCOMPARE(tape.pos(), QPoint(form.frameGeometry().right() + 2, form.frameGeometry().top()));
    QCOMPARE(Focused(), Find<QWidget>(form, u"Picture1"_s));

    Type(u"7+3="_s);
    const QStringList sum{u" 7"_s, u"+ 3"_s, u"=  10"_s, u" "_s};
    QCOMPARE(TapeLines(form), sum);
    auto* list = Find<QListWidget>(tape, u"List1"_s);
    // Row 3 is the last of the four lines, so the newest line is the current one.
    QCOMPARE(list->currentRow(), 3);

    // Hidden, the tape keeps its lines and takes no new ones.
    Click(form, u"MainControl8"_s);
    QVERIFY(!tape.isVisible());
    QCOMPARE(Find<Button3D>(form, u"MainControl8"_s)->caption(), u"Show &Tape"_s);
    // Calculated while the tape is hidden, so it must be absent when the tape returns.
    Type(u"1="_s);
    Click(form, u"MainControl8"_s);
    QVERIFY(tape.isVisible());
    QCOMPARE(TapeLines(form), sum);

    Click(form, u"MainControl9"_s); // Clear Tape
    QVERIFY(tape.isVisible());
    QCOMPARE(TapeLines(form), QStringList{});
    Type(u"2="_s);
    QCOMPARE(TapeLines(form), (QStringList{u" 2"_s, u"=  2"_s, u" "_s}));

    // Closed, the tape comes back empty when the calculator is active again.
    tape.close();
    QVERIFY(!form.TapeShown());
    // The tape is activated first so that the calculator's activation is a real change; setting a
    // window that is already active sends no event.
    QApplication::setActiveWindow(&tape);
    QApplication::setActiveWindow(&form);
    QVERIFY(tape.isVisible());
    QCOMPARE(TapeLines(form), QStringList{});
    VERIFY_SCRIPT(desk);
}

// One row for each button after which the tape may take the focus.
void TestCalculatorWindow::keyboardStaysOnTheCalculator_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Show Tape") << u"MainControl8"_s;
    QTest::newRow("Clear Tape") << u"MainControl9"_s;
}

// The window manager activates a window as it appears; the tape is such a
// window after Show Tape and after Clear Tape.
void TestCalculatorWindow::keyboardStaysOnTheCalculator() {
    QFETCH(QString, button);
    Desk desk(Moment);
    OpenCalculator calc(desk);
    CalculatorWindow& form = calc.form;
    CalculatorTapeWindow& tape = form.Tape();
    // Clear Tape is to be tried with the tape already open, so it is shown first. In the other row
    // the click under test opens it.
    if (button != u"MainControl8")
        Click(form, u"MainControl8"_s);
    Click(form, button);
    QVERIFY(tape.isVisible());
    // Whatever the calculator asked for is done before the window manager
    // gets to the new window.
    QCoreApplication::processEvents();
    QVERIFY(form.isActiveWindow());
    // Set up after the calculator is known to be active, so the first change it records comes from
    // the activation below.
    QSignalSpy activated(qApp, &QGuiApplication::focusWindowChanged);
    tape.activateWindow();
    QCoreApplication::processEvents();
    QVERIFY(!activated.isEmpty());
    // Shows that the tape really had the focus. Without this the test would also pass if the
    // activation had done nothing.
    QCOMPARE(activated.first().first().value<QWindow*>(), tape.windowHandle());
    // The focus may come back some rounds of the event loop later, so the check is repeated until
    // it holds or the time runs out.
    QTRY_VERIFY(form.isActiveWindow());
    QCOMPARE(Focused(), Find<QWidget>(form, u"Picture1"_s));
    Type(u"7+3="_s);
    QCOMPARE(Text(form, u"Text1"_s), u" 10"_s);
    const QStringList sum{u" 7"_s, u"+ 3"_s, u"=  10"_s, u" "_s};
    QCOMPARE(TapeLines(form), sum);
    // Esc is the calculator's C; the tape stays, with its lines.
    Press(Qt::Key_Escape);
    QCOMPARE(Text(form, u"Text1"_s), QString());
    QVERIFY(tape.isVisible());
    // The clear adds an empty line to the tape, as it does for CalculatorFigures.
    QCOMPARE(TapeLines(form), sum + QStringList{QString()});
    VERIFY_SCRIPT(desk);
}

void TestCalculatorWindow::exitHandsOverTheEntry() {
    Desk desk(Moment);
    OpenCalculator calc(desk);
    CalculatorWindow& form = calc.form;
    // The tape is opened first so that leaving the calculator has two windows to take away.
    Click(form, u"MainControl8"_s);
    Type(u"42"_s);
    QSignalSpy finished(&form, &QDialog::finished);
    Click(form, u"MainControl7"_s);
    QCOMPARE(form.ResultText(), u"42"_s);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.Tape().isVisible());
    QVERIFY(form.Finished());
    // Exactly one signal, so whoever waits for the entry is told once.
    QCOMPARE(finished.count(), 1);
    VERIFY_SCRIPT(desk);
}

void TestCalculatorWindow::mainWindowOpensOneCalculator() {
    Desk desk(Moment);
    // The path has to be in the settings before the main window loads.
    desk.state.Settings.FilePath = desk.WriteDataFile(u"Stocks.wat"_s, NumberedInvestments(1));
    MainWindow window(desk.state, desk.platform);
    window.Load();
    window.show();
    QAction* entry = Find<QAction>(window, u"LCalculator"_s);
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    entry->trigger();
    // The calculator is found as a child of the main window, so counting such children tells how
    // many exist.
    QList<CalculatorWindow*> open = window.findChildren<CalculatorWindow*>();
    QCOMPARE(open.size(), 1);
    QVERIFY(open[0]->isVisible());
    // The command brings back the calculator already open.
    entry->trigger();
    QCOMPARE(window.findChildren<CalculatorWindow*>(), open);
    // The list records each showing, not each window: the same calculator appears twice.
    QCOMPARE(desk.platform.ModelessWindows(), (QStringList{u"PopCalc"_s, u"PopCalc"_s}));
    // Closed, it goes; the next command opens a new one.
    open[0]->close();
    QVERIFY(open[0]->Finished());
    // A deleteLater waits for an event loop, and none runs here, so the deletion is delivered by
    // hand. After this open[0] points to a deleted window and must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.findChildren<CalculatorWindow*>().isEmpty());
    entry->trigger();
    QCOMPARE(window.findChildren<CalculatorWindow*>().size(), 1);
    VERIFY_SCRIPT(desk);
}

QTEST_MAIN(TestCalculatorWindow)
#include "test_calculator_window.moc"
