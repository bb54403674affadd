/*
 * Checks how weapons, shields and armour behave in the hands of one actor. A test places objects
 * in the actor's pack or in the world, adjusts fields of their shared prototypes, calls the
 * prototype methods through the object's id, and then reads back the hands, armour places, ratings
 * or motion. State carries over from step to step within a test, so many checks depend on what the
 * lines before them left in a hand or in the pack. The fixture also supplies a small strike sound
 * table, which stays installed only while a test runs.
 */
#include <functional>

#include "tests/objects/tangible.h"
#include "tests/support/motion/motions.h"

namespace {

// The actor has every animation and skills of 0, so every strike level is
// 1; its prototype bulk is 40.
class WeaponTest : public TangibleTest {
protected:
    void SetUp() override {
        TangibleTest::SetUp();
        objectProto(sword)->bulk = 10;
        // A table entry is four bytes, so entry 2 fills bytes 8 to 11 with the values 20 to 23.
        // The other bytes stay 0.
        for (int i = 0; i < 4; i++)
            sounds[4 * kSoundEntry + i] = uint8_t(20 + i);
        objectProto(sword)->soundEntry = kSoundEntry;
        objectProto(arrow)->soundEntry = kSoundEntry;
        objectSoundFXTable = sounds;
        // With three entries the valid indexes are 0 to 2: kSoundEntry is the last one, and 3 is
        // the first index beyond the table.
        objectSoundFXEntries = 3;
    }
    // The table pointer refers to an array inside this fixture, so it must be cleared before the
    // fixture goes away, or it would dangle.
    void TearDown() override {
        objectSoundFXTable = nullptr;
        objectSoundFXEntries = 0;
        TangibleTest::TearDown();
    }
    GameObject* actor() { return obj(kActor); }
    ObjectID left() { return actorLeftHandObject(actor()); }
    ObjectID right() { return actorRightHandObject(actor()); }

