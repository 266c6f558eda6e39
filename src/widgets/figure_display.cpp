// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/figure_display.h"

#include <QLabel>
#include <QWidget>

#include "widgets/caption_panel.h"
#include "widgets/masked_entry_field.h"
#include "widgets/window_placement.h"

namespace {

// Tries each supported type in turn. The cast must reach MaskedEntryField itself, because
// QLineEdit::setText is not virtual and a call through the base would bypass the mask handling.
void SetControlText(QWidget* control, const QString& text) {
    if (auto* field = qobject_cast<MaskedEntryField*>(control))
        field->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* panel = qobject_cast<CaptionPanel*>(control))
        panel->setCaption(text);
    else
        Q_ASSERT_X(false, "ShowFigures", "a control that shows no text");
}

} // namespace

void ShowFigures(QWidget& window, const WindowFigures& figures) {
    // An empty caption leaves the window's present title as it is.
    if (!figures.caption.isEmpty())
        window.setWindowTitle(figures.caption);
    for (auto it = figures.texts.cbegin(); it != figures.texts.cend(); ++it) {
        QWidget* control = window.findChild<QWidget*>(it.key());
        Q_ASSERT_X(control, "ShowFigures", qPrintable(it.key()));
        // Q_ASSERT_X is compiled out of release builds, so there this check is what makes an
        // unknown name skipped instead of dereferenced.
        if (control)
            SetControlText(control, it.value());
    }
    for (auto it = figures.lossColour.cbegin(); it != figures.lossColour.cend(); ++it) {
        QWidget* control = window.findChild<QWidget*>(it.key());
        Q_ASSERT_X(control, "ShowFigures", qPrintable(it.key()));
        if (control)
            SetLossColour({control}, it.value());
    }
}
