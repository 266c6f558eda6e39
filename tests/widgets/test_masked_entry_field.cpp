// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/button_3d.h"
#include "widgets/masked_entry_field.h"

using namespace Qt::StringLiterals;

namespace {

// A window with three fields and a default button, active on the offscreen
// platform so that focus events arrive as on a desktop.
struct FieldWindow {
    // The dialog is a plain member and the widgets below are its children, so destroying a
    // FieldWindow frees them; nothing here is deleted by hand.
    QDialog window;
    MaskedEntryField* first;
    MaskedEntryField* second;
    MaskedEntryField* third;
    QPushButton* okButton;

    // Construction ends with the first field already focused. Spies attached afterwards don't
    // count that arrival, which is why the tests can expect exact numbers starting from zero.
    FieldWindow() {
        auto* layout = new QVBoxLayout(&window);
        first = new MaskedEntryField(&window);
        second = new MaskedEntryField(&window);
        third = new MaskedEntryField(&window);
        okButton = new QPushButton(QStringLiteral("OK"), &window);
        // A QDialog clicks its default button when an unhandled Enter reaches it. The button is
        // here so that a field letting Enter through shows up as a click.
        okButton->setDefault(true);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(third), static_cast<QWidget*>(okButton)})
            layout->addWidget(w);
        // The window is shown and activated before the focus is set: in an inactive window
        // setFocus would merely be remembered, and hasFocus would stay false.
        window.show();
        QApplication::setActiveWindow(&window);
        first->setFocus(Qt::OtherFocusReason);
    }
};

} // namespace

// Qt Test runs the private slots one by one; a slot ending in _data fills the table of rows its
// namesake is run with. Most cases build their own FieldWindow, send key or focus events to it,
// and compare the text read back or the number of signals.
class TestMaskedEntryField : public QObject {
    Q_OBJECT
private slots:
    // The typed keys go in one at a time, and the expected text is compared with its blanks:
    // unfilled date places count, so a two-digit year reads back as ten characters with two
    // trailing blanks.
    void typedTextReadsAsShown_data();
    void typedTextReadsAsShown();
    void dateFieldEmptyReadingAndSetText_data();
    void dateFieldEmptyReadingAndSetText();
    void emptiedDateFieldTakesTypingFromItsFirstPlace_data();
    void emptiedDateFieldTakesTypingFromItsFirstPlace();
    void fieldEnteredByEnterTakesTypingAsByTab_data();
    void fieldEnteredByEnterTakesTypingAsByTab();
    void windowTextIsShownBeyondTheLimit();
    void focusEventsFollowRealMoves();
    void deactivationFiresNoFocusEvents();
    void messageFromFocusLostDoesNotFireItAgain_data();
    void messageFromFocusLostDoesNotFireItAgain();
    void enterConfirmsWithoutPressingTheDefaultButton();
    void accessKeyOfAButtonLeavesTheFieldFirst();
    void multiLineKeepsLineBreaksAndConfirmsOnEnter();
    void multiLinePassesKeysItDoesNotTakeToTheWindow();
    void altKeysAreNotTyped_data();
    void altKeysAreNotTyped();
};

void TestMaskedEntryField::typedTextReadsAsShown_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("date, full year") << "99/99/9999" << 10 << "03151993"
                                     << "03/15/1993";
    QTest::newRow("date, two-digit year") << "99/99/9999" << 10 << "031593"
                                          << "03/15/93  ";
    // A separator typed early ends its group: 3 fills the first month place, the slash skips the
    // second and leaves it blank, then 15 and 1993 fill their groups, giving "3 /15/1993".
    QTest::newRow("date, slashes move on") << "99/99/9999" << 10 << "3/15/1993"
                                           << "3 /15/1993";
    // The dash after the full group 12 skips nothing, while the one after 5 leaves a blank day
    // place. The text still shows slashes, as the mask has them.
    QTest::newRow("date, dashes move on") << "99/99/9999" << 10 << "12-5-93"
                                          << "12/5 /93  ";
    QTest::newRow("date, letters refused") << "99/99/9999" << 10 << "0a3x15"
                                           << "03/15/    ";
    QTest::newRow("name keeps inner blanks") << "A?" << 20 << "Ford  Motor Co"
                                             << "Ford  Motor Co";
    QTest::newRow("name stops at its length") << "A?" << 5 << "General"
                                              << "Gener";
    QTest::newRow("type") << "A???" << 4 << "CORP"
                          << "CORP";
    QTest::newRow("price takes a fraction") << "?" << 12 << "12 3/8"
                                            << "12 3/8";
    // The x and the $ are dropped without using up a place; the blank and the decimal point are
    // accepted, so nine keys leave seven characters.
    QTest::newRow("shares filter letters") << "##########" << 10 << "1x5 00.5$"
                                           << "15 00.5";
    // Five characters are accepted under a mask of one #, so it is the maximum length, here 8,
    // that bounds the entry and not the length of the mask.
    QTest::newRow("commission takes a sign and slash") << "#" << 8 << "-1/2+"
                                                       << "-1/2+";
    QTest::newRow("ratio stops at its length") << "999999" << 6 << "12345678"
                                               << "123456";
}