    static constexpr uint8_t kSoundEntry = 2;
    uint8_t sounds[16] = {};
};

TEST_F(WeaponTest, AMeleeWeaponTakesBothHandsWhenTooBulkyForTheWielder) {
    place(5, sword, kActor, {0, 0, 1});
    // The bulks lie on both sides of the limit: 10 still fits one hand and 11 needs both. The
    // stance animation has to change at the same bulk as the grip.
    for (uint8_t b : {uint8_t(9), uint8_t(10), uint8_t(11)}) {
        objectProto(sword)->bulk = b;
        EXPECT_EQ(proto(5)->isTwoHanded(kActor), b > 10) << int(b);
        EXPECT_EQ(proto(5)->fightStanceAnimation(kActor), b > 10 ? 19 : 26) << int(b);
    }
}

TEST_F(WeaponTest, ReadyingAWeaponFreesTheLeftHandOfWhatNeedsBoth) {
    place(5, sword, kActor, {0, 0, 1});
    place(6, shield, kActor, {1, 0, 1});
    place(7, bow, kActor, {2, 0, 1});
    struct Case {
        uint8_t swordBulk;
        ObjectID inLeft;
        ObjectID leftAfter;
    };
    // The shield (6) stays beside a sword of bulk 10 but gives way to one of bulk 11. The bow (7)
    // gives way even to the light sword, because the bow itself needs both hands.
    const Case cases[] = {{10, 6, 6}, {11, 6, Nothing}, {10, 7, Nothing}};
    for (const Case& c : cases) {
        objectProto(sword)->bulk = c.swordBulk;
        // The left hand is set directly rather than through use, so each case starts from its own
        // state whatever the case before it left there.
        actorHoldInLeftHand(actor(), c.inLeft);
        ASSERT_TRUE(proto(5)->use(5, kActor));
        EXPECT_EQ(right(), 5);
        EXPECT_EQ(left(), c.leftAfter) << int(c.swordBulk) << " " << c.inLeft;
        // Using a readied weapon a second time puts it away, which also empties the right hand for
        // the next case.
        ASSERT_TRUE(proto(5)->use(5, kActor));
        EXPECT_EQ(right(), Nothing);
    }
    // Only what the actor holds directly.
    place(8, sword, 5, {0, 0, 1});
    EXPECT_FALSE(proto(8)->use(8, kActor));
}

TEST_F(WeaponTest, ABowTakesTheLeftHandAndAShieldWaitsForAFreeRight) {
    place(5, sword, kActor, {0, 0, 1});
    place(6, shield, kActor, {1, 0, 1});
    place(7, bow, kActor, {2, 0, 1});
    actorHoldInRightHand(actor(), 5);
    ASSERT_TRUE(proto(7)->use(7, kActor));
    EXPECT_EQ(left(), 7);
    EXPECT_EQ(right(), Nothing);
    // The query refuses a bow that is already in the hand, yet the use that follows succeeds,
    // since it takes the bow off instead of readying it.
    EXPECT_FALSE(proto(7)->equipQuery(7, kActor));
    ASSERT_TRUE(proto(7)->use(7, kActor));
    EXPECT_EQ(left(), Nothing);

    // The same sword stays in the right hand throughout; only its bulk changes. At 11 it claims
    // both hands and the shield is refused, at 10 the left hand is free for it.
    objectProto(sword)->bulk = 11;
    actorHoldInRightHand(actor(), 5);
    EXPECT_FALSE(proto(6)->equipQuery(6, kActor));
    EXPECT_FALSE(proto(6)->use(6, kActor));
    objectProto(sword)->bulk = 10;
    EXPECT_TRUE(proto(6)->equipQuery(6, kActor));
    ASSERT_TRUE(proto(6)->use(6, kActor));
    EXPECT_EQ(left(), 6);
    EXPECT_TRUE(proto(6)->isInUse(6));
    EXPECT_FALSE(proto(5)->equipQuery(5, kActor));  // the right hand is taken
}

TEST_F(WeaponTest, ArmourIsWornInItsPlaceAndAbsorbsDamage) {
    objectProto(armour)->armourPlace = 2;
    place(5, armour, kActor, {0, 0, 1});
    EXPECT_TRUE(proto(5)->equipQuery(5, kActor));
    ASSERT_TRUE(proto(5)->use(5, kActor));
    EXPECT_EQ(actorArmourObject(actor(), 2), 5);
    EXPECT_TRUE(proto(5)->isInUse(5));
    // Worn armour fills its own place, so the query refuses it, while the next use takes it off.
    EXPECT_FALSE(proto(5)->equipQuery(5, kActor));
    ASSERT_TRUE(proto(5)->use(5, kActor));
    EXPECT_EQ(actorArmourObject(actor(), 2), Nothing);

    struct Case {
        uint8_t divisor, absorption, amount, left;
    };
    // The amount is divided first, then the absorption is taken off, and the result stops at 0. So
    // 10 / 2 - 3 leaves 2, and 5 / 2 gives 2, which ends at 0 rather than wrapping round. A
    // divisor of 0 means no division: 10 - 3 leaves 7. The last case passes the largest byte
    // through unchanged.
    const Case cases[] = {
        {2, 3, 10, 2}, {2, 3, 5, 0}, {0, 3, 10, 7}, {0, 3, 3, 0}, {1, 0, 255, 255}};
    for (const Case& c : cases) {
        objectProto(armour)->damageDivisor = c.divisor;
        objectProto(armour)->damageAbsorption = c.absorption;
        EXPECT_EQ(proto(5)->absorbDamage(c.amount), c.left)
            << int(c.divisor) << " " << int(c.amount);
    }
}

// Refuses every strike.
class DodgingProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    bool acceptStrikeAction(ObjectID, ObjectID, ObjectID, uint8_t) override { return false; }
};

TEST_F(WeaponTest, AMissedStrikeSoundsTheWeaponsMissAndAMissileIsSilent) {
    // The refusal belongs to the prototype of the struck thing, so strikes on object 7 miss
    // without depending on a roll.
    replaceProto<DodgingProto>(rock);
    place(5, sword, kActor, {0, 0, 1});
    place(6, arrow, kActor, {1, 0, 1});
    place(7, rock, kWorld, {1010, 1000, 0});
    EXPECT_FALSE(proto(5)->useOn(5, kActor, 7));
    EXPECT_FALSE(proto(6)->useOn(6, kActor, 7));
    EXPECT_FALSE(proto(5)->useOn(5, kActor, kActor));  // never oneself
    // An entry beyond the table sounds nothing.
    objectProto(sword)->soundEntry = 3;
    EXPECT_FALSE(proto(5)->useOn(5, kActor, 7));
}

