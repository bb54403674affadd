// A point of the world as the saved chunks hold it: u, v and z, 16 bits
// signed each.
#pragma once

#include "core/files/chunkio.h"
#include "objects/store/objects.h"

inline void describe(ChunkIO& io, TilePoint& p) {
    p.u = io.value(p.u);
    p.v = io.value(p.v);
    p.z = io.value(p.z);
}
