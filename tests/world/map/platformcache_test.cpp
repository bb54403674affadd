#include "world/map/platformcache.h"

#include <gtest/gtest.h>

#include "tests/support/core/failed_check.h"
#include "tests/support/world/tileworldtest.h"
#include "world/map/tileresources.h"

namespace {

// A map of 6 x 6 metatiles, numbers 2 to 37, each with eight platforms of
// its own: 288 in all, platform n of height n.
class PlatformCacheTest : public TileWorldTest {
protected:
    void SetUp() override {
        TileWorldTest::SetUp();
        TileWorldMap& m = world.maps[0];
        m.mapSize = 6;
        for (uint16_t i = 0; i < 36; i++) {
            m.cells.push_back(uint16_t(i + 2));
            MetaTile meta = metaTile();
            for (uint16_t layer = 0; layer < 8; layer++)
                meta.stack[layer] = uint16_t(i * 8 + layer);
            m.metaTiles.push_back(meta);
        }
        for (int16_t n = 0; n < 288; n++) {
            m.platforms.push_back(platform());
            m.platforms.back().height = n;
        }
    }
    // Platform n, through its metatile.
    Platform* fetch(int n) { return meta(int16_t(2 + n / 8))->fetchPlatform(0, int16_t(n % 8)); }
    uint16_t stackOf(int n) { return meta(int16_t(2 + n / 8))->stack[n % 8]; }
};

TEST_F(PlatformCacheTest, AHitGivesTheSameEntryAndTheStackNamesIt) {
    load();
    Platform* p = fetch(9);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->height, 9);
    EXPECT_EQ(stackOf(9), cacheFlag | platformCacheIndex(p));
    EXPECT_EQ(fetch(9), p);
    EXPECT_EQ(meta(0)->fetchPlatform(0, 3), nullptr);
}

// Entries are taken least recently used first: a hit makes its entry the
// most recent, so after 255 more misses it is the other one that goes, and
// its metatile's stack holds its platform number again; fetched once more,
// it is read anew.
TEST_F(PlatformCacheTest, TheLeastRecentlyUsedEntryGivesWayAndIsReadAnew) {
    load();
    Platform* a = fetch(0);
    Platform* b = fetch(1);
    b->highestPixel = 608;
    EXPECT_EQ(fetch(0), a);
    for (int n = 2; n < 256; n++)
        fetch(n);
    EXPECT_EQ(stackOf(1), cacheFlag | platformCacheIndex(b));
    EXPECT_EQ(fetch(256), b);
    EXPECT_EQ(b->height, 256);
    EXPECT_EQ(stackOf(1), 1);
    EXPECT_EQ(stackOf(0), cacheFlag | platformCacheIndex(a));
    Platform* again = fetch(1);
    EXPECT_EQ(again, a);  // a was next in line
    EXPECT_EQ(again->height, 1);
    EXPECT_EQ(again->highestPixel, 0);
    EXPECT_EQ(stackOf(0), 0);
}

TEST_F(PlatformCacheTest, BrokenPlatformReferencesFailTheirChecks) {
    world.maps[0].metaTiles[5].stack[2] = 288;  // one beyond the list
    world.maps.resize(2);
    const std::string beyond =
        "VERIFY failed in platformcache, line N: (plIndex * sizeof( Platform ) < "
        "tileRes->size(platformID + RES_ID(0,0,0,mapNum) ))\n";
    load();
    EXPECT_EQ(failedCheckText([&] { meta(5)->fetchPlatform(0, 2); }), beyond);
    EXPECT_EQ(failedCheckText([&] { meta(2)->fetchPlatform(0, -1); }),
              "VERIFY failed in platformcache, line N: (layer >= 0)\n");
    EXPECT_EQ(failedCheckText([&] { meta(1, 1)->fetchPlatform(0, 0); }),
              "VERIFY failed in platformcache, line N: (this >= *mapList[ mapNum ].metaList && "
              "this < &( *mapList[ mapNum ].metaList )[ mapList[ mapNum ].metaCount ])\n");
    loaded.reset();

    // The last record cut short is beyond the list too.
    Bytes cut = recordBytes(world.maps[0].platforms);
    cut.resize(cut.size() - 1);
    world.replaced[tileResId('P', 'L', 'T', 0)] = cut;
    load();
    EXPECT_EQ(fetch(286)->height, 286);
    EXPECT_EQ(failedCheckText([&] { fetch(287); }), beyond);
}

}  // namespace
