// Fuzzes the reader of the motion chunk, and what follows a load: a MOTN
// chunk of arbitrary bytes must load or fail with the reader's error, and
// the tasks it leaves must answer their queries, save again and end without
// crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "actors/actor.h"
#include "core/errors.h"
#include "core/savefile.h"
#include "core/services/motion.h"
#include "motion/motion.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "tests/support/tileworld.h"
#include "tools/lib/toolheap.h"

namespace {

constexpr const char* kFileName = "FUZZ.SAV";
constexpr int16_t kObjects = 80;
constexpr int16_t kSectors = 4;

void ignoreText(const char*) {}

// Objects and three actors in a world of 4 x 4 sectors over a map of open
// ground with its active items, made once.
void makeStores() {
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
        a->location = {static_cast<int16_t>(300 + 200 * i), 300, 0};
        a->linkIntoParent(WorldBaseID);
    }
    for (int16_t i = 10; i < 20; i++) {
        objectList[i].location = {static_cast<int16_t>(100 * i), 310, 0};
        objectList[i].linkIntoParent(WorldBaseID);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enterScratchFolder())
        std::abort();
    SetMessageHook(ignoreText);
    makeStores();
    initMotionTasks();
    FuzzSave().chunk("MOTN", data, size).write(kFileName);
    try {
        SaveGameReader reader{std::string(kFileName)};
        uint32_t id, chunkSize;
        if (reader.seekFirstChunk(id, chunkSize)) {
            loadMotionTasks(reader);
            for (MotionTask* t = mTaskList.first(); t; t = mTaskList.next(t)) {
                t->framesUntilStrike();
                t->blockingObject(actorAt(0));
                t->getTether();
            }
            SaveGameWriter writer(1, "again");
            saveMotionTasks(writer);
        }
    } catch (const SaveGameReadError&) {
    } catch (const SaveGameWriteError&) {
    } catch (const EngineError&) {
    }
    cleanupMotionTasks();
    return 0;
}
