// The path finder on a small map: requests, their queue and the search.
// Platform cells repeat every 8 tiles; the walker (radius 8, height 40)
// stands at the centre of tile (32, 32), platform cell (0, 0).
#include <algorithm>

#include "actors/neighbours/motion.h"

#include "core/time/gameclock.h"
#include "motion/motionstate.h"
#include "motion/paths/pathgrid.h"
#include "motion/paths/pathrequest.h"
#include "motion/paths/pathsearch.h"
#include "motion/paths/pathtask.h"
#include "motion/sites.h"
#include "objects/neighbours/world.h"
#include "tests/support/motion/motions.h"
#include "tests/world/terrainfixture.h"
#include "world/view/mapview.h"

namespace {

constexpr TilePoint kStart{520, 520, 0};

TilePoint tileCentre(int u, int v) {
    return {int16_t(u * 16 + 8), int16_t(v * 16 + 8), 0};
}

class PathFindTest : public TerrainTest {
protected:
    void SetUp() override {
        TerrainTest::SetUp();
        gameTime.pause();
        gameTime = 1000;
        initPathFinder();
        initMotionTasks();
        walker()->move({kStart, kWorld});
        asActor(walker())->currentFacing = 7;
    }
    void TearDown() override {
        viewCenterObject = Nothing;
        cleanupMotionTasks();
        cleanupPathFinder();
        gameTime.resume();
        TerrainTest::TearDown();
    }
    static GameObject* walker(int i = 0) { return actorAt(i); }
    // Files a request of a walk from the walker's place to a point.
    static MotionTask& file(const TilePoint& to, int16_t budget = 400, int i = 0) {
        MotionTask* task = startPathWalk(walker(i), to);
        requestPath(task, budget);
        return *task;
    }
    static MotionTask& walk(const TilePoint& to, int16_t budget = 400) {
        MotionTask& task = file(to, budget);
        runPathFinder();
        return task;
    }
    // A wall cell in every metatile.
    void wall(int u, int v) { cell(0, int16_t(u & 7), int16_t(v & 7), wallTile); }
};

struct PathCase {
    const char* name;
    std::vector<std::pair<int, int>> walls;  // tiles (repeated every 8)
    TilePoint to;
    int16_t budget;
    bool complete;
    std::vector<TilePoint> path;  // empty: not checked beyond its end
    TilePoint last;
};

TEST_F(PathFindTest, SearchCases) {
    const PathCase cases[] = {
        // A straight run makes no waypoint but its end.
        {"straight run",
         {},
         tileCentre(37, 32),
         400,
         true,
         {tileCentre(37, 32)},
         tileCentre(37, 32)},
        {"own tile", {}, {524, 516, 0}, 400, true, {}, NowherePoint},
        // A wall across v = 30..35 at u = 34: the way goes around it.
        {"around a wall",
         {{34, 30}, {34, 31}, {34, 32}, {34, 33}, {34, 34}, {34, 35}},
         tileCentre(37, 32),
         400,
         true,
         {},
         tileCentre(37, 32)},
        // The target tile is walled in on all sides: the walk goes as near
        // as it can and is not complete.
        {"no path",
         {{36, 31}, {37, 31}, {38, 31}, {36, 32}, {38, 32}, {36, 33}, {37, 33}, {38, 33}},
         tileCentre(37, 32),
         400,
         false,
         {},
         NowherePoint},
        // Cells dearer than the budget are never expanded.
        {"budget", {}, tileCentre(37, 32), 5, false, {}, NowherePoint},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& row : tiles.maps[0].platforms[0].tiles)
            for (TileRef& ref : row)
                ref = {floorTile, 0, 0};
        for (auto [u, v] : c.walls)
            wall(u, v);
        load();
        const MotionTask& task = walk(c.to, c.budget);
        EXPECT_TRUE(pathDelivered(task));
        EXPECT_EQ(task.pathRequest, nullptr);
        EXPECT_EQ(pathComplete(task), c.complete);
        if (!c.path.empty() || c.last == NowherePoint) {
            if (c.complete) {
                ASSERT_EQ(task.pathCount, int16_t(c.path.size()));
            }
            for (size_t i = 0; i < c.path.size(); i++)
                EXPECT_EQ(task.pathList[i], c.path[i]) << i;
        }
        if (!(c.last == NowherePoint)) {
            ASSERT_GT(task.pathCount, 0);
            EXPECT_EQ(task.pathList[task.pathCount - 1], c.last);
        }
        // No waypoint lies on a wall, and every waypoint but the last is a
        // turn: around the wall there are at least two.
        for (int i = 0; i < task.pathCount; i++)
            for (auto [u, v] : c.walls)
                EXPECT_FALSE(task.pathList[i].u >> 4 == u && task.pathList[i].v >> 4 == v);
        if (c.walls.size() == 6) {
            EXPECT_GE(task.pathCount, 2);
        }
    }
}

