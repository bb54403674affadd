// The update's loop: the motion pause holds idle actors while objects fly
// on, a task whose object left the world ends, and so does a body's motion
// that a damaged saved game gave to a mere object.
#include "motion/motionstate.h"
#include "tests/motion/motionupdatefixture.h"

namespace {

TEST_F(MotionUpdateTest, ThePauseHoldsIdleActorsButNotFlyingObjects) {
    Actor* a = actor(kBrother);
    const TilePoint start = onGround(33, 14, a);
    place(a, start);
    ASSERT_TRUE(MotionTask::walkToDirect(a, onGround(36, 14, a)));
    GameObject* rock = obj(kRock);
    const TilePoint rockStart = onGround(33, 10, rock) + TilePoint{0, 0, 40};
    place(rock, rockStart);
    MotionTask::throwObject(rock, {0, 0, 0});

    interruptableMotionsPaused = 1;
    for (int i = 0; i < 5; i++)
        frame();
    EXPECT_EQ(a->getLocation(), start);
    EXPECT_LT(rock->getLocation().z, rockStart.z);
    interruptableMotionsPaused = 0;
    // (It may turn first, an eighth a frame.)
    for (int i = 0; i < 5; i++)
        frame();
    EXPECT_NE(a->getLocation(), start);
}

TEST_F(MotionUpdateTest, AMotionWhoseObjectLeftTheWorldEnds) {
    GameObject* rock = obj(kRock);
    place(rock, onGround(33, 10, rock) + TilePoint{0, 0, 40});
    MotionTask* t = MotionTask::throwObject(rock, {0, 0, 0});
    WaitingThread waiting(5);
    t->thread = 5;
    rock->move({{0, 0, 0}, kChest});
    frame();
    EXPECT_FALSE(rock->objectFlags & isMoving);
    EXPECT_EQ(waiting.result(), motionInterrupted);
    EXPECT_EQ(mTaskList.activeCount(), 0);
}

TEST_F(MotionUpdateTest, ABodysMotionOfAMereObjectEnds) {
    for (uint8_t type : {motionWalk, motionClimbUp, motionLand, motionJump, motionRise}) {
        SCOPED_TRACE(int(type));
        GameObject* rock = obj(kRock);
        place(rock, onGround(33, 10, rock));
        MotionTask* t = MotionTask::newTask(rock);
        t->motionType = t->resumeType = type;
        frame();
        EXPECT_EQ(mTaskList.activeCount(), 0);
    }
}

}  // namespace
