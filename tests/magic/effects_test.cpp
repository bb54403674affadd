// Effect prototypes: what each kind is built from, where it may act and what
// it does to actors, objects and TAGs of the demo world's new game.
#include "magic/effects.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/random.h"
#include "magic/enchant.h"
#include "objects/prototypes/protos.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

// Builds a record from only the fields a test cares about. Mind the order: dice, dice per level,
// base, base per level, then flags, so a lone sixth argument sets the base per level and not the
// flags.
EffectRecord record(uint16_t type, uint16_t sub, int16_t dice = 0, int16_t dicePerLevel = 0,
                    int16_t base = 0, int16_t basePerLevel = 0, uint16_t flags = 0) {
    // Value-initialised, so both durations and the sides stay 0 unless a test sets them
    // afterwards. Damage and drainage built from such a record roll six-sided dice.
    EffectRecord r{};
    r.owner = 1;
    r.type = type;
    r.sub = sub;
    r.flags = flags;
    r.dice = dice;
    r.dicePerLevel = dicePerLevel;
    r.base = base;
    r.basePerLevel = basePerLevel;
    return r;
}

// Each pair of bytes is one word, low byte first, in the order of the expectations below: 1, 2
// gives the owner 0x0201, and 0x20, 0 gives the flag for acting on the caster. Eleven words make
// the 22 bytes of the array.
TEST(EffectRecordTest, TheRecordIsElevenLittleEndianWords) {
    const uint8_t bytes[EffectRecord::kSize] = {1, 2, 8,    0, 4, 0, 0x20, 0,  0xFF, 0xFF, 1,
                                                0, 5, 0x80, 3, 0, 9, 0,    10, 0,    0,    0};
    const EffectRecord r = EffectRecord::fromBytes(bytes);
    EXPECT_EQ(r.owner, 0x0201);
    EXPECT_EQ(r.type, effectDamage);
    EXPECT_EQ(r.sub, 4);
    EXPECT_EQ(r.flags, kEffectOnSelf);
    EXPECT_EQ(r.dice, -1);
    EXPECT_EQ(r.dicePerLevel, 1);
    // The amounts are signed: 5, 0x80 is 0x8005, which reads as -32763, just as the two 0xFF bytes
    // above read as -1 dice.
    EXPECT_EQ(r.base, int16_t(0x8005));
    EXPECT_EQ(r.basePerLevel, 3);
    EXPECT_EQ(r.minDuration, 9);
    EXPECT_EQ(r.maxDuration, 10);
    EXPECT_EQ(r.sides, 0);
}

// The type sits in the top three bits, the index in the next five and the amount plus 128 in the
// low byte. Type 1, index 4, amount 10 gives 0x2000 + 0x400 + 0x8A = 0x248A; amount -10 gives the
// low byte 0x76.
TEST(EnchantmentWordTest, TheWordPacksTypeIndexAndAmountAndChecksEachPart) {
    const struct {
        int16_t type, index, amount;
        uint16_t word;
        bool harmful;
    } cases[] = {
        {1, 4, 10, 0x248A, false},   {1, 4, -10, 0x2476, true},   {1, 4, 0, 0x2480, false},
        {4, 8, 1, 0x8881, true},     {4, 15, 0, 0x8F80, true},    {4, 7, 1, 0x8781, false},
        {4, 16, 1, 0x9081, false},   {2, 9, 1, 0x4981, false},    {5, 16, 1, 0xB081, false},
        {7, 31, 127, 0xFFFF, false}, {0, 0, -127, 0x0001, false},
    };
    // Packing is checked together with its inverse, so the three parts must come back unchanged,
    // negative amounts included. Harmful here are a type 1 word with an amount below zero and type
    // 4 words of index 8 and 15, even with amount 0; their neighbours 7 and 16 are not.
    for (const auto& c : cases) {
        const uint16_t word = makeEnchantmentWord(c.type, c.index, c.amount);
        EXPECT_EQ(word, c.word) << c.type << "/" << c.index << "/" << c.amount;
        EXPECT_EQ(enchantmentType(word), c.type);
        EXPECT_EQ(enchantmentIndex(word), c.index);
        EXPECT_EQ(enchantmentAmount(word), c.amount);
        EXPECT_EQ(isHarmfulEnchantment(word), c.harmful) << std::hex << word;
    }
    // A plain TEST has no fixture to buffer messages, so buffering is switched on here for the
    // failed checks and must be switched off again at the end, or it would carry over into later
    // tests of the same process.
    SetMessageBufferSize(4000);
    SetMessageBuffering(true);
    // Type 8 needs a fourth bit and would not fit the word's top three. The N in the expected text
    // stands in place of a line number, so the text holds when the checked code moves.
    EXPECT_EQ(failedCheckText([] { makeEnchantmentWord(8, 0, 0); }),
              "VERIFY failed in effects, line N: (type<8)\n");
    EXPECT_EQ(failedCheckText([] { makeEnchantmentWord(1, 32, 0); }),
              "VERIFY failed in effects, line N: (damtyp<32)\n");
    // The limits are exclusive on both sides: the table above packs 127 and -127, while 128 would
    // become 256 in the low byte and spill into the index.
    for (int16_t amount : {128, -128})
        EXPECT_EQ(failedCheckText([amount] { makeEnchantmentWord(1, 0, amount); }),
                  "VERIFY failed in effects, line N: (damamt<128 && damamt>-128)\n");
    SetMessageBuffering(false);
    SetMessageBufferSize(128);
}

