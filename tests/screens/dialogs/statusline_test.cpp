#include "screens/dialogs/statusline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/memory/rmem.h"
#include "core/panels/windows/floating.h"
#include "core/services/screens.h"
#include "core/time/gameclock.h"
#include "screens/dialogs/gamedialog.h"
#include "tests/support/screen/panel_fixture.h"
#include "tests/support/screen/svga_screen.h"

namespace {

constexpr uint8_t kPens[6] = {24, 20, 14, 11, 23, 17};

// The play screen's status line on a window of its own, and a heap for the
// queued texts; the game clock stands where the test puts it.
class StatusLineTest : public PanelTest {
protected:
    StatusLineTest() : heapBlock(1 << 16) {
        heap = RMemCreateHeap(heapBlock.data(), uint32_t(heapBlock.size()));
        gameTime = 1000;
        gameTime.pause();
        statusLine =
            new StatusLine(window, {49, 445, 407, 15}, "", &bookFont, 0, kPens, 0, nullptr);
    }
    ~StatusLineTest() override {
        delete statusLine;
        statusLine = nullptr;
        gameTime.resume();
        gameTime = 0;
        RMemRemoveHeap(heap);
    }
    // Moves the clock on and runs the frame's turn.
    void at(uint32_t tick) {
        gameTime = tick;
        statusLine->update();
    }
    std::string shown() const { return statusLine->isShowing() ? statusLine->getText() : ""; }

    TestWindow window{{0, 0, 640, 480}, 0};
    std::vector<uint8_t> heapBlock;
    RMemHeap* heap;
};

TEST_F(StatusLineTest, ElevenLinesWaitAtMostAndTheTwelfthIsDropped) {
    for (int i = 0; i < 12; ++i)
        statusMsg("line %d", i);
    EXPECT_EQ(statusLine->waiting(), 11);
    // The first shows at once; each gives way after a fifth of its time
    // while others wait, and the last stays its whole time.
    at(1000);
    EXPECT_EQ(shown(), "line 0");
    for (int i = 1; i < 11; ++i) {
        at(1000 + 101 * uint32_t(i));
        EXPECT_EQ(shown(), "line " + std::to_string(i));
    }
    EXPECT_EQ(statusLine->waiting(), 0);
    at(1000 + 1010 + 500);
    EXPECT_EQ(shown(), "line 10");
    at(1000 + 1010 + 501);
    EXPECT_EQ(shown(), "");
}

TEST_F(StatusLineTest, ALoneLineStays500TicksAndAWaitingOneReplacesItAfter100) {
    statusMsg("alone");
    at(1000);
    at(1500);
    EXPECT_EQ(shown(), "alone");
    at(1501);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(statusLine->isEnabled());

    statusMsg("first");
    at(2000);
    statusMsg("second");
    at(2100);
    EXPECT_EQ(shown(), "first");
    at(2101);
    EXPECT_EQ(shown(), "second");
}

TEST_F(StatusLineTest, TextsAreCutTo127AndNeverReadAsFormats) {
    statusMsg("%s", std::string(300, 'x').c_str());
    statusMsg("%s", "100% sure %d");
    at(1000);
    EXPECT_EQ(std::string(shown()).size(), 127u);
    at(1101);
    EXPECT_EQ(shown(), "100% sure %d");

    TextLabel tooLong(window, {0, 0, 100, 20}, std::string(128, 'y').c_str(), &bookFont, 0, kPens,
                      0, nullptr);
    EXPECT_STREQ(tooLong.getText(), "");
}

TEST_F(StatusLineTest, WithoutAStatusLineNothingIsQueued) {
    StatusLine* line = statusLine;
    statusLine = nullptr;
    EXPECT_EQ(statusMsg("nobody sees this"), 0);
    statusLine = line;
    EXPECT_EQ(statusLine->waiting(), 0);
}

TEST_F(StatusLineTest, ClearingDropsTheWaitingLinesAndHidesTheShownOne) {
    statusMsg("one");
    statusMsg("two");
    at(1000);
    statusLine->clear();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(statusLine->waiting(), 0);
    at(2000);
    EXPECT_EQ(shown(), "");
}

// The smallest rectangle that holds every pixel of a 640 x 480 screen that
// is not 0; empty when there is none.
template <typename Pixel>
Rect16 inked(Pixel pixel) {
    int16_t left = 640, top = 480, right = -1, bottom = -1;
    for (int16_t y = 0; y < 480; ++y)
        for (int16_t x = 0; x < 640; ++x)
            if (pixel(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {left, top, int16_t(right + 1 - left), int16_t(bottom + 1 - top)};
}

std::tuple<int16_t, int16_t, int16_t, int16_t> fields(const Rect16& r) {
    return {r.x, r.y, r.width, r.height};
}

using TextLabelTest = PanelTest;

// A label's extent lies in its window: wherever the window stands, the text
// lands within the label's place on the window's rows and columns (its
// outline one pixel around), drawn by itself on the window's port or with
// the windows drawn over the map.
TEST_F(TextLabelTest, ALabelLandsOnItsWindowsRowsWhereverTheWindowStands) {
    const Rect16 label = {10, 20, 120, 15};
    for (const Rect16& at : {Rect16{0, 0, 200, 100}, Rect16{300, 200, 200, 100}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        const Rect16 within = {int16_t(at.x + label.x - 1), int16_t(at.y + label.y - 1),
                               int16_t(label.width + 2), int16_t(label.height + 2)};
        SvgaScreen screen;
        TestWindow window(at, 0);
        TextLabel text(window, label, "Wherever", &bookFont, 0, kPens, 0, nullptr);
        text.draw();
        const Rect16 drawn = inked([&](int16_t x, int16_t y) { return screen.pixel(x, y); });
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_EQ(fields(Rect16::intersect(drawn, within)), fields(drawn));

        window.open();
        std::vector<uint8_t> map(640 * 480);
        gPixelBuffer buffer{{640, 480}, map.data()};
        gDrawPort port;
        port.setMap(&buffer);
        drawWindowsOverMap(port, {0, 0}, {0, 0, 640, 480});
        EXPECT_EQ(fields(inked([&](int16_t x, int16_t y) { return port.getPixel(x, y); })),
                  fields(drawn));
    }
}

}  // namespace
