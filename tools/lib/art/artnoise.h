// The tile renderer's noise: smooth value noise from lattices filled by the
// project's seeded generator, so the same seed always gives the same
// pictures. Noise over the ground repeats every tile (16 units), so that
// tiles of one kind join without a seam.
#pragma once

#include <array>
#include <cstdint>

#include "tools/lib/art/artvec.h"

class ArtNoise {
public:
    explicit ArtNoise(uint32_t seed);

    // 0 to 1, smooth, with `cellsU` by `cellsV` lattice cells to a tile (1
    // to 32 each), repeating every 16 units.
    float tiled(float u, float v, int cellsU, int cellsV) const;
    float tiled(float u, float v, int cells) const { return tiled(u, v, cells, cells); }
    // 0 to 1: one value for lattice cell (i, j), repeating every 32 cells;
    // for textures made of pieces (slabs, boards, stones).
    float cell(int i, int j) const;
    // 0 to 1, smooth in space, lattice cells `size` units across.
    float solid(Vec3 p, float size) const;
    // -0.5 to 0.5: a value for each pixel of a picture, to dither its tones.
    float dither(int x, int y) const;

private:
    static constexpr int kPlane = 32, kVolume = 16;
    std::array<float, kPlane * kPlane> plane_;
    std::array<float, kVolume * kVolume * kVolume> volume_;
    std::array<float, 64 * 256> dither_;
};
