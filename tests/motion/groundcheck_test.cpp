// The ground check of a moving object, on a map made from C++ data.
#include "motion/motion.h"
#include "motion/motionupdate.h"
#include "tests/world/terrainfixture.h"

namespace {

using GroundCheckTest = TerrainTest;

// The actor hangs over a pit one tile wide (tile 3, 3 of every metatile),
// held up by the blocks round it, 48 to 64 high, on every side he could slide
// off to. A point beside him, at his radius, whose ground lies within 16
// above him takes him up onto it; 17 above is too high, and he is moved down
// a unit and freed from the blocks.
TEST_F(GroundCheckTest, GroundBesideTakesAHeldUpObjectUpTo16AboveAndNo17) {
    for (int16_t u = 0; u < 8; u++)
        for (int16_t v = 0; v < 8; v++)
            if (u != 3 || v != 3)
                cell(0, u, v, blockTile, 6);
    load();
    GameObject* a = obj(kActor);
    for (const int16_t z : {48, 47}) {
        SCOPED_TRACE(z);
        const TilePoint at{55, 55, z};
        a->move({at, kWorld});
        MotionTask task;
        task.object = a;
        TilePoint p = at;
        TileSurface surface{};
        if (z == 48) {
            EXPECT_FALSE(groundCheck(task, p, surface));
            EXPECT_EQ(p, (TilePoint{47, 55, 64}));
        } else {
            EXPECT_TRUE(groundCheck(task, p, surface));
            EXPECT_EQ(p, a->getLocation());
            EXPECT_NE(p, (TilePoint{47, 55, 64}));
        }
    }
}

}  // namespace
