#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QWidget>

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

// Gives a label one of a window's fixed text colours (a loss, or any other
// value).
inline void SetTextColour(QLabel* label, QRgb colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(palette);
}
