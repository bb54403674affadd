// Points and locations in saved chunks: u, v and z as 16-bit words, a
// location's context id after them.
#pragma once

#include "core/files/chunkio.h"
#include "objects/store/objects.h"

// The records are packed, so each field goes by value.
inline void describe(ChunkIO& io, TilePoint& p) {
    p.u = io.value(p.u);
    p.v = io.value(p.v);
    p.z = io.value(p.z);
}

inline void describe(ChunkIO& io, Location& loc) {
    describe(io, static_cast<TilePoint&>(loc));
    loc.context = io.value(loc.context);
}
