// A map for the tests of surface picking and scenery masking: map 0 is 1 by
// 1 metatiles (its picture 256 pixels high) unless said, each of them
// metatile 2 with the platforms the test fills in, and no scroll. Tile pictures go to image
// bank 0; a tile id is its index there.
#pragma once

#include <vector>

#include "tests/support/world/tilepictures.h"
#include "tests/support/world/tileworldtest.h"
#include "world/view/mapview.h"
#include "world/view/roofs.h"

class SceneryWorldTest : public TileWorldTest {
protected:
    void TearDown() override {
        ripRoofID = 0;
        tileScroll = {0, 0};
        TileWorldTest::TearDown();
    }

    // A tile of the picture and description: its image offset and rows are
    // the bank's.
    uint16_t tile(const TilePicture& picture, TileInfo info = tileInfo()) {
        const uint16_t id = bank.add(picture);
        info.offset = bank.tiles[id].offset;
        info.imageHeight = bank.tiles[id].imageHeight;
        bank.tiles[id] = info;
        return id;
    }
    // Loads the map with the platforms as layers 0, 1, ... of its metatile.
    void loadPlatforms(int16_t mapSize = 1) {
        TileWorldMap& m = world.maps[0];
        m.mapSize = mapSize;
        m.cells.assign(size_t(mapSize * mapSize), 2);
        MetaTile meta = metaTile();
        for (size_t i = 0; i < platforms.size(); i++)
            meta.stack[i] = uint16_t(i);
        m.metaTiles.push_back(meta);
        m.platforms = platforms;
        world.banks[0] = bank.tiles;
        world.imageBanks[0] = bank.bytes;
        load();
        newGame();
        currentMapNum = 0;
    }

    // A diamond picture of a tile's top, 32 rows, in one colour.
    static TilePicture diamond(uint8_t colour) {
        TilePicture picture = blockPicture(32, 0, 0, colour);
        for (int y = 0; y < 32; y++) {
            const int half = 2 * (y < 16 ? y + 1 : 32 - y);
            for (int x = 32 - half; x < 32 + half; x++)
                picture.pixels[size_t(y) * 64 + x] = colour;
        }
        return picture;
    }

    TileImageBank bank;
    std::vector<Platform> platforms;
};
