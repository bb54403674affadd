/*
 * Checks how a 640 by 480 frame is centred in a window with its aspect kept, and how window points
 * are mapped back to frame pixels.
 */
#include "host/sdl/viewport.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// At 1920x1080 the height limits: 1080 * 4 / 3 is 1440 wide, leaving 240 on each side. An empty
// window still gets a 1x1 view.
TEST(ViewportTest, FitsTheFrameWithItsAspect) {
    struct Case {
        int width, height;
        Viewport view;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1280, 480, {320, 0, 640, 480}},
        {640, 960, {0, 240, 640, 480}},
        {1920, 1080, {240, 0, 1440, 1080}},
        {1, 1, {0, 0, 1, 1}},
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const Viewport view = Viewport::fit(c.width, c.height);
        EXPECT_EQ(view.x, c.view.x) << c.width << "x" << c.height;
        EXPECT_EQ(view.y, c.view.y) << c.width << "x" << c.height;
        EXPECT_EQ(view.width, c.view.width) << c.width << "x" << c.height;
        EXPECT_EQ(view.height, c.view.height) << c.width << "x" << c.height;
    }
}

// Points in the side bars or outside the window are clamped to the nearest frame edge. Inside,
// (960 - 240) * 640 / 1440 gives 320.
TEST(ViewportTest, MapsWindowPointsToFramePixels) {
    const Viewport view = Viewport::fit(1920, 1080);
    struct Case {
        int x, y, frameX, frameY;
    } cases[] = {
        {240, 0, 0, 0},        {1679, 1079, 639, 479}, {960, 540, 320, 240},   {0, 0, 0, 0},
        {1919, 500, 639, 222}, {-50, -50, 0, 0},       {5000, 5000, 639, 479},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        view.toFrame(c.x, c.y, x, y);
        EXPECT_EQ(x, c.frameX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.frameY) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace host
