// Moving a stuck object onto free ground: an object that fits stays, a stuck
// one goes to free ground near it.
#include <cstdlib>

#include "core/random.h"
#include "motion/motion.h"
#include "tests/support/core/failed_check.h"
#include "tests/world/terrainfixture.h"
#include "world/view/roofs.h"

namespace {

using UnstickTest = TerrainTest;

TEST_F(UnstickTest, AnObjectThatFitsStaysAndAStuckOneGoesToFreeGround) {
    const struct {
        const char* what;
        Tile wall;
        TilePoint at;
        bool stuck;
        int16_t ground;
    } cases[] = {
        {"on the floor", noTile, {72, 8, 0}, false, 0},
        {"in a block", blockTile, {536, 520, 4}, true, 0},
    };
    for (const auto& c : cases) {
        if (c.wall != noTile)
            cell(0, 1, 0, c.wall);
        load();
        GameObject* r = place(5, rock, kWorld, c.at);
        EXPECT_EQ(unstickObject(r), c.stuck) << c.what;
        if (!c.stuck) {
            EXPECT_EQ(r->location, c.at) << c.what;
            r->unlinkFromParent();
            continue;
        }
        EXPECT_NE(r->location, c.at) << c.what;
        EXPECT_EQ(checkBlocked(r, r->location), blockageNone) << c.what;
        EXPECT_EQ(r->location.z, c.ground) << c.what;
        EXPECT_LT(std::abs(r->location.u - c.at.u), 128) << c.what;
        EXPECT_LT(std::abs(r->location.v - c.at.v), 128) << c.what;
        r->unlinkFromParent();
    }
}

// An object that lies in no world has no ground to be stuck on or moved to:
// the blocking test's check, not a read through a null world.
TEST_F(UnstickTest, AnObjectInNoWorldIsAFailedCheck) {
    load();
    GameObject* lost = obj(6);
    lost->protoNum = rock;
    EXPECT_EQ(failedCheckText([&] { unstickObject(lost); }),
              "VERIFY failed in terrain, line N: (obj->world())\n");
}

// Stuck in a wall 128 above open floor, every free place lies at least as
// far as the height down to the floor: from 128 up the rock is moved, since
// the search narrows below 128; from 129 up it cannot and stays.
TEST_F(UnstickTest, ARockMovesOnlyWhenTheSearchNarrowsBelow128) {
    cell(1, 1, 0, wallTile, 16);  // 128 to 160 high
    load();
    for (const int16_t z : {128, 129}) {
        SCOPED_TRACE(z);
        const TilePoint at{24, 8, z};
        GameObject* r = place(5, rock, kWorld, at);
        ASSERT_NE(checkBlocked(r, at), blockageNone);
        EXPECT_TRUE(unstickObject(r));
        if (z == 128) {
            EXPECT_EQ(r->location.z, 0);
            EXPECT_LE(std::abs(r->location.u - at.u), 128);
            EXPECT_LE(std::abs(r->location.v - at.v), 128);
        } else {
            EXPECT_EQ(r->location, at);
        }
        r->unlinkFromParent();
    }
}

// A rock stuck in a wall at the map's corner, 0 to 4 units from the edges,
// where walls line both edges: the ground past the edge holds nothing, so
// the search finds free points there, nearer than any on the map, but the
// rock is only moved onto free ground of the map, whatever the random
// points. A point past the edge, held on the map, would put it back into
// the walls along the edge. (The walls are too high for a point the search
// draws to float above them: the search tests the point it draws, and the
// rock then stands on the ground below it.)
TEST_F(UnstickTest, ARockBesideTheMapsEdgeIsMovedOnlyOntoTheMap) {
    tiles.banks[0][wallTile].terrainHeight = 96;
    for (int16_t i = 0; i < 8; i++) {
        cell(0, i, 0, wallTile);
        cell(0, 0, i, wallTile);
    }
    load();
    for (const int16_t d : {0, 1, 2, 4}) {
        for (uint32_t seed = 1; seed <= 20; seed++) {
            SCOPED_TRACE(testing::Message() << "at " << d << " units, seed " << seed);
            qzv2::srand(seed);
            const TilePoint at{d, d, 4};
            GameObject* r = place(5, rock, kWorld, at);
            ASSERT_NE(checkBlocked(r, at), blockageNone);
            EXPECT_TRUE(unstickObject(r));
            EXPECT_NE(r->location, at);
            EXPECT_GE(r->location.u, 0);
            EXPECT_GE(r->location.v, 0);
            EXPECT_EQ(checkBlocked(r, r->location), blockageNone);
            r->unlinkFromParent();
        }
    }
}

// A roof 320 high covers the wall the rock is stuck in and every cell of
// the metatile but the five around it: the nearest free ground lies beside
// the wall, in the open, but the rock, found under the roof, stays under it,
// on the wall or past the open cells.
TEST_F(UnstickTest, AnObjectUnderARoofStaysUnderARoof) {
    cell(1, 1, 0, wallTile);
    tiles.maps[0].platforms[2].flags = Platform::kDrawable | 1;
    for (int16_t u = 0; u < 8; u++)
        for (int16_t v = 0; v < 8; v++)
            if (u > 2 || v > 1 || (u == 1 && v == 0))
                cell(2, u, v, floorTile, 40);
    load();
    const TilePoint at{24, 8, 4};
    GameObject* r = place(5, rock, kWorld, at);
    ASSERT_NE(locRoofID(0, at), 0);
    ASSERT_EQ(locRoofID(0, {40, 8, 0}), 0);
    EXPECT_TRUE(unstickObject(r));
    EXPECT_NE(r->location, at);
    EXPECT_NE(locRoofID(0, r->location), 0);
    r->unlinkFromParent();
}

}  // namespace
