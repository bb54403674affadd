#include "core/time/gamerate.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/errors/messager.h"
#include "core/graphics/font.h"
#include "core/graphics/screenport.h"
#include "core/time/gameclock.h"
#include "tests/support/core/core_state.h"
#include "tests/support/process/tempdir.h"
#include "tests/support/screen/svga_screen.h"
#include "world/display/display.h"

namespace {

class GameRateTest : public ::testing::Test {
protected:
    void SetUp() override { resetCoreState(); }
    void TearDown() override {
        resetGameClock();
        resetCoreState();
    }

    // Updates the counter `ticks` game ticks after its last update.
    static void updateAfter(FrameCounter& counter, uint32_t ticks) {
        gameTime = counter.lastTick + ticks;
        counter.update();
    }
};

TEST_F(GameRateTest, RatesAndTheClampedMapRate) {
    struct Case {
        uint32_t ticks;
        float fps;
        int32_t clamped;
    };
    for (const Case& c : {Case{0, 100, 240}, Case{7, 10, 100}, Case{1, 72, 240}, Case{40, 1, 10},
                          Case{5, 14, 140}, Case{100, 0, 10}}) {
        SCOPED_TRACE(c.ticks);
        gameTime = displayRate.lastTick + c.ticks;
        updateFrameStats();
        EXPECT_EQ(displayRate.fps, c.fps);
        EXPECT_EQ(clampedFrameRate(), c.clamped);

        FrameCounter counter(72, 1000);
        updateAfter(counter, c.ticks);
        EXPECT_EQ(counter.fps, c.fps);
        EXPECT_EQ(counter.count, 1u);
    }
}

TEST_F(GameRateTest, StatisticsAreRecomputedEveryNominalSecond) {
    FrameStats stats(10, 72, 0);
    ASSERT_EQ(stats.historySize, 50u);
    for (int i = 0; i < 9; ++i)
        updateAfter(stats, 7);
    EXPECT_EQ(stats.value(7), 0);  // not yet recomputed
    updateAfter(stats, 7);

    // Ten updates at 10 fps fill history 1 to 10; history 0 is still 0.
    EXPECT_EQ(stats.value(1), 10000);
    EXPECT_EQ(stats.value(0), 10);
    EXPECT_EQ(stats.value(2), 9000);  // the last complete second, samples 0 to 9
    EXPECT_EQ(stats.value(6), 1000);  // the second being filled, sample 10 alone
    EXPECT_EQ(stats.value(3), 0);
    EXPECT_EQ(stats.value(7), 2000);
    EXPECT_EQ(stats.value(9), 1800);   // |0 - 9000| + 9 * |10000 - 9000|, over 10
    EXPECT_EQ(stats.value(13), 1800);  // |10000 - 1000| + 9 * |0 - 1000|, over 10
    EXPECT_EQ(stats.value(14), 3200);  // 2000 + 10 * 8000 + 39 * 2000, over 50
    EXPECT_EQ(stats.value(8), 10);

    char text[128];
    stats.text(text, sizeof text);
    EXPECT_STREQ(text, "Imm: 10.00  1 Sec 9.00 | 1.80  5 Sec 2.00 | 3.20");

    // Ten more: the rotation moves on by one second.
    for (int i = 0; i < 10; ++i)
        updateAfter(stats, 7);
    EXPECT_EQ(stats.value(2), 10000);  // second 1, samples 10 to 19
    EXPECT_EQ(stats.value(3), 9000);
    EXPECT_EQ(stats.value(6), 1000);  // second 2, sample 20 alone
}

TEST_F(GameRateTest, TextsAreBoundedAndClamped) {
    FrameStats stats(10, 72, 0);
    updateAfter(stats, 0);
    char text[128];
    stats.text(text, sizeof text);
    EXPECT_STREQ(text, "Imm: 99.00  1 Sec 0.00 | 0.00  5 Sec 0.00 | 0.00");

    FrameCounter counter(72, 0);
    updateAfter(counter, 7);
    counter.text(text, sizeof text);
    EXPECT_STREQ(text, "FPS: 10.00");
    char small[6];
    counter.text(small, sizeof small);
    EXPECT_STREQ(small, "FPS: ");
}

class StatusLineTest : public GameRateTest {
protected:
    void SetUp() override {
        GameRateTest::SetUp();
        screen.emplace();  // after the reset, which unbinds the screen port
        screenPort.setFont(&systemFont);
        setDisplayFlags(-1, 1);
    }
    void TearDown() override {
        deleteStatusLines();
        for (int line = kFrameRateLines; line < kStatusLineCount; ++line) {
            delete statusLines[line];
            statusLines[line] = nullptr;
        }
        GameRateTest::TearDown();
    }

