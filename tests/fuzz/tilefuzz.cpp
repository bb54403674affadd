/*
 * Runs fuzzed bytes through the tile-map code on a small two-map world built in memory. The bytes
 * either replace one resource of that world before it loads, or are framed as a saved-game chunk
 * and read over the good world. Either way the item states and tile cycling are set up after the
 * world loads and before the maps are queried, and are cleaned up while it is still loaded. The
 * queries follow the references between cells, tiles and items, so a bad one that loading let
 * through is met there. The sample chunks take their states and cycles from the same sample world.
 */
#include "tests/fuzz/tilefuzz.h"

#include "core/errors/errors.h"
#include "core/files/savefile.h"
#include "tests/fuzz/fuzzsave.h"
#include "tests/fuzz/scratch.h"
#include "tools/lib/toolheap.h"
#include "world/activeitems/tileactivity.h"
#include "world/map/tileresources.h"
#include "world/worldstate.h"

namespace {

// The heap is built on the first input and kept for later ones. The caller must hold the returned
// guard in a local declared before the loaded world, so that the guard's check for a fatal report
// comes after the world's teardown.
FuzzInput prepare() {
    static ToolHeap heap{16u << 20};
    return startFuzzInput();
}

// Platform 0 a floor of tile 1 with a door's block at cells (2..3, 4); 1 a
// roof of tile 0x402 (bank 1), every other cell without a tile.
Platform floorPlatform() {
    Platform p = platform();
    for (auto& row : p.tiles)
        for (TileRef& cell : row)
            cell = {1, 0, 0};
    p.tiles[2][4] = instanceCell(0, 0, 0, 1);
    p.tiles[3][4] = instanceCell(0, 1, 0, 1);
    return p;
}

// Look-ups run one cell past each edge, so a map of size 3 is asked for -1 to 3 on both axes, 25
// cells in all.
void askMap(int16_t mapNum) {
    MapInfo& map = mapList[mapNum];
    for (int16_t u = -1; u <= map.mapSize; u++)
        for (int16_t v = -1; v <= map.mapSize; v++)
            map.lookupMeta({u, v});
    // The limit is applied before the narrowing, so a huge map size cannot wrap. Size 3 gives 32,
    // and from size 24 on the walk stays at 200, which bounds the time an input takes.
    const int16_t tiles = static_cast<int16_t>(std::min<int32_t>(map.mapSize * 8 + 8, 200));
    TileIterator iter(mapNum, {{-8, -8, 0}, {tiles, tiles, 0}});
    TilePoint at;
    TileSurface surface{};
    for (TileInfo* info = iter.first(at, &surface); info; info = iter.next(at, &surface))
        (void)info->combinedTerrain();
    for (int16_t i = 0; i < map.activeCount; i++) {
        ActiveItem& item = map.activeItemList[i];
        (void)ActiveItem::activeItemAddress(item.thisID());
        if (item.itemType != activeTypeInstance)
            continue;
        item.getState();
        item.inRange({0, 0}, 1);
        item.getInstanceLocation();
    }
}

// Whether every map answered.
bool askMaps() {
    // These ids span banks 0 and 1. An id without a tile gives null, which is no failure here.
    for (uint32_t id = 0; id < 0x800; id++)
        tileAddress(static_cast<uint16_t>(id));
    bool answered = true;
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++) {
        // Caught map by map, so that an error in the first still lets the second be asked.
        try {
            askMap(mapNum);
        } catch (const EngineError&) {
            answered = false;
        }
    }
    return answered;
}

// The activities running on the items of the maps.
size_t runningActivities() {
    // The first index without an item ends a map's count.
    size_t running = 0;
    for (int16_t mapNum = 0; mapNum < worldCount; mapNum++)
        for (int16_t i = 0;
             ActiveItem* item = ActiveItem::activeItemAddress(makeActiveItemID(mapNum, i)); i++)
            running += TileActivityTask::find(item) != nullptr;
    return running;
}

// A loaded game's activities run to their ends.
void loadTileActivitiesAndRun(SaveGameReader& reader) {
    initTileActivityTasks();
    loadTileActivityTasks(reader);
    // Counted before the steps, since an activity that finishes during them would no longer be
    // found.
    countFuzzRecords(runningActivities());
    for (int step = 0; step < 5; step++)
        updateTileActivityTasks();
    cleanupTileActivityTasks();
}

FuzzSave chunkFile(uint32_t id, const uint8_t* data, size_t size) {
    // The lowest byte comes first: 0x44434241 gives A, B, C, D, with no terminating zero.
    const char text[4] = {char(id), char(id >> 8), char(id >> 16), char(id >> 24)};
    FuzzSave save;
    save.chunk(text, data, size);
    return save;
}

}  // namespace

