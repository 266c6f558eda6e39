#include "platform/scroll_bar_3d.h"

ScrollBar3D::ScrollBar3D(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    // Like the scroll bars of the classic desktop it takes the focus with Tab
    // or a click, and then the arrow, page and Home/End keys step it.
    setFocusPolicy(Qt::StrongFocus);
}
