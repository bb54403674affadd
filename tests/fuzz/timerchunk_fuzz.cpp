// Fuzzes the readers of the timer and region chunks, and what follows a load:
// a TIMR or AREG chunk of arbitrary bytes must load or fail with the reader's
// error, and the timers and regions it leaves must serve and update without
// crash or hang. The first byte picks the chunk.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "core/errors.h"
#include "core/savefile.h"
#include "objects/objectstate.h"
#include "objects/timers.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"

namespace {

constexpr const char* kFileName = "FUZZ.SAV";
constexpr int16_t kObjects = 80;
constexpr int16_t kSectors = 4;

void ignoreText(const char*) {}

// Objects, three actors in a world of 4 x 4 sectors, made once.
void makeStores() {
    static ToolHeap heap{16u << 20};
    if (objectList)
        return;
    objectCount = kObjects;
    objectList =
        static_cast<GameObject*>(RMemAllocPtr(kObjects * sizeof(GameObject), nullptr, "o"));
    for (int16_t i = 0; i < kObjects; i++)
        new (objectList + i) GameObject();
    actorCount = 3;
    actorList = static_cast<uint8_t*>(RMemAllocPtr(3 * kActorRecordSize, nullptr, "a"));
    worldCount = 1;
    worldList = static_cast<GameWorld*>(RMemAllocPtr(sizeof(GameWorld), nullptr, "w"));
    GameWorld* w = new (worldList) GameWorld();
    w->sectorArraySize = kSectors;
    w->sizeU = w->sizeV = kSectors * kSectorSize;
    w->sectors = RMemAllocHandleClear(kSectors * kSectors * sizeof(Sector), nullptr, "s");
    RMemLockHandle(w->sectors);
    for (int16_t i = 0; i < 3; i++) {
        GameObject* a = new (actorList + i * kActorRecordSize) GameObject();
        a->location = {static_cast<int16_t>(300 + 600 * i), 900, 0};
        a->linkIntoParent(WorldBaseID);
    }
}

void noAction(GameObject*, int16_t) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook(ignoreText);
    makeStores();
    if (size < 1)
        return 0;
    const bool timers = (data[0] & 1) == 0;
    FuzzSave().chunk(timers ? "TIMR" : "AREG", data + 1, size - 1).write(kFileName);
    // Every sector counted once for each region, so a loaded region may
    // lower what it covers.
    for (int16_t i = 0; i < kSectors * kSectors; i++)
        worldList[0].sectorArray()[i].activationCount = 3;
    try {
        SaveGameReader reader{std::string(kFileName)};
        uint32_t id, chunkSize;
        if (reader.seekFirstChunk(id, chunkSize)) {
            if (timers) {
                readTimersChunk(reader);
                serveExpiredTimers(noAction);
            } else {
                loadActiveRegions(reader);
                updateActiveRegions();
            }
        }
    } catch (const SaveGameReadError&) {
    } catch (const EngineError&) {
    }
    cleanupTimers();
    initActiveRegions();
    return 0;
}
