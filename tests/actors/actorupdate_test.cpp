// The per-step actor update: the rotation that re-evaluates an eighth of
// the actors, the pause, the action counter, the fall of the dead, the
// attack cue, the mode stacks and the expiry of assignments.
#include "actors/assignments/assignment.h"
#include "actors/tasks/hunttasks.h"
#include "actors/tasks/task.h"
#include "core/time/calender.h"
#include "motion/motion.h"
#include "tests/actors/actormodes_fixture.h"
#include "tests/support/core/failed_check.h"

namespace {

class ActorUpdateTest : public ActorModesTest {
protected:
    void SetUp() override {
        ActorModesTest::SetUp();
        for (int32_t i = 0; i < kResourceActors; i++)
            actorAt(i)->schedule = 0;
        // The beast is in the normal mode until it is re-evaluated.
        beast()->mode = modeNormal;
    }
};

TEST_F(ActorUpdateTest, AnActorIsReEvaluatedOnlyOnItsEighthOfTheSteps) {
    std::vector<int16_t> changedAt;
    for (int step = 1; step <= 16; step++) {
        beast()->mode = modeNormal;
        updateActors();
        if (beast()->mode != modeNormal)
            changedAt.push_back(reevaluateIndex);
    }
    EXPECT_EQ(changedAt, (std::vector<int16_t>{kBeast, kBeast}));
}

TEST_F(ActorUpdateTest, ThePauseHoldsTheWholeUpdate) {
    pauseActors();
    beast()->actionCounter = 3;
    updateActors();
    EXPECT_EQ(reevaluateIndex, 0);
    EXPECT_EQ(beast()->actionCounter, 3);
    resumeActors();
    updateActors();
    EXPECT_EQ(reevaluateIndex, 1);
    EXPECT_EQ(beast()->actionCounter, 2);
}

TEST_F(ActorUpdateTest, TheActionCounterCountsDownToZeroButNotFromBusy) {
    const struct {
        uint8_t counter;
        bool disabled;
        uint8_t after;
    } cases[] = {{3, false, 2}, {1, false, 0}, {0, false, 0}, {255, false, 255}, {3, true, 3}};
    for (const auto& c : cases) {
        beast()->actionCounter = c.counter;
        // A busy actor is moving.
        beast()->objectFlags |= isMoving;
        beast()->flags = c.disabled ? actorFlagDisabled : 0;
        updateActors();
        EXPECT_EQ(beast()->actionCounter, c.after) << int(c.counter);
    }
    beast()->objectFlags &= uint16_t(~isMoving);
    beast()->actionCounter = 255;
    EXPECT_NE(failedCheckText(updateActors).find("isMoving() || actionCounter != maxuint8"),
              std::string::npos);
}

// The corpse pose is the first of 40 and 38 the actor has, else the stand.
TEST_F(ActorUpdateTest, TheDeadFallIntoTheirCorpsePoseOnceTheyCanBeInterrupted) {
    const struct {
        std::map<int16_t, uint16_t> animations;
        uint8_t showing, counter;
        bool falls;
    } cases[] = {
        {{{0, 1}, {kCorpsePose, 2}, {kCorpsePoseFallen, 3}}, 0, 0, true},
        {{{0, 1}, {kCorpsePose, 2}, {kCorpsePoseFallen, 3}}, kCorpsePoseFallen, 0, false},
        {{{0, 1}, {kCorpsePose, 2}}, kCorpsePose, 0, false},
        {{{0, 1}, {kCorpsePose, 2}}, kCorpsePoseFallen, 0, true},
        {{{0, 1}}, 0, 0, false},
        {{{0, 1}}, 5, 0, true},
        {{{0, 1}, {kCorpsePose, 2}}, 0, 2, false},
    };
    for (const auto& c : cases) {
        giveAnimations(beast(), c.animations);
        beast()->effStats.vitality = 0;
        beast()->currentAnimation = c.showing;
        beast()->actionCounter = c.counter;
        updateActors();
        MotionTask* t = actorMoveTask(beast());
        EXPECT_EQ(t && t->motionType == motionDie, c.falls) << int(c.showing);
        if (t)
            t->remove();
    }
}

TEST_F(ActorUpdateTest, TheAttackCueIsTakenOnce) {
    beast()->mode = modeAttack;
    beast()->flags = actorFlagAttackCue;
    beast()->setCombatTarget(actorAt(0));
    updateActors();
    EXPECT_FALSE(beast()->flags & actorFlagAttackCue);
}

// Each mode builds its stack, of rate 10, when the actor has none; a fleeing
// actor leaves its band first, which re-decides its mode: the afraid beast
// flees on, the unafraid one (hostile, with no assignment) is an attacker
// at once and gets no stack for fleeing, which would outlive its mode.
TEST_F(ActorUpdateTest, EachModeBuildsItsStackAndAFleeingActorLeavesItsBand) {
    constexpr int16_t kNoStack = -1;
    const struct {
        uint8_t mode;
        bool afraid;
        int16_t task;
        uint8_t modeAfter;
    } cases[] = {{modeAvoidEnemies, true, goAwayFromActorTask, modeAvoidEnemies},
                 {modeAvoidEnemies, false, kNoStack, modeAttack},
                 {modeAttack, false, huntToKillTask, modeAttack},
                 {modeFollowLeader, false, bandTask, modeFollowLeader},
                 {modeFollowLeaderAvoidEnemies, false, bandAndAvoidEnemiesTask,
                  modeFollowLeaderAvoidEnemies}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode) * 10 + c.afraid);
        follow(beast(), villager());
        beast()->flags = uint8_t(c.afraid ? beast()->flags | actorFlagAfraid
                                          : beast()->flags & ~actorFlagAfraid);
        beast()->mode = c.mode;
        // The rotation's first eighth, which leaves the beast alone.
        reevaluateIndex = 0;
        updateActors();
        EXPECT_EQ(beast()->mode, c.modeAfter);
        const TaskStack* s = actorTaskStack(beast());
        if (c.task == kNoStack) {
            EXPECT_EQ(s, nullptr);
        } else {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->evalRate, kTaskEvalRate);
            EXPECT_EQ(activeTask(s->stackBottomID)->getType(), c.task);
        }
        EXPECT_EQ(beast()->getLeader() == nullptr, c.mode == modeAvoidEnemies);
        beast()->disband();
        abortActorTask(beast());
    }
}

