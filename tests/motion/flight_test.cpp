// Flights on the demo village: falls that land soft or hard, a throw that
// flies to its point and comes to rest, a bounce off a wall, a shot past
// what it is not aimed at.
#include "tests/motion/motionupdatefixture.h"

namespace {

// (What a landing does to the actor's vitality is the falling damage's,
// which the actors' damage answers.)
TEST_F(MotionUpdateTest, FallsLandSoftOrHardByTheirSpeedOnTheGround) {
    const struct {
        int16_t height;
        int16_t speed;  // downward, before the first frame's gravity
        uint8_t landing;
        int16_t impact;
    } cases[] = {{20, 0, motionLand, 8},
                 {120, 0, motionLandHard, 22},
                 {10, 14, motionLand, 16},
                 {10, 15, motionLandHard, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height * 100 + c.speed);
        Actor* a = actor(kBrother);
        const TilePoint ground = onGround(33, 12, a);
        place(a, ground + TilePoint{0, 0, c.height});
        MotionTask* t = MotionTask::throwObject(a, {0, 0, int16_t(-c.speed)});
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

}  // namespace
