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
    int count = 0;
    for (int i = 0; i < kKnowledgeEntries; ++i)
        count += a->knowledge[i] == entry ? 1 : 0;
    return count;
}

TEST_F(ActorBuiltinTest, OnAnObjectTheyDoNothingAndAnswerZero) {
    const GameObject before = *object(rock);
    for (int k = 60; k <= 106; ++k)
        EXPECT_EQ(member(rock, k, {1, 1, 1, 1, 1}), 0) << k;
    EXPECT_EQ(member(rock, 111, {}), 0);
    EXPECT_EQ(std::memcmp(&before, object(rock), sizeof before), 0);
}

// The animation built-ins read and play the actor's appearance: whether an
// animation has frames, its length in a facing, starting it and stepping it
// to its end.
TEST_F(ActorBuiltinTest, AnimationsAreReadStartedAndStepped) {
    Actor* a = actor(kVillager);
    holdActorAppearance(a);
    int16_t shown = -1, absent = -1;
    for (int16_t n = 0; n < 64; ++n) {
        if (shown < 0 && a->animationFrames(n, a->currentFacing) > 1)
            shown = n;
        else if (absent < 0 && !a->isAnimationAvailable(n, true))
            absent = n;
    }
    ASSERT_GE(shown, 0) << "the villager's appearance has an animation of frames";
    ASSERT_GE(absent, 0);
    const int16_t frames = a->animationFrames(shown, a->currentFacing);

    EXPECT_EQ(member(kVillager, 80, {shown, 0}), 1);
    EXPECT_EQ(member(kVillager, 80, {absent, 1}), 0);
    EXPECT_EQ(member(kVillager, 82, {shown, a->currentFacing}), frames);
    EXPECT_EQ(member(kVillager, 82, {shown, 8}), 0) << "no ninth facing";
    EXPECT_EQ(member(kVillager, 81, {shown, 0}), frames);
    EXPECT_EQ(a->currentAnimation, shown);
    EXPECT_EQ(a->currentPose, 0);
    for (int16_t step = 1; step < frames; ++step) {
        EXPECT_EQ(member(kVillager, 83, {}), 0) << step;
        EXPECT_EQ(a->currentPose, step);
    }
    EXPECT_EQ(member(kVillager, 83, {}), 1) << "played once, it has ended";
    releaseActorAppearance(a);
}

TEST_F(ActorBuiltinTest, StateReadsAndWrites) {
    Actor* v = actor(kVillager);
    const int vit = v->effStats.vitality;
    // Member, arguments, answer; then the field it changed and its value.
    struct Case {
        int k;
        std::initializer_list<int> args;
        int16_t answer;
    } cases[] = {
        {61, {2, 77}, 0}, {60, {2}, 77},
        {63, {1}, 0},     {62, {}, 1},
        {63, {2}, 1},     {62, {}, 1},
        {63, {-1}, 1},    {65, {4, 300}, 0},
        {64, {4}, 44},    {69, {9}, int16_t(vit)},
        {68, {}, 9},      {73, {3, 12}, 0},
        {72, {3}, 12},    {77, {5}, 0},
        {76, {}, 5},      {84, {10}, 0},
    };
    v->effStats.skills[4] = 0;
    v->effStats.mana[3] = 0;
    v->schedule = 0;
    v->currentFacing = 0;
    for (const Case& c : cases)
        EXPECT_EQ(member(kVillager, c.k, c.args), c.answer) << c.k;
    EXPECT_EQ(+v->scriptVars[2], 77);
    EXPECT_EQ(+v->disposition, 1);
    EXPECT_EQ(+v->effStats.skills[4], 44);
    EXPECT_EQ(+v->effStats.vitality, 9);
    EXPECT_EQ(+v->effStats.mana[3], 12);
    EXPECT_EQ(+v->schedule, 5);
    EXPECT_EQ(+v->currentFacing, 2);
}