TileWorld sampleTileWorld() {
    TileWorld world;
    world.maps.resize(2);
    TileWorldMap& m = world.maps[0];
    m.mapSize = 3;
    m.cells = {2, 2, 0, 2, 0x8002, 0, 0, 0, 0};
    m.metaTiles.push_back(metaTile({0, kEmptyLayer, 1}));
    Platform roof = platform(Platform::kDrawable | 5);
    roof.tiles[1][1] = {0x402, 0, 6};
    m.platforms = {floorPlatform(), roof};
    m.items = {tileGroup(0, 4, 2, 1, 2), instanceItem(0, 2, 4, 8, 0, 0x4000),
               instanceItem(0, 10, 4, 8, 1, 0x4100 | 3)};
    m.groupCells = {{1, 0, 0}, {1, 0, 0}, {2, 0, 1}, {2, 0, 1},
                    {3, 0, 2}, {3, 0, 2}, {4, 0, 3}, {4, 0, 3}};
    m.associations = {1, 2};
    m.states = {0, 3};
    // The tile ids used by the platforms, group cells and cycles must exist here: bank 0 holds
    // tiles 0 to 4, and 0x402 is entry 2 of bank 1.
    world.banks[0] = {tileInfo(), tileInfo(1, 2), tileInfo(3, 4, 1), tileInfo(5, 6), tileInfo()};
    world.banks[1] = {tileInfo(), tileInfo(), tileInfo(7, 7, 2)};
    world.cycles = {tileCycle({1, 3}, 1, 10), tileCycle({0x402, 2, 1}, 0, 4)};
    return world;
}

Bytes sampleChunk(uint32_t id) {
    const TileWorld world = sampleTileWorld();
    Bytes bytes;
    if (id == chunkId("AMAP")) {
        // 9 + 4 cells: a few of each map seen.
        return {0xBA, 0x11};
    }
    if (id == chunkId("TACT")) {
        // The two doors opening and closing, and an item that is not there.
        return {3, 0, 1, 0, 1, 2, 0, 2, 0xFF, 0x1F, 1};
    }
    if (id == chunkId("CYCL")) {
        // Five bytes a cycle, the counter's low byte first, so the two cycles make ten.
        for (const TileCycle& cycle : world.cycles) {
            for (int i = 0; i < 4; i++)
                bytes.push_back(static_cast<uint8_t>(cycle.counter >> (8 * i)));
            bytes.push_back(cycle.currentFrame);
        }
        return bytes;
    }
    // Any other id gets the item states: for each map a 16-bit count, low byte first, then the
    // states. Map 0 gives 2, 0, 0, 3.
    for (const TileWorldMap& map : world.maps) {
        bytes.push_back(static_cast<uint8_t>(map.states.size()));
        bytes.push_back(static_cast<uint8_t>(map.states.size() >> 8));
        bytes.insert(bytes.end(), map.states.begin(), map.states.end());
    }
    return bytes;
}

bool fuzzTileResource(RES_ID id, const uint8_t* data, size_t size, bool (*taken)()) {
    const FuzzInput input = prepare();
    TileWorld world = sampleTileWorld();
    world.replaced[id] = Bytes(data, data + size);
    try {
        LoadedTileWorld loaded(world);
        // An error in this set-up does not end the input or change the result: the maps are still
        // asked.
        try {
            initActiveItemStates();
            initTileCycling();
        } catch (const EngineError&) {
        }
        // The caller's test runs only when every map answered, and while the world is still
        // loaded, so it may look at tiles.
        const bool answered = askMaps() && (!taken || taken());
        cleanupActiveItemStates();
        cleanupTileCycling();
        return answered;
    } catch (const EngineError&) {
        return false;
    }
}

void fuzzTileChunk(uint32_t id, const uint8_t* data, size_t size) {
    const FuzzInput input = prepare();
    LoadedTileWorld loaded(sampleTileWorld());
    initActiveItemStates();
    initTileCycling();
    loadFuzzSave(chunkFile(id, data, size), [id](SaveGameReader& reader) {
        if (id == chunkId("TAGS"))
            loadActiveItemStates(reader);
        else if (id == chunkId("TACT"))
            loadTileActivitiesAndRun(reader);
        else if (id == chunkId("AMAP"))
            loadAutoMap(reader);
        else
            loadTileCycling(reader);
        // The states, the map cells seen and the cycles are tables of a
        // fixed size.
        if (id != chunkId("TACT"))
            countFuzzRecords(1);
        // Asked inside the load, so that the look-ups see what the chunk left behind. A map's
        // engine error is absorbed and does not fail the load.
        askMaps();
    });
    cleanupActiveItemStates();
    cleanupTileCycling();
}