// The expected sum replays the generator from the same seed, one draw per die taken modulo 6 plus
// 1. An extra draw in roll, or dice drawn in another way, would give another sum; -3 dice must
// match 3 dice and not their negative.
TEST(RandomDiceTest, EachDieDrawsOnceAndNegativeCountsRollAsPositive) {
    for (int8_t count : {3, -3}) {
        qzv2::srand(7);
        int32_t expected = 0;
        for (int i = 0; i < 3; i++)
            expected += qzv2::rand() % 6 + 1;
        qzv2::srand(7);
        EXPECT_EQ((RandomDice{count, 6}.roll()), expected);
    }
    // No sides must be caught before the modulo, which would otherwise divide by zero.
    EXPECT_EQ((RandomDice{5, 0}.roll()), 0);
    EXPECT_EQ((RandomDice{0, 6}.roll()), 0);
}

// Type 0 is a valid record that builds nothing and returns null, while a type without a class is a
// failure. The two must stay apart: a null for an unknown type would let bad data pass unnoticed.
TEST(ProtoEffectTest, EachKindBuildsItsClassAndTheRestStopLoading) {
    const struct {
        uint16_t type;
        const char* cls;  // null: no effect
    } cases[] = {
        {0, nullptr}, {1, "ench"},   {2, "ench"},  {3, "ench"}, {4, "ench"}, {5, "ench"},
        {6, "ench"},  {8, "damage"}, {9, "drain"}, {10, "tag"}, {11, "loc"}, {12, "special"},
    };
    for (const auto& c : cases) {
        const auto effect = makeProtoEffect(record(c.type, 1));
        // The built class is named by trying each cast in turn. The empty name stands for a null
        // effect and "?" for a class not listed, so an unexpected class fails the comparison.
        std::string cls = !effect                                            ? ""
                          : dynamic_cast<ProtoEnchantment*>(effect.get())    ? "ench"
                          : dynamic_cast<ProtoDamage*>(effect.get())         ? "damage"
                          : dynamic_cast<ProtoDrainage*>(effect.get())       ? "drain"
                          : dynamic_cast<ProtoTAGEffect*>(effect.get())      ? "tag"
                          : dynamic_cast<ProtoLocationEffect*>(effect.get()) ? "loc"
                          : dynamic_cast<ProtoSpecialEffect*>(effect.get())  ? "special"
                                                                             : "?";
        // A null name is turned into the empty one first, because a std::string must not be
        // compared with a null pointer.
        EXPECT_EQ(cls, c.cls ? c.cls : "") << c.type;
    }
    SetMessageBufferSize(4000);
    SetMessageBuffering(true);
    // 7 is a gap between valid types, 13 and 14 lie just past the last one, and 0xFFFF shows that
    // the type is not cut to fewer bits before it is looked up.
    for (uint16_t type : {7, 13, 14, 0xFFFF})
        EXPECT_EQ(failedCheckText([type] { makeProtoEffect(record(type, 1)); }),
                  "failed to alloc protoEffect")
            << type;
    SetMessageBuffering(false);
    SetMessageBufferSize(128);
}

