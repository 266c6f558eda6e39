// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_colour_figures.h"

// Words the screen colour setting, testing its two special values first, and scales a random
// number to a colour.
QString ScreenColourStatus(qint32 screenColour) {
    if (screenColour == RandomScreenColour)
        return QStringLiteral("Currently Screen Color is Set To Random");
    if (screenColour == DefaultScreenColourSetting)
        return QStringLiteral("Currently Screen Color is Defaulted to Cyan");
    return QStringLiteral("Screen Color is Constant as Shown");
}

quint32 RandomColourOf(double random) {
    // The fraction is cut off: 0 gives 1, 0.5 gives 8388601.
    return static_cast<quint32>(random * 16'777'200.0) + 1;
}
