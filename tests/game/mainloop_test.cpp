#include "core/mainloop.h"

#include <gtest/gtest.h>

#include <csignal>

#include "core/errors/breakkeys.h"
#include "core/errors/msgout.h"
#include "core/gamemode.h"
#include "core/inputq.h"
#include "core/services/display.h"
#include "tests/support/core/core_state.h"
#include "tests/support/screen/fake_host.h"
#include "tests/support/screen/panel_fixture.h"
#include "tests/support/screen/scripted_console.h"
#include "world/display/display.h"

namespace {

int framesRun = 0;
int keysSeen = 0;
int16_t* modalFlag = nullptr;

void countFrame() {
    ++framesRun;
}
// A key ends the modal loop the test runs, as a dialog's button would.
void endModalOnKey(int16_t, int16_t) {
    ++keysSeen;
    if (modalFlag)
        *modalFlag = 0;
}
GameMode testMode = {nullptr, 0, nullptr, nullptr, countFrame, endModalOnKey, nullptr};

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCoreState();
        framesRun = keysSeen = 0;
        modalFlag = nullptr;
        setConsole(&console);
        // A running game: the screen open and the display enabled.
        setDisplayFlags(kDisplayScreenClosed | kDisplayNotEnabled, 1);
        GameMode::setStack(&testMode, nullptr);
        GameMode::update();
        // Keys that no panel uses reach the mode through the main window.
        mainWindow.open();
    }
    void TearDown() override {
        resetWindowManager();
        resetCoreState();
        setConsole(nullptr);
    }
    ScriptedConsole console;
    FakeHost fakeHost;
    TestWindow mainWindow{{0, 0, 640, 480}, 0, forwardKeyToMode};
};

TEST_F(MainLoopTest, APassRunsADisplayFrameAndPacesTheHost) {
    runMainLoopPass();
    EXPECT_EQ(framesRun, 1);
    EXPECT_EQ(fakeHost.endPassCount, 1);
    EXPECT_EQ(gameRunning, 1);
}

TEST_F(MainLoopTest, AnErrorTextEndsTheRunAsAFailure) {
    printToMessager("%s", "something broke");
    runMainLoopPass();
    EXPECT_EQ(gameRunning, 0);
    EXPECT_EQ(runSucceeded, 0);
    EXPECT_EQ(framesRun, 0);
}

TEST_F(MainLoopTest, BreakKeyAsksToQuitAndOnlyYesEndsTheRun) {
    struct Case {
        const char* answer;
        int16_t running;
    } cases[] = {{"n", 1}, {"\x1b", 1}, {"y", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        gameRunning = 1;
        console.clearText();
        console.queueKeys(c.answer);
        // Three presses before the pass asks once.
        breakPressed = 1;
        breakPressed = 1;
        runMainLoopPass();
        EXPECT_EQ(gameRunning, c.running);
        EXPECT_EQ(runSucceeded, 1);
        EXPECT_NE(console.text().find("Are you sure you want to exit"), std::string::npos);
        EXPECT_EQ(breakPressed, 0);
    }
}

// A stop from outside, or a headless run whose input has closed: the loops
// end as after a confirmed quit, with no question and the picture kept.
TEST_F(MainLoopTest, AStopFromTheHostEndsTheRunWithoutAQuestion) {
    fakeHost.stop = true;
    breakPressed = 1;
    int16_t flag = 1;
    runModalLoop(&flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(gameRunning, 0);
    EXPECT_EQ(runSucceeded, 1);
    EXPECT_EQ(fakeHost.endPassCount, 1);
    EXPECT_EQ(console.text().find("Are you sure you want to exit"), std::string::npos);
    EXPECT_TRUE(displayEnabled(kDisplayBlackedOut));
}

TEST_F(MainLoopTest, WhilePausedNoInputIsReadAndNoFrameRuns) {
    setDisplayFlags(kDisplayPaused, 0);
    fakeHost.pushKey(0x1e61);
    runMainLoopPass();
    EXPECT_EQ(keysSeen, 0);
    EXPECT_EQ(framesRun, 0);
    setDisplayFlags(kDisplayPaused, 1);
    runMainLoopPass();
    EXPECT_EQ(keysSeen, 1);
    EXPECT_EQ(framesRun, 1);
}

TEST_F(MainLoopTest, ModalLoopRunsUntilItsFlagIsClearedOrTheGameStops) {
    int16_t flag = 1;
    modalFlag = &flag;
    fakeHost.pushKey(0x1e61);
    runModalLoop(&flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(gameRunning, 1);

    // An error reported inside the modal loop ends it and then the game.
    flag = 1;
    modalFlag = nullptr;
    printToMessager("%s", "broken inside a dialog");
    runModalLoop(&flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(gameRunning, 0);
}

TEST_F(MainLoopTest, BreakKeyHookCatchesSigint) {
    ASSERT_EQ(hookBreakKeys(), 1);
    std::raise(SIGINT);
    EXPECT_EQ(breakPressed, 1);
    restoreBreakKeys();
    breakPressed = 0;
}

}  // namespace
