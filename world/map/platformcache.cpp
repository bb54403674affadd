/*
 * Reads platform records from the tile resources into a fixed set of entries and reuses the least
 * recently fetched one when a new record is needed. A metatile's stack slot holds either a
 * platform number or, with cacheFlag set, the index of the entry holding that platform.
 * fetchPlatform keeps slot and entry pointing at each other, and both sides must change together.
 * initPlatformCache has to run before the first fetch, which takes its entry from the list.
 */
#include "world/map/platformcache.h"

#include "core/errors/errors.h"
#include "core/memory/lists.h"
#include "core/resources/resources.h"
#include "world/map/tile.h"
#include "world/map/tileresources.h"

namespace {

struct PlatformCacheEntry {
    // Must stay the first member, because entryOf casts a node's address straight to its entry.
    ListNode node;  // in the cache list
    int16_t platformNum;
    int16_t layerNum;
    MetaTileID metaID;  // NoMetaTile while the entry holds nothing
    Platform pl;
};

PlatformCacheEntry platformCache[platformCacheSize];
// Least recently used first.
LinkedList cacheList;

PlatformCacheEntry* entryOf(ListNode* node) {
    return reinterpret_cast<PlatformCacheEntry*>(node);
}

}  // namespace

void initPlatformCache() {
    // Emptied first, so that a repeated call does not link nodes that are still in the list.
    cacheList.clear();
    for (PlatformCacheEntry& pce : platformCache) {
        pce.metaID = NoMetaTile;
        pce.platformNum = -1;
        pce.layerNum = 0;
        cacheList.addTail(&pce.node);
    }
}

// Compares addresses, not contents, so a copy of a cached platform gives -1.
int16_t platformCacheIndex(const Platform* platform) {
    for (int16_t i = 0; i < platformCacheSize; i++)
        if (&platformCache[i].pl == platform)
            return i;
    return -1;
}

Platform* MetaTile::fetchPlatform(int16_t mapNum, int16_t layer) {
    VERIFY_TEXT(layer >= 0, "layer >= 0");
    VERIFY_TEXT(this >= mapList[mapNum].metaTiles() &&
                    this < &mapList[mapNum].metaTiles()[mapList[mapNum].metaCount],
                "this >= *mapList[ mapNum ].metaList && this < &( *mapList[ mapNum ].metaList "
                ")[ mapList[ mapNum ].metaCount ]");
    const uint16_t plIndex = stack[layer];
    // Tested before cacheFlag, so that the empty marker is not taken for a cache index.
    if (plIndex == kEmptyLayer)
        return nullptr;

    if (plIndex & cacheFlag) {
        const int16_t cacheIndex = plIndex & ~cacheFlag;
        VERIFY_TEXT(cacheIndex < platformCacheSize, "plIndex < platformCacheSize");
        PlatformCacheEntry* pce = &platformCache[cacheIndex];
        VERIFY_TEXT(pce->platformNum >= 0, "pce->platformNum >= 0");
        VERIFY_TEXT(pce->metaID != NoMetaTile, "pce->metaID != NoMetaTile");
        VERIFY_TEXT(pce->metaID == thisID(mapNum), "pce->metaID == thisID( mapNum )");
        // Moving a hit to the tail keeps the head the least recently used entry.
        ListNode::remove(&pce->node);
        cacheList.addTail(&pce->node);
        return &pce->pl;
    }

    // Reuse overwrites the record in place, so a pointer returned earlier for this entry now shows
    // another platform.
    PlatformCacheEntry* pce = entryOf(cacheList.removeHead());
    cacheList.addTail(&pce->node);
    const int16_t cacheIndex = static_cast<int16_t>(pce - platformCache);
    VERIFY_TEXT(cacheIndex < platformCacheSize, "cacheIndex < platformCacheSize");
    VERIFY_TEXT(cacheIndex >= 0, "cacheIndex >= 0");
    if (pce->metaID != NoMetaTile) {
        MetaTile* oldMeta = metaTileAddress(pce->metaID);
        VERIFY_TEXT(pce->layerNum < maxPlatforms, "pce->layerNum < maxPlatforms");
        VERIFY_TEXT(oldMeta->stack[pce->layerNum] == (cacheFlag | cacheIndex),
                    "oldMeta->stack[ pce->layerNum ] == (cacheFlag | cacheIndex)");
        // Gives the evicted slot its platform number back; otherwise it would lead to an entry
        // holding another platform. If entry 5 held platform 12, the slot goes from cacheFlag | 5
        // to 12.
        oldMeta->stack[pce->layerNum] = static_cast<uint16_t>(pce->platformNum);
    }
    pce->platformNum = static_cast<int16_t>(plIndex);
    pce->layerNum = layer;
    pce->metaID = thisID(mapNum);
    stack[layer] = cacheFlag | static_cast<uint16_t>(cacheIndex);

    // The whole record must lie in the resource, not only its start: the
    // read does not stop at the resource's end.
    const RES_ID platformID = tileResId('P', 'L', 'T', mapNum);
    // Platform 3 needs room for four whole records.
    VERIFY_TEXT(int64_t(plIndex + 1) * int64_t(sizeof(Platform)) <= tileResourceSize(platformID),
                "plIndex * sizeof( Platform ) < tileRes->size(platformID + "
                "RES_ID(0,0,0,mapNum) )");
    if (!tileRes->seek(platformID) ||
        !tileRes->skip(static_cast<int32_t>(plIndex * sizeof(Platform))))
        throw EngineError("Unable to read Platform %d of map %d.\n", plIndex, mapNum);
    tileRes->read(&pce->pl, sizeof(Platform));
    tileRes->finishRead();
    return &pce->pl;
}
