// The world's geometry: positions in units (16 a tile, 128 a metatile, 512 a
// sector), the isometric projection of the map view, the eight directions and
// the cheap distance estimates that stand in for square roots. Plain 16-bit
// value arithmetic, wrapping as the 16-bit machine did; nothing allocates.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "objects/store/objects.h"

constexpr int kTileShift = 4;      // units to tiles
constexpr int kMetaTileShift = 7;  // units to metatiles
constexpr int16_t kTileUnits = 16;
constexpr int16_t kMetaTileUnits = 128;

// A 2-D position: tile, metatile or sector coordinates, or a place inside a
// tile or a platform.
struct TileCoords {
    int16_t u, v;
    bool operator==(const TileCoords&) const = default;
};

// A box of two points. Walks over it run from min up to but not including
// max in u and in v; the z members are carried but never walked.
struct TileRegion {
    TilePoint min, max;
};

// Component-wise arithmetic on 16-bit values. Division truncates toward
// zero; the right shift is arithmetic, as between units, tiles and metatiles.
constexpr TilePoint operator+(const TilePoint& a, const TilePoint& b) {
    return {int16_t(a.u + b.u), int16_t(a.v + b.v), int16_t(a.z + b.z)};
}
constexpr TilePoint operator-(const TilePoint& a, const TilePoint& b) {
    return {int16_t(a.u - b.u), int16_t(a.v - b.v), int16_t(a.z - b.z)};
}
constexpr TilePoint operator*(const TilePoint& a, int16_t factor) {
    return {int16_t(a.u * factor), int16_t(a.v * factor), int16_t(a.z * factor)};
}
constexpr TilePoint operator/(const TilePoint& a, int16_t divisor) {
    return {int16_t(a.u / divisor), int16_t(a.v / divisor), int16_t(a.z / divisor)};
}
// Component-wise extremes, each component chosen on its own and compared as
// signed values, so the result need not be one of the points: the search box
// of an area with three or four corners.
constexpr TilePoint maxOf3(const TilePoint& a, const TilePoint& b, const TilePoint& c) {
    auto most = [](int16_t x, int16_t y, int16_t z) {
        return x > y ? (x > z ? x : z) : (y > z ? y : z);
    };
    return {most(a.u, b.u, c.u), most(a.v, b.v, c.v), most(a.z, b.z, c.z)};
}
constexpr TilePoint minOf3(const TilePoint& a, const TilePoint& b, const TilePoint& c) {
    auto least = [](int16_t x, int16_t y, int16_t z) {
        return x < y ? (x < z ? x : z) : (y < z ? y : z);
    };
    return {least(a.u, b.u, c.u), least(a.v, b.v, c.v), least(a.z, b.z, c.z)};
}
constexpr TilePoint maxOf4(const TilePoint& a, const TilePoint& b, const TilePoint& c,
                           const TilePoint& d) {
    return maxOf3(maxOf3(a, b, c), d, d);
}
constexpr TilePoint minOf4(const TilePoint& a, const TilePoint& b, const TilePoint& c,
                           const TilePoint& d) {
    return minOf3(minOf3(a, b, c), d, d);
}
constexpr TilePoint operator<<(const TilePoint& a, int n) {
    return {int16_t(a.u * (1 << n)), int16_t(a.v * (1 << n)), int16_t(a.z * (1 << n))};
}
constexpr TilePoint operator>>(const TilePoint& a, int n) {
    return {int16_t(a.u >> n), int16_t(a.v >> n), int16_t(a.z >> n)};
}

// The direction 0 to 7 of a vector of u and v, counter-clockwise on the
// screen from straight up: 0 +u+v, 1 +v, 2 -u+v, 3 -u, 4 -u-v, 5 -v, 6 +u-v,
// 7 +u. Decided by the 2:1 ratio of the components; the zero vector gives 5.
int16_t vectorDirection(const TilePoint& vector);
// The direction from an object's place to a point.
uint8_t directionToward(const GameObject* from, const TilePoint& to);

// The height at a place inside a tile (0 to 15 in u and v) from the heights
// of its corners (0,0), (16,0), (16,16) and (0,16). The sum is held in 16
// bits, so the corners of a sloped tile range 0 to 127.
int16_t interpolatedTileHeight(TileCoords inside, const uint8_t corners[4]);

// Length estimates: the larger component plus half of the others.
int16_t quickDistance2D(TileCoords vector);
// The estimate in u and v alone, the height left out: of a vector, and of
// the way between two points.
int16_t distance2D(const TilePoint& vector);
int16_t distance2D(const TilePoint& a, const TilePoint& b);
int32_t quickMagnitude32(int32_t u, int32_t v);
// Whether two places lie in one tile, in u and v.
bool sameTile(const TilePoint& a, const TilePoint& b);
int16_t quickMagnitude(const TilePoint& vector);

// How far p lies from the segment from a to b, in u and v; 32767 when p lies
// more than 64 units outside the segment's box.
int16_t lineDistance(const TilePoint& p, const TilePoint& a, const TilePoint& b);

// The isometric projection of a map whose picture is `pictureHeight` pixels
// high (256 a metatile of the map's size), scrolled by (scrollX, scrollY):
// +u runs right and up, +v left and up, +z straight up; the origin corner
// lies at (pictureHeight, pictureHeight) before the scroll.
Point16 projectToView(const TilePoint& point, int32_t pictureHeight, int32_t scrollX,
                      int32_t scrollY);
// The inverse at height 0: a point of the map's picture to the place on the
// ground under it.
TilePoint pictureToGround(int32_t x, int32_t y, int32_t pictureHeight);
