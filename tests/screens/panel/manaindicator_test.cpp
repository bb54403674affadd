#include "screens/panel/manaindicator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/party/player.h"
#include "core/panels/gevent.h"
#include "objects/grabinfo.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/display/display.h"

namespace {

constexpr int kRed = 0, kOrange = 1, kYellow = 2, kGreen = 3, kBlue = 4, kPurple = 5;

// Tamrel, the centre brother, and an indicator on a list of the main
// window drawn into a picture of its own size.
class ManaIndicatorTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        list = new gPanelList(*mainWindow);
        indicator = new ManaIndicator(*list);
    }
    void TearDown() override {
        delete list;
        DemoGameTest::TearDown();
    }

    static void setMana(int colour, int16_t current, int16_t base) {
        actor(kTamrel)->effStats.mana[colour] = current;
        getPlayerActorAddress(0)->baseStats.mana[colour] = base;
    }
    // The picture drawn into a port cleared to 0, asked for in `clip`.
    std::vector<uint8_t> render(const Rect16& clip = ManaIndicator::kExtent) {
        gDrawPort port;
        EXPECT_EQ(port.allocMap(ManaIndicator::kExtent.width, ManaIndicator::kExtent.height), 0);
        std::fill_n(port.map->data, port.map->bytes(), uint8_t(0));
        indicator->drawClipped(port, {ManaIndicator::kExtent.x, ManaIndicator::kExtent.y}, clip);
        return {port.map->data, port.map->data + port.map->bytes()};
    }
    static uint8_t at(const std::vector<uint8_t>& picture, int x, int y) {
        return picture[size_t(y) * size_t(ManaIndicator::kExtent.width) + size_t(x)];
    }
    // Whether a pixel shows a bright level (10 or above) of the colour.
    static bool glowsIn(int colour, uint8_t pixel) {
        const GlowTable& table = manaGlowTables[colour];
        return std::find(table.begin() + 10, table.end(), pixel) != table.end();
    }
    std::string hover(int16_t x, int16_t y, int32_t value = 0) {
        gEvent event{indicator, eventMove, {x, y}, value, indicator->window};
        manaIndicatorCallback(event);
        return mouseInfo.text;
    }

    gPanelList* list = nullptr;
    ManaIndicator* indicator = nullptr;
};

TEST_F(ManaIndicatorTest, TheFirstDrawingComposesAllAndAnUnchangedOneRepeatsTheKeptPicture) {
    EXPECT_TRUE(indicator->needsRedraw());
    const std::vector<uint8_t> first = render();
    EXPECT_EQ(indicator->placedColours(), 6);
    EXPECT_FALSE(indicator->needsRedraw());
    EXPECT_EQ(render(), first);
    EXPECT_EQ(indicator->placedColours(), 0);
}

// A changed picture is drawn even where the clip does not reach; an
// unchanged one only where the clip asks for it.
TEST_F(ManaIndicatorTest, AChangedPictureIsDrawnWhateverTheClip) {
    constexpr Rect16 kElsewhere = {0, 0, 20, 20};
    const std::vector<uint8_t> changed = render(kElsewhere);
    EXPECT_EQ(indicator->placedColours(), 6);
    EXPECT_EQ(render(), changed);
    setMana(kBlue, 37, 91);
    EXPECT_NE(render(kElsewhere), changed);
    EXPECT_EQ(indicator->placedColours(), 2);
    const std::vector<uint8_t> unchanged = render(kElsewhere);
    EXPECT_TRUE(std::all_of(unchanged.begin(), unchanged.end(), [](uint8_t p) { return p == 0; }));
}

TEST_F(ManaIndicatorTest, AChangeOfCurrentOrBaseManaPlacesTheColoursFromTheFirstChangedOneOn) {
    render();
    struct Case {
        int colour;
        int16_t current, base;
        int placed;
    };
    const Case cases[] = {
        {kPurple, 0, 33, 1},
        {kRed, 21, 0, 6},
        {kGreen, 77, 0, 3},
        {kGreen, 77, 41, 3},
    };
    for (const Case& c : cases) {
        setMana(c.colour, c.current, c.base);
        EXPECT_TRUE(indicator->needsRedraw()) << c.colour;
        render();
        EXPECT_EQ(indicator->placedColours(), c.placed) << c.colour;
        EXPECT_FALSE(indicator->needsRedraw()) << c.colour;
    }
}

// Full red sits on its well; blue at half way; each star glows in its own
// colour, and the frame lies over the corners.
TEST_F(ManaIndicatorTest, TheStarsGlowInTheirColoursWhereTheirValuesPutThem) {
    setMana(kRed, 200, 200);
    setMana(kOrange, 60, 120);
    setMana(kYellow, 120, 150);
    setMana(kGreen, 30, 200);
    setMana(kBlue, 100, 140);
    setMana(kPurple, 172, 180);
    const std::vector<uint8_t> picture = render();
    EXPECT_TRUE(glowsIn(kRed, at(picture, 25, 35)));
    EXPECT_TRUE(glowsIn(kBlue, at(picture, 77, 96)));
    EXPECT_TRUE(glowsIn(kPurple, at(picture, 123, 91)));
    // Green's star is small and near the centre; its full ring circles its
    // well, not its middle.
    EXPECT_FALSE(glowsIn(kGreen, at(picture, 25, 96)));
    EXPECT_TRUE(glowsIn(kGreen, at(picture, 7, 96)));
    EXPECT_NE(at(picture, 0, 0), 0);
}

TEST_F(ManaIndicatorTest, ThePointerNamesTheColourOfItsBlockWithCurrentAndBaseMana) {
    setMana(kRed, 12, 40);
    setMana(kOrange, 0, 7);
    setMana(kBlue, 200, 200);
    setMana(kPurple, 3, 9);
    struct Case {
        int16_t x, y;  // in the indicator, at 475, 315 on the screen
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "Red Mana: 12/40"},
        {49, 66, "Red Mana: 12/40"},
        {50, 0, "Orange Mana: 0/7"},
        {50, 67, "Blue Mana: 200/200"},
        {149, 133, "Purple Mana: 3/9"},
        {150, 10, ""},
        {10, 134, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hover(c.x, c.y), c.text) << c.x << "," << c.y;
    hover(0, 0);
    EXPECT_EQ(hover(0, 0, 2), "");
}

}  // namespace
