// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>

// What a window shows, worked out without the window: the text of each
// control, keyed by the control's name, and which figures take the loss
// colour. A window shows it in one step (ShowFigures in
// widgets/figure_display.h) and a test compares it as one value. Controls
// that are not named keep what they show.
struct WindowFigures {
    // The window's caption; empty leaves it as it is.
    QString caption;
    // Control name -> text; an empty text empties the control.
    QMap<QString, QString> texts;
    // Control name -> true for the loss colour, false for the normal one.
    QMap<QString, bool> lossColour;

    QString text(const QString& control) const { return texts.value(control); }
    bool operator==(const WindowFigures&) const = default;
};
