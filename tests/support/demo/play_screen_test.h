// The play screen shown over a new game of the demo world: the play mode with
// the tile mode above it, and the display on. A fixture adds what is its own
// in its SetUp after this one's, and undoes it in its TearDown before this
// one's.
#pragma once

#include "core/gamemode.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/display/display.h"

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
};