// Standing at (527, 525), by the corner of his own tile, the walker's
// footprint reaches into the three tiles beside it, each a start cell; the
// search takes them nearest first: his own tile, then (33, 32), which
// ranks as where he stands, then (32, 33), where the target lies. The search ends
// there, at the goal, with cells still waiting.
TEST_F(PathFindTest, ATargetInAStartCellBesideHisOwnTileEndsTheSearchThere) {
    load();
    walker()->move({{527, 525, 0}, kWorld});
    const MotionTask& task = walk(tileCentre(32, 33));
    EXPECT_TRUE(pathComplete(task));
    EXPECT_EQ(task.pathCount, 0);
    EXPECT_EQ(pathSearch.originTile.u + pathSearch.bestLoc.u, 32);
    EXPECT_EQ(pathSearch.originTile.v + pathSearch.bestLoc.v, 33);
    EXPECT_FALSE(pathSearch.queue.empty());
}

// A wall from the map's edge, v = 0 to 6, between the walker at the map's
// corner and its target: the way goes round the wall's far end, never past
// the edge, where no terrain blocks a step but no walk may go. Every way
// round crosses u = 3 at v 7 or more, so a waypoint lies there: a way
// through the row past the edge would show, once its waypoints are held on
// the map, as one through the wall's first tile.
TEST_F(PathFindTest, TheWayNeverLeavesTheMap) {
    walker()->move({tileCentre(1, 1), kWorld});
    for (int v = 0; v <= 6; v++)
        wall(3, v);
    load();
    const MotionTask& task = walk(tileCentre(5, 1));
    EXPECT_TRUE(pathComplete(task));
    ASSERT_GT(task.pathCount, 0);
    int farthest = 0;
    for (int i = 0; i < task.pathCount; i++) {
        const TilePoint waypoint = task.pathList[i];
        EXPECT_GE(waypoint.u, 0) << i;
        EXPECT_GE(waypoint.v, 0) << i;
        EXPECT_FALSE(waypoint.u >> 4 == 3 && waypoint.v >> 4 <= 6) << i;
        farthest = std::max(farthest, waypoint.v >> 4);
    }
    EXPECT_GE(farthest, 7);
    EXPECT_EQ(task.pathList[task.pathCount - 1], tileCentre(5, 1));
}

// The search takes no step past the edge; what holds a delivered waypoint on
// the map is the delivery itself, as for every place a walk writes.
TEST_F(PathFindTest, ADeliveredWaypointIsHeldOnTheMap) {
    load();
    MotionTask* task = startPathWalk(walker(), tileCentre(5, 1));
    const int16_t last = int16_t(world()->sizeV - 1);
    const TilePoint path[] = {{-8, 24, 0}, {24, -8, 0}, {24, int16_t(last + 9), 0}};
    deliverPath(task, path, 3, true);
    const TilePoint held[] = {{0, 24, 0}, {24, 0, 0}, {24, last, 0}};
    for (int i = 0; i < 3; i++) {
        const TilePoint waypoint = task->pathList[i];
        EXPECT_EQ(waypoint, held[i]) << i;
    }
}

