// The automap opened on a map wider than its view: the view opens with the
// centre brother's metatile 31 from its corner, so his cross stands at the
// middle of the picture. The demo's maps are smaller than the view, which
// then always starts at the map's corner.
#include <gtest/gtest.h>

#include <vector>

#include "core/gamemode.h"
#include "core/graphics/screenport.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "screens/automap/automap.h"
#include "tests/support/demo_game_test.h"
#include "tests/support/screen/fake_host.h"
#include "world/display/display.h"
#include "world/map/tile.h"
#include "world/neighbours/screens.h"

namespace {

class AutoMapOpenTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        GameMode::setStack(&playMode, &tileMode, nullptr);
        GameMode::update();
        enableDisplay();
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
        GameMode::popTo(0);
        disableDisplay();
        DemoGameTest::TearDown();
    }

    static constexpr uint16_t kSize = 100;
    FakeHost host;
    std::vector<uint16_t> cells;
    void* block = nullptr;
    RMemHandle savedMap = nullptr;
    int16_t savedSize = 0;
    int16_t mapNum = -1;
};

TEST_F(AutoMapOpenTest, TheViewOpensWithTheCentreBrother31MetatilesFromItsCorner) {
    // The brother stands in the middle of metatile (50, 60), far from every
    // edge: the view's corner is metatile (19, 29), and his cross lies 31.5
    // metatiles from it along both axes.
    GameObject* brother = object(kTamrel);
    const TilePoint saved = brother->location;
    brother->location = {50 * 128 + 64, 60 * 128 + 64, 0};
    std::vector<uint8_t> frame;
    int passes = 0;
    host.onEndPass = [&] {
        if (++passes == 20) {
            frame.resize(640 * 480);
            for (int16_t y = 0; y < 480; y++)
                for (int16_t x = 0; x < 640; x++)
                    frame[size_t(y) * 640 + size_t(x)] = screenPort.getPixel(x, y);
            host.pushKey(0x011b);  // Escape
        }
    };
    EXPECT_EQ(openAutoMap(), 0);
    brother->location = saved;
    ASSERT_FALSE(frame.empty());
    // The window's corner (52, 54), and the cross at (265, 259 - 126).
    auto at = [&](int x, int y) { return frame[size_t(y) * 640 + size_t(x)]; };
    constexpr int kX = 52 + 265, kY = 54 + 133;
    EXPECT_EQ(at(kX, kY), 10);
    EXPECT_EQ(at(kX, kY - 2), 10);
    EXPECT_EQ(at(kX, kY + 2), 10);
    EXPECT_EQ(at(kX, kY - 3), 24);
    EXPECT_EQ(at(kX, kY + 3), 24);
    EXPECT_EQ(at(kX - 3, kY), 24);
    EXPECT_EQ(at(kX + 3, kY), 24);
}

}  // namespace
