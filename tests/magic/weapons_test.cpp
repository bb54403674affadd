// Weapon effects: the demo's lists as the start-up reads them, and what a
// strike of each kind of record does.
#include "magic/weapons.h"

#include <gtest/gtest.h>

#include "actors/record/actor.h"
#include "magic/enchant.h"
#include "objects/prototypes/protos.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

class WeaponEffectTest : public DemoGameTest {
protected:
    WeaponEffectTest() : DemoGameTest(Options{.bufferedMessages = true}) {}
};

TEST_F(WeaponEffectTest, TheDemosBareHandsStrikeWithOneDieAndTheStrength) {
    EXPECT_EQ(weaponEffectCount, 4);
    EXPECT_EQ(weaponEffectList(1).master, 1);
    EXPECT_EQ(weaponEffectList(0).effects, nullptr);
    // Indexes past the records use list 0.
    EXPECT_EQ(&weaponEffectList(4), &weaponEffectList(0));
    EXPECT_EQ(&weaponEffectList(0xFFFF), &weaponEffectList(0));
    const auto* strike = dynamic_cast<const WeaponStrikeEffect*>(weaponEffectList(1).effects.get());
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->damageType, 1);
    EXPECT_EQ(strike->dice, 1);
    EXPECT_EQ(strike->sides, 6);
    EXPECT_EQ(strike->basePerStrength, 1);
    EXPECT_EQ(weaponEffectList(1).effects->next, nullptr);
}

TEST_F(WeaponEffectTest, ABareHandedBlowHurtsTheBeast) {
    Actor* t = actor(kTamrel);
    Actor* beast = actor(kBeast);
    beast->effStats.vitality = 20;
    beast->effectiveImmunity = beast->effectiveResistance = 0;
    const uint8_t strength = uint8_t(t->effStats.skills[8] / 5 + 1);
    // The die rolls 4.
    seedNextRoll([](int r) { return r % 6 + 1 == 4; });
    ASSERT_TRUE(t->proto()->damageAction(kTamrel, kTamrel, kBeast));
    // What the beast's own armour keeps back is the actors' rule; the blow
    // is at most the die plus the strength, and it lands.
    EXPECT_LT(+beast->effStats.vitality, 20);
    EXPECT_GE(+beast->effStats.vitality, 20 - (4 + strength));
}

TEST_F(WeaponEffectTest, StrikeDamageGrowsWithStrengthInBytes) {
    EffectRecord r{};
    r.owner = 1;
    r.type = effectStrike;
    r.sub = 0;
    r.base = 2;
    r.basePerLevel = 3;
    const WeaponStrikeEffect strike(r);
    EXPECT_EQ(strike.sides, 6);
    Actor* beast = actor(kBeast);
    beast->effStats.vitality = 20;
    strike.apply(kTamrel, kBeast, kTamrel, 4);  // 2 + 4 x 3
    EXPECT_EQ(+beast->effStats.vitality, 6);
    EXPECT_EQ(failedCheckText([&] { strike.apply(kChest, kBeast, kChest, 1); }),
              "VERIFY failed in weapons, line N: (isActor( enactor ))\n");
    EXPECT_EQ(failedCheckText([&] { strike.apply(kTamrel, kVillage, kTamrel, 1); }),
              "VERIFY failed in weapons, line N: (isObject( target ) || isActor( target ))\n");
    EXPECT_EQ(
        failedCheckText([&] { strike.apply(kTamrel, kBeast, kVillage, 1); }),
        "VERIFY failed in weapons, line N: (isObject( strikingObj ) || isActor( strikingObj ))\n");
}

TEST_F(WeaponEffectTest, AWeaponsEnchantmentIsImplementedWithoutAskingAndKindZeroDoesNothing) {
    EffectRecord r{};
    r.owner = 1;
    const WeaponProtoEffect none(r);
    EXPECT_EQ(none.protoEffect, nullptr);
    none.apply(kTamrel, kChest, kTamrel, 1);
    // A raised skill on the chest, which no spell could enchant.
    r.type = effectSkill;
    r.sub = 4;
    r.base = 3;
    const WeaponProtoEffect skill(r);
    skill.apply(kTamrel, kChest, kTamrel, 1);
    EXPECT_NE(findEnchantment(kChest, makeEnchantmentWord(effectSkill, 4, 0)), Nothing);
}

TEST_F(WeaponEffectTest, BlowAfterBlowTheBeastDies) {
    Actor* t = actor(kTamrel);
    Actor* beast = actor(kBeast);
    int blows = 0;
    while (!beast->isDead() && blows < 100) {
        ASSERT_TRUE(t->proto()->damageAction(kTamrel, kTamrel, kBeast));
        blows++;
    }
    EXPECT_TRUE(beast->isDead());
    // The beast's 20 points take several blows of a die and a strength.
    EXPECT_GT(blows, 1);
}

}  // namespace