// The walk ends short of a walled-in target at the tile nearest to it.
TEST_F(PathFindTest, AnUnreachableTargetLeadsToTheNearestTile) {
    for (int u = 36; u <= 38; u++)
        for (int v = 31; v <= 33; v++)
            if (u != 37 || v != 32)
                wall(u, v);
    load();
    const MotionTask& task = walk(tileCentre(37, 32));
    ASSERT_GT(task.pathCount, 0);
    const TilePoint end = task.pathList[task.pathCount - 1];
    EXPECT_EQ(end.u >> 4, 35);
    EXPECT_EQ(end.v >> 4, 32);
}

// The time limit is a fifth of the budget in ticks while cells wait, an
// eighth once the open list is empty.
TEST_F(PathFindTest, TimeRule) {
    load();
    MotionTask& task = file(tileCentre(37, 32), 400);
    PathRequest* r = task.pathRequest;
    r->initialize();
    const struct {
        bool empty;
        uint32_t ticks;
        bool exceeded;
    } cases[] = {{false, 79, false}, {false, 80, true}, {true, 49, false}, {true, 50, true}};
    for (const auto& c : cases) {
        if (c.empty)
            pathSearch.queue.clear();
        gameTime = 1000 + c.ticks;
        EXPECT_EQ(r->timeLimitExceeded(), c.exceeded) << c.ticks;
    }
}

// The centre actor's requests come first, the other player actors' next,
// everyone else's in the order they came.
TEST_F(PathFindTest, QueueOrder) {
    load();
    for (int i = 1; i < 3; i++)
        place(walker(i)->thisID(), 0, kWorld, kStart);
    asActor(walker(0))->disposition = dispositionFriendly;    // A
    asActor(walker(1))->disposition = dispositionPlayer;      // C
    asActor(walker(2))->disposition = dispositionPlayer + 1;  // P
    viewCenterObject = walker(1)->thisID();
    file(tileCentre(37, 32), 400, 0);
    file(tileCentre(37, 32), 400, 1);
    file(tileCentre(37, 33), 400, 1);
    file(tileCentre(37, 32), 400, 2);
    file(tileCentre(37, 34), 400, 0);
    PathRequest* queued[8];
    ASSERT_EQ(pathRequestsQueued(queued, 8), 5);
    // The centre actor's later request goes to the head, before his first.
    const int expected[] = {1, 1, 2, 0, 0};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(queued[i]->actor, walker(expected[i])) << i;
    EXPECT_EQ(static_cast<DestinationPathRequest*>(queued[0])->targetLoc.v >> 4, 33);
    // One request a service step, from the head.
    runPathFinder();
    EXPECT_EQ(pathRequestsQueued(queued, 8), 4);
}

// A player actor's request goes right behind the centre actor's, so a later
// one comes before an earlier one of another player actor.
TEST_F(PathFindTest, ALaterPlayerRequestGoesBeforeAnEarlierOne) {
    load();
    for (int i = 1; i < 3; i++)
        place(walker(i)->thisID(), 0, kWorld, kStart);
    asActor(walker(0))->disposition = dispositionPlayer;      // C
    asActor(walker(1))->disposition = dispositionPlayer + 1;  // P
    asActor(walker(2))->disposition = dispositionPlayer + 2;  // Q
    viewCenterObject = walker(0)->thisID();
    file(tileCentre(37, 32), 400, 1);
    file(tileCentre(37, 32), 400, 0);
    file(tileCentre(37, 32), 400, 2);
    PathRequest* queued[8];
    ASSERT_EQ(pathRequestsQueued(queued, 8), 3);
    const int expected[] = {0, 2, 1};
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(queued[i]->actor, walker(expected[i])) << i;
}

