// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPushButton>

class QShortcut;

// A command button with the classic 3-D look: a raised bevel that sinks while
// pressed, the caption (with its "&" access key) in a text colour with an
// optional shadow. Apart from the look it is a QPushButton: clicked(),
// setDefault(), setEnabled(), setVisible() work as usual. Its access key
// (Alt+letter) takes the focus before it clicks, as a mouse click does, so
// the entry field being left stores what was typed before the button acts.
// Return and keypad Enter press the button that has the focus, as Space
// does; with the focus elsewhere they are left to the window (its default
// button, or the entry field that confirms on Enter).
class Button3D : public QPushButton {
    Q_OBJECT
public:
    explicit Button3D(QWidget* parent = nullptr);
    explicit Button3D(const QString& caption, QWidget* parent = nullptr);

    void setCaption(const QString& caption) { setText(caption); }
    QString caption() const { return text(); }
    void setTextColour(const QColor& colour);
    QColor textColour() const;
    // An invalid colour (the default) draws no shadow.
    void setShadowColour(const QColor& colour);
    QColor shadowColour() const { return m_shadowColour; }
    void setFaceColour(const QColor& colour);

    // The cancel button of its window: Esc clicks it (while it is visible and
    // enabled) instead of closing the window.
    void setCancel(bool cancel);
    bool isCancel() const { return m_cancel != nullptr; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_shadowColour;
    QShortcut* m_cancel = nullptr;
};
