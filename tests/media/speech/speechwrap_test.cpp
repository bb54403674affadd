// Wrapping speech text into lines and choice segments, with a font whose
// letters and space are all 10 pixels wide.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/speech/speechwrap.h"
#include "tests/support/screen/testfont.h"

namespace {

const TestFont tenWide(3, 2,
                       {{'w', 0, 10, {"###", "###", "###"}},
                        {'x', 0, 10, {"###", "###", "###"}},
                        {' ', 0, 10, {}}});

// The lines of a wrap as the texts they hold.
std::vector<std::string> wrapped(const std::string& text, int16_t width, bool choicesOnly,
                                 SpeechLayout& layout) {
    wrapSpeech(tenWide.font(), text.c_str(), int16_t(text.size()), width, choicesOnly, layout);
    std::vector<std::string> lines;
    for (int i = 0; i < layout.lineCount; ++i)
        lines.emplace_back(text, size_t(layout.lines[i].start), size_t(layout.lines[i].count));
    return lines;
}

std::string word(int letters) {
    return std::string(size_t(letters), 'w');
}

// A line may be 4 pixels short of the width: at 380, 37 characters fit and
// the 38th breaks at the last space, which is dropped.
TEST(SpeechWrapTest, BreaksAtTheLastSpaceThatFitsAndAtLineEnds) {
    SpeechLayout layout;
    const struct {
        std::string text;
        int16_t width;
        std::vector<std::string> lines;
    } cases[] = {
        {"ww ww", 380, {"ww ww"}},
        {word(20) + " " + word(16), 380, {word(20) + " " + word(16)}},
        {word(20) + " " + word(17), 380, {word(20), word(17)}},
        {word(20) + " " + word(17) + " x", 420, {word(20) + " " + word(17) + " x"}},
        {"ww\nx\rww", 380, {"ww", "x", "ww"}},
        {"", 380, {""}},
        // A word wider than the width breaks where it reaches it.
        {word(40), 380, {word(37), word(3)}},
        {"x " + word(40), 380, {"x", word(37), word(3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrapped(c.text, c.width, false, layout), c.lines);
    }
    wrapped(word(20) + " " + word(17), 380, false, layout);
    EXPECT_EQ(layout.lines[0].width, 200);
    EXPECT_EQ(layout.widest(), 200);
}

// The spoken part is segment 0 and each "@" opens a choice 13 pixels wide
// before its text; the widths run on across lines.
TEST(SpeechWrapTest, ChoicesAreSegmentsAfterTheSpokenPart) {
    SpeechLayout layout;
    EXPECT_EQ(wrapped("ww@x@www", 380, false, layout), std::vector<std::string>{"ww@x@www"});
    EXPECT_EQ(layout.choiceCount, 2);
    ASSERT_EQ(layout.segmentCount, 3);
    EXPECT_EQ(layout.segments[0].width, 20);
    EXPECT_EQ(layout.segments[1].width, 23);
    EXPECT_EQ(layout.segments[2].width, 43);
    EXPECT_EQ(layout.lines[0].width, 86);

    const std::string text = word(30) + "@" + word(30);
    EXPECT_EQ(wrapped(text, 380, false, layout).size(), 2u);
    EXPECT_EQ(layout.segments[1].width, 313);

    // Choices only: the spoken part is left out, an empty segment 0.
    EXPECT_EQ(wrapped("ww ww@x@www", 380, true, layout), std::vector<std::string>{"@x@www"});
    EXPECT_EQ(layout.choiceCount, 2);
    EXPECT_EQ(layout.segments[0].width, 0);
    EXPECT_EQ(wrapped("ww ww", 380, true, layout), std::vector<std::string>{""});
    EXPECT_EQ(layout.choiceCount, 0);
}

// The tables hold 64 lines; the rest of the text is not laid out.
TEST(SpeechWrapTest, KeepsToSixtyFourLines) {
    SpeechLayout layout;
    std::string text;
    for (int i = 0; i < 70; ++i)
        text += "x\n";
    EXPECT_EQ(wrapped(text, 380, false, layout).size(), 64u);
}

}  // namespace
