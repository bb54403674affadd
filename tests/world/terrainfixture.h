// Tangible things and an actor on a map made from C++ data. Map 0 is the
// world's map, 8 x 8 metatiles that are all metatile 2, so what one sets in a
// platform cell repeats every 8 tiles. Its layer 0 is open floor (kind 1) at
// height 0 everywhere; layers 1 and 2 start empty. The tiles of bank 0 are
// named by `Tile`; the prototypes are 4 in radius and 8 high, the actor 8 and
// 40.
#pragma once

#include <memory>

#include "core/files/lebytes.h"
#include "tests/objects/tangible.h"
#include "tests/support/world/tileworld.h"
#include "world/map/terrain.h"

class TerrainTest : public TangibleTest {
protected:
    enum Tile : uint16_t {
        noTile,
        floorTile,     // kind 1
        blockTile,     // kind 4, raised 16
        wallTile,      // kind 5, 32 high
        lowWallTile,   // kind 5, 4 high
        waterTile,     // kind 7, sunk 24
        halfTile,      // kind 18 where u & 15 < 8, else kind 1
        slopeTile,     // kind 1, rising from 0 to 16 along u
        noGroundTile,  // kind 8
        ledgeTile,     // kind 19, raised 0
        hazardCTile,   // kind 14
        hazardDTile,   // kind 15
        hazardBTile,   // kind 16
        tileCount
    };
    static constexpr int16_t kMetaTile = 2;

    void SetUp() override {
        TangibleTest::SetUp();
        TileWorldMap& m = tiles.maps[0];
        m.mapSize = 8;
        m.cells.assign(64, kMetaTile);
        m.metaTiles.push_back(metaTile({0, 1, 2}));
        m.platforms = {platform(), platform(), platform()};
        for (auto& row : m.platforms[0].tiles)
            for (TileRef& ref : row)
                ref = {floorTile, 0, 0};
        std::vector<TileInfo>& bank = tiles.banks[0];
        bank.resize(tileCount, tileInfo());
        bank[floorTile] = kinds(1, 1);
        bank[blockTile] = kinds(4, 4, 16);
        bank[wallTile] = kinds(5, 5, 32);
        bank[lowWallTile] = kinds(5, 5, 4);
        bank[waterTile] = kinds(7, 7, 24);
        bank[halfTile] = kinds(18, 1);
        bank[halfTile].terrainMask = 0x00FF;  // sixteenths with su 0 and 1
        bank[slopeTile] = kinds(1, 1);
        bank[slopeTile].cornerHeight[1] = bank[slopeTile].cornerHeight[2] = 16;
        bank[noGroundTile] = kinds(8, 8);
        bank[ledgeTile] = kinds(19, 19);
        bank[hazardCTile] = kinds(14, 14);
        bank[hazardDTile] = kinds(15, 15);
        bank[hazardBTile] = kinds(16, 16);
    }
    void TearDown() override {
        loaded.reset();
        // The maps' term forgets the count of worlds, which the object store
        // still frees.
        worldCount = 1;
        TangibleTest::TearDown();
    }

    // Cell (u, v) of the platform of a layer, in every metatile; height in
    // steps of 8 units.
    void cell(int16_t layer, int16_t u, int16_t v, uint16_t tile, uint8_t height = 0,
              uint8_t flags = 0) {
        tiles.maps[0].platforms[size_t(layer)].tiles[u][v] = {tile, flags, height};
    }
    void load() {
        loaded.reset();
        loaded = std::make_unique<LoadedTileWorld>(tiles);
    }

    // The actor record's current effect flags and immunities.
    static void setActorEffects(uint32_t flags) { putLE32(actorList + 116, flags); }
    static void setActorImmunity(uint16_t bits) { putLE16(actorList + 185, bits); }

    static TileInfo kinds(uint8_t a, uint8_t b, uint8_t terrainHeight = 0) {
        TileInfo info = tileInfo(a, b);
        info.terrainMask = 0xFFFF;
        info.terrainHeight = terrainHeight;
        return info;
    }

    TileWorld tiles;
    std::unique_ptr<LoadedTileWorld> loaded;
};
