// The member built-ins of actors, called from assembled scripts on the demo
// world's brothers, villagers and beast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "actors/assignments/assignment.h"
#include "actors/bands/band.h"
#include "actors/party/player.h"
#include "core/random.h"
#include "core/resources/resources.h"
#include "motion/motion.h"
#include "objects/neighbours/script.h"
#include "script/missions.h"
#include "script/scriptstate.h"
#include "tests/script/builtins/builtinfixture.h"
#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/scripts/scriptasm.h"
#include "world/neighbours/actors.h"

namespace {

using ActorBuiltinTest = BuiltinTest;

// How often the actor's knowledge holds the entry. The record lies at an odd
// address: its words are read one by one through the record.
int knows(const Actor* a, int16_t entry) {
    // Free slots hold 0, so asking for entry 0 counts the empty ones, and an entry stored twice
    // counts as 2.
    int count = 0;
    for (int i = 0; i < kKnowledgeEntries; ++i)
        count += a->knowledge[i] == entry ? 1 : 0;
    return count;
}

// Walks the object table by number, so it relies on the actor members lying in one run between the
// two named built-ins; a member added inside that run is covered without a change here.
// Resurrection lies outside the run and is called on its own.
TEST_F(ActorBuiltinTest, OnAnObjectTheyDoNothingAndAnswerZero) {
    // A copy of the whole record, compared byte by byte at the end: a member that answers 0 but
    // still writes to the rock is caught too.
    const GameObject before = *object(rock);
    // The actors' members, from the script variables to the missions'
    // knowledge, and resurrection.
    const int first = numberOf<scriptActorGetScriptVar>(objectCFuncs);
    const int last = numberOf<scriptActorRemoveMissionKnowledge>(objectCFuncs);
    // Five words of 1 are passed whatever the member takes, so that none of them answers 0 merely
    // for want of arguments.
    for (int k = first; k <= last; ++k)
        EXPECT_EQ(member(rock, k, {1, 1, 1, 1, 1}), 0) << k;
    EXPECT_EQ(member<scriptActorResurrect>(rock, {}), 0);
    EXPECT_EQ(std::memcmp(&before, object(rock), sizeof before), 0);
}

// The animation built-ins read and play the actor's appearance: whether an
// animation has frames, its length in a facing, starting it and stepping it
// to its end.
TEST_F(ActorBuiltinTest, AnimationsAreReadStartedAndStepped) {
    // The appearance is held from before the first frame count is read until the last step has
    // been played, and given back once at the end.
    Actor* a = actor(kVillager);
    holdActorAppearance(a);
    int16_t shown = -1, absent = -1;
    // The two animation numbers are searched for instead of written down, so the test does not
    // depend on the villager's art. The first needs more than one frame, or the stepping loop
    // below would have nothing to do; the second is one that isAnimationAvailable denies.
    for (int16_t n = 0; n < 64; ++n) {
        if (shown < 0 && a->animationFrames(n, a->currentFacing) > 1)
            shown = n;
        else if (absent < 0 && !a->isAnimationAvailable(n, true))
            absent = n;
    }
    ASSERT_GE(shown, 0) << "the villager's appearance has an animation of frames";
    ASSERT_GE(absent, 0);
    const int16_t frames = a->animationFrames(shown, a->currentFacing);

    EXPECT_EQ(member<scriptActorHasAnimation>(kVillager, {shown, 0}), 1);
    EXPECT_EQ(member<scriptActorHasAnimation>(kVillager, {absent, 1}), 0);
    EXPECT_EQ(member<scriptActorGetAnimationLength>(kVillager, {shown, a->currentFacing}), frames);
    EXPECT_EQ(member<scriptActorGetAnimationLength>(kVillager, {shown, 8}), 0) << "no ninth facing";
    EXPECT_EQ(member<scriptActorSetAnimation>(kVillager, {shown, 0}), frames);
    EXPECT_EQ(a->currentAnimation, shown);
    EXPECT_EQ(a->currentPose, 0);
    // Starting the animation leaves pose 0. With 4 frames, three steps show poses 1, 2 and 3 and
    // answer 0, and the fourth step answers 1.
    for (int16_t step = 1; step < frames; ++step) {
        EXPECT_EQ(member<scriptActorNextAnimationFrame>(kVillager, {}), 0) << step;
        EXPECT_EQ(a->currentPose, step);
    }
    EXPECT_EQ(member<scriptActorNextAnimationFrame>(kVillager, {}), 1)
        << "played once, it has ended";
    releaseActorAppearance(a);
}

// Runs a table of setters and getters in order on one villager. A setter answers the value it
// replaced and the getter after it answers the new one, so the rows depend on those before them
// and must not be reordered.
TEST_F(ActorBuiltinTest, StateReadsAndWrites) {
    Actor* v = actor(kVillager);
    // Read before the table runs, because the row that sets the vitality to 9 must answer the
    // value from before.
    const int vit = v->effStats.vitality;
    // Member, arguments, answer; then the field it changed and its value.
    const ScriptBuiltinTable& o = objectCFuncs;
    // The argument lists own nothing: they refer to arrays that live as long as the table does, so
    // a row must not be kept beyond it. A disposition of 2 or -1 is refused, and the answer is the
    // 1 that stays. A skill is kept in a byte, so 300 reads back as 300 - 256 = 44. A facing wraps
    // at 8, so 10 becomes 2.
    struct Case {
        int k;
        std::initializer_list<int> args;
        int16_t answer;
    } cases[] = {
        {numberOf<scriptActorSetScriptVar>(o), {2, 77}, 0},
        {numberOf<scriptActorGetScriptVar>(o), {2}, 77},
        {numberOf<scriptActorSetDisposition>(o), {1}, 0},
        {numberOf<scriptActorGetDisposition>(o), {}, 1},
        {numberOf<scriptActorSetDisposition>(o), {2}, 1},
        {numberOf<scriptActorGetDisposition>(o), {}, 1},
        {numberOf<scriptActorSetDisposition>(o), {-1}, 1},
        {numberOf<scriptActorSetSkill>(o), {4, 300}, 0},
        {numberOf<scriptActorGetSkill>(o), {4}, 44},
        {numberOf<scriptActorSetVitality>(o), {9}, int16_t(vit)},
        {numberOf<scriptActorGetVitality>(o), {}, 9},
        {numberOf<scriptActorSetMana>(o), {3, 12}, 0},
        {numberOf<scriptActorGetMana>(o), {3}, 12},
        // A new schedule takes the assignment away.
        {numberOf<scriptActorAssignObjectTarget>(o), {100, static_cast<int>(rock)}, 1},
        {numberOf<scriptActorSetActionScript>(o), {kBuiltinLastExport}, 0},
        {numberOf<scriptActorGetActionScript>(o), {}, kBuiltinLastExport},
        {numberOf<scriptActorSetFacing>(o), {10}, 0},
    };
    // The setters answer the old value, so the fields whose rows expect 0 are cleared first. This
    // has to come before the loop.
    v->effStats.skills[4] = 0;
    v->effStats.mana[3] = 0;
    v->schedule = 0;
    v->currentFacing = 0;
    for (const Case& c : cases)
        EXPECT_EQ(member(kVillager, c.k, c.args), c.answer) << c.k;
    // The unary plus passes the macro a computed value in place of a reference into the record,
    // whose fields need not be aligned.
    EXPECT_EQ(+v->scriptVars[2], 77);
    EXPECT_EQ(+v->disposition, 1);
    EXPECT_EQ(+v->effStats.skills[4], 44);
    EXPECT_EQ(+v->effStats.vitality, 9);
    EXPECT_EQ(+v->effStats.mana[3], 12);
    EXPECT_EQ(+v->schedule, kBuiltinLastExport);
    // The row with the object target made an assignment, and the new schedule after it took that
    // away.
    EXPECT_EQ(v->getAssignment(), nullptr);
    EXPECT_EQ(+v->currentFacing, 2);
}

// The setters answer the old base value for both kinds of actor, so the answer alone does not tell
// whether the change was made; the getter called after each one does.
TEST_F(ActorBuiltinTest, BaseAttributesChangeOnlyForPlayerActors) {
    // A copy of the attributes, so that a setter that did write would not change the expected
    // values along with it.
    const ActorAttributes protoBase = actor(kVillager)->getBaseStats();
    EXPECT_EQ(member<scriptActorSetBaseSkill>(kVillager, {1, 50}), protoBase.skills[1]);
    EXPECT_EQ(member<scriptActorGetBaseSkill>(kVillager, {1}), protoBase.skills[1]);
    EXPECT_EQ(member<scriptActorSetBaseVitality>(kVillager, {90}), protoBase.vitality);
    EXPECT_EQ(member<scriptActorGetBaseVitality>(kVillager, {}), protoBase.vitality);
    EXPECT_EQ(member<scriptActorSetBaseMana>(kVillager, {0, 90}), protoBase.mana[0]);
    EXPECT_EQ(member<scriptActorGetBaseMana>(kVillager, {0}), protoBase.mana[0]);

    // Also copied before the first setter: each answer must be the value from before, while the
    // getters answer the new 50, 90 and 7.
    const ActorAttributes before = actor(kOsgarth)->getBaseStats();
    EXPECT_EQ(member<scriptActorSetBaseSkill>(kOsgarth, {1, 50}), before.skills[1]);
    EXPECT_EQ(member<scriptActorGetBaseSkill>(kOsgarth, {1}), 50);
    EXPECT_EQ(member<scriptActorSetBaseVitality>(kOsgarth, {90}), before.vitality);
    EXPECT_EQ(member<scriptActorGetBaseVitality>(kOsgarth, {}), 90);
    EXPECT_EQ(member<scriptActorSetBaseMana>(kOsgarth, {5, 7}), before.mana[5]);
    EXPECT_EQ(member<scriptActorGetBaseMana>(kOsgarth, {5}), 7);
}

// An index below 0 or past its array fails the array's check.
TEST_F(ActorBuiltinTest, IndexesOutsideTheirArraysEndTheRun) {
    // Both bad indexes must report the same text: -1 is caught by the upper bound's check, and 20
    // lies past the end of each of the three arrays.
    const ScriptBuiltinTable& o = objectCFuncs;
    const std::string scriptVar = "VERIFY failed in vaskfunc, line N: (args[ 0 ] < 4)\n";
    const std::string skill = "VERIFY failed in vaskfunc, line N: (args[ 0 ] < numSkills)\n";
    const std::string mana = "VERIFY failed in vaskfunc, line N: (args[ 0 ] < numManaTypes)\n";
    // The rows refer to the three strings above and do not copy them, so the strings must outlive
    // the table.
    const struct {
        int k;
        const std::string& text;
    } cases[] = {
        {numberOf<scriptActorGetScriptVar>(o), scriptVar},
        {numberOf<scriptActorSetScriptVar>(o), scriptVar},
        {numberOf<scriptActorGetSkill>(o), skill},
        {numberOf<scriptActorSetSkill>(o), skill},
        {numberOf<scriptActorGetBaseSkill>(o), skill},
        {numberOf<scriptActorSetBaseSkill>(o), skill},
        {numberOf<scriptActorGetMana>(o), mana},
        {numberOf<scriptActorSetMana>(o), mana},
        {numberOf<scriptActorGetBaseMana>(o), mana},
        {numberOf<scriptActorSetBaseMana>(o), mana},
    };
    // The second word is there for the setters; the getters have no use for it. The failure ends
    // the call before an answer is given, so only its text is compared.
    for (const auto& c : cases) {
        EXPECT_EQ(failure([&] { member(kVillager, c.k, {-1, 0}); }), c.text) << c.k;
        EXPECT_EQ(failure([&] { member(kVillager, c.k, {20, 0}); }), c.text) << c.k;
    }
}

// Suspending and resuming are read from the disabled flag in the record, as their answer is 0 both
// times.
TEST_F(ActorBuiltinTest, SwitchesAndFacing) {
    Actor* v = actor(kVillager);
    EXPECT_EQ(member<scriptActorSuspend>(kVillager, {}), 0);
    EXPECT_TRUE(v->flags & actorFlagDisabled);
    EXPECT_EQ(member<scriptActorResume>(kVillager, {}), 0);
    EXPECT_FALSE(v->flags & actorFlagDisabled);
    // With no vitality the villager is dead, which gives the resurrection something to undo;
    // without this line a built-in that did nothing would pass.
    v->effStats.vitality = 0;
    EXPECT_EQ(member<scriptActorResurrect>(kVillager, {}), 0);
    EXPECT_GT(+v->effStats.vitality, 0);
    // The rock lies at (340, 280), the villager at (344, 360): -v, facing 5.
    v->currentFacing = 1;
    // The answer is the facing held before, 1; the new facing is read from the record.
    EXPECT_EQ(member<scriptActorFaceObject>(kVillager, {static_cast<int>(rock)}), 1);
    EXPECT_EQ(+v->currentFacing, 5);
    // The village holds objects but is itself neither an object nor an actor, so there is nothing
    // to face.
    EXPECT_EQ(
        failure([&] { member<scriptActorFaceObject>(kVillager, {static_cast<int>(kVillage)}); }),
        "VERIFY failed in vaskfunc, line N: (isObject( args[ 0 ] ) || isActor( args[ 0 ] ))\n");
}

// Gives the beast one assignment after another without removing any in between; each call must
// leave its own kind in place of the last.
TEST_F(ActorBuiltinTest, AssignmentsReplaceOneAnother) {
    Actor* beast = actor(kBeast);
    // Asks the actor anew each time, because a pointer to the assignment must not be used after
    // another has replaced it. -1 stands for no assignment.
    auto type = [&] {
        Assignment* as = beast->getAssignment();
        return as != nullptr ? as->getType() : -1;
    };
    // The first argument counts in steps of 750: 23 gives an end time of 17250, and 22 in the next
    // call gives 16500.
    EXPECT_EQ(member<scriptActorAssignTimed>(kBeast, {23, 0, 0}), 1);
    EXPECT_EQ(type(), patrolRouteAssignment);
    EXPECT_EQ(+beast->getAssignment()->endTime, 23 * 750);
    EXPECT_EQ(member<scriptActorAssignTimedEx>(kBeast, {22, 0, 1, 2, 1}), 1);
    EXPECT_EQ(+beast->getAssignment()->endTime, 22 * 750);
    EXPECT_EQ(member<scriptActorAssignLocationTarget>(kBeast, {9000, 900, 560, 0, 30}), 1);
    EXPECT_EQ(type(), stayNearLocationAssignment);
    EXPECT_EQ(
        member<scriptActorAssignActorTarget>(kBeast, {9000, static_cast<int>(kTamrel), 40, 1}), 1);
    EXPECT_EQ(type(), stayNearActorAssignment);
    EXPECT_EQ(
        member<scriptActorAssignActorTargetFlags>(kBeast, {9000, static_cast<int>(kTamrel), 3}), 1);
    EXPECT_EQ(type(), huntToKillAssignment);
    EXPECT_EQ(member<scriptActorAssignRegion>(kBeast, {20, 980, 700, 900, 540}), 1);
    EXPECT_EQ(type(), tetheredWanderAssignment);
    // A negative time must not end up as a huge one: -100 taken as an unsigned word would be
    // 65436, far past the bound of 18000 checked below.
    EXPECT_EQ(member<scriptActorAssignObjectTarget>(kBeast, {-100, static_cast<int>(rock)}), 1);
    EXPECT_EQ(type(), attendAssignment);
    EXPECT_LT(+beast->getAssignment()->endTime, 18000);
    EXPECT_EQ(member<scriptActorRemoveAssignment>(kBeast, {}), 0);
    EXPECT_EQ(+beast->getAssignment(), nullptr);
    // The rock is an object but no actor, so the built-in's own check stops the call.
    EXPECT_EQ(
        failure([&] {
            member<scriptActorAssignActorTarget>(kBeast, {9000, static_cast<int>(rock), 40, 1});
        }),
        "VERIFY failed in vaskfunc, line N: (isActor( args[ 1 ] ))\n");
    // The beast as its own target passes the built-in's check, being an actor, and fails further
    // down in the assignment's module, which refuses an actor aimed at itself.
    EXPECT_EQ(
        failure([&] {
            member<scriptActorAssignActorTargetFlags>(kBeast, {9000, static_cast<int>(kBeast), 1});
        }),
        "VERIFY failed in assign, line N: (isActor( a ) && a != getActor())\n");
}

// The built-ins that take places hold them on the map where they are written
// (a saved game keeps no other): a point past an edge goes to the edge; a
// region keeps its part on the map, and one with no part there (an empty
// one too) is no assignment, the built-in's answer 0.
TEST_F(ActorBuiltinTest, PlacesPastTheMapsEdgeAreHeldOnIt) {
    Actor* beast = actor(kBeast);
    const int16_t sizeU = beast->world()->sizeU, sizeV = beast->world()->sizeV;
    // The two corners come in either order and are sorted before they are cut to the map: (-5, 10)
    // and (20, -30) span -5 to 20 and -30 to 10, which leaves (0, 0) to (20, 10). The maximum is
    // exclusive, so it may equal the map's size, and a region that begins at sizeU has no part on
    // the map.
    const struct {
        const char* what;
        int u1, v1, u2, v2;
        int16_t made;
        TileRegion held;
    } regions[] = {
        {"on the map", 980, 700, 900, 540, 1, {{900, 540, 0}, {980, 700, 0}}},
        {"past the far edges",
         900,
         900,
         sizeU + 76,
         sizeV + 76,
         1,
         {{900, 900, 0}, {sizeU, sizeV, 0}}},
        {"past the near edges", -5, 10, 20, -30, 1, {{0, 0, 0}, {20, 10, 0}}},
        {"on the last unit",
         sizeU - 1,
         0,
         sizeU + 9,
         1,
         1,
         {{int16_t(sizeU - 1), 0, 0}, {sizeU, 1, 0}}},
        {"wholly past the near edge", -40, 10, 0, 20, 0, {}},
        {"wholly past the far edge", sizeU, 10, sizeU + 40, 20, 0, {}},
        {"equal corners", 300, 300, 300, 300, 0, {}},
        {"no width", 300, 300, 300, 340, 0, {}},
    };
    // The rows share one beast. The first refused region follows one that was made, so the check
    // for a null assignment also shows that a refusal takes the former assignment away.
    for (const auto& r : regions) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(member<scriptActorAssignRegion>(kBeast, {20, r.u1, r.v1, r.u2, r.v2}), r.made);
        // The cast holds because the call just made can leave only this kind of assignment; a null
        // pointer stays null and is sorted out by the assertion.
        const auto* as = static_cast<TetheredWanderAssignment*>(beast->getAssignment());
        ASSERT_EQ(as != nullptr, r.made == 1);
        if (as) {
            EXPECT_EQ(+as->minU, r.held.min.u);
            EXPECT_EQ(+as->minV, r.held.min.v);
            EXPECT_EQ(+as->maxU, r.held.max.u);
            EXPECT_EQ(+as->maxV, r.held.max.v);
        }
    }