    std::vector<uint8_t> screenPixels() const {
        return {screen->pixels(), screen->pixels() + 640 * 480};
    }
    // Whether every pixel of the rectangle is the background or `colour`,
    // with some of each.
    bool holdsLine(int x, int y, int width, uint8_t colour) const {
        bool background = false, text = false;
        for (int row = y; row < y + 11; ++row)
            for (int column = x; column < x + width; ++column) {
                const uint8_t pixel = screen->pixel(column, row);
                background |= pixel == 24;
                text |= pixel == colour;
                if (pixel != 24 && pixel != colour)
                    return false;
            }
        return background && text;
    }

    ScopedTempDir dir;
    std::optional<SvgaScreen> screen;
};

TEST_F(StatusLineTest, WithoutDebugKeysNothingIsDrawn) {
    const std::vector<uint8_t> before = screenPixels();
    ASSERT_EQ(createStatusLines(), 1);
    for (int line = 0; line < kStatusLineCount; ++line)
        statusLinePrintf(line, "line %d", line);
    statusLinePrintf2(3, "second column");
    writeFrameRateLines();
    EXPECT_EQ(screenPixels(), before);
}

TEST_F(StatusLineTest, ALineSwitchedOnDrawsInItsRectangleOnly) {
    dir.write("QZV2.INI", "[Debug]\nStatus3=1\nFrameRates=1\n");
    std::vector<uint8_t> before = screenPixels();
    ASSERT_EQ(createStatusLines(), 1);
    // Making the line draws "Status Line 3" at (468, 387), 168 x 11, in
    // colour 3 * 16 + 12, and the frame-rate lines at (5, 450 + 11 * i).
    EXPECT_TRUE(holdsLine(468, 387, 168, 60));
    EXPECT_EQ(screen->pixel(468, 387), 24);  // the margin
    EXPECT_EQ(screen->pixel(467, 387), before[387 * 640 + 467]);
    EXPECT_EQ(screen->pixel(468, 398), before[398 * 640 + 468]);
    EXPECT_EQ(screen->pixel(468, 376), before[376 * 640 + 468]);
    EXPECT_TRUE(holdsLine(5, 450, 500, 12));
    EXPECT_TRUE(holdsLine(5, 461, 500, 28));

    // A new text replaces the old one; other lines and numbers outside the
    // table write nothing.
    before = screenPixels();
    statusLinePrintf(3, "%s", "W");
    EXPECT_NE(screenPixels(), before);
    EXPECT_TRUE(holdsLine(468, 387, 168, 60));
    before = screenPixels();
    statusLinePrintf2(3, "second column");
    statusLinePrintf(4, "other line");
    statusLinePrintf(24, "beyond");
    statusLinePrintf(-1, "before");
    statusLinePrintf2(14, "beyond");
    EXPECT_EQ(screenPixels(), before);

    // Nothing is written while the display is disabled.
    disableDisplay();
    statusLinePrintf(3, "hidden");
    EXPECT_EQ(screenPixels(), before);
}

TEST_F(StatusLineTest, FrameRateLinesShowTheRates) {
    dir.write("QZV2.INI", "[Debug]\nFrameRates=1\n");
    ASSERT_EQ(createStatusLines(), 1);
    const std::vector<uint8_t> before = screenPixels();
    writeFrameRateLines();
    EXPECT_NE(screenPixels(), before);
    EXPECT_TRUE(holdsLine(5, 461, 500, 28));
    // The term keeps the frame-rate lines; building the lines again replaces
    // them.
    deleteStatusLines();
    EXPECT_EQ(statusLines[3], nullptr);
    ASSERT_NE(statusLines[kFrameRateLines], nullptr);
    ASSERT_EQ(createStatusLines(), 1);
}

}  // namespace
