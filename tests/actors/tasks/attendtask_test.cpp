// The attend task: the turn toward its object, none when the actor faces it
// or turns already, the holder's place for an object in a container, and the
// end of the turn when the task is aborted.
#include "actors/tasks/attendtask.h"
#include "tests/actors/actorstore_fixture.h"
#include "tests/support/motion/motions.h"

namespace {

class AttendTaskTest : public ActorStoreTest {
protected:
    void SetUp() override {
        ActorStoreTest::SetUp();
        ASSERT_EQ(GameObject::objectAddress(kKey)->parentID, kChest);
        villager()->move(Location{{300, 340, 0}, WorldBaseID});
        stack = newTaskStack(villager(), kTaskEvalRate);
    }
    static Actor* villager() { return actorAt(kVillager); }

    TaskStack* stack = nullptr;
};

// The chest lies along -v from the villager: direction 5.
TEST_F(AttendTaskTest, TheActorTurnsTowardTheObjectUnlessItFacesItOrTurnsAlready) {
    const struct {
        const char* what;
        ObjectID obj;
        uint8_t facing;
        bool turns;
    } cases[] = {
        {"facing another way", kChest, 1, true},
        {"facing the object", kChest, 5, false},
        {"an object in a container: its holder's place", kKey, 1, true},
        {"the held object faced", kKey, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        villager()->currentFacing = c.facing;
        AttendTask task(stack, GameObject::objectAddress(c.obj));
        EXPECT_EQ(task.update(), taskNotDone);
        const MotionTask* turn = motionOf(villager());
        ASSERT_EQ(turn != nullptr, c.turns);
        if (turn) {
            EXPECT_EQ(turn->motionType, motionTurn);
            EXPECT_EQ(turn->direction, 5);
            motionOf(villager())->direction = 2;
            EXPECT_EQ(task.update(), taskNotDone);
            EXPECT_EQ(motionOf(villager())->direction, 2) << "the turn under way goes on";
            task.abortTask();
            EXPECT_EQ(motionOf(villager()), nullptr);
        }
    }
}

TEST_F(AttendTaskTest, AbortingEndsOnlyATurn) {
    MotionTask::wait(villager());
    AttendTask(stack, GameObject::objectAddress(kChest)).abortTask();
    ASSERT_NE(motionOf(villager()), nullptr);
    EXPECT_EQ(motionOf(villager())->motionType, motionWait);
}

TEST_F(AttendTaskTest, ATaskWithoutAnObjectStandsAsItIs) {
    villager()->currentFacing = 1;
    AttendTask task(stack, nullptr);
    EXPECT_EQ(task.update(), taskNotDone);
    EXPECT_EQ(motionOf(villager()), nullptr);
}

}  // namespace
