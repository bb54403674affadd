// The play screen shown over a new game of the demo world: the play mode with
// the tile mode above it, and the display on. A fixture adds what is its own
// in its SetUp after this one's, and undoes it in its TearDown before this
// one's.
#pragma once

#include "core/gamemode.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "tests/support/demo/demo_game_test.h"
#include "tests/support/motion/ground.h"
#include "world/display/display.h"
#include "world/view/mapview.h"

class PlayScreenTest : public DemoGameTest {
protected:
    using DemoGameTest::DemoGameTest;

    void SetUp() override {
        DemoGameTest::SetUp();
        GameMode::setStack(&playMode, &tileMode, nullptr);
        GameMode::update();
        enableDisplay();
    }
    void TearDown() override {
        GameMode::popTo(0);
        disableDisplay();
        DemoGameTest::TearDown();
    }

    // Sets the object on the ground of tile (u, v) of the village.
    static void standAt(ObjectID id, int u, int v) {
        object(id)->move({onGround(u, v, object(id)), kVillage});
    }
    // The frame pixel where the point of the world shows, `rise` pixels
    // higher.
    static Point16 pixelOf(const TilePoint& p, int16_t rise) {
        Point16 screen;
        tileToScreenCoords(p, screen);
        return {int16_t(mapViewRect.x + screen.x), int16_t(mapViewRect.y + screen.y - rise)};
    }
};
