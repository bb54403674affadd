// The pool of motion tasks: taking, reusing and ending records, its limit,
// the queries on a task and the path finder's budget.
#include <algorithm>
#include <vector>

#include "core/time/gamerate.h"
#include "motion/motionstate.h"
#include "tests/motion/motionfixture.h"
#include "world/view/roofs.h"

namespace {

using MotionTaskTest = MotionTest;

// A fresh record has no type yet, since the starters fill that in after newTask. Its places begin
// at the object's own location, and -1 in pathCount and thread stands for no path and no waiting
// thread.
TEST_F(MotionTaskTest, ANewTaskStartsFromTheObjectAndIsItsActorsTask) {
    Actor* a = actor(kBrother);
    const TilePoint at = a->getLocation();
    MotionTask* t = MotionTask::newTask(a);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->object, a);
    EXPECT_EQ(t->motionType, 0);
    EXPECT_EQ(t->resumeType, 0);
    EXPECT_EQ(t->flags, 0);
    EXPECT_EQ(t->pathCount, -1);
    EXPECT_EQ(t->thread, -1);
    EXPECT_EQ(t->velocity, (TilePoint{0, 0, 0}));
    EXPECT_EQ(t->immediateLocation, at);
    EXPECT_EQ(t->finalTarget, at);
    // The link goes both ways: the record names its object, and the actor leads back to the
    // record.
    EXPECT_EQ(actorMoveTask(a), t);
    EXPECT_TRUE(a->objectFlags & isMoving);
    EXPECT_EQ(mTaskList.first(), t);

    GameObject* rock = obj(kRock);
    MotionTask* r = MotionTask::newTask(rock);
    EXPECT_NE(r, t);
    EXPECT_TRUE(rock->objectFlags & isMoving);
    // A new task goes in behind those already running, so the list keeps the order of starting.
    EXPECT_EQ(mTaskList.next(t), r);
}

// An actor has one record at most. Taking it anew ends the first motion for its thread, but the
// fields stay, which lets a starter compare the old type with its own.
TEST_F(MotionTaskTest, ASecondMotionReusesTheRecordAndWakesTheFirstsThread) {
    WaitingThread waiting(5);
    Actor* a = actor(kVillager);
    MotionTask* t = MotionTask::newTask(a);
    t->motionType = motionTurn;
    t->direction = 3;
    t->thread = 5;
    EXPECT_EQ(MotionTask::newTask(a), t);
    EXPECT_EQ(waiting.result(), motionInterrupted);
    EXPECT_EQ(t->thread, -1);
    // What the new starter does not set stays.
    EXPECT_EQ(t->motionType, motionTurn);
    EXPECT_EQ(t->direction, 3);
    EXPECT_EQ(mTaskList.activeCount(), 1);
}

TEST_F(MotionTaskTest, ThePoolHoldsFortyEightAndReusesAnEndedRecord) {
    // Actors and objects enough to ask for one more than the pool holds.
    std::vector<GameObject*> movers;
    // Actors come first and objects from id 4 on fill up the rest; the check below fails if the
    // demo world has too few of both.
    for (int32_t i = 0; i < actorCount && movers.size() < 49; i++)
        movers.push_back(actorAt(i));
    for (ObjectID id = 4; id < objectCount && movers.size() < 49; id++)
        movers.push_back(obj(id));
    ASSERT_EQ(movers.size(), 49u);
    std::vector<MotionTask*> tasks;
    for (size_t i = 0; i < 48; i++) {
        tasks.push_back(MotionTask::newTask(movers[i]));
        ASSERT_NE(tasks.back(), nullptr) << i;
    }
    GameObject* last = movers[48];
    // Kept to show that a refused start leaves the object as it was, isMoving included.
    const uint16_t lastFlags = last->objectFlags;
    EXPECT_EQ(MotionTask::newTask(last), nullptr);
    // No task, so no flag that nothing would ever clear.
    EXPECT_EQ(last->objectFlags, lastFlags);

    tasks[10]->remove();
    // With the other 47 records in use, the one just ended is the only one free, so the full pool
    // must hand out exactly that.
    EXPECT_EQ(MotionTask::newTask(last), tasks[10]);
    EXPECT_EQ(tasks[10]->object, last);
    EXPECT_EQ(mTaskList.activeCount(), 48);
}

