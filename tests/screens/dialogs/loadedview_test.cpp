// A game loaded in play is shown alike whatever the game before it showed:
// the map view stands at once on the view centre actor in his world, and
// its first picture is the one a load at the program's start draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/services/display.h"
#include "core/time/gameclock.h"
#include "game/saveload.h"
#include "screens/dialogs/optionsdialog.h"
#include "tests/support/demo/play_screen_test.h"
#include "tests/support/demo/play_states.h"
#include "world/view/mapview.h"

namespace {

constexpr int16_t kSlot = 1;

class LoadedViewTest : public PlayScreenTest {
protected:
    LoadedViewTest() : PlayScreenTest(Options{.savesHere = true}) {}

    // What the view shows once the game in the slot is loaded.
    struct Shown {
        Point32 scroll;
        TilePoint middle;
        int16_t map;
        bool stampedNow;
        std::vector<uint8_t> pixels;
    };
    static Shown load() {
        readSavedGame(kSlot);
        showLoadedGame();
        const size_t size = size_t(tileDrawMap->size.x) * size_t(tileDrawMap->size.y);
        return {tileScroll, viewCenterPoint, currentMapNum, lastDisplayTime == uint32_t(gameTime),
                std::vector<uint8_t>(tileDrawMap->data, tileDrawMap->data + size)};
    }
};

// The game before played on with its centre brother a few steps off in the
// village (near enough that the view would scroll over from there) or in
// the house: the load after it shows what the load at the start showed.
TEST_F(LoadedViewTest, ALoadAfterPlayElsewhereShowsWhatALoadAtTheStartShows) {
    ASSERT_EQ(viewCenterObject, kTamrel);
    writeSavedGame(kSlot, "view");
    resetMapView();
    const Shown fresh = load();
    ASSERT_EQ(fresh.map, 0);
    ASSERT_EQ(tileScroll, tileScrollTarget) << "the load does not stand on Tamrel";

    const TilePoint home = actor(kTamrel)->getLocation();
    const struct {
        const char* name;
        Location at;
    } cases[] = {
        {"a few steps off", {{int16_t(home.u + 48), int16_t(home.v - 32), 0}, kVillage}},
        {"in the house", {{88, 88, 0}, kHouse}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actor(kTamrel)->move(c.at);
        playTicks(48);
        ASSERT_EQ(actor(kTamrel)->IDParent(), c.at.context);
        const Shown again = load();
        EXPECT_EQ(again.scroll, fresh.scroll);
        EXPECT_EQ(again.middle, fresh.middle);
        EXPECT_EQ(again.map, fresh.map);
        EXPECT_TRUE(again.stampedNow);
        EXPECT_TRUE(again.pixels == fresh.pixels) << "the view's picture differs";
    }
}

}  // namespace
