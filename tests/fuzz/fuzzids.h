// For the chunks that name objects, actors and worlds by id only: the counts
// of a store of 64 objects, 8 actors and the worlds given, never read, make
// those ids valid while the object lives.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

class FuzzIds {
public:
    explicit FuzzIds(int16_t worlds) {
        objectCount = 64;
        actorCount = 8;
        worldCount = worlds;
    }
    ~FuzzIds() {
        objectCount = 0;
        actorCount = 0;
        worldCount = 0;
    }
    FuzzIds(const FuzzIds&) = delete;
    FuzzIds& operator=(const FuzzIds&) = delete;
};
