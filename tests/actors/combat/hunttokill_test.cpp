// The hunt-to-kill task: the opponent ratings, the attack cue's cadence, the
// opponent choice, and the attacks in range.
#include <cstddef>
#include <map>
#include <vector>

#include "actors/combat/hunttokill.h"
#include "motion/motion.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/searches/iterators.h"
#include "tests/actors/tasktypes_fixture.h"

namespace {

// The expected numbers fit a whole division of 128 by the distance first, then a multiplication:
// for behaviour 3 at distance 16, 128 / 16 is 8, times 6 is 48, divided by 3 is 16. A distance of
// 0 counts as 1, and so do defences of 0 and -5. At distance 200 the first division already gives
// 0. In the row of 300 the product is 38400, which wraps to -27136 in the 16-bit rating.
TEST(OpponentRatingTest, RatingsDivideByDistanceAndDefenceCountingZeroAsOne) {
    const struct {
        uint8_t behavior;
        int16_t dist, off, def, rating;
    } cases[] = {
        {1, 8, 0, 4, 64},       {1, 0, 0, 4, 512}, {1, 200, 9, 9, 0}, {2, 32, 5, 0, 20},
        {2, 1, 300, 1, -27136}, {3, 16, 6, 3, 16}, {3, 128, 7, 0, 7}, {3, 64, 7, -5, 14},
    };
    for (const auto& c : cases) {
        // Without the cast to int the uint8_t would print as a character, not as a number.
        SCOPED_TRACE(testing::Message()
                     << int(c.behavior) << ": " << c.dist << " " << c.off << " " << c.def);
        EXPECT_EQ(opponentRating(c.behavior, c.dist, c.off, c.def), c.rating);
    }
}

// The actor under test stands at kAt. The opponent is not placed here, so a test whose outcome
// depends on the distance places kOther itself.
class HuntToKillTest : public TaskTypesTest {
protected:
    void SetUp() override {
        // The override replaces the base set-up, so it has to be called by hand, and before
        // place(), which needs the actors to exist.
        TaskTypesTest::SetUp();
        place(kActor, kAt);
    }

    static Target otherTarget() { return SpecificActorTarget(actorIDOf(kOther)); }
    // Whether the actor swings at the other, bare-handed.
    static bool attacked() {
        // The actor may have no motion at all, so the null check must come before the motion is
        // read.
        const MotionTask* t = actorMoveTask(actorAt(kActor));
        return t && t->motionType == motionOneHandedSwing && t->targetObj == actorAt(kOther);
    }