// An attacker seeks the enemies of its leader's side when it has a leader:
// the hostile beast following the neutral villager hunts hostiles, alone it
// hunts the player actors.
TEST_F(ActorUpdateTest, AnAttackerSeeksTheEnemiesOfItsLeadersSide) {
    ASSERT_EQ(beast()->disposition, dispositionEnemy);
    ASSERT_NE(villager()->disposition, dispositionEnemy);
    for (const bool following : {true, false}) {
        SCOPED_TRACE(following);
        if (following)
            follow(beast(), villager());
        beast()->mode = modeAttack;
        updateActors();
        const TaskStack* s = actorTaskStack(beast());
        ASSERT_NE(s, nullptr);
        const auto* hunt = static_cast<const HuntActorTask*>(activeTask(s->stackBottomID));
        ASSERT_EQ(hunt->getType(), huntToKillTask);
        EXPECT_EQ(hunt->targetMem.type, Target::actorProperty);
        EXPECT_EQ(hunt->targetMem.value[0], following ? 3 : 2);
        beast()->disband();
        abortActorTask(beast());
    }
}

TEST_F(ActorUpdateTest, AFollowerNeedsALeaderAndNoBandOfItsOwn) {
    beast()->mode = modeFollowLeader;
    EXPECT_NE(failedCheckText(updateActors).find("isActor( leader )"), std::string::npos);
    follow(beast(), villager());
    EXPECT_EQ(failedCheckText(updateActors), "");
    follow(actorAt(kOtherVillager), beast());
    EXPECT_NE(failedCheckText(updateActors).find("followers == NULL"), std::string::npos);
}

TEST_F(ActorUpdateTest, AnExpiredAssignmentGoesInTheNormalMode) {
    calender.hour = 3;
    calender.frame = 0;
    ASSERT_TRUE(newTetheredWanderAssignment(beast(), uint16_t(assignmentTimeOfDay() + 10), {}));
    updateActors();
    EXPECT_NE(beast()->getAssignment(), nullptr);
    calender.hour = 4;
    updateActors();
    EXPECT_EQ(beast()->getAssignment(), nullptr);
    EXPECT_EQ(beast()->mode, modeNormal);
}

// The centre actor's tasks come from the player: its cue stays.
TEST_F(ActorUpdateTest, TheCentreActorIsLeftToThePlayer) {
    actorAt(0)->flags |= actorFlagAttackCue;
    actorAt(0)->actionCounter = 2;
    updateActors();
    EXPECT_TRUE(actorAt(0)->flags & actorFlagAttackCue);
    EXPECT_EQ(actorAt(0)->actionCounter, 1);
}

}  // namespace
