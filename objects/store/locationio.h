// Points in saved chunks that are no places of a world (a velocity, a step,
// a sector box): u, v and z as 16-bit words. A place of a world is read
// through `ChunkIO::place`, which checks it against its world's map.
#pragma once

#include "core/files/chunkio.h"
#include "objects/store/objects.h"

// The records are packed, so each field goes by value.
inline void describeVector(ChunkIO& io, TilePoint& p) {
    p.u = io.value(p.u);
    p.v = io.value(p.v);
    p.z = io.value(p.z);
}