TEST(ProtoEffectTest, RecordFieldsFillTheEffectsBytes) {
    // Base and base per level differ on purpose, so the word shows which of them was used as its
    // amount.
    EffectRecord r = record(effectSkill, 4, 0, 0, -10, 7);
    r.minDuration = 10;
    r.maxDuration = 20;
    const ProtoEnchantment skill(r);
    EXPECT_EQ(skill.enchantment, makeEnchantmentWord(1, 4, -10));  // base for a skill
    EXPECT_EQ(skill.minDuration, 10);
    EXPECT_EQ(skill.duration.count, 1);
    // The spread between the two durations becomes one die: 20 - 10 gives ten sides on top of the
    // minimum of 10.
    EXPECT_EQ(skill.duration.sides, 10);
    EXPECT_EQ(ProtoEnchantment(record(effectResistance, 4, 0, 0, -10, 1)).enchantment,
              makeEnchantmentWord(2, 4, 1));  // base per level for the others
    // A weapon word takes neither the sub nor the base per level: the low byte of the base, 0xFF,
    // goes as it is beneath type 6 (0xC000). An index of 4 would have shown as 0xC4FF.
    EXPECT_EQ(ProtoEnchantment(record(effectWeaponWord, 4, 0, 0, 0x1FF, 1)).enchantment, 0xC0FF);

    // Sub, dice and base are wider than a byte to show that only the low byte is kept: 0x104
    // becomes 4, 0x102 becomes 2 and 300 becomes 44. The second constructor argument tells a
    // weapon's damage from a spell's.
    EffectRecord d = record(effectDamage, 0x104, 0x102, -2, 300, 3, 0x21);
    const ProtoDamage weapon(d, true), spell(d, false);
    EXPECT_EQ(weapon.damageType, 4);
    EXPECT_EQ(weapon.dice, 2);
    EXPECT_EQ(weapon.sides, 6);  // 0 means 6
    EXPECT_EQ(weapon.dicePerLevel, -2);
    EXPECT_EQ(weapon.base, int8_t(300 & 0xFF));
    EXPECT_EQ(weapon.basePerLevel, 3);
    EXPECT_NE(weapon.self, 0);
    EXPECT_EQ(spell.base, 0);  // spells carry no base amount
    EXPECT_EQ(spell.basePerLevel, 0);
    d.sides = 0x108;
    EXPECT_EQ(ProtoDamage(d, true).sides, 8);

    // For a TAG the sub is the action, the base per level the first value and the base the second.
    // The value 256 must survive whole; cut to a byte it would be 0 and mean the opposite state.
    const ProtoTAGEffect tag(record(effectTAG, 1, 0, 0, 5, 256));
    EXPECT_EQ(tag.action, 1);
    EXPECT_EQ(tag.value, 256);
    EXPECT_EQ(tag.value2, 5);
}

// Runs on the demo world's new game with messages buffered, which the plain tests above arrange by
// hand for their failed checks.
class EffectTest : public DemoGameTest {
protected:
    EffectTest() : DemoGameTest(Options{.bufferedMessages = true}) {}
};