void TestMaskedEntryField::typedTextReadsAsShown() {
    QFETCH(QString, mask);
    QFETCH(int, maxLength);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    FieldWindow w;
    w.first->setMask(mask);
    w.first->setMaxLength(maxLength);
    // Clearing comes after the mask and length are set, and the cursor is then put at 0
    // explicitly, so the typing starts at the first place wherever setText left it.
    w.first->setText(QString());
    w.first->setCursorPosition(0);
    QTest::keyClicks(w.first, typed);
    QCOMPARE(w.first->text(), expected);
}

// An empty date reads with dashes although the mask is written with slashes. Rows with a date in
// them read back with slashes, even when it was set with dashes.
void TestMaskedEntryField::dateFieldEmptyReadingAndSetText_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("empty");

    QTest::newRow("empty mask") << "  -  -    "
                                << "  -  -    " << true;
    // Eight characters go in and ten come out: the short form with a two-place year is widened to
    // the full empty reading.
    QTest::newRow("short empty mask") << "  -  -  "
                                      << "  -  -    " << true;
    QTest::newRow("nothing") << ""
                             << "  -  -    " << true;
    QTest::newRow("full date") << "03/15/1993"
                               << "03/15/1993" << false;
    QTest::newRow("two-digit year") << "03/15/93  "
                                    << "03/15/93  " << false;
    QTest::newRow("dashes") << "03-15-1993"
                            << "03/15/1993" << false;
}

void TestMaskedEntryField::dateFieldEmptyReadingAndSetText() {
    QFETCH(QString, set);
    QFETCH(QString, expected);
    QFETCH(bool, empty);
    // This field has no window and is never shown or focused, so the readings below depend on the
    // mask, the length and the text alone.
    MaskedEntryField field;
    field.setMask(QStringLiteral("99/99/9999"));
    field.setMaxLength(10);
    // Setting the mask and the length is enough to get the empty reading; no setText has been
    // called yet.
    QCOMPARE(field.text(), QStringLiteral("  -  -    "));
    // A real date goes in first. Without it the rows that expect an empty field would pass even if
    // setText ignored its argument.
    field.setText(QStringLiteral("12/31/1999"));
    field.setText(set);
    QCOMPARE(field.text(), expected);
    QCOMPARE(field.isEmptyEntry(), empty);
}

void TestMaskedEntryField::emptiedDateFieldTakesTypingFromItsFirstPlace_data() {
    QTest::addColumn<bool>("byTab");
    QTest::newRow("tabbed into") << true;
    QTest::newRow("focus set by the window") << false;
}

void TestMaskedEntryField::emptiedDateFieldTakesTypingFromItsFirstPlace() {
    // The record windows empty a date field as it receives the focus, so the
    // user types the new date over blank places.
    QFETCH(bool, byTab);
    FieldWindow w;
    w.second->setMask(QStringLiteral("99/99/9999"));
    w.second->setMaxLength(10);
    w.second->setText(QStringLiteral("03/15/1993"));
    // The text is replaced while focusReceived is still being handled, so the cursor position the
    // field ends up with has to hold after its content changed under it.
    QObject::connect(w.second, &MaskedEntryField::focusReceived,
                     [&] { w.second->setText(QStringLiteral("  -  -    ")); });
    if (byTab)
        QTest::keyClick(w.first, Qt::Key_Tab);
    else
        w.second->setFocus();
    QVERIFY(w.second->hasFocus());
    // Checked before typing, so that a wrong starting place is told apart from a wrong treatment
    // of the digits. The eight digits then fill the places around the slashes: 04, 01, 1994.
    QCOMPARE(w.second->cursorPosition(), 0);
    QTest::keyClicks(w.second, QStringLiteral("04011994"));
    QCOMPARE(w.second->text(), QStringLiteral("04/01/1994"));
}

