// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/masked_entry_field.h"
#include "widgets/window_controls.h"

namespace {

// A window as the program lays them out: an entry field that confirms on
// Enter, a check box, a default button and another button.
struct ButtonWindow {
    // Owns the four widgets below, which are created with it as their parent; the pointers stay
    // valid as long as this dialog lives.
    QDialog window;
    MaskedEntryField* field;
    QCheckBox* option;
    Button3D* defaultButton;
    Button3D* other;

    ButtonWindow() {
        auto* layout = new QVBoxLayout(&window);
        field = EntryField("Field", QString(), 10, &window);
        option = new QCheckBox(QStringLiteral("Option"), &window);
        // The test finds its target by object name, so the check box needs one, like the names
        // handed to the other three.
        option->setObjectName(QStringLiteral("Option"));
        defaultButton = CommandButton("Default", QStringLiteral("&Save"), &window);
        defaultButton->setDefault(true);
        other = CommandButton("Other", QStringLiteral("&Return To Main Menu"), &window);
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(option),
                           static_cast<QWidget*>(defaultButton), static_cast<QWidget*>(other)})
            layout->addWidget(w);
        window.show();
        // A widget has the focus only in the active window; without this the hasFocus check in the
        // test could fail.
        QApplication::setActiveWindow(&window);
    }
};

} // namespace

class TestButton3D : public QObject {
    Q_OBJECT
private slots:
    void enterGoesToTheFocusedButton_data();
    void enterGoesToTheFocusedButton();
};

void TestButton3D::enterGoesToTheFocusedButton_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("otherClicks");
    QTest::addColumn<int>("defaultClicks");
    QTest::addColumn<int>("confirms");
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Return on a button") << "Other" << int(Qt::Key_Return) << none << 1 << 0 << 0;
    // The keypad's Enter is a key of its own and carries KeypadModifier, which must not block the
    // click as Shift does in the last row.
    QTest::newRow("keypad Enter on a button")
        << "Other" << int(Qt::Key_Enter) << keypad << 1 << 0 << 0;
    QTest::newRow("Return on the default button")
        << "Default" << int(Qt::Key_Return) << none << 0 << 1 << 0;
    QTest::newRow("Space on a button, as before")
        << "Other" << int(Qt::Key_Space) << none << 1 << 0 << 0;
    // A check box does not act on Return, so the key goes on to the dialog, which clicks its
    // default button.
    QTest::newRow("Return on a check box: the default button")
        << "Option" << int(Qt::Key_Return) << none << 0 << 1 << 0;
    // The zero for the default button shows that the field keeps the key to itself; otherwise one
    // Return would both confirm the entry and press Save.
    QTest::newRow("Return in an entry field confirms it")
        << "Field" << int(Qt::Key_Return) << none << 0 << 0 << 1;
    QTest::newRow("Shift+Return on a button presses nothing")
        << "Other" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0 << 0 << 0;
}

void TestButton3D::enterGoesToTheFocusedButton() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, otherClicks);
    QFETCH(int, defaultClicks);
    QFETCH(int, confirms);
    ButtonWindow w;
    QSignalSpy other(w.other, &QPushButton::clicked);
    QSignalSpy byDefault(w.defaultButton, &QPushButton::clicked);
    QSignalSpy confirmed(w.field, &MaskedEntryField::confirmed);
    auto* target = w.window.findChild<QWidget*>(focused);
    target->setFocus(Qt::TabFocusReason);
    // The rows are about the focused widget, so a failed focus change stops the test here, before
    // its counts could mislead.
    QVERIFY(target->hasFocus());
    QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    // All three counts are compared in each row, so a key that clicks the focused button and the
    // default button as well fails too.
    QCOMPARE(other.count(), otherClicks);
    QCOMPARE(byDefault.count(), defaultClicks);
    QCOMPARE(confirmed.count(), confirms);
}

QTEST_MAIN(TestButton3D)
#include "test_button_3d.moc"
