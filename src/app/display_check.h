// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether the windowed program can show its windows, told before the window
// system is started: without a display Qt's window-system plugins abort the
// process, with a hint about reinstalling that helps nobody.
//
// qpaPlatform is $QT_QPA_PLATFORM ("offscreen", "xcb", "wayland;xcb", ...),
// display and waylandDisplay are $DISPLAY and $WAYLAND_DISPLAY. Only the X11
// and Wayland platforms need one of the two; any other platform the user
// names explicitly is left to Qt. Returns an empty text when a display can
// be used, else the reason, e.g. "no display (DISPLAY and WAYLAND_DISPLAY are
// empty); start it on a virtual one with: xvfb-run -a tallyport".
QString MissingDisplayReason(const QString& qpaPlatform, const QString& display,
                             const QString& waylandDisplay);

// The same with the process's environment.
QString MissingDisplayReason();
