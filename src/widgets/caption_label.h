// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

// A plain label that remembers the sizes it asked for. A window lays out
// the same captions (and often the same values) every time it opens, and a
// label works out its size by laying its text out three times, which is most
// of what laying out a record window costs; the sizes are the label's own,
// kept for every label of the same text, font, frame and alignment.
class CaptionTextLabel : public QLabel {
public:
    explicit CaptionTextLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit CaptionTextLabel(const QString& text, QWidget* parent = nullptr)
        : QLabel(text, parent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    struct Hints {
        QSize size;
        QSize minimum;
    };
    Hints CachedHints() const;
};
