// The mode decision table for player characters and the other actors, the
// leader's nearness, and the mode change that drops the task stack.
#include "actors/actorstate.h"
#include "actors/assignments/assignment.h"
#include "actors/party/player.h"
#include "actors/tasks/task.h"
#include "tests/actors/actormodes_fixture.h"
#include "tests/support/actors/probetask.h"

namespace {

// Checks how evaluateMode() picks an actor's mode from combat mode, aggression, fear, leader,
// assignment and what the actor senses, and what setMode() and setCombatMode() bring about. The
// tables run their rows on the same few actors, so a row first sets the flags, effects and mode it
// depends on, evaluates, and then undoes its band and assignment. ProbeTask is plugged in once the
// demo game is up and unplugged before the game is torn down.
class ModeTest : public ActorModesTest {
protected:
    void SetUp() override {
        ActorModesTest::SetUp();
        ProbeTask::plugIn();
    }
    void TearDown() override {
        ProbeTask::unplug();
        ActorModesTest::TearDown();
    }
};

// The distance is the longer axis plus half the shorter, rounded down, and 1024 still counts as
// near: 700 and 649 give 700 + 324 = 1024, while 700 and 650 give 1025.
TEST_F(ModeTest, ALeaderIsNearWithinTheDistanceThatCountsTheShorterAxisHalf) {
    Actor* member = actorAt(1);
    EXPECT_FALSE(leaderIsNear(member));
    follow(member, actorAt(0));
    // The member stands in the map's corner from which the leader beside him
    // lies on the map (1024 units square), where every place lies.
    Actor* leader = actorAt(0);
    // A negative offset starts the member at the far edge, so that the leader stays on the map:
    // from 1023, -700 puts him at 323. The map is square, so the one value serves both axes.
    const int16_t last = int16_t(leader->world()->sizeU - 1);
    const struct {
        int16_t du, dv;
        bool near;
    } cases[] = {{1023, 2, true},   {1023, 4, false},  {2, -1023, true},  {1000, 48, true},
                 {1000, 50, false}, {-700, 649, true}, {-700, 650, false}};
    for (const auto& c : cases) {
        // The member moves first, because standBeside() reads his new location to place the
        // leader.
        member->move(
            {{c.du < 0 ? last : int16_t(0), c.dv < 0 ? last : int16_t(0), 0}, member->parentID});
        standBeside(leader, member, c.du, c.dv);
        EXPECT_EQ(leaderIsNear(member), c.near) << c.du << "," << c.dv;
    }
}

// Osgarth with and without Tamrel leading him, the beast beside him or out
// of his senses, in and out of combat mode, aggressive or not.
TEST_F(ModeTest, APlayerCharacterFightsFleesOrFollowsByCombatModeAggressionAndLeader) {
    Actor* a = actorAt(1);
    const struct {
        bool combat, enemy, aggressive, led;
        uint8_t mode;
    } cases[] = {
        {false, true, true, true, modeFollowLeader},
        {false, true, true, false, modeNormal},
        {true, true, true, true, modeAttack},
        {true, true, false, true, modeFollowLeaderAvoidEnemies},
        {true, true, false, false, modeAvoidEnemies},
        {true, false, true, true, modeFollowLeader},
        {true, false, true, false, modeNormal},
    };
    standBeside(beast(), a);
    for (const auto& c : cases) {
        combatModeOn = c.combat;
        // The beast stays beside him throughout; the rows without an enemy blind him instead.
        a->enchantmentFlags = c.enemy ? 0 : kSensesNothing;
        playerList[1].flags = c.aggressive ? playerAggressive : 0;
        if (c.led)
            follow(a, actorAt(0));
        // 0xFF is none of the expected modes, so a row passes only if evaluateMode() wrote one.
        a->mode = 0xFF;
        a->evaluateMode();
        EXPECT_EQ(a->mode, c.mode) << c.combat << c.enemy << c.aggressive << c.led;
        a->disband();
    }
}

TEST_F(ModeTest, OtherActorsFollowFleeOrFightByDispositionFearLeaderAndAssignment) {
    enum Leader { none, hostile, player, neutral };
    const struct {
        const char* name;
        int32_t actor;
        Leader leader;
        bool sensing, assigned, afraid;
        uint32_t effects;
        uint8_t mode;
    } cases[] = {
        {"hostile alone", kBeast, none, true, false, false, 0, modeAttack},
        {"hostile, assigned, senses nobody", kBeast, none, false, true, false, 0, modeNormal},
        {"hostile, assigned, senses the party", kBeast, none, true, true, false, 0, modeAttack},
        {"afraid", kBeast, none, true, false, true, 0, modeAvoidEnemies},
        {"afraid by effect", kBeast, none, true, false, false, 1u << effectAfraid,
         modeAvoidEnemies},
        {"fearless flees", kBeast, none, true, false, false, 1u << effectFearless,
         modeAvoidEnemies},
        {"neutral", kVillager, none, true, false, false, 0, modeNormal},
        {"beast's follower sees the party", kVillager, hostile, true, false, false, 0, modeAttack},
        {"beast's follower sees nobody", kVillager, hostile, false, false, false, 0,
         modeFollowLeader},
        {"a brother's follower sees the beast", kVillager, player, true, false, false, 0,
         modeAttack},
        {"villager's follower", kVillager, neutral, true, false, false, 0, modeFollowLeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Actor* a = actorAt(c.actor);
        Actor* other = c.actor == kBeast ? actorAt(0) : beast();
        // The party and the beast stand by each other.
        standBeside(a, actorAt(0), 24);
        // For the beast the enemy is the party, so brother 1 joins it; for the villager it is the
        // beast. The three stand in a line, 24 units apart along u, until a leader is placed.
        standBeside(other == beast() ? beast() : actorAt(1), a, 24);
        Actor* leader = c.leader == hostile   ? beast()
                        : c.leader == player  ? actorAt(0)
                        : c.leader == neutral ? actorAt(kOtherVillager)
                                              : nullptr;
        if (leader) {
            standBeside(leader, a, 0, 24);
            follow(a, leader);
        }
        // Written whole, not or-ed in, as evaluateMode() can itself set the afraid flag, and a
        // leftover would make the next row flee.
        a->flags = c.afraid ? actorFlagAfraid : 0;
        if (c.assigned) {
            // Ending at the present time of day makes the window last the whole day, so the
            // assignment is valid while the mode is decided.
            ASSERT_TRUE(newTetheredWanderAssignment(a, assignmentTimeOfDay(), {}));
        }
        a->enchantmentFlags = c.effects | (c.sensing ? 0 : kSensesNothing);
        a->mode = 0xFF;
        a->evaluateMode();
        EXPECT_EQ(a->mode, c.mode);
        a->disband();
        deleteAssignment(a);
    }
}

// Without the means to fight, a hostile actor that shows itself is afraid;
// one that has a stance, or is exempt, is not.
TEST_F(ModeTest, AHostileActorWithNothingToFightWithIsAfraid) {
    giveAnimations(beast(), {{0, 1}});
    beast()->evaluateMode();
    EXPECT_EQ(beast()->mode, modeAvoidEnemies);
    EXPECT_TRUE(beast()->flags & actorFlagAfraid);

    // The first evaluation left the afraid flag set, which alone would make the beast flee again.
    beast()->flags = 0;
    beast()->enchantmentFlags = 1u << effectIgnoresUnarmed;
    beast()->evaluateMode();
    EXPECT_EQ(beast()->mode, modeAttack);

    beast()->enchantmentFlags = 0;
    giveAnimations(beast(), {{0, 1}, {kTwoHandedStance, 4}});
    beast()->evaluateMode();
    EXPECT_EQ(beast()->mode, modeAttack);
    EXPECT_FALSE(beast()->flags & actorFlagAfraid);
}

TEST_F(ModeTest, TheDeadTheInactiveAndTheDisabledKeepTheirMode) {
    // The unary plus turns the lambdas, each of its own type, into plain function pointers that
    // one list can hold.
    for (auto spoil : {+[](Actor* a) { a->effStats.vitality = 0; },
                       +[](Actor* a) { a->objectFlags &= uint16_t(~isActivated); },
                       +[](Actor* a) { a->flags |= actorFlagDisabled; }}) {
        Actor* a = actorAt(kOtherVillager);
        // A neutral villager who is decided anew gets modeNormal, so a surviving modeAttack shows
        // that nothing was decided.
        a->mode = modeAttack;
        spoil(a);
        a->evaluateMode();
        EXPECT_EQ(a->mode, modeAttack);
    }
}

TEST_F(ModeTest, AChangeOfModeDropsTheTaskStackAndTheSameModeKeepsIt) {
    Actor* a = beast();
    a->mode = modeAttack;
    TaskStack* s = newTaskStack(a, kTaskEvalRate);
    s->setTask(new ProbeTask(s, 0));
    setActorTaskStack(a, s);
    // Setting the mode the actor already has must leave the running stack alone; only a real
    // change aborts its task and clears curTask.
    a->setMode(modeAttack);
    EXPECT_EQ(actorTaskStack(a), s);
    a->setMode(modeAvoidEnemies);
    EXPECT_EQ(+a->curTask, 0u);
    EXPECT_EQ(ProbeTask::aborts, 1);
    EXPECT_EQ(a->mode, modeAvoidEnemies);
}

// Combat mode re-decides every living brother at once.
TEST_F(ModeTest, CombatModeReEvaluatesTheLivingBrothers) {
    // Unled, not aggressive and beside an enemy, brother 2 avoids enemies in combat mode; the dead
    // brother 1 is passed over and keeps modeNormal.
    standBeside(beast(), actorAt(2));
    actorAt(1)->effStats.vitality = 0;
    setCombatMode(true);
    EXPECT_EQ(combatModeOn, 1);
    EXPECT_EQ(actorAt(2)->mode, modeAvoidEnemies);
    EXPECT_EQ(actorAt(1)->mode, modeNormal);
    setCombatMode(false);
    EXPECT_EQ(actorAt(2)->mode, modeNormal);
}

}  // namespace
