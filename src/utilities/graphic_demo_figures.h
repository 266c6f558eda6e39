// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineF>
#include <QList>

#include <array>
#include <functional>

// The graphic demo's kaleidoscope: lines whose ends bounce between 0 and the
// bound, each drawn four times, mirrored about both axes, in a coordinate
// system from -bound to bound.

inline constexpr int DemoBound = 300;
inline constexpr int DemoStep = 5;
inline constexpr int DemoLineCount = 12;

struct DemoLine {
    int colour = 0;                   // 0..15 of the PC palette
    std::array<double, 4> ends{};     // x1, y1, x2, y2
    std::array<double, 4> velocity{}; // per tick
};

struct Kaleidoscope {
    int background = 0;
    QList<DemoLine> lines;
};

// random gives uniform numbers in [0, 1).
using DemoRandom = std::function<double()>;
// A new picture: a random background and colours, every end at 0.
Kaleidoscope StartKaleidoscope(const DemoRandom& random);
// One tick: now and then a line takes the next colour; an end at or below 0
// gets a new speed of 0 to 4 away from 0, one at or beyond the bound the
// same back towards 0; then every end moves.
void StepKaleidoscope(Kaleidoscope& picture, const DemoRandom& random);
// The line and its three mirror images.
std::array<QLineF, 4> MirroredLines(const DemoLine& line);
// The 16 colours of the PC palette as 0xRRGGBB.
quint32 PcPaletteColour(int index);
