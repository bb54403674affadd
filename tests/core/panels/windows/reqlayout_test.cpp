/*
 * Checks the pure layout arithmetic behind the requesters, with no window or screen: cutting a
 * text into parts, placing message lines and sharing out a button row. The expected numbers are
 * for a requester of 200 by 100 with an 11-pixel font.
 */
#include "core/panels/windows/reqlayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/graphics/font.h"

namespace {

// Works on a writable, zero-terminated copy, and the parts point into it, so they are turned into
// strings before the buffer goes. The array has four places: maxCount must not exceed 4.
std::vector<std::string> split(std::string text, int maxCount, char separator) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    char* parts[4];
    const int count = splitText(buffer.data(), parts, maxCount, separator);
    return {parts, parts + count};
}

TEST(RequestLayoutTest, SplitTextCutsAtTheSeparatorUpToTheMaximum) {
    using V = std::vector<std::string>;
    EXPECT_EQ(split("_OK", 4, '|'), V{"_OK"});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(split("_Yes|_No|_Maybe", 4, '|'), (V{"_Yes", "_No", "_Maybe"}));
    EXPECT_EQ(split("a||b|", 4, '|'), (V{"a", "", "b", ""}));
    // The last part allowed ends at its separator; the rest is dropped.
    EXPECT_EQ(split("a|b|c|d|e", 3, '|'), (V{"a", "b", "c"}));
    EXPECT_EQ(split("", 4, '\n'), V{""});
}

// The message rectangle of a choice requester with the 11-pixel system font.
constexpr Rect16 kChoiceMessage = {2, 2, 196, 77};

// A block that fits is centred: one line starts at 2 + (77 - 11) / 2 = 35, two at 2 + (77 - 22) /
// 2 = 29. A taller one starts at the top. A seventh line would begin at 68 and end at 79, right on
// the bottom edge, and is already left out.
TEST(RequestLayoutTest, LinesAreCentredAndCutAtTheBottom) {
    struct Case {
        int lines;
        std::vector<int> ys;
    };
    const Case cases[] = {
        {1, {35}},
        {2, {29, 40}},
        {10, {2, 13, 24, 35, 46, 57}},
        {16, {2, 13, 24, 35, 46, 57}},
    };
    char text[] = "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::vector<char*> lines(c.lines, text);
        Point16 positions[kMaxRequestLines];
        const int shown =
            layoutMessageLines(lines.data(), c.lines, systemFont, kChoiceMessage, positions);
        ASSERT_EQ(shown, int(c.ys.size()));
        for (int i = 0; i < shown; ++i)
            EXPECT_EQ(positions[i].y, c.ys[i]);
    }
}

TEST(RequestLayoutTest, ALineWiderThanTheRectangleOverhangsBothSides) {
    char narrow[] = "OK";
    char wide[] = "This line is far wider than the message rectangle of a requester";
    char* lines[] = {narrow, wide};
    Point16 positions[2];
    ASSERT_EQ(layoutMessageLines(lines, 2, systemFont, kChoiceMessage, positions), 2);
    for (int i = 0; i < 2; ++i) {
        const int width = systemFont.measureText(lines[i], -1, 0);
        const int left = positions[i].x - kChoiceMessage.x;
        const int right = kChoiceMessage.x + kChoiceMessage.width - (positions[i].x + width);
        // One pixel of difference is allowed because an odd remainder cannot be halved evenly.
        EXPECT_LE(std::abs(left - right), 1) << lines[i];
    }
    EXPECT_LT(positions[1].x, kChoiceMessage.x);
}

// Two buttons of 76 leave 48 of the 200 pixels, shared as three gaps of 16. With four, the first
// starts at -4 and the last ends at 205, past both edges.
TEST(RequestLayoutTest, ButtonsShareTheRowEvenly) {
    struct Case {
        int count;
        std::vector<std::pair<int, int>> xAndWidth;
    };
    const Case cases[] = {
        {1, {{46, 107}}},
        {2, {{16, 76}, {108, 76}}},
        {3, {{2, 63}, {68, 63}, {134, 63}}},
        // They do not fit: negative shares make them narrower and overlap.
        {4, {{-4, 56}, {48, 56}, {100, 55}, {150, 55}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Rect16 buttons[kMaxRequestButtons];
        layoutButtonRow(c.count, 200, 100, 11, buttons);
        for (int j = 0; j < c.count; ++j) {
            EXPECT_EQ(buttons[j].x, c.xAndWidth[j].first) << j;
            EXPECT_EQ(buttons[j].width, c.xAndWidth[j].second) << j;
            // The row starts two pixels below the message rectangle, which ends at 79, and stops
            // at 98.
            EXPECT_EQ(buttons[j].y, 81);
            EXPECT_EQ(buttons[j].height, 17);
        }
    }
}

}  // namespace