// 32 records: the 33rd request is dropped; an aborted one frees its record.
TEST_F(PathFindTest, PoolAndAbort) {
    load();
    for (int i = 0; i < 33; i++)
        file(tileCentre(37, 32));
    PathRequest* queued[40];
    EXPECT_EQ(pathRequestsQueued(queued, 40), 32);
    // The walk refers to its last request that was filed.
    MotionTask& task = *objectMoveTask(walker());
    EXPECT_EQ(task.pathRequest, queued[31]);
    abortPathRequest(&task);
    EXPECT_EQ(task.pathRequest, nullptr);
    EXPECT_EQ(pathRequestsQueued(queued, 40), 31);
    file(tileCentre(37, 32));
    EXPECT_NE(task.pathRequest, nullptr);
    EXPECT_EQ(pathRequestsQueued(queued, 40), 32);
}

// A tethered wander stays inside its rectangle and never reports its goal.
TEST_F(PathFindTest, TetheredWander) {
    load();
    MotionTask& task = *startPathWalk(walker(), NowherePoint);
    task.flags |= motionTethered;
    task.tetherMinU = task.tetherMinV = 480;
    task.tetherMaxU = 576;
    task.tetherMaxV = 560;
    requestWanderPath(&task, 400);
    runPathFinder();
    EXPECT_TRUE(pathDelivered(task));
    EXPECT_FALSE(pathComplete(task));
    ASSERT_GT(task.pathCount, 0);
    for (int i = 0; i < task.pathCount; i++) {
        EXPECT_GE(int(task.pathList[i].u), 480);
        EXPECT_LT(int(task.pathList[i].u), 576);
        EXPECT_GE(int(task.pathList[i].v), 480);
        EXPECT_LT(int(task.pathList[i].v), 560);
    }
}

// A wander's steps away from its start earn more than the fixture's open
// floor (kind 1) costs: each such step adds nothing to the total, and the
// wander runs to the far side of the search square in a few legs, whatever
// way the walker faces, not in a zig-zag of a waypoint a tile.
TEST_F(PathFindTest, AWanderOnOpenFloorRunsInAFewLegs) {
    load();
    int waypoints = 0;
    for (uint8_t facing = 0; facing < 8; facing++) {
        SCOPED_TRACE(int(facing));
        asActor(walker())->currentFacing = facing;
        MotionTask& task = *startPathWalk(walker(), NowherePoint);
        requestWanderPath(&task, 400);
        runPathFinder();
        ASSERT_TRUE(pathDelivered(task));
        ASSERT_GT(task.pathCount, 0);
        const TilePoint end = task.pathList[task.pathCount - 1];
        EXPECT_EQ(std::max(std::abs(end.u - kStart.u), std::abs(end.v - kStart.v)), 12 * 16);
        waypoints += task.pathCount;
        task.remove();
    }
    EXPECT_LE(waypoints, 8 * 6);
}

// A walk down from a floor of blocks 12 high toward a target on the ground
// goes straight: the step down costs less than nothing, which the total
// takes as nothing.
TEST_F(PathFindTest, AStepDownTowardALowerTargetIsTakenStraight) {
    tiles.banks[0][blockTile].terrainHeight = 12;
    for (int u : {30, 31, 32, 33})
        for (int v = 0; v < 8; v++)
            cell(0, int16_t(u & 7), int16_t(v), blockTile);
    load();
    walker()->move({{kStart.u, kStart.v, 12}, kWorld});
    const MotionTask& task = walk(tileCentre(36, 32));
    ASSERT_TRUE(pathComplete(task));
    ASSERT_EQ(task.pathCount, 1);
    const TilePoint first = task.pathList[0];
    EXPECT_EQ(int{first.u}, tileCentre(36, 32).u);
    EXPECT_EQ(int{first.v}, tileCentre(36, 32).v);
}

