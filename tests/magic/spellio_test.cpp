// The active spells in a saved game: a spell saved in flight comes back in
// its phase with its particles and completes; a damaged chunk is refused.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/files/savefile.h"
#include "magic/magicstate.h"
#include "objects/neighbours/magic.h"
#include "tests/magic/spellfixture.h"
#include "tests/support/core/chunkfixture.h"
#include "world/neighbours/magic.h"
#include "world/sprites/sprite.h"

namespace {

// Casts spells in the demo village, saves the active spells to a byte string, and loads them back
// or feeds the loader altered copies. The tests read the saved bytes at fixed offsets: a two-byte
// count, then for a spell 36 bytes followed by 72 for each of its particles. Loading through the
// fixture clears the active list first, so a pointer to a spell or particle taken before a load
// must not be used after it. Casting, stepping and loading all work on the one global list of
// active spells.
class SavedSpellTest : public SpellTest {
protected:
    // A flame burst of the beast at a place, stepped `steps` world steps.
    SpellInstance* burst(int steps) {
        // The beast stands 100 units short of the target, so the missile is still on its way after
        // a few steps.
        moveTo(kBeast, {500, 300, 0});
        moveTo(kVillager, kPlace);  // the one object the burst reaches
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
        // method that returns one.
        EXPECT_TRUE(performSpellAtLocation(kBeast, {kPlace, kVillage}, kFlameBurst));
        for (int i = 0; i < steps; i++)
            worldStep();
        return activeSpells.get(0);
    }
    std::string saved() const { return io.written(saveActiveSpells); }
    // Clears the list before reading, so what is found afterwards came from the bytes and not from
    // the spell that was saved.
    void load(const std::string& bytes) {
        cleanupActiveSpells();
        io.read(chunkId("SPEL"), bytes, loadActiveSpells);
    }
    // Joins two bytes, low one first: FF 1F gives 0x1FFF. Without the casts to uint8_t a char of
    // 0x80 or more could be sign-extended and spoil the high byte.
    static uint16_t word(const std::string& b, size_t at) {
        return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
    }

