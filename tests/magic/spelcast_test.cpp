// Spell instances in flight: when they act on their target, how the active
// list ages, retires and refuses them, and how their particles move.
#include "magic/spelcast.h"

#include <gtest/gtest.h>

#include <string>

#include "core/mainloop.h"
#include "tests/magic/spellfixture.h"

namespace {

class SpellInstanceTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        moveTo(kChest, kK);
    }
    // A bolt from the chest at Osgarth with this effect delay.
    std::unique_ptr<SpellInstance> bolt(int32_t delay) {
        spellDisplayPrototypes.get(kBolt)->displayDelay = delay;
        return std::make_unique<SpellInstance>(object(kChest), object(kOsgarth), kBolt);
    }

    static constexpr TilePoint kK = {200, 200, 0};
};

TEST_F(SpellInstanceTest, TheEffectDelayDecidesWhenTheTargetIsReached) {
    int& count = countEffects(kBolt);
    const struct {
        int32_t delay;
        int updates;
        int before, during;  // implementations before and after destruction
    } cases[] = {
        {0, 0, 1, 1},                                // at construction, before anything else
        {0, 4, 1, 1},  {5, 3, 0, 1},                 // cut short: acts as it goes
        {5, 5, 1, 1},  {5, 7, 1, 1}, {-1, 0, 0, 0},  // never at construction or destruction
        {-1, 4, 4, 4},
    };
    for (const auto& c : cases) {
        count = 0;
        auto spell = bolt(c.delay);
        for (int i = 0; i < c.updates; i++)
            spell->update(2);
        EXPECT_EQ(count, c.before) << c.delay << " after " << c.updates;
        spell.reset();
        EXPECT_EQ(count, c.during) << c.delay << " after " << c.updates;
    }
    // A game that is ending or being torn down leaves a pending spell alone.
    count = 0;
    auto spell = bolt(5);
    gameRunning = 0;
    spell.reset();
    gameRunning = 1;
    spell = bolt(5);
    spellsTearingDown = true;
    spell.reset();
    spellsTearingDown = false;
    EXPECT_EQ(count, 0);
}

// The chest that cast a bolt, or the rock a bolt is cast at, deleted while
// the bolt is on its way, its free record left as it was or handed out again
// to a new object of its kind: the bolt lands for nobody.
TEST_F(SpellInstanceTest, ASpellWhoseCasterOrTargetIsGoneActsForNobody) {
    int& count = countEffects(kBolt);
    spellDisplayPrototypes.get(kBolt)->displayDelay = 5;
    const struct {
        const char* what;
        ObjectID caster, target, gone;
    } cases[] = {{"the caster", kChest, kOsgarth, kChest}, {"the target", kOsgarth, kRock, kRock}};
    for (const auto& c : cases) {
        // The reused record stands in for the object in the deletion after.
        for (const bool reused : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (reused ? ", its record reused" : ", deleted"));
            count = 0;
            auto spell = std::make_unique<SpellInstance>(object(c.caster), object(c.target), kBolt);
            ASSERT_TRUE(activeSpells.add(spell));
            const int32_t proto = object(c.gone)->protoNum;
            object(c.gone)->deleteObjectRecursive();
            if (reused) {
                GameObject* made = GameObject::newObject();
                ASSERT_EQ(made, object(c.gone));
                made->protoNum = proto;
                made->move({kK, kVillage});
            }
            for (int i = 0; i < 6; i++)
                activeSpells.updateAll(2);
            EXPECT_EQ(count, 0);
            activeSpells.cleanup();
        }
    }
}

TEST_F(SpellInstanceTest, ASpellStartsAtItsCasterAndKeepsItsTarget) {
    auto spell = bolt(5);
    EXPECT_EQ(spell->caster, kChest);
    EXPECT_EQ(spell->world, kVillage);
    EXPECT_EQ(spell->target.type, SpellTarget::spellTargetObject);
    EXPECT_EQ(spell->target.obj, kOsgarth);
    EXPECT_EQ(spell->eList.count, 1);
    const TilePoint centre = {kK.u, kK.v, int16_t(object(kChest)->proto()->height / 2)};
    EXPECT_EQ(spell->particle(0)->origin, centre);
    EXPECT_EQ(spell->particle(0)->stepCount, 0u);
    EXPECT_EQ(spell->particle(0)->spell, spell.get());
}

