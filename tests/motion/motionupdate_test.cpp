// The per-frame motion update on the demo village under the stopped clock:
// walks straight and round the house (tiles 25..30, 17..21) along the real
// path finder's waypoints, falls that land and hurt, a throw that flies and
// comes to rest, stuck walks that give up or wander off, turns and waits,
// and a walk saved and loaded half way that goes on the same.
#include <cstdio>
#include <vector>

#include "core/gameclock.h"
#include "core/random.h"
#include "core/settings.h"
#include "motion/motionupdate.h"
#include "objects/neighbours.h"
#include "tests/motion/motionfixture.h"
#include "world/neighbours.h"
#include "world/terrain.h"
#include "world/tile.h"

namespace {

class MotionUpdateTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        std::snprintf(settings.saves, sizeof settings.saves, ".\\");
        gameTime.pause();
    }
    void TearDown() override {
        gameTime.resume();
        MotionTest::TearDown();
    }

    static TilePoint onGround(int u, int v, GameObject* o) {
        TilePoint p{int16_t(u * 16 + 8), int16_t(v * 16 + 8), 0};
        p.z = objTileSlopeHeight(p, o);
        return p;
    }
    static void place(GameObject* o, const TilePoint& p) { o->move({p, WorldBaseID}); }
    // One display frame's path search and one world step's motions.
    static void frame() {
        runPathFinder();
        updateMotionTasks();
    }
    // Frames until the object stops moving, at most `limit`; -1 when it
    // still moves then. `each` sees the object after every frame.
    template <class Each>
    static int runUntilStill(GameObject* o, int limit, Each each) {
        for (int n = 1; n <= limit; n++) {
            frame();
            each();
            if (!(o->objectFlags & isMoving))
                return n;
        }
        return -1;
    }
    static int runUntilStill(GameObject* o, int limit) {
        return runUntilStill(o, limit, [] {});
    }
    static bool inHouse(const TilePoint& p) {
        const int u = p.u >> 4, v = p.v >> 4;
        return u >= 25 && u <= 30 && v >= 17 && v <= 21;
    }
};

