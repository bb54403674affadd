// Hunt tasks: the hunt's decisions between wandering, walking and being at
// the target, the search cadence, keeping a distance from an actor, and
// waiting to be given what the hunt seeks.
#include <string>

#include "actors/tasks/goawaytasks.h"
#include "actors/tasks/gototasks.h"
#include "actors/tasks/hunttasks.h"
#include "core/files/chunkio.h"
#include "objects/store/references.h"
#include "tests/actors/tasktypes_fixture.h"

namespace {

// Runs hunts against targets that the tests place near, far or inside a chest. An update first
// searches for the target when its counter has run out, then picks one state: wandering, walking
// to the target, or being at it. The state shows in the hunt's flags and in the single subtask
// that serves it. Evaluation does no search and judges by the current target alone, so some tests
// set that field by hand. The counter decides which call notices a change, and the loops here
// count calls exactly for that reason.
class HuntTasksTest : public TaskTypesTest {
protected:
    static Target otherTarget() { return SpecificActorTarget(actorIDOf(kOther)); }
};

const TilePoint kAt{344, 360, 0};

TEST_F(HuntTasksTest, ARangeBelow16Becomes16) {
    const HuntToBeNearActorTask near5(stackOf(kActor), otherTarget(), 5, true);
    EXPECT_EQ(near5.range, 16);
    const HuntToBeNearActorTask near40(near5.stack, otherTarget(), 40, true);
    EXPECT_EQ(near40.range, 40);
}

// Hunts to be near the same place, object or actor are the same task only
// at the same range, and for an actor only with the same tracking.
TEST_F(HuntTasksTest, HuntsToBeNearTheSameThingAreEqualOnlyAtTheSameRange) {
    TaskStack* s = stackOf(kActor);
    const LocationTarget here(kAt), there(kAt + TilePoint{16, 0, 0});
    const HuntToBeNearLocationTask place20(s, here, 20), place20Too(s, here, 20),
        place40(s, here, 40), elsewhere20(s, there, 20);
    // A hunt to be near an object is made only by loading.
    HuntToBeNearObjectTask object20(fromArchive), object20Too(fromArchive), object40(fromArchive);
    for (HuntToBeNearObjectTask* t : {&object20, &object20Too, &object40}) {
        // A task made for loading has no target or range until it is read, so both are filled in
        // by hand.
        t->targetMem = SpecificObjectTarget(kChest);
        t->range = 20;
    }
    object40.range = 40;
    const HuntToBeNearActorTask actor20(s, otherTarget(), 20, true),
        actor20Too(s, otherTarget(), 20, true), actor40(s, otherTarget(), 40, true),
        untracked20(s, otherTarget(), 20, false);
    const struct {
        const char* what;
        // The operands are held as the base type, so the comparison has to tell the kinds of task
        // apart itself: a place and an object, both at range 20, are unequal.
        const Task &a, &b;
        bool equal;
    } cases[] = {
        {"place, same range", place20, place20Too, true},
        {"place, other range", place20, place40, false},
        {"other place", place20, elsewhere20, false},
        {"object, same range", object20, object20Too, true},
        {"object, other range", object20, object40, false},
        {"actor, same range", actor20, actor20Too, true},
        {"actor, other range", actor20, actor40, false},
        {"actor, not tracked", actor20, untracked20, false},
        {"place and object", place20, object20, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        // The reverse order is checked too, because the left operand's type decides which
        // comparison runs.
        EXPECT_EQ(c.b == c.a, c.equal) << c.what;
    }
}

TEST_F(HuntTasksTest, AHuntWandersWithoutATargetAndWalksToOneOnceFound) {
    // Beyond the search's reach, across the map.
    const TilePoint from{8, 8, 0};
    place(kActor, from);
    // At 1008 units along both axes the other actor is out of reach, and the first search finds
    // nothing.
    place(kOther, {1016, 1016, 0});
    HuntToBeNearActorTask task(stackOf(kActor), otherTarget(), 40, true);
    EXPECT_EQ(task.update(), taskNotDone);
    EXPECT_EQ(task.flags, HuntTask::huntWander);
    EXPECT_EQ(activeTask(task.subTask)->getType(), wanderTask);
    EXPECT_EQ(task.targetEvaluateCtr, 15);

    // Found on the next search, 16 calls after the first.
    place(kOther, from + TilePoint{300, 0, 0});
    // The counter goes from 15 to 0 in these calls without a search, so the hunt still wanders
    // although the actor is now only 300 units away. The 16th call searches.
    for (int i = 0; i < 15; i++)
        task.update();
    EXPECT_EQ(task.flags, HuntTask::huntWander);
    task.update();
    EXPECT_EQ(task.flags, HuntTask::huntGoto);
    auto* go = static_cast<GotoActorTask*>(activeTask(task.subTask));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->getType(), gotoActorTask);
    EXPECT_EQ(go->target, actorIDOf(kOther));
    // One subtask is left: the wander was ended before the walk to the actor took its place.
    EXPECT_EQ(activeTaskCount(), 1);
    EXPECT_EQ(tileOf(motionOf(kActor)->finalTarget), tileOf(where(kOther)));
}

// A walk that leads to another actor than the one the hunt now pursues is
// ended and a walk to the new one takes its place.
TEST_F(HuntTasksTest, AWalkToAnActorNoLongerHuntedGivesWayToOneToTheNewTarget) {
    place(kActor, kAt);
    place(kOther, kAt + TilePoint{300, 0, 0});
    place(kBeast, kAt + TilePoint{0, 300, 0});
    HuntToBeNearActorTask task(stackOf(kActor), otherTarget(), 40, true);
    task.update();
    ASSERT_EQ(task.flags, HuntTask::huntGoto);
    ASSERT_EQ(static_cast<GotoActorTask*>(activeTask(task.subTask))->target, actorIDOf(kOther));

    // The target is swapped by hand between two searches. The counter still stands above 0, so the
    // next update does not search and put the old target back.
    task.currentTarget = actorIDOf(kBeast);
    task.update();
    EXPECT_EQ(task.flags, HuntTask::huntGoto);
    // The subtask is looked up again, because the earlier walk has ended and its pointer no longer
    // stands for the hunt's subtask.
    auto* go = static_cast<GotoActorTask*>(activeTask(task.subTask));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->target, actorIDOf(kBeast));
    EXPECT_EQ(activeTaskCount(), 1);
    EXPECT_EQ(tileOf(motionOf(kActor)->finalTarget), tileOf(where(kBeast)));
}

