// Casting: an actor's cast goes through its casting motion, anything else
// casts at once; performing pays in mana or charges and sets the spell in
// flight, or refuses.
#include <gtest/gtest.h>

#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "magic/magicstate.h"
#include "motion/motion.h"
#include "objects/neighbours/magic.h"
#include "tests/magic/spellfixture.h"

namespace {

using SpellCastTest = SpellTest;

TEST_F(SpellCastTest, APlayerActorPaysManaAndIsRefusedWithoutIt) {
    Actor* t = actor(kTamrel);
    t->effStats.mana[0] = 12;
    const Location there = {{500, 300, 0}, kVillage};
    EXPECT_TRUE(performSpellAtLocation(kTamrel, there, kFlameBurst));
    EXPECT_EQ(+t->effStats.mana[0], 7);
    EXPECT_EQ(activeSpells.count, 1);
    EXPECT_TRUE(performSpellAtLocation(kTamrel, there, kFlameBurst));
    EXPECT_EQ(+t->effStats.mana[0], 2);
    // Two left of five: nothing is paid and nothing flies.
    EXPECT_FALSE(performSpellAtLocation(kTamrel, there, kFlameBurst));
    EXPECT_EQ(+t->effStats.mana[0], 2);
    EXPECT_EQ(activeSpells.count, 2);
    // The instance's caster and target.
    SpellInstance* s = activeSpells.get(0);
    EXPECT_EQ(s->caster, kTamrel);
    EXPECT_EQ(s->target.type, SpellTarget::spellTargetLocation);
    EXPECT_EQ(s->target.loc, (TilePoint{500, 300, 0}));
    EXPECT_EQ(s->spellID, kFlameBurst);
}

// Each paid cast advances the brother's spellcraft by a point for every ten
// mana it cost; a cast refused for want of mana advances nothing.
TEST_F(SpellCastTest, APaidCastAdvancesSpellcraftByATenthOfItsCost) {
    Actor* t = actor(kTamrel);
    int16_t index;
    ASSERT_TRUE(isPlayerActor(t, index));
    PlayerActor* player = getPlayerActorAddress(index);
    player->baseStats.skills[5] = 0;  // sure to advance
    const Location there = {{500, 300, 0}, kVillage};
    const struct {
        int8_t cost, mana;
        uint8_t points;
    } cases[] = {{0, 0, 0}, {9, 50, 0}, {10, 50, 1}, {29, 50, 2}, {30, 50, 3}, {30, 29, 0}};
    for (const auto& c : cases) {
        cleanupActiveSpells();
        spellDefinitions[kFlameBurst].manaCost = c.cost;
        t->effStats.mana[0] = c.mana;
        player->advanceCtr[5] = 0;
        EXPECT_EQ(performSpellAtLocation(kTamrel, there, kFlameBurst), c.mana >= c.cost);
        EXPECT_EQ(player->advanceCtr[5], c.points) << int(c.cost) << " of " << int(c.mana);
    }
}

// A spell of no colour (the spit, of cost 0) is free: a brother with no mana
// casts it and pays nothing, and his spellcraft still advances by a tenth of
// its cost, were it 20.
TEST_F(SpellCastTest, AFreeSpellCostsABrotherNothingAndAdvancesByATenthOfItsCost) {
    Actor* t = actor(kTamrel);
    int16_t index;
    ASSERT_TRUE(isPlayerActor(t, index));
    PlayerActor* player = getPlayerActorAddress(index);
    player->baseStats.skills[5] = 0;  // sure to advance
    ASSERT_EQ(spellDefinitions[kSpit].manaID, kManaFree);
    // The record is packed: its mana is reached through it, a colour at a time.
    for (int colour = 0; colour < numManaTypes; colour++)
        t->effStats.mana[colour] = 0;
    const struct {
        int8_t cost;
        uint8_t points;
    } cases[] = {{0, 0}, {20, 2}};
    for (const auto& c : cases) {
        cleanupActiveSpells();
        spellDefinitions[kSpit].manaCost = c.cost;
        player->advanceCtr[5] = 0;
        EXPECT_TRUE(performSpellAtObject(kTamrel, kBeast, kSpit)) << int(c.cost);
        EXPECT_EQ(activeSpells.count, 1);
        EXPECT_EQ(player->advanceCtr[5], c.points) << int(c.cost);
        for (int colour = 0; colour < numManaTypes; colour++)
            EXPECT_EQ(+t->effStats.mana[colour], 0) << colour;
    }
}

TEST_F(SpellCastTest, OtherActorsCastFreeAndObjectsNeedCharges) {
    const int16_t mana = actor(kBeast)->effStats.mana[1];
    EXPECT_TRUE(performSpellAtObject(kBeast, kTamrel, kBolt));
    EXPECT_EQ(+actor(kBeast)->effStats.mana[1], mana);
    EXPECT_EQ(activeSpells.count, 1);
    EXPECT_EQ(activeSpells.get(0)->target.obj, kTamrel);
    // The chest has no charges: refused without a word.
    EXPECT_FALSE(performSpellAtObject(kChest, kTamrel, kBolt));
    EXPECT_EQ(activeSpells.count, 1);
    EXPECT_FALSE(canCastSpell(kChest, kBolt));
    EXPECT_TRUE(canCastSpell(kChest, kSpit));
    // An actor is asked for its mana: only a brother can lack it.
    EXPECT_TRUE(canCastSpell(kBeast, kBolt));
    actor(kTamrel)->effStats.mana[1] = 2;
    EXPECT_FALSE(canCastSpell(kTamrel, kBolt));
    actor(kTamrel)->effStats.mana[1] = 3;
    EXPECT_TRUE(canCastSpell(kTamrel, kBolt));
}

TEST_F(SpellCastTest, ANinthSpellIsRefusedBeforeAnythingIsPaid) {
    Actor* t = actor(kTamrel);
    t->effStats.mana[1] = 100;
    for (int i = 0; i < 8; i++)
        ASSERT_TRUE(performSpellAtObject(kTamrel, kBeast, kBolt));
    EXPECT_EQ(+t->effStats.mana[1], 100 - 8 * 3);
    EXPECT_FALSE(performSpellAtObject(kTamrel, kBeast, kBolt));
    EXPECT_EQ(+t->effStats.mana[1], 100 - 8 * 3);
    EXPECT_EQ(activeSpells.count, 8);
}

TEST_F(SpellCastTest, AnActorCastsThroughItsMotionAndAnObjectAtOnce) {
    // An actor whose spell has no skill prototype does not cast.
    ProtoObj* const skill = spellDefinitions[kSpit].proto;
    ASSERT_NE(skill, nullptr);
    spellDefinitions[kSpit].proto = nullptr;
    castSpellAtObject(kBeast, kTamrel, kSpit);
    EXPECT_EQ(+actor(kBeast)->moveTask, 0u);
    // With one, the cast waits for the casting motion.
    spellDefinitions[kSpit].proto = skill;
    castSpellAtObject(kBeast, kTamrel, kSpit);
    EXPECT_NE(+actor(kBeast)->moveTask, 0u);
    EXPECT_EQ(activeSpells.count, 0);
    // An object casts at once, and pays in charges it does not have.
    castSpellAtObject(kChest, kTamrel, kSpit);
    EXPECT_EQ(activeSpells.count, 0);
}

}  // namespace
