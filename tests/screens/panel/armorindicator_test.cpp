/*
 * Checks an armour indicator of the control panel from two sides: values set by hand must give the
 * right figures and hover text, and a brother's worn armour must reach the indicator in his block.
 * The first test sends pointer events straight to the callback and reads its text back from the
 * shared mouseInfo. The second goes through updateArmorDisplay, which finds the block from the
 * brother's object ID.
 */
#include "screens/panel/armorindicator.h"

#include <gtest/gtest.h>

#include <string>

#include "objects/grabinfo.h"
#include "screens/panel/controlpanel.h"
#include "tests/screens/panel/panelgame.h"

namespace {

using ArmorIndicatorTest = PanelGameTest;

// With absorb and defence both 0 the divisor does not count, so {0, 3, 0} still shows dashes. A
// divisor of 1 stays out of the top figure: {3, 1, 2} gives "3", {3, 2, 2} gives "3/2".
TEST_F(ArmorIndicatorTest, TheFiguresAndTheHoverTextSpellTheArmourOut) {
    const struct {
        uint8_t absorb, reduce, defence;
        const char *top, *bottom, *hover;
    } cases[] = {
        {0, 1, 0, "-", "-", "No Armor Worn"},
        {0, 3, 0, "-", "-", "No Armor Worn"},
        {3, 1, 2, "3", "2", "Absorb:3, Reduce:/1, Defense:+2"},
        {3, 2, 2, "3/2", "2", "Absorb:3, Reduce:/2, Defense:+2"},
        {0, 1, 4, "0", "4", "Absorb:0, Reduce:/1, Defense:+4"},
    };
    ArmorIndicator& armor = *brotherBlocks[0].armor;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hover);
        armor.setValues({c.absorb, c.reduce, c.defence});
        char top[16], bottom[16];
        armorFigures(armor, top, bottom, sizeof top);
        EXPECT_STREQ(top, c.top);
        EXPECT_STREQ(bottom, c.bottom);
        gEvent enter = {&armor, eventMove, {0, 0}, 1, armor.window};
        armorIndicatorCallback(enter);
        EXPECT_STREQ(mouseInfo.text, c.hover);
        gEvent leave = {&armor, eventMove, {0, 0}, 2, armor.window};
        armorIndicatorCallback(leave);
        EXPECT_STREQ(mouseInfo.text, "");
    }
}

TEST_F(ArmorIndicatorTest, EachBlockTakesItsBrothersArmourAndADeadOnesIsGhosted) {
    ArmorAttributes worn;
    brother(1)->totalArmorAttributes(worn);
    // Filled with 9s first, so that stale values can't pass for the brother's own.
    brotherBlocks[1].armor->setValues({9, 9, 9});
    updateArmorDisplay(brother(1)->thisID());
    EXPECT_EQ(brotherBlocks[1].armor->absorb, worn.absorption);
    EXPECT_EQ(brotherBlocks[1].armor->reduce, worn.divisor);
    EXPECT_EQ(brotherBlocks[1].armor->defence, worn.defenseBonus);
    EXPECT_FALSE(brotherBlocks[1].armor->isGhosted());

    brother(1)->effStats.vitality = 0;
    updateArmorDisplay(brother(1)->thisID());
    EXPECT_TRUE(brotherBlocks[1].armor->isGhosted());
}

}  // namespace
