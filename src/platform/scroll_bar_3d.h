#pragma once

#include <QScrollBar>

// The vertical scroll bar of the record windows; its value is a record
// number. It is a QScrollBar: setMinimum(), setMaximum(), setValue(),
// valueChanged(int) (also when the value is set from code), with the small
// and large steps under the names the windows use. It takes the focus with
// Tab or a click; Up/Down, PgUp/PgDn and Home/End then move it.
class ScrollBar3D : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar3D(QWidget* parent = nullptr);

    void setSmallStep(int step) { setSingleStep(step); }
    int smallStep() const { return singleStep(); }
    void setLargeStep(int step) { setPageStep(step); }
    int largeStep() const { return pageStep(); }
};
