// A map with buildings for the tests of roofs and rip tables. Map 0 is 8 by 8
// metatiles, each its own (metatile 2 + 8u + v), with an open floor (layer 0,
// tile 1, height 0) unless said:
// - (4, 4), the house: layer 1 walls along cell row u 0 (not a roof); layer 2
//   roof 7 over cells v 0..3, 64 units up, the platform 1 step high; layer 3
//   an upper floor along cell row u 7, 80 units up, the platform 2 steps high.
// - (4, 5): layer 1 roof 5 over cells v 0..3, layer 2 roof 6 over all cells.
// - (4, 6): layer 1 roof 8 not drawn, layer 2 roof 4 over all cells.
// The map has a world, the current one, and an actor that stands in it and
// is made the centre actor on request.
#pragma once

#include <new>
#include <string>
#include <vector>

#include "actors/actorstate.h"
#include "objects/store/objectstate.h"
#include "tests/support/core/chunkfixture.h"
#include "tests/support/world/tileworldtest.h"

class RoofWorldTest : public TileWorldTest {
protected:
    static constexpr ObjectID kActor = ActorBaseID;
    static constexpr int16_t kMapSize = 8;

    void SetUp() override {
        TileWorldTest::SetUp();
        TileWorldMap& m = world.maps[0];
        m.mapSize = kMapSize;
        for (int16_t i = 0; i < kMapSize * kMapSize; i++) {
            m.cells.push_back(uint16_t(2 + i));
            m.metaTiles.push_back(metaTile({0}));
        }
        m.metaTiles[metaAt(4, 4)] = metaTile({0, 1, 2, 3});
        m.metaTiles[metaAt(4, 5)] = metaTile({0, 4, 5});
        m.metaTiles[metaAt(4, 6)] = metaTile({0, 6, 7});
        m.platforms = {area(platform(), 0, 8, 0, 8, 0),
                       area(platform(), 0, 1, 0, 8, 4),
                       area(platform(Platform::kDrawable | 7), 0, 8, 0, 4, 8),
                       area(platform(), 7, 8, 0, 8, 10),
                       area(platform(Platform::kDrawable | 5), 0, 8, 0, 4, 8),
                       area(platform(Platform::kDrawable | 6), 0, 8, 0, 8, 8),
                       area(platform(8), 0, 8, 0, 8, 8),
                       area(platform(Platform::kDrawable | 4), 0, 8, 0, 8, 8)};
        m.platforms[2].height = 1;
        m.platforms[3].height = 2;
        world.banks[0] = {tileInfo(), tileInfo(), tileInfo()};
        load();
        initWorlds();

        actorStore.assign(kActorRecordSize, 0);
        actorList = actorStore.data();
        actorCount = 1;
        new (actorList) GameObject();
        actor()->parentID = WorldBaseID;
    }
    void TearDown() override {
        initCenterActor();
        actorList = nullptr;
        actorCount = 0;
        cleanupWorlds();
        TileWorldTest::TearDown();
    }

    static uint16_t metaAt(int16_t u, int16_t v) { return uint16_t(2 + u * kMapSize + v); }
    // The platform with tile 1 (tile 2 for a roof) at `height` steps in the
    // cells from (u0, v0) up to (u1, v1).
    static Platform area(Platform p, int u0, int u1, int v0, int v1, uint8_t height) {
        for (int u = u0; u < u1; u++)
            for (int v = v0; v < v1; v++)
                p.tiles[u][v] = {uint16_t(p.roofID() ? 2 : 1), 0, height};
        return p;
    }

    static GameObject* actor() { return GameObject::objectAddress(kActor); }
    // The actor becomes the centre actor, as a saved game names it.
    void makeCentre() const {
        ChunkFixture().read(chunkId("CNTR"), std::string("\0\0\0\x80", 4), loadCenterActor);
    }
    // An object standing in the world.
    static GameObject inWorld(const TilePoint& at) {
        GameObject obj;
        obj.parentID = WorldBaseID;
        obj.location = at;
        return obj;
    }

    std::vector<uint8_t> actorStore;
};
