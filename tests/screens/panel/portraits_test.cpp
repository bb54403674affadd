/*
 * Checks how a brother's vitality, effect bits and aggression become a portrait face and a line of
 * words. The tests write the actor's fields directly, then call recalcPortraitType, which carries
 * a changed state to the portrait; the text functions work from the fields without that call.
 * Separate tests cover cut-off text, the reach of a held object and a state number beyond the
 * faces.
 */
#include "screens/panel/portraits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/panels/controls/compbutton.h"
#include "objects/grabinfo.h"
#include "screens/panel/controlpanel.h"
#include "tests/screens/panel/panelgame.h"

namespace {

using PortraitTest = PanelGameTest;

constexpr uint32_t kAsleep = 0x400, kParalysed = 0x800, kAfraid = 0x1000, kDiseased = 0x2000,
                   kPoisoned = 0x4000, kBlind = 0x8000;

// Osgarth's base vitality in the demo world is 30: a third is 10, two
// thirds 20.
TEST_F(PortraitTest, EachConditionShowsItsFaceAndItsWords) {
    ASSERT_EQ(getPlayerActorAddress(1)->baseStats.vitality, 30);
    // Order matters where conditions meet: death hides sleep and poison, sleep outranks anger, and
    // a bad wound decides the face although Paralysed comes first in the words. Poisoned hides
    // Diseased, and Blind hides fear.
    const struct {
        int16_t vitality;
        uint32_t effects;
        bool aggressive;
        int16_t face;
        const char* words;
    } cases[] = {
        {0, kAsleep | kPoisoned, true, 7, "Dead"},
        {-3, 0, false, 7, "Dead"},
        {30, kAsleep, true, 6, "Asleep"},
        {10, 0, false, 5, "Badly Wounded"},
        {11, kPoisoned, false, 4, "Hurt, Poisoned"},
        {30, kDiseased, false, 4, "Diseased"},
        {19, 0, false, 3, "Hurt"},
        {20, 0, false, 0, "Normal"},
        {20, kParalysed, false, 2, "Paralysed"},
        {30, kAfraid | kBlind, false, 2, "Blind"},
        {30, 0, true, 1, "Angry"},
        {10, kParalysed | kPoisoned | kDiseased, false, 5, "Paralysed, Badly Wounded, Poisoned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        brother(1)->effStats.vitality = c.vitality;
        brother(1)->enchantmentFlags = c.effects;
        getPlayerActorAddress(1)->flags = c.aggressive ? playerAggressive : 0;
        recalcPortraitType(1);
        EXPECT_EQ(brotherBlocks[1].portrait->getImage(), brotherFaces(1)[c.face]);
        char text[60];
        getBrotherStateText(text, sizeof text, 1);
        EXPECT_STREQ(text, c.words);
    }
}

TEST_F(PortraitTest, TheStateLineNamesTheBrotherAndFitsItsBuffer) {
    char line[80];
    getBrotherStateLine(line, sizeof line, 1);
    EXPECT_STREQ(line, "Osgarth is:  Normal");
    getBrotherStateLine(line, sizeof line, 2);
    EXPECT_STREQ(line, "Fenwic is:  Normal");

    brother(0)->effStats.vitality = 1;
    brother(0)->enchantmentFlags = kAsleep | kPoisoned;
    const std::string full = "Asleep, Badly Wounded, Poisoned";
    // The size counts the terminator: 1 leaves an empty string, 7 gives "Asleep", and 9 ends in
    // the blank after the comma.
    for (size_t size : {size_t(1), size_t(7), size_t(8), size_t(9), full.size(), full.size() + 1}) {
        char text[60];
        // The fill leaves no stray zero, so the terminator has to come from the call.
        std::memset(text, 'x', sizeof text);
        getBrotherStateText(text, size, 0);
        EXPECT_EQ(std::string(text), full.substr(0, size - 1)) << size;
    }
}

// The reach of a held object: max(|du|, |dv|) + min(|du|, |dv|) / 2 up to 96.
TEST_F(PortraitTest, AHeldObjectReachesABrotherWithin96) {
    // Half the smaller distance is truncated: 33 adds 16 to 80 and makes 96, still in reach, while
    // 34 adds 17 and makes 97.
    const struct {
        int32_t du, dv;
        bool reaches;
    } cases[] = {{96, 0, true}, {0, -97, false}, {-80, 32, true}, {80, 33, true}, {80, 34, false}};
    for (const auto& c : cases)
        EXPECT_EQ(withinPortraitReach(c.du, c.dv), c.reaches) << c.du << "," << c.dv;
}

// Only a change of state reaches the panel: a recount to the same state
// leaves the portrait as it stands.
TEST_F(PortraitTest, AnUnchangedStateLeavesThePortraitAlone) {
    recalcPortraitType(1);
    // The planted 6 differs from the real state, so it survives only if the recount writes
    // nothing.
    portraitSet->states[1] = 6;
    recalcPortraitType(1);
    EXPECT_EQ(portraitSet->states[1], 6);
    brother(1)->effStats.vitality = 0;
    recalcPortraitType(1);
    EXPECT_EQ(portraitSet->states[1], 7);
}

TEST_F(PortraitTest, ThePortraitSetShowsAViewsStateWithinItsFaces) {
    // A state past the last face, 7, is shown as 7, but a view index of 4 throws.
    portraitSet->states[2] = 200;
    portraitSet->update(2);
    EXPECT_EQ(brotherBlocks[2].portrait->state, 7);
    EXPECT_THROW(portraitSet->update(4), EngineError);
}

}  // namespace