TEST_F(SpellInstanceTest, TheListRefusesANinthSpellAndRetiresFinishedOnesInOrder) {
    for (int i = 0; i < 8; i++) {
        auto spell = bolt(5);
        ASSERT_TRUE(activeSpells.add(spell));
        EXPECT_EQ(spell, nullptr);
    }
    auto ninth = bolt(5);
    EXPECT_FALSE(activeSpells.add(ninth));
    EXPECT_NE(ninth, nullptr);
    EXPECT_EQ(activeSpells.count, 8);
    // Spells 2 and 3 finish together: the others keep their order.
    SpellInstance* kept[6] = {activeSpells.get(0), activeSpells.get(1), activeSpells.get(4),
                              activeSpells.get(5), activeSpells.get(6), activeSpells.get(7)};
    for (uint16_t i : {2, 3})
        activeSpells.get(i)->particle(0)->flags = particleFinished;
    activeSpells.removeFinished();
    ASSERT_EQ(activeSpells.count, 6);
    for (uint16_t i = 0; i < 6; i++)
        EXPECT_EQ(activeSpells.get(i), kept[i]);
}

TEST_F(SpellInstanceTest, ABallFliesThenBurstsAtItsTargetAndIsRetired) {
    // The flame burst, from the chest to a place 100 units along u.
    int& count = countEffects(kFlameBurst);
    spellDisplayPrototypes.get(kFlameBurst)->hitAction = 0;
    const TilePoint target = {300, 200, int16_t(object(kChest)->proto()->height / 2)};
    moveTo(kVillager, {300, 200, 0});  // the one object the burst reaches
    auto made = std::make_unique<SpellInstance>(object(kChest), target, kFlameBurst);
    SpellInstance* spell = made.get();
    ASSERT_TRUE(activeSpells.add(made));
    EffectParticle* missile = spell->particle(0);
    EXPECT_EQ(missile->lifetime, 6);
    EXPECT_EQ(missile->velocity, (TilePoint{16, 0, 0}));
    int steps = 0;
    while (spell->phase == 0 && steps < 20) {
        worldStep();
        steps++;
    }
    // Six steps to (296, 200), finished at the seventh, the burst at the next.
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(spell->eList.count, 24);
    EXPECT_EQ(spell->particle(0)->origin, target);
    EXPECT_EQ(count, 1);  // at its delay of 8
    while (activeSpells.count > 0 && steps < 100) {
        worldStep();
        steps++;
    }
    EXPECT_EQ(activeSpells.count, 0);
    EXPECT_EQ(count, 1);
}

TEST_F(SpellInstanceTest, AStepNeedsMoreThanOneTickAndALifetimeEndsTheParticles) {
    auto spell = bolt(5);
    EffectParticle* p = spell->particle(0);
    const TilePoint start = p->location;
    p->update(1);
    EXPECT_EQ(p->location, start);
    EXPECT_EQ(p->age, 0);
    p->update(1);
    EXPECT_EQ(p->age, 1);
    EXPECT_EQ(p->stepCount, 1u);
    p->update(0);
    EXPECT_EQ(p->age, 1);
    // With a lifetime of 3, the fourth update takes the particles away.
    spell->lifetime = 3;
    for (int i = 0; i < 3; i++)
        spell->update(0);
    EXPECT_NE(spell->particle(0), nullptr);
    spell->update(0);
    EXPECT_EQ(spell->particle(0), nullptr);
    EXPECT_TRUE(spell->eList.dissipated());
}

TEST_F(SpellInstanceTest, TheRingsAndTheLineLieWhereTheirRulesPutThem) {
    // The ward's small ring: the fourth particle at (-10, 21) from the target.
    countEffects(kWard);
    moveTo(kOsgarth, {400, 200, 0});
    SpellInstance ring(object(kChest), object(kOsgarth), kWard);
    ASSERT_EQ(ring.eList.count, 8);
    const TilePoint t = ring.target.getPoint();
    EXPECT_EQ(ring.particle(0)->location, (t + TilePoint{21, 0, 0}));
    EXPECT_EQ(ring.particle(1)->location, (t + TilePoint{10, 10, 0}));
    EXPECT_EQ(ring.particle(3)->location, (t + TilePoint{-10, 21, 0}));
    // A line of lifetime 10: particles beyond 10 are finished at once.
    spellDefinitions[kBolt].effectKind = 12;
    SpellDisplayPrototype* display = spellDisplayPrototypes.get(kBolt);
    display->effectKind = 12;
    display->displayLifetime = 10;
    SpellInstance line(object(kChest), object(kOsgarth), kBolt);
    ASSERT_EQ(line.eList.count, 20);
    for (uint16_t i = 0; i < 20; i++) {
        EffectParticle* p = line.particle(i);
        p->update(2);
        EXPECT_EQ(p->flags, i > 10 ? particleFinished : 0u) << i;
    }
}

}  // namespace