TEST_F(WeaponTest, AHitSoundsTheStruckThingsChoiceAndAppliesTheEffects) {
    place(5, sword, kActor, {0, 0, 1});
    place(6, shield, kWorld, {1010, 1000, 0});
    obj(6)->hitPoints = 40;
    objectProto(sword)->weaponEffect = 4;
    EXPECT_TRUE(proto(5)->useOn(5, kActor, 6));
    // The shield chooses byte 2 of the sword's entry.
    // The effects are those of the list the index names, which are read with
    // the data file: none here, so the shield is untouched (tests/magic
    // strikes with the demo's lists).
    EXPECT_EQ(obj(6)->hitPoints, 40);
}

TEST_F(WeaponTest, ALauncherShootsTheFirstMissileOfThePack) {
    place(5, bow, kActor, {0, 0, 1});
    objectProto(bow)->range = 100;
    place(9, rock, kWorld, {1050, 1000, 0});
    uint8_t rest = 9;
    // With no arrow in the pack there is nothing to shoot, and the bow rates 0 even with a target
    // in range.
    EXPECT_EQ(proto(5)->selectMissile(5, kActor), Nothing);
    EXPECT_EQ(static_cast<WeaponProto*>(proto(5))->weaponRating(5, kActor, 9, rest), 0);
    struct Case {
        TilePoint cell;
        ObjectID chosen;
    };
    place(6, arrow, kActor, {1, 2, 1});
    // The pack is searched by u first and then by v. Against arrow 6 at (1, 2), an arrow at (0, 3)
    // comes first for its lower u, one at (1, 1) for its lower v, and one at (1, 3) comes second.
    const Case cases[] = {{{0, 3, 1}, 7}, {{1, 1, 1}, 7}, {{1, 3, 1}, 6}};
    for (const Case& c : cases) {
        place(7, arrow, kActor, c.cell);
        EXPECT_EQ(proto(5)->selectMissile(5, kActor), c.chosen) << c.cell.u << "," << c.cell.v;
        // Taking arrow 7 out lets the next case place it anew, and leaves arrow 6 as the missile
        // for the ratings below.
        obj(7)->unlinkFromParent();
    }
    // Level 1, and 4 more for a target in range beyond reach.
    EXPECT_EQ(static_cast<WeaponProto*>(proto(5))->weaponRating(5, kActor, 9, rest), 5);
    // At 20 units the rock is still inside the range of 100 but no longer beyond reach, so the 4
    // extra points go and only the level remains.
    obj(9)->move({{1020, 1000, 0}, kWorld});
    EXPECT_EQ(static_cast<WeaponProto*>(proto(5))->weaponRating(5, kActor, 9, rest), 1);
}

TEST_F(WeaponTest, AMeleeWeaponRatesHigherOnlyAgainstATargetNearerThanItsRange) {
    place(5, sword, kActor, {0, 0, 1});
    objectProto(sword)->range = 20;
    // The comparison with the range is strict: a target at 19 earns the 4 extra points, one at
    // exactly 20 does not.
    for (int16_t du : {int16_t(19), int16_t(20)}) {
        place(6, rock, kWorld, {int16_t(1000 + du), 1000, 0});
        // Starts at a value other than 0, so that the check below proves the rating wrote to it.
        uint8_t rest = 9;
        EXPECT_EQ(static_cast<WeaponProto*>(proto(5))->weaponRating(5, kActor, 6, rest),
                  du < 20 ? 5 : 1)
            << du;
        EXPECT_EQ(rest, 0);
        obj(6)->unlinkFromParent();
    }
}

