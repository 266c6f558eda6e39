// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

#include "core/window_figures.h"

class QDialog;
class ScriptedPlatform;

// Driving a window the way a user does: keys go to the control that has the
// focus, clicks to the spot of a control that reacts to them.

// Opens the window through the scripted platform and runs the steps while it
// is the active window; QtTest checks inside the steps end only the steps.
void Drive(ScriptedPlatform& platform, QDialog& window, const std::function<void()>& steps);

QWidget* Focused();
// The name of the entry field or button that has the focus (a multi-line
// field's editor is inside its field); empty when none has it.
QString FocusedName();

// Types the text into the control that has the focus.
void Type(const QString& text);
void Press(Qt::Key key);

// A click where the control reacts to it: an option button only on its
// circle and caption, not anywhere in the width the layout gives it.
void Click(QWidget& window, const QString& name);

template <class T> T* Find(QWidget& window, const QString& name) {
    return window.findChild<T*>(name);
}

// What the named control shows: an entry field's or line's text, a label's
// text, a caption or progress panel's caption; "<no control NAME>" when there is none.
QString Text(QWidget& window, const QString& name);
// The colour of a label's text.
QColor TextColour(QWidget& window, const QString& name);

// Where the window does not show the figures the core worked out for it (the
// caption, each named control's text and its loss or normal colour), one line
// each; empty when it shows them all. A window test compares with the core's
// figures this way, so the figures themselves are tabled in the core's tests
// only.
QString FiguresMismatch(QWidget& window, const WindowFigures& figures);

#define VERIFY_FIGURES_SHOWN(window, figures)                                                      \
    do {                                                                                           \
        const QString figuresMismatch = FiguresMismatch((window), (figures));                      \
        QVERIFY2(figuresMismatch.isEmpty(), qPrintable(figuresMismatch));                          \
    } while (false)
