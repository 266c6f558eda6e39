#include "platform/scroll_bar_3d.h"

ScrollBar3D::ScrollBar3D(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}
