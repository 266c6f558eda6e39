// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

#include <memory>

class MetafileEngine;

// A paint device that records what is painted on it as a Windows Metafile
// (the placeable kind, with its Aldus header) that word processors and
// drawing programs import: pens, solid and hatched brushes, polygons,
// polylines, rectangles, lines and text. Qt's dot patterns, which the format
// has no hatch for, become a solid mix of the colour and white; pictures
// and clipping are left out. Coordinates are the device's pixels at
// dotsPerInch, which the header states so that an importer knows the size.
//
//   MetafileDevice device(QSize(1600, 1200));
//   QPainter painter(&device);
//   ...
//   painter.end();
//   device.Bytes();
class MetafileDevice : public QPaintDevice {
public:
    explicit MetafileDevice(QSize size, int dotsPerInch = 96);
    ~MetafileDevice() override;
    MetafileDevice(const MetafileDevice&) = delete;
    MetafileDevice& operator=(const MetafileDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    // The whole file, once the painter has ended.
    QByteArray Bytes() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpi;
    std::unique_ptr<MetafileEngine> m_engine;
};
