// The map view: the scroll's lag and jump, the change of map, and the
// drawing of the map's metatiles, beyond the border by the edge mode and
// with the roof left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/services/display.h"
#include "core/time/gameclock.h"
#include "objects/store/objects.h"
#include "tests/support/world/spritesets.h"
#include "tests/support/world/tilepictures.h"
#include "tests/support/world/tileworldtest.h"
#include "tools/lib/art/tilepicture.h"
#include "world/map/tilebanks.h"
#include "world/sprites/spritesets.h"
#include "world/view/mapview.h"
#include "world/view/roofs.h"
#include "world/worldstate.h"

namespace {

constexpr uint8_t kFirstColour = 10;  // metatile m's tiles have colour 10 + m

// A map of 2 by 2 metatiles, (0, 0) 2, (0, 1) 3, (1, 0) 4, (1, 1) 5, whose
// metatile m has one platform of tiles with a block of colour 10 + m at
// every cell's centre, 16 rows high.
class MapViewTest : public TileWorldTest {
protected:
    void SetUp() override {
        TileWorldTest::SetUp();
        resetMapView();
        TileWorldMap& m = world.maps[0];
        m.cells = {2, 3, 4, 5};
        m.metaTiles.clear();
        for (uint16_t n = 0; n < 6; n++) {
            m.metaTiles.push_back(metaTile({n}));
            m.platforms.push_back(flatPlatform(uint8_t(kFirstColour + n)));
        }
    }
    void TearDown() override {
        freeTileDrawMap();
        ripRoofID = 0;
        resetMapView();
        TileWorldTest::TearDown();
    }

    Platform flatPlatform(uint8_t colour, uint16_t flags = Platform::kDrawable,
                          uint8_t height = 0) {
        Platform p = platform(flags);
        const uint16_t tile = bank.add(blockPicture(16, 28, 36, colour));
        for (auto& row : p.tiles)
            for (TileRef& cell : row)
                cell = {tile, 0, height};
        return p;
    }

    void start() {
        world.banks[0] = bank.tiles;
        world.imageBanks[0] = bank.bytes;
        load();
        newGame();
        allocTileDrawMap();
        setCurrentMap(0);
    }

    // The colour the view shows at the middle of metatile (u, v), with the
    // view centred there.
    uint8_t shownAt(int u, int v) {
        const TilePoint centre = {int16_t(128 * u + 64), int16_t(128 * v + 64), 0};
        tileScroll = {-100000, 0};
        scrollTowards(centre);
        std::memset(tileDrawMap->data, 0, size_t(tileDrawMap->size.x) * tileDrawMap->size.y);
        drawMapTiles();
        Point16 p;
        tileToScreenCoords(centre, p);
        return tileDrawMap->data[(p.y - 8) * tileDrawMap->size.x + p.x + (tileScroll.x & 31)];
    }

    TileImageBank bank;
};

// The view's target puts the centre in the middle of the view, 32 rows
// higher; the scroll starts `offset` from it.
TEST_F(MapViewTest, TheScrollTrailsByItsLagAndJumpsFarDistances) {
    start();
    struct Case {
        Point32 offset, left;
    };
    const Case cases[] = {
        {{10, 0}, {10, 0}},      {{16, 0}, {16, 0}},   {{0, -16}, {0, -16}},
        {{100, 0}, {16, 0}},     {{100, 50}, {13, 7}}, {{400, 0}, {16, 0}},
        {{-300, 200}, {-12, 8}}, {{401, 0}, {0, 0}},   {{-300, 300}, {0, 0}},
    };
    const TilePoint centre = {200, 100, 24};
    const Point32 target = {512 + 2 * (200 - 100) - 220, 512 - 300 - 24 - 210 - 32};
    for (const Case& c : cases) {
        tileScroll = {target.x + c.offset.x, target.y + c.offset.y};
        scrollTowards(centre);
        EXPECT_EQ(tileScrollTarget, target);
        EXPECT_EQ(tileScroll.x - target.x, c.left.x) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(tileScroll.y - target.y, c.left.y) << c.offset.x << ", " << c.offset.y;
    }

    // A centre walking steadily along u stays about 16 pixels ahead.
    TilePoint walker = {100, 300, 0};
    for (int step = 0; step < 60; step++) {
        walker.u += 6;
        scrollTowards(walker);
    }
    const int32_t lag =
        quickMagnitude32(tileScrollTarget.x - tileScroll.x, tileScrollTarget.y - tileScroll.y);
    EXPECT_GT(lag, 10);
    EXPECT_LE(lag, 16 + 12);
}

// A change of map drops the tile pictures kept and remembers the map; the
// same map again keeps them. The time is stamped either way.
TEST_F(MapViewTest, ChangingTheMapPurgesTheBanksOnce) {
    world.maps.resize(2);
    start();
    fetchTileBank(0);
    gameTime = 500u;
    setCurrentMap(1);
    EXPECT_EQ(currentMapNum, 1);
    EXPECT_EQ(lastMapNum, 1);
    EXPECT_EQ(lastDisplayTime, 500u);
    EXPECT_FALSE(tileImageBanks.isLocked(0));

    fetchTileBank(0);
    gameTime = 600u;
    setCurrentMap(1);
    EXPECT_TRUE(tileImageBanks.isLocked(0));
    EXPECT_EQ(lastDisplayTime, 600u);
}

TEST_F(MapViewTest, InsideTheMapEachMetaTileShowsItsOwnTiles) {
    start();
    EXPECT_EQ(shownAt(0, 0), kFirstColour + 2);
    EXPECT_EQ(shownAt(0, 1), kFirstColour + 3);
    EXPECT_EQ(shownAt(1, 0), kFirstColour + 4);
    EXPECT_EQ(shownAt(1, 1), kFirstColour + 5);
}

// Beyond the border: modes 0 and 1 show metatile 0, 2 metatile 1, 3 the
// nearest cell of the border, 4 the map repeated.
TEST_F(MapViewTest, BeyondTheBorderTheEdgeModeChoosesTheMetaTile) {
    struct Case {
        int16_t mode;
        uint8_t before, after, corner;  // at (-1, 0), (2, 1) and (-1, -1)
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 1, 1, 1}, {3, 2, 5, 2}, {4, 4, 3, 5},
    };
    for (const Case& c : cases) {
        world.maps[0].edgeMode = c.mode;
        start();
        EXPECT_EQ(shownAt(-1, 0), kFirstColour + c.before) << "mode " << c.mode;
        EXPECT_EQ(shownAt(2, 1), kFirstColour + c.after) << "mode " << c.mode;
        EXPECT_EQ(shownAt(-1, -1), kFirstColour + c.corner) << "mode " << c.mode;
        freeTileDrawMap();
        cleanupActiveItemStates();
        cleanupTileCycling();
        loaded.reset();
    }
}

