// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>

#include "utilities/graphic_demo_figures.h"

class Platform;
struct ProgramState;

// The graphic demo: a kaleidoscope of bouncing lines over the whole screen.
// A mouse press or a key closes it; a new size starts a new picture.
class GraphicDemoWindow : public QDialog {
    Q_OBJECT

public:
    GraphicDemoWindow(ProgramState& state, Platform& platform, QWidget* parent = nullptr);
    ~GraphicDemoWindow() override;

    bool Load();
    // One step of the animation (the timer's tick).
    void Tick();
    const Kaleidoscope& Picture() const { return m_picture; }
    const QImage& Canvas() const { return m_canvas; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Restart();

    Platform& m_platform;
    Kaleidoscope m_picture;
    QImage m_canvas;
    QTimer m_timer1;
};
