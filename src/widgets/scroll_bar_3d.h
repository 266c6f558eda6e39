// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>

// The vertical scroll bar of the record windows; its value is a record
// number. It is a QScrollBar: setMinimum(), setMaximum(), setValue(),
// valueChanged(int) (also when the value is set from code), with the small
// and large steps under the names the windows use. It takes the focus with
// Tab or a click; Up/Down, PgUp/PgDn and Home/End then move it.
//
// recordChanged(int) comes with every valueChanged. A window whose handler
// may ask a question connects to it: while a handler of recordChanged runs
// (a message box's own event loop included), the bar refuses every move of
// the user, so a held arrow that goes on repeating, a key or the wheel never
// starts a second move under the question. A refused move also ends the
// repeat, and so does the window losing activation to the message box, so
// the arrow is not left held once the question is answered.
class ScrollBar3D : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar3D(QWidget* parent = nullptr);

    void setSmallStep(int step) { setSingleStep(step); }
    int smallStep() const { return singleStep(); }
    void setLargeStep(int step) { setPageStep(step); }
    int largeStep() const { return pageStep(); }

    // True while a handler of recordChanged runs.
    bool handlingMove() const { return m_handling > 0; }
    // True while a held arrow or page area goes on stepping the bar.
    bool repeating() const { return repeatAction() != SliderNoAction; }

signals:
    void recordChanged(int record);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RefuseWhileHandling();
    void EndPress();

    int m_handling = 0;
};