TEST_F(MapViewTest, AMetaTileNumberPastTheListShowsTheLastMetaTile) {
    world.maps[0].cells = {2, 40, 4, 5};
    start();
    EXPECT_EQ(shownAt(0, 1), kFirstColour + 5);
}

// Metatile 2 stacks a ground, a hidden platform, a roof of id 3 and a
// platform above it; later layers cover earlier ones.
TEST_F(MapViewTest, TheRoofLeftOutTakesItsLayerAndAllAboveIt) {
    TileWorldMap& m = world.maps[0];
    m.platforms.push_back(flatPlatform(30, 0));
    m.platforms.push_back(flatPlatform(31, Platform::kDrawable | 3));
    m.platforms.push_back(flatPlatform(32));
    m.metaTiles[2] = metaTile({2, 6, 7, 8});
    start();
    struct Case {
        int16_t rip;
        uint8_t shown;
    };
    for (const Case& c : {Case{0, 32}, Case{7, 32}, Case{3, kFirstColour + 2}}) {
        ripRoofID = c.rip;
        EXPECT_EQ(shownAt(0, 0), c.shown) << "roof " << c.rip;
    }
}

// Nothing stands at the view's centre: the view stays, still drawn.
TEST_F(MapViewTest, AnUpdateWithoutACentreActorInAWorldKeepsTheView) {
    start();
    viewCenterObject = Nothing;
    tileScroll = {300, 40};
    gameTime = 900u;
    std::memset(tileDrawMap->data, 0, size_t(tileDrawMap->size.x) * tileDrawMap->size.y);
    // The display list checks that the object sprites are there.
    const InstalledSpriteSet sprites(objectSprites, {pictureOf({"1"})});
    updateMainDisplay();
    EXPECT_EQ(tileScroll, (Point32{300, 40}));
    EXPECT_EQ(lastDisplayTime, 900u);
    const uint8_t* pixels = tileDrawMap->data;
    EXPECT_NE(std::count(pixels, pixels + tileDrawMap->size.x * tileDrawMap->size.y, 0),
              tileDrawMap->size.x * tileDrawMap->size.y);
}