    // U and V are held separately, -60 at 0 and sizeV + 5 at sizeV - 1. A point's last place is
    // one less than the size, unlike a region's exclusive maximum, and the height of 8 is left
    // alone.
    EXPECT_EQ(member<scriptActorAssignLocationTarget>(kBeast, {9000, -60, sizeV + 5, 8, 30}), 1);
    const Target target =
        static_cast<StayNearLocationAssignment*>(beast->getAssignment())->target();
    EXPECT_EQ(target.value[0], 0);
    EXPECT_EQ(target.value[1], sizeV - 1);
    EXPECT_EQ(target.value[2], 8);

    EXPECT_EQ(member<scriptActorWalkTo>(kVillager, {sizeU + 100, -1, 0, 0}), 1);
    // The target is read from the running motion, so the task must exist before it is looked into.
    ASSERT_NE(actorMoveTask(actor(kVillager)), nullptr);
    EXPECT_EQ(actorMoveTask(actor(kVillager))->finalTarget, (TilePoint{int16_t(sizeU - 1), 0, 0}));

    // A plain object is moved by the same rule: -3 becomes 0, and sizeV, the first place past the
    // edge, becomes sizeV - 1.
    EXPECT_EQ(member<scriptObjMove>(rock, {-3, sizeV, 0}), 0);
    EXPECT_EQ(object(rock)->location, (TilePoint{0, int16_t(sizeV - 1), 0}));
}