// A raised block low enough to step onto counts as plain floor (kind 0)
// from the height of its top down to 16 below it; lower, it is the block.
TEST(PathTileTerrainTest, ALowBlockIsPlainFloorFromAStepBelowItsTop) {
    TileInfo block{};
    block.terrainA = block.terrainB = 4;
    block.terrainHeight = 16;
    PathTileInfo layers[maxPlatforms] = {{&block, 0}};
    const struct {
        int16_t bottom;
        int32_t terrain;
    } cases[] = {{16, terrainOpen}, {0, terrainOpen}, {-1, 0x10}};
    for (const auto& c : cases)
        EXPECT_EQ(pathTileTerrain(layers, 0xFFFF, c.bottom, int16_t(c.bottom + 40)), c.terrain)
            << c.bottom;
}

// Radius 8 along +u: the four quarter steps of the footprint.
TEST(PathMaskTest, RadiusEightAlongU) {
    PathMask mask;
    mask.compute(8);
    const struct {
        int16_t offU, sizeU;
        uint16_t bits0, bits1;
    } steps[] = {
        {0, 2, 0xFFF0, 0x000F}, {0, 2, 0xFF00, 0x00FF}, {0, 2, 0xF000, 0x0FFF}, {1, 1, 0xFFFF, 0}};
    for (int n = 0; n < 4; n++) {
        const PathStepMask& m = mask.stepMasks[7][n];
        EXPECT_EQ(int(m.offset.u), steps[n].offU) << n;
        EXPECT_EQ(int(m.offset.v), 0) << n;
        EXPECT_EQ(int(m.size.u), steps[n].sizeU) << n;
        EXPECT_EQ(int(m.size.v), 1) << n;
        EXPECT_EQ(m.bits[0][0], steps[n].bits0) << n;
        if (steps[n].sizeU > 1) {
            EXPECT_EQ(m.bits[1][0], steps[n].bits1) << n;
        }
    }
    const PathStepMask& up = mask.stepMasks[1][3];
    EXPECT_EQ(int(up.offset.v), 1);
    EXPECT_EQ(int(up.size.u), 1);
    EXPECT_EQ(up.bits[0][0], 0xFFFF);
}

// Diagonal sweeps: radius 8 (bit 1 of r - 1 set) leans a quarter toward its
// side, radius 5 does not.
TEST(PathMaskTest, DiagonalSweeps) {
    struct Step {
        int16_t offU, offV, sizeU, sizeV;
        uint16_t bits[2][2];
    };
    const struct {
        uint8_t radius, direction;
        Step steps[4];
    } cases[] = {
        {8,
         0,
         {{0, 0, 2, 1, {{0xEEEE, 0}, {0x000E, 0}}},
          {0, 0, 2, 2, {{0xCCC0, 0x1110}, {0x00CC, 0x0011}}},
          {0, 0, 2, 2, {{0x8800, 0x3300}, {0x0888, 0x0333}}},
          {0, 1, 2, 1, {{0x7000, 0}, {0x7777, 0}}}}},
        {8,
         4,
         {{-1, -1, 2, 2, {{0x8000, 0xF000}, {0x8888, 0xFFFF}}},
          {-1, -1, 2, 2, {{0xCC00, 0x7700}, {0x0CCC, 0x0777}}},
          {-1, -1, 2, 2, {{0xEEE0, 0x3330}, {0x00EE, 0x0033}}},
          {-1, -1, 2, 2, {{0xFFFF, 0x1111}, {0x000F, 0x0001}}}}},
        {5,
         0,
         {{0, 0, 2, 2, {{0xEEE0, 0x1110}, {0x000E, 0x0001}}},
          {0, 0, 2, 2, {{0xCC00, 0x3300}, {0x00CC, 0x0033}}},
          {0, 0, 2, 2, {{0x8000, 0x7000}, {0x0888, 0x0777}}},
          {1, 1, 1, 1, {{0xFFFF, 0}, {0, 0}}}}},
    };
    for (const auto& c : cases) {
        PathMask mask;
        mask.compute(c.radius);
        for (int n = 0; n < 4; n++) {
            SCOPED_TRACE(testing::Message() << "radius " << int(c.radius) << " direction "
                                            << int(c.direction) << " step " << n + 1);
            const PathStepMask& m = mask.stepMasks[c.direction][n];
            const Step& want = c.steps[n];
            EXPECT_EQ(m.offset.u, want.offU);
            EXPECT_EQ(m.offset.v, want.offV);
            ASSERT_EQ(m.size.u, want.sizeU);
            ASSERT_EQ(m.size.v, want.sizeV);
            for (int j = 0; j < want.sizeU; j++)
                for (int t = 0; t < want.sizeV; t++)
                    EXPECT_EQ(m.bits[j][t], want.bits[j][t]) << j << "," << t;
        }
    }
}

