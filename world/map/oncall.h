// A cache of numbered resources loaded on call: element i is the resource
// base + i · 2²⁴, loaded the first time it is fetched and kept locked
// until a release sweep finds that no fetch loaded it since the sweep
// before. An unlocked element keeps its data until the memory manager
// purges it, so fetching it again is cheap while the data is there.
#pragma once

#include <cstdint>
#include <memory>

#include "core/memory/rmem.h"
#include "core/resources/resfile.h"
#include "world/map/bitarray.h"

class OnCallCache {
public:
    // Loads one element, locked; null when it cannot be had.
    using Loader = RMemHandle (*)(RES_ID id, bool asynchronous);

    // Every slot empty, nothing locked or needed. Allocates from the C
    // library alone, so that an instance may be built before main.
    OnCallCache(uint16_t count, RES_ID baseID, Loader loader);

    // Element i's handle, locked by the cache: at once when it holds it
    // locked, else through the loader. A load that fails is fatal ("Memory
    // heap exhausted").
    RMemHandle fetch(int16_t i);
    // Unlocks every element that is locked but was not loaded since the
    // last sweep, then forgets what was loaded.
    void releaseUnneeded();
    // Two sweeps: afterwards nothing is locked.
    void releaseAll();

    bool isLocked(int16_t i) const { return locked.testBit(uint16_t(i)); }

private:
    BitArray locked;  // loaded, and its handle locked by the cache
    BitArray needed;  // loaded by a fetch since the last sweep
    std::unique_ptr<RMemHandle[]> handles;
    uint16_t count;
    RES_ID baseID;
    Loader loader;
};
