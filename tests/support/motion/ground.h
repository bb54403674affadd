// A point on the ground of the demo village: the middle of tile (u, v) at
// the height of the terrain there for the object that would stand on it.
#pragma once

#include "objects/neighbours/world.h"
#include "objects/store/objects.h"

inline TilePoint onGround(int u, int v, GameObject* o) {
    TilePoint p{int16_t(u * 16 + 8), int16_t(v * 16 + 8), 0};
    p.z = objTileSlopeHeight(p, o);
    return p;
}
