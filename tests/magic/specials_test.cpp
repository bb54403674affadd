// The special routines on the demo world's new game: which routine each
// number names, death and its resistance, teleport to each kind of target,
// and the import table the script routines read.
#include "magic/specials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "actors/record/actor.h"
#include "core/resources/resources.h"
#include "magic/effects.h"
#include "magic/enchant.h"
#include "objects/prototypes/protos.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

class SpecialRoutineTest : public DemoGameTest {
protected:
    SpecialRoutineTest() : DemoGameTest(Options{.bufferedMessages = true}) {}

    // The beast as a fresh target: its base vitality is its prototype's.
    static Actor* beast(int16_t vitality) {
        Actor* b = actor(kBeast);
        b->effStats.vitality = vitality;
        b->effectiveImmunity = b->effectiveResistance = 0;
        return b;
    }
    static int32_t beastBaseSquare() {
        const int32_t base = actor(kBeast)->getBaseStats().vitality;
        return base * base;
    }
    // The next draw lets the beast resist, or not.
    static void beastResists(bool resists) {
        const int32_t square = beastBaseSquare();
        seedNextRoll([=](int r) { return (r % 65025 < square) == resists; });
    }
};

TEST_F(SpecialRoutineTest, EachNumberNamesItsRoutine) {
    EXPECT_EQ(specialRoutine(1), specialDispel);
    EXPECT_EQ(specialRoutine(2), specialCure);
    EXPECT_EQ(specialRoutine(3), specialDeath);
    EXPECT_EQ(specialRoutine(5), specialTeleport);
    EXPECT_EQ(specialRoutine(7), specialNothing);
    // Six and ten run the same import entry.
    EXPECT_EQ(specialRoutine(6), specialRoutine(10));
    for (uint16_t sub : {4, 8, 9, 11, 12}) {
        ASSERT_NE(specialRoutine(sub), nullptr) << sub;
        EXPECT_NE(specialRoutine(sub), specialRoutine(6)) << sub;
    }
    // Numbers outside 1 to 12 name nothing, and the loader refuses them.
    for (uint16_t sub : {0, 13, 0xFFFF})
        EXPECT_EQ(specialRoutine(sub), nullptr) << sub;
}

TEST_F(SpecialRoutineTest, DeathKillsAnActorThatFailsToResist) {
    Actor* b = beast(20);
    ASSERT_GT(beastBaseSquare(), 0);
    beastResists(false);
    specialDeath(actor(kTamrel), SpellTarget::object(kBeast));
    EXPECT_TRUE(b->isDead());
}

TEST_F(SpecialRoutineTest, DeathIsResistedOrStoppedByImmunityAndTellsTheVictim) {
    Actor* villager = actor(kVillager);
    ASSERT_EQ(villager->disposition, dispositionFriendly);
    villager->effStats.vitality = 20;
    villager->effectiveImmunity = 1u << 14;
    // The villagers' base vitality is 0: they never resist, whatever the
    // draw, and only the immunity to the damage keeps him alive.
    ASSERT_EQ(+villager->getBaseStats().vitality, 0);
    specialDeath(actor(kTamrel), SpellTarget::object(kVillager));
    EXPECT_EQ(+villager->effStats.vitality, 20);
    EXPECT_EQ(villager->disposition, dispositionEnemy);

    Actor* b = beast(20);
    beastResists(true);
    specialDeath(actor(kTamrel), SpellTarget::object(kBeast));
    EXPECT_EQ(+b->effStats.vitality, 20);
}

TEST_F(SpecialRoutineTest, DeathOfAVitalityPastAByteHurtsAndNeverHeals) {
    Actor* b = beast(150);
    beastResists(false);
    specialDeath(actor(kTamrel), SpellTarget::object(kBeast));
    // 127 and one die of two, not 150 wrapped to a negative amount.
    EXPECT_GE(+b->effStats.vitality, 150 - 129);
    EXPECT_LE(+b->effStats.vitality, 150 - 128);
}

