// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

// The screen area a window of the program is placed in.
inline QRect ScreenAreaOf(const QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Centres a window on its screen: left = (screen width - width) / 2, and the
// top likewise.
inline void CentreOnScreen(QWidget& window) {
    const QRect area = ScreenAreaOf(window);
    window.move(area.left() + (area.width() - window.width()) / 2,
                area.top() + (area.height() - window.height()) / 2);
}

// The frame of a fixed-size dialog: a caption with the system menu and a
// close button, and no maximise or minimise button, which could only do
// nothing. Set in the constructor, before the window is first shown.
inline void SetFixedDialogFlags(QWidget& window) {
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
}

// The two fixed text colours of figures: a loss, and any other value.
namespace TextColours {
inline constexpr QRgb Loss = qRgb(0xC0, 0x00, 0x00);
inline constexpr QRgb Normal = qRgb(0x00, 0x00, 0x00);
} // namespace TextColours

inline void SetTextColour(QWidget* widget, QRgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    widget->setPalette(palette);
}

// Figures that show a loss in the loss colour, others in the normal one.
inline void SetLossColour(std::initializer_list<QWidget*> widgets, bool loss) {
    for (QWidget* widget : widgets)
        SetTextColour(widget, loss ? TextColours::Loss : TextColours::Normal);
}

// Colours as the settings file keeps them: 0x00BBGGRR.
inline QColor FromWindowsColour(quint32 colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}
inline quint32 ToWindowsColour(const QColor& colour) {
    return static_cast<quint32>(colour.red()) | (static_cast<quint32>(colour.green()) << 8) |
           (static_cast<quint32>(colour.blue()) << 16);
}

// Fills a widget's background with one colour (panels, bars, whole windows).
inline void SetBackground(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// Lays a window out once and keeps it at that size while it is open, so
// texts that change later (a weekday, a caption, a result, a button that
// hides) never make it grow or shrink. Called when its load step has set it
// up; its controls reserve room for the widest of those texts beforehand.
inline void KeepSizeWhileOpen(QWidget& window) {
    QLayout* layout = window.layout();
    if (layout) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->activate();
    }
    window.adjustSize();
    const QSize size = window.size();
    if (layout)
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    window.setFixedSize(size);
}

// A label whose text changes keeps room for the widest of its texts, so the
// layout around it does not move when the text does.
inline void ReserveWidthFor(QLabel* label, const QStringList& texts) {
    const QString current = label->text();
    int widest = label->minimumWidth();
    for (const QString& text : texts) {
        label->setText(text);
        widest = std::max(widest, label->sizeHint().width());
    }
    label->setText(current);
    label->setMinimumWidth(widest);
}