void TestMaskedEntryField::fieldEnteredByEnterTakesTypingAsByTab_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("filled date") << u"99/99/9999"_s << u"03/15/1993"_s << u"04011994"_s
                                 << u"04/01/1994"_s;
    // Four digits over 10:30:00 give 11:45:00. The seconds stay, so typing in a filled masked
    // field overwrites place by place instead of replacing the whole entry.
    QTest::newRow("filled time") << u"99:99:99"_s << u"10:30:00"_s << u"1145"_s << u"11:45:00"_s;
    // The shown figure is ten characters, already the full length allowed. Reading back just 250
    // means the old text was replaced as a whole by the first key.
    QTest::newRow("number") << u"##########"_s << u"$1,000.00 "_s << u"250"_s << u"250"_s;
    QTest::newRow("text") << QString() << u"Acme Corp"_s << u"Zeta"_s << u"Zeta"_s;
}

// The record windows move the focus on Enter from their confirmed handlers:
// the next field must take what is typed as if the user had pressed Tab.
void TestMaskedEntryField::fieldEnteredByEnterTakesTypingAsByTab() {
    QFETCH(QString, mask);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    // The Tab pass sets the standard and the Enter pass must match it. Both start from a fresh
    // window, since the first pass changes the second field's text.
    for (const bool byEnter : {false, true}) {
        FieldWindow w;
        w.second->setMask(mask);
        w.second->setMaxLength(10);
        w.second->setText(shown);
        // The handler gives the same focus reason as the plain call at the end of this test, yet
        // the typing must replace here and nothing may be selected there. The reason alone
        // therefore can't decide how the field is entered.
        QObject::connect(w.first, &MaskedEntryField::confirmed,
                         [&] { w.second->setFocus(Qt::OtherFocusReason); });
        QTest::keyClick(w.first, byEnter ? Qt::Key_Return : Qt::Key_Tab);
        QVERIFY(w.second->hasFocus());
        QTest::keyClicks(w.second, typed);
        QCOMPARE(w.second->text(), result);
    }
    // Focus that code moves at any other time leaves the cursor alone.
    FieldWindow w;
    w.second->setMask(mask);
    w.second->setMaxLength(10);
    w.second->setText(shown);
    w.second->setFocus(Qt::OtherFocusReason);
    QVERIFY(!w.second->hasSelectedText());
}

void TestMaskedEntryField::windowTextIsShownBeyondTheLimit() {
    // A formatted figure set by the window is never cut, and the user can
    // still delete from it; only typing is held to the limit.
    FieldWindow w;
    w.first->setMask(QStringLiteral("#"));
    w.first->setMaxLength(8);
    // Thirteen characters against a limit of 8, with a $ that typing into a number field would
    // drop: setText applies neither the limit nor the filter to this figure.
    w.first->setText(QStringLiteral("$1,234,567.00"));
    QCOMPARE(w.first->text(), QStringLiteral("$1,234,567.00"));
    // The cursor goes to the end without selecting, so Backspace takes a single 0. Twelve
    // characters remain, still above 8, and the 5 typed next is refused.
    w.first->end(false);
    QTest::keyClick(w.first, Qt::Key_Backspace);
    QCOMPARE(w.first->text(), QStringLiteral("$1,234,567.0"));
    QTest::keyClick(w.first, Qt::Key_5);
    QCOMPARE(w.first->text(), QStringLiteral("$1,234,567.0"));
}

// Three ways of moving the focus are tried in turn on one window, and the counts add up across the
// steps: a signal fired twice for one move would show in a later comparison too.
void TestMaskedEntryField::focusEventsFollowRealMoves() {
    FieldWindow w;
    QSignalSpy firstIn(w.first, &MaskedEntryField::focusReceived);
    QSignalSpy firstOut(w.first, &MaskedEntryField::focusLost);
    QSignalSpy secondIn(w.second, &MaskedEntryField::focusReceived);
    QSignalSpy secondOut(w.second, &MaskedEntryField::focusLost);
    QSignalSpy thirdIn(w.third, &MaskedEntryField::focusReceived);

    QTest::keyClick(w.first, Qt::Key_Tab); // Tab
    QVERIFY(w.second->hasFocus());
    QCOMPARE(firstOut.count(), 1);
    QCOMPARE(secondIn.count(), 1);

    QTest::mouseClick(w.third, Qt::LeftButton); // a click
    QVERIFY(w.third->hasFocus());
    QCOMPARE(secondOut.count(), 1);
    QCOMPARE(thirdIn.count(), 1);

    // The count is 1 although the field was also focused at construction, because the spy was
    // connected after that.
    w.first->setFocus(); // code
    QCOMPARE(firstIn.count(), 1);
    w.first->setFocus(); // already there: nothing new
    QCOMPARE(firstIn.count(), 1);
    QCOMPARE(firstOut.count(), 1);
}