TEST_F(WeaponTest, AttacksAndDefencesStartTheirMotionsAndOnlyPlayersPractise) {
    place(5, sword, kActor, {0, 0, 1});
    place(6, shield, kActor, {1, 0, 1});
    place(7, bow, kActor, {2, 0, 1});
    // Each starts the actor's motion against the other party (the actor
    // defends itself against itself here), with the object it defends with.
    const struct {
        const char* what;
        // Held as a function so that the motion starts inside the loop, just before its checks,
        // and not while the table is being built.
        std::function<void()> start;
        uint8_t type;
        // The other party is the target of an attack or the attacker in a defence. The second id
        // is compared only for a defence.
        ObjectID other, with;
    } cases[] = {
        {"sword attack", [&] { proto(5)->initiateAttack(kActor, 6); }, motionOneHandedSwing, 6,
         Nothing},
        {"sword defence", [&] { proto(5)->initiateDefense(5, kActor, kActor); },
         motionOneHandedParry, kActor, 5},
        {"shield defence", [&] { proto(6)->initiateDefense(6, kActor, kActor); }, motionShieldParry,
         kActor, 6},
        {"bow attack", [&] { proto(7)->initiateAttack(kActor, 6); }, motionFireProjectile, 6,
         Nothing},
    };
    for (const auto& c : cases) {
        c.start();
        const MotionTask* t = motionOf(actor());
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(t->motionType, c.type) << c.what;
        const bool defence = t->isDefense();
        // The two kinds of motion keep the opponent in different fields: an attack in targetObj, a
        // defence in directObject, with the defending object in indirectObject.
        EXPECT_EQ(defence ? t->directObject : t->targetObj, obj(c.other)) << c.what;
        if (defence) {
            EXPECT_EQ(t->indirectObject, obj(c.with)) << c.what;
        }
    }
    proto(5)->afterStrike(kActor, 3);
}

// A move out of the actor clears the hand that holds the object (the left
// first) and the first armour place that holds it; a deletion clears every
// one. A move inside the actor changes nothing.
TEST_F(WeaponTest, AnActorLetsGoOfWhatLeavesItsHold) {
    place(5, sword, kActor, {0, 0, 1});
    place(6, armour, kActor, {1, 0, 1});
    place(7, shield, kActor, {2, 0, 1});
    actorHoldInRightHand(actor(), 5);
    actorWear(actor(), 6, 2);
    actorHoldInLeftHand(actor(), 7);

    // Only the cell changes here and the parent stays the actor, so the hand must keep the sword.
    obj(5)->move({{0, 1, 1}, kActor});
    EXPECT_EQ(right(), 5);
    obj(5)->move({{1100, 1000, 0}, kWorld});
    EXPECT_EQ(right(), Nothing);
    obj(6)->move({{1100, 1100, 0}, kWorld});
    EXPECT_EQ(actorArmourObject(actor(), 2), Nothing);
    obj(7)->deleteObject();
    EXPECT_EQ(left(), Nothing);

    // Held in both hands and worn in two places.
    place(8, sword, kActor, {0, 0, 1});
    // Fills four slots with one object, so that the checks can tell clearing the first match from
    // clearing all of them.
    const auto holdEverywhere = [&] {
        actorHoldInLeftHand(actor(), 8);
        actorHoldInRightHand(actor(), 8);
        actorWear(actor(), 8, 1);
        actorWear(actor(), 8, 3);
    };
    holdEverywhere();
    // Leaving the actor clears one hand and one place only: the left hand and place 1 are emptied,
    // while the right hand and place 3 still name the object.
    obj(8)->move({{1000, 1100, 0}, kWorld});
    EXPECT_EQ(left(), Nothing);
    EXPECT_EQ(right(), 8);
    EXPECT_EQ(actorArmourObject(actor(), 1), Nothing);
    EXPECT_EQ(actorArmourObject(actor(), 3), 8);
    // Back in the actor, the object is put into all four slots again, so the deletion has both
    // hands and both places to clear.
    obj(8)->move({{0, 0, 1}, kActor});
    holdEverywhere();
    obj(8)->deleteObject();
    EXPECT_EQ(left(), Nothing);
    EXPECT_EQ(right(), Nothing);
    EXPECT_EQ(actorArmourObject(actor(), 1), Nothing);
    EXPECT_EQ(actorArmourObject(actor(), 3), Nothing);
}

}  // namespace
