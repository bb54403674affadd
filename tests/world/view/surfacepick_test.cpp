#include <gtest/gtest.h>

#include <ostream>

#include "core/errors/errors.h"
#include "tests/world/sceneryworld.h"
#include "world/map/tilegeometry.h"
#include "world/view/surfacepick.h"

static void PrintTo(const TilePoint& p, std::ostream* os) {
    *os << "(" << p.u << ", " << p.v << ", " << p.z << ")";
}

namespace {

// A floor of diamond tiles (colour 3) on layer 0 over the whole metatile;
// the centre actor stands at (64, 64, 0).
class SurfacePickTest : public SceneryWorldTest {
protected:
    void SetUp() override {
        SceneryWorldTest::SetUp();
        floor = tile(diamond(3));
        platforms = {platform(), platform()};
        for (auto& row : platforms[0].tiles)
            for (TileRef& cell : row)
                cell = {floor, 0, 0};
    }

    // The view point over a place of the world.
    static Point32 over(const TilePoint& place) {
        const Point16 p = projectToView(place, 256, 0, 0);
        return {p.x, p.y};
    }
    TilePoint pick(const TilePoint& place) {
        return pickTilePoint(over(place), ref, surface, instance);
    }

    uint16_t floor = 0;
    const TilePoint ref{64, 64, 0};
    TilePoint surface{};
    ActiveItem* instance = reinterpret_cast<ActiveItem*>(1);
};

TEST_F(SurfacePickTest, ScreenToTilePointTakesTheReferencesHeight) {
    loadPlatforms();
    tileScroll = {10, 20};
    Point32 point{182, 104};
    const TilePoint at = screenToTilePoint(point, {0, 0, 20});
    EXPECT_EQ(point.x, 192);
    EXPECT_EQ(point.y, 144);
    EXPECT_EQ(at, (TilePoint{40, 72, 20}));
}

// The middles of tiles, where the diagonal walk meets the ground exactly.
TEST_F(SurfacePickTest, FlatGroundGivesThePointUnderThePointer) {
    loadPlatforms();
    for (const TilePoint place :
         {TilePoint{40, 72, 0}, TilePoint{8, 8, 0}, TilePoint{120, 24, 0}}) {
        EXPECT_EQ(pick(place), place) << place.u << "," << place.v;
        EXPECT_EQ(surface, place);
        EXPECT_EQ(instance, nullptr);
    }
}

// A raised cell of layer 1 at 32 units over tile (2, 4) stands in front of
// the floor behind it that shows under the same pixel, and wins.
TEST_F(SurfacePickTest, ARaisedPlatformInFrontWins) {
    platforms[1].tiles[2][4] = {floor, 0, 4};
    loadPlatforms();
    EXPECT_EQ(pick({40, 72, 32}), (TilePoint{40, 72, 32}));
    EXPECT_EQ(surface, (TilePoint{40, 72, 32}));
}

// The same cell as a roof's: while that roof is left out of the picture the
// pointer passes through it to the floor the view shows under it.
TEST_F(SurfacePickTest, ARoofLeftOutOfThePictureIsNotPicked) {
    platforms[1].tiles[2][4] = {floor, 0, 4};
    platforms[1].flags |= 5;
    loadPlatforms();
    EXPECT_EQ(pick({40, 72, 32}), (TilePoint{40, 72, 32}));
    ripRoofID = 5;
    EXPECT_EQ(pick({40, 72, 32}).z, 0);
}

// A wall block 32 units high at tile (2, 4) on layer 1, its picture a full
// 64 x 64 block. The view line over (32, 76, 16) meets its face on the
// plane u = 32 and reaches the ground at (40, 84) behind it. The face
// counts only when it lies beyond the reference point in u.
TEST_F(SurfacePickTest, AWallIsMetOnItsFaceUnlessTheReferenceIsBeyondIt) {
    TileInfo wall = tileInfo(4, 4);
    wall.terrainHeight = 32;
    platforms[1].tiles[2][4] = {tile(blockPicture(64, 0, 64, 4), wall), 0, 0};
    loadPlatforms();
    const Point32 view = over({32, 76, 16});
    EXPECT_EQ(pickTilePoint(view, {16, 40, 0}, surface, instance), (TilePoint{32, 76, 16}));
    EXPECT_EQ(surface, (TilePoint{31, 75, 0}));
    EXPECT_EQ(pickTilePoint(view, {48, 40, 0}, surface, instance), (TilePoint{40, 84, 0}));
    EXPECT_EQ(surface, (TilePoint{40, 84, 0}));
}

TEST_F(SurfacePickTest, AnEmptyPictureGivesTheReferenceHeightPoint) {
    for (auto& row : platforms[0].tiles)
        row[7] = {0, 0, 0};
    loadPlatforms();
    Point32 view = over({8, 120, 0});
    const TilePoint expected = screenToTilePoint(view, ref);
    EXPECT_EQ(pick({8, 120, 0}), expected);
    EXPECT_EQ(surface, expected);
    EXPECT_EQ(instance, nullptr);
}

// Tile (2, 4) is the one-cell block of an instance of group 0, whose state
// shows the floor tile.
TEST_F(SurfacePickTest, AnInstancesTileReportsTheInstance) {
    TileWorldMap& m = world.maps[0];
    m.items = {tileGroup(0, 1, 1, 1, 1), instanceItem(0, 2, 4, 0, 0)};
    m.groupCells = {{floor, 0, 0}};
    platforms[0].tiles[2][4] = instanceCell(0, 0, 0, 0);
    loadPlatforms();
    EXPECT_EQ(pick({40, 72, 0}), (TilePoint{40, 72, 0}));
    EXPECT_EQ(instance, &map().activeItemList[1]);
    pick({56, 72, 0});
    EXPECT_EQ(instance, nullptr);
}

TEST_F(SurfacePickTest, ThePixelTestFollowsThePicturesRuns) {
    const TilePicture picture = pictureArt({"  33  ", "3    3"});
    TileImageBank images;
    const TileInfo& info = images.tiles[images.add(picture)];
    const TileImage image(images.bytes.data() + info.offset, images.bytes.size() - info.offset);
    const struct {
        int16_t x, y;
        bool opaque;
    } cases[] = {{-1, 2, true}, {0, 2, true},  {-2, 2, false}, {1, 2, false}, {-3, 1, true},
                 {2, 1, true},  {0, 1, false}, {0, 0, false},  {0, 3, false}, {40, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(isTilePixelOpaque(c.x, c.y, 2, image), c.opaque) << c.x << "," << c.y;
}

TEST_F(SurfacePickTest, AVerticalSurfaceTestNeedsAFaceOnItsEdge) {
    loadPlatforms();
    EXPECT_THROW(isVerticalSurface(0, {1, 1}, {0, 4, 0}, surfaceTop), EngineError);
    EXPECT_THROW(isVerticalSurface(0, {1, 1}, {2, 4, 0}, surfaceVertU), EngineError);
    EXPECT_THROW(isVerticalSurface(0, {1, 1}, {4, 2, 0}, surfaceVertV), EngineError);
    EXPECT_FALSE(isVerticalSurface(0, {1, 1}, {0, 4, 0}, surfaceVertU));
}

}  // namespace
