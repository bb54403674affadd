/*
 * Runs the same drawing operations through the banked screen port and through a memory port of
 * equal size, and requires identical bytes for several card layouts. Both ports get the same
 * background, origin and clip first, so a difference can only come from the operation or its
 * set-up. The fixture tests then pin down where the screen port deliberately differs, in line
 * ties, runs in complement mode and clearing, so those cases are kept out of the shared list.
 */
#include "core/graphics/screenport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/graphics/screenpage.h"
#include "tests/support/screen/svga_screen.h"
#include "tests/support/world/pixelart.h"

namespace {

// A source image with holes (zeros) to copy with.
PixelArt sourceImage() {
    PixelArt image(37, 29);
    for (int y = 0; y < 29; ++y) {
        // Zeros fall where x * 7 + y * 3 is a multiple of 11, in row 0 at x = 0, 11, 22 and 33.
        // Other pixels are 1 to 60, so no further holes arise.
        for (int x = 0; x < 37; ++x)
            image.at(x, y) = uint8_t((x * 7 + y * 3) % 11 == 0 ? 0 : 1 + (x + y) % 60);
    }
    return image;
}

struct Operation {
    const char* name;
    std::function<void(gDrawPort&)> draw;
};

// What screen ports do as memory ports do, over the banks of the screen.
std::vector<Operation> sharedOperations() {
    // Being static, the image can be used by the lambdas without a capture and is still there when
    // they run after this function has returned.
    static const PixelArt source = sourceImage();
    std::vector<Operation> operations = {
        {"fill",
         [](gDrawPort& p) {
             p.fillRect({-20, 95, 700, 12});
         }},
        {"frame",
         [](gDrawPort& p) {
             p.frameRect({200, 90, 300, 30}, 3);
         }},
        {"pixels",
         [](gDrawPort& p) {
             for (int i = 0; i < 640; i += 13)
                 p.setPixel(int16_t(i), int16_t(i * 3 / 4), uint8_t(i));
         }},
        {"scroll down",
         [](gDrawPort& p) {
             // With drawBoth's origin this covers screen rows 95 to 124, across the 64 KB bank
             // boundary at x = 256 on row 102. The two scrolls move in opposite directions, so a
             // fixed copying order would overwrite pixels still to be read in one of them.
             p.scroll({240, 90, 60, 30}, 5, 7);
         }},
        {"scroll up",
         [](gDrawPort& p) {
             p.scroll({240, 90, 60, 30}, -9, -4);
         }},
    };
    for (int8_t mode = 0; mode < 4; ++mode) {
        // The mode is captured by value, since the loop variable is gone when the operation runs.
        operations.push_back({"blit", [mode](gDrawPort& p) {
                                  p.setMode(mode);
                                  p.bltPixels(source.buffer(), 2, 1, 240, 92, 35, 28);
                                  // This copy starts past the clip, whose last port pixel is (627,
                                  // 465), so it must draw nothing.
                                  p.bltPixels(source.buffer(), 0, 0, 630, 470, 37, 29);
                              }});
        operations.push_back({"fill in mode", [mode](gDrawPort& p) {
                                  p.setMode(mode);
                                  p.fillRect({250, 100, 20, 5});
                              }});
    }
    return operations;
}

// Draws the same background and operation through a screen port over the
// card and a memory port over a 640x480 buffer.
void drawBoth(gDrawPort& port, const Operation& operation) {
    port.setOrigin({0, 0});
    port.setClip({0, 0, 640, 480});
    // The screen port is shared between rounds, so state left by an earlier operation must not
    // leak in. Operations that set no mode of their own run in this one.
    port.setMode(kDrawOpaque);
    for (int y = 80; y < 130; ++y) {
        // Each row has its own colour, so a row moved to the wrong place shows up.
        port.setColor(uint8_t(y));
        port.hLine(0, int16_t(y), 640);
    }
    port.setOrigin({3, 5});
    port.setClip({-2, -4, 630, 470});
    port.setColor(77);
    operation.draw(port);
}

TEST(ScreenPortTest, DrawsAsAMemoryPortOnEveryKindOfCard) {
    const VideoCardConfig cards[] = {
        {},
        {.granularityKB = 4,
         .windowAAttributes = 0x03,
         .windowBAttributes = 0x05,
         .windowBSegment = 0xA000},
        {.granularityKB = 16},
    };
    for (const VideoCardConfig& card : cards) {
        for (const Operation& operation : sharedOperations()) {
            SCOPED_TRACE(std::string(operation.name) + " granularity " +
                         std::to_string(card.granularityKB));
            SvgaScreen screen(card);
            PixelArt memory(640, 480);
            gDrawPort reference;
            reference.setMap(&memory.buffer());
            drawBoth(reference, operation);
            drawBoth(screenPort, operation);
            ASSERT_EQ(std::memcmp(screen.pixels(), memory.buffer().data, 640 * 480), 0);
        }
    }
}

class ScreenPortOwnWaysTest : public ::testing::Test {
protected:
    // The screen member is constructed before this body runs, so these settings apply to the port
    // it has opened.
    ScreenPortOwnWaysTest() {
        screenPort.setOrigin({0, 0});
        screenPort.setMode(kDrawOpaque);
        screenPort.setColor(5);
    }
    // The top left 8 x 4 pixels of the screen.
    std::string corner() const { return pixelText(screen.pixels(), 8, 4, 640); }
    SvgaScreen screen;
};

TEST_F(ScreenPortOwnWaysTest, OpeningBindsThePageAndTheDisplayMap) {
    EXPECT_EQ(screenPort.page, &svgaPage);
    EXPECT_EQ(screenPort.clip.width, 640);
    EXPECT_EQ(screenPort.clip.height, 480);
    EXPECT_EQ(displayMap.size.x, 640);
    EXPECT_EQ(displayMap.page, &svgaPage);
}

TEST_F(ScreenPortOwnWaysTest, LinesStepTheMinorAxisOnTies) {
    // Height 0.5 at x = 1 already steps to row 1, where a memory port stays on row 0.
    screenPort.line(0, 0, 4, 2);
    EXPECT_EQ(corner(), art({"5.......", ".55.....", "...55...", "........"}));
}

TEST_F(ScreenPortOwnWaysTest, ALineStopsWhereItLeavesTheClip) {
    screenPort.setClip({1, 0, 5, 4});
    screenPort.line(0, 3, 7, 0);
    screenPort.line(-3, 0, -1, 3);  // wholly left: nothing
    EXPECT_EQ(corner(), art({"........", "....55..", ".555....", "........"}));
}

TEST_F(ScreenPortOwnWaysTest, RunsIgnoreTheComplementModeAndClearTakesTheClip) {
    screenPort.setMode(kDrawComplement);
    screenPort.hLine(0, 0, 3);
    screenPort.vLine(7, 0, 4);
    // XOR of 5 onto 5 leaves 0 at x = 0 and 1; the third pixel of the run stays 5.
    screenPort.fillRect({0, 0, 2, 1});  // fills do XOR
    screenPort.setColor(1);
    screenPort.setClip({2, 2, 3, 2});
    screenPort.setOrigin({100, 100});  // clear takes the clip as screen pixels
    screenPort.clear();
    EXPECT_EQ(corner(), art({"..5....5", ".......5", "..111..5", "..111..5"}));
}

}  // namespace