TEST_F(MotionUpdateTest, WalksReachTheirTargetsAlongThePathFound) {
    const struct {
        const char* what;
        int u, v;
    } cases[] = {{"straight along the path", 33, 14}, {"round the house", 27, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* a = actor(kBrother);
        place(a, onGround(27, 14, a));
        const TilePoint target = onGround(c.u, c.v, a);
        WaitingThread waiting(5);
        ASSERT_TRUE(MotionTask::walkTo(a, target));
        actorMoveTask(a)->thread = 5;
        bool enteredHouse = false;
        const int frames =
            runUntilStill(a, 400, [&] { enteredHouse |= inHouse(a->getLocation()); });
        ASSERT_GT(frames, 0);
        EXPECT_FALSE(enteredHouse);
        EXPECT_EQ(waiting.result(), motionCompleted);
        EXPECT_EQ(a->getLocation().u, target.u);
        EXPECT_EQ(a->getLocation().v, target.v);
        EXPECT_EQ(a->getLocation().z, target.z);
    }
}

// The terrace over tiles (18..21, 42..45) stands 32 high, with a step 16
// high before it at (19..20, 41).
TEST_F(MotionUpdateTest, WalkersClimbStepsOf16AndFallOffLedgesToWalkOn) {
    const struct {
        const char* what;
        int fromU, fromV, toU, toV;
        int16_t result;
        int16_t endZ;
        bool fell;
    } cases[] = {
        {"up the step onto the terrace", 19, 39, 19, 43, motionCompleted, 32, false},
        {"against the terrace's side", 16, 43, 19, 43, motionFailed, 0, false},
        {"off the terrace and on", 21, 43, 24, 43, motionCompleted, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Actor* a = actor(kBrother);
        place(a, onGround(c.fromU, c.fromV, a));
        const TilePoint target = onGround(c.toU, c.toV, a);
        WaitingThread waiting(5);
        ASSERT_TRUE(MotionTask::walkToDirect(a, target));
        MotionTask* t = actorMoveTask(a);
        t->thread = 5;
        bool fell = false;
        ASSERT_GT(
            runUntilStill(
                a, 200, [&] { fell |= a->getLocation().z < 32 && t->motionType == motionThrown; }),
            0);
        EXPECT_EQ(waiting.result(), c.result);
        EXPECT_EQ(a->getLocation().z, c.endZ);
        EXPECT_EQ(fell, c.fell);
        if (c.result == motionCompleted) {
            EXPECT_EQ(a->getLocation().u, target.u);
            EXPECT_EQ(a->getLocation().v, target.v);
        }
    }
}

// The pond's floor lies 16 deep over tiles (10..13, 26..28): a brother 40
// high wades there, 2 units a step, and rises out of it to walk on at 4.
TEST_F(MotionUpdateTest, AWaderSinksToThePondsFloorWadesSlowlyAndRisesOut) {
    Actor* a = actor(kBrother);
    place(a, onGround(8, 28, a));
    const TilePoint target = onGround(16, 28, a);
    WaitingThread waiting(5);
    ASSERT_TRUE(MotionTask::walkToDirect(a, target));
    MotionTask* t = actorMoveTask(a);
    t->thread = 5;
    std::vector<int> wadingSteps, dryStepsAfter;
    bool rose = false;
    TilePoint last = a->getLocation();
    runUntilStill(a, 300, [&] {
        const TilePoint at = a->getLocation();
        const int step = std::abs(at.u - last.u) + std::abs(at.v - last.v);
        if (last.z == -16 && at.z == -16)
            wadingSteps.push_back(step);
        if (!rose && t->motionType == motionRise)
            rose = true;
        else if (rose && last.z == 0 && at.z == 0 && step != 0)
            dryStepsAfter.push_back(step);
        last = at;
    });
    EXPECT_EQ(waiting.result(), motionCompleted);
    EXPECT_TRUE(rose);
    ASSERT_GT(wadingSteps.size(), 10u);
    for (int step : wadingSteps)
        EXPECT_TRUE(step == 2 || step == 0) << step;
    ASSERT_FALSE(dryStepsAfter.empty());
    EXPECT_EQ(dryStepsAfter.front(), 4);
    EXPECT_EQ(a->getLocation(), target);
}

// (What a landing does to the actor's vitality is the falling damage's,
// which the actors' damage answers.)
TEST_F(MotionUpdateTest, FallsLandSoftOrHardByTheirSpeedOnTheGround) {
    const struct {
        int16_t height;
        uint8_t landing;
        int16_t impact;
    } cases[] = {{20, motionLand, 8}, {120, motionLandHard, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Actor* a = actor(kBrother);
        const TilePoint ground = onGround(33, 12, a);
        place(a, ground + TilePoint{0, 0, c.height});
        MotionTask* t = MotionTask::throwObject(a, {0, 0, 0});
        ASSERT_NE(t, nullptr);
        int16_t impact = 0;
        for (int n = 0; n < 40 && t->motionType == motionThrown; n++) {
            impact = int16_t(2 - t->velocity.z);
            frame();
        }
        EXPECT_EQ(t->motionType, c.landing);
        EXPECT_EQ(impact, c.impact);
        EXPECT_EQ(a->getLocation(), ground);
        // Without a landing animation the landing ends at once.
        EXPECT_EQ(runUntilStill(a, 5), 1);
    }
}

TEST_F(MotionUpdateTest, AThrownObjectFliesToItsPointAndComesToRest) {
    GameObject* rock = obj(kRock);
    place(rock, onGround(33, 12, rock));
    const TilePoint target = onGround(36, 12, rock);
    MotionTask* t = MotionTask::throwObjectTo(rock, target);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->steps, 15);
    std::vector<TilePoint> path;
    const int frames = runUntilStill(rock, 80, [&] { path.push_back(rock->getLocation()); });
    ASSERT_GT(frames, 10);
    // Up and down again, across its delta in u.
    int16_t top = 0;
    for (const TilePoint& p : path)
        top = std::max(top, p.z);
    EXPECT_GT(top, target.z + 40);
    const TilePoint rest = rock->getLocation();
    EXPECT_LE(std::abs(rest.u - target.u), 8);
    EXPECT_EQ(rest.v, target.v);
    EXPECT_EQ(rest.z, objTileSlopeHeight(rest, rock));
}

TEST_F(MotionUpdateTest, AnObjectThrownAtAWallBouncesOffItsBlockedAxis) {
    GameObject* rock = obj(kRock);
    // Before the house's front wall (tile row 17), in the air.
    place(rock, onGround(27, 16, rock) + TilePoint{0, 0, 30});
    MotionTask* t = MotionTask::throwObject(rock, {3, 9, 2});
    ASSERT_NE(t, nullptr);
    TilePoint before = t->velocity;
    for (int n = 0; n < 10 && t->velocity.v > 0; n++) {
        before = t->velocity;
        before.z = int16_t(before.z - 2);
        frame();
    }
    ASSERT_LT(t->velocity.v, 0);
    // The wall reverses v at half speed; u and z keep two thirds.
    EXPECT_EQ(t->velocity.v, -(before.v / 2));
    EXPECT_EQ(t->velocity.u, before.u * 2 / 3);
    EXPECT_EQ(t->velocity.z, before.z * 2 / 3);
    EXPECT_LT(rock->getLocation().v, 17 * 16);
}

TEST_F(MotionUpdateTest, AShotFliesThroughWhatItIsNotAimedAtAndOnPastARefusedStrike) {
    GameObject* missile = obj(kFarRock);
    Actor* shooter = actor(kBrother);
    Actor* target = actor(kVillager);
    place(shooter, onGround(33, 10, shooter));
    place(target, onGround(33, 16, target));
    // Another actor stands in the way.
    place(actor(kBrother + 1), onGround(33, 13, shooter));
    place(missile, onGround(33, 11, missile) + TilePoint{0, 0, 20});
    MotionTask* t = MotionTask::shootAt(missile, shooter, target, 16);
    ASSERT_NE(t, nullptr);
    bool passedBrother = false;
    for (int n = 0; n < 10 && t->targetObj; n++) {
        frame();
        passedBrother |= missile->getLocation().v > 13 * 16 + 8;
    }
    EXPECT_TRUE(passedBrother);
    // The rock's prototype refuses the strike: the shot flies on and lands.
    EXPECT_EQ(t->targetObj, nullptr);
    EXPECT_GT(runUntilStill(missile, 60), 0);
    EXPECT_GT(missile->getLocation().v, target->getLocation().v);
}

TEST_F(MotionUpdateTest, AStuckWalkGivesUpOrWandersOffAndLooksForANewPath) {
    Actor* a = actor(kBrother);
    const TilePoint start = onGround(27, 16, a);
    const TilePoint inside = onGround(27, 19, a);

    // Straight into the house's wall: it gives up.
    place(a, start);
    WaitingThread waiting(5);
    ASSERT_TRUE(MotionTask::walkToDirect(a, inside));
    actorMoveTask(a)->thread = 5;
    EXPECT_GT(runUntilStill(a, 40), 0);
    EXPECT_EQ(waiting.result(), motionFailed);
    EXPECT_FALSE(inHouse(a->getLocation()));

    // A walk that may wander sets off in a random direction instead.
    place(a, start);
    qzv2::srand(7);
    ASSERT_TRUE(MotionTask::walkToDirect(a, inside, false, true));
    MotionTask* t = actorMoveTask(a);
    int n = 0;
    while (!(t->flags & motionDirectionWalk) && n++ < 40)
        frame();
    ASSERT_TRUE(t->flags & motionDirectionWalk);
    EXPECT_GE(t->counter, 8);
    EXPECT_LE(t->counter, 15);
    const int16_t counter = t->counter;
    for (int i = 0; i < counter; i++)
        frame();
    EXPECT_EQ(actorMoveTask(a), t);
    EXPECT_FALSE(t->flags & motionDirectionWalk);
    EXPECT_TRUE(t->flags & motionPathFind);
    EXPECT_FALSE(inHouse(a->getLocation()));
}

// The lawn's tile made a ladder 64 high for a while, the ladder on the
// sixteenths of its mask.
class LadderTest : public MotionUpdateTest {
protected:
    void SetUp() override {
        MotionUpdateTest::SetUp();
        MetaTile* meta = mapList[0].lookupMeta({kTile.u >> 3, kTile.v >> 3});
        const TileCoords origin{int16_t(kTile.u & ~7), int16_t(kTile.v & ~7)};
        for (int16_t layer = 0; layer < maxPlatforms && !lawn; layer++) {
            Platform* platform = meta->fetchPlatform(0, layer);
            int16_t h, flags;
            if (platform && (platform->flags & Platform::kDrawable))
                lawn = platform->fetchTile(0, {int16_t(kTile.u & 7), int16_t(kTile.v & 7)}, origin,
                                           h, flags);
        }
        ASSERT_NE(lawn, nullptr);
        saved = *lawn;
    }
    void TearDown() override {
        if (lawn)
            *lawn = saved;
        MotionUpdateTest::TearDown();
    }
    void makeLadder(uint16_t mask) {
        lawn->terrainA = 11;
        lawn->terrainMask = mask;
        lawn->terrainHeight = 64;
    }

    static constexpr TileCoords kTile{33, 12};
    TileInfo* lawn = nullptr;
    TileInfo saved{};
};

TEST_F(LadderTest, TheCentreActorIsPutOnALadderFacingItsWallAndClimbsIt) {
    Actor* a = actor(kBrother);
    ASSERT_EQ(getCenterActor(), a);
    const int16_t u = kTile.u * 16, v = kTile.v * 16, r = a->proto()->radius;
    const struct {
        uint16_t mask;
        uint8_t facing;
        TilePoint stand;
    } cases[] = {
        {0xF000, 7, {int16_t(u + 16 - r), int16_t(v + 8), 0}},
        {0x000F, 3, {int16_t(u + r), int16_t(v + 8), 0}},
        {0x8888, 1, {int16_t(u + 8), int16_t(v + 16 - r), 0}},
        {0x0660, 5, {int16_t(u + 8), int16_t(v + r), 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        makeLadder(c.mask);
        place(a, onGround(kTile.u, kTile.v - 2, a));
        EXPECT_TRUE(centreActorLadderTest(a, {int16_t(u + 8), int16_t(v + 8), 0}));
        EXPECT_EQ(a->currentFacing, c.facing);
        EXPECT_EQ(a->getLocation(), c.stand);
        ASSERT_NE(actorMoveTask(a), nullptr);
        EXPECT_EQ(actorMoveTask(a)->motionType, motionClimbUp);
        actorMoveTask(a)->remove();
    }
    // Up the ladder 6 a frame to its top, then off it onto the ground.
    makeLadder(0xF000);
    centreActorLadderTest(a, {int16_t(u + 8), int16_t(v + 8), 0});
    int16_t top = 0;
    EXPECT_GT(runUntilStill(a, 40, [&] { top = std::max(top, a->getLocation().z); }), 0);
    EXPECT_GE(top, 60);
    EXPECT_LT(top, 64 + 6);
    EXPECT_EQ(a->getLocation().z, objTileSlopeHeight(a->getLocation(), a));
}

TEST_F(MotionUpdateTest, TurnsAndWaitsTakeTheirFrames) {
    Actor* a = actor(kBrother);
    place(a, onGround(33, 14, a));
    a->currentFacing = 1;
    MotionTask::turn(a, 4);
    // Three eighths, then the turn is done.
    EXPECT_EQ(runUntilStill(a, 10), 4);
    EXPECT_EQ(a->currentFacing, 4);
    // Four apart turn downward.
    MotionTask::turn(a, 0);
    frame();
    EXPECT_EQ(a->currentFacing, 3);
    MotionTask::wait(a);
    EXPECT_EQ(runUntilStill(a, 10), 6);
}

TEST_F(MotionUpdateTest, AWalkSavedHalfWayGoesOnTheSameAfterLoading) {
    Actor* a = actor(kBrother);
    place(a, onGround(27, 14, a));
    ASSERT_TRUE(MotionTask::walkTo(a, onGround(27, 24, a)));
    for (int i = 0; i < 30; i++)
        frame();
    ASSERT_EQ(actorMoveTask(a)->pathRequest, nullptr);
    writeSavedGame(1, "walk");

    const auto later = [&] {
        qzv2::srand(11);
        std::vector<TilePoint> trail;
        for (int i = 0; i < 60; i++) {
            frame();
            trail.push_back(actor(kBrother)->getLocation());
        }
        return trail;
    };
    const std::vector<TilePoint> first = later();
    EXPECT_NE(first.front(), first.back());
    readSavedGame(1);
    EXPECT_EQ(later(), first);
}

}  // namespace