void TestMaskedEntryField::deactivationFiresNoFocusEvents() {
    FieldWindow w;
    QSignalSpy in(w.first, &MaskedEntryField::focusReceived);
    QSignalSpy out(w.first, &MaskedEntryField::focusLost);
    QVERIFY(w.first->hasFocus());

    QWidget other;
    other.show();
    // Activating another window takes the Qt focus away from the field, and activating the first
    // window gives it back. The hasFocus checks show that this really happened, so the zero counts
    // mean the field kept quiet about it.
    QApplication::setActiveWindow(&other);
    QVERIFY(!w.first->hasFocus());
    QApplication::setActiveWindow(&w.window);
    QVERIFY(w.first->hasFocus());
    QCOMPARE(in.count(), 0);
    QCOMPARE(out.count(), 0);
}

void TestMaskedEntryField::messageFromFocusLostDoesNotFireItAgain_data() {
    QTest::addColumn<bool>("putBack");
    QTest::newRow("focus put back on the field") << true;
    QTest::newRow("focus goes on to the next field") << false;
}

void TestMaskedEntryField::messageFromFocusLostDoesNotFireItAgain() {
    // The add window's checks show a message while a field is losing the
    // focus, and may put the focus back on it.
    QFETCH(bool, putBack);
    FieldWindow w;
    int lost = 0;
    // The handler runs inside the Tab's focus change and causes further ones: the message takes
    // the activation and then returns it. A field that reported those as well would come back into
    // this handler and push the count past 1.
    QObject::connect(w.first, &MaskedEntryField::focusLost, [&] {
        ++lost;
        QWidget message;
        message.show();
        QApplication::setActiveWindow(&message);
        message.close();
        QApplication::setActiveWindow(&w.window);
        if (putBack)
            w.first->setFocus();
    });
    QSignalSpy firstIn(w.first, &MaskedEntryField::focusReceived);
    QSignalSpy secondIn(w.second, &MaskedEntryField::focusReceived);
    QSignalSpy secondOut(w.second, &MaskedEntryField::focusLost);

    QTest::keyClick(w.first, Qt::Key_Tab);
    QCOMPARE(lost, 1);
    QCOMPARE(w.first->hasFocus(), putBack);
    QCOMPARE(w.second->hasFocus(), !putBack);
    // With the focus put back, the first field reports receiving it and the second reports
    // nothing. Otherwise the second reports its arrival once and the first stays silent.
    QCOMPARE(firstIn.count(), putBack ? 1 : 0);
    QCOMPARE(secondIn.count(), putBack ? 0 : 1);
    // Zero in both rows: where the focus was put back, the second field never announced receiving
    // it, so it has no loss to announce either.
    QCOMPARE(secondOut.count(), 0);
}

