// The automap opened on a map wider than its view: the view opens with the
// centre brother's metatile 31 from its corner, so his cross stands at the
// middle of the picture. The demo's maps are smaller than the view, which
// then always starts at the map's corner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/gamemode.h"
#include "core/graphics/screenport.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "objects/grabinfo.h"
#include "screens/automap/automap.h"
#include "screens/automap/automapdraw.h"
#include "tests/support/demo/play_screen_test.h"
#include "tests/support/screen/fake_host.h"
#include "world/display/display.h"
#include "world/map/tile.h"
#include "world/neighbours/screens.h"

namespace {

class AutoMapOpenTest : public PlayScreenTest {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        mapNum = currentWorldMap();
        ASSERT_GE(mapNum, 0);
        // The current map swapped for one of 100 x 100 metatiles, all seen.
        cells.assign(2 + kSize * kSize, kCellSeen);
        cells[0] = kSize;
        cells[1] = 0;
        block = cells.data();
        MapInfo& info = mapList[mapNum];
        savedMap = info.map;
        savedSize = info.mapSize;
        info.map = &block;
        info.mapSize = kSize;
    }
    void TearDown() override {
        if (mapNum >= 0) {
            mapList[mapNum].map = savedMap;
            mapList[mapNum].mapSize = savedSize;
        }
        host.onEndPass = nullptr;
        PlayScreenTest::TearDown();
    }

    // The screen after the window has run a while, a key (a BIOS word, 0
    // for none) pressed on the way; the brother stands in the middle of
    // metatile (50, 60), far from every edge.
    std::vector<uint8_t> shownAfter(uint16_t key) {
        GameObject* brother = object(kTamrel);
        const TilePoint saved = brother->location;
        brother->location = {50 * 128 + 64, 60 * 128 + 64, 0};
        std::vector<uint8_t> frame;
        int passes = 0;
        host.onEndPass = [&] {
            ++passes;
            if (passes == 10 && key != 0)
                host.pushKey(key);
            if (passes == 20) {
                frame.resize(640 * 480);
                for (int16_t y = 0; y < 480; y++)
                    for (int16_t x = 0; x < 640; x++)
                        frame[size_t(y) * 640 + size_t(x)] = screenPort.getPixel(x, y);
                host.pushKey(0x011b);  // Escape
            }
        };
        EXPECT_EQ(openAutoMap(), 0);
        brother->location = saved;
        return frame;
    }
    // The brother's cross, centred on a point of the screen.
    static void expectCrossAt(const std::vector<uint8_t>& frame, int x, int y) {
        ASSERT_FALSE(frame.empty());
        auto at = [&](int dx, int dy) { return frame[size_t(y + dy) * 640 + size_t(x + dx)]; };
        EXPECT_EQ(at(0, 0), 10);
        EXPECT_EQ(at(0, -2), 10);
        EXPECT_EQ(at(0, 2), 10);
        EXPECT_EQ(at(0, -3), 24);
        EXPECT_EQ(at(0, 3), 24);
        EXPECT_EQ(at(-3, 0), 24);
        EXPECT_EQ(at(3, 0), 24);
    }

    static constexpr uint16_t kSize = 100;
    // The cross with the view at its first place: the window's corner (52,
    // 54), and in it (265, 259 - 126).
    static constexpr int kX = 52 + 265, kY = 54 + 133;
    FakeHost host;
    std::vector<uint16_t> cells;
    void* block = nullptr;
    RMemHandle savedMap = nullptr;
    int16_t savedSize = 0;
    int16_t mapNum = -1;
};

// The view's corner is metatile (19, 29), and the cross lies 31.5
// metatiles from it along both axes.
TEST_F(AutoMapOpenTest, TheViewOpensWithTheCentreBrother31MetatilesFromItsCorner) {
    expectCrossAt(shownAfter(0), kX, kY);
}

// Each key moves the view 2 metatiles along its axis: Home v + 2, PgUp
// u + 2, End u - 2, PgDn v - 2. The view moved 2 along u moves the cross 8
// pixels left and 4 down the screen, 2 along v 8 right and 4 down.
TEST_F(AutoMapOpenTest, TheKeysScrollTheViewTwoMetatiles) {
    const struct {
        const char* name;
        uint16_t key;
        int dx, dy;
    } cases[] = {
        {"Home", 0x4700, 8, 4},
        {"PgUp", 0x4900, -8, 4},
        {"End", 0x4F00, 8, -4},
        {"PgDn", 0x5100, -8, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectCrossAt(shownAfter(c.key), kX + c.dx, kY + c.dy);
    }
}

// The brother stands on the house's place marker, (448, 320), and the view
// opens at the map's corner; the pointer rests on the marker until its name
// shows, then the window closes with the pointer still there (Escape) or
// just moved off the window, which leaves the text as it is (a click
// outside): the name goes with the window.
TEST_F(AutoMapOpenTest, ClosingTakesThePlaceNameOffThePointer) {
    constexpr TilePoint kHouse = {448, 320, 0};
    const Point16 marker = autoMapPoint(kHouse, {0, 0, 0});
    const struct {
        const char* way;
        std::function<void()> close;
    } cases[] = {
        {"Escape", [&] { host.pushKey(0x011b); }},
        {"a click outside",
         [&] {
             host.pushMouseMove(10, 10);
             host.pushMouseButton(0, true);
             host.pushMouseButton(0, false);
         }},
    };
    GameObject* brother = object(kTamrel);
    const TilePoint saved = brother->location;
    brother->location = kHouse;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        std::string named;
        int passes = 0;
        host.onEndPass = [&] {
            ++passes;
            if (passes == 3)
                host.pushMouseMove(300, 200);
            if (passes == 5)
                host.pushMouseMove(int16_t(52 + marker.x), int16_t(54 + marker.y));
            if (passes == 15) {
                named = mouseInfo.text;
                c.close();
            }
            if (passes == 60)
                host.pushKey(0x011b);
        };
        EXPECT_EQ(openAutoMap(), 0);
        EXPECT_LT(passes, 60);
        EXPECT_EQ(named, "The House");
        EXPECT_STREQ(mouseInfo.text, "");
    }
    brother->location = saved;
}

}  // namespace
