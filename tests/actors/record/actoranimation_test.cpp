// The actor's animation state: starting an animation, stepping it forward,
// back, to and fro and at random, its end, and the stand, stance and idle
// animations of an actor at rest.
#include <vector>

#include "tests/actors/actormodes_fixture.h"

namespace {

using ActorAnimationTest = ActorModesTest;

// The poses shown by the start and the next steps, and each step's answer.
struct AnimationRun {
    std::vector<int> poses;
    std::vector<bool> ended;
};

AnimationRun runAnimation(Actor* a, int16_t n, uint8_t flags, int steps) {
    AnimationRun run;
    a->setAnimation(n, flags);
    run.poses.push_back(a->currentPose);
    for (int i = 0; i < steps; i++) {
        run.ended.push_back(a->nextAnimationFrame());
        run.poses.push_back(a->currentPose);
    }
    return run;
}

TEST_F(ActorAnimationTest, AnimationsStepForwardBackAndToAndFro) {
    Actor* a = villager();
    giveAnimations(a, {{0, 4}, {1, 1}});
    const struct {
        const char* name;
        int16_t animation;
        uint8_t flags;
        std::vector<int> poses;
        std::vector<bool> ended;
    } cases[] = {
        {"once", 0, 0, {0, 1, 2, 3, 3}, {false, false, false, true}},
        {"looping", 0, animLoop, {0, 1, 2, 3, 0, 1}, {false, false, false, false, false}},
        {"ping-pong looping",
         0,
         animLoop | animPingPong,
         {0, 1, 2, 3, 2, 1, 0, 1},
         {false, false, false, false, false, false, false}},
        {"reverse", 0, animReverse, {3, 2, 1, 0, 0}, {false, false, false, true}},
        {"reverse looping",
         0,
         animReverse | animLoop,
         {3, 2, 1, 0, 3},
         {false, false, false, false}},
        {"one frame", 1, 0, {0, 0, 0}, {false, true}},
        {"one frame reversed", 1, animReverse, {0, 0, 0}, {false, true}},
    };
    for (const auto& c : cases) {
        const AnimationRun run = runAnimation(a, c.animation, c.flags, int(c.ended.size()));
        EXPECT_EQ(run.poses, c.poses) << c.name;
        EXPECT_EQ(run.ended, c.ended) << c.name;
    }
}

TEST_F(ActorAnimationTest, StartingAnAnimationKeepsOrPlacesThePose) {
    Actor* a = villager();
    giveAnimations(a, {{0, 4}, {2, 2}, {3, 6}});
    EXPECT_EQ(a->setAnimation(0, 0), 4);
    a->currentPose = 3;
    EXPECT_EQ(a->setAnimation(2, animKeepPose), 2);
    EXPECT_EQ(a->currentPose, 1);
    EXPECT_EQ(a->setAnimation(3, animKeepPose), 6);
    EXPECT_EQ(a->currentPose, 1);
    // An animation without frames changes nothing.
    EXPECT_EQ(a->setAnimation(1, animLoop), 0);
    EXPECT_EQ(a->currentAnimation, 3);
    EXPECT_EQ(a->animationFlags, animKeepPose);
    EXPECT_TRUE(a->trySetAnimation(0, {1, 5, 2, 0}));
    EXPECT_EQ(a->currentAnimation, 2);
    EXPECT_FALSE(a->trySetAnimation(0, {1, 5}));

    // A pending frame holds the animation; the random one stays in range.
    a->setAnimation(3, animFramePending);
    EXPECT_FALSE(a->nextAnimationFrame());
    EXPECT_EQ(a->currentPose, 0);
    a->setAnimation(3, animRandom);
    for (int i = 0; i < 50; i++) {
        EXPECT_FALSE(a->nextAnimationFrame());
        EXPECT_LT(a->currentPose, 6);
    }
}

TEST_F(ActorAnimationTest, WithoutAnAppearanceOnlyALoopNeverEnds) {
    Actor* a = villager();
    a->animationFlags = animLoop;
    EXPECT_FALSE(a->nextAnimationFrame());
    EXPECT_EQ(a->animationFlags, animLoop | animNoAppearanceLoop);
    a->animationFlags = 0;
    EXPECT_TRUE(a->nextAnimationFrame());
    EXPECT_EQ(a->animationFlags, animEnded);
    EXPECT_EQ(a->setAnimation(0, 0), 0);
    EXPECT_FALSE(a->isAnimationAvailable(0, true));
}

// An actor at rest that stands in one frame plays its idle animations in
// the order of its style, resting between them.
TEST_F(ActorAnimationTest, AnActorAtRestStandsAndPlaysItsIdleAnimations) {
    Actor* a = villager();
    giveAnimations(a, {{0, 1}, {1, 2}, {2, 0}, {3, 3}});
    const struct {
        uint8_t style;
        int16_t idle;
    } styles[] = {{0, 1}, {1, 3}, {2, 3}};
    for (const auto& s : styles) {
        a->idleStyle = s.style;
        a->idleCountdown = 1;
        a->updateAppearance();
        EXPECT_EQ(a->currentAnimation, 0);
        EXPECT_EQ(+a->idleCountdown, 0);
        a->updateAppearance();
        EXPECT_EQ(a->currentAnimation, s.idle) << int(s.style);
        EXPECT_EQ(+a->idleCountdown, -1);
        while (a->idleCountdown < 0)
            a->updateAppearance();
        EXPECT_LT(+a->idleCountdown, 20);
    }
    // An aggressive actor takes its combat stance, the one-handed first.
    giveAnimations(a, {{0, 1}, {kTwoHandedStance, 2}});
    a->flags |= actorFlagAggressive;
    a->updateAppearance();
    EXPECT_EQ(a->currentAnimation, kTwoHandedStance);
    giveAnimations(a, {{0, 1}, {kTwoHandedStance, 2}, {kOneHandedStance, 2}});
    a->updateAppearance();
    EXPECT_EQ(a->currentAnimation, kOneHandedStance);
    // A standing animation of several frames loops.
    giveAnimations(a, {{0, 3}});
    a->updateAppearance();
    EXPECT_EQ(a->animationFlags, animLoop);
    a->updateAppearance();
    EXPECT_EQ(a->currentPose, 1);
}

}  // namespace
