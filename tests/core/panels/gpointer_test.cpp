#include "core/panels/gpointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors/errors.h"
#include "core/graphics/screenpage.h"
#include "core/graphics/screenport.h"
#include "tests/support/screen/svga_screen.h"
#include "tests/support/world/pixelart.h"

namespace {

uint8_t backgroundAt(int x, int y) {
    return uint8_t(100 + (x * 3 + y * 5) % 50);
}

// A screen with a background pattern and a pointer of its own whose image
// is 3 x 3 with holes, hot spot at its middle.
class PointerTest : public ::testing::Test {
protected:
    PointerTest() : image({"12.", "1.2", ".33"}) {
        std::vector<uint8_t> row(640);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x)
                row[size_t(x)] = backgroundAt(x, y);
            svgaPage.putPixels({0, int16_t(y), 640, 1}, row.data(), 640);
        }
        mouse.setImage(image.buffer(), -1, -1);
    }

    // The 5 x 5 screen pixels around a point, '*' where the background shows.
    std::string around(int cx, int cy) const {
        std::string text;
        for (int y = cy - 2; y <= cy + 2; ++y) {
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const uint8_t pixel = screen.pixel(x, y);
                text.push_back(pixel == backgroundAt(x, y) ? '*' : char('0' + pixel));
            }
            text.push_back('\n');
        }
        return text;
    }

    SvgaScreen screen;
    PixelArt image;
    gMousePointer mouse;
};

const std::string kShown = art({"*****", "*12**", "*1*2*", "**33*", "*****"});
const std::string kGone = art({"*****", "*****", "*****", "*****", "*****"});

TEST_F(PointerTest, DrawsOverTheScreenAndPutsTheBackgroundBack) {
    // Set up at (0, 0), so its top row and left column lie off the screen.
    EXPECT_EQ(screen.pixel(0, 0), backgroundAt(0, 0));
    EXPECT_EQ(screen.pixel(1, 0), 2);
    EXPECT_EQ(screen.pixel(1, 1), 3);
    mouse.move({20, 30});
    EXPECT_EQ(around(20, 30), kShown);
    EXPECT_EQ(screen.pixel(1, 0), backgroundAt(1, 0));
    EXPECT_EQ(screen.pixel(1, 1), backgroundAt(1, 1));
    mouse.hide();
    EXPECT_EQ(around(20, 30), kGone);
    mouse.move({50, 60});  // hidden: nothing is drawn
    EXPECT_EQ(around(50, 60), kGone);
    mouse.show();
    EXPECT_EQ(around(50, 60), kShown);
}

// The pointer draws its image transparent and gives the port back its own
// mode and pens.
TEST_F(PointerTest, DrawingThePointerKeepsThePortsModeAndPens) {
    screenPort.setMode(kDrawOpaque);
    screenPort.setColor(7);
    mouse.move({20, 30});
    EXPECT_EQ(around(20, 30), kShown);
    PenState after;
    screenPort.getPenState(after);
    EXPECT_EQ(after.drawMode, kDrawOpaque);
    EXPECT_EQ(after.fgPen, 7);
}

TEST_F(PointerTest, AtTheEdgesOnlyTheVisiblePartIsSavedAndRestored) {
    mouse.move({639, 479});
    EXPECT_EQ(screen.pixel(638, 478), 1);
    EXPECT_EQ(screen.pixel(639, 478), 2);
    EXPECT_EQ(mouse.saveRect.width, 2);
    EXPECT_EQ(mouse.saveRect.height, 2);
    mouse.move({100, 100});
    EXPECT_EQ(screen.pixel(638, 478), backgroundAt(638, 478));
    EXPECT_EQ(screen.pixel(639, 479), backgroundAt(639, 479));
}

TEST_F(PointerTest, HidesNestAndForceShowUndoesThemAll) {
    mouse.move({20, 30});
    mouse.hide();
    mouse.hide();
    mouse.show();
    EXPECT_EQ(around(20, 30), kGone);
    mouse.show();
    EXPECT_EQ(around(20, 30), kShown);
    EXPECT_THROW(mouse.show(), EngineError);

    mouse.hide();
    mouse.hide();
    mouse.hide();
    EXPECT_EQ(mouse.forceShow(), 3);
    EXPECT_EQ(mouse.hideCount, 0);
    EXPECT_EQ(around(20, 30), kShown);
}

TEST_F(PointerTest, RectangleBracketsHideOnlyWhereTheyMeetThePointer) {
    mouse.move({20, 30});
    screenPort.setOrigin({10, 10});
    // (0, 0, 5, 5) of the port is (10, 10, 5, 5) on the screen: far off.
    Rect16 far = {0, 0, 5, 5};
    mouse.hideOver(screenPort, far);
    EXPECT_EQ(far.x, 10);
    EXPECT_EQ(mouse.hideCount, 0);
    EXPECT_EQ(around(20, 30), kShown);
    Rect16 near = {8, 19, 5, 5};  // (18, 29) on the screen
    mouse.hideOver(screenPort, near);
    EXPECT_EQ(around(20, 30), kGone);
    mouse.showOver(screenPort, near);
    mouse.showOver(screenPort, far);
    EXPECT_EQ(mouse.hideCount, 0);
    EXPECT_EQ(around(20, 30), kShown);
    EXPECT_THROW(mouse.showOver(screenPort, near), EngineError);
    screenPort.setOrigin({0, 0});
}

// The pointer moving into a rectangle while it is drawn (the mouse is read
// during long draws) neither unbalances the hides nor leaves a stale
// background behind.
TEST_F(PointerTest, AMoveInsideABracketKeepsItBalanced) {
    mouse.move({20, 30});
    Rect16 area = {100, 100, 10, 10};
    mouse.hideOver(screenPort, area);
    mouse.move({104, 104});
    screenPort.setMode(kDrawOpaque);
    screenPort.setColor(7);
    screenPort.fillRect({100, 100, 10, 10});
    mouse.showOver(screenPort, area);
    EXPECT_EQ(mouse.hideCount, 0);
    EXPECT_EQ(around(104, 104), art({"77777", "71277", "71727", "77337", "77777"}));
    mouse.move({300, 300});
    EXPECT_EQ(around(104, 104), art({"77777", "77777", "77777", "77777", "77777"}));
    EXPECT_EQ(around(20, 30), kGone);
}

TEST_F(PointerTest, TheSameImageAgainChangesNothing) {
    mouse.move({20, 30});
    // A pixel under a hole of the image, changed behind the pointer's back:
    // hiding and showing again would put the saved background over it.
    svgaPage.setPixel(20, 30, 9);
    mouse.setImage(image.buffer(), -1, -1);
    EXPECT_EQ(screen.pixel(20, 30), 9);
    // A new hot spot keeps the pointer's position and moves the image.
    mouse.setImage(image.buffer(), 0, 0);
    EXPECT_EQ(mouse.drawPos.x, 20);
    EXPECT_EQ(screen.pixel(20, 30), 1);
    EXPECT_EQ(screen.pixel(19, 29), backgroundAt(19, 29));
}

}  // namespace
