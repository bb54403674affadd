// Active items among things: the tangible things' small game with a second
// world, and the tile maps of both worlds. Map 0 is 8 x 8 metatiles, all
// metatile 2, whose floor cell (2, 2) is a cell of tile group 0 (four states
// of one tile each: tiles 1 to 4), so the item at tile (10, 10) shows there.
// Its items, by index:
// 0 the group; 1 a door at (10, 10), locked, key 5; 2 a toggle at (12, 10);
// 3 a pressure plate at (20, 20) of script class Plate; 4 a transport at
// (30, 30) to map 1, tile (5, 6), height 8; 5 an unlocked door at (40, 40)
// of script class Probe; then `kSpareDoors` doors from (0, 50) along u.
// Map 1 has no items. The state indexes follow the instances.
#pragma once

#include <new>
#include <string>

#include "actors/actorstate.h"
#include "script/scriptstate.h"
#include "script/threads.h"
#include "tests/objects/tangible.h"
#include "tests/support/core/chunkfixture.h"
#include "tests/support/world/tileworld.h"
#include "world/activeitems/tileactivity.h"
#include "world/map/tile.h"
#include "world/worldstate.h"

class ActiveEventTest : public TangibleTest {
protected:
    enum Item : int16_t { group, door, toggle, plate, transport, probe, spare };
    static constexpr int16_t kSpareDoors = 32;
    static constexpr uint16_t kDoorKind = ActiveItem::kindDoor << ActiveItem::kKindShift;
    static constexpr ObjectID kOtherWorld = WorldBaseID + 1;
    // The counts and the answers of the item classes: their globals.
    enum Data : uint32_t { arrivals = 0, departures = 2, answer = 4, argsSeen = 6 };

    void SetUp() override {
        TangibleTest::SetUp();
        viewCenterObject = Nothing;  // the actor is the centre only when a test says so
        scripts.unload();
        scripts.loadAsm(kItemScripts);
        addWorld();
        TileWorldMap& m = tiles.maps[0];
        m.mapSize = 8;
        m.cells.assign(64, 2);
        m.metaTiles.push_back(metaTile({0}));
        m.platforms = {platform()};
        m.platforms[0].tiles[2][2] = instanceCell(0, 0, 0, 0);
        m.items = {
            tileGroup(0, 4, 1, 1, 1),
            instanceItem(0, 10, 10, 0, 0, kDoorKind | ActiveItem::kLocked | 5),
            instanceItem(0, 12, 10, 0, 1, ActiveItem::kindToggle << ActiveItem::kKindShift),
            instanceItem(0, 20, 20, 0, 2),
            instanceItem(0, 30, 30, 0, 3, ActiveItem::kindTransport << ActiveItem::kKindShift),
            instanceItem(0, 40, 40, 0, 4, kDoorKind)};
        m.items[plate].scriptClassID = 1;
        m.items[probe].scriptClassID = 2;
        ActiveItem& to = m.items[transport];
        to.instance.targetU = 5;
        to.instance.targetV = 6;
        to.instance.targetZ = 1;
        to.instance.worldNum = 1;
        for (int16_t i = 0; i < kSpareDoors; i++)
            m.items.push_back(instanceItem(0, i, 50, 0, uint16_t(5 + i), kDoorKind));
        m.groupCells = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
        m.states.assign(5 + kSpareDoors, 0);
        tiles.maps.resize(2);
        tiles.banks[0] = {tileInfo(), tileInfo(), tileInfo(), tileInfo(), tileInfo()};
        loaded = std::make_unique<LoadedTileWorld>(tiles);
        initActiveItemStates();
        initTileActivityTasks();
        initThreadList();
    }
    void TearDown() override {
        cleanupThreads();
        cleanupTileActivityTasks();
        cleanupActiveItemStates();
        loaded.reset();
        // The maps' term forgets the count of worlds, which the store frees.
        worldCount = 2;
        viewCenterObject = Nothing;
        TangibleTest::TearDown();
    }

    static ActiveItem* item(int16_t index) { return &mapList[0].activeItemList[index]; }
    static ActiveItemID id(int16_t index) { return makeActiveItemID(0, index); }
    // The tile that the door's cell shows.
    static uint16_t doorTile() {
        TileSurface surface{};
        mapList[0].lookupMeta({1, 1})->fetchPlatform(0, 0)->fetchTileRecord(0, {2, 2}, {8, 8},
                                                                            surface);
        return surface.ref.tile;
    }
    static uint16_t data(uint32_t offset) { return spanWord(dataSpan().from(offset)); }
    static void setAnswer(int16_t value) { setSpanWord(dataSpan().from(answer), uint16_t(value)); }
    // The actor becomes the centre actor, as a saved game names it.
    static void makeCentre() {
        ChunkFixture().read(chunkId("CNTR"), std::string("\0\0\0\x80", 4), loadCenterActor);
    }

    TileWorld tiles;
    std::unique_ptr<LoadedTileWorld> loaded;

private:
    // World 1 beside world 0, which keeps its sectors and what stands in them.
    static void addWorld() {
        auto* worlds =
            static_cast<GameWorld*>(RMemAllocPtr(2 * sizeof(GameWorld), nullptr, "worlds"));
        new (worlds) GameWorld(worldList[0]);
        GameWorld* w = new (worlds + 1) GameWorld();
        w->sizeU = w->sizeV = kSectors * kSectorSize;
        w->sectorArraySize = kSectors;
        w->mapNum = 1;
        w->sectors = RMemAllocHandleClear(kSectors * kSectors * sizeof(Sector), nullptr, "sectors");
        RMemLockHandle(w->sectors);
        RMemFreePtr(worldList);
        worldList = worlds;
        worldCount = 2;
        worldListSize = 2 * sizeof(GameWorld);
        setCurrentWorld(kWorld);
    }

    // Plate: arrival sets the state to 1 and departure to 0, through the
    // item's own built-in, each counted. Probe: every event notes its first
    // seven argument words and answers `answer`; its methods 40 to 42 take
    // the script lock, free it, and move the item to state 3 and wait there.
    static constexpr const char* kItemScripts = R"(
export Plate
export Probe

data
arrivals:   word 0
departures: word 0
answer:     word 2
seen:       word 0, 0, 0, 0, 0, 0, 0

class Plate
    method 15 Arrive
    method 16 Depart
    method 30 builtin 2

class Probe
    method 14 Note
    method 15 Note
    method 16 Note
    method 17 Note
    method 18 Note
    method 21 builtin 3
    method 25 builtin 15
    method 26 builtin 16
    method 40 Lock
    method 41 Unlock
    method 42 MoveAndWait

code Items
string silence "none"
Arrive:
    enter 0
    inc data[arrivals]
    pushone
    mcallv 1, 30, this[0]
    pushone
    retval
Depart:
    enter 0
    inc data[departures]
    pushzero
    mcallv 1, 30, this[0]
    pushone
    retval
Note:
    enter 0
    pushword var[0]
    popword data[6]
    pushword var[2]
    popword data[8]
    pushword var[4]
    popword data[10]
    pushword var[6]
    popword data[12]
    pushword var[8]
    popword data[14]
    pushword var[10]
    popword data[16]
    pushword var[12]
    popword data[18]
    pushword data[answer]
    retval
Lock:
    enter 0
    mcallv 0, 25, this[0]
    pushconst 7
    retval
Unlock:
    enter 0
    mcallv 0, 26, this[0]
    pushconst 8
    retval
MoveAndWait:
    enter 0
    pushconst silence
    pushconst 3
    pushone
    mcallv 3, 21, this[0]
    pushconst 9
    retval
)";
};
