#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

#include "platform/button_3d.h"
#include "platform/twips.h"

// Small builders for the controls every window of the program lays out: a
// caption beside a value, a value label the window fills in, a command
// button. Each named control carries its name as objectName, so tests and
// handlers find it by the name the window was designed with.

inline QLabel* CaptionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A result label: a sunken panel whose text the window sets. Plain text, so
// a name or comment holding "<" shows as typed.
inline QLabel* ValueLabel(const char* name, QWidget* parent, int minimumWidthTwips,
                          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment);
    label->setMinimumWidth(TwipsToPixels(minimumWidthTwips));
    return label;
}

// A command button that acts only when clicked or its key is pressed: Enter
// in an entry field confirms the field, never the window's default button.
inline Button3D* CommandButton(const char* name, const QString& caption, QWidget* parent,
                               int minimumWidthTwips = 0) {
    auto* button = new Button3D(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    if (minimumWidthTwips > 0)
        button->setMinimumWidth(TwipsToPixels(minimumWidthTwips));
    return button;
}