// The demo's tile pictures on a map of 2 by 2 metatiles with nothing beyond
// the border, drawn by the view and, independently, by the art tools'
// drawer at each tile's projected place: metatiles from the back, and in
// each its cells from the back, each cell's platforms in order.
TEST_F(MapViewTest, TheViewMatchesTheToolsDrawingOfTheSameMap) {
    const std::map<std::string, TilePicture> art = demoTilePictures();
    const char* const groundNames[] = {"grass1",     "path", "woodwall", "grass2",
                                       "stonefloor", "tree", "grass3"};
    std::vector<uint16_t> ground, upper;
    for (const char* name : groundNames)
        ground.push_back(bank.add(art.at(name)));
    for (const char* name : {"rock", "chest", "roof_r"})
        upper.push_back(bank.add(art.at(name)));
    auto groundAt = [&](int u, int v) { return size_t(u * 3 + v * 5) % ground.size(); };
    auto upperAt = [&](int u, int v) { return (u + 2 * v) % 7 == 0 ? int((u + v) % 3) : -1; };
    Platform base = platform(), top = platform();
    for (int u = 0; u < 8; u++)
        for (int v = 0; v < 8; v++) {
            base.tiles[u][v] = {ground[groundAt(u, v)], 0, uint8_t(v == 3 ? 2 : 0)};
            if (upperAt(u, v) >= 0)
                top.tiles[u][v] = {upper[size_t(upperAt(u, v))], 0, 6};
        }
    TileWorldMap& m = world.maps[0];
    m.edgeMode = 0;
    m.cells = {2, 2, 2, 2};
    m.platforms = {platform(), base, top};
    m.metaTiles = {metaTile(), metaTile(), metaTile({1, 2})};
    start();
    tileScroll = {-100000, 0};
    scrollTowards({150, 100, 0});
    std::memset(tileDrawMap->data, 0, size_t(tileDrawMap->size.x) * tileDrawMap->size.y);
    drawMapTiles();

    const int width = tileDrawMap->size.x, height = tileDrawMap->size.y;
    const int left = tileScroll.x & ~31;
    std::vector<uint8_t> expected(size_t(width) * height, 0);
    auto draw = [&](int tu, int tv, int units, const std::string& name) {
        const int x = 512 + 2 * 16 * (tu - tv) - left;
        const int y = 512 - tileScroll.y - 16 * (tu + tv) - units;
        drawTilePicture(expected.data(), width, height, x, y, art.at(name));
    };
    const std::string upperNames[] = {"rock", "chest", "roof_r"};
    for (int metaSum = 2; metaSum >= 0; metaSum--)
        for (int mu = 0; mu <= 1; mu++) {
            const int mv = metaSum - mu;
            if (mv < 0 || mv > 1)
                continue;
            for (int cellSum = 14; cellSum >= 0; cellSum--)
                for (int u = std::max(0, cellSum - 7); u <= std::min(7, cellSum); u++) {
                    const int v = cellSum - u;
                    draw(8 * mu + u, 8 * mv + v, v == 3 ? 16 : 0, groundNames[groundAt(u, v)]);
                    if (upperAt(u, v) >= 0)
                        draw(8 * mu + u, 8 * mv + v, 48, upperNames[upperAt(u, v)]);
                }
        }
    const int shift = tileScroll.x & 31;
    int differing = 0, shown = 0;
    for (int y = 0; y < mapViewRect.height; y++)
        for (int x = shift; x < shift + mapViewRect.width; x++) {
            differing += tileDrawMap->data[y * width + x] != expected[size_t(y) * width + x];
            shown += expected[size_t(y) * width + x] != 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(shown, mapViewRect.height * mapViewRect.width / 4);
}

// Ground that covers each cell whole, repeated past the map's border, covers
// the whole view at any scroll, its top rows too: the first row of
// metatiles drawn is the one that reaches the buffer's top.
TEST_F(MapViewTest, RepeatedGroundCoversTheViewFromItsTopRow) {
    const uint16_t grass = bank.add(demoTilePictures().at("grass1"));
    Platform ground = platform();
    for (auto& row : ground.tiles)
        for (TileRef& cell : row)
            cell = {grass, 0, 0};
    TileWorldMap& m = world.maps[0];
    m.edgeMode = 4;
    m.cells = {2, 2, 2, 2};
    m.platforms = {platform(), ground};
    m.metaTiles = {metaTile(), metaTile(), metaTile({1})};
    start();
    const int width = tileDrawMap->size.x;
    for (const Point32 scroll : {Point32{0, 0}, Point32{100, 37}, Point32{-333, 250},
                                 Point32{1000, -500}, Point32{31, 255}}) {
        SCOPED_TRACE(std::to_string(scroll.x) + "," + std::to_string(scroll.y));
        tileScroll = scroll;
        std::memset(tileDrawMap->data, 0, size_t(width) * tileDrawMap->size.y);
        drawMapTiles();
        const int shift = tileScroll.x & 31;
        int firstBare = -1;
        for (int y = 0; y < mapViewRect.height && firstBare < 0; y++)
            for (int x = shift; x < shift + mapViewRect.width; x++)
                if (tileDrawMap->data[y * width + x] == 0) {
                    firstBare = y;
                    break;
                }
        EXPECT_EQ(firstBare, -1);
    }
}

TEST_F(MapViewTest, TheBufferCoversTheViewInColumnsOf32) {
    start();
    EXPECT_EQ(tileDrawMap->size.x, 480);
    EXPECT_EQ(tileDrawMap->size.y, 480);
    EXPECT_EQ(tileDrawRect.x, mapViewRect.x);
    EXPECT_EQ(tileDrawRect.width, mapViewRect.width);
}

}  // namespace
