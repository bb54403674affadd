// Band tasks: the spot a follower takes beside its leader (the follow
// positions, the other members' and the enemies' push), its re-decision on
// every second call, and facing the leader once there.
#include "actors/tasks/bandtasks.h"
#include "actors/tasks/attendtask.h"
#include "actors/tasks/gototasks.h"
#include "actors/tasks/taskrefs.h"
#include "tests/actors/actorstore_fixture.h"
#include "tests/support/motion/motions.h"

namespace {

constexpr TilePoint kLeaderAt{500, 500, 0};

class BandTasksTest : public ActorStoreTest {
protected:
    void SetUp() override {
        ActorStoreTest::SetUp();
        place(leader(), kLeaderAt);
        place(beast(), {900, 900, 0});
        follower()->bandWith(leader());
        stack = newTaskStack(follower(), kTaskEvalRate);
    }

    static Actor* leader() { return actorAt(kVillager); }
    static Actor* follower() { return actorAt(kVillager + 1); }
    static Actor* beast() { return actorAt(kBeast); }
    static void place(Actor* a, const TilePoint& at) { a->move(Location{at, WorldBaseID}); }

    TaskStack* stack = nullptr;
};

// A second member of the band, or an enemy, beside the follower.
enum class Other { none, member, enemy };

TEST_F(BandTasksTest, TheSpotIsTheLeaderPushedAwayByTheNearestRepulsors) {
    using enum Other;
    const struct {
        const char* what;
        TilePoint follower;
        Other other;
        TilePoint otherAt;
        bool avoidEnemies;
        TilePoint spot;
    } cases[] = {
        {"40 along u: 15 off the leader, on the follower's side",
         {540, 500, 0},
         none,
         {},
         false,
         {515, 500, 0}},
        {"20 along u: backs off to 37", {520, 500, 0}, none, {}, false, {537, 500, 0}},
        {"20 along -v", {500, 480, 0}, none, {}, false, {500, 463, 0}},
        {"65 away: no push", {565, 500, 0}, none, {}, false, kLeaderAt},
        {"on the leader: no push", kLeaderAt, none, {}, false, kLeaderAt},
        {"another member", {540, 500, 0}, member, {540, 540, 0}, false, {515, 495, 0}},
        {"an enemy is no repulsor of a plain band task",
         {540, 500, 0},
         enemy,
         {540, 540, 0},
         false,
         {515, 500, 0}},
        {"an enemy pushes with 6", {540, 500, 0}, enemy, {540, 540, 0}, true, {515, 470, 0}},
        {"an enemy and a member", {540, 500, 0}, member, {540, 540, 0}, true, {515, 495, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(follower(), c.follower);
        if (c.other == member) {
            actorAt(1)->bandWith(leader());
            place(actorAt(1), c.otherAt);
        } else if (c.other == enemy) {
            place(beast(), c.otherAt);
        }
        BandTask plain(stack);
        BandAndAvoidEnemiesTask avoiding(stack);
        BandTask& task = c.avoidEnemies ? avoiding : plain;
        task.evaluateTarget();
        EXPECT_EQ(task.currentTarget, c.spot);
        actorAt(1)->disband();
        place(beast(), {900, 900, 0});
    }
}

TEST_F(BandTasksTest, TheSpotIsReDecidedOnEverySecondCall) {
    place(follower(), {540, 500, 0});
    BandTask task(stack);
    task.evaluateTarget();
    EXPECT_EQ(task.currentTarget, (TilePoint{515, 500, 0}));
    place(leader(), {400, 500, 0});
    place(follower(), {440, 500, 0});
    task.evaluateTarget();
    EXPECT_EQ(task.currentTarget, (TilePoint{515, 500, 0}));
    task.evaluateTarget();
    EXPECT_EQ(task.currentTarget, (TilePoint{415, 500, 0}));
}

// The go-to's goal moves to the spot only when it lies farther from the spot
// than half the actor's own distance to it, heights counted.
TEST_F(BandTasksTest, TheGoalMovesToTheSpotOnlyWhenFartherThanHalfTheActorsDistance) {
    struct OpenBandTask : BandTask {
        using BandTask::BandTask;
        using BandTask::targetHasChanged;
    };
    constexpr TilePoint kSpot{520, 500, 0};
    const struct {
        TilePoint actor, goal;
        bool moved;
    } cases[] = {
        {{540, 500, 0}, {530, 500, 0}, false},  // 10 against 20 / 2
        {{540, 500, 0}, {531, 500, 0}, true},
        {{540, 500, 0}, {520, 500, 10}, false},
        {{540, 500, 0}, {520, 500, 11}, true},
        {{540, 500, 7}, {533, 500, 0}, false},  // (20 + 7) / 2 = 13
        {{540, 500, 7}, {534, 500, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int{c.goal.u} << "," << int{c.goal.z} << " from z " << int{c.actor.z});
        place(follower(), c.actor);
        OpenBandTask task(stack);
        task.currentTarget = kSpot;
        GotoLocationTask walk(stack, c.goal);
        EXPECT_FALSE(task.targetHasChanged(&walk));
        EXPECT_EQ(walk.targetLoc, c.moved ? kSpot : c.goal);
    }
}

// 28 units from the leader along u the push is 26: the follower stands at
// its spot and turns toward the leader (along -u, direction 3). Away from the
// spot the attend task goes, and its turn with it, and the follower runs
// back, being more than 48 units off.
TEST_F(BandTasksTest, AtTheSpotTheFollowerFacesItsLeaderAndAwayItRunsBack) {
    place(follower(), {528, 500, 0});
    auto* task = static_cast<BandTask*>(newBandTask(stack));
    stack->setTask(task);
    follower()->currentFacing = 7;
    EXPECT_EQ(task->update(), taskNotDone);
    const auto* attend = static_cast<AttendTask*>(subTaskOf(task->attend));
    ASSERT_NE(attend, nullptr);
    EXPECT_EQ(attend->obj, leader());
    EXPECT_EQ(task->flags, 0);
    ASSERT_NE(motionOf(follower()), nullptr);
    EXPECT_EQ(motionOf(follower())->motionType, motionTurn);
    EXPECT_EQ(motionOf(follower())->direction, 3);
    EXPECT_EQ(task->evaluate(), taskNotDone);

    place(follower(), {600, 500, 0});
    task->update();
    EXPECT_EQ(task->attend, NoTask);
    EXPECT_EQ(task->flags, BandTask::huntGoto);
    const auto* walk = static_cast<GotoLocationTask*>(subTaskOf(task->subTask));
    EXPECT_EQ(walk->targetLoc, (TilePoint{526, 500, 0}));
    EXPECT_EQ(walk->runThreshold, 48);
    EXPECT_EQ(walk->prevRunState, 1);
    ASSERT_NE(motionOf(follower()), nullptr);
    EXPECT_EQ(motionOf(follower())->motionType, motionWalk);
    stack->abortTask();
    EXPECT_EQ(firstTaskID(), NoTask);
}

// With the leader just inside the house's doorway (tile (11, 8) of map 1)
// and the follower in it or past it, the spot lies in the dark beyond the
// doorway, no ground: he takes the ground he reaches nearest to it that is
// neither the doorway (its transport spot) nor where the leader stands, the
// floor beside the leader. A few units off the doorway's middle his
// footprint reaches into the wall's tile beside it, whose middle is solid:
// no place to stand either.
TEST_F(BandTasksTest, ASpotInTheDarkRoundTheHousesRoomMovesToTheNearestGroundBesideTheLeader) {
    constexpr ObjectID kHouse = WorldBaseID + 1;
    constexpr TilePoint kBesideTheLeader{168, 152, 0};
    const struct {
        const char* what;
        TilePoint follower;
    } cases[] = {
        {"in the doorway", {184, 140, 0}},
        {"in the doorway, 4 units off its middle", {180, 140, 0}},
        {"out in the dark (an older saved game)", {184, 124, 0}},
    };
    leader()->move(Location{{184, 152, 0}, kHouse});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        follower()->move(Location{c.follower, kHouse});
        BandTask task(stack);
        task.evaluateTarget();
        EXPECT_EQ(task.currentTarget, kBesideTheLeader);
    }
}

// Fenwic leading beside the house's door, whose transport spot lies in the
// doorway (tile (27, 17)): a spot pushed into the doorway moves to the ground
// beside it, and a follower whose footprint reaches into the doorway is
// never at his spot, however near it: he makes way.
TEST_F(BandTasksTest, AFollowerKeepsOutOfTheDoorway) {
    struct OpenBandTask : BandTask {
        using BandTask::atTarget;
        using BandTask::BandTask;
    };
    constexpr TilePoint kBesideTheDoorway{440, 264, 0};
    place(leader(), {412, 264, 0});
    place(follower(), {440, 271, 0});
    OpenBandTask task(stack);
    task.evaluateTarget();
    EXPECT_EQ(task.currentTarget, kBesideTheDoorway);

    task.currentTarget = kBesideTheDoorway;
    const struct {
        TilePoint follower;
        bool there;
    } cases[] = {
        {kBesideTheDoorway, true},
        {{440, 265, 0}, false},  // his footprint's last row in the doorway
        {{434, 264, 0}, true},
        {{440, 270, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.follower.u) << "," << int(c.follower.v));
        place(follower(), c.follower);
        EXPECT_EQ(task.atTarget(), c.there);
    }
}

// While a player's order moves the actor, the task does nothing at all, not
// even re-decide its spot.
TEST_F(BandTasksTest, APlayersMotionHoldsTheTask) {
    place(follower(), {528, 500, 0});
    MotionTask::wait(follower())->flags |= motionPlayer;
    BandTask task(stack);
    EXPECT_EQ(task.update(), taskNotDone);
    EXPECT_EQ(task.currentTarget, NowherePoint);
    EXPECT_EQ(task.attend, NoTask);
}

}  // namespace
