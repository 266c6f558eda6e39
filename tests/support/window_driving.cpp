/*
 * Plays the user's part in a window test and reads back what the window shows. Drive hands the
 * steps to the scripted platform, which runs them while the window is open. Inside the steps, keys
 * go to whatever has the focus, while clicks and reading find their control by object name.
 */
#include "window_driving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "platform/caption_panel.h"
#include "platform/masked_entry_field.h"
#include "platform/progress_panel.h"
#include "platform/scripted_platform.h"

void Drive(ScriptedPlatform& platform, QDialog& window, const std::function<void()>& steps) {
    // The steps are held by reference, which is enough because the window is shown before this
    // function returns.
    platform.OnModal([&steps](QDialog&) {
        steps();
        return 0;
    });
    platform.ShowModal(window);
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

QString FocusedName() {
    // The focus may sit on an inner widget, so the search climbs through the parents to the first
    // entry field or button.
    for (QWidget* w = Focused(); w; w = w->parentWidget())
        if (qobject_cast<MaskedEntryField*>(w) || qobject_cast<QAbstractButton*>(w))
            return w->objectName();
    return {};
}

void Type(const QString& text) {
    // Some control must have the focus before keys are sent.
    QTest::keyClicks(Focused(), text);
}

void Press(Qt::Key key) {
    QTest::keyClick(Focused(), key);
}

void Click(QWidget& window, const QString& name) {
    auto* control = window.findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // An option button 20 pixels high is clicked at (10, 10), near its left end, however wide it
    // is.
    const QPoint spot = qobject_cast<QRadioButton*>(control)
                            ? QPoint(control->height() / 2, control->height() / 2)
                            : control->rect().center();
    QTest::mouseClick(control, Qt::LeftButton, {}, spot);
}

QString Text(QWidget& window, const QString& name) {
    // A masked field hides QLineEdit's text() with what the user sees.
    if (auto* field = Find<MaskedEntryField>(window, name))
        return field->text();
    if (auto* line = Find<QLineEdit>(window, name))
        return line->text();
    if (auto* label = Find<QLabel>(window, name))
        return label->text();
    if (auto* panel = Find<CaptionPanel>(window, name))
        return panel->caption();
    if (auto* panel = Find<ProgressPanel>(window, name))
        return panel->caption();
    return QStringLiteral("<no control ") + name + QLatin1Char('>');
}

QColor TextColour(QWidget& window, const QString& name) {
    auto* label = Find<QLabel>(window, name);
    if (!label)
        return QColor();
    // WindowText is the palette role a label draws its text with; a missing label gives an invalid
    // colour instead.
    return label->palette().color(QPalette::WindowText);
}