TEST_F(ActorBuiltinTest, BaseAttributesChangeOnlyForPlayerActors) {
    const ActorAttributes protoBase = actor(kVillager)->getBaseStats();
    EXPECT_EQ(member(kVillager, 67, {1, 50}), protoBase.skills[1]);
    EXPECT_EQ(member(kVillager, 66, {1}), protoBase.skills[1]);
    EXPECT_EQ(member(kVillager, 71, {90}), protoBase.vitality);
    EXPECT_EQ(member(kVillager, 70, {}), protoBase.vitality);
    EXPECT_EQ(member(kVillager, 75, {0, 90}), protoBase.mana[0]);
    EXPECT_EQ(member(kVillager, 74, {0}), protoBase.mana[0]);

    const ActorAttributes before = actor(kOsgarth)->getBaseStats();
    EXPECT_EQ(member(kOsgarth, 67, {1, 50}), before.skills[1]);
    EXPECT_EQ(member(kOsgarth, 66, {1}), 50);
    EXPECT_EQ(member(kOsgarth, 71, {90}), before.vitality);
    EXPECT_EQ(member(kOsgarth, 70, {}), 90);
    EXPECT_EQ(member(kOsgarth, 75, {5, 7}), before.mana[5]);
    EXPECT_EQ(member(kOsgarth, 74, {5}), 7);
}

TEST_F(ActorBuiltinTest, IndexesOutsideTheirArraysEndTheRun) {
    for (int k : {60, 61, 64, 65, 66, 67, 72, 73, 74, 75}) {
        EXPECT_NE(failure([&] { member(kVillager, k, {-1, 0}); }), "") << k;
        EXPECT_NE(failure([&] { member(kVillager, k, {20, 0}); }), "") << k;
    }
}

TEST_F(ActorBuiltinTest, SwitchesAndFacing) {
    Actor* v = actor(kVillager);
    EXPECT_EQ(member(kVillager, 78, {}), 0);
    EXPECT_TRUE(v->flags & actorFlagDisabled);
    EXPECT_EQ(member(kVillager, 79, {}), 0);
    EXPECT_FALSE(v->flags & actorFlagDisabled);
    v->effStats.vitality = 0;
    EXPECT_EQ(member(kVillager, 111, {}), 0);
    EXPECT_GT(+v->effStats.vitality, 0);
    // The rock lies at (340, 280), the villager at (344, 360): -v, facing 5.
    v->currentFacing = 1;
    EXPECT_EQ(member(kVillager, 85, {static_cast<int>(rock)}), 1);
    EXPECT_EQ(+v->currentFacing, 5);
    EXPECT_NE(failure([&] { member(kVillager, 85, {static_cast<int>(kVillage)}); }), "");
}

TEST_F(ActorBuiltinTest, AssignmentsReplaceOneAnother) {
    Actor* beast = actor(kBeast);
    auto type = [&] {
        Assignment* as = beast->getAssignment();
        return as != nullptr ? as->getType() : -1;
    };
    EXPECT_EQ(member(kBeast, 89, {23, 0, 0}), 1);
    EXPECT_EQ(type(), patrolRouteAssignment);
    EXPECT_EQ(+beast->getAssignment()->endTime, 23 * 750);
    EXPECT_EQ(member(kBeast, 90, {22, 0, 1, 2, 1}), 1);
    EXPECT_EQ(+beast->getAssignment()->endTime, 22 * 750);
    EXPECT_EQ(member(kBeast, 91, {9000, 900, 560, 0, 30}), 1);
    EXPECT_EQ(type(), stayNearLocationAssignment);
    EXPECT_EQ(member(kBeast, 92, {9000, static_cast<int>(kTamrel), 40, 1}), 1);
    EXPECT_EQ(type(), stayNearActorAssignment);
    EXPECT_EQ(member(kBeast, 93, {9000, static_cast<int>(kTamrel), 3}), 1);
    EXPECT_EQ(type(), huntToKillAssignment);
    EXPECT_EQ(member(kBeast, 94, {20, 980, 700, 900, 540}), 1);
    EXPECT_EQ(type(), tetheredWanderAssignment);
    EXPECT_EQ(member(kBeast, 95, {-100, static_cast<int>(rock)}), 1);
    EXPECT_EQ(type(), attendAssignment);
    EXPECT_LT(+beast->getAssignment()->endTime, 18000);
    EXPECT_EQ(member(kBeast, 96, {}), 0);
    EXPECT_EQ(+beast->getAssignment(), nullptr);
    EXPECT_NE(failure([&] { member(kBeast, 92, {9000, static_cast<int>(rock), 40, 1}); }), "");
    EXPECT_NE(failure([&] { member(kBeast, 93, {9000, static_cast<int>(kBeast), 1}); }), "");
}