void TestMaskedEntryField::enterConfirmsWithoutPressingTheDefaultButton() {
    FieldWindow w;
    QSignalSpy confirmed(w.first, &MaskedEntryField::confirmed);
    QSignalSpy pressed(w.okButton, &QPushButton::clicked);
    QTest::keyClick(w.first, Qt::Key_Return);
    // The keypad's Enter is a different key code from Return, so both are sent, and each must
    // confirm once.
    QTest::keyClick(w.first, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(confirmed.count(), 2);
    QCOMPARE(pressed.count(), 0);
    QVERIFY(w.window.isVisible());
}

// Alt+letter on a button does not move the focus in Qt by itself; the field
// being typed in must still store its text before the button acts.
void TestMaskedEntryField::accessKeyOfAButtonLeavesTheFieldFirst() {
    FieldWindow w;
    auto* save = new Button3D(QStringLiteral("&Save It "), &w.window);
    w.window.layout()->addWidget(save);
    // A widget added to the layout of a visible window is shown later, from the event loop.
    // Showing it here makes its access key work at once.
    save->show();
    // Both handlers append to one list, so the comparison checks the sequence as well as the
    // number of signals, and that the typed text can already be read during focusLost.
    QStringList order;
    connect(w.first, &MaskedEntryField::focusLost, &w.window,
            [&] { order << QStringLiteral("left ") + w.first->text(); });
    connect(save, &QPushButton::clicked, &w.window, [&] { order << QStringLiteral("saved"); });

    QTest::keyClicks(w.first, QStringLiteral("Acme"));
    QTest::keyClick(&w.window, Qt::Key_S, Qt::AltModifier);
    // A QAbstractButton answers its access key with an animated click that a timer finishes, so
    // the comparison is retried while events run.
    QTRY_COMPARE(order, (QStringList{QStringLiteral("left Acme"), QStringLiteral("saved")}));
    QCOMPARE(QApplication::focusWidget(), save);
}

void TestMaskedEntryField::multiLineKeepsLineBreaksAndConfirmsOnEnter() {
    FieldWindow w;
    w.third->setMultiLine(true);
    w.third->setMask(QStringLiteral("?"));
    // The text set below is eleven characters, counting the carriage return and line feed as two.
    // One place is left, so of " and more" just the leading blank is taken.
    w.third->setMaxLength(12);
    w.third->setText(QStringLiteral("Bought\r\nlow"));
    QCOMPARE(w.third->text(), QStringLiteral("Bought\r\nlow"));

    QSignalSpy in(w.third, &MaskedEntryField::focusReceived);
    QSignalSpy out(w.third, &MaskedEntryField::focusLost);
    QSignalSpy confirmed(w.third, &MaskedEntryField::confirmed);
    w.third->setFocus();
    QCOMPARE(in.count(), 1);
    // Without this the typing would go in front of the text, where the editor's cursor stands
    // after setText. The keys that follow are sent to the field itself, which has to hand them to
    // its editor.
    w.third->multiLineEditor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.third, QStringLiteral(" and more"));
    QCOMPARE(w.third->text(), QStringLiteral("Bought\r\nlow "));
    // Return confirms and leaves the text as it was: no line break is added, though a plain text
    // editor would insert one.
    QTest::keyClick(w.third, Qt::Key_Return);
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(w.third->text(), QStringLiteral("Bought\r\nlow "));
    w.first->setFocus();
    QCOMPARE(out.count(), 1);
}

void TestMaskedEntryField::multiLinePassesKeysItDoesNotTakeToTheWindow() {
    // A key the editor does not take (Alt with a letter, the access key of a
    // button) goes on to the window once, whether it reached the editor as
    // typed or was sent to the field itself.
    class Window : public QWidget {
    public:
        // Counts the key presses that arrive here. Accepting them in the override below ends their
        // journey at this window.
        int keys = 0;

    protected:
        void keyPressEvent(QKeyEvent* event) override {
            ++keys;
            event->accept();
        }
    } window;
    auto* field = new MaskedEntryField(MaskedEntryField::Mode::MultiLine, &window);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    // The focus was asked of the field but sits on the inner editor, so keys typed by the user
    // arrive there first. That is the first of the two receivers below.
    QVERIFY(field->multiLineEditor()->hasFocus());

    for (QWidget* receiver :
         {static_cast<QWidget*>(field->multiLineEditor()), static_cast<QWidget*>(field)}) {
        window.keys = 0;
        // A new event is made for each receiver, because the accepted flag left by one delivery
        // would carry over into the next.
        QKeyEvent altS(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier);
        QApplication::sendEvent(receiver, &altS);
        // One and not two: a key sent to the field can reach the window through the editor's
        // refusal or through the field's own, and just one of these may pass it on.
        QCOMPARE(window.keys, 1);
        QVERIFY(field->text().isEmpty());
    }
}

void TestMaskedEntryField::altKeysAreNotTyped_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("single line") << false;
    QTest::newRow("multi-line") << true;
}

void TestMaskedEntryField::altKeysAreNotTyped() {
    // Alt with a letter is an access key; one that no button or menu has
    // must not slip into the entry as a letter.
    QFETCH(bool, multiLine);
    FieldWindow w;
    w.first->setMultiLine(multiLine);
    w.first->setText(QStringLiteral("Ford"));
    // The focus is requested again after setMultiLine, since the constructor gave it to the field
    // before its mode was chosen.
    w.first->setFocus();
    QWidget* typedInto = multiLine ? static_cast<QWidget*>(w.first->multiLineEditor()) : w.first;
    QTest::keyClick(typedInto, Qt::Key_D, Qt::AltModifier);
    // A plain key follows the Alt key to show that the field does accept typing; without it, an
    // unchanged text would prove little. The letter lands in front in the multi-line editor and at
    // the end in the single line.
    QTest::keyClick(typedInto, Qt::Key_S);
    QCOMPARE(w.first->text(), multiLine ? QStringLiteral("sFord") : QStringLiteral("Fords"));
}

// Supplies main with a QApplication, which widgets need. The moc output is included below it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMaskedEntryField)
#include "test_masked_entry_field.moc"
