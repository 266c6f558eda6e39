// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

// Shows a picture, stretched to the control or drawn at its own size in the
// top-left corner; a click emits clicked(). An SVG file is drawn as a vector
// picture, sharp at any size.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr);
    ~PictureControl() override;

    void setPicture(const QPixmap& picture);
    QPixmap picture() const; // an SVG rendered at the control's size
    // Loads a picture file (PNG, BMP, JPEG, SVG, also from resources);
    // false when it cannot be read, leaving the control empty.
    bool setPictureFile(const QString& path);
    bool hasPicture() const;
    void clearPicture();
    void setStretch(bool stretch); // default true
    bool stretch() const { return m_stretch; }

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The SVG drawn at the size it is shown, kept until that size changes:
    // rendering the vector picture on every paint made each repaint of the
    // main window (every menu closed over it) redraw the logo's paths.
    const QPixmap& RenderedSvg(const QSize& size, qreal pixelRatio);

    QPixmap m_picture;
    QPixmap m_rendered;
    std::unique_ptr<QSvgRenderer> m_svg;
    bool m_stretch = true;
};
