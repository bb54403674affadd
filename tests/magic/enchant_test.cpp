// Enchantments on the demo world's new game: the holder's current values
// rebuilt from its base and every enchantment as they come and go, what
// equipment in use passes on, the walk over them, the poison's countdown and
// the object states.
#include "magic/enchant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "magic/effects.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"
#include "tests/support/core/failed_check.h"
#include "tests/support/demo/demo_game_test.h"

namespace {

// Each test starts from the demo world's new game, gives a holder enchantments packed as words of
// type, index and amount, and reads back what the actor or object has become. An actor's current
// values are a derived copy: making, removing, wearing or holding something rebuilds them from the
// base, and a test that edits the base or lays an enchantment in by hand must call
// evalActorEnchantments itself before it compares. The enchantments are objects chained under
// their holder, newest first, and their hitPoints serve as the remaining duration, which each
// updateState call counts down unless it is 255.
constexpr int kBrawn = 8;
constexpr int kPoisoned = 14;
constexpr int8_t kPoison = 9;

class EnchantTest : public DemoGameTest {
protected:
    EnchantTest() : DemoGameTest(Options{.bufferedMessages = true}) {}

    // Gives the record whose baseStats the brother's effStats are rebuilt from. A change made here
    // shows in the actor only after the next evaluation.
    static PlayerActor* tamrelsPlayer() {
        int16_t index;
        EXPECT_TRUE(isPlayerActor(actor(kTamrel), index));
        return getPlayerActorAddress(index);
    }
    // Runs the enchantment's state update as the rotating update does.
    static void update(ObjectID ench) { GameObject::protoAddress(ench)->updateState(ench); }
    // The ID is checked first, so the parent is read only from an ID that isObject accepts. Only
    // direct children count: what lies in the ring is not held by the ring's bearer.
    static bool holds(ObjectID holder, ObjectID id) {
        return isObject(id) && object(id)->parentID == holder;
    }
};

// What the tests compare: the values that enchantments change.
struct Current {
    uint8_t skills[kSkillCount];
    uint32_t flags;
    uint16_t resistance, immunity;
    int16_t recovery;
    // Compares field by field, so padding bytes in the struct can never make two equal states
    // differ.
    bool operator==(const Current& o) const {
        return std::memcmp(skills, o.skills, sizeof skills) == 0 && flags == o.flags &&
               resistance == o.resistance && immunity == o.immunity && recovery == o.recovery;
    }
};
// Takes a copy that later evaluations leave alone, so it can serve as a baseline. It reads what is
// there and rebuilds nothing.
Current current(const Actor* a) {
    Current c{};
    std::memcpy(c.skills, a->effStats.skills, kSkillCount);
    c.flags = a->enchantmentFlags;
    c.resistance = a->effectiveResistance;
    c.immunity = a->effectiveImmunity;
    c.recovery = a->recoveryRate;
    return c;
}

TEST_F(EnchantTest, EachEnchantmentChangesItsValueAndItsRemovalRestoresTheBase) {
    Actor* t = actor(kTamrel);
    // 95 is close enough to the top for the clamp at 100 to show. With -10 acting first the skill
    // goes 95, 85, 95; with +10 first it goes 95, 100, 90.
    tamrelsPlayer()->baseStats.skills[4] = 95;
    // Brings the edited base into effStats before the snapshot; otherwise the baseline would hold
    // the old skill and the first rebuild would seem to change it.
    evalActorEnchantments(t);
    const Current base = current(t);
    EXPECT_EQ(t->effStats.skills[4], 95);
    // The unary plus passes a copy: the actor record is packed, and the macro takes its arguments
    // by reference, which a packed field may not allow.
    EXPECT_EQ(+t->recoveryRate, 1);
    const struct {
        const char* name;
        std::vector<uint16_t> words;
        int skill;  // -1: none
        int skillValue;
        uint32_t flags;
        uint16_t resistance, immunity;
    } cases[] = {
        {"a raised skill", {makeEnchantmentWord(1, 4, 3)}, 4, 98, 0, 0, 0},
        // A new enchantment heads its holder's chain: the last made acts
        // first, and the clamp follows each one.
        {"a skill is clamped after each one, down first",
         {makeEnchantmentWord(1, 4, 10), makeEnchantmentWord(1, 4, -10)},
         4,
         95,
         0,
         0,
         0},
        {"a skill is clamped after each one, up first",
         {makeEnchantmentWord(1, 4, -10), makeEnchantmentWord(1, 4, 10)},
         4,
         90,
         0,
         0,
         0},
        {"a skill never falls below 0", {makeEnchantmentWord(1, 0, -127)}, 0, 0, 0, 0, 0},
        {"an index past the skills changes nothing",
         {makeEnchantmentWord(1, 13, 50)},
         -1,
         0,
         0,
         0,
         0},
        {"a resistance", {makeEnchantmentWord(2, 4, 1)}, -1, 0, 0, 1u << 4, 0},
        {"an immunity", {makeEnchantmentWord(3, 9, 2)}, -1, 0, 0, 0, 1u << 9},
        {"past the masks",
         {makeEnchantmentWord(2, 20, 1), makeEnchantmentWord(3, 31, 1)},
         -1,
         0,
         0,
         0,
         0},
        {"protection and poison",
         {makeEnchantmentWord(4, 21, 1), makeEnchantmentWord(4, kPoisoned, 2)},
         -1,
         0,
         1u << 21 | 1u << kPoisoned,
         0,
         0},
        {"the highest flag", {makeEnchantmentWord(4, 31, 1)}, -1, 0, 1u << 31, 0, 0},
        {"an object's state does nothing to an actor",
         {makeEnchantmentWord(5, 16, 1)},
         -1,
         0,
         0,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ObjectID> made;
        for (uint16_t word : c.words) {
            made.push_back(makeEnchantment(kTamrel, word, 10));
            ASSERT_TRUE(holds(kTamrel, made.back()));
        }
        // Each case starts again from the untouched base, which holds only because the case before
        // removed all it made.
        Current expected = base;
        if (c.skill >= 0)
            expected.skills[c.skill] = uint8_t(c.skillValue);
        expected.flags |= c.flags;
        expected.resistance |= c.resistance;
        expected.immunity |= c.immunity;
        EXPECT_EQ(current(t), expected);
        // Removal matches type and index and takes one enchantment per call. Where a case has two
        // words for the same skill, the first call takes the newer one whatever its amount, and
        // the second call the other.
        for (uint16_t word : c.words)
            EXPECT_TRUE(removeEnchantment(kTamrel, word));
        EXPECT_EQ(current(t), base);
        // With every match gone, a further removal finds nothing and says so.
        EXPECT_FALSE(removeEnchantment(kTamrel, c.words.front()));
    }
}

TEST_F(EnchantTest, AZeroAmountClearsWhatThePrototypeGivesButNotWhatWornArmourGives) {
    // The villagers' prototype is immune to poison; give the ring it too.
    Actor* villager = actor(kVillager);
    evalActorEnchantments(villager);
    ASSERT_TRUE(villager->effectiveImmunity & 1u << kPoison);
    villager->effStats.vitality = 50;
    // Poison damage of 5 leaves the 50 points whole while the immunity bit is set; the same blow
    // after the bit is cleared brings them to 45.
    villager->proto()->acceptDamage(kVillager, kTamrel, 5, kPoison, 0, 1, 0);
    EXPECT_EQ(+villager->effStats.vitality, 50);
    // An amount of 0 clears the bit at this index where any other amount sets it.
    const uint16_t unprotect = makeEnchantmentWord(3, kPoison, 0);
    makeEnchantment(kVillager, unprotect, 10);
    EXPECT_FALSE(villager->effectiveImmunity & 1u << kPoison);
    villager->proto()->acceptDamage(kVillager, kTamrel, 5, kPoison, 0, 1, 0);
    EXPECT_EQ(+villager->effStats.vitality, 45);

    Actor* t = actor(kTamrel);
    object(kRing)->proto()->immunities = 1u << kPoison;
    object(kRing)->proto()->resistances = 1u << 4;
    // Both clearing enchantments are in place before the ring goes on and stay there, so the bits
    // seen afterwards show that worn armour is added after the enchantments have acted.
    makeEnchantment(kTamrel, unprotect, 10);
    makeEnchantment(kTamrel, makeEnchantmentWord(2, 4, 0), 10);
    EXPECT_FALSE(t->effectiveImmunity & 1u << kPoison);  // the ring is only carried
    t->wear(kRing, object(kRing)->proto()->armourPlace);
    EXPECT_TRUE(t->effectiveImmunity & 1u << kPoison);
    EXPECT_TRUE(t->effectiveResistance & 1u << 4);
    t->effStats.vitality = 20;
    t->proto()->acceptDamage(kTamrel, kBeast, 8, 4, 0, 1, 0);
    // 8 points of damage type 4 against a resistance to it: half, 4, comes off the 20.
    EXPECT_EQ(+t->effStats.vitality, 16);  // halved
}

TEST_F(EnchantTest, EquipmentInUsePassesItsEnchantmentsOnAndCarriedEquipmentDoesNot) {
    Actor* t = actor(kTamrel);
    const uint8_t brawn = t->effStats.skills[kBrawn];
    ASSERT_TRUE(holds(kRing, kRingEnchantment));
    EXPECT_EQ(+t->effStats.skills[kBrawn], brawn);
    const uint8_t place = object(kRing)->proto()->armourPlace;
    t->wear(kRing, place);
    EXPECT_EQ(+t->effStats.skills[kBrawn], brawn + 10);
    // In the blade, held in the right hand, an enchantment counts too.
    makeEnchantment(kTamrel, makeEnchantmentWord(4, 21, 1), 255);  // Tamrel's own, first
    const uint16_t sight = makeEnchantmentWord(4, 16, 1);
    // The blade is no container: its enchantment is laid in by hand.
    GameObject* inBlade = GameObject::newObject();
    // These three fields make a plain object an enchantment: the prototype, the word in massCount
    // and the duration in hitPoints, here 255 for permanent.
    inBlade->setProtoNum(enchantmentProto);
    inBlade->massCount = int16_t(sight);
    inBlade->hitPoints = 255;
    inBlade->move({{0, 0, 1}, kBlade});
    // Rebuilt by hand so that the next check proves the blade's enchantment is ignored while
    // merely carried, not just that nothing has been evaluated since.
    evalActorEnchantments(t);
    EXPECT_FALSE(t->hasEffect(16));
    t->holdInRightHand(kBlade);
    EXPECT_TRUE(t->hasEffect(16));
    EXPECT_TRUE(t->hasEffect(21));
    // The walk: Tamrel's own in chain order, the equipment's in its place.
    std::vector<ObjectID> walked;
    EnchantmentIterator iter(t);
    GameObject* ench = nullptr;
    for (ObjectID id = iter.first(&ench); id != Nothing; id = iter.next(&ench)) {
        EXPECT_EQ(ench->thisID(), id);
        walked.push_back(id);
    }
    // The expected order is read from Tamrel's own chain, so the test does not depend on whether
    // the ring or the blade comes first there.
    std::vector<ObjectID> expected;
    for (ObjectID id = t->childID; id != Nothing; id = object(id)->siblingID) {
        if (id == kBlade)
            expected.push_back(inBlade->thisID());
        else if (id == kRing)
            expected.push_back(kRingEnchantment);
        else if (object(id)->containmentSet() & isEnchantment)
            expected.push_back(id);
    }
    EXPECT_EQ(walked, expected);
    // Tamrel's own, the blade's and the ring's. The fixed count catches an enchantment missing
    // from both lists.
    EXPECT_EQ(walked.size(), 3u);
    // Taken off and put away, they pass nothing on.
    t->wear(Nothing, place);
    t->holdInRightHand(Nothing);
    EXPECT_EQ(+t->effStats.skills[kBrawn], brawn);
    EXPECT_FALSE(t->hasEffect(16));
    EXPECT_TRUE(t->hasEffect(21));
}

TEST_F(EnchantTest, PoisonHurtsAtEveryUpdateUntilItsDurationRunsOut) {
    Actor* beast = actor(kBeast);
    beast->effStats.vitality = 100;
    const ObjectID poison = makeEnchantment(kBeast, makeEnchantmentWord(4, kPoisoned, 3), 3);
    ASSERT_TRUE(holds(kBeast, poison));
    EXPECT_TRUE(beast->hasEffect(kPoisoned));
    // The amount is the damage per update and the duration the number of updates: 100, 97, 94, 91.
    // The last update still hurts before the poison goes.
    for (int i = 1; i <= 3; i++) {
        update(poison);
        EXPECT_EQ(+beast->effStats.vitality, 100 - 3 * i);
    }
    EXPECT_FALSE(holds(kBeast, poison));
    EXPECT_FALSE(beast->hasEffect(kPoisoned));
    // Permanent poison never runs out; on an immune villager it does nothing;
    // on an object, nothing either.
    Actor* villager = actor(kVillager);
    villager->effStats.vitality = 40;
    const ObjectID lasting = makeEnchantment(kBeast, makeEnchantmentWord(4, kPoisoned, 1), 255);
    const ObjectID harmless = makeEnchantment(kVillager, makeEnchantmentWord(4, kPoisoned, 9), 2);
    const ObjectID inChest = makeEnchantment(kChest, makeEnchantmentWord(4, kPoisoned, 9), 255);
    for (int i = 0; i < 50; i++) {
        update(lasting);
        update(inChest);
    }
    EXPECT_TRUE(holds(kBeast, lasting));
    EXPECT_EQ(object(lasting)->hitPoints, 255);
    // The first poison left 91, and fifty updates of 1 point each leave 41.
    EXPECT_EQ(+beast->effStats.vitality, 91 - 50);
    EXPECT_TRUE(holds(kChest, inChest));
    update(harmless);
    EXPECT_EQ(+villager->effStats.vitality, 40);
}

TEST_F(EnchantTest, DurationsKeepOneByteWithoutTurningPermanentOrEndingAtOnce) {
    const struct {
        int32_t asked;
        // Cutting to the low byte would turn 256 into 0, 1000 into 232 and -1 into 255, which is
        // permanent. Instead, long durations stop at 254 and negative ones become 0.
        uint8_t kept;
    } cases[] = {{0, 0}, {1, 1}, {254, 254}, {255, 255}, {256, 254}, {1000, 254}, {-1, 0}};
    for (const auto& c : cases) {
        const ObjectID id = makeEnchantment(kTamrel, makeEnchantmentWord(2, 1, 1), c.asked);
        EXPECT_EQ(object(id)->hitPoints, c.kept) << c.asked;
    }
    // Duration 0 wears off at the first update, as 1 does.
    const ObjectID brief = makeEnchantment(kBeast, makeEnchantmentWord(2, 1, 1), 0);
    update(brief);
    EXPECT_FALSE(holds(kBeast, brief));
}

TEST_F(EnchantTest, FindAndRemoveMatchTypeAndIndexWhateverTheAmount) {
    const ObjectID weak = makeEnchantment(kTamrel, makeEnchantmentWord(1, 2, 5), 9);
    const ObjectID strong = makeEnchantment(kTamrel, makeEnchantmentWord(1, 2, 20), 9);
    makeEnchantment(kTamrel, makeEnchantmentWord(1, 3, 5), 9);
    // The last made heads the chain.
    EXPECT_EQ(findEnchantment(kTamrel, makeEnchantmentWord(1, 2, 0)), strong);
    EXPECT_EQ(findEnchantment(kTamrel, makeEnchantmentWord(2, 2, 0)), Nothing);
    // Only the holder's own count: the ring's is inside the ring.
    EXPECT_EQ(findEnchantment(kTamrel, 0x2800), Nothing);
    // 0x2800 is type 1 with index 8, the brawn skill, and amount 0; the ring's enchantment matches
    // although its amount is 10.
    EXPECT_EQ(findEnchantment(kRing, 0x2800), kRingEnchantment);
    // The amount of -50 is ignored, so the newer of the two matches goes and the weaker one is
    // left to be found.
    EXPECT_TRUE(removeEnchantment(kTamrel, makeEnchantmentWord(1, 2, -50)));
    EXPECT_FALSE(holds(kTamrel, strong));
    EXPECT_EQ(findEnchantment(kTamrel, makeEnchantmentWord(1, 2, 0)), weak);
}

TEST_F(EnchantTest, AnObjectIsInvisibleWhileEnchantedAndLockedForGood) {
    GameObject* chest = object(kChest);
    // Both bits start clear, so whatever is set later comes from the enchantments.
    chest->objectFlags &= uint16_t(~(isLocked | isInvisible));
    const uint16_t hide = makeEnchantmentWord(5, 16, 1), lock = makeEnchantmentWord(5, 2, 1);
    makeEnchantment(kChest, hide, 10);
    makeEnchantment(kChest, lock, 10);
    EXPECT_EQ(chest->objectFlags & (isLocked | isInvisible), isLocked | isInvisible);
    removeEnchantment(kChest, hide);
    removeEnchantment(kChest, lock);
    // Removing the hiding enchantment clears its flag, while the lock outlasts the enchantment
    // that set it.
    EXPECT_EQ(chest->objectFlags & (isLocked | isInvisible), isLocked);
}

TEST_F(EnchantTest, WithoutAPlaceInTheHolderNoEnchantmentIsMadeAndNoRecordIsLost) {
    const int32_t free = objectLimboCount;
    // A rock holds nothing.
    EXPECT_EQ(makeEnchantment(kRock, makeEnchantmentWord(5, 16, 1), 10), Nothing);
    // The same count as before the call shows that the refused enchantment's record did not stay
    // in use.
    EXPECT_EQ(objectLimboCount, free);
    EXPECT_EQ(object(kRock)->childID, Nothing);
}

TEST_F(EnchantTest, ResettingToBaseLeavesTheEnchantmentsInPlace) {
    Actor* t = actor(kTamrel);
    const Current base = current(t);
    const ObjectID id = makeEnchantment(kTamrel, makeEnchantmentWord(1, kBrawn, 7), 10);
    // Makes sure the enchantment had an effect; without that, the reset below would pass without
    // doing anything.
    ASSERT_NE(current(t), base);
    resetActorToBase(t);
    EXPECT_EQ(current(t), base);
    EXPECT_TRUE(holds(kTamrel, id));
    // The enchantment is still in the chain, so the next evaluation applies it again: the reset
    // lasts only until then.
    evalActorEnchantments(t);
    EXPECT_NE(current(t), base);
}

}  // namespace
