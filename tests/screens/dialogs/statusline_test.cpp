#include "screens/dialogs/statusline.h"

#include <gtest/gtest.h>

#include <string>

#include "core/memory/rmem.h"
#include "core/services/screens.h"
#include "core/time/gameclock.h"
#include "screens/dialogs/gamedialog.h"
#include "tests/support/screen/panel_fixture.h"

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

}  // namespace
