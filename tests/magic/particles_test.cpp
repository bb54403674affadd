// The particle kinds the demo's spells never show (the pairs, the spray and
// the two fans), and what a particle does when the terrain blocks its move.
#include <gtest/gtest.h>

#include <cstdlib>

#include "magic/speldraw.h"
#include "tests/magic/spellfixture.h"

namespace {

class ParticleKindTest : public SpellTest {
protected:
    void SetUp() override {
        SpellTest::SetUp();
        moveTo(kChest, {200, 200, 0});
        countEffects(kBolt);
    }

    // The bolt redrawn as this kind, cast from the chest at a point 100 along
    // u at the chest's middle, with sprite A 100 and sprite B 200.
    std::unique_ptr<SpellInstance> cast(int16_t kind, uint8_t hitAction = 0) {
        spellDefinitions[kBolt].effectKind = kind;
        SpellDisplayPrototype* display = spellDisplayPrototypes.get(kBolt);
        display->effectKind = kind;
        display->displayLifetime = 0;
        display->displayDelay = 50;
        display->hitAction = hitAction;
        display->firstSprite = 100;
        display->firstSpriteCount = 0;
        display->secondSprite = 200;
        display->secondSpriteCount = 0;
        return std::make_unique<SpellInstance>(object(kChest), target(), kBolt);
    }
    TilePoint start() const { return {200, 200, int16_t(object(kChest)->proto()->height / 2)}; }
    TilePoint target() const { return start() + TilePoint{100, 0, 0}; }

