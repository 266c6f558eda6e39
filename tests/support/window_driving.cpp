// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_driving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "platform/scripted_platform.h"
#include "widgets/caption_panel.h"
#include "widgets/masked_entry_field.h"
#include "widgets/progress_panel.h"
#include "widgets/window_placement.h"

// Plays the user's part in window tests and reads back what the window shows. Drive hands the
// steps to the platform before it shows the window, since they are to run while it is open. Within
// the steps, Type and Press act on whatever has the focus, while Click, Text and TextColour look a
// control up by its object name.
void Drive(ScriptedPlatform& platform, QDialog& window, const std::function<void()>& steps) {
    platform.OnModal([&steps](QDialog&) {
        steps();
        return 0;
    });
    platform.ShowModal(window);
}

// Null when no widget of the application has the focus; Type and Press pass it on unchecked, so
// the steps must see to the focus first.
QWidget* Focused() {
    return QApplication::focusWidget();
}

// Climbs from the focused widget through its parents to the first masked field or button, so an
// editor inside a field reports the field's name.
QString FocusedName() {
    for (QWidget* w = Focused(); w; w = w->parentWidget())
        if (qobject_cast<MaskedEntryField*>(w) || qobject_cast<QAbstractButton*>(w))
            return w->objectName();
    return {};
}

void Type(const QString& text) {
    QTest::keyClicks(Focused(), text);
}

void Press(Qt::Key key) {
    QTest::keyClick(Focused(), key);
}

void Click(QWidget& window, const QString& name) {
    auto* control = window.findChild<QWidget*>(name);
    // A missing control fails the test but returns only from Click; the caller's next steps still
    // run.
    QVERIFY2(control, qPrintable(name));
    // For an option button 20 high the click lands at (10, 10), near its left edge; the centre of
    // a wide one could lie beyond its caption.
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
    // Not an empty text, so that a comparison with an expected empty text still fails when the
    // control is missing.
    return QStringLiteral("<no control ") + name + QLatin1Char('>');
}

QColor TextColour(QWidget& window, const QString& name) {
    auto* label = Find<QLabel>(window, name);
    if (!label)
        return QColor();
    return label->palette().color(QPalette::WindowText);
}

// Gathers every difference rather than stopping at the first. An empty expected caption is not
// compared.
QString FiguresMismatch(QWidget& window, const WindowFigures& figures) {
    QStringList problems;
    if (!figures.caption.isEmpty() && window.windowTitle() != figures.caption)
        problems.append(QStringLiteral("caption \"%1\", not \"%2\"")
                            .arg(window.windowTitle(), figures.caption));
    for (auto it = figures.texts.cbegin(); it != figures.texts.cend(); ++it) {
        const QString shown = Text(window, it.key());
        if (shown != it.value())
            problems.append(
                QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(it.key(), shown, it.value()));
    }
    // Both values are checked: false demands the normal colour, so a control wrongly left in the
    // loss colour is reported too.
    for (auto it = figures.lossColour.cbegin(); it != figures.lossColour.cend(); ++it) {
        const QWidget* control = Find<QWidget>(window, it.key());
        const QColor wanted(it.value() ? TextColours::Loss : TextColours::Normal);
        if (!control)
            problems.append(QStringLiteral("no control %1").arg(it.key()));
        else if (control->palette().color(QPalette::WindowText) != wanted)
            problems.append(
                QStringLiteral("%1 is not in the %2 colour")
                    .arg(it.key(), it.value() ? QStringLiteral("loss") : QStringLiteral("normal")));
    }
    return problems.join(QLatin1Char('\n'));
}
