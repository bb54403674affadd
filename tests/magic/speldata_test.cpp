// The spell data of the demo world as the start-up reads them, the lists of
// the spell display, and the binding of skill prototypes to their spells.
#include "magic/speldata.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/record/actor.h"
#include "motion/neighbours/magic.h"
#include "objects/neighbours/magic.h"
#include "tests/magic/spellfixture.h"
#include "tests/support/core/failed_check.h"
#include "world/neighbours/magic.h"

namespace {

using SpellDataTest = SpellTest;

TEST_F(SpellDataTest, TheDemosRecordsFillDefinitionsAndDisplays) {
    const struct {
        int8_t spell;
        uint8_t kind, targets, apply;
        int8_t mana, cost;
        int32_t delay;
    } cases[] = {
        {kFlameBurst, 6, 0x02, 0x02, 0, 5, 8}, {kHeal, 1, 0x28, 0x08, 3, 4, 0},
        {kWard, 13, 0x28, 0x08, 4, 6, 0},      {kBolt, 2, 0x08, 0x08, 1, 3, 5},
        {kSpit, 2, 0x08, 0x08, 6, 0, 5},
    };
    ASSERT_EQ(spellDisplayPrototypes.count, 6);
    for (const auto& c : cases) {
        const SpellDefinition& def = spellDefinitions[c.spell];
        EXPECT_EQ(def.spellID, c.spell);
        EXPECT_EQ(def.castID, c.spell);
        EXPECT_EQ(def.effectKind, c.kind);
        EXPECT_EQ(def.targetKinds, c.targets);
        EXPECT_EQ(def.applyKinds, c.apply);
        EXPECT_EQ(def.manaID, c.mana);
        EXPECT_EQ(def.manaCost, c.cost);
        ASSERT_NE(def.effects, nullptr);
        EXPECT_EQ(def.effects->next, nullptr);
        const SpellDisplayPrototype* display = spellDisplayPrototypes.get(c.spell);
        EXPECT_EQ(display->index, c.spell);
        EXPECT_EQ(display->effectKind, c.kind);
        EXPECT_EQ(display->displayDelay, c.delay);
    }
    // The placeholder and the empty definitions.
    EXPECT_EQ(spellDisplayPrototypes.get(0)->displayLifetime, 30);
    EXPECT_EQ(spellDefinitions[0].manaID, kManaFree);
    EXPECT_EQ(spellDefinitions[6].spellID, 255);
    EXPECT_EQ(spellDefinitions[6].castID, 255);
    EXPECT_EQ(spellDefinitions[6].effects, nullptr);
    // Heat, healing by a negative count, the ward's resistance.
    const auto* burn =
        dynamic_cast<const ProtoDamage*>(spellDefinitions[kFlameBurst].effects.get());
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->damageType, 6);
    EXPECT_EQ(burn->dice, 2);
    const auto* heal = dynamic_cast<const ProtoDamage*>(spellDefinitions[kHeal].effects.get());
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->dice, -3);
    const auto* ward = dynamic_cast<const ProtoEnchantment*>(spellDefinitions[kWard].effects.get());
    ASSERT_NE(ward, nullptr);
    EXPECT_EQ(ward->enchantment, makeEnchantmentWord(2, 6, 0));
    // Six schemes of 44 bytes; the eight sprites of the spells, and the
    // bubbles last at 111 to 118.
    EXPECT_EQ(schemeCount, 6);
    EXPECT_EQ(spellSpriteSet().count(), 119u);
}

// Each word of an INF record goes to its own field; of the words used by
// their low byte, the high byte is dropped.
TEST(SpellDisplayRecordTest, EachWordOfTheRecordFillsItsField) {
    uint8_t record[kSpellRecordSize] = {};
    const uint16_t words[] = {3,      0x0107, 0x0102, 0x0104, 40,     50,    60,
                              0x0103, 80,     0x0109, 0x0105, 0x7777, 0x7777};
    for (size_t i = 0; i < std::size(words); i++) {
        record[2 * i] = uint8_t(words[i]);
        record[2 * i + 1] = uint8_t(words[i] >> 8);
    }
    const SpellDisplayPrototype display(record);
    EXPECT_EQ(display.effectKind, 0x0107);
    EXPECT_EQ(display.hitAction, 2);
    EXPECT_EQ(display.schemes[1], 4);  // word 3
    EXPECT_EQ(display.displayLifetime, 40);
    EXPECT_EQ(display.displayDelay, 50);
    EXPECT_EQ(display.firstSprite, 60);
    EXPECT_EQ(display.firstSpriteCount, 3);
    EXPECT_EQ(display.secondSprite, 80);
    EXPECT_EQ(display.secondSpriteCount, 9);
    EXPECT_EQ(display.schemes[0], 5);  // word 10
}