TEST(PriorityQueueTest, OrdersByCostAndRefusesThe193rd) {
    PriorityQueue<192> queue;
    queue.clear();
    PathQueueItem item{};
    EXPECT_FALSE(queue.remove(item));
    for (int i = 0; i < 192; i++) {
        item.cost = int16_t((i * 37) % 192);
        EXPECT_TRUE(queue.insert(item));
    }
    EXPECT_FALSE(queue.insert(item));
    for (int i = 0; i < 192; i++) {
        ASSERT_TRUE(queue.remove(item));
        EXPECT_EQ(item.cost, i);
    }
    EXPECT_FALSE(queue.remove(item));
}

}  // namespace

namespace {

// A rock on the straight way: one whose top is no more than 16 above the
// walker's feet is stepped over; a taller one is walked around.
TEST_F(PathFindTest, ObjectsLowerThanAStepAreSteppedOver) {
    load();
    place(5, rock, kWorld, tileCentre(34, 32));
    for (const auto& [height, straight] : {std::pair{16, true}, std::pair{17, false}}) {
        objectProto(rock)->height = uint8_t(height);
        const MotionTask& task = walk(tileCentre(37, 32));
        EXPECT_TRUE(pathComplete(task)) << height;
        EXPECT_EQ(task.pathCount == 1, straight) << height;
    }
}

// The cache keeps eight radii, the most used first: a hit moves one place
// up, a ninth radius takes the record of the last.
TEST(PathMaskTest, CacheOrder) {
    PathMaskCache cache;
    PathMask* masks[9];
    for (uint8_t r = 1; r <= 8; r++)
        masks[r] = cache.getMask(r);
    EXPECT_EQ(cache.getMask(8), masks[8]);  // now before radius 7
    PathMask* ninth = cache.getMask(9);
    EXPECT_EQ(ninth, masks[7]);
    EXPECT_EQ(ninth->radius, 9);
    EXPECT_EQ(cache.getMask(8), masks[8]);
}

// A step mask holds 4 x 4 tiles: the sweep of radius 24 reaches that in
// some step, and a wider walker is given radius 24's mask.
TEST(PathMaskTest, ARadiusWiderThanAMaskHoldsIsGivenTheWidest) {
    PathMaskCache cache;
    PathMask* widest = cache.getMask(24);
    EXPECT_EQ(widest->radius, 24);
    int16_t most = 0;
    for (const auto& direction : widest->stepMasks)
        for (const PathStepMask& m : direction)
            most = std::max({most, m.size.u, m.size.v});
    EXPECT_EQ(most, 4);
    for (uint8_t r : {25, 40, 255})
        EXPECT_EQ(cache.getMask(r), widest) << int(r);
    EXPECT_NE(cache.getMask(23), widest);
}

// Reachability within the square of 26 tiles round the start, and free
// sites at a distance.
TEST_F(PathFindTest, ReachabilityAndFreeSites) {
    // Walls along u at v = 27 and 35 across the whole map.
    for (int u = 0; u < 8; u++)
        wall(u, 35);
    load();
    const struct {
        TilePoint to;
        bool reachable;
    } cases[] = {
        {tileCentre(37, 32), true},
        {tileCentre(32, 32), true},   // its own tile, by way of a neighbour
        {tileCentre(32, 36), false},  // beyond the wall
        {tileCentre(45, 32), false},  // 13 tiles away
        {tileCentre(44, 30), true},   // 12 tiles away, at the edge of the square
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkPath(kWorld, 40, kStart, c.to), c.reachable)
            << int(c.to.u) << "," << int(c.to.v);

    // On open ground between 1 and 3 tiles the first site at distance 2 wins.
    walker()->move({tileCentre(32, 30), kWorld});
    for (int i = 0; i < 4; i++) {
        const TilePoint site = selectNearbySite(kWorld, tileCentre(32, 30), 1, 3, 0);
        EXPECT_EQ(quickMagnitude32((site.u >> 4) - 32, (site.v >> 4) - 30), 2);
        EXPECT_EQ(site.u & 15, 8);
        EXPECT_EQ(int(site.z), 0);
    }
}

// A site chosen out of sight must not project into the map view widened by
// the margins a body standing there would show in: 16 pixels to each side
// and above, 80 below the bottom edge.
TEST_F(PathFindTest, ASiteIsSeenWithinTheMapViewAndItsMargins) {
    load();
    const TilePoint place = tileCentre(32, 30);
    const Point32 keptScroll = tileScroll;
    tileScroll = {0, 0};
    Point16 origin;
    tileToScreenCoords(place, origin);
    const struct {
        int16_t x, y;
        bool seen;
    } cases[] = {
        {-16, 200, true}, {-17, 200, false}, {456, 200, true}, {457, 200, false},
        {220, -16, true}, {220, -17, false}, {220, 500, true}, {220, 501, false},
        {448, 460, true}, {-16, -16, true},  {456, 500, true}, {457, 501, false},
    };
    for (const auto& c : cases) {
        tileScroll = {origin.x - c.x, origin.y - c.y};
        Point16 at;
        tileToScreenCoords(place, at);
        ASSERT_EQ(at.x, c.x);
        ASSERT_EQ(at.y, c.y);
        EXPECT_EQ(siteWouldBeSeen(place), c.seen) << c.x << "," << c.y;
    }
    tileScroll = keptScroll;
}

}  // namespace