// An ended record taken again keeps nothing of its last task, so that a
// save or a load later in a session holds what one at its start would.
TEST_F(MotionTaskTest, ARecordTakenAgainStartsBlank) {
    MotionTask* t = MotionTask::newTask(actor(kVillager));
    t->motionType = motionTurn;
    t->direction = 5;
    t->counter = 9;
    t->steps = 4;
    // Gives values to fields that newTask would leave alone in a running record, so that a
    // leftover would show in the checks below.
    t->targetObj = obj(kRock);
    t->remove();
    // The ended record goes to the back of the free list: the pool is taken
    // until it comes round.
    MotionTask* again = nullptr;
    GameObject* mover = nullptr;
    // Each new object takes one more record, and none is given back, so the free list must come
    // round to `t` unless the objects run out first.
    for (ObjectID id = 4; id < objectCount && again != t; id++) {
        mover = obj(id);
        again = MotionTask::newTask(mover);
    }
    ASSERT_EQ(again, t);
    // Unlike the reuse of a running record, which keeps its direction, a record that has ended in
    // between comes back with everything at zero.
    EXPECT_EQ(again->direction, 0);
    EXPECT_EQ(again->counter, 0);
    EXPECT_EQ(again->steps, 0);
    EXPECT_EQ(again->targetObj, nullptr);
    EXPECT_EQ(again->object, mover);
}

TEST_F(MotionTaskTest, EndingATaskFreesItsObjectAndHandsOverTheResult) {
    WaitingThread waiting(7);
    Actor* a = actor(kBeast);
    // 255 is the special value here: the end of the task sets it to 0, whereas the ordinary count
    // of 3 further down is left alone.
    a->actionCounter = 255;
    MotionTask* t = MotionTask::newTask(a);
    t->thread = 7;
    t->remove(motionCompleted);
    EXPECT_EQ(waiting.result(), motionCompleted);
    EXPECT_FALSE(a->objectFlags & isMoving);
    // The unary plus makes a plain copy of the field, so that the check does not bind a reference
    // to the field itself.
    EXPECT_EQ(+a->moveTask, 0u);
    EXPECT_EQ(a->actionCounter, 0);
    // The countdown is tested as a range, 0 to 19, and not as one value.
    EXPECT_GE(+a->idleCountdown, 0);
    EXPECT_LT(+a->idleCountdown, 20);
    EXPECT_EQ(mTaskList.first(), nullptr);

    a->actionCounter = 3;
    MotionTask::newTask(a)->remove();
    EXPECT_EQ(a->actionCounter, 3);
}

// Tasks may end themselves or others while the update walks the list. This works because the walk
// goes on from mTaskList.nextMT, which remove() can move, and not from a local variable.
TEST_F(MotionTaskTest, EndingTasksDuringTheWalkOfTheListSkipsNone) {
    std::vector<MotionTask*> tasks;
    for (ObjectID id : {kRock, kFarRock, kChest, kBrother, kVillager})
        tasks.push_back(MotionTask::newTask(obj(id)));
    // The update's walk: note the next task before handling one. Handling
    // the second ends itself, handling the third ends the fourth.
    std::vector<MotionTask*> visited;
    for (MotionTask* t = mTaskList.first(); t; t = mTaskList.nextMT) {
        mTaskList.nextMT = mTaskList.next(t);
        visited.push_back(t);
        if (t == tasks[1])
            t->remove();
        // At this point nextMT already names tasks[3]. Ending it must push nextMT on to tasks[4];
        // otherwise the walk would step onto a record that has ended.
        if (t == tasks[2])
            tasks[3]->remove();
    }
    // The fourth task is missing as it ended before its turn. Of five tasks two have ended, which
    // leaves 3.
    EXPECT_EQ(visited, (std::vector<MotionTask*>{tasks[0], tasks[1], tasks[2], tasks[4]}));
    EXPECT_EQ(mTaskList.activeCount(), 3);
}

TEST_F(MotionTaskTest, CleanupEndsEveryTaskWithResultZero) {
    WaitingThread waiting(2);
    MotionTask::newTask(obj(kRock));
    // One of the two tasks has a waiting thread, which must be woken by the cleanup and not be
    // left waiting for good.
    MotionTask::newTask(actor(kBrother))->thread = 2;
    cleanupMotionTasks();
    EXPECT_EQ(mTaskList.first(), nullptr);
    EXPECT_EQ(waiting.result(), motionInterrupted);
    EXPECT_EQ(+actor(kBrother)->moveTask, 0u);
    EXPECT_FALSE(obj(kRock)->objectFlags & isMoving);
}

TEST_F(MotionTaskTest, TheKindsOfMotionAnswerTheirQueries) {
    // A record outside the pool and without an object will do, as these queries are checked by
    // type alone.
    MotionTask t;
    for (int type = 0; type <= kLastMotionType; type++) {
        t.motionType = uint8_t(type);
        // The numbers are written out on purpose: renumbering the motion types breaks these ranges
        // and shows here.
        const bool uninterruptable =
            type == 1 || type == 3 || type == 9 || type == 34 || type == 35 || type == 36;
        EXPECT_EQ(t.isUninterruptable(), uninterruptable) << type;
        EXPECT_EQ(t.isAttack(), type >= 25 && type <= 29) << type;
        EXPECT_EQ(t.isMelee(), type == 25 || type == 26) << type;
        EXPECT_EQ(t.isDefense(), type >= 30 && type <= 33) << type;
    }
    t.motionType = motionTurn;
    // A turn that goes over into a walk afterwards counts as walking already, so isWalking looks
    // at resumeType too.
    t.resumeType = motionWalk;
    EXPECT_TRUE(t.isWalking());
}

