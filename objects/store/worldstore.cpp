// The world store: one world per map, each with its array of sectors (chunk WRLD).
#include <cstring>
#include <new>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/lebytes.h"
#include "core/files/savefile.h"
#include "core/resources/resources.h"
#include "objects/neighbours/world.h"
#include "objects/store/objectstate.h"

namespace {

constexpr RES_ID kMapFamily = MAKE_ID('M', 'A', 'P', 0);
// A map is at most 255 metatiles wide: 256 would not fit the 16-bit size.
constexpr int32_t kMostMapWidth = 255;

void allocateWorlds() {
    cleanupWorlds();
    worldListSize = static_cast<int32_t>(sizeof(GameWorld)) * (worldCount > 0 ? worldCount : 1);
    worldList = static_cast<GameWorld*>(RMemAllocPtr(worldListSize, nullptr, "world list"));
    if (!worldList)
        throw EngineError("Unable to allocate world list");
    for (int16_t i = 0; i < worldCount; i++)
        new (worldList + i) GameWorld();
}

// Gives a world its size and a zeroed sector array; false when there is no memory.
bool sizeWorld(GameWorld& w, int16_t size) {
    w.sizeU = w.sizeV = size;
    w.sectorArraySize = static_cast<int16_t>(size / kSectorSize);
    if (w.sectorArraySize == 0)
        return true;
    size_t bytes = static_cast<size_t>(w.sectorArraySize) * w.sectorArraySize * sizeof(Sector);
    w.sectors = RMemAllocHandleClear(bytes, nullptr, "sector array");
    if (!w.sectors)
        return false;
    RMemLockHandle(w.sectors);
    return true;
}

int32_t sectorCount(const GameWorld& w) {
    return w.sectors ? static_cast<int32_t>(w.sectorArraySize) * w.sectorArraySize : 0;
}

// The width of a map in metatiles, or -1 when the map is absent or too wide.
int32_t mapWidth(int16_t mapNum) {
    RES_ID id = numberedId(kMapFamily, static_cast<uint8_t>(mapNum));
    if (!tileRes || tileRes->size(id) < 2)
        return -1;
    uint8_t head[2];
    if (!tileRes->seek(id))
        return -1;
    bool read = tileRes->read(head, 2);
    tileRes->finishRead();
    int32_t width = read ? getLE16(head) : -1;
    return width <= kMostMapWidth ? width : -1;
}

void makeCurrent(GameWorld* w) {
    currentWorld = w;
    if (w)
        setCurrentMap(w->mapNum);
}

}  // namespace

void initWorlds() {
    allocateWorlds();
    for (int16_t i = 0; i < worldCount; i++) {
        GameWorld& w = worldList[i];
        int32_t width = mapWidth(i);
        if (width < 0)
            continue;
        if (!sizeWorld(w, static_cast<int16_t>(width * 128)))
            throw EngineError("Unable to allocate world %d sector array", i);
        w.mapNum = i;
    }
    makeCurrent(worldCount > 0 ? worldList : nullptr);
}

void cleanupWorlds() {
    if (!worldList)
        return;
    for (int16_t i = 0; i < worldCount; i++) {
        if (worldList[i].sectors)
            RMemFreeHandle(worldList[i].sectors);
    }
    RMemFreePtr(worldList);
    worldList = nullptr;
    worldListSize = 0;
    currentWorld = nullptr;
}

namespace {

// A world's size and map number, then each sector's activation count and
// first object. Reading sizes the world from what it read and gives it its
// sectors; the map number indexes the map list.
void describeWorld(ChunkIO& io, GameWorld& w) {
    const int16_t size = io.value(w.sizeU);
    w.mapNum = io.value(w.mapNum);
    if (io.reading()) {
        io.require(io.ok() && size >= 0 && size <= kMostMapWidth * 128 && w.mapNum >= 0 &&
                   w.mapNum < worldCount);
        if (size == 0)
            return;
        if (!sizeWorld(w, size))
            throw EngineError("Unable to allocate world %d sector array", w.mapNum);
    }
    Sector* sectors = w.sectorArray();
    for (int32_t s = 0; s < sectorCount(w); s++) {
        sectors[s].activationCount = io.value(sectors[s].activationCount);
        sectors[s].first = io.ref(FieldKind::Holder, sectors[s].first, Nothing);
    }
}

// The current world's id, then every world of the store.
void describeWorlds(ChunkIO& io, ObjectID& current) {
    current = io.ref(FieldKind::World, current, Nothing);
    for (int16_t i = 0; i < worldCount; i++)
        describeWorld(io, worldList[i]);
    io.require(current == Nothing || isWorld(current));
}

}  // namespace

void saveWorlds(SaveGameWriter& writer) {
    ObjectID current = currentWorld && isWorld(currentWorld) ? currentWorld->thisID() : Nothing;
    saveChunk(writer, chunkId("WRLD"), "Unable to allocate world archive buffer",
              [&](ChunkIO& io) { describeWorlds(io, current); });
}

// Every world of the store comes from the chunk, which must hold exactly
// their blocks. A saved current world of 0 stands for none of the stores,
// which a new game would make world 0.
void loadWorlds(SaveGameReader& reader) {
    allocateWorlds();
    try {
        ObjectID current = Nothing;
        loadChunk(reader, ArchiveBuffer::kAnySize, "Unable to allocate world data buffer",
                  [&](ChunkIO& io) { describeWorlds(io, current); });
        GameWorld* w = current != Nothing ? worldList + (current - WorldBaseID)
                                          : (worldCount > 0 ? worldList : nullptr);
        makeCurrent(w);
    } catch (...) {
        cleanupWorlds();
        throw;
    }
}
