// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "widgets/window_placement.h"

namespace {

const char* const ScrollAreaName = "ScreenFitScroll";

bool IsFixedSize(const QWidget& window) {
    return window.minimumSize() == window.maximumSize() && !window.minimumSize().isEmpty();
}

bool Fits(const QSize& size, const QSize& room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

// The window's controls, laid out or placed by hand, move into a widget of
// the designed size that a scroll area shows; the window holds only that.
void ScrollContent(QWidget& window, const QSize& room) {
    const QSize designed = window.size();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ScreenFitContent"));
    content->setBackgroundRole(window.backgroundRole());
    content->setAutoFillBackground(true);
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (QLayout* layout = window.layout())
        content->setLayout(layout); // takes the widgets it lays out along
    for (QWidget* child : children) {
        if (child->isWindow() || child->parentWidget() != &window)
            continue;
        const bool hidden = child->isHidden();
        const QPoint place = child->pos();
        child->setParent(content);
        child->move(place);
        child->setVisible(!hidden);
    }
    content->setFixedSize(designed);

    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(QString::fromLatin1(ScrollAreaName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    scroll->setWidget(content);

    // Room for a scroll bar where the other direction needs one.
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    QSize size = designed;
    bool across = size.width() > room.width();
    bool down = size.height() > room.height();
    if (across)
        size.rheight() += bar;
    if (down)
        size.rwidth() += bar;
    if (!across && size.width() > room.width())
        size.rheight() += bar;
    if (!down && size.height() > room.height())
        size.rwidth() += bar;

    auto* frame = new QVBoxLayout(&window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(scroll);
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.setFixedSize(size.boundedTo(room));
}

} // namespace

QMargins ExpectedFrameMargins(const QWidget& window) {
    // Nothing framed yet: a title bar and thin borders in the window
    // manager's own pixels, which a scale factor does not enlarge.
    const qreal ratio = std::max<qreal>(1.0, window.devicePixelRatioF());
    const auto logical = [ratio](int pixels) {
        return static_cast<int>(std::ceil(pixels / ratio));
    };
    QMargins expected(logical(6), logical(36), logical(6), logical(6));
    // A window framed already tells; a maximised one has lost its borders,
    // and only its title bar counts.
    QMargins known;
    int titleBar = 0;
    for (const QWindow* shown : QGuiApplication::topLevelWindows()) {
        const QMargins margins = shown->isVisible() ? shown->frameMargins() : QMargins();
        if (margins.isNull())
            continue;
        if (shown->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            titleBar = std::max(titleBar, margins.top());
            continue;
        }
        known = QMargins(
            std::max(known.left(), margins.left()), std::max(known.top(), margins.top()),
            std::max(known.right(), margins.right()), std::max(known.bottom(), margins.bottom()));
    }
    if (!known.isNull())
        return known;
    if (titleBar > 0)
        expected.setTop(std::max(titleBar, expected.top()));
    return expected;
}

QRect ContentRoomOf(const QWidget& window) {
    return ScreenAreaOf(window).marginsRemoved(ExpectedFrameMargins(window));
}

bool ScrollsToFit(const QWidget& window) {
    return window.findChild<QScrollArea*>(QString::fromLatin1(ScrollAreaName),
                                          Qt::FindDirectChildrenOnly) != nullptr;
}

void FitOnScreen(QWidget& window) {
    if (!window.isWindow())
        return;
    const QRect area = ScreenAreaOf(window);
    const QMargins frame = ExpectedFrameMargins(window);
    const QSize room = area.marginsRemoved(frame).size();
    if (room.isEmpty() || window.isMaximized() || window.isFullScreen())
        return;
    // The size it would show at: the one given, else its layout's.
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();

    if (IsFixedSize(window)) {
        if (!Fits(window.size(), room) && !ScrollsToFit(window))
            ScrollContent(window, room);
    } else {
        const QSize minimum = window.minimumSize();
        if (!Fits(minimum, room))
            window.setMinimumSize(minimum.boundedTo(room));
        if (!Fits(window.size(), room))
            window.resize(window.size().boundedTo(room));
    }

    // A window placed by its load step is moved into the area, frame and
    // all; one left to the system is placed by it.
    if (!window.testAttribute(Qt::WA_Moved))
        return;
    const QSize outer = window.size().grownBy(frame);
    const auto within = [](int at, int first, int length, int span) {
        return std::max(first, std::min(at, first + span - length));
    };
    const QPoint place(within(window.x(), area.left(), outer.width(), area.width()),
                       within(window.y(), area.top(), outer.height(), area.height()));
    if (place != window.pos())
        window.move(place);
}
