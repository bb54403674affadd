// A new game of the demo world with the play screen set up, so the control
// panel stands as the game shows it, and drawing on, so its update
// operations act.
#pragma once

#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "core/gamemode.h"
#include "core/panels/windows/winmgr.h"
#include "core/services/screens.h"
#include "tests/support/demo/demo_game_test.h"
#include "world/neighbours/screens.h"

class PanelGameTest : public DemoGameTest {
protected:
    void SetUp() override {
        DemoGameTest::SetUp();
        playMode.setup();
        // The tests' start-up leaves the display on, as its first frame
        // does in the game.
        enableUIDrawing();
        updateAllUserControls();
    }
    void TearDown() override {
        windowManager.input.set(PanelInput::rightDown, false);
        playMode.cleanup();
        DemoGameTest::TearDown();
    }

    static Actor* brother(int16_t b) { return getPlayerActorAddress(b)->getActor(); }
};