// The first half puts the villager into Tamrel's band and out again; the second adds and removes
// knowledge, first directly and then through a mission.
TEST_F(ActorBuiltinTest, BandsAndKnowledge) {
    EXPECT_EQ(member<scriptActorJoinBand>(kVillager, {static_cast<int>(kTamrel)}), 0);
    // Ids are unsigned and the answer is a signed word, so the expected id is cast the same way to
    // compare equal whatever its high bit.
    EXPECT_EQ(member<scriptActorGetLeader>(kVillager, {}), static_cast<int16_t>(kTamrel));
    // Tamrel leads two others already, as the count after the villager leaves shows. The villager
    // joins at the end, which makes him number 2 of 0 to 2.
    const int16_t followers = member<scriptActorGetFollowerCount>(kTamrel, {});
    EXPECT_EQ(followers, 3);
    EXPECT_EQ(member<scriptActorGetFollower>(kTamrel, {followers - 1}),
              static_cast<int16_t>(kVillager));
    // The count itself is the first index past the end, and -1 fails the same check. The villager
    // leads nobody and has no list at all, which is checked before the index.
    EXPECT_EQ(failure([&] { member<scriptActorGetFollower>(kTamrel, {followers}); }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] < a->followers->size())\n");
    EXPECT_EQ(failure([&] { member<scriptActorGetFollower>(kTamrel, {-1}); }),
              "VERIFY failed in vaskfunc, line N: (args[ 0 ] < a->followers->size())\n");
    EXPECT_EQ(failure([&] { member<scriptActorGetFollower>(kVillager, {0}); }),
              "VERIFY failed in vaskfunc, line N: (a->followers != NULL)\n");
    EXPECT_EQ(member<scriptActorLeaveBand>(kVillager, {}), 0);
    EXPECT_EQ(member<scriptActorGetLeader>(kVillager, {}), 0);
    EXPECT_EQ(member<scriptActorGetFollowerCount>(kTamrel, {}), 2);
    // No actor may lead itself, nor follow one of its followers.
    EXPECT_EQ(failure([&] { member<scriptActorJoinBand>(kBeast, {static_cast<int>(kBeast)}); }),
              "VERIFY failed in vaskfunc, line N: (newLeader != this)\n");
    // The check that the leader is an actor belongs to the built-in and comes before the band is
    // touched.
    EXPECT_EQ(failure([&] { member<scriptActorJoinBand>(kBeast, {static_cast<int>(rock)}); }),
              "VERIFY failed in vaskfunc, line N: (isActor( args[ 0 ] ))\n");

    Actor* v = actor(kVillager);
    EXPECT_EQ(member<scriptActorAddKnowledge>(kVillager, {7}), 0);
    EXPECT_EQ(member<scriptActorAddKnowledge>(kVillager, {8}), 0);
    EXPECT_EQ(knows(v, 7), 1);
    EXPECT_EQ(member<scriptActorRemoveKnowledge>(kVillager, {7}), 0);
    EXPECT_EQ(knows(v, 7), 0);
    // Removing 0 must do no harm, since 0 marks a free slot: afterwards each slot still reads 0.
    EXPECT_EQ(member<scriptActorRemoveKnowledge>(kVillager, {0}), 0);
    EXPECT_EQ(knows(v, 0), kKnowledgeEntries);
    // With no knowledge the actor has nothing to say: 2 in variable 14.
    EXPECT_EQ(member<scriptActorEvaluateKnowledge>(kVillager, {}), 2);

    // The mission has to be started first, as the built-ins below name it by its index, 0.
    // Knowledge given through it is noted in the mission as a pair as well as in the actor.
    ActiveMission::newMission(rock, 0);
    EXPECT_EQ(member<scriptActorAddMissionKnowledge>(kVillager, {0, 9}), 1);
    EXPECT_EQ(activeMissions[0].pairCount, 1);
    EXPECT_EQ(knows(v, 9), 1);
    EXPECT_EQ(member<scriptActorRemoveMissionKnowledge>(kVillager, {0, 9}), 1);
    // The pair is gone after the first removal, so the second finds nothing and answers 0.
    EXPECT_EQ(member<scriptActorRemoveMissionKnowledge>(kVillager, {0, 9}), 0);
    // Index 1 is within the array but this test started no mission there, so the answer is 0 and
    // not a failed check; 32 is past the array and does fail.
    EXPECT_EQ(member<scriptActorAddMissionKnowledge>(kVillager, {1, 9}), 0);
    EXPECT_EQ(failure([&] {
                  member<scriptActorAddMissionKnowledge>(kVillager, {32, 9});
              }),
              "VERIFY failed in mission, line N: (index < elementsof( activeMissions ))\n");
}

