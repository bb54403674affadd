// The demo world's enchanted things in a new game, used as the player uses
// them: Tamrel wields the venom blade and poisons the beast with it, wears
// the ring of might and takes it off again, drinks the healing potion; and a
// game saved while the poison works goes on with it when loaded.
#include <gtest/gtest.h>

#include "actors/record/actor.h"
#include "game/saveload.h"
#include "magic/effects.h"
#include "magic/enchant.h"
#include "magic/weapons.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

constexpr int kBrawn = 8;
constexpr int kPoisoned = 14;
// The blade's poison: an effect flag of index 14 and amount 2.
const uint16_t kPoisonKind = 0x8E00;

class DemoEnchantTest : public DemoGameTest {
protected:
    DemoEnchantTest() : DemoGameTest(Options{.savesHere = true}) {}

    static ObjectID poisonOf(ObjectID holder) { return findEnchantment(holder, kPoisonKind); }
    // The blade's blow on the beast, until its poison takes (the beast
    // resists one blow in about eighty); the vitality each blow takes must
    // be the strike's die and Tamrel's strength.
    static void poisonTheBeast() {
        Actor* t = actor(kTamrel);
        Actor* beast = actor(kBeast);
        const int strength = t->effStats.skills[kBrawn] / 5 + 1;
        for (int blow = 0; blow < 20 && poisonOf(kBeast) == Nothing; blow++) {
            beast->effStats.vitality = 100;
            ASSERT_TRUE(object(kBlade)->proto()->damage(kBlade, kTamrel, kBeast));
            const int fall = 100 - beast->effStats.vitality;
            EXPECT_GE(fall, 1 + strength);
            EXPECT_LE(fall, 6 + strength);
        }
        ASSERT_NE(poisonOf(kBeast), Nothing);
    }
};

TEST_F(DemoEnchantTest, TheVenomBladesBlowPoisonsTheBeastForFiveUpdates) {
    Actor* t = actor(kTamrel);
    ASSERT_EQ(object(kBlade)->parentID, kTamrel);
    ASSERT_TRUE(object(kBlade)->proto()->use(kBlade, kTamrel));
    EXPECT_EQ(+t->rightHandObject, kBlade);
    poisonTheBeast();
    Actor* beast = actor(kBeast);
    const ObjectID poison = poisonOf(kBeast);
    EXPECT_TRUE(beast->hasEffect(kPoisoned));
    EXPECT_EQ(object(poison)->hitPoints, 5);
    beast->effStats.vitality = 50;
    for (int update = 1; update <= 5; update++) {
        ASSERT_TRUE(beast->hasEffect(kPoisoned)) << update;
        GameObject::protoAddress(poison)->updateState(poison);
        EXPECT_EQ(+beast->effStats.vitality, 50 - 2 * update);
    }
    EXPECT_EQ(poisonOf(kBeast), Nothing);
    EXPECT_FALSE(beast->hasEffect(kPoisoned));
    // A villager is immune to poison: the blow's poison does him no harm.
    Actor* villager = actor(kVillager);
    villager->effStats.vitality = 40;
    weaponEffectList(object(kBlade)->proto()->weaponEffectIndex())
        .effects->next->apply(kTamrel, kVillager, kBlade, 1);
    const ObjectID harmless = poisonOf(kVillager);
    ASSERT_NE(harmless, Nothing);
    GameObject::protoAddress(harmless)->updateState(harmless);
    EXPECT_EQ(+villager->effStats.vitality, 40);
}

TEST_F(DemoEnchantTest, TheRingOfMightRaisesBrawnWhileWorn) {
    Actor* t = actor(kTamrel);
    const uint8_t brawn = t->effStats.skills[kBrawn];
    ASSERT_EQ(object(kRing)->parentID, kTamrel);
    ASSERT_TRUE(object(kRing)->proto()->use(kRing, kTamrel));
    EXPECT_EQ(+t->effStats.skills[kBrawn], brawn + 10);
    ASSERT_TRUE(object(kRing)->proto()->use(kRing, kTamrel));
    EXPECT_EQ(+t->effStats.skills[kBrawn], brawn);
}

TEST_F(DemoEnchantTest, ThePotionHealsItsDrinkerAndIsGone) {
    Actor* t = actor(kTamrel);
    ASSERT_EQ(object(kPotion)->parentID, kTamrel);
    t->effStats.vitality = 5;
    ASSERT_TRUE(object(kPotion)->proto()->use(kPotion, kTamrel));
    EXPECT_EQ(+t->effStats.vitality, 25);
    EXPECT_NE(object(kPotion)->parentID, kTamrel);
}

TEST_F(DemoEnchantTest, AGameSavedWhileThePoisonWorksLoadsWithIt) {
    ASSERT_TRUE(object(kRing)->proto()->use(kRing, kTamrel));
    poisonTheBeast();
    const ObjectID poison = poisonOf(kBeast);
    GameObject::protoAddress(poison)->updateState(poison);
    const uint8_t brawn = actor(kTamrel)->effStats.skills[kBrawn];
    writeSavedGame(1, "poisoned");
    clearGameState();
    readSavedGame(1);
    Actor* beast = actor(kBeast);
    ASSERT_EQ(poisonOf(kBeast), poison);
    EXPECT_EQ(object(poison)->hitPoints, 4);
    EXPECT_EQ(object(poison)->getProtoNum(), enchantmentProto);
    EXPECT_TRUE(beast->hasEffect(kPoisoned));
    EXPECT_EQ(+actor(kTamrel)->effStats.skills[kBrawn], brawn);
    // Evaluated anew, the loaded game gives the same values.
    evalActorEnchantments(beast);
    evalActorEnchantments(actor(kTamrel));
    EXPECT_TRUE(beast->hasEffect(kPoisoned));
    EXPECT_EQ(+actor(kTamrel)->effStats.skills[kBrawn], brawn);
    // It goes on counting down and hurting.
    beast->effStats.vitality = 30;
    for (int update = 0; update < 4; update++)
        GameObject::protoAddress(poison)->updateState(poison);
    EXPECT_EQ(+beast->effStats.vitality, 22);
    EXPECT_EQ(poisonOf(kBeast), Nothing);
    EXPECT_FALSE(beast->hasEffect(kPoisoned));
}

}  // namespace