TEST_F(SpellDataTest, FourteenKindsAndTheSecondPhasesOfFour) {
    EXPECT_EQ(effectDisplayPrototypes.count, 14);
    const int16_t counts[14] = {1, 1, 1, 12, 36, 24, 1, 1, 24, 1, 1, 1, 20, 8};
    const int16_t second[14] = {0, 0, 0, 0, 0, 0, 24, 32, 0, 24, 1, 0, 0, 0};
    for (int16_t k = 0; k < 14; k++) {
        const EffectDisplayPrototype* kind = effectDisplayPrototypes.get(k);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->index, k);
        EXPECT_EQ(kind->nodeCount, counts[k]) << k;
        EXPECT_EQ(kind->next ? kind->next->nodeCount : 0, second[k]) << k;
        EXPECT_TRUE(!kind->next || !kind->next->next);
    }
    // Slots past the kinds are empty, up to the capacity.
    EXPECT_EQ(effectDisplayPrototypes.get(15), nullptr);
    EXPECT_EQ(failedCheckText([] { effectDisplayPrototypes.get(16); }),
              "VERIFY failed in speldata, line N: (e>=0 && e<maxCount)\n");
    EXPECT_EQ(failedCheckText([] { spellDisplayPrototypes.get(6); }),
              "VERIFY failed in speldata, line N: (s>=0 && s<count)\n");
}

TEST_F(SpellDataTest, ASkillPrototypeBindsOnceToASpellOfTheTable) {
    ProtoObj* first = object(kChest)->proto();
    ProtoObj* second = object(kTamrel)->proto();
    registerSpellProto(first, 7);
    EXPECT_EQ(spellDefinitions[7].proto, first);
    EXPECT_EQ(failedCheckText([&] { registerSpellProto(second, 7); }),
              "Duplicate prototype for spell 7");
    EXPECT_EQ(spellDefinitions[7].proto, first);
    // Numbers outside 1 to 111 are reported and passed over.
    for (int16_t id : {0, -3, 112, 200}) {
        SetMessageBufferSize(4000);
        registerSpellProto(second, id);
        EXPECT_EQ(std::string(MessageBufferText()), "Spell prototype has invalid spell ID " +
                                                        std::to_string(int8_t(id)) + " (lockType)")
            << id;
    }
    uint8_t colour = 0, cost = 0;
    EXPECT_TRUE(spellManaCost(kWard, colour, cost));
    EXPECT_EQ(colour, 4);
    EXPECT_EQ(cost, 6);
    EXPECT_FALSE(spellManaCost(7, colour, cost));
    EXPECT_FALSE(spellManaCost(112, colour, cost));
}

// A spell number up to 128 names a definition's prototype; a larger one is
// the id of an object, whose prototype it names.
TEST_F(SpellDataTest, ASpellNumberAbove128IsAnObjectsId) {
    ProtoObj* rock = object(kRock)->proto();
    for (const ObjectID id : {128, 129, 200})
        object(id)->protoNum = object(kRock)->getProtoNum();
    EXPECT_EQ(getSpellProto(kSpit), spellDefinitions[kSpit].proto);
    EXPECT_NE(getSpellProto(kSpit), nullptr);
    EXPECT_EQ(getSpellProto(128), nullptr);
    EXPECT_EQ(getSpellProto(129), rock);
    EXPECT_EQ(getSpellProto(200), rock);
}

TEST_F(SpellDataTest, AimingFollowsTheTargetKindsAndNeedsSightOfTheInvisible) {
    // The bolt targets others, the heal its caster too, the burst places.
    EXPECT_TRUE(canTargetWithSkill(kTamrel, kOsgarth, NoActiveItem, kBolt));
    EXPECT_FALSE(canTargetWithSkill(kTamrel, kTamrel, NoActiveItem, kBolt));
    EXPECT_TRUE(canTargetWithSkill(kTamrel, kTamrel, NoActiveItem, kHeal));
    EXPECT_FALSE(canTargetWithSkill(kTamrel, Nothing, NoActiveItem, kBolt));
    EXPECT_TRUE(canTargetWithSkill(kTamrel, Nothing, NoActiveItem, kFlameBurst));
    EXPECT_FALSE(canTargetWithSkill(kTamrel, Nothing, 1, kFlameBurst));
    EXPECT_TRUE(spellHasNoTargets(0));
    EXPECT_FALSE(spellHasNoTargets(kBolt));
    // Invisible (flag 18) unless the caster has soul sight (flag 16).
    actor(kOsgarth)->enchantmentFlags |= effectMask(effectInvisible);
    EXPECT_FALSE(canTargetWithSkill(kTamrel, kOsgarth, NoActiveItem, kBolt));
    actor(kTamrel)->enchantmentFlags |= effectMask(effectSeesInvisible);
    EXPECT_TRUE(canTargetWithSkill(kTamrel, kOsgarth, NoActiveItem, kBolt));
    // Something in another holder is out of reach.
    EXPECT_FALSE(canTargetWithSkill(kTamrel, 6, NoActiveItem, kBolt));
}

// An effect record of a spell that has no record of its own fails the
// reader's check.
TEST_F(SpellDataTest, AnEffectOfASpellWithoutItsRecordFailsTheReadersCheck) {
    EffectRecord record{};
    record.owner = 6;
    record.type = effectDamage;
    EXPECT_EQ(failedCheckText([&] { spellDefinitions[6].readEffect(record); }),
              "VERIFY failed in spellio, line N: (rse && rse->spell==master)\n");
}

}  // namespace