TEST_F(ActorBuiltinTest, BandsAndKnowledge) {
    EXPECT_EQ(member(kVillager, 97, {static_cast<int>(kTamrel)}), 0);
    EXPECT_EQ(member(kVillager, 99, {}), static_cast<int16_t>(kTamrel));
    const int16_t followers = member(kTamrel, 100, {});
    EXPECT_EQ(followers, 3);
    EXPECT_EQ(member(kTamrel, 101, {followers - 1}), static_cast<int16_t>(kVillager));
    EXPECT_NE(failure([&] { member(kTamrel, 101, {followers}); }), "");
    EXPECT_NE(failure([&] { member(kTamrel, 101, {-1}); }), "");
    EXPECT_NE(failure([&] { member(kVillager, 101, {0}); }), "");
    EXPECT_EQ(member(kVillager, 98, {}), 0);
    EXPECT_EQ(member(kVillager, 99, {}), 0);
    EXPECT_EQ(member(kTamrel, 100, {}), 2);
    // No actor may lead itself, nor follow one of its followers.
    EXPECT_NE(failure([&] { member(kBeast, 97, {static_cast<int>(kBeast)}); }), "");
    EXPECT_NE(failure([&] { member(kBeast, 97, {static_cast<int>(rock)}); }), "");

    Actor* v = actor(kVillager);
    EXPECT_EQ(member(kVillager, 103, {7}), 0);
    EXPECT_EQ(member(kVillager, 103, {8}), 0);
    EXPECT_EQ(knows(v, 7), 1);
    EXPECT_EQ(member(kVillager, 104, {7}), 0);
    EXPECT_EQ(knows(v, 7), 0);
    EXPECT_EQ(member(kVillager, 104, {0}), 0);
    EXPECT_EQ(knows(v, 0), kKnowledgeEntries);
    // With no knowledge the actor has nothing to say: 2 in variable 14.
    EXPECT_EQ(member(kVillager, 102, {}), 2);

    ActiveMission::newMission(rock, 0);
    EXPECT_EQ(member(kVillager, 105, {0, 9}), 1);
    EXPECT_EQ(activeMissions[0].pairCount, 1);
    EXPECT_EQ(knows(v, 9), 1);
    EXPECT_EQ(member(kVillager, 106, {0, 9}), 1);
    EXPECT_EQ(member(kVillager, 106, {0, 9}), 0);
    EXPECT_EQ(member(kVillager, 105, {1, 9}), 0);
    EXPECT_NE(failure([&] { member(kVillager, 105, {32, 9}); }), "");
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
    enum { kLow = 1, kHigh = 2, kSilent = 3 };
    termScripts();
    HresWriter writer;
    addScriptGroup(writer, assembleScript(kKnowledgeProgram, "knowledge"));
    writer.write("KNOW.HRS");
    ResourceFile file("KNOW.HRS", ".\\", "knowledge");
    scriptResFile = &file;
    initScripts();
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
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            qzv2::srand(seed);
            int16_t args[15] = {};
            args[7] = -1;
            v->consultKnowledge(args);
            EXPECT_EQ(args[7], c.response);
            EXPECT_EQ(args[14], c.answer);
        }
    }
    v->clearKnowledge();
    termScripts();
}

// Turning and walking start a motion: at once (answer 1), or with the
// thread waiting for the motion's end (answer 0, the thread's id in the
// task). A dead actor does not move.
TEST_F(ActorBuiltinTest, TurnsAndWalksStartMotions) {
    Actor* v = actor(kVillager);
    EXPECT_EQ(member(kVillager, 86, {3, 0}), 1);
    ASSERT_NE(actorMoveTask(v), nullptr);
    EXPECT_EQ(actorMoveTask(v)->thread, -1);
    EXPECT_EQ(member(kVillager, 87, {static_cast<int>(rock), 0}), 1);
    EXPECT_NE(failure([&] { member(kVillager, 87, {static_cast<int>(kVillage), 0}); }), "");
    EXPECT_EQ(member(kVillager, 88, {360, 380, 0, 2}), 1);
    ASSERT_NE(actorMoveTask(v), nullptr);
    EXPECT_TRUE(actorMoveTask(v)->isWalking());
    run(pushWords({5, 1}) + "    mcall 2, " + std::to_string(kMemberMethodBase + 86) +
            ", ref[-1, " + std::to_string(kVillager) + "]\n",
        kScriptWaiting);
    ASSERT_NE(actorMoveTask(v), nullptr);
    EXPECT_GE(actorMoveTask(v)->thread, 0);

    Actor* beast = actor(kBeast);
    beast->effStats.vitality = 0;
    for (int k : {86, 87, 88})
        EXPECT_EQ(member(kBeast, k, {static_cast<int>(rock), 0, 0, 0}), 0) << k;
    EXPECT_EQ(actorMoveTask(beast), nullptr);
}

}  // namespace