    // Offsets from this point are given along u alone, so the offset is also the distance between
    // the two actors.
    static constexpr TilePoint kAt{344, 360, 0};
};

// Both runs give their first cue at call 11; the skill changes the gap after it. From 11, steps of
// 4 give 15, 19, 23 and 27, with the next at 31, past the 30 calls; steps of 11 give 22, then 33.
TEST_F(HuntToKillTest, TheAttackCueComesEvery4thCallForAMasterOfSpellcraftElseEvery11th) {
    place(kOther, kAt + TilePoint{300, 0, 0});
    for (const uint8_t spellcraft : {0, 99}) {
        SCOPED_TRACE(int(spellcraft));
        actorAt(kActor)->effStats.skills[skillIDSpellcraft] = spellcraft;
        HuntToKillTask task(stackOf(kActor), otherTarget(), true);
        std::vector<int> cues;
        for (int call = 1; call <= 30; call++) {
            task.update();
            if (actorAt(kActor)->flags & actorFlagAttackCue)
                cues.push_back(call);
            // The cue is a flag that stays set on the actor. Unless it were cleared here, later
            // calls without a new cue would be counted as well.
            actorAt(kActor)->flags &= ~actorFlagAttackCue;
        }
        const std::vector<int> expected =
            spellcraft ? std::vector<int>{11, 15, 19, 23, 27} : std::vector<int>{11, 22};
        EXPECT_EQ(cues, expected);
        // The task is a local and goes with the pass, but its stack does not. It is aborted first,
        // which takes its flags off the actor, and then the stack is deleted before the next pass
        // asks for another.
        task.abortTask();
        deleteTaskStack(task.stack);
    }
}

TEST_F(HuntToKillTest, ARecordedOpponentIsTakenAtOnceAndTheTaskMakesTheActorAggressive) {
    // The opponent is recorded before the task is made, and update() is never called, so the
    // constructor alone must pick him up.
    actorAt(kActor)->setCombatTarget(actorAt(kOther));
    HuntToKillTask task(stackOf(kActor), otherTarget(), false);
    EXPECT_EQ(task.currentTarget, actorIDOf(kOther));
    EXPECT_TRUE(actorAt(kActor)->flags & actorFlagAggressive);
    // Without an update() no cue has come, so the flag is set by hand to give abortTask()
    // something to clear.
    actorAt(kActor)->flags |= actorFlagAttackCue;
    task.abortTask();
    // The masked value is false only when both flags are clear.
    EXPECT_FALSE(actorAt(kActor)->flags & (actorFlagAggressive | actorFlagAttackCue));
}

TEST_F(HuntToKillTest, AnOpponentThatDiesIsDroppedOnTheNextCall) {
    place(kOther, kAt + TilePoint{200, 0, 0});
    HuntToKillTask task(stackOf(kActor), otherTarget(), true);
    task.update();
    EXPECT_EQ(task.currentTarget, actorIDOf(kOther));
    EXPECT_EQ(actorAt(kActor)->getCombatTarget(), actorAt(kOther));
    EXPECT_EQ(task.targetEvaluateCtr, 15);
    // The vitality is set directly and die() is not called, so the task has to notice the death
    // from the actor's state.
    actorAt(kOther)->effStats.vitality = 0;
    task.update();
    EXPECT_EQ(task.currentTarget, Nothing);
    EXPECT_EQ(actorAt(kActor)->getCombatTarget(), nullptr);
    // The counter reads 15 as it did after the call that chose the opponent; losing him must not
    // leave it lower.
    EXPECT_EQ(task.targetEvaluateCtr, 15);
    task.abortTask();
}

TEST_F(HuntToKillTest, InRangeAnActorThatMayActAttacksOneTimeInEightAndChoosesItsWeaponAgain) {
    place(kOther, kAt + TilePoint{10, 0, 0});
    const struct {
        const char* what;
        uint8_t actionCounter;
        bool rollPasses, attacks;
    } cases[] = {
        {"a roll of 0 in 8", 0, true, true},
        {"another roll", 0, false, false},
        {"busy", 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first update() must find an actor free to act, whatever the row before left in the
        // counter. The row's own value is set after the opponent has been chosen.
        actorAt(kActor)->actionCounter = 0;
        HuntToKillTask task(stackOf(kActor), otherTarget(), true);
        task.update();
        ASSERT_EQ(task.currentTarget, actorIDOf(kOther));
        EXPECT_EQ(task.flags, 0);
        actorAt(kActor)->actionCounter = c.actionCounter;
        // Cleared so that a weapon flag found below can come only from the second update().
        task.killFlags = 0;
        // The low three bits of the roll decide: 16 & 7 is 0 and passes, 17 & 7 is 1 and does not.
        // The seed is set right before the call so that its first roll is the chosen one.
        seedNextRoll([&](int r) { return ((r & 7) == 0) == c.rollPasses; });
        EXPECT_EQ(task.update(), taskNotDone);
        EXPECT_EQ(attacked(), c.attacks);
        // This compares the whole of killFlags, so the flag must stand alone after an attack.
        EXPECT_EQ(task.killFlags == HuntToKillTask::evalWeapon, c.attacks);
        task.abortTask();
        deleteTaskStack(task.stack);
        // A swing left running would make attacked() true in the next row. Rows without an attack
        // may have no motion to remove.
        if (MotionTask* t = actorMoveTask(actorAt(kActor)))
            t->remove();
    }
}

TEST_F(HuntToKillTest, OnlyCombatBehavioursUpTo3ChooseAnOpponent) {
    place(kOther, kAt + TilePoint{200, 0, 0});
    // This is a reference to a byte inside the prototype, not the actor, so the change reaches
    // whatever actor shares the prototype.
    uint8_t& behavior =
        actorAt(kActor)->actorProto()->actorPart[offsetof(ActorProtoPart, combatBehavior)];
    for (const uint8_t b : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(int(b));
        behavior = b;
        HuntToKillTask task(stackOf(kActor), otherTarget(), true);
        task.update();
        // Behaviour 4 leaves the task with no opponent and wandering, though the same actor stands
        // 200 away in all five passes.
        EXPECT_EQ(task.currentTarget, b <= 3 ? actorIDOf(kOther) : Nothing);
        EXPECT_EQ(task.flags, b <= 3 ? HuntTask::huntGoto : HuntTask::huntWander);
        task.abortTask();
        deleteTaskStack(task.stack);
    }
}

// A weapon whose rating the test gives, by object; using it is noted before
// any script hears of it.
class RatedWeapon : public WeaponProto {
public:
    using WeaponProto::WeaponProto;
    static inline std::map<ObjectID, uint8_t> ratings;
    static inline std::vector<ObjectID> wielded;
    uint8_t weaponRating(ObjectID weapon, ObjectID, ObjectID, uint8_t& remainder) override {
        remainder = 0;
        // An object missing from the map gets the entry 0, which counts as unusable.
        return ratings[weapon];
    }
    bool setUseCursor(ObjectID dObj, ObjectID) override {
        wielded.push_back(dObj);
        return true;
    }
};

// The demo's rock and key, carried by the actor as weapons; the first is in
// hand. The weapon in hand gets 1 more, so it keeps its place against an
// equal rating, wherever it lies among the contents; an unusable one in hand
// is put away when nothing rates above 0.
TEST_F(HuntToKillTest, TheWeaponInHandWinsTiesAndAnUnusableOneIsPutAway) {
    ProtoObj* protos[] = {GameObject::protoAddress(kRock), GameObject::protoAddress(kKey)};
    ASSERT_NE(protos[0], protos[1]);
    ProtoRecord records[2];
    for (int i = 0; i < 2; i++) {
        // The record is copied out before the destructor runs. The new object then takes the same
        // address, so pointers to the prototype still hold; RatedWeapon adds only static members
        // and is no larger than a WeaponProto.
        records[i] = *protos[i];
        protos[i]->~ProtoObj();
        new (protos[i]) RatedWeapon(records[i]);
    }
    Actor* a = actorAt(kActor);
    // With the rock in hand, a tie compares 5 + 1 with 5 and nothing is used; a key of 7 beats 6
    // and is used. With both at 0 the rock itself is used, which is how it is put away.
    const struct {
        const char* what;
        ObjectID inHand, first;
        uint8_t rockRating, keyRating;
        std::vector<ObjectID> wielded;
    } cases[] = {
        {"a tie, the one in hand first", kRock, kRock, 5, 5, {}},
        {"a tie, the one in hand last", kRock, kKey, 5, 5, {}},
        {"a better one", kRock, kKey, 5, 7, {kKey}},
        {"none in hand", Nothing, kKey, 5, 3, {kRock}},
        {"nothing usable", kRock, kKey, 0, 0, {kRock}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ObjectID second = c.first == kRock ? kKey : kRock;
        // Both objects leave the actor first, then go in with the wanted first one last, because
        // the latest arrival heads the contents. The assertion on the iterator checks that order.
        for (const ObjectID id : {kRock, kKey})
            GameObject::objectAddress(id)->move({a->getLocation(), a->IDParent()});
        GameObject::objectAddress(second)->move({{0, 0, 0}, a->thisID()});
        GameObject::objectAddress(c.first)->move({{0, 0, 0}, a->thisID()});
        ContainerIterator contents(a);
        GameObject* obj = nullptr;
        ASSERT_EQ(contents.first(&obj), c.first);
        a->holdInRightHand(c.inHand);
        RatedWeapon::ratings = {{kRock, c.rockRating}, {kKey, c.keyRating}};
        RatedWeapon::wielded.clear();
        HuntToKillTask task(stackOf(kActor), otherTarget(), true);
        task.update();
        EXPECT_EQ(RatedWeapon::wielded, c.wielded);
        task.abortTask();
        deleteTaskStack(task.stack);
        // The hand is emptied before the next row moves the objects out of the actor.
        a->holdInRightHand(Nothing);
    }
    // The prototypes belong to the game, so they are rebuilt in place from the saved records, as
    // the classes those records call for.
    for (int i = 0; i < 2; i++) {
        protos[i]->~ProtoObj();
        constructProto(protos[i], records[i]);
    }
}

}  // namespace