TEST_F(SpecialRoutineTest, DeathLeavesThingsAloneAndWantsAnObjectTarget) {
    const GameObject before = *object(kChest);
    specialDeath(actor(kTamrel), SpellTarget::object(kChest));
    specialDeath(actor(kTamrel), SpellTarget::object(Nothing));
    EXPECT_EQ(std::memcmp(&before, object(kChest), sizeof before), 0);
    EXPECT_EQ(failedCheckText([] {
                  specialDeath(actor(kTamrel), SpellTarget::location({100, 100, 0}));
              }),
              "VERIFY failed in speldefs, line N: (type==spellTargetObject)\n");
}

// The words of the enchantments directly inside an actor, in chain order.
std::vector<uint16_t> enchantmentsOf(ObjectID holder) {
    std::vector<uint16_t> words;
    for (ObjectID id = GameObject::objectAddress(holder)->childID; id != Nothing;) {
        const GameObject* obj = GameObject::objectAddress(id);
        if (isEnchantmentObject(obj))
            words.push_back(uint16_t(obj->massCount));
        id = obj->siblingID;
    }
    return words;
}

TEST_F(SpecialRoutineTest, DispelTakesOneEnchantmentOfEachBeneficialKind) {
    const uint16_t lowered = makeEnchantmentWord(1, 4, -5), raised = makeEnchantmentWord(1, 4, 7);
    const uint16_t ward = makeEnchantmentWord(2, 3, 1), sleep = makeEnchantmentWord(4, 9, 1);
    Actor* b = beast(20);
    // A new enchantment goes to the front of the chain.
    for (uint16_t word : {sleep, ward, raised, lowered})
        ASSERT_NE(makeEnchantment(kBeast, word, 50), Nothing);
    const uint8_t baseSkill = b->getBaseStats().skills[4];

    beastResists(true);
    specialDispel(actor(kTamrel), SpellTarget::object(kBeast));
    EXPECT_EQ(enchantmentsOf(kBeast), (std::vector<uint16_t>{lowered, raised, ward, sleep}));
    EXPECT_EQ(b->disposition, dispositionEnemy);

    // The raised skill takes the first of its kind, the lowered one that lies
    // before it: the raise stays, and so does the sleep.
    beastResists(false);
    specialDispel(actor(kTamrel), SpellTarget::object(kBeast));
    EXPECT_EQ(enchantmentsOf(kBeast), (std::vector<uint16_t>{raised, sleep}));
    EXPECT_EQ(+b->effStats.skills[4], baseSkill + 7);
    EXPECT_EQ(b->effectiveResistance & (1u << 3), 0u);
}

TEST_F(SpecialRoutineTest, DispelWithNothingToTakeLeavesTheBaseValues) {
    Actor* b = beast(20);
    ASSERT_NE(makeEnchantment(kBeast, makeEnchantmentWord(1, 4, -5), 50), Nothing);
    const uint8_t baseSkill = b->getBaseStats().skills[4];
    ASSERT_EQ(+b->effStats.skills[4], std::max(baseSkill - 5, 0));
    beastResists(false);
    specialDispel(actor(kTamrel), SpellTarget::object(kBeast));
    EXPECT_EQ(enchantmentsOf(kBeast).size(), 1u);
    EXPECT_EQ(+b->effStats.skills[4], baseSkill);
}

