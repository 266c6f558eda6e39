// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The main window's colour as settings record 2 keeps it (ScreenColour):
// -1 a random colour at every start, -2 the default cyan, anything else a
// fixed colour 0x00BBGGRR.

inline constexpr qint32 RandomScreenColour = -1;
inline constexpr qint32 DefaultScreenColourSetting = -2;

// What the colour window says of the setting.
QString ScreenColourStatus(qint32 screenColour);
// A random colour of the kind the program picks: 1 to 16,777,200.
quint32 RandomColourOf(double random);