    // Steps the particle until it shows or finishes; returns the steps taken.
    static int stepsToShow(EffectParticle* p) {
        int steps = 0;
        do {
            p->update(2);
            steps++;
        } while (p->flags == particleHidden && steps < 50);
        return steps;
    }
    // Steps a shown particle on to its end; returns its age then.
    static uint16_t ageAtEnd(EffectParticle* p) {
        while (p->flags != particleFinished && p->age < 50)
            p->update(2);
        return p->age;
    }
};

TEST_F(ParticleKindTest, EachKindMakesItsCountOfParticles) {
    const struct {
        int16_t kind;
        uint16_t count;
    } cases[] = {{3, 12}, {4, 36}, {5, 24}, {8, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(cast(c.kind)->eList.count, c.count) << "kind " << c.kind;
}

// Even particles fly from the caster to the target, odd ones back, each pair
// half a step later than the one before; their sprite is A at index / 2.
TEST_F(ParticleKindTest, PairsFlyBothWaysAndStartAPairAtATime) {
    SpellDisplayPrototype* display = spellDisplayPrototypes.get(kBolt);
    auto spell = cast(3);
    display->firstSpriteCount = 4;
    ASSERT_EQ(spell->eList.count, 12);
    for (uint16_t i = 0; i < 12; i++) {
        EffectParticle* p = spell->particle(i);
        const bool even = i % 2 == 0;
        SCOPED_TRACE(i);
        // |d| = 100: 11 steps at 9 a step, then the pair's wait.
        EXPECT_EQ(p->origin, even ? start() : target());
        EXPECT_EQ(p->location, p->origin);
        EXPECT_EQ(p->velocity, (TilePoint{int16_t(even ? 9 : -9), 0, 0}));
        EXPECT_EQ(p->lifetime, 11 + i / 2);
        EXPECT_EQ(stepsToShow(p), std::max(1, i / 2));
        EXPECT_EQ(p->flags, 0u);
        EXPECT_EQ(p->location, p->origin + p->velocity);  // moves at its first shown step
        EXPECT_EQ(p->sprite, 100u + (i / 2) % 4);
        EXPECT_EQ(ageAtEnd(p), p->lifetime);  // finished at age == lifetime
    }
}

// A spray: three lanes 5 apart across the line of flight, 27 a step for
// seven steps, waves of 9 a step apart; the middle lane takes sprite A.
TEST_F(ParticleKindTest, ASprayFliesInThreeLanesAndWavesOfNine) {
    auto spell = cast(4);
    ASSERT_EQ(spell->eList.count, 36);
    const int16_t lane[3] = {-5, 0, 5};
    for (uint16_t i = 0; i < 36; i++) {
        EffectParticle* p = spell->particle(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(p->lifetime, 7);
        EXPECT_EQ(p->origin, (start() + TilePoint{0, lane[i % 3], 0}));
        EXPECT_EQ(p->location, p->origin);
        EXPECT_LE(std::abs(p->velocity.u - 27), 1);
        EXPECT_LE(std::abs(p->velocity.v), 1);
        const TilePoint v = p->velocity;
        EXPECT_EQ(stepsToShow(p), i / 9 + 1);
        EXPECT_EQ(p->location, p->origin + v);
        EXPECT_EQ(p->sprite, i % 3 == 1 ? 100u : 200u);
        EXPECT_EQ(ageAtEnd(p), 7 + i / 9 + 1);  // finished once age - wave > lifetime
    }
    // A spray at the caster's own point heads along (1, 1): its lanes lie
    // across that diagonal.
    spellDefinitions[kBolt].effectKind = 4;
    SpellInstance still(object(kChest), start(), kBolt);
    EXPECT_EQ(still.particle(0)->origin, (start() + TilePoint{3, -3, 0}));
    EXPECT_EQ(still.particle(2)->origin, (start() + TilePoint{-3, 3, 0}));
}

// The fans stay at the caster until their wave starts, then spread over a
// cone: 9 lines 8 apart for five steps, or 17 lines 16 apart for seven.
TEST_F(ParticleKindTest, TheFansSpreadTheirLinesOverTheirCone) {
    const struct { int16_t kind, wave, step, life; } cases[] = {{5, 9, 8, 5}, {8, 17, 16, 7}};
    for (const auto& c : cases) {
        auto spell = cast(c.kind);
        ASSERT_EQ(spell->eList.count, 24);
        for (uint16_t i = 0; i < 24; i++) {
            EffectParticle* p = spell->particle(i);
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " particle " << i);
            const int side = (i % c.wave) * c.step - c.wave / 2 * c.step;
            EXPECT_EQ(p->lifetime, c.life);
            EXPECT_EQ(p->location, start());
            EXPECT_LE(std::abs(p->velocity.u - 128 / c.life), 1);
            EXPECT_LE(std::abs(p->velocity.v - side / c.life), 1);
            const TilePoint v = p->velocity;
            EXPECT_EQ(stepsToShow(p), i / c.wave + 1);
            EXPECT_EQ(p->location, start() + v);
            EXPECT_EQ(p->sprite, i / c.wave == 0 ? 100u : 200u);
            EXPECT_EQ(p->height, 0);
            EXPECT_EQ(ageAtEnd(p), c.life + i / c.wave + 1);
        }
    }
}

// A missile pushed under the ground is blocked; what it does then is the
// spell's hit action. It lands on the blocked point whatever it does.
TEST_F(ParticleKindTest, ABlockedMoveBouncesFinishesOrStops) {
    const struct {
        uint8_t action;
        int16_t z;
        TilePoint velocity;
        uint32_t flags;
    } cases[] = {
        {SpellDisplayPrototype::hitBounce, -20, {-10, 0, 0}, particleFinished},
        {SpellDisplayPrototype::hitFinish, -20, {10, 0, 0}, particleFinished},
        {SpellDisplayPrototype::hitStop, -20, {0, 0, 0}, 0},
        {SpellDisplayPrototype::hitNothing, -20, {10, 0, 0}, 0},
        {SpellDisplayPrototype::hitBounce, 20, {10, 0, 0}, 0},  // free in the air
    };
    for (const auto& c : cases) {
        auto spell = cast(2, c.action);
        EffectParticle* p = spell->particle(0);
        p->location = {200, 200, c.z};
        p->velocity = {10, 0, 0};
        p->update(2);
        SCOPED_TRACE(testing::Message() << "action " << int(c.action) << " z " << c.z);
        EXPECT_EQ(p->velocity, c.velocity);
        EXPECT_EQ(p->flags, c.flags);
        EXPECT_EQ(p->location, (TilePoint{210, 200, c.z}));
        if (c.flags == particleFinished) {
            // Finished by the hit only until its next step.
            p->location.z = 20;
            p->update(2);
            EXPECT_EQ(p->flags, 0u);
        }
    }
}

}  // namespace