TEST_F(SpecialRoutineTest, CureDeletesTheHarmfulAndKeepsTheRest) {
    const uint16_t keep[] = {makeEnchantmentWord(1, 2, 3), makeEnchantmentWord(2, 5, 1),
                             makeEnchantmentWord(4, 7, 1), makeEnchantmentWord(4, 16, 1)};
    const uint16_t cure[] = {makeEnchantmentWord(1, 2, -3), makeEnchantmentWord(4, 8, 1),
                             makeEnchantmentWord(4, 15, 1)};
    Actor* b = beast(20);
    for (uint16_t word : {keep[3], cure[2], keep[2], keep[1], cure[1], keep[0], cure[0]})
        ASSERT_NE(makeEnchantment(kBeast, word, 50), Nothing);
    beastResists(true);  // cure is never resisted
    specialCure(actor(kTamrel), SpellTarget::object(kBeast));
    EXPECT_EQ(enchantmentsOf(kBeast), std::vector<uint16_t>(std::begin(keep), std::end(keep)));
    EXPECT_EQ(b->enchantmentFlags & 0xFF00u, 0u);
    EXPECT_EQ(+b->effStats.skills[2], b->getBaseStats().skills[2] + 3);
    EXPECT_EQ(b->disposition, dispositionEnemy);
}

TEST_F(SpecialRoutineTest, TeleportMovesTheCasterToTheTargetsPointInItsWorldOnGround) {
    GameObject* t = actor(kTamrel);
    const ObjectID world = t->parentID;
    const TilePoint home = t->location;
    ActiveItem* door = instanceAt(27, 17, 2);
    ASSERT_NE(door, nullptr);
    const TilePoint beastAt = actor(kBeast)->getWorldCoords();
    const struct {
        SpellTarget target;
        TilePoint expected;
    } cases[] = {
        {SpellTarget::location({300, 310, 0}), {300, 310, 0}},
        {SpellTarget::objectLocation({320, 330, 0}, kChest), {320, 330, 0}},
        {SpellTarget::object(kBeast),
         {beastAt.u, beastAt.v, int16_t(beastAt.z + actor(kBeast)->proto()->height / 2)}},
        {SpellTarget::activeItem(door->thisID()), {27 * 16, 17 * 16, door->instance.z}},
    };
    for (const auto& c : cases) {
        specialTeleport(t, c.target);
        EXPECT_EQ(t->location, c.expected) << int(c.target.type);
        EXPECT_EQ(t->parentID, world);
    }
    // Targets with no place leave him where he stands.
    t->moveWithinParent(home);
    for (const SpellTarget& nowhere :
         {SpellTarget(), SpellTarget::object(Nothing), SpellTarget::activeItem(NoActiveItem)}) {
        specialTeleport(t, nowhere);
        EXPECT_EQ(t->location, home);
    }
    // Aimed at the dark beyond the house's doorway, no ground, he lands on
    // the ground nearest to it, the doorway's tile.
    t->move({{184, 152, 0}, WorldBaseID + 1});
    specialTeleport(t, SpellTarget::location({184, 122, 0}));
    EXPECT_EQ(t->location, (TilePoint{184, 136, 0}));
}

TEST_F(SpecialRoutineTest, ScriptRoutinesFailOnImportEntriesTheTableLacksOrTheProgramLacks) {
    // The demo's table holds ten entries of 0, which no export has.
    EXPECT_EQ(failedCheckText([] { specialRoutine(9)(actor(kTamrel), SpellTarget()); }),
              "VERIFY failed in runners, line N: (exportEntryNum > 0)\n");
    // A table cut short after word 5: entry 5 is read, entry 7 is missing.
    void* demoTable = resImports;
    resImports = RMemAllocPtrClear(12, nullptr, "test imports");
    static_cast<uint8_t*>(resImports)[10] = 200;  // past the exports
    EXPECT_EQ(failedCheckText([] { specialRoutine(6)(actor(kTamrel), SpellTarget()); }),
              "VERIFY failed in scriptres, line N: (entry <= exportCount)\n");
    EXPECT_EQ(failedCheckText([] { specialRoutine(12)(actor(kTamrel), SpellTarget()); }),
              "Error reading resource ID 'IMPO'.\n");
    EXPECT_EQ(importEntry(5), 200);
    for (int k : {6, -1})
        EXPECT_EQ(failedCheckText([k] { importEntry(k); }), "Error reading resource ID 'IMPO'.\n");
    RMemFreePtr(resImports);
    resImports = demoTable;
}

}  // namespace