// Three knowledge classes, exports 1 to 3: each rates itself with its answer
// (priority in the high byte, response in the low), which lands in word 14,
// and the one chosen answers 100 + the response it is handed in word 7.
constexpr const char* kKnowledgeProgram = R"(export Low
export High
export Silent
class Low
    method 0 RateLow
    method 1 Respond
class High
    method 0 RateHigh
    method 1 Respond
class Silent
    method 0 RateNone
    method 1 Respond
code Code
RateLow:
    enter 0
    pushconst 0x105
    retval
RateHigh:
    enter 0
    pushconst 0x909
    retval
RateNone:
    enter 0
    pushconst 0x7
    retval
Respond:
    enter 0
    pushword var[14]
    pushconst 100
    add
    retval
)";

// Of the entries that rate themselves above priority 0, the highest
// answers; one that declines is passed over, and with none to answer the
// answer is 2 and nothing runs.
TEST_F(ActorBuiltinTest, KnowledgeIsConsultedAndTheBestEntryAnswers) {
    // The entries are export numbers, so these values follow the order of the export lines in the
    // program above.
    enum { kLow = 1, kHigh = 2, kSilent = 3 };
    // The scripts are shut down before the resource file is exchanged, and started again only when
    // scriptResFile points to the new one, from which they take the program.
    termScripts();
    HresWriter writer;
    addScriptGroup(writer, assembleScript(kKnowledgeProgram, "knowledge"));
    writer.write("KNOW.HRS");
    ResourceFile file("KNOW.HRS", ".\\", "knowledge");
    scriptResFile = &file;
    initScripts();
    // High answers 0x909, priority 9 and response 9, and beats Low's 0x105, priority 1 and
    // response 5, in either order of entry; the answers are 100 + 9 and 100 + 5. Silent's 0x7 has
    // priority 0, so alone it leaves the response at the -1 set before the call.
    const struct {
        std::vector<int16_t> entries;
        int16_t response, answer;
    } cases[] = {
        {{kLow, kHigh}, 9, 109},
        {{kHigh, kLow}, 9, 109},
        {{kSilent, kLow}, 5, 105},
        {{kSilent}, -1, 2},
    };
    Actor* v = actor(kVillager);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries.size() << " entries, first " << c.entries[0]);
        v->clearKnowledge();
        for (const int16_t entry : c.entries)
            ASSERT_TRUE(v->addKnowledge(static_cast<uint16_t>(entry)));
        // The same winner must come out whatever the random numbers are, hence several seeds for
        // each row.
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            qzv2::srand(seed);
            // Fifteen words, so that word 14, the answer, exists. Word 7 starts at -1, which no
            // class here hands back, to show when no response was written.
            int16_t args[15] = {};
            args[7] = -1;
            v->consultKnowledge(args);
            EXPECT_EQ(args[7], c.response);
            EXPECT_EQ(args[14], c.answer);
        }
    }
    v->clearKnowledge();
    // The file is a local of this test, so the scripts that use it must end before it goes out of
    // scope.
    termScripts();
}

