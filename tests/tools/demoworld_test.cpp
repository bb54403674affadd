// The demo world as the engine loads it: what the village promises its
// objects and its player, read through the map readers.
#include <gtest/gtest.h>

#include <string>

#include "core/errors/errors.h"
#include "tests/support/demo/demo_world.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/toolheap.h"
#include "tools/lib/world/loadedworld.h"
#include "world/map/tile.h"
#include "world/sprites/appearance.h"

namespace {

constexpr uint32_t kSolidKinds = 0x80078;
constexpr uint32_t kFloorKinds = 0x20607;

// The tiles of every layer at a tile of a map, with their surfaces.
std::vector<TileSurface> tilesAt(int16_t map, int16_t u, int16_t v) {
    MetaTile* meta =
        mapList[map].lookupMeta({static_cast<int16_t>(u >> 3), static_cast<int16_t>(v >> 3)});
    const TileCoords origin{static_cast<int16_t>(u & ~7), static_cast<int16_t>(v & ~7)};
    std::vector<TileSurface> tiles;
    for (int16_t layer = 0; layer < maxPlatforms; ++layer) {
        Platform* platform = meta->fetchPlatform(map, layer);
        TileSurface surface{};
        if (platform &&
            platform->fetchTileRecord(
                map, {static_cast<int16_t>(u & 7), static_cast<int16_t>(v & 7)}, origin, surface))
            tiles.push_back(surface);
    }
    return tiles;
}

// Only floors at height 0, where an object or the player can stand.
void expectOpenGround(int16_t map, int16_t u, int16_t v) {
    const std::vector<TileSurface> tiles = tilesAt(map, u, v);
    ASSERT_FALSE(tiles.empty()) << map << ": " << u << ", " << v;
    for (const TileSurface& tile : tiles) {
        EXPECT_EQ(tile.height, 0) << map << ": " << u << ", " << v;
        EXPECT_EQ(tile.info->combinedTerrain() & ~kFloorKinds, 0u) << map << ": " << u << ", " << v;
    }
}

const ActiveItem* instanceAt(int16_t map, int16_t u, int16_t v, uint8_t kind) {
    for (const TileSurface& tile : tilesAt(map, u, v))
        if (tile.instance && tile.instance->kind() == kind)
            return tile.instance;
    return nullptr;
}

}  // namespace

class DemoWorldTest : public ::testing::Test {
protected:
    void SetUp() override { copyDemoFile("QZVIMAGE.HRS", dir.path()); }

    ScopedTempDir dir;
    ToolHeap heap{8u << 20};
};

TEST_F(DemoWorldTest, TheObjectsStandOnOpenGround) {
    LoadedWorld world(".");
    ASSERT_EQ(worldCount, 2);
    // The chest and the rocks of QZV.HRS, in units.
    for (const auto& [u, v] : {std::pair{300, 300}, {340, 280}, {700, 650}})
        expectOpenGround(0, static_cast<int16_t>(u >> 4), static_cast<int16_t>(v >> 4));
}

TEST_F(DemoWorldTest, TheHousesDoorLeadsInAndItsSpotBackOut) {
    LoadedWorld world(".");
    const ActiveItem* door = instanceAt(0, 27, 17, ActiveItem::kindDoor);
    ASSERT_NE(door, nullptr);
    // Closed, the door is solid wood.
    bool solid = false;
    for (const TileSurface& tile : tilesAt(0, 27, 17))
        solid = solid || (tile.info->combinedTerrain() & kSolidKinds) != 0;
    EXPECT_TRUE(solid);

    const ActiveItem* in = instanceAt(0, 27, 17, ActiveItem::kindTransport);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->instance.worldNum, 1);
    expectOpenGround(1, static_cast<int16_t>(in->instance.targetU),
                     static_cast<int16_t>(in->instance.targetV));
    EXPECT_EQ(in->instance.targetZ, 0);

    const ActiveItem* out = instanceAt(1, 11, 8, ActiveItem::kindTransport);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->instance.worldNum, 0);
    expectOpenGround(0, static_cast<int16_t>(out->instance.targetU),
                     static_cast<int16_t>(out->instance.targetV));
    // Neither lands on a transport.
    EXPECT_EQ(instanceAt(0, out->instance.targetU, out->instance.targetV, 3), nullptr);
    EXPECT_EQ(instanceAt(1, in->instance.targetU, in->instance.targetV, 3), nullptr);
}