// The result is the count plus one frame for each eighth still to turn, going the shorter way
// round.
TEST_F(MotionTaskTest, TheStrikeComesAfterTheTurnAndTheCount) {
    Actor* a = actor(kBeast);
    MotionTask* t = MotionTask::newTask(a);
    a->currentFacing = 1;
    t->counter = 3;
    // With facing 1 and a count of 3, direction 5 is 4 eighths away and gives 7. Direction 6 is 5
    // eighths one way but 3 the other, so it gives 6. A motion with motionReset has not set its
    // count yet, and the answer is -1.
    struct Case {
        uint8_t direction;
        uint16_t flags;
        int16_t frames;
    } cases[] = {{1, 0, 3}, {2, 0, 4}, {0, 0, 4},           {5, 0, 7},
                 {6, 0, 6}, {4, 0, 6}, {1, motionReset, -1}};
    for (const Case& c : cases) {
        t->direction = c.direction;
        t->flags = c.flags;
        EXPECT_EQ(t->framesUntilStrike(), c.frames) << int(c.direction);
    }
}

TEST_F(MotionTaskTest, OnlyADefenceAtItsBlockingFrameBlocksItsAttacker) {
    MotionTask* t = MotionTask::shieldParry(actor(kBrother), obj(kRock), actor(kBeast));
    EXPECT_EQ(t->blockingObject(actor(kBeast)), nullptr);
    // Stands in for the frame at which the parry begins to block; before it even the right
    // attacker meets no blocking object.
    t->defenceFlags = 1;
    EXPECT_EQ(t->blockingObject(actor(kBeast)), obj(kRock));
    EXPECT_EQ(t->blockingObject(actor(kVillager)), nullptr);
    // The attacker and the rock are still in the record, but a swing is no defence, so they no
    // longer count.
    t->motionType = motionTwoHandedSwing;
    EXPECT_EQ(t->blockingObject(actor(kBeast)), nullptr);
}

TEST_F(MotionTaskTest, AWalkHasATetherOnlyWhenTethered) {
    // The heights of 5 are given to show that they are dropped: a tether bounds u and v, and
    // getTether answers with z at 0.
    MotionTask::tetheredWander(actor(kVillager), {{10, 20, 5}, {30, 40, 5}});
    MotionTask* t = actorMoveTask(actor(kVillager));
    const TileRegion tether = t->getTether();
    EXPECT_EQ(tether.min, (TilePoint{10, 20, 0}));
    EXPECT_EQ(tether.max, (TilePoint{30, 40, 0}));
    // Only the flag goes; the region's numbers may remain in the record, and the flag decides
    // whether they are used.
    t->flags &= uint16_t(~motionTethered);
    EXPECT_EQ(t->getTether().min, NowherePoint);
    EXPECT_EQ(t->getTether().max, NowherePoint);
}

TEST_F(MotionTaskTest, TheSearchBudgetFollowsWhoAsks) {
    // A mere object gets a flat 50, without the frame rate. The budgets of actors grow with the
    // rate, held between 50 and 200: the first brother's 400 stays whole at 200 and falls to 100
    // at 50.
    EXPECT_EQ(pathSearchBudget(obj(kRock)), 50);
    const int32_t rate = std::clamp<int32_t>(clampedFrameRate(), 50, 200);
    EXPECT_EQ(pathSearchBudget(actor(kBrother)), 400 * rate / 200);
    EXPECT_EQ(pathSearchBudget(actor(kBrother + 1)), 300 * rate / 200);
    // Others get 75 when seen under a lifted roof, else 100, or 250 when
    // hostile; and now and then 200 more.
    for (ObjectID id : {kVillager, kBeast}) {
        const int16_t base = objRoofRipped(actor(id)) ? 75 : id == kBeast ? 250 : 100;
        // The extra 200 comes by chance, so repeated calls must each give one of two values: for a
        // base of 100 at a rate of 100, either 50 or 150. It is added before the scaling.
        for (int i = 0; i < 20; i++) {
            const int16_t budget = pathSearchBudget(actor(id));
            EXPECT_TRUE(budget == base * rate / 200 || budget == (base + 200) * rate / 200)
                << id << ": " << budget;
        }
    }
}

}  // namespace
