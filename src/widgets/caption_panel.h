// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A 3-D panel that shows a caption: a raised (or inset) bevel, a background,
// and the caption in a text colour with an optional shadow one pixel below
// and to the right. A click anywhere on it emits clicked().
class CaptionPanel : public QWidget {
    Q_OBJECT
public:
    enum class Bevel { Raised, Inset, None };

    explicit CaptionPanel(QWidget* parent = nullptr);
    explicit CaptionPanel(const QString& caption, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    void setAlignment(Qt::Alignment alignment); // default: centred
    Qt::Alignment alignment() const { return m_alignment; }
    void setTextColour(const QColor& colour);
    QColor textColour() const;
    // An invalid colour (the default) draws no shadow.
    void setShadowColour(const QColor& colour);
    QColor shadowColour() const { return m_shadowColour; }
    void setBackgroundColour(const QColor& colour);
    QColor backgroundColour() const;
    void setBevel(Bevel bevel);
    Bevel bevel() const { return m_bevel; }
    void setBevelWidth(int pixels); // default 2
    int bevelWidth() const { return m_bevelWidth; }

    // The font the caption is drawn in: the panel's own, made smaller when
    // the caption would not fit inside the bevel otherwise.
    QFont captionFont() const;

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    QRect CaptionArea() const;
    int CaptionFlags() const;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QColor m_textColour;
    QColor m_shadowColour;
    QColor m_backgroundColour;
    Bevel m_bevel = Bevel::Raised;
    int m_bevelWidth = 2;
    bool m_pressed = false;
};
