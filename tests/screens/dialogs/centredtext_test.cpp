#include "screens/dialogs/centredtext.h"

#include <gtest/gtest.h>

#include <string>

#include "core/graphics/font.h"
#include "screens/dialogs/gamedialog.h"
#include "screens/dialogs/messagebox.h"

namespace {

std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "\nline " : "line ") + std::to_string(i);
    return text;
}

// The user dialog's message box: 368 x 146 in the small font of 10 rows.
constexpr Rect16 kBox = {0, 0, 368, 146};

TEST(CentredTextTest, FifteenLinesStartAtTheTopAndTheLastOneIsDropped) {
    ASSERT_EQ(smallFont.height, 10);
    CentredText block;
    block.layout(lines(15).c_str(), smallFont, kBox);
    ASSERT_EQ(block.lineCount, 14);
    EXPECT_EQ(block.positions[0].y, 0);
    EXPECT_EQ(block.positions[13].y, 130);
    EXPECT_STREQ(block.lines[13], "line 13");
}

// A line is placed only while it starts above the box's height less a line:
// fifteen lines of 10 in a box of 150 fill it exactly, and the last one
// would start on that limit, 140; one row more and it fits.
TEST(CentredTextTest, ALineStartingOnTheLimitIsDropped) {
    const struct {
        int16_t height;
        int16_t shown;
    } cases[] = {{149, 14}, {150, 14}, {151, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        CentredText block;
        block.layout(lines(15).c_str(), smallFont, {0, 0, 368, c.height});
        ASSERT_EQ(block.lineCount, c.shown);
        EXPECT_EQ(block.positions[0].y, 0);
        EXPECT_EQ(block.positions[c.shown - 1].y, 10 * (c.shown - 1));
    }
}

TEST(CentredTextTest, OneLineSitsInTheMiddleCentredByItsWidth) {
    CentredText block;
    block.layout("Hello there", smallFont, kBox);
    ASSERT_EQ(block.lineCount, 1);
    EXPECT_EQ(block.positions[0].y, (146 - 10) / 2);
    const int width = smallFont.measureText("Hello there", -1, 0);
    EXPECT_EQ(block.positions[0].x, (368 - width) / 2);
}

// The layout stops at the end of the text: a closing line end adds no
// empty line that would move the block up; line ends inside it do.
TEST(CentredTextTest, ALineEndClosingTheTextStartsNoLine) {
    const struct {
        const char* text;
        int16_t count;
    } cases[] = {{"one\n", 1}, {"one\ntwo\n", 2}, {"one\n\ntwo", 3}, {"\n", 1}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CentredText block;
        block.layout(c.text, smallFont, kBox);
        ASSERT_EQ(block.lineCount, c.count);
        if (c.count > 0) {
            EXPECT_EQ(block.positions[0].y, (146 - 10 * c.count) / 2);
        }
    }
}

TEST(CentredTextTest, SixteenLinesAtMostAndTheTextCutTo511Characters) {
    CentredText block;
    // A box tall enough for all: the seventeenth line and after are not shown.
    block.layout(lines(20).c_str(), smallFont, {0, 0, 368, 400});
    ASSERT_EQ(block.lineCount, 16);
    EXPECT_STREQ(block.lines[15], "line 15");
    EXPECT_EQ(block.positions[0].y, (400 - 160) / 2);

    const std::string longText(2000, 'w');
    block.layout(longText.c_str(), smallFont, kBox);
    ASSERT_EQ(block.lineCount, 1);
    EXPECT_EQ(std::string(block.lines[0]).size(), 511u);
    // Wider than the box: the line starts left of it, never outside the
    // buffer.
    EXPECT_LT(block.positions[0].x, 0);

    block.layout(nullptr, smallFont, kBox);
    EXPECT_EQ(block.lineCount, 0);
}

TEST(ButtonLabelTest, TheFirstUnderscoreMarksTheAccelerator) {
    const struct {
        const char* given;
        const char* shown;
        uint8_t key;
    } cases[] = {
        {"_Yes", "Yes", 'Y'},         {"_No", "No", 'N'},
        {"_quit", "quit", 'Q'},       {"_Continue", "Continue", 'C'},
        {"Take _it", "Take it", 'I'}, {"OK", "OK", 0},
        {"a_b_c", "ab_c", 'B'},       {nullptr, "", 0},
    };
    for (const auto& c : cases) {
        const ButtonLabel label(c.given);
        EXPECT_STREQ(label.text, c.shown) << (c.given ? c.given : "null");
        EXPECT_EQ(label.accelerator, c.key) << (c.given ? c.given : "null");
    }
    const std::string longLabel(60, 'x');
    EXPECT_EQ(std::string(ButtonLabel(longLabel.c_str()).text).size(), 31u);
}

}  // namespace
