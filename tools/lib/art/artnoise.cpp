/*
 * Fills three lattices with random values once, then reads noise from them. The constructor seeds
 * the generator and fills the plane, the volume and the dither table in that order, so changing
 * the order or the sizes changes the pictures made from a given seed. Afterwards the lattices are
 * only read: tiled and solid blend neighbouring values, while cell and dither return single ones.
 */
#include "tools/lib/art/artnoise.h"

#include "core/random.h"

namespace {

float unit() {
    return float(qzv2::rand()) / float(qzv2::kRandMax);
}

// The slope is zero at 0 and 1, so neighbouring cells meet without a visible crease. For example,
// 0.25 becomes 0.156.
float smooth(float t) {
    return t * t * (3 - 2 * t);
}

// In C++ the remainder of a negative number is not positive, so n is added back: wrap(-1, 32)
// gives 31.
int wrap(int i, int n) {
    return ((i % n) + n) % n;
}

}  // namespace

ArtNoise::ArtNoise(uint32_t seed) {
    qzv2::srand(seed);
    for (float& value : plane_)
        value = unit();
    for (float& value : volume_)
        value = unit();
    for (float& value : dither_)
        value = unit() - 0.5f;
}

float ArtNoise::tiled(float u, float v, int cellsU, int cellsV) const {
    const float x = u * float(cellsU) / 16, y = v * float(cellsV) / 16;
    const float fx = std::floor(x), fy = std::floor(y);
    const int i = int(fx), j = int(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    // Each lattice size reads its own part of the plane.
    const auto at = [&](int a, int b) {
        // The inner wrap makes the noise repeat after a tile: with 4 cells, column 4 reads the
        // same value as column 0. The outer wrap keeps the shifted index inside the plane.
        return plane_[wrap(wrap(a, cellsU) + 7 * cellsV, kPlane) * kPlane +
                      wrap(wrap(b, cellsV) + 3 * cellsU, kPlane)];
    };
    const float top = at(i, j) + (at(i + 1, j) - at(i, j)) * tx;
    const float bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * tx;
    return top + (bottom - top) * ty;
}

float ArtNoise::cell(int i, int j) const {
    return plane_[wrap(i, kPlane) * kPlane + wrap(j, kPlane)];
}

float ArtNoise::solid(Vec3 p, float size) const {
    const float x = p.u / size, y = p.v / size, z = p.z / size;
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int i = int(fx), j = int(fy), k = int(fz);
    const float tx = smooth(x - fx), ty = smooth(y - fy), tz = smooth(z - fz);
    const auto at = [&](int a, int b, int c) {
        return volume_[(wrap(a, kVolume) * kVolume + wrap(b, kVolume)) * kVolume +
                       wrap(c, kVolume)];
    };
    const auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const auto plane = [&](int c) {
        return lerp(lerp(at(i, j, c), at(i + 1, j, c), tx),
                    lerp(at(i, j + 1, c), at(i + 1, j + 1, c), tx), ty);
    };
    return lerp(plane(k), plane(k + 1), tz);
}

float ArtNoise::dither(int x, int y) const {
    return dither_[wrap(y, 256) * 64 + wrap(x, 64)];
}
