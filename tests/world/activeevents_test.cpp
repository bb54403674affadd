// The four events of active items: doors with their locks and keys, a
// toggle, a pressure plate, a transport, and the answers of item scripts.
#include "tests/world/activeevents.h"
#include "objects/neighbours/world.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/motion/motions.h"

namespace {

// The door's tile follows its state as the activity moves it.
TEST_F(ActiveEventTest, ALockedDoorOpensWithItsKeyOverTheActivitysUpdates) {
    ActiveItem* d = item(door);
    EXPECT_FALSE(d->use(kActor));
    EXPECT_FALSE(d->acceptLockToggle(kActor, 4));
    EXPECT_EQ(TileActivityTask::find(d), nullptr);
    EXPECT_TRUE(d->acceptLockToggle(kActor, 5));
    EXPECT_EQ(d->instance.flags & ActiveItem::kLocked, 0);
    EXPECT_TRUE(d->use(kActor));

    EXPECT_EQ(doorTile(), 1);
    for (uint8_t state = 1; state <= 3; state++) {
        updateTileActivityTasks();
        EXPECT_EQ(d->getState(), state);
        EXPECT_EQ(doorTile(), state + 1);
    }
    ASSERT_NE(TileActivityTask::find(d), nullptr);
    updateTileActivityTasks();
    EXPECT_EQ(TileActivityTask::find(d), nullptr);
    EXPECT_EQ(d->getState(), 3);

    // Open, it closes; asked to open again on the way, the same task turns.
    EXPECT_TRUE(d->use(kActor));
    updateTileActivityTasks();
    EXPECT_EQ(d->getState(), 2);
    TileActivityTask* task = TileActivityTask::find(d);
    EXPECT_TRUE(d->use(kActor));
    EXPECT_EQ(TileActivityTask::find(d), task);
    updateTileActivityTasks();
    EXPECT_EQ(d->getState(), 3);
}

// The right key locks only a door that is fully closed.
TEST_F(ActiveEventTest, TheRightKeyLocksOnlyAClosedDoor) {
    ActiveItem* d = item(door);
    ASSERT_TRUE(d->acceptLockToggle(kActor, 5));
    d->setState(2);
    EXPECT_FALSE(d->acceptLockToggle(kActor, 5));
    EXPECT_EQ(d->instance.flags & ActiveItem::kLocked, 0);
    d->setState(0);
    EXPECT_TRUE(d->acceptLockToggle(kActor, 5));
    EXPECT_NE(d->instance.flags & ActiveItem::kLocked, 0);
    // Items of other kinds take any key and stay as they are.
    EXPECT_TRUE(item(toggle)->acceptLockToggle(kActor, 9));
    EXPECT_EQ(item(toggle)->instance.flags & ActiveItem::kLocked, 0);
}

// A key object applies its own code through the objects' use on an item.
TEST_F(ActiveEventTest, AKeyObjectUnlocksTheDoorThroughItsUse) {
    place(5, key, kActor, {0, 0, 1});
    EXPECT_TRUE(proto(5)->useOnTAI(5, kActor, id(door)));
    EXPECT_EQ(item(door)->instance.flags & ActiveItem::kLocked, 0);
    obj(5)->massCount = 4;
    EXPECT_FALSE(proto(5)->useOnTAI(5, kActor, id(door)));
}

TEST_F(ActiveEventTest, AToggleFlipsItsStateOnUse) {
    for (uint8_t expected : {1, 0, 1}) {
        EXPECT_TRUE(item(toggle)->use(kActor));
        EXPECT_EQ(item(toggle)->getState(), expected);
    }
}

// With every task running, a door still says yes, but stays.
TEST_F(ActiveEventTest, WithAllTasksRunningADoorStaysWhereItIs) {
    for (int16_t i = 0; i < kSpareDoors; i++)
        ASSERT_TRUE(item(int16_t(spare + i))->use(kActor));
    EXPECT_TRUE(item(probe)->use(kActor));
    EXPECT_EQ(TileActivityTask::find(item(probe)), nullptr);
    updateTileActivityTasks();
    EXPECT_EQ(item(probe)->getState(), 0);
    EXPECT_EQ(item(spare)->getState(), 1);
}

// Two things on the plate: the first arrival and the last departure run the
// plate's script, which sets its state; the others only mark the things.
TEST_F(ActiveEventTest, APressurePlateIsDownWhileAnythingStandsOnIt) {
    GameObject* a = place(5, rock, kWorld, {324, 324, 0});
    GameObject* b = place(6, rock, kWorld, {330, 328, 0});
    auto enter = [&](GameObject* o) {
        if (activeItemTriggerEnter(id(plate), kActor, o->thisID()))
            o->currentTAG = id(plate);
    };
    auto leave = [&](GameObject* o) {
        activeItemTriggerLeave(id(plate), kActor, o->thisID());
        o->currentTAG = NoActiveItem;
    };
    enter(a);
    EXPECT_EQ(item(plate)->getState(), 1);
    enter(b);
    EXPECT_EQ(data(arrivals), 1);
    EXPECT_NE(b->objectFlags & isOnTrigger, 0);
    leave(a);
    EXPECT_EQ(a->objectFlags & isOnTrigger, 0);
    EXPECT_EQ(data(departures), 0);
    EXPECT_EQ(item(plate)->getState(), 1);
    leave(b);
    EXPECT_EQ(data(departures), 1);
    EXPECT_EQ(item(plate)->getState(), 0);
    enter(b);
    EXPECT_EQ(item(plate)->getState(), 1);
    EXPECT_EQ(data(arrivals), 2);
}

// Only the centre actor travels: the other brothers stand nowhere.
TEST_F(ActiveEventTest, ATransportTakesOnlyTheCentreActorToTheOtherMap) {
    GameObject* rock5 = place(5, rock, kWorld, {484, 484, 0});
    EXPECT_TRUE(item(transport)->triggerEnter(kActor, rock5->thisID()));
    EXPECT_EQ(rock5->objectFlags & isOnTrigger, 0);
    EXPECT_TRUE(item(transport)->triggerEnter(kActor, kActor));
    EXPECT_EQ(obj(kActor)->parentID, kWorld);
    makeCentre();
    // The walk that brought him there ends.
    MotionTask::newTask(obj(kActor))->motionType = motionWalk;
    EXPECT_TRUE(item(transport)->triggerEnter(kActor, kActor));
    EXPECT_EQ(motionOf(obj(kActor)), nullptr);
    EXPECT_EQ(obj(kActor)->parentID, kOtherWorld);
    EXPECT_EQ(TilePoint(obj(kActor)->location), (TilePoint{88, 104, 8}));
}

// The probe's script notes its argument words and answers as told: 1 done,
// 2 go on, anything else no.
TEST_F(ActiveEventTest, AnItemScriptAnswersBeforeTheItemsKind) {
    ActiveItem* p = item(probe);
    p->instance.targetU = 11;
    p->instance.targetV = 12;
    p->instance.targetZ = 13;
    p->instance.worldNum = 14;
    const struct {
        int16_t answer;
        bool result;
        bool starts;
    } cases[] = {{1, true, false}, {2, true, true}, {0, false, false}, {3, false, false}};
    for (const auto& c : cases) {
        cleanupTileActivityTasks();
        setAnswer(c.answer);
        EXPECT_EQ(p->use(kActor), c.result) << c.answer;
        EXPECT_EQ(TileActivityTask::find(p) != nullptr, c.starts) << c.answer;
    }
    const uint16_t useArgs[] = {uint16_t(id(probe)), kActor, 0, 14, 11, 12, 13};
    for (uint32_t i = 0; i < 7; i++)
        EXPECT_EQ(data(argsSeen + 2 * i), useArgs[i]) << i;

    // The key's number goes as the third word, without the values.
    setAnswer(0);
    EXPECT_FALSE(p->acceptLockToggle(kActor, 77));
    EXPECT_EQ(data(argsSeen + 4), 77);
    EXPECT_EQ(data(argsSeen + 6), 0);
    // Asked first of an arrival, 0 ignores it: the thing is not marked.
    GameObject* r = place(5, rock, kWorld, {644, 644, 0});
    EXPECT_TRUE(p->triggerEnter(kActor, 5));
    EXPECT_EQ(r->objectFlags & isOnTrigger, 0);
    EXPECT_FALSE(p->triggerLeave(kActor, 5));
    setAnswer(2);
    EXPECT_TRUE(p->triggerEnter(kActor, 5));
    EXPECT_NE(r->objectFlags & isOnTrigger, 0);
    EXPECT_EQ(data(argsSeen + 4), 5);
}

TEST_F(ActiveEventTest, AnItemMethodRunsOnlyForAnItemWithAClass) {
    ScriptArgs args;
    EXPECT_EQ(runActiveItemMethod(id(door), 14, args), kScriptNoMethod);
    EXPECT_EQ(runActiveItemMethod(id(plate), 14, args), kScriptNoMethod);
    EXPECT_EQ(runActiveItemMethod(id(probe), 40, args), kScriptFinished);
    EXPECT_EQ(args.word[14], 7);
    EXPECT_EQ(failedCheckText([&] { runActiveItemMethod(id(99), 14, args); }),
              "VERIFY failed in runners, line N: (aItem = ActiveItem::activeItemAddress( index "
              "))\n");
}

// The first thread takes the free lock at once; the second waits until it
// is freed, and holds it when the scheduler comes by.
TEST_F(ActiveEventTest, ASecondThreadWaitsForAnItemsScriptLock) {
    ScriptArgs args;
    ASSERT_EQ(runActiveItemMethod(id(probe), 40, args), kScriptFinished);
    EXPECT_NE(item(probe)->instance.flags & ActiveItem::kScriptLocked, 0);
    ASSERT_EQ(runActiveItemMethod(id(probe), 40, args), kScriptWaiting);
    Thread* waiting = firstActiveThread();
    runThreads();
    EXPECT_NE(waiting->flags & kThreadWaiting, 0);
    ASSERT_EQ(runActiveItemMethod(id(probe), 41, args), kScriptFinished);
    EXPECT_EQ(item(probe)->instance.flags & ActiveItem::kScriptLocked, 0);
    runThreads();
    EXPECT_NE(item(probe)->instance.flags & ActiveItem::kScriptLocked, 0);
    EXPECT_EQ(waiting->returnValue, 7);
}

// A script moves its item to a state and sleeps until the activity is there.
TEST_F(ActiveEventTest, AScriptWaitsForItsItemToReachAState) {
    ScriptArgs args;
    ASSERT_EQ(runActiveItemMethod(id(probe), 42, args), kScriptWaiting);
    Thread* waiting = firstActiveThread();
    for (uint8_t state = 1; state <= 3; state++) {
        updateTileActivityTasks();
        runThreads();
        EXPECT_EQ(item(probe)->getState(), state);
        EXPECT_NE(waiting->flags & kThreadWaiting, 0);
    }
    updateTileActivityTasks();
    EXPECT_EQ(waiting->flags & kThreadWaiting, 0);
    runThreads();
    EXPECT_EQ(waiting->returnValue, 9);
    EXPECT_FALSE(TileActivityTask::setWaitingThread(item(probe), 3));
}

}  // namespace
