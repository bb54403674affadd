// The path finder on the demo village: the first brother walks from the path
// before the house round its wooden walls (tiles 25..30, 17..21) to the far
// side, and the site searches find free ground around him.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "actors/neighbours/motion.h"
#include "actors/record/actor.h"
#include "core/time/gameclock.h"
#include "motion/motionstate.h"
#include "motion/paths/pathrequest.h"
#include "tests/support/demo_world.h"
#include "tests/support/motions.h"
#include "tests/support/tempdir.h"
#include "tools/lib/toolheap.h"
#include "tools/lib/world/loadedworld.h"
#include "world/map/terrain.h"
#include "world/map/tile.h"

namespace {

TilePoint tileCentre(int u, int v) {
    return {int16_t(u * 16 + 8), int16_t(v * 16 + 8), 0};
}

bool inHouse(const TilePoint& p) {
    const int u = p.u >> 4, v = p.v >> 4;
    return u >= 25 && u <= 30 && v >= 17 && v <= 21;
}

class DemoPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        copyDemoWorld(dir.path());
        world = std::make_unique<LoadedWorld>(".");
        ASSERT_TRUE(world->hasObjects());
        setCurrentWorld(WorldBaseID);
        gameTime.pause();
        initPathFinder();
        initMotionTasks();
    }
    void TearDown() override {
        cleanupMotionTasks();
        cleanupPathFinder();
        gameTime.resume();
        currentWorld = nullptr;
    }

    ScopedTempDir dir;
    ToolHeap heap{8u << 20};
    std::unique_ptr<LoadedWorld> world;
};

TEST_F(DemoPathTest, TheBrotherWalksRoundTheHouse) {
    GameObject* brother = actorAt(0);
    const TilePoint start = tileCentre(27, 14);
    brother->move({start, WorldBaseID});

    const struct {
        TilePoint to;
        bool complete;
    } cases[] = {
        {tileCentre(27, 24), true},   // behind the house
        {tileCentre(33, 14), true},   // along the path, in the open
        {tileCentre(28, 19), false},  // inside, behind the closed door
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.to.v));
        MotionTask& task = *startPathWalk(brother, c.to);
        requestPath(&task, 400);
        runPathFinder();
        EXPECT_EQ(pathComplete(task), c.complete);
        ASSERT_GT(task.pathCount, 0);
        if (c.complete) {
            EXPECT_EQ(int(task.pathList[task.pathCount - 1].u), int(c.to.u));
            EXPECT_EQ(int(task.pathList[task.pathCount - 1].v), int(c.to.v));
        }
        for (int i = 0; i < task.pathCount; i++)
            EXPECT_FALSE(inHouse(task.pathList[i])) << i;
        EXPECT_EQ(checkPath(WorldBaseID, 40, start, c.to), c.complete);
    }
    cleanupMotionTasks();

    // A free tile centre one to three tiles away, on the ground.
    const TilePoint site = selectNearbySite(WorldBaseID, start, 1, 3, 0);
    EXPECT_EQ(site.u & 15, 8);
    EXPECT_FALSE(inHouse(site));
    EXPECT_LE(std::abs((site.u >> 4) - 27) + std::abs((site.v >> 4) - 14), 4);
    // 13 tiles away is outside the square checkPath searches.
    EXPECT_FALSE(checkPath(WorldBaseID, 40, start, tileCentre(27, 27)));
}

// A wander from the middle of the village's path ground (kind 1, the
// cheapest), whose steps away from the start cost less than nothing, runs
// in a few straight legs, not in a zig-zag of a waypoint a tile or two.
TEST_F(DemoPathTest, AWanderOnThePathGroundRunsInAFewStraightLegs) {
    const int tiles = mapList[0].mapSize * 8;
    Actor* brother = asActor(actorAt(0));
    int starts = 0, waypoints = 0;
    for (int u = 2; u < tiles - 2; u++)
        for (int v = 2; v < tiles - 2; v++) {
            // Path ground all round the start tile.
            bool onPath = true;
            for (int du = -1; du <= 1; du++)
                for (int dv = -1; dv <= 1; dv++)
                    onPath = onPath && tileTerrain(0, {int16_t(u + du), int16_t(v + dv), 0}, 0xFFFF,
                                                   0, 40) == 0x2;
            if (!onPath)
                continue;
            brother->move({tileCentre(u, v), WorldBaseID});
            brother->currentFacing = 0;
            MotionTask& task = *startPathWalk(brother, tileCentre(u, v));
            requestWanderPath(&task, 400);
            runPathFinder();
            ASSERT_TRUE(pathDelivered(task));
            starts++;
            waypoints += task.pathCount;
            task.remove();
        }
    ASSERT_GE(starts, 10);
    const double mean = double(waypoints) / starts;
    RecordProperty("MeanWaypoints", std::to_string(mean));
    std::printf("wander on path ground: %d starts, %.2f waypoints on average\n", starts, mean);
    EXPECT_LE(mean, 6.0);
}

}  // namespace
