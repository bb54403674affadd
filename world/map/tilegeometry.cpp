/*
 * Sorts vectors into directions, estimates distances and heights, and converts between ground and
 * picture positions, using shifts, products and comparisons instead of roots. The functions keep
 * no state and need no order of calls. The point forms reduce to a vector first: directionToward
 * ends in vectorDirection, and both distance2D forms in quickDistance2D.
 */
#include "world/map/tilegeometry.h"

#include <cstdlib>

int16_t vectorDirection(const TilePoint& vector) {
    const int16_t u = vector.u;
    const int16_t v = vector.v;
    const auto a = int16_t(2 * u);
    const auto b = int16_t(2 * v);
    // The tests halve the plane, quarter it, then pick one of two directions; the borders are the
    // lines where one component is twice the other. For (10, 0), b is not above u, v exceeds -20
    // and u exceeds 0, giving 7.
    if (b > u) {
        if (v > -a)
            return a < v ? 1 : 0;
        return u <= -b ? 3 : 2;
    }
    if (v > -a)
        return u > -b ? 7 : 6;
    return a >= v ? 5 : 4;
}

int16_t interpolatedTileHeight(TileCoords inside, const uint8_t corners[4]) {
    // A level tile skips the sum, so it may stand higher than 127: four corners of 200 would make
    // 51200 and wrap.
    if (corners[0] == corners[1] && corners[1] == corners[2] && corners[2] == corners[3])
        return corners[0];
    const int u = inside.u;
    const int v = inside.v;
    const auto sum = int16_t((corners[0] * (16 - u) + corners[1] * u) * (16 - v) +
                             (corners[3] * (16 - u) + corners[2] * u) * v);
    return int16_t(sum >> 8);
}

int16_t quickDistance2D(TileCoords vector) {
    const int16_t a = int16_t(std::abs(vector.u));
    const int16_t b = int16_t(std::abs(vector.v));
    return a > b ? int16_t(a + (b >> 1)) : int16_t(b + (a >> 1));
}

uint8_t directionToward(const GameObject* from, const TilePoint& to) {
    return uint8_t(vectorDirection(to - from->getLocation()));
}

int16_t distance2D(const TilePoint& vector) {
    return quickDistance2D({vector.u, vector.v});
}

int16_t distance2D(const TilePoint& a, const TilePoint& b) {
    return distance2D(a - b);
}

bool sameTile(const TilePoint& a, const TilePoint& b) {
    return (a.u >> kTileShift) == (b.u >> kTileShift) && (a.v >> kTileShift) == (b.v >> kTileShift);
}

int32_t quickMagnitude32(int32_t u, int32_t v) {
    const int32_t a = std::abs(u);
    const int32_t b = std::abs(v);
    return a > b ? a + (b >> 1) : b + (a >> 1);
}

int16_t quickMagnitude(const TilePoint& vector) {
    const int u = std::abs(vector.u);
    const int v = std::abs(vector.v);
    const int z = std::abs(vector.z);
    if (z > u && z > v)
        return int16_t(z + (u + v) / 2);
    return u > v ? int16_t(u + (v + z) / 2) : int16_t(v + (u + z) / 2);
}

int16_t lineDistance(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    auto du = int16_t(b.u - a.u), dv = int16_t(b.v - a.v);
    auto pu = int16_t(p.u - a.u), pv = int16_t(p.v - a.v);
    // Mirroring both vectors makes du and dv non-negative, so one box test and one slope formula
    // serve every orientation.
    if (du < 0) {
        du = int16_t(-du);
        pu = int16_t(-pu);
    }
    if (dv < 0) {
        dv = int16_t(-dv);
        pv = int16_t(-pv);
    }
    if (pu < -64 || pu > du + 64 || pv < -64 || pv > dv + 64)
        return 0x7fff;
    int32_t offset;
    // The gap is measured along the shorter axis, not at right angles: for a (0,0), b (100,50) and
    // p (40,30) it is 30 - 40 * 50 / 100 = 10.
    if (du != 0 && dv != 0)
        offset = du > dv ? pv - int32_t(pu) * dv / du : pu - int32_t(pv) * du / dv;
    else
        offset = du != 0 ? pv : pu;
    return int16_t(std::abs(offset));
}

Point16 projectToView(const TilePoint& point, int32_t pictureHeight, int32_t scrollX,
                      int32_t scrollY) {
    return {int16_t(pictureHeight + 2 * point.u - 2 * point.v - scrollX),
            int16_t(pictureHeight - scrollY - point.u - point.v - point.z)};
}

TilePoint pictureToGround(int32_t x, int32_t y, int32_t pictureHeight) {
    // With height 256, picture point (288, 240) gives u = (272 - 240) >> 1 = 16 and v = (16 - 16)
    // >> 1 = 0.
    return {int16_t((((x + pictureHeight) >> 1) - y) >> 1),
            int16_t(((pictureHeight - y) - ((x - pictureHeight) >> 1)) >> 1), 0};
}