TEST_F(HuntTasksTest, AMotionThePlayerStartedStopsTheHuntEvenFromSearching) {
    place(kActor, kAt);
    place(kOther, kAt + TilePoint{300, 0, 0});
    MotionTask::walkTo(actorAt(kActor), kAt + TilePoint{0, 50, 0});
    // This flag marks the walk as the player's. The other actor is within reach of a search, so
    // finding no target below shows that the update stopped before searching.
    motionOf(kActor)->flags |= motionPlayer;
    HuntToBeNearActorTask task(stackOf(kActor), otherTarget(), 40, true);
    EXPECT_EQ(task.update(), taskNotDone);
    EXPECT_EQ(task.currentTarget, Nothing);
    EXPECT_EQ(task.flags, 0);
    // The counter was not used up either, so the hunt can search on its first update after the
    // player's motion is over.
    EXPECT_EQ(task.targetEvaluateCtr, 0);
}

TEST_F(HuntTasksTest, AnActorTooCloseIsWalkedAwayFromUntilOutside12Units) {
    place(kActor, kAt);
    // Two units is well within the range of 60, but too close: being near has a lower limit as
    // well as an upper one.
    place(kOther, kAt + TilePoint{2, 0, 0});
    HuntToBeNearActorTask task(stackOf(kActor), otherTarget(), 60, true);
    EXPECT_EQ(task.update(), taskNotDone);
    auto* away = static_cast<GoAwayFromObjectTask*>(activeTask(task.goAway));
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(away->getType(), goAwayFromObjectTask);
    EXPECT_EQ(away->obj, actorIDOf(kOther));
    // The other actor stands towards higher u, so the way out leads to lower u: from 344 to 280.
    EXPECT_EQ(tileOf(motionOf(kActor)->finalTarget), tileOf(kAt + TilePoint{-64, 0, 0}));
    EXPECT_EQ(task.evaluate(), taskNotDone);

    // At 40 units the actor is neither too close nor out of range, so the update ends the walk
    // away and succeeds.
    place(kOther, kAt + TilePoint{40, 0, 0});
    EXPECT_EQ(task.update(), taskSucceeded);
    EXPECT_EQ(task.goAway, NoTask);
    EXPECT_EQ(activeTaskCount(), 0);
}

