// The path finder on the demo village: the first brother walks from the path
// before the house round its wooden walls (tiles 25..30, 17..21) to the far
// side, and the site searches find free ground around him.
#include <gtest/gtest.h>

#include "actors/neighbours/motion.h"
#include "actors/record/actor.h"
#include "core/time/gameclock.h"
#include "motion/motionstate.h"
#include "motion/paths/pathrequest.h"
#include "tests/support/demo/demo_world.h"
#include "tests/support/motion/motions.h"
#include "tests/support/process/tempdir.h"
#include "tools/lib/toolheap.h"
#include "tools/lib/world/loadedworld.h"

namespace {

TilePoint tileCentre(int u, int v) {
    return {int16_t(u * 16 + 8), int16_t(v * 16 + 8), 0};
}

bool inHouse(const TilePoint& p) {
    const int u = p.u >> 4, v = p.v >> 4;
    return u >= 25 && u <= 30 && v >= 17 && v <= 21;
}

TEST(DemoPathTest, TheBrotherWalksRoundTheHouse) {
    ScopedTempDir dir;
    copyDemoWorld(dir.path());
    ToolHeap heap{8u << 20};
    LoadedWorld world(".");
    ASSERT_TRUE(world.hasObjects());
    setCurrentWorld(WorldBaseID);
    gameTime.pause();
    initPathFinder();
    initMotionTasks();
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

    cleanupPathFinder();
    gameTime.resume();
    currentWorld = nullptr;
}

}  // namespace
