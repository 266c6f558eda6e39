// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/caption_label.h"

#include <QMovie>
#include <QPixmap>
#include <QStringList>

#include <unordered_map>

namespace {

// Enough for the captions and values of every window; a full cache starts
// again rather than growing with every value shown.
constexpr std::size_t MostKept = 4096;

} // namespace

CaptionTextLabel::Hints CaptionTextLabel::CachedHints() const {
    // A picture's size is its own: only texts are kept.
    if (!pixmap().isNull() || movie())
        return {QLabel::sizeHint(), QLabel::minimumSizeHint()};
    // The style's polish may change the font; the sizes follow it.
    ensurePolished();
    const QMargins margins = contentsMargins();
    const QString key = QStringList{text(),
                                    font().key(),
                                    QString::number(static_cast<int>(alignment())),
                                    QString::number(static_cast<int>(textFormat())),
                                    QString::number(wordWrap()),
                                    QString::number(indent()),
                                    QString::number(margin()),
                                    QString::number(frameStyle()),
                                    QString::number(frameWidth()),
                                    QStringLiteral("%1,%2,%3,%4")
                                        .arg(margins.left())
                                        .arg(margins.top())
                                        .arg(margins.right())
                                        .arg(margins.bottom())}
                            .join(QChar(0));
    static std::unordered_map<QString, Hints> kept;
    if (const auto found = kept.find(key); found != kept.end())
        return found->second;
    if (kept.size() >= MostKept)
        kept.clear();
    const Hints hints{QLabel::sizeHint(), QLabel::minimumSizeHint()};
    kept.emplace(key, hints);
    return hints;
}

QSize CaptionTextLabel::sizeHint() const {
    return CachedHints().size;
}

QSize CaptionTextLabel::minimumSizeHint() const {
    return CachedHints().minimum;
}
