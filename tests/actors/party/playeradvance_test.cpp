/*
 * Checks how the brothers improve and recover: skills and vitality that grow with use, mana and
 * lowered skills that come back over time, and the level read through a skill prototype. Growth
 * changes the base attributes, while recovery raises the current ones towards them. Fractions of a
 * point wait in counters between calls, so a test sets or knows the counter before it acts. Where
 * chance decides, the generator is seeded first to make the outcome repeatable.
 */
#include "core/random.h"
#include "objects/prototypes/protoclasses.h"
#include "tests/actors/party_fixture.h"

namespace {

using PlayerAdvanceTest = PartyTest;

// Five counted points make one point of skill, and the counter keeps the rest. From 3, adding 3
// gives 6: the skill rises by 1 and 1 stays.
TEST_F(PlayerAdvanceTest, SkillsAdvanceByWholePointsAndKeepTheRemainder) {
    const struct {
        uint8_t base, counter, points;
        int16_t uses;
        uint8_t expectedBase, expectedCounter;
    } cases[] = {
        {97, 0, 10, 1, 99, 0},   // two whole points, still level 19
        {98, 0, 10, 1, 100, 0},  // two whole points, level 20
        {99, 0, 10, 1, 100, 0},  // never past 100
        {40, 3, 3, 1, 41, 1},    // 3 then 3: one point, 1 left
        {40, 0, 2, 2, 40, 4},    // points times uses
        {40, 4, 255, 2, 40, 2},  // the counter counts in 8 bits: 4 + 510 is 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.base));
        PlayerActor& p = playerList[0];
        p.baseStats.skills[skillIDSwordcraft] = c.base;
        p.advanceCtr[skillIDSwordcraft] = c.counter;
        // The roll must fall below the chance of 100 - base.
        seedNextRoll([&](int r) { return r % 100 < 100 - c.base; });
        // At a base of 99 the chance is 1, so only a roll with r % 100 equal to 0 passes. Nothing
        // may draw a number between the seeding and this call.
        p.skillAdvance(skillIDSwordcraft, c.points, c.uses);
        EXPECT_EQ(p.baseStats.skills[skillIDSwordcraft], c.expectedBase);
        EXPECT_EQ(p.advanceCtr[skillIDSwordcraft], c.expectedCounter);
    }
}

TEST_F(PlayerAdvanceTest, ASkillAdvancesOnlyWhenTheRollFallsBelowItsChance) {
    PlayerActor& p = playerList[1];
    p.baseStats.skills[skillIDArchery] = 60;
    // A skill of 60 leaves a chance of 40: a roll of 40 just fails, and 39 just passes.
    seedNextRoll([](int r) { return r % 100 == 40; });
    p.skillAdvance(skillIDArchery, 5);
    EXPECT_EQ(p.baseStats.skills[skillIDArchery], 60);
    seedNextRoll([](int r) { return r % 100 == 39; });
    p.skillAdvance(skillIDArchery, 5);
    EXPECT_EQ(p.baseStats.skills[skillIDArchery], 61);
    // A skill at 100 never advances, one at 0 always does.
    p.baseStats.skills[skillIDBrawn] = 100;
    // The rolls need no seed here: no remainder of 100 is below a chance of 0, and all of them are
    // below 100.
    p.baseStats.skills[skillIDAgility] = 0;
    for (int i = 0; i < 50; i++)
        p.skillAdvance(skillIDBrawn, 5);
    p.skillAdvance(skillIDAgility, 5);
    EXPECT_EQ(p.baseStats.skills[skillIDBrawn], 100);
    EXPECT_EQ(p.baseStats.skills[skillIDAgility], 1);
}

TEST_F(PlayerAdvanceTest, FiftySuccessesMakeAPointOfVitalityAndTwoHundredFiftyFiveIsTheEnd) {
    PlayerActor& p = playerList[0];
    p.baseStats.vitality = 255;
    // At the limit the successes are not even counted, so the counter stays at 0 and the next part
    // starts from there.
    p.vitalityAdvance(255);
    EXPECT_EQ(+p.baseStats.vitality, 255);
    EXPECT_EQ(p.vitalityCtr, 0);

    // Every roll above 0 succeeds: at most a few of 60 fail.
    p.baseStats.vitality = 0;
    qzv2::srand(7);
    p.vitalityAdvance(60);
    EXPECT_EQ(+p.baseStats.vitality, 1);
    // Sixty successes would make one point and leave 10; the lower bound of 5 allows for five
    // failures.
    EXPECT_GE(p.vitalityCtr, 5);
    EXPECT_LE(p.vitalityCtr, 10);
}

// What comes back is also added to the memory, which turns into a point of maximum when full. With
// 31 of 50 and a memory of 19, one point comes back, the memory reaches 20, the maximum becomes 51
// and the memory 0. The new maximum does not lift the current mana in the same update: 30 of 31
// stays 30.
TEST_F(PlayerAdvanceTest, ManaComesBackAndItsMemoryRaisesTheMaximum) {
    const struct {
        int16_t max, cur, memory;
        int16_t expectedMax, expectedCur, expectedMemory;
    } cases[] = {
        {0, 0, 0, 1, 1, 1},          // no maximum: it becomes 1
        {120, 0, 0, 120, 3, 0},      // below a third: nothing remembered
        {120, 117, 0, 120, 120, 3},  // full again
        {30, 29, 9, 31, 30, 0},      // ten remembered make a point below 40
        {50, 30, 0, 50, 32, 2},      // 2 when divisible by 3 from 40 on
        {50, 31, 19, 51, 32, 0},     // else 1; twenty make a point
        {100, 60, 37, 100, 62, 39},  // 2 from 80 on; forty make a point from 100 on
        {100, 60, 38, 101, 62, 0},  {50, 50, 25, 50, 50, 25},  // a full colour is skipped whole
    };
    PlayerActor& p = playerList[2];
    ActorAttributes& current = p.getEffStats();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.cur << " " << c.memory);
        p.baseStats.mana[manaIDGreen] = c.max;
        current.mana[manaIDGreen] = c.cur;
        p.manaMemory[manaIDGreen] = c.memory;
        p.recoveryUpdate();
        EXPECT_EQ(+p.baseStats.mana[manaIDGreen], c.expectedMax);
        EXPECT_EQ(+current.mana[manaIDGreen], c.expectedCur);
        EXPECT_EQ(p.manaMemory[manaIDGreen], c.expectedMemory);
    }
}

