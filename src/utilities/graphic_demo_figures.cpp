// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphic_demo_figures.h"

namespace {

// Computes the kaleidoscope's figures without drawing anything: a start picture, its movement by
// one tick, the mirror images and the palette. The caller owns the picture and supplies the random
// source, so the same random numbers give the same pictures.
int RandomBelow(const DemoRandom& random, int limit) {
    return std::min(static_cast<int>(random() * limit), limit - 1);
}

} // namespace

Kaleidoscope StartKaleidoscope(const DemoRandom& random) {
    Kaleidoscope picture;
    picture.background = RandomBelow(random, 16);
    for (int i = 0; i < DemoLineCount; ++i) {
        DemoLine line;
        line.colour = RandomBelow(random, 16);
        // Every end starts at the centre, from where each takes its own
        // speed at the first tick.
        picture.lines.append(line);
    }
    return picture;
}

void StepKaleidoscope(Kaleidoscope& picture, const DemoRandom& random) {
    for (DemoLine& line : picture.lines) {
        // On average one tick in 200 changes a line's colour; 15 wraps round to 0.
        if (random() < 0.005)
            line.colour = (line.colour + 1) % 16;
        for (size_t k = 0; k < line.ends.size(); ++k) {
            // Between the edges the velocity stays as it is. An end at 298 moving by 4 reaches
            // 302, and the next tick draws it a speed of 0 to -4.
            if (line.ends[k] <= 0)
                line.velocity[k] = RandomBelow(random, DemoStep);
            else if (line.ends[k] >= DemoBound)
                line.velocity[k] = -RandomBelow(random, DemoStep);
            line.ends[k] += line.velocity[k];
        }
    }
}

std::array<QLineF, 4> MirroredLines(const DemoLine& line) {
    const auto [x1, y1, x2, y2] = line.ends;
    return {QLineF(x1, y1, x2, y2), QLineF(-x1, -y1, -x2, -y2), QLineF(-x1, y1, -x2, y2),
            QLineF(x1, -y1, x2, -y2)};
}

quint32 PcPaletteColour(int index) {
    static constexpr quint32 Palette[16] = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // The remainder of a negative index is negative in C++, so 16 is added: -1 gives 15.
    return Palette[((index % 16) + 16) % 16];
}
