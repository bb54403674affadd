/*
 * Checks how enchantments and protections become icons in the bar of the control panel. An
 * enchantment word or a thing's protection bits choose a slot, the slots of a brother are gathered
 * into an EnchantmentSlots array, and the indicator draws and names the slots that aren't empty.
 * The first tests check the choice of slots without a game. The others enchant Tamrel in the demo
 * game, where he is the centre brother, and follow the slots on to redraws, hover texts and
 * pixels.
 */
#include "screens/panel/enchantindicator.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "magic/enchant.h"
#include "objects/grabinfo.h"
#include "objects/prototypes/protos.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/display/display.h"

namespace {

// A slot number, not an enchantment's index: the slot that the ring's own enchantment fills.
constexpr int kBattleFever = 16;

// Packs the kind into the top three bits, the index into the next five and the amount, raised by
// 128, into the low byte. So word(1, 1, 3) is 0x2183 and word(1, 1, -3) is 0x217D. The amount must
// lie between -128 and 127, or it spills into the index.
uint16_t word(int kind, int index, int amount) {
    return uint16_t(kind << 13 | index << 8 | (amount + 128));
}

TEST(EnchantmentSlotTest, EachEnchantmentWordShowsInTheSlotOfItsKindIndexAndSign) {
    struct Case {
        int kind, index, amount;
        int slot;
    };
    // A slot of -1 means that nothing is shown. In kind 1 the sign chooses the icon, and 0 goes
    // with the negative amounts: index 1 gives 12 for 3 but 5 for 0 and -3. In kind 2 the indexes
    // 1 to 10 lie at 25 plus the index, while 12 takes slot 36 as 11 has none. In kind 3 the
    // indexes 4 to 10 lie at 33 plus the index.
    const Case cases[] = {
        {1, 1, 3, 12},  {1, 1, -3, 5},  {1, 1, 0, 5},   {1, 3, 1, 12},  {1, 7, 2, 14},
        {1, 7, -1, 5},  {1, 8, -5, 16}, {1, 2, 3, -1},  {1, 9, 3, -1},  {2, 0, 1, -1},
        {2, 1, 1, 26},  {2, 4, 1, 29},  {2, 10, 1, 35}, {2, 11, 1, -1}, {2, 12, 1, 36},
        {3, 1, 0, 20},  {3, 2, 0, 20},  {3, 3, 0, -1},  {3, 4, 0, 37},  {3, 10, 0, 43},
        {3, 11, 0, -1}, {3, 12, 0, -1}, {4, 2, 0, 9},   {4, 3, 0, 25},  {4, 9, 0, 7},
        {4, 11, 0, 4},  {4, 12, 0, 8},  {4, 13, 0, 3},  {4, 14, 0, 3},  {4, 15, 0, -1},
        {4, 16, 0, 2},  {4, 18, 0, 0},  {4, 19, 0, 21}, {4, 20, 0, 1},  {4, 22, 0, 18},
        {4, 23, 0, 22}, {4, 24, 0, -1}, {4, 31, 0, -1}, {0, 1, 3, -1},  {5, 1, 3, -1},
        {6, 18, 0, -1}, {7, 2, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(enchantmentSlot(word(c.kind, c.index, c.amount)), c.slot)
            << c.kind << "/" << c.index << "/" << c.amount;
}

TEST(EnchantmentSlotTest, AThingsImmunityToAMagicalDamageHidesItsResistanceToIt) {
    struct Case {
        uint16_t resistances, immunities;
        std::vector<int> slots;
    };
    // Bit n takes the slot that index n has in kind 2 for a resistance and in kind 3 for an
    // immunity, so bit 5 gives 30 or 38. Immunities outside bits 4 to 10 fall back on the
    // resistance's slot: bit 1 gives 26 and bit 12 gives 36. The bits of the last row have no
    // icon.
    const Case cases[] = {
        {0, 1 << 5, {38}},       // immune to acid
        {1 << 5, 0, {30}},       // resists acid
        {1 << 5, 1 << 5, {38}},  //
        {0, 1 << 1, {26}},       // immune to impact: shown as resisting it
        {1 << 2 | 1 << 3, 1 << 12, {27, 28, 36}},
        {1 << 4, 1 << 10, {29, 43}},  // the ends of the magical run
        {1 << 0 | 1 << 11 | 1 << 13 | 1 << 15, 1 << 0 | 1 << 11, {}},
    };
    for (const Case& c : cases) {
        EnchantmentSlots slots = {};
        markProtections(slots, c.resistances, c.immunities);
        EnchantmentSlots expected = {};
        for (int slot : c.slots)
            expected[size_t(slot)] = kShownAlone;
        // Whole arrays are compared, so a slot filled by mistake fails as well as one left empty.
        EXPECT_EQ(slots, expected) << c.resistances << "/" << c.immunities;
    }
}

// An indicator that counts how often it asks to be drawn again.
class CountingIndicator : public EnchantmentIndicator {
public:
    using EnchantmentIndicator::EnchantmentIndicator;
    // Counts in place of the base class's own request, so the tests see each call without anything
    // being drawn.
    void invalidate() override { ++invalidations; }
    int invalidations = 0;
};

class EnchantmentIndicatorTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        // The list hangs on the main window, so it is made after the base class's set-up and
        // deleted before its tear-down.
        list = new gPanelList(*mainWindow);
        indicator = new CountingIndicator(*list);
    }
    void TearDown() override {
        delete list;
        DemoGameTest::TearDown();
    }

    // A failed ASSERT leaves only this helper; the test that called it runs on.
    static void wearRing() { ASSERT_TRUE(object(kRing)->proto()->use(kRing, kTamrel)); }
    std::string hover(int16_t x) {
        // The marker tells "no icon here", where the text stays untouched, from a text that was
        // set or cleared.
        mouseInfo.setText("before");
        PanelInput input = {};
        input.localPos = {x, 9};
        input.flags = PanelInput::inside;
        indicator->pointerMove(input);
        return mouseInfo.text;
    }

    gPanelList* list = nullptr;
    CountingIndicator* indicator = nullptr;
};

TEST_F(EnchantmentIndicatorTest, TheCentreBrothersEnchantmentsAndUsedThingsFillTheSlots) {
    object(kRing)->proto()->immunities = 1 << 9;
    // Bit 9 is in both masks, so once the ring is worn the immunity's slot 42 must hide the
    // resistance, while bit 7 gives slot 32.
    object(kRing)->proto()->resistances = 1 << 9 | 1 << 7;
    EnchantmentSlots expected = {};
    EXPECT_EQ(enchantmentSlotsOf(actor(kTamrel)), expected);  // the ring is carried, not worn

    ASSERT_NE(makeEnchantment(kTamrel, word(4, 18, 0), 12), Nothing);
    ASSERT_NE(makeEnchantment(kTamrel, word(1, 1, 3), kPermanentEnchantment), Nothing);
    ASSERT_NE(makeEnchantment(kTamrel, word(4, 19, 0), 3), Nothing);
    ASSERT_NE(makeEnchantment(kTamrel, word(6, 1, 0), 3), Nothing);  // shows nothing
    // A slot holds the time left of a passing enchantment, here 12 and 3, but kShownAlone for a
    // permanent one, which has no time to show.
    expected[0] = 12;
    expected[12] = kShownAlone;
    expected[21] = 3;
    EXPECT_EQ(enchantmentSlotsOf(actor(kTamrel)), expected);

    wearRing();
    expected[kBattleFever] = kShownAlone;  // the ring's own enchantment
    expected[42] = kShownAlone;            // immune to poison
    expected[32] = kShownAlone;            // resists cold
    EXPECT_EQ(enchantmentSlotsOf(actor(kTamrel)), expected);
}

TEST_F(EnchantmentIndicatorTest, TheBarIsDrawnAgainOnlyWhenItsSlotsChanged) {
    indicator->update(0);
    EXPECT_EQ(indicator->invalidations, 0);  // nothing to show, as at the start
    makeEnchantment(kTamrel, word(4, 18, 0), 12);
    EXPECT_EQ(indicator->invalidations, 1);  // the evaluation asks for the centre brother
    indicator->update(0);
    EXPECT_EQ(indicator->invalidations, 1);
    EXPECT_EQ(indicator->slots()[0], 12);
    // The slots change from Tamrel's to Osgarth's empty ones, so clearing the bar counts as a
    // change too. The call after it goes back to the centre brother and fills slot 0 again.
    indicator->update(1);  // Osgarth shows nothing
    EXPECT_EQ(indicator->invalidations, 2);
    updateEnchantmentIndicator();
    EXPECT_EQ(indicator->invalidations, 3);
    EXPECT_EQ(indicator->slots()[0], 12);
}

// The demo's icons are 14 pixels wide, packed from x 620 leftwards with two
// pixels between them: Invisible (slot 0) at 604, Surestrike at 588, the
// ring's Battle Fever at 572.
TEST_F(EnchantmentIndicatorTest, ThePointerNamesTheIconUnderItWithWhatIsLeftOfIt) {
    makeEnchantment(kTamrel, word(4, 18, 0), 12);
    makeEnchantment(kTamrel, word(1, 1, 3), kPermanentEnchantment);
    wearRing();
    struct Case {
        int16_t x;
        const char* text;
    };
    // An icon's area reaches up to the start of its right-hand neighbour, gap included, and the
    // first one's to the end of the bar: 629 still names Invisible, 603 already Surestrike. Left
    // of the last icon, at 571, the text isn't touched. The time left is added only where there is
    // one.
    const Case cases[] = {
        {629, "Invisible : 12"}, {604, "Invisible : 12"}, {603, "Surestrike"}, {588, "Surestrike"},
        {587, "Battle Fever"},   {572, "Battle Fever"},   {571, "before"},     {0, "before"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hover(c.x), c.text) << c.x;
    EXPECT_TRUE(indicator->isMousePoll());

    PanelInput leaving = {};
    leaving.flags = PanelInput::leaving;
    indicator->pointerMove(leaving);
    EXPECT_STREQ(mouseInfo.text, "");
}

TEST_F(EnchantmentIndicatorTest, TheIconsArePackedLeftwardsFromTheBarsRightEnd) {
    makeEnchantment(kTamrel, word(4, 18, 0), 12);
    makeEnchantment(kTamrel, word(2, 4, 1), 30);
    gDrawPort port;
    ASSERT_EQ(port.allocMap(EnchantmentIndicator::kExtent.width, 20), 0);
    port.setColor(0);
    port.clear();
    indicator->drawClipped(port, {0, 0}, EnchantmentIndicator::kExtent);
    // Counts the pixels in a column that differ from the cleared background, colour 0.
    auto column = [&port](int16_t x) {
        int painted = 0;
        for (int16_t y = 0; y < 20; ++y)
            painted += port.getPixel(x, y) != 0;
        return painted;
    };
    // Both columns lie in the middle of an icon: 611 within 604 to 617, 595 within 588 to 601.
    EXPECT_GT(column(611), 0);  // Invisible
    EXPECT_GT(column(595), 0);  // resisting fire
    // 618 and 619 lie right of the first icon, 602 and 603 between the two, and 580 where a third
    // would stand.
    for (int16_t x : {int16_t(618), int16_t(619), int16_t(602), int16_t(603), int16_t(580)})
        EXPECT_EQ(column(x), 0) << x;
    EXPECT_EQ(port.getPixel(611, 0), 0);  // icons start a row down
}

}  // namespace
