// What a spell reaches: the areas of the effect kinds, searched in the
// village, and the caster spared by the kinds that start at it.
#include <gtest/gtest.h>

#include "actors/record/actor.h"
#include "tests/magic/spellfixture.h"

namespace {

class SpellAreaTest : public SpellTest {
protected:
    // Whether the area of a kind, cast by the chest at K towards T, holds
    // the villager placed at `at`.
    bool reaches(uint8_t kind, TilePoint at) {
        moveTo(kVillager, at);
        SpellDefinition& def = spellDefinitions[kFlameBurst];
        def.effectKind = kind;
        const auto list = def.buildTargetList(object(kChest), SpellTarget::location(kT));
        for (const SpellTarget* t = list.get(); t; t = t->next.get())
            if (t->type == SpellTarget::spellTargetObject && t->obj == kVillager)
                return true;
        return false;
    }

    void SetUp() override {
        SpellTest::SetUp();
        moveTo(kChest, kK);
    }

    static constexpr TilePoint kK = {200, 200, 0}, kT = {400, 200, 0};
};

TEST_F(SpellAreaTest, EachKindReachesItsShape) {
    const struct {
        uint8_t kind;
        TilePoint at;
        bool inside;
    } cases[] = {
        // Broad beam: u 200 to 392, v 184 to 216; narrow beam: v 192 to 208.
        {4, {300, 200, 0}, true},
        {4, {300, 212, 0}, true},
        {4, {300, 220, 0}, false},
        {4, {395, 200, 0}, false},
        {4, {190, 200, 0}, false},
        {12, {300, 205, 0}, true},
        {12, {300, 212, 0}, false},
        // Cone: apex at K, 64 wide at u 328; wide cone: 128 wide.
        {5, {300, 200, 0}, true},
        {5, {300, 222, 0}, true},
        {5, {300, 230, 0}, false},
        {5, {335, 200, 0}, false},
        {8, {300, 230, 0}, true},
        {8, {300, 255, 0}, false},
        // Square of 48 around T.
        {7, {420, 220, 0}, true},
        {7, {378, 178, 0}, true},
        {7, {426, 200, 0}, false},
        // Balls of 48 and 64 by ground distance.
        {6, {440, 200, 0}, true},
        {6, {450, 200, 0}, false},
        {6, {440, 230, 0}, false},
        {9, {450, 200, 0}, true},
        {9, {420, 240, 0}, true},
        {9, {466, 200, 0}, false},
        // Ring from 16 to 32, both included.
        {13, {410, 200, 0}, false},
        {13, {416, 200, 0}, true},
        {13, {432, 200, 0}, true},
        {13, {424, 216, 0}, true},
        {13, {433, 200, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reaches(c.kind, c.at), c.inside)
            << "kind " << int(c.kind) << " at " << c.at.u << ", " << c.at.v;
}

TEST_F(SpellAreaTest, ThePlaceKindsHaveThePlaceAloneAndAnUnknownKindIsABadSpell) {
    SpellDefinition& def = spellDefinitions[kFlameBurst];
    for (uint8_t kind : {0, 1, 2, 3, 10, 11}) {
        def.effectKind = kind;
        const auto list = def.buildTargetList(object(kChest), SpellTarget::location(kT));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->type, SpellTarget::spellTargetLocation);
        EXPECT_EQ(list->loc, kT);
        EXPECT_EQ(list->next, nullptr);
    }
    def.effectKind = 14;
    countEffects(kFlameBurst);
    EXPECT_THROW(def.implementAtLocation(object(kChest), kT), EngineError);
    EXPECT_EQ(implemented, 0);
}

TEST_F(SpellAreaTest, AnActorsStripStartsAStepInFrontOfIt) {
    // The broad beam of an actor at K starts 6 units on: u 206 to 398.
    moveTo(kTamrel, kK);
    SpellDefinition& def = spellDefinitions[kFlameBurst];
    def.effectKind = 4;
    auto holds = [&](TilePoint at) {
        moveTo(kVillager, at);
        const auto list = def.buildTargetList(object(kTamrel), SpellTarget::location(kT));
        for (const SpellTarget* t = list.get(); t; t = t->next.get())
            if (t->obj == kVillager)
                return true;
        return false;
    };
    EXPECT_FALSE(holds({203, 200, 0}));
    EXPECT_TRUE(holds({207, 200, 0}));
    EXPECT_TRUE(holds({396, 200, 0}));
}

TEST_F(SpellAreaTest, TheKindsFromTheCasterSpareItUnlessItMayBeTargeted) {
    // The villager casts the burst's effects on itself and at its own place.
    Actor* v = actor(kVillager);
    moveTo(kVillager, kT);
    const struct {
        uint8_t kind, targets;
        bool spared;
    } cases[] = {
        {4, 0x02, true},  {5, 0x08, true},   {8, 0x02, true},  {12, 0x10, true},
        {4, 0x22, false}, {12, 0x28, false}, {6, 0x02, false}, {7, 0x02, false},
        {9, 0x02, false}, {13, 0x02, false}, {1, 0x02, false},
    };
    SpellDefinition& def = spellDefinitions[kFlameBurst];
    countEffects(kFlameBurst);
    for (const auto& c : cases) {
        def.effectKind = c.kind;
        def.targetKinds = c.targets;
        implemented = 0;
        def.implementOnObject(v, v);
        EXPECT_EQ(implemented, c.spared ? 0 : 1) << int(c.kind) << "/" << int(c.targets);
    }
    // At its own place: the square holds it, and it takes the effects.
    def.effectKind = 7;
    def.targetKinds = 0x02;
    implemented = 0;
    def.implementAtLocation(v, kT);
    EXPECT_GE(implemented, 1);
}

TEST_F(SpellAreaTest, ADamagingBallHurtsEveryActorInItAndNoneOutside) {
    moveTo(kVillager, kT);
    moveTo(kOsgarth, {kT.u + 30, kT.v, 0});
    moveTo(kFenwic, {kT.u + 80, kT.v, 0});
    for (ObjectID id : {kVillager, kOsgarth, kFenwic}) {
        actor(id)->effStats.vitality = 30;
        actor(id)->effectiveResistance = actor(id)->effectiveImmunity = 0;
    }
    spellDefinitions[kFlameBurst].implement(object(kChest), SpellTarget::location(kT));
    EXPECT_LT(+actor(kVillager)->effStats.vitality, 30);
    EXPECT_LT(+actor(kOsgarth)->effStats.vitality, 30);
    EXPECT_EQ(+actor(kFenwic)->effStats.vitality, 30);
}

}  // namespace
