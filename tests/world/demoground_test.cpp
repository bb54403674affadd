// The demo world's ground, by the one rule of what ground is (`hasGround`):
// the whole village is ground to walk on, the forest round it too;
// in the house only the room's metatile, (1, 1), is, and the dark round it
// is none.
#include <gtest/gtest.h>

#include "tests/support/demo/demo_game_test.h"
#include "world/map/terrain.h"
#include "world/map/tile.h"

namespace {

using DemoGroundTest = DemoGameTest;

TEST_F(DemoGroundTest, TheVillageIsGroundAndTheHouseOnlyInItsRoom) {
    for (const int16_t map : {0, 1}) {
        const int32_t units = mapList[map].mapSize * platformWidth * 16;
        int grounds = 0, wrong = 0;
        TilePoint first = NowherePoint;
        for (int32_t u = 2; u < units; u += 4)
            for (int32_t v = 2; v < units; v += 4) {
                const TilePoint p{int16_t(u), int16_t(v), 0};
                const bool room = u >> 7 == 1 && v >> 7 == 1;
                const bool ground = hasGround(map, p);
                grounds += ground;
                if (ground != (map == 0 || room) && wrong++ == 0)
                    first = p;
            }
        EXPECT_EQ(wrong, 0) << "map " << map << ", first at (" << first.u << ", " << first.v << ")";
        EXPECT_GT(grounds, 0) << "map " << map;
    }
}

}  // namespace
