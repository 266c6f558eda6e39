#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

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