namespace {

// A ramp rising along +u (kind 10, corners 0, 16, 16, 0) between the walker
// and a target straight ahead along +v: the straight step across it is
// refused, so the way bends; on flat ground it runs straight.
TEST_F(PathFindTest, NoStraightStepAcrossARamp) {
    TileInfo ramp = kinds(10, 10);
    ramp.cornerHeight[1] = ramp.cornerHeight[2] = 16;
    const uint16_t rampTile = uint16_t(tiles.banks[0].size());
    tiles.banks[0].push_back(ramp);
    for (const auto& [tile, straight] :
         {std::pair{uint16_t(floorTile), true}, std::pair{rampTile, false}}) {
        cell(0, 0, 1, tile);
        load();
        const MotionTask& task = walk(tileCentre(32, 34));
        EXPECT_TRUE(pathComplete(task)) << tile;
        EXPECT_EQ(task.pathCount == 1, straight) << tile;
    }
}

}  // namespace

namespace {

// On a ramp from 0 up to 16, a step from 0 that reaches 8 climbs 8: 64 / 16
// = 4. Bound up or beyond the top, climbing the ramp is free and crossing it
// not; bound for its foot or below, the other way round; in between, free.
TEST_F(PathFindTest, ARampsCostDependsOnWhereTheTargetLiesAgainstIt) {
    load();
    MotionTask& task = file(tileCentre(37, 32));
    PathRequest* r = task.pathRequest;
    ASSERT_NE(r, nullptr);
    pathSearch.centerPt = {520, 520, 0};
    const TilePoint reached{536, 520, 8};
    const struct {
        int16_t targetZ;
        int16_t up, across;
    } cases[] = {{40, 0, 4}, {17, 0, 4}, {16, 0, 4}, {15, 0, 0}, {1, 0, 0}, {0, 4, 0}, {-5, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetZ);
        pathSearch.targetLoc = {600, 520, c.targetZ};
        EXPECT_EQ(r->slopeCost(reached, 7, 7, 0, 16), c.up);
        EXPECT_EQ(r->slopeCost(reached, 6, 7, 0, 16), c.across);
    }
}

}  // namespace