    static constexpr TilePoint kPlace = {600, 300, 0};
    static constexpr size_t kSpell = 2;  // where the first spell's record starts
    // The sprite of the spell's first particle, whose record follows the
    // spell's 36 bytes.
    static constexpr size_t kSprite = kSpell + 36 + 64;
    ChunkFixture io;
};

TEST_F(SavedSpellTest, NoSpellIsACountOfZero) {
    // The length is given because a plain "\0" literal would convert to an empty string.
    EXPECT_EQ(saved(), std::string(2, '\0'));
    load(std::string(2, '\0'));
    EXPECT_EQ(activeSpells.count, 0);
}

TEST_F(SavedSpellTest, ASpellInFlightComesBackInItsPhaseAndCompletes) {
    int& count = countEffects(kFlameBurst);
    SpellInstance* before = burst(3);
    ASSERT_EQ(before->phase, 0);
    const std::string bytes = saved();
    // 110 bytes: the first phase has one particle, the missile.
    ASSERT_EQ(bytes.size(), 2u + 36 + 72 * 1);
    EXPECT_EQ(word(bytes, 0), 1);
    EXPECT_EQ(word(bytes, kSpell + 4), 6);  // the first stage: effect kind 6
    EXPECT_EQ(uint8_t(bytes[kSpell + 6]), kFlameBurst);
    EXPECT_EQ(word(bytes, kSpell + 7), kBeast);
    EXPECT_EQ(word(bytes, kSpell + 9), SpellTarget::spellTargetLocation);
    EXPECT_EQ(word(bytes, kSpell + 11), kPlace.u);
    EXPECT_EQ(word(bytes, kSpell + 17), 0);       // no object
    EXPECT_EQ(word(bytes, kSpell + 19), 0x1FFF);  // no TAG
    EXPECT_EQ(word(bytes, kSpell + 21), kVillage);
    EXPECT_EQ(word(bytes, kSpell + 23), 3);  // age
    EXPECT_EQ(uint8_t(bytes[kSpell + 27]), kFlameBurst);
    EXPECT_EQ(word(bytes, kSpell + 34), 1);
    // A copy, since the load below clears the list that holds the original.
    const EffectParticle missile = *before->particle(0);

    load(bytes);
    ASSERT_EQ(activeSpells.count, 1);
    SpellInstance* after = activeSpells.get(0);
    EXPECT_EQ(after->age, 3);
    EXPECT_EQ(after->effectDelay, 8);
    EXPECT_EQ(after->phase, 0);
    EXPECT_EQ(after->effect, effectDisplayPrototypes.get(6));
    EXPECT_EQ(after->dProto, spellDisplayPrototypes.get(kFlameBurst));
    EXPECT_EQ(after->target.loc, kPlace);
    EXPECT_EQ(after->particle(0)->location, missile.location);
    EXPECT_EQ(after->particle(0)->velocity, missile.velocity);
    EXPECT_EQ(after->particle(0)->stepCount, missile.stepCount);
    // The link back to the spell must be set anew by the loader, as the spell now lives in a new
    // instance.
    EXPECT_EQ(after->particle(0)->spell, after);
    // Saving again must give the same bytes, which also covers the saved fields not compared one
    // by one above.
    EXPECT_EQ(saved(), bytes);

    // On to the burst: saved in its second phase, it loads there.
    count = 0;
    // The count is tested first, so a spell that ends too early leaves the loop and fails the
    // assertion below instead of being looked up in an empty list.
    while (activeSpells.count == 1 && activeSpells.get(0)->phase == 0)
        worldStep();
    ASSERT_EQ(activeSpells.count, 1);
    const std::string burst = saved();
    EXPECT_EQ(bytes.size(), 2u + 36 + 72);
    // 1766 bytes: the second phase has 24 particles.
    EXPECT_EQ(burst.size(), 2u + 36 + 72 * 24);
    // The kind of the first stage is still saved in the second phase. The phase number, at offset
    // 32, tells the loader how many links to follow from there, here one.
    EXPECT_EQ(word(burst, kSpell + 4), 6);
    EXPECT_EQ(word(burst, kSpell + 32), 1);
    load(burst);
    after = activeSpells.get(0);
    EXPECT_EQ(after->phase, 1);
    EXPECT_EQ(after->effect, effectDisplayPrototypes.get(6)->next.get());
    EXPECT_EQ(saved(), burst);
    // It completes, having acted once at its delay.
    for (int i = 0; i < 100 && activeSpells.count > 0; i++)
        worldStep();
    EXPECT_EQ(activeSpells.count, 0);
    // Counted from before the phase changed, so the effects are neither lost nor repeated by the
    // save and load in between.
    EXPECT_EQ(count, 1);
}

// Every field of a particle at its own place in the 72-byte record, each
// given a value no other field has.
TEST_F(SavedSpellTest, EachParticleFieldHasItsPlaceInItsRecord) {
    // A reference into the active spell, so the values set here are the ones saved.
    EffectParticle& p = *burst(3)->particle(0);
    p.flags = 0x01020304;
    p.drawPoint = {0x0506, 0x0708};
    p.drawRect = {0x090A, 0x0B0C, 0x0D0E, 0x0F10};
    p.index = 0x1112;
    p.screenPoint = {0x1314, 0x1516};
    p.origin = {0x1718, 0x191A, 0x1B1C};
    p.targetPoint = {0x1D1E, 0x1F20, 0x2122};
    p.location = {0x2324, 0x2526, 0x2728};
    p.velocity = {0x292A, 0x2B2C, 0x2D2E};
    p.auxVector = {0x2F30, 0x3132, 0x3334};
    p.lifetime = 0x3536;
    p.age = 0x3738;
    p.height = 0x39;
    p.halfWidth = 0x3A;
    p.stepCount = 0x3B3C3D3E;
    p.sprite = 0x3F40;
    p.timeAccumulator = 0x41424344;
    const std::string bytes = saved();
    ASSERT_EQ(bytes.size(), kSpell + 36 + 72);
    const size_t at = kSpell + 36;
    // The record as 36 words. A 32-bit field has its low word first, so flags 0x01020304 gives
    // 0x0304, 0x0102. The height and half width fill a word each with a zero high byte, and the
    // word at offset 66, after the sprite, is zero.
    const uint16_t words[] = {0x0304, 0x0102, 0x0506, 0x0708, 0x090A, 0x0B0C, 0x0D0E, 0x0F10,
                              0x1112, 0x1314, 0x1516, 0x1718, 0x191A, 0x1B1C, 0x1D1E, 0x1F20,
                              0x2122, 0x2324, 0x2526, 0x2728, 0x292A, 0x2B2C, 0x2D2E, 0x2F30,
                              0x3132, 0x3334, 0x3536, 0x3738, 0x0039, 0x003A, 0x3D3E, 0x3B3C,
                              0x3F40, 0x0000, 0x4344, 0x4142};
    for (size_t i = 0; i < std::size(words); i++)
        EXPECT_EQ(word(bytes, at + 2 * i), words[i]) << "offset " << 2 * i;
}

TEST_F(SavedSpellTest, ASpellAtAnActorFollowsItAgain) {
    ASSERT_TRUE(performSpellAtObject(kBeast, kTamrel, kBolt));
    const std::string bytes = saved();
    EXPECT_EQ(word(bytes, kSpell + 9), SpellTarget::spellTargetObject);
    EXPECT_EQ(word(bytes, kSpell + 17), kTamrel);
    load(bytes);
    // The target moves after the load. A target that had kept the point from the save would not
    // give u 300.
    moveTo(kTamrel, {300, 300, 0});
    EXPECT_EQ(activeSpells.get(0)->target.getPoint().u, 300);
}

// No game lives that long, but a damaged one may say so: the age stays at
// the largest value, and the delay it reached is not reached again.
TEST_F(SavedSpellTest, AnAgeSavedAtTheLargestValueStaysThere) {
    int& count = countEffects(kBolt);
    ASSERT_TRUE(performSpellAtObject(kBeast, kTamrel, kBolt));
    std::string bytes = saved();
    // 0x7FFFFFFF, low byte first.
    const std::string largest = "\xFF\xFF\xFF\x7F";
    bytes.replace(kSpell, 4, largest);       // effect delay
    bytes.replace(kSpell + 23, 4, largest);  // age
    load(bytes);
    count = 0;
    SpellInstance* spell = activeSpells.get(0);
    // One more added to this age would overflow a signed integer. Delay and age are also equal
    // from the start, so a comparison made without care would apply the effects on every update.
    for (int i = 0; i < 3; i++)
        spell->update(1);
    EXPECT_EQ(spell->age, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(count, 0);
}

TEST_F(SavedSpellTest, ADamagedChunkIsRefusedAndLeavesNoSpell) {
    burst(9);  // in its second phase, 24 particles
    const std::string good = saved();
    // Writes two bytes even where the field has one, so a change at offset 27 also clears offset
    // 28, and one at offset 6 clears the low byte of the caster.
    auto with = [&](size_t at, uint16_t value) {
        std::string b = good;
        b[at] = char(value & 0xFF);
        b[at + 1] = char(value >> 8);
        return b;
    };
    // Nine whole records behind a count of nine, so the number of spells is what is wrong and not
    // the length.
    std::string nine = good;
    for (int i = 0; i < 8; i++)
        nine += good.substr(2);
    nine[0] = 9;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"nine spells", nine},
        {"a count beyond its records", with(0, 2)},
        {"a spell number past the table", with(kSpell + 27, 112)},
        {"a negative spell number", with(kSpell + 27, 0xF0)},
        {"a phase beyond the chain", with(kSpell + 32, 2)},
        {"a negative phase", with(kSpell + 32, 0xFFFF)},
        {"a first stage past the kinds", with(kSpell + 4, 14)},
        {"a display past the list", with(kSpell + 6, 6)},
        {"a node count past the phase's", with(kSpell + 34, 25)},
        {"more than a hundred particles", with(kSpell + 34, 101)},
        {"a caster that is no object", with(kSpell + 7, 0xEFFF)},
        {"a world that is no world", with(kSpell + 21, kTamrel)},
        {"a target of no kind", with(kSpell + 9, 5)},
        {"a target object that is none", with(kSpell + 17, 0xEFFF)},
        {"a TAG that is none", with(kSpell + 19, 0x1FFE)},
        {"a particle's sprite past the set", with(kSprite, uint16_t(spellSpriteSet().count()))},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte left over", good + '\0'},
    };
    // The list is emptied before each read, so a count of zero afterwards shows that the refused
    // chunk left nothing of its own.
    for (const auto& c : cases) {
        cleanupActiveSpells();
        EXPECT_THROW(io.read(chunkId("SPEL"), c.bytes, loadActiveSpells), SaveGameReadError)
            << c.what;
        EXPECT_EQ(activeSpells.count, 0) << c.what;
    }
    // The unchanged bytes still load, so the refusals came from the changes and did not spoil
    // later loads.
    load(good);
    EXPECT_EQ(activeSpells.count, 1);
}

}  // namespace