TEST_F(DemoWorldTest, TheTerraceIsReachedByAStepAndTheRoofHasItsId) {
    LoadedWorld world(".");
    // Ground, step and terrace top: 0, 16 and 32 units.
    const auto top = [](int16_t u, int16_t v) {
        int32_t highest = 0;
        for (const TileSurface& tile : tilesAt(0, u, v))
            highest = std::max(highest, tile.height + tile.info->terrainHeight);
        return highest;
    };
    EXPECT_EQ(top(19, 40), 0);
    EXPECT_EQ(top(19, 41), 16);
    EXPECT_EQ(top(19, 42), 32);
    EXPECT_NE(instanceAt(0, 20, 44, ActiveItem::kindPlain), nullptr);

    MetaTile* house = mapList[0].lookupMeta({3, 2});
    Platform* roof = house->fetchPlatform(0, 3);
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->roofID(), 1);
}

// The map view paints the tiles' pictures over what it drew before and
// clears nothing, so a cell without a picture would keep old frames: every
// cell of every map has one, and so has the metatile shown beyond the edge.
TEST_F(DemoWorldTest, EveryCellTheViewCanShowHasAPicture) {
    LoadedWorld world(".");
    for (int16_t map = 0; map < worldCount; ++map) {
        const int16_t side = int16_t(mapList[map].mapSize * 8);
        int bare = 0;
        std::string first;
        for (int16_t u = -8; u < side + 8; ++u)
            for (int16_t v = -8; v < side + 8; ++v) {
                bool pictured = false;
                for (const TileSurface& tile : tilesAt(map, u, v))
                    pictured = pictured || tile.info->imageHeight > 0;
                if (!pictured && bare++ == 0)
                    first = std::to_string(u) + ", " + std::to_string(v);
            }
        EXPECT_EQ(bare, 0) << "map " << map << ", the first at " << first;
    }
}

// The traveller's appearance as the display loads it: every pose of its
// standing, walking, dying and corpse animations in all eight facings names
// a sprite of a bank, the corpse lying (wider than high), and its scheme
// list holds six schemes.
TEST(DemoActorTest, TheTravellersAppearanceLoadsWithEveryPose) {
    ScopedTempDir dir;
    for (const char* name : {"QZVIMAGE.HRS", "QZV.HRS"})
        copyDemoFile(name, dir.path());
    ToolHeap heap{16u << 20};
    LoadedWorld world(".");
    ASSERT_TRUE(world.hasObjects());
    ActorAppearance* traveller = loadActorAppearance(MAKE_ID('T', 'R', 'V', 0), 0xF);
    ASSERT_NE(traveller, nullptr);
    EXPECT_EQ(traveller->schemes().count(), 6);
    const PoseList poses = traveller->poses();
    for (const auto& [number, frames] : {std::pair{0, 1}, {4, 4}, {38, 4}, {40, 1}}) {
        ActorAnimation animation;
        ASSERT_TRUE(poses.animation(number, animation));
        for (int facing = 0; facing < kFacings; ++facing) {
            ASSERT_EQ(animation.count[facing], frames) << number << " " << facing;
            for (int frame = 0; frame < frames; ++frame) {
                ActorPose pose;
                ASSERT_TRUE(poses.pose(animation.start[facing] + frame, pose));
                Sprite sprite;
                ASSERT_TRUE(
                    traveller->bankSprite(pose.actorFrameBank, pose.actorFrameIndex, sprite))
                    << number << " " << facing << " " << frame;
                EXPECT_EQ((pose.flags & kPoseMirrorBody) != 0, facing > 4);
                if (number == 40) {
                    EXPECT_GT(sprite.size.x, sprite.size.y) << facing;
                }
            }
        }
    }
    ActorAnimation idle;
    ASSERT_TRUE(poses.animation(1, idle));
    EXPECT_EQ(idle.count[4], 0);
    traveller->release();
}
