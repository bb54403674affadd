// The stores that the fuzz targets of the actors', motions', timers' and
// regions' chunks load into: 80 objects (10 to 19 on the ground) and three
// actors in play in a world of 4 x 4 sectors over a map of open ground with
// its active items, made once on a heap of the tools.
#pragma once

#include <cstdint>
#include <new>

#include "actors/record/actor.h"
#include "tests/support/world/tileworld.h"
#include "tools/lib/toolheap.h"

// The world's sectors along each side.
constexpr int16_t kFuzzSectors = 4;

inline void makeFuzzStores() {
    constexpr int16_t kObjects = 80;
    constexpr int16_t kSectors = kFuzzSectors;
    static ToolHeap heap{16u << 20};
    if (objectList)
        return;
    static LoadedTileWorld map{TileWorld{}};
    objectCount = kObjects;
    objectList =
        static_cast<GameObject*>(RMemAllocPtr(kObjects * sizeof(GameObject), nullptr, "o"));
    for (int16_t i = 0; i < kObjects; i++)
        new (objectList + i) GameObject();
    actorCount = 3;
    actorList = static_cast<uint8_t*>(RMemAllocPtrClear(3 * kActorRecordSize, nullptr, "a"));
    worldCount = 1;
    worldList = static_cast<GameWorld*>(RMemAllocPtr(sizeof(GameWorld), nullptr, "w"));
    GameWorld* w = new (worldList) GameWorld();
    w->sectorArraySize = kSectors;
    w->sizeU = w->sizeV = kSectors * kSectorSize;
    w->mapNum = 0;
    w->sectors = RMemAllocHandleClear(kSectors * kSectors * sizeof(Sector), nullptr, "s");
    RMemLockHandle(w->sectors);
    for (int16_t i = 0; i < 3; i++) {
        GameObject* a = new (actorList + i * kActorRecordSize) GameObject();
        a->protoNum = 0;  // an actor in a world is one in play
        a->location = {static_cast<int16_t>(300 + 200 * i), 300, 0};
        a->linkIntoParent(WorldBaseID);
    }
    for (int16_t i = 10; i < 20; i++) {
        objectList[i].location = {static_cast<int16_t>(100 * i), 310, 0};
        objectList[i].linkIntoParent(WorldBaseID);
    }
}