// Turning and walking start a motion: at once (answer 1), or with the
// thread waiting for the motion's end (answer 0, the thread's id in the
// task). A dead actor does not move.
TEST_F(ActorBuiltinTest, TurnsAndWalksStartMotions) {
    // The last argument of the turning built-ins asks for the wait: with 0 they answer at once and
    // the task keeps thread -1.
    Actor* v = actor(kVillager);
    EXPECT_EQ(member<scriptActorTurn>(kVillager, {3, 0}), 1);
    ASSERT_NE(actorMoveTask(v), nullptr);
    EXPECT_EQ(actorMoveTask(v)->thread, -1);
    EXPECT_EQ(member<scriptActorTurnToObject>(kVillager, {static_cast<int>(rock), 0}), 1);
    EXPECT_EQ(
        failure([&] {
            member<scriptActorTurnToObject>(kVillager, {static_cast<int>(kVillage), 0});
        }),
        "VERIFY failed in vaskfunc, line N: (isObject( args[ 0 ] ) || isActor( args[ 0 ] ))\n");
    EXPECT_EQ(member<scriptActorWalkTo>(kVillager, {360, 380, 0, 2}), 1);
    ASSERT_NE(actorMoveTask(v), nullptr);
    EXPECT_TRUE(actorMoveTask(v)->isWalking());
    // Called through run and not member, because member expects the run to finish, while here it
    // must end as waiting.
    run(pushWords({5, 1}) + "    mcall 2, " +
            std::to_string(kMemberMethodBase + numberOf<scriptActorTurn>(objectCFuncs)) +
            ", ref[-1, " + std::to_string(kVillager) + "]\n",
        kScriptWaiting);
    ASSERT_NE(actorMoveTask(v), nullptr);
    // A thread id of 0 or more means that the task knows whom to wake when the turn ends.
    EXPECT_GE(actorMoveTask(v)->thread, 0);

    Actor* beast = actor(kBeast);
    beast->effStats.vitality = 0;
    const ScriptBuiltinTable& o = objectCFuncs;
    // One set of four words serves all three members. The rock's id is a valid target only for the
    // turn to an object; the others read it as a plain number, which does not matter, as a dead
    // actor starts nothing.
    for (int k : {numberOf<scriptActorTurn>(o), numberOf<scriptActorTurnToObject>(o),
                  numberOf<scriptActorWalkTo>(o)})
        EXPECT_EQ(member(kBeast, k, {static_cast<int>(rock), 0, 0, 0}), 0) << k;
    EXPECT_EQ(actorMoveTask(beast), nullptr);
}

}  // namespace