namespace {

// A block 16 high (kind 4) is plain floor to a walker whose feet are no more
// than 16 below its top, and blocks one a unit lower; a floor more than 16
// above the feet is marked too high.
TEST_F(PathFindTest, ALowBlockIsFloorOnlyWithinAStepOfItsTop) {
    TileInfo block = kinds(4, 4, 16);
    TileInfo floor = kinds(1, 1);
    const struct {
        TileInfo* tile;
        int16_t height, bottom;
        int32_t terrain;
    } cases[] = {
        {&block, 0, 0, 0x1},  {&block, 0, -1, 0x10}, {&block, 8, 8, 0x1},
        {&block, 8, 7, 0x10}, {&floor, 16, 0, 0x2},  {&floor, 17, 0, 0x2 | 0x8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " from " << c.bottom);
        PathTileInfo layers[maxPlatforms] = {};
        layers[0] = {c.tile, c.height};
        EXPECT_EQ(pathTileTerrain(layers, 0xFFFF, c.bottom, int16_t(c.bottom + 40)), c.terrain);
    }
}

}  // namespace

namespace {

// From a floor raised over the start tile only, every way leads down onto
// the ground: a drop of 32 is a step, one of 33 is not.
TEST_F(PathFindTest, AStepMayDropAtMost32) {
    TileInfo oneUp = kinds(1, 1);
    for (uint8_t& corner : oneUp.cornerHeight)
        corner = 1;
    const uint16_t oneUpTile = uint16_t(tiles.banks[0].size());
    tiles.banks[0].push_back(oneUp);
    for (const auto& [tile, reachable] :
         {std::pair{uint16_t(floorTile), true}, std::pair{oneUpTile, false}}) {
        cell(1, 0, 0, tile, 4);  // 32 up, plus 1 for the raised tile
        load();
        const int16_t top = tile == floorTile ? 32 : 33;
        const TilePoint from{520, 520, top};
        ASSERT_EQ(objTileSlopeHeight(from, walker()), top);
        EXPECT_EQ(checkPath(kWorld, 40, from, tileCentre(34, 32)), reachable) << top;
    }
}

}  // namespace

namespace {

// Two steps along +u over a strip raised h across the map (tile 33): the
// climb costs h * h / 32 up and, below -12, as much down; the goal term
// counts the height too. The cheapest way reaches the goal at cost 4 on
// flat ground, 13 over 13 (5 up, 5 down) and 20 over 16 (8 and 8): a budget
// one less does not reach it.
TEST_F(PathFindTest, ClimbsUpAndDownCostTheSquareOfTheHeight) {
    const struct {
        uint8_t height;
        int16_t cost;
    } cases[] = {{0, 4}, {13, 13}, {16, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.height));
        TileInfo raised = kinds(1, 1);
        for (uint8_t& corner : raised.cornerHeight)
            corner = c.height;
        const uint16_t raisedTile = uint16_t(tiles.banks[0].size());
        tiles.banks[0].push_back(raised);
        for (int16_t v = 0; v < 8; v++)
            cell(1, 1, v, c.height ? raisedTile : uint16_t(noTile));
        load();
        // (A search that gets no farther than its start is complete too,
        // with no waypoint.)
        const auto reaches = [&](int16_t budget) {
            const MotionTask& task = walk(tileCentre(34, 32), budget);
            return pathComplete(task) && task.pathCount > 0 &&
                   task.pathList[task.pathCount - 1] == tileCentre(34, 32);
        };
        EXPECT_TRUE(reaches(c.cost));
        EXPECT_FALSE(reaches(int16_t(c.cost - 1)));
    }
}

}  // namespace