TEST_F(EffectTest, EachClassActsOnlyOnTheKindsItCanReach) {
    // One target of each kind: none, a bare place, a place that also names the beast, an actor, an
    // object that is no actor, and a TAG. The place with an object counts as that object for
    // damage, drainage and enchantments.
    const SpellTarget none, place = SpellTarget::location({1, 2, 3}),
                            actorPlace = SpellTarget::objectLocation({1, 2, 3}, kBeast),
                            actorTarget = SpellTarget::object(kBeast),
                            chestTarget = SpellTarget::object(kChest),
                            tag = SpellTarget::activeItem(instanceAt(27, 17, 2)->thisID());
    const ProtoDamage damage(record(effectDamage, 1), true);
    const ProtoDrainage drainage(record(effectDrainage, 8), true);
    const ProtoEnchantment skill(record(effectSkill, 4, 0, 0, 1));
    const ProtoEnchantment objectWord(record(effectObject, 18, 0, 0, 0, 1));
    const ProtoTAGEffect tagEffect(record(effectTAG, 1));
    const ProtoLocationEffect location(record(effectLocation, 1));
    // A special effect may be built without a handler and still answer applicable; implementing it
    // needs the handler, as a later test shows.
    const ProtoSpecialEffect special(record(effectSpecial, 1), nullptr);
    // The base class refuses every target in the table, so a derived effect has to say for itself
    // what it can reach.
    const ProtoEffect base;
    const struct {
        const char* name;
        const ProtoEffect& effect;
        bool onNone, onPlace, onActorPlace, onActor, onChest, onTAG;
    } cases[] = {
        {"base", base, false, false, false, false, false, false},
        {"damage", damage, false, false, true, true, true, false},
        {"drainage", drainage, false, false, true, true, false, false},
        {"skill", skill, false, false, true, true, false, false},
        {"index 18", objectWord, false, false, true, true, true, false},
        {"TAG", tagEffect, false, false, false, false, false, true},
        {"location", location, true, true, true, true, true, true},
        {"special", special, true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.effect.applicable(none), c.onNone);
        EXPECT_EQ(c.effect.applicable(place), c.onPlace);
        EXPECT_EQ(c.effect.applicable(actorPlace), c.onActorPlace);
        EXPECT_EQ(c.effect.applicable(actorTarget), c.onActor);
        EXPECT_EQ(c.effect.applicable(chestTarget), c.onChest);
        EXPECT_EQ(c.effect.applicable(tag), c.onTAG);
    }
}

// Types 1 and 3 take their level from brawn and 4 and 11 from spellcraft; 0, 12 and 14 have none.
// Both levels fit skill / 5 + 1: 14 gives 3, and 0 still gives 1.
TEST_F(EffectTest, AnActorCastsDamageAtTheLevelOfItsDamageType) {
    Actor* t = actor(kTamrel);
    t->effStats.skills[8] = 14;  // brawn: level 3
    t->effStats.skills[5] = 0;   // spellcraft: level 1
    const struct {
        int16_t type, level;
    } cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 1}, {11, 1}, {12, 0}, {14, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(damageLevel(t, c.type), c.level) << c.type;
    // A caster that is no actor has no skills, so its level is 0 even for a type that uses brawn.
    EXPECT_EQ(damageLevel(object(kChest), 1), 0);
}

