// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A 3-D panel with a caption drawn over a fill bar; the bar fills the given
// percentage (0 to 100) of the panel from the left.
class ProgressPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    void setPercent(int percent); // clamped to 0..100
    int percent() const { return m_percent; }
    void setFillColour(const QColor& colour); // default dark blue
    QColor fillColour() const { return m_fillColour; }
    void setTextColour(const QColor& colour);
    void setBackgroundColour(const QColor& colour);

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    int m_percent = 0;
    QColor m_fillColour;
    QColor m_textColour;
    QColor m_backgroundColour;
};