TEST_F(PlayerAdvanceTest, ALoweredSkillComesBackOnePointInTenUpdatesOnceTheCounterFills) {
    PlayerActor& p = playerList[0];
    ActorAttributes& current = p.getEffStats();
    p.baseStats.skills[skillIDShieldcraft] = 22;
    current.skills[skillIDShieldcraft] = 20;
    std::vector<int> raisedAt;
    for (int call = 1; call <= 40; call++) {
        const uint8_t before = current.skills[skillIDShieldcraft];
        p.recoveryUpdate();
        if (current.skills[skillIDShieldcraft] != before)
            raisedAt.push_back(call);
    }
    // Two raises close the gap from 20 to 22. A third would fall on call 31, within the 40 calls,
    // so this also shows that recovery stops at the base.
    EXPECT_EQ(raisedAt, (std::vector<int>{11, 21}));
    EXPECT_EQ(current.skills[skillIDShieldcraft], 22);
}

// Levels are whole fifths: a current 34 gives 6, and the vitality of 27 gives 5 for '_'. A base of
// 100 gives 19, not 20, so the level is capped.
TEST_F(PlayerAdvanceTest, TheSkillLevelOfASkillPrototypeFollowsItsCode) {
    PlayerActor& p = playerList[0];
    ActorAttributes& current = p.getEffStats();
    p.baseStats.skills[skillIDBludgeon] = 100;
    current.skills[skillIDBludgeon] = 34;
    current.vitality = 27;
    const struct {
        char code;
        bool fromBase;
        int16_t level;
    } cases[] = {{'Y', false, 6}, {'Y', true, 19}, {'_', false, 5}, {'`', true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ProtoRecord record{};
        record.lockType = static_cast<int8_t>(c.code);
        const SkillProto skill(record);
        EXPECT_EQ(p.getSkillLevel(&skill, c.fromBase), c.level);
    }
    ProtoRecord record{};
    // A code that stands for no skill is an error, unlike '`', which gives level 0.
    record.lockType = 'Q';
    const SkillProto skill(record);
    EXPECT_THROW(p.getSkillLevel(&skill), EngineError);
}

}  // namespace
