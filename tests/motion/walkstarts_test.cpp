// The walk starters and the changes of a walk under way.
#include <cstdlib>
#include <string>

#include "core/random.h"
#include "motion/motionstate.h"
#include "motion/paths/pathrequest.h"
#include "objects/store/references.h"
#include "tests/motion/motionfixture.h"

namespace {

// Each test starts or changes a motion through MotionTask and then reads the actor's task back,
// mostly with actorMoveTask. The helpers reduce the task's path request to a value that can be
// compared, and put an actor under an enchantment.
class WalkStartTest : public MotionTest {
protected:
    enum class Asked { nothing, path, wander };
    // What kind of path the walk has asked for.
    static Asked askedOf(const MotionTask& t) {
        // Null has to be handled first: dynamic_cast of a null pointer gives null, so a walk with
        // no request would otherwise be reported as Asked::path.
        if (!t.pathRequest)
            return Asked::nothing;
        return dynamic_cast<WanderPathRequest*>(t.pathRequest) ? Asked::wander : Asked::path;
    }
    // Sets an enchantment bit of the actor's record.
    static void enchant(Actor* a, int bit) {
        // The argument is a bit number, not a mask: bit 3 sets the value 8, and the bits already
        // set stay. It must be 0 to 31, so the -1 of the "dead" case below must not come here.
        a->enchantmentFlags = a->enchantmentFlags | 1u << bit;
    }
};

TEST_F(WalkStartTest, EachWalkStarterSetsUpItsWalk) {
    Actor* a = actor(kVillager);
    // The centre follows from tiles of 16 units: 300 lies in tile 18, whose centre is 18 * 16 + 8
    // = 296, and 400 lies in tile 25, whose centre is 408.
    const TilePoint target{300, 400, 0};
    // A path request moves the goal to its tile's centre.
    const TilePoint centred{296, 408, 0};
    // Read before any walk starts: the two wander cases expect the final target to be the place
    // where the actor stands, and no immediate location.
    const TilePoint at = a->getLocation();
    struct Case {
        const char* what;
        bool (*start)(Actor*, const TilePoint&);
        uint16_t flags;
        TilePoint immediate, final;
        Asked asked;
    } cases[] = {
        {"path", [](Actor* x, const TilePoint& p) { return MotionTask::walkTo(x, p); },
         motionPathFind | motionReset, target, centred, Asked::path},
        {"straight", [](Actor* x, const TilePoint& p) { return MotionTask::walkToDirect(x, p); },
         motionReset, target, target, Asked::nothing},
        {"straight, may wander when stuck",
         [](Actor* x, const TilePoint& p) { return MotionTask::walkToDirect(x, p, false, true); },
         motionStuckWanders | motionReset, target, target, Asked::nothing},
        {"wander", [](Actor* x, const TilePoint&) { return MotionTask::wander(x); },
         motionWander | motionReset, NowherePoint, at, Asked::wander},
        {"tethered",
         [](Actor* x, const TilePoint&) {
             return MotionTask::tetheredWander(x, {{0, 0, 0}, {64, 64, 0}});
         },
         motionTethered | motionWander | motionReset, NowherePoint, at, Asked::wander},
    };
    for (const Case& c : cases) {
        cleanupMotionTasks();
        // The villager's budget has a random part: seed it alike each time.
        qzv2::srand(3);
        const int16_t expectBudget = pathSearchBudget(a);
        // Working out the expected budget has drawn random numbers, so the seed goes back to 3
        // before the walk draws its own.
        qzv2::srand(3);
        EXPECT_TRUE(c.start(a, target)) << c.what;
        const MotionTask* t = actorMoveTask(a);
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(t->motionType, motionWalk) << c.what;
        EXPECT_EQ(t->resumeType, motionWalk) << c.what;
        EXPECT_EQ(t->flags, c.flags) << c.what;
        EXPECT_EQ(t->immediateLocation, c.immediate) << c.what;
        EXPECT_EQ(t->finalTarget, c.final) << c.what;
        EXPECT_EQ(t->pathIndex, 0) << c.what;
        EXPECT_EQ(t->pathCount, 0) << c.what;
        EXPECT_EQ(t->runDelay, 12) << c.what;
        EXPECT_EQ(askedOf(*t), c.asked) << c.what;
        // The straight walks make no request, so they have no budget to compare.
        if (t->pathRequest) {
            EXPECT_EQ(t->pathRequest->searchBudget, expectBudget) << c.what;
        }
    }
}

TEST_F(WalkStartTest, RunningNeedsARunAnimation) {
    // The demo's actors have no appearance loaded in these tests, so no
    // run animation: a run is a walk.
    MotionTask::walkTo(actor(kBrother), {300, 400, 0}, true);
    // The third argument of walkTo asks for a run, yet the flag must stay clear.
    EXPECT_FALSE(actorMoveTask(actor(kBrother))->flags & motionRun);
}

TEST_F(WalkStartTest, AFallGoesOnAndItsThreadHasBeenWoken) {
    WaitingThread waiting(4);
    Actor* a = actor(kBeast);
    MotionTask* t = MotionTask::throwObject(a, {0, 0, -3});
    // A thread now waits on the throw. The walk asked for next must wake it with
    // motionInterrupted, although the throw itself carries on.
    t->thread = 4;
    // The call reports true even though no walk is set up: the task is still a throw, has nothing
    // to resume and has asked for no path.
    EXPECT_TRUE(MotionTask::walkTo(a, {10, 10, 0}));
    EXPECT_EQ(waiting.result(), motionInterrupted);
    EXPECT_EQ(t->motionType, motionThrown);
    EXPECT_EQ(t->resumeType, 0);
    EXPECT_EQ(t->pathRequest, nullptr);
}

TEST_F(WalkStartTest, AnIncapacitatedActorKeepsAnEmptyTask) {
    const struct {
        const char* what;
        int bit;
    } cases[] = {{"constrained", effectConstrained},
                 {"asleep", effectAsleep},
                 {"paralysed", effectParalysed},
                 {"dead", -1}};
    for (const auto& c : cases) {
        cleanupMotionTasks();
        Actor* a = actor(kBeast);
        // cleanupMotionTasks does not restore the actor's record, so both values are saved here
        // and put back at the end of the round. Otherwise a later case could pass because of an
        // earlier one's condition.
        const uint32_t enchantments = a->enchantmentFlags;
        const int16_t vitality = a->effStats.vitality;
        // A bit of -1 stands for no enchantment; that case takes the actor's vitality to 0
        // instead.
        if (c.bit >= 0)
            enchant(a, c.bit);
        else
            a->effStats.vitality = 0;
        EXPECT_TRUE(MotionTask::walkToDirect(a, {10, 10, 0})) << c.what;
        ASSERT_NE(actorMoveTask(a), nullptr) << c.what;
        // The start succeeds and the task exists, but a motion type of 0 means that it moves
        // nothing.
        EXPECT_EQ(actorMoveTask(a)->motionType, 0) << c.what;
        a->enchantmentFlags = enchantments;
        a->effStats.vitality = vitality;
    }
}

TEST_F(WalkStartTest, ANewTargetRestartsTheWalk) {
    Actor* a = actor(kBrother);
    MotionTask::walkToDirect(a, {300, 400, 0}, false, true);
    MotionTask* t = actorMoveTask(a);
    // Makes the walk look half done, with a run, a complete path and a position of 3 in 5 steps,
    // so that the checks below can tell that the change of target drops all of it.
    t->flags |= motionRun | motionPathComplete;
    t->pathIndex = 3;
    t->pathCount = 5;
    t->changeTarget({50, 60, 0});
    // Only motionStuckWanders, asked for at the start, outlives the change. The run and the
    // complete path are gone, and path finding and a reset are added.
    EXPECT_EQ(t->flags, motionPathFind | motionReset | motionStuckWanders);
    EXPECT_EQ(t->finalTarget, (TilePoint{56, 56, 0}));  // the request's tile centre
    // The immediate location keeps the exact point asked for; only the final target moves to the
    // centre, 3 * 16 + 8 = 56 for both 50 and 60.
    EXPECT_EQ(t->immediateLocation, (TilePoint{50, 60, 0}));
    EXPECT_EQ(t->pathIndex, 0);
    EXPECT_EQ(t->pathCount, 0);
    EXPECT_EQ(askedOf(*t), Asked::path);

    t->flags |= motionRun | motionWander;
    t->changeDirectTarget({70, 80, 0});
    // A direct target drops the run and the path finding but keeps both wander flags, and its goal
    // is not moved to a tile centre.
    EXPECT_EQ(t->flags, motionReset | motionStuckWanders | motionWander);
    EXPECT_EQ(t->finalTarget, (TilePoint{70, 80, 0}));

    // Only a walk changes its target.
    MotionTask::turn(a, 2);
    // With a turn under way and no walk to resume, nothing marks the task as a walk, so the call
    // below must leave the target at 70, 80.
    t->resumeType = 0;
    t->changeTarget({1, 1, 0});
    EXPECT_EQ(t->finalTarget, (TilePoint{70, 80, 0}));
}

// A walk toward a point past the map's edge walks to the edge: each setter of
// a walk's goal holds it on the map, one unit past each edge and far past it
// (a saved game keeps no other place).
TEST_F(WalkStartTest, AGoalPastTheMapsEdgeIsHeldOnTheEdge) {
    Actor* a = actor(kBrother);
    // Coordinates start at 0, so the last one on the map is the size less one.
    const int16_t lastU = int16_t(a->world()->sizeU - 1), lastV = int16_t(a->world()->sizeV - 1);
    const struct {
        const char* edge;
        // Only u and v are held: the row with a height of 8 expects that height unchanged.
        TilePoint past, held;
    } edges[] = {
        {"u below 0", {-1, 100, 0}, {0, 100, 0}},
        {"v below 0", {100, -20, 0}, {100, 0, 0}},
        {"u past the last", {int16_t(lastU + 1), 100, 0}, {lastU, 100, 0}},
        {"v far past the last", {100, 30000, 8}, {100, lastV, 8}},
        {"both below 0", {-32768, -5, 0}, {0, 0, 0}},
    };
    const struct {
        const char* setter;
        void (*set)(Actor*, const TilePoint&);
    } setters[] = {
        {"walkTo", [](Actor* x, const TilePoint& p) { MotionTask::walkTo(x, p); }},
        {"walkToDirect", [](Actor* x, const TilePoint& p) { MotionTask::walkToDirect(x, p); }},
        {"changeTarget",
         [](Actor* x, const TilePoint& p) {
             // Changing a target needs a walk under way, so one to a point on the map is started
             // first.
             MotionTask::walkToDirect(x, {300, 400, 0});
             actorMoveTask(x)->changeTarget(p);
         }},
        {"changeDirectTarget",
         [](Actor* x, const TilePoint& p) {
             MotionTask::walkToDirect(x, {300, 400, 0});
             actorMoveTask(x)->changeDirectTarget(p);
         }},
    };
    for (const auto& s : setters) {
        for (const auto& e : edges) {
            SCOPED_TRACE(std::string(s.setter) + ", " + e.edge);
            cleanupMotionTasks();
            s.set(a, e.past);
            const MotionTask* t = actorMoveTask(a);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->immediateLocation, e.held);
            // A path request moves the goal to its tile's centre, on the map.
            EXPECT_EQ(heldOnMap(*a->world(), t->finalTarget), t->finalTarget);
            // A direct goal matches exactly, while a path request may shift it to the tile centre,
            // at most 8 units away: 0 becomes 8, and 100 becomes 104.
            EXPECT_LE(std::abs(t->finalTarget.u - e.held.u), 8);
            EXPECT_LE(std::abs(t->finalTarget.v - e.held.v), 8);
        }
    }
}

TEST_F(WalkStartTest, FinishingEndsOnlyItsOwnKind) {
    WaitingThread waiting(9);
    Actor* a = actor(kVillager);
    MotionTask* t = MotionTask::talk(a);
    // The task is a talk, so finishWalking must leave it in place.
    t->finishWalking();
    EXPECT_EQ(actorMoveTask(a), t);
    t->thread = 9;
    // Ending the talk removes the task and wakes its thread with motionInterrupted. The pointer t
    // is not used after this.
    t->finishTalking();
    EXPECT_EQ(actorMoveTask(a), nullptr);
    EXPECT_EQ(waiting.result(), motionInterrupted);

    MotionTask::walkToDirect(a, {10, 10, 0});
    // The same check the other way round: a walk ignores finishTalking and ends only with
    // finishWalking.
    actorMoveTask(a)->finishTalking();
    ASSERT_NE(actorMoveTask(a), nullptr);
    actorMoveTask(a)->finishWalking();
    EXPECT_EQ(actorMoveTask(a), nullptr);
}

}  // namespace
