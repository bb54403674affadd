// The house's door in the motion update: the centre brother uses the door
// once it is unlocked, it opens, and his walk onto its spot takes him and
// his band into the house (map 1).
#include "motion/motionupdate.h"
#include "tests/motion/motionupdatefixture.h"

namespace {

TEST_F(MotionUpdateTest, TheUnlockedDoorOpensAndItsSpotTakesTheBandIntoTheHouse) {
    openTheDoor();
    Actor* a = actor(kBrother);
    ASSERT_TRUE(MotionTask::walkTo(a, onGround(27, 17, a)));
    for (int i = 0; i < 80 && a->IDParent() == WorldBaseID; i++)
        frame();
    EXPECT_EQ(a->IDParent(), WorldBaseID + 1);
    EXPECT_EQ(actor(kBrother + 1)->IDParent(), WorldBaseID + 1);
    EXPECT_EQ(actor(kBrother + 2)->IDParent(), WorldBaseID + 1);
}

}  // namespace