TEST_F(EffectTest, DamageGoesToTheTargetOrTheCasterWithItsLevelsBonus) {
    Actor* t = actor(kTamrel);
    Actor* beast = actor(kBeast);
    t->effStats.skills[8] = 14;  // level 3 for impact
    // None of these records has dice, so the losses are exact. The first is base 2 plus 1 for each
    // of three levels, 5 in all; the second has the same amounts at level 0 and stays at 2.
    const struct {
        const char* name;
        EffectRecord r;
        int16_t beastLoses, tamrelLoses;
    } cases[] = {
        {"base and base per level", record(effectDamage, 1, 0, 0, 2, 1), 5, 0},
        {"plain damage has level 0", record(effectDamage, 0, 0, 0, 2, 1), 2, 0},
        {"on the caster", record(effectDamage, 0, 0, 0, 4, 0, kEffectOnSelf), 0, 4},
        {"a negative amount heals", record(effectDamage, 0, 0, 0, -3, 0), -3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Below the bases (the beast's 20, a brother's 30), so a heal shows.
        beast->effStats.vitality = 10;
        t->effStats.vitality = 10;
        // Cleared so that neither immunity nor resistance can change the loss, which must come
        // from the record alone.
        beast->effectiveImmunity = beast->effectiveResistance = 0;
        makeProtoEffect(c.r)->implement(t, SpellTarget::object(kBeast));
        EXPECT_EQ(10 - beast->effStats.vitality, c.beastLoses);
        EXPECT_EQ(10 - t->effStats.vitality, c.tamrelLoses);
    }
    // Damage insists on an object target: a bare location fails the check instead of being passed
    // over, so callers ask applicable first.
    EXPECT_EQ(
        failedCheckText([&] {
            makeProtoEffect(record(effectDamage, 1))->implement(t, SpellTarget::location({}));
        }),
        "VERIFY failed in effects, line N: (trg->getType() == SpellTarget::spellTargetObject)\n");
}

// Giving offence depends on the dice, not on the harm: a base of 1 takes a point and leaves the
// villager friendly, while a single die makes him an enemy if someone answers for it.
TEST_F(EffectTest, DiceOfDamageTellTheStruckActorWhoAttacked) {
    Actor* villager = actor(kVillager);
    ASSERT_EQ(villager->disposition, dispositionFriendly);
    villager->effStats.vitality = 100;
    // No dice: no offence, though the blow lands.
    makeProtoEffect(record(effectDamage, 0, 0, 0, 1))
        ->implement(actor(kTamrel), SpellTarget::object(kVillager));
    EXPECT_EQ(villager->disposition, dispositionFriendly);
    EXPECT_EQ(+villager->effStats.vitality, 99);
    // A die cast by the chest on the ground: nobody answers for it.
    makeProtoEffect(record(effectDamage, 0, 1))
        ->implement(object(kChest), SpellTarget::object(kVillager));
    EXPECT_EQ(villager->disposition, dispositionFriendly);
    makeProtoEffect(record(effectDamage, 0, 1))
        ->implement(actor(kTamrel), SpellTarget::object(kVillager));
    EXPECT_EQ(villager->disposition, dispositionEnemy);
}

// A thing an actor holds answers through its holder: damage, drainage and a
// harmful enchantment cast by the blade in Tamrel's hand each make the
// friendly villager his enemy.
TEST_F(EffectTest, AHeldCasterMakesItsHolderTheAttacker) {
    // The test rests on this: the blade is the caster, and Tamrel gets the blame only as its
    // possessor.
    ASSERT_EQ(object(kBlade)->possessor(), kTamrel);
    // The damage needs its die, since damage without dice gives no offence, and the skill needs
    // its amount of -1, since only a negative one is harmful.
    const struct {
        const char* what;
        EffectRecord r;
    } cases[] = {
        {"damage", record(effectDamage, 0, 1)},
        {"drainage", record(effectDrainage, 8)},
        {"harmful enchantment", record(effectSkill, 4, 0, 0, -1)},
    };
    Actor* villager = actor(kVillager);
    for (const auto& c : cases) {
        // Set back on each pass, because the pass before has already made him an enemy and the
        // check would otherwise prove nothing.
        villager->disposition = dispositionFriendly;
        villager->effStats.vitality = 100;
        makeProtoEffect(c.r)->implement(object(kBlade), SpellTarget::object(kVillager));
        EXPECT_EQ(villager->disposition, dispositionEnemy) << c.what;
    }
}

TEST_F(EffectTest, DrainingBaseVitalityGivesTheCasterWhatItTook) {
    Actor* t = actor(kTamrel);
    Actor* o = actor(kOsgarth);
    int16_t tIndex, oIndex;
    ASSERT_TRUE(isPlayerActor(t, tIndex));
    ASSERT_TRUE(isPlayerActor(o, oIndex));
    PlayerActor* tPlayer = getPlayerActorAddress(tIndex);
    PlayerActor* oPlayer = getPlayerActorAddress(oIndex);
    // Base and effective values are set apart for Tamrel, so the test can tell a gain in one from
    // a gain in the other.
    tPlayer->baseStats.vitality = 20;
    t->effStats.vitality = 10;
    oPlayer->baseStats.vitality = 3;
    o->effStats.vitality = 3;
    o->effectiveImmunity = o->effectiveResistance = 0;
    t->effStats.skills[5] = 0;
    // One die (no spellcraft bonus) that rolls 5.
    seedNextRoll([](int r) { return r % 6 + 1 == 5; });
    makeProtoEffect(record(effectDrainage, 7, 1, 1))->implement(t, SpellTarget::object(kOsgarth));
    // The roll of 5 is cut to the 3 points Osgarth has: his base falls from 3 to 0 and Tamrel's
    // rises by those 3, from 20 to 23, not by 5. Effective vitality moves by a single point on
    // each side, whatever the roll.
    EXPECT_EQ(+oPlayer->baseStats.vitality, 0);
    EXPECT_EQ(+o->effStats.vitality, 2);
    EXPECT_EQ(+tPlayer->baseStats.vitality, 23);
    EXPECT_EQ(+t->effStats.vitality, 11);
}

// A drain of no base vitality costs nobody a point: the drained actor and
// the caster each regain one.
TEST_F(EffectTest, DrainingNoBaseVitalityHealsBothSidesAPoint) {
    Actor* t = actor(kTamrel);
    Actor* o = actor(kOsgarth);
    int16_t tIndex, oIndex;
    ASSERT_TRUE(isPlayerActor(t, tIndex));
    ASSERT_TRUE(isPlayerActor(o, oIndex));
    getPlayerActorAddress(tIndex)->baseStats.vitality = 20;
    getPlayerActorAddress(oIndex)->baseStats.vitality = 20;
    // Both stand below their base of 20, so there is room for the regained point to show.
    t->effStats.vitality = o->effStats.vitality = 10;
    o->effectiveImmunity = o->effectiveResistance = 0;
    // No dice: nothing is rolled.
    makeProtoEffect(record(effectDrainage, 7))->implement(t, SpellTarget::object(kOsgarth));
    EXPECT_EQ(+getPlayerActorAddress(oIndex)->baseStats.vitality, 20);
    EXPECT_EQ(+getPlayerActorAddress(tIndex)->baseStats.vitality, 20);
    EXPECT_EQ(+o->effStats.vitality, 11);
    EXPECT_EQ(+t->effStats.vitality, 11);
}

// An object casts six dice more than its record's: with -6 it rolls none and
// drains nothing, with -5 it rolls one die and drains what it shows.
TEST_F(EffectTest, AnObjectDrainsWithSixDiceMoreThanItsRecord) {
    Actor* o = actor(kOsgarth);
    o->effectiveImmunity = o->effectiveResistance = 0;
    for (int16_t dice : {-6, -5}) {
        o->effStats.vitality = 20;
        // The same seed is set twice: once to learn what the die shows, once for the effect to
        // draw it again. This holds only while the drain's roll is the effect's first draw.
        qzv2::srand(11);
        const int8_t shown = int8_t(RandomDice{int8_t(dice + 6), 6}.roll());
        qzv2::srand(11);
        makeProtoEffect(record(effectDrainage, 8, dice))
            ->implement(object(kChest), SpellTarget::object(kOsgarth));
        EXPECT_EQ(+o->effStats.vitality, 20 - shown) << dice;
        // Guards the check above: with -5 dice something must really be drained, and with -6 the
        // sum must be 0, or both passes could agree without testing anything.
        EXPECT_EQ(shown > 0, dice == -5);
    }
}

TEST_F(EffectTest, DrainedManaStaysWithinItsBaseAndANetherWardRefusesIt) {
    Actor* t = actor(kTamrel);
    Actor* o = actor(kOsgarth);
    int16_t tIndex;
    ASSERT_TRUE(isPlayerActor(t, tIndex));
    const int16_t tBaseRed = getPlayerActorAddress(tIndex)->baseStats.mana[0];
    t->effStats.mana[0] = int16_t(tBaseRed + 5);  // above its base
    o->effStats.mana[0] = 10;                     // its base
    t->effStats.skills[5] = 0;
    // A roll of 4 takes Osgarth from 10 to 6. Tamrel, already 5 above his base, would reach base +
    // 9, but the clamp brings him down to the base, so the caster can end with less than he had.
    seedNextRoll([](int r) { return r % 6 + 1 == 4; });
    makeProtoEffect(record(effectDrainage, 1, 1))->implement(t, SpellTarget::object(kOsgarth));
    EXPECT_EQ(+o->effStats.mana[0], 6);
    EXPECT_EQ(+t->effStats.mana[0], tBaseRed);  // clamped to the base
    // The ward is set straight in the flags as bit 22, without an enchantment object behind it.
    // The second drain needs no chosen roll, since any die would take at least a point if it were
    // let through.
    o->enchantmentFlags |= 1u << 22;
    makeProtoEffect(record(effectDrainage, 1, 1))->implement(t, SpellTarget::object(kOsgarth));
    EXPECT_EQ(+o->effStats.mana[0], 6);
}

TEST_F(EffectTest, ATagActionLocksOnlyWhatItsValueSaysAndTriggers) {
    ActiveItem* door = instanceAt(27, 17, 2);
    ASSERT_NE(door, nullptr);
    const SpellTarget target = SpellTarget::activeItem(door->thisID());
    // The door's state is read and not assumed, so the test works whichever way the door starts.
    const bool wasLocked = door->instance.flags & ActiveItem::kLocked;
    // A value equal to the lock's state does nothing.
    makeProtoEffect(record(effectTAG, 1, 0, 0, 0, wasLocked ? 256 : 0))
        ->implement(actor(kTamrel), target);
    EXPECT_EQ(bool(door->instance.flags & ActiveItem::kLocked), wasLocked);
    // The opposite value must flip the lock: 256 asks for locked and 0 for unlocked.
    makeProtoEffect(record(effectTAG, 1, 0, 0, 0, wasLocked ? 0 : 256))
        ->implement(actor(kTamrel), target);
    EXPECT_NE(bool(door->instance.flags & ActiveItem::kLocked), wasLocked);
    EXPECT_EQ(failedCheckText([] {
                  makeProtoEffect(record(effectTAG, 1))
                      ->implement(actor(kTamrel), SpellTarget::object(kBeast));
              }),
              "VERIFY failed in effects, line N: (type==spellTargetTAG)\n");
    EXPECT_EQ(failedCheckText([] {
                  ProtoSpecialEffect(record(effectSpecial, 1), nullptr)
                      .implement(actor(kTamrel), SpellTarget());
              }),
              "VERIFY failed in effects, line N: (handler)\n");
}

// Index 11 is among the harmful flags, so it goes through both defences: a draw against base
// vitality, and the protection of index 21.
TEST_F(EffectTest, AnIncapacityIsResistedByBaseVitalityOrRefusedByProtection) {
    Actor* o = actor(kOsgarth);
    int16_t index;
    ASSERT_TRUE(isPlayerActor(o, index));
    PlayerActor* player = getPlayerActorAddress(index);
    const uint16_t paralysis = makeEnchantmentWord(effectFlag, 11, 1);
    // The amount 1 is passed as base per level, because only a skill enchantment takes its amount
    // from the base.
    const auto paralyse = [] {
        makeProtoEffect(record(effectFlag, 11, 0, 0, 0, 1))
            ->implement(actor(kTamrel), SpellTarget::object(kOsgarth));
    };
    // Asking also cures: it removes the enchantment and returns whether there was one, so each
    // case starts unparalysed. Calling it twice in a row would give false the second time.
    const auto paralysed = [&] {
        const bool made = removeEnchantment(kOsgarth, paralysis);
        EXPECT_FALSE(o->hasEffect(11));
        return made;
    };
    // The cases fit a draw divided by 181 that must fall below the base vitality: 32760 / 181 is
    // 180, below 181, so it is resisted; 32761 / 181 is 181 and is not. The highest draw still
    // gives 181, so a base of 182 resists every time, and a base of 0 never does.
    const struct {
        int16_t base;
        int draw;
        bool resisted;
    } cases[] = {{182, 32767, true}, {181, 32760, true}, {181, 32761, false}, {0, 0, false}};
    for (const auto& c : cases) {
        player->baseStats.vitality = c.base;
        seedNextRoll([&c](int r) { return r == c.draw; });
        paralyse();
        EXPECT_EQ(paralysed(), !c.resisted) << c.base << " " << c.draw;
    }
    // Protection from harm refuses it before any draw; a raised skill is not
    // harmful and passes.
    makeEnchantment(kOsgarth, makeEnchantmentWord(effectFlag, 21, 1), 10);
    ASSERT_TRUE(o->hasEffect(21));
    // Base vitality is still 0 from the last case, so no draw could resist this; the refusal can
    // come only from the protection.
    paralyse();
    EXPECT_FALSE(paralysed());
    makeProtoEffect(record(effectSkill, 4, 0, 0, 5))
        ->implement(actor(kTamrel), SpellTarget::object(kOsgarth));
    // Searched with amount 0 though it was made with 5: the search goes by type and index, not by
    // amount.
    EXPECT_NE(findEnchantment(kOsgarth, makeEnchantmentWord(effectSkill, 4, 0)), Nothing);
}

}  // namespace
