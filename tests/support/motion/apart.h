// How far apart two places are on the ground, as the game's quick distance
// reckons it, whatever their heights: what the walk tests judge by.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"
#include "world/map/tilegeometry.h"

inline int16_t apart(const TilePoint& a, const TilePoint& b) {
    const TilePoint d = a - b;
    return quickDistance2D({d.u, d.v});
}
