// Walks on the demo village: straight and round the house (tiles 25..30,
// 17..21) along the real path finder's waypoints, up a step and off a
// ledge, through the pond, stuck against a wall, and saved half way.
#include <algorithm>

#include "objects/store/references.h"
#include "tests/motion/motionupdatefixture.h"
#include "tests/support/motion/lone_walker.h"

namespace {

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

// A brother who steps into the way after the path was found: the walk stops
// against him and, rather than give up, searches again from where it stands
// and goes round him. Beforehand the brothers stand far off, so that the
// first path is the straight run along the village's path.
TEST_F(MotionUpdateTest, AWalkBlockedByABrotherWhoSteppedIntoItsWaySearchesAgainAndGoesRound) {
    Actor* a = actor(kBrother);
    place(a, onGround(27, 14, a));
    place(actor(kOsgarth), onGround(40, 4, a));
    place(actor(kFenwic), onGround(41, 4, a));
    const TilePoint target = onGround(33, 14, a);
    WaitingThread waiting(5);
    ASSERT_TRUE(MotionTask::walkTo(a, target));
    MotionTask* t = actorMoveTask(a);
    t->thread = 5;
    frame();
    ASSERT_EQ(t->pathCount, 1);
    place(actor(kOsgarth), a->getLocation() + TilePoint{20, 0, 0});

    int searches = 0;
    ASSERT_GT(runUntilStill(a, 200, [&] { searches += t->pathRequest != nullptr; }), 0);
    EXPECT_GE(searches, 1);
    EXPECT_EQ(waiting.result(), motionCompleted);
    EXPECT_EQ(a->getLocation(), target);
}

// Into the closed house with a path search: the search leads to the wall and
// the walk is blocked there for good. With no one in its way to wait for, it
// searches again at once, 8 times, no more, and then gives up.
TEST_F(MotionUpdateTest, AWalkBlockedForGoodSearchesAgainEightTimesAndGivesUp) {
    Actor* a = actor(kBrother);
    place(a, onGround(27, 16, a));
    WaitingThread waiting(5);
    ASSERT_TRUE(MotionTask::walkTo(a, onGround(27, 19, a)));
    MotionTask* t = actorMoveTask(a);
    t->thread = 5;
    int searchesWhenBlocked = 0, blockedFrames = 0;
    int16_t counter = 0;
    ASSERT_GT(runUntilStill(a, 200,
                            [&] {
                                if (actorMoveTask(a) != t || t->counter == counter)
                                    return;
                                counter = t->counter;
                                blockedFrames++;
                                searchesWhenBlocked += t->pathRequest != nullptr;
                            }),
              0);
    EXPECT_EQ(searchesWhenBlocked, 8);
    EXPECT_EQ(blockedFrames, 8);
    EXPECT_EQ(waiting.result(), motionFailed);
    EXPECT_FALSE(inHouse(a->getLocation()));
}

// Among the trees at the forest's edge the one way out to the lawn runs
// along v past tile (18, 7): trunks stand in (17, 6), (18, 5) and (19, 6).
// Osgarth stands in it, as a brother does who has taken his place in the
// band there, and the search finds no way past him. The walk out waits for
// him, trying its step and searching again now and then, longer than its
// 8 searches at once would last; once he has walked on, it goes out.
TEST_F(MotionUpdateTest, AWalkFromAmongTreesWaitsForABrotherInTheWayOut) {
    Actor* a = actor(kBrother);
    const TilePoint start{292, 102, 0}, lawn{296, 152, 0};
    place(a, start);
    place(actor(kOsgarth), {296, 124, 0});
    place(actor(kFenwic), onGround(40, 4, a));
    WaitingThread waiting(5);
    ASSERT_TRUE(MotionTask::walkTo(a, lawn));
    MotionTask* t = actorMoveTask(a);
    t->thread = 5;
    int searches = 0;
    for (int i = 0; i < 16; i++) {
        frame();
        searches += t->pathRequest != nullptr;
    }
    ASSERT_EQ(actorMoveTask(a), t) << "gave up while the brother stood in the way";
    EXPECT_GE(searches, 2);
    EXPECT_LT(a->getLocation().v, 116);

    place(actor(kOsgarth), onGround(41, 4, a));
    ASSERT_GT(runUntilStill(a, 200), 0);
    EXPECT_EQ(waiting.result(), motionCompleted);
    EXPECT_EQ(a->getLocation().u, lawn.u);
    EXPECT_EQ(a->getLocation().v, lawn.v);
}

// The same way out with Osgarth in it: as one who keeps his place in the
// band of the walker, the search leads through his place out to the lawn,
// at a cost (a follower's place lies away from his leader, so he moves on as
// the leader comes near); as anyone else, a stranger to the walker's band or
// a brother not following, it finds no way past him and hands the walk a
// path that ends where it starts. On open ground, where the way round him is
// short, the search goes round the follower too.
TEST_F(MotionUpdateTest, TheSearchLeadsThroughThePlaceOfAFollowerOfTheWalkersBandOnly) {
    Actor* a = actor(kBrother);
    const TilePoint start{292, 102, 0}, lawn{296, 152, 0};
    const struct {
        const char* who;
        ObjectID walker, inTheWay;
        uint8_t mode;
        bool through;
    } cases[] = {
        {"a follower of the walker", kTamrel, kOsgarth, modeFollowLeader, true},
        {"a follower avoiding enemies", kTamrel, kOsgarth, modeFollowLeaderAvoidEnemies, true},
        {"a brother not following", kTamrel, kOsgarth, modeNormal, false},
        {"a follower of the walker's leader", kFenwic, kOsgarth, modeFollowLeader, false},
        {"a stranger", kTamrel, kVillager, modeFollowLeader, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        Actor* walker = actor(c.walker);
        placeFarOff();
        place(walker, start);
        place(actor(c.inTheWay), {296, 124, 0});
        actor(c.inTheWay)->mode = c.mode;
        ASSERT_TRUE(MotionTask::walkTo(walker, lawn));
        MotionTask* t = actorMoveTask(walker);
        runPathFinder();
        ASSERT_EQ(t->pathRequest, nullptr);
        const bool out = t->pathCount > 0 && t->pathList[t->pathCount - 1].v > 124;
        EXPECT_EQ(out, c.through) << t->pathCount << " waypoints";
        t->remove();
    }

    // Along the village's path, v 232 from tile (27, 14) to (31, 14), with
    // Osgarth following the walker on the way, in tile (29, 14).
    place(a, onGround(27, 14, a));
    place(actor(kOsgarth), onGround(29, 14, a));
    actor(kOsgarth)->mode = modeFollowLeader;
    ASSERT_TRUE(MotionTask::walkTo(a, onGround(31, 14, a)));
    MotionTask* t = actorMoveTask(a);
    runPathFinder();
    ASSERT_GT(t->pathCount, 1);
    EXPECT_TRUE(std::any_of(t->pathList, t->pathList + t->pathCount, [](const TilePoint& p) {
        return p.v != 232;
    })) << "round him";
}

// In a pocket among the trunks at the forest's northern edge, at (694, 85),
// the one way out leads past Fenwic, following Tamrel, at (720, 88), and the
// ground at (678, 101) beyond the trunks lies some 170 units round. What the
// steps through a follower add ranks the ways; counted against the budget
// too, it left the search short of ground the budget reaches alone.
TEST_F(MotionUpdateTest, AStepThroughAFollowerSpendsNoBudget) {
    Actor* a = actor(kTamrel);
    const TilePoint from{694, 85, 0}, target{678, 101, 0};
    const auto reaches = [&](int16_t budget) { return searchFrom(a, target, budget).reaches; };
    placeFarOff();
    place(a, from);
    int16_t least = 100;
    while (least <= 400 && !reaches(least))
        least += 4;
    ASSERT_LE(least, 400) << "no budget takes him there alone";

    place(actor(kFenwic), {720, 88, 0});
    actor(kFenwic)->mode = modeFollowLeader;
    ASSERT_EQ(actor(kFenwic)->getLeader(), a);
    EXPECT_TRUE(reaches(least)) << "budget " << least;
}

// A brother's path from a tile his footprint reaches into, beside his own,
// leads to that tile's centre first where the straight leg from where he
// stands would cut a trunk's corner; from his own tile it leads on from
// where he stands, as before. Among the trunks at the forest's western edge
// Tamrel, at (107, 887), reaches into tile (6, 54) beside his own, past the
// corner of a trunk that fills (7, 55) and beyond, and Fenwic, following
// him, stands at (97, 869); the path leads from that tile's centre along v
// 872. Straight on from where Tamrel stood, its first leg cut the trunk's
// corner, Fenwic took the side steps, and the walk stood against the trunk,
// searching the same path again; it now leads to that centre first. At
// (70, 208), among the trunks of the forest along the village's western
// border, his path to (110, 248) leads from his own tile, (4, 13), and its
// first leg passes a trunk's corner too; his walk takes it, and no centre
// comes first.
TEST_F(MotionUpdateTest, ABrothersPathLeadsToTheCentreOfATileBesideHisOwnFirst) {
    const struct {
        const char* what;
        TilePoint from, target, startCentre;
        bool follower, centreFirst;
    } cases[] = {
        {"from a tile beside his own", {107, 887, 0}, {152, 904, 0}, {104, 872, 0}, true, true},
        {"from his own tile", {70, 208, 0}, {110, 248, 0}, {72, 216, 0}, false, false},
    };
    Actor* a = actor(kTamrel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        placeFarOff();
        place(a, c.from);
        if (c.follower) {
            place(actor(kFenwic), {97, 869, 0});
            actor(kFenwic)->mode = modeFollowLeader;
        }
        ASSERT_TRUE(MotionTask::walkTo(a, c.target));
        const MotionTask* t = actorMoveTask(a);
        runPathFinder();
        ASSERT_GT(t->pathCount, 0);
        EXPECT_EQ(t->pathList[0] == c.startCentre, c.centreFirst);
        runUntilStill(a, 400);
        const TilePoint at = a->getLocation();
        EXPECT_TRUE(sameTile(at, c.target)) << at.u << ", " << at.v;
    }
}

// At the forest's southern edge Osgarth, at (692, 907), straddles tile
// (43, 57) behind a trunk that stops every step toward it. A search that
// started from that tile too led a way his walk could not take, and he
// stood; a brother's search starts only from tiles he can step into, and
// the walk to the ground past the trunks goes round them.
TEST_F(MotionUpdateTest, ABrothersSearchStartsOnlyFromTilesHeCanStepInto) {
    Actor* a = actor(kOsgarth);
    placeFarOff();
    const TilePoint from{692, 907, 0}, target{655, 944, 0};
    place(a, from);
    ASSERT_TRUE(MotionTask::walkTo(a, target));
    runUntilStill(a, 400);
    const auto apart = [&](const TilePoint& p) { return distance2D(p - target); };
    EXPECT_GE(apart(from) - apart(a->getLocation()), 16)
        << a->getLocation().u << ", " << a->getLocation().v;
}

// Beside the terrace's side (32 high, from u = 288) a point just ahead is
// blocked at the brother's height and 16 above. Facing within one eighth of
// it, he is stuck and the walk fails; facing two eighths away he turns first.
TEST_F(MotionUpdateTest, ABlockedPointCloseByStopsTheWalkOnlyWithinOneEighthOfTheFacing) {
    Actor* a = actor(kBrother);
    TilePoint at = onGround(16, 43, a);
    while (checkWalkable(a, at + TilePoint{1, 0, 0}) == blockageNone)
        at.u++;
    ASSERT_LT(at.u, 288);
    const TilePoint ahead = at + TilePoint{2, 0, 0};  // direction 7
    ASSERT_NE(checkWalkable(a, ahead + TilePoint{0, 0, 16}), blockageNone);
    const struct {
        uint8_t facing;
        bool stuck;
    } cases[] = {{7, true}, {6, true}, {0, true}, {5, false}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.facing));
        place(a, at);
        a->currentFacing = c.facing;
        WaitingThread waiting(5);
        ASSERT_TRUE(MotionTask::walkToDirect(a, ahead));
        actorMoveTask(a)->thread = 5;
        frame();
        if (c.stuck) {
            EXPECT_EQ(actorMoveTask(a), nullptr);
            EXPECT_EQ(waiting.result(), motionFailed);
        } else {
            ASSERT_NE(actorMoveTask(a), nullptr);
            EXPECT_EQ(a->currentFacing, c.facing == 5 ? 6 : 0);
            actorMoveTask(a)->remove();
        }
    }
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
    // The loaded walk gets a record that held another path before.
    for (int i = 0; i < MotionTaskList::kSize; i++)
        for (TilePoint& p : mTaskList.at(i)->pathList)
            p = NowherePoint;
    readSavedGame(1);
    EXPECT_EQ(later(), first);
}

// The ground past the map's edge holds no terrain, so nothing blocks a walk
// there; but a walker never steps off the map, since no saved game may put
// him there.
TEST_F(MotionUpdateTest, AWalkerStopsAtTheMapsEdge) {
    Actor* a = actor(kBrother);
    const int lastU = currentWorld->sizeU / 16 - 1;
    // From the tile beside the edge, straight out past it.
    const struct {
        int tileU, tileV;
        TilePoint target;
    } walks[] = {
        {0, 12, {-60, 200, 0}},
        {lastU, 12, {int16_t(currentWorld->sizeU + 60), 200, 0}},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(testing::Message() << "from tile " << w.tileU << "," << w.tileV);
        place(a, onGround(w.tileU, w.tileV, a));
        ASSERT_TRUE(MotionTask::walkToDirect(a, w.target));
        runUntilStill(a, 80);
        const TilePoint at = a->getLocation();
        EXPECT_TRUE(isOnMap(*currentWorld, at)) << at.u << "," << at.v;
    }
}

}  // namespace
