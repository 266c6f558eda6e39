// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// A progress gauge: a bar filled in proportion to value between minimum and
// maximum, over an optional face picture. The value is kept within the range.
class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget* parent = nullptr);

    void setMinimum(int minimum);
    int minimum() const { return m_minimum; }
    void setMaximum(int maximum);
    int maximum() const { return m_maximum; }
    void setRange(int minimum, int maximum);
    void setValue(int value);
    int value() const { return m_value; }
    // The filled share, 0 to 100.
    int percent() const;
    void setFillColour(const QColor& colour);
    QColor fillColour() const { return m_fillColour; }
    void setFaceImage(const QPixmap& face);
    void setOrientation(Qt::Orientation orientation); // default horizontal

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    QColor m_fillColour;
    QPixmap m_face;
    Qt::Orientation m_orientation = Qt::Horizontal;
};
