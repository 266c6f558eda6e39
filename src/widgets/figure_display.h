// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/window_figures.h"

class QWidget;

// Shows figures worked out by the core in a window: each named control (a
// label, an entry field or a caption panel) gets its text and colour, and
// the window its caption when one is given. A name with no such control in
// the window is a programming error and stops a debug build.
void ShowFigures(QWidget& window, const WindowFigures& figures);
