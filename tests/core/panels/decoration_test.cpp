/*
 * Checks where window decorations are drawn and when their images are let go. The fixture writes
 * two small images into a resource file, and the windows load them by name and number into the
 * caller's decoration arrays. Drawing is then judged by single screen pixels, and release by the
 * image pointers going back to null.
 */
#include <gtest/gtest.h>

#include "core/graphics/font.h"
#include "core/panels/windows/floating.h"
#include "core/panels/windows/winmgr.h"
#include "core/services/display.h"
#include "tests/core/resfixture.h"
#include "tests/support/core/core_state.h"
#include "tests/support/screen/svga_screen.h"
#include "world/display/display.h"

namespace {

constexpr RES_ID kWindowGroup = MAKE_ID('W', 'I', 'N', 'S');

// An unpacked interface image: width, height, packed flag, pixels.
std::vector<uint8_t> image2x1(uint8_t colour) {
    // Width and height take two bytes each, low byte first, and the flag two more, so a 2 x 1
    // image is eight bytes.
    return {2, 0, 1, 0, 0, 0, colour, colour};
}

class DecorationTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        resetCoreState();
        resetWindowManager();
        defaultFont = &systemFont;
        setDisplayFlags(kDisplayScreenClosed | kDisplayNotEnabled, 1);
        HresWriter writer;
        writer.addGroup(kWindowGroup);
        writer.addResource(MAKE_ID('B', 'R', 'D', 1), image2x1(9));
        writer.addResource(MAKE_ID('X', 'Y', 'Z', 2), image2x1(11));
        file = open(writer);
    }
    void TearDown() override {
        file.reset();
        resetWindowManager();
        resetCoreState();
        ResourceTest::TearDown();
    }
    std::unique_ptr<ResourceFile> file;
};

TEST_F(DecorationTest, FloatingDecorationsLieOnTheScreenMovableOnesOnTheWindow) {
    SvgaScreen screen;
    Group group = openGroup(*file, kWindowGroup);
    // The last field, 1, picks the BRD image written in SetUp. The rectangle is in screen
    // coordinates: taken from the window's corner it would land at (200, 200).
    WindowDecoration border[] = {{{100, 100, 2, 1}, nullptr, 1}};
    // Measured from the window's corner, (300, 200) + (3, 4) gives the pixel (303, 204). The array
    // stands outside the inner block because the window clears its image pointer on destruction.
    WindowDecoration frame[] = {{{3, 4, 2, 1}, nullptr, 2}};
    {
        FloatingWindow floating({100, 100, 50, 50}, 1, "f", nullptr);
        floating.requestBorderImages(border, 1, group.get());
        MovableWindow movable({300, 200, 50, 50}, 2, "m", nullptr);
        movable.requestDecorations(frame, 1, group.get(), "XYZ");
        ASSERT_NE(border[0].image, nullptr);
        floating.draw();
        movable.draw();
        EXPECT_EQ(screen.pixel(100, 100), 9);
        EXPECT_EQ(screen.pixel(101, 100), 9);
        EXPECT_EQ(screen.pixel(303, 204), 11);
        // Decorated: no frame or fill of its own.
        EXPECT_EQ(screen.pixel(300, 200), 0);
        floating.releaseDecorations();
        EXPECT_EQ(border[0].image, nullptr);
        EXPECT_EQ(floating.decorationCount, 0);
    }
    // The movable window released its own when it went.
    EXPECT_EQ(frame[0].image, nullptr);
}

}  // namespace
