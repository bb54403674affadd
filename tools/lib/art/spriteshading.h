// How the sprite generators light and shade: light from the upper left and
// in front, as the tiles are lit, turned into one of the eight shades of a
// colour-table ramp.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The light on a surface of normal (nx, ny, nz): x to the right, y down the
// picture, z toward the viewer. 0 dark to 1 lit.
inline double spriteLight(double nx, double ny, double nz) {
    const double lx = -0.5, ly = -0.6, lz = 0.62;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const double light = (nx * lx + ny * ly + nz * lz) / (length > 0 ? length : 1);
    return std::clamp(0.15 + 0.85 * light, 0.0, 1.0);
}

// The pixel value of a light in the shades of colour-table ramp `ramp`:
// 16 + 8 * ramp + shade.
inline uint8_t spriteShade(int ramp, double light) {
    constexpr int kShades = 8;
    return uint8_t(16 + kShades * ramp + std::clamp(int(light * kShades), 0, kShades - 1));
}