TEST_F(HuntTasksTest, AHuntAtItsPlaceSucceedsOnItsFirstUpdateOrEvaluation) {
    place(kActor, kAt);
    for (const bool evaluateFirst : {true, false}) {
        SCOPED_TRACE(evaluateFirst ? "evaluate" : "update");
        HuntToBeNearLocationTask task(stackOf(kActor), LocationTarget(kAt + TilePoint{5, 0, 0}),
                                      20);
        if (evaluateFirst) {
            // The place is not known before the first search.
            EXPECT_EQ(task.evaluate(), taskNotDone);
            // Stands in for a search. The place is 5 units off, within the range of 20, so
            // evaluation succeeds as soon as it is known.
            task.currentTarget = kAt + TilePoint{5, 0, 0};
            EXPECT_EQ(task.evaluate(), taskSucceeded);
        } else {
            // An update searches before it judges the distance, so one call is enough.
            EXPECT_EQ(task.update(), taskSucceeded);
        }
        EXPECT_EQ(activeTaskCount(), 0);
        deleteTaskStack(task.stack);
    }
}

TEST_F(HuntTasksTest, ALocationSearchComesEvery64CallsAndANewPlaceReplacesTheWalk) {
    place(kActor, kAt);
    const TilePoint first = kAt + TilePoint{200, 0, 0};
    HuntToBeNearLocationTask task(stackOf(kActor), LocationTarget(first), 20);
    task.update();
    EXPECT_EQ(task.currentTarget, first);
    EXPECT_EQ(task.targetEvaluateCtr, 63);
    const int16_t walk = task.subTask;
    EXPECT_EQ(static_cast<GotoLocationTask*>(activeTask(walk))->targetLoc, first);

    const TilePoint second = kAt + TilePoint{0, 200, 0};
    // The new place is not noticed yet: the hunt walks to the result of its last search, not to
    // what it is told to seek.
    task.targetMem = LocationTarget(second);
    // These 63 calls bring the counter from 63 to 0 with the first place still current. The 64th
    // call searches and finds the second.
    for (int i = 0; i < 63; i++)
        task.update();
    EXPECT_EQ(task.currentTarget, first);
    task.update();
    EXPECT_EQ(task.currentTarget, second);
    EXPECT_EQ(static_cast<GotoLocationTask*>(activeTask(task.subTask))->targetLoc, second);
    EXPECT_EQ(activeTaskCount(), 1);
    EXPECT_EQ(tileOf(motionOf(kActor)->finalTarget), tileOf(second));
}

TEST_F(HuntTasksTest, AHuntToPossessWaitsInReachUntilTheActorHoldsTheObject) {
    // Something in the village's chest.
    ObjectID held = Nothing;
    // Takes the first object whose parent is itself an object in use. The loop ends as soon as one
    // is found.
    for (ObjectID id = 1; id < static_cast<ObjectID>(objectCount) && held == Nothing; id++) {
        if (isObjectInUse(GameObject::objectAddress(id)->IDParent()))
            held = id;
    }
    ASSERT_NE(held, Nothing);
    GameObject* obj = GameObject::objectAddress(held);
    // The object's own location is a cell in its container, so the actor is placed by world
    // coordinates, 6 units from where the holder stands.
    place(kActor, obj->getWorldCoords() + TilePoint{6, 0, 0});
    TaskStack* s = stackOf(kActor);
    // Made only by loading: to possess the object, not grabbing.
    std::string record;
    // The archive is built by hand from 16-bit words, low byte first: the stack's ID, the flags,
    // the current object, then the target as its type and value.
    for (int w : {int(getTaskStackID(s)), 0, int(held), int(Target::specificObject), int(held)}) {
        record += static_cast<char>(w & 0xFF);
        record += static_cast<char>(w >> 8 & 0xFF);
    }
    record.erase(2, 1);  // the hunt's flags are one byte
    // The length is given because a plain literal would end at its first zero byte. The record is
    // then 10 - 1 + 3 = 12 bytes, and the reader must use up every one of them.
    record += std::string("\0\0\0", 3);
    ChunkReader in({record.data(), record.size()});
    HuntToPossessTask task(fromArchive);
    task.describe(in);
    ASSERT_TRUE(in.ok());
    ASSERT_EQ(in.remaining(), 0u);
    ASSERT_TRUE(task.fixup());

    EXPECT_EQ(task.update(), taskNotDone);
    // No flag is set: the object is in reach, so the hunt neither wanders nor walks, but waits.
    EXPECT_EQ(task.flags, 0);
    EXPECT_EQ(task.evaluate(), taskNotDone);
    // Moving the object into the actor makes the actor its parent. Evaluation sees that at once,
    // with no update in between.
    obj->move({{0, 0, 0}, actorIDOf(kActor)});
    EXPECT_EQ(task.evaluate(), taskSucceeded);
}

}  // namespace
