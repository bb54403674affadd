#include "core/platform/mouse.h"

#include <gtest/gtest.h>

#include "core/platform/machine.h"
#include "tests/support/screen/fake_host.h"

namespace {

class MouseTest : public ::testing::Test {
protected:
    MouseTest() {
        initMachine();
        setMouseDriverInstalled(true);
    }
    ~MouseTest() override { setMouseDriverInstalled(true); }

    MouseState read() {
        MouseState state{-1, -1, 99, 99};
        ReadMouse(state);
        return state;
    }

    FakeHost host;
};

TEST_F(MouseTest, NoDriverAnswersThreeWithoutCallingIt) {
    host.pushMouseButton(0, true);
    host.pushMouseButton(0, false);
    setMouseDriverInstalled(false);
    EXPECT_EQ(InitMouse(640, 480), kNoMouse);
    MouseState state = read();
    EXPECT_EQ(state.left, 0);
    EXPECT_EQ(state.right, 0);

    // The driver was not reset: its press count is still there, and the
    // limits were not set (half of 640 by 480 in pixels).
    setMouseDriverInstalled(true);
    host.pushMouseMove(639, 479);
    state = read();
    EXPECT_EQ(state.left, 1);
    EXPECT_EQ(state.x, 320);
    EXPECT_EQ(state.y, 240);
}

TEST_F(MouseTest, PositionStaysWithinTheScreen) {
    ASSERT_EQ(InitMouse(640, 480), kMouseReady);
    struct Case {
        int16_t hostX, hostY, x, y;
    };
    const Case cases[] = {
        {1, 0, 1, 0},         {2, 0, 2, 0},         {3, 1, 3, 1},  // one pixel is two mickeys
        {639, 479, 639, 479}, {900, 700, 639, 479},                // held at the far edges
        {639, 479, 378, 258},                                      // motion, not position
        {100, 100, 0, 0},     {-400, -300, 0, 0},                  // held at 0
        {-390, -290, 10, 10},
    };
    for (const Case& c : cases) {
        host.pushMouseMove(c.hostX, c.hostY);
        MouseState state = read();
        EXPECT_EQ(state.x, c.x) << c.hostX << "," << c.hostY;
        EXPECT_EQ(state.y, c.y) << c.hostX << "," << c.hostY;
    }
}

TEST_F(MouseTest, ButtonsCountPressesBetweenReads) {
    ASSERT_EQ(InitMouse(640, 480), kMouseReady);
    struct Step {
        int button;  // -1: no event
        bool pressed;
        int presses;  // how many press-release pairs before the read
        uint8_t left, right;
    };
    const Step steps[] = {
        {0, false, 2, 2, 0},   // two clicks: count 2
        {-1, false, 0, 0, 0},  // nothing since: up
        {0, true, 0, 1, 0},    // pressed and held: count 1
        {-1, false, 0, 1, 0},  // still held: down
        {0, false, 0, 0, 0},   // released
        {1, false, 3, 0, 3},   // right button, three clicks
        {1, true, 0, 0, 1},
    };
    for (const Step& step : steps) {
        for (int i = 0; i < step.presses; ++i) {
            host.pushMouseButton(uint8_t(step.button), true);
            host.pushMouseButton(uint8_t(step.button), false);
        }
        if (step.button >= 0 && step.presses == 0) {
            host.pushMouseButton(uint8_t(step.button), step.pressed);
        }
        MouseState state = read();
        EXPECT_EQ(state.left, step.left);
        EXPECT_EQ(state.right, step.right);
    }
}

TEST_F(MouseTest, ResetForgetsPressesAndMotion) {
    ASSERT_EQ(InitMouse(640, 480), kMouseReady);
    host.pushMouseMove(50, 50);
    host.pushMouseButton(1, true);
    host.pushMouseButton(1, false);
    serviceHost();
    ResetMouse();
    MouseState state = read();
    EXPECT_EQ(state.right, 0);
    EXPECT_EQ(state.x, 0);
    host.pushMouseMove(60, 55);
    state = read();
    EXPECT_EQ(state.x, 10);
    EXPECT_EQ(state.y, 5);
}

}  // namespace
