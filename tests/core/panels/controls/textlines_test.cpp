/*
 * Drives an editable block of fifty text lines through key presses, index moves and direct calls,
 * and checks the result both in the object and in the caller's buffers. The fixture fills the
 * buffers first because the TextLines constructor reads them, and a test that needs other text
 * writes it before building its object. Moving takes two steps: moveTarget works out a
 * destination, or key reports a delta, and makeCurrent then goes there and scrolls the view. Edits
 * change the current line in place, against a backup that commitEdit and revertEdit settle.
 */
#include "core/panels/controls/textlines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/memory/rmem.h"
#include "tests/support/core/core_state.h"

namespace {

constexpr int kUp = 200, kDown = 208, kPgUp = 201, kPgDn = 209, kLeft = 203, kRight = 205,
              kHome = 199, kEnd = 207, kDel = 211, kInsert = 210;
constexpr int kShift = 1;

// Fifty caller-owned line buffers of 64 bytes, over a game heap for the
// backup.
class TextLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetCoreState();
        // The heap lies inside the fixture's own array. Tests keep their TextLines as locals, so
        // these are gone before TearDown removes the heap, and the array outlives both.
        heap = RMemCreateHeap(heapSpace.data(), heapSpace.size());
        for (int i = 0; i < TextLines::numEditLines; ++i) {
            std::snprintf(buffers[i].data(), buffers[i].size(), "line %d", i);
            pointers[i] = buffers[i].data();
        }
    }
    void TearDown() override { RMemRemoveHeap(heap); }

    std::string text(int i) const { return buffers[i].data(); }

    alignas(16) std::array<uint8_t, 16384> heapSpace{};
    RMemHeap* heap = nullptr;
    std::array<std::array<char, 64>, TextLines::numEditLines> buffers{};
    // Edits go through these pointers straight into buffers, which is why text(i) shows a result
    // without asking the object.
    char* pointers[TextLines::numEditLines];
};

TEST_F(TextLinesTest, BuildingMarksLinesAndOpensLineZero) {
    // The high bit of a line's first byte marks it as not selectable. The constructor moves the
    // mark into lineSelectable and clears it from the text, so the byte reads as plain 'x' again.
    buffers[3][0] = char('x' | 0x80);
    std::memset(buffers[4].data(), 'y', 40);
    buffers[4][40] = '\0';
    TextLines edit(pointers, 36, 9, false);
    EXPECT_FALSE(edit.lineSelectable[3]);
    EXPECT_TRUE(edit.lineSelectable[2]);
    EXPECT_EQ(buffers[3][0], 'x');
    EXPECT_EQ(edit.lineLength[4], 35);
    EXPECT_EQ(edit.lineLength[0], 6);
    EXPECT_TRUE(edit.editing);
    EXPECT_EQ(edit.selectionStart, 0);
    EXPECT_EQ(edit.selectionEnd, 6);
    EXPECT_EQ(edit.bottomLine, 9);

    TextLines list(pointers, 36, 9, true);
    EXPECT_FALSE(list.editing);
    EXPECT_TRUE(list.highlightCurrent);
}

// Moves by keys and by index, with the view that follows: steps to a
// neighbour scroll by one line, jumps by whole pages.
TEST_F(TextLinesTest, ViewFollowsTheCurrentLine) {
    struct Step {
        int moveBy;  // or, when 99, makeCurrent(index)
        int index;
        int current, bottom, row;
    };
    const std::vector<Step> steps = {
        {9, 0, 9, 18, 0},     // PgDn from line 0: lines 9 to 17 shown
        {-1, 0, 8, 17, 0},    // Up from the top row scrolls one line
        {1, 0, 9, 17, 1},     // Down within the view
        {-9, 0, 0, 9, 0},     // PgUp jumps a page and clamps at the top
        {-1, 0, 0, 9, 0},     // Up at line 0 stays
        {99, 60, 49, 50, 8},  // above 49 makes line 49 current
        {1, 0, 49, 50, 8},    // Down at line 49 stays
        {99, 20, 20, 23, 6},
    };
    TextLines edit(pointers, 36, 9, false);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "to " << s.current);
        edit.makeCurrent(s.moveBy == 99 ? s.index : edit.moveTarget(s.moveBy));
        EXPECT_EQ(edit.currentLine, s.current);
        EXPECT_EQ(edit.bottomLine, s.bottom);
        EXPECT_EQ(edit.editRow, s.row);
    }
}

TEST_F(TextLinesTest, ListModeMovesSkipLinesThatCannotBeChosen) {
    // The marks have to be in place before the list is built. With 47 to 49 marked, 46 is the last
    // line that can be chosen.
    for (int i : {1, 2, 5, 47, 48, 49})
        buffers[i][0] |= char(0x80);
    TextLines list(pointers, 36, 9, true);
    struct Case {
        int from, delta, target;
    };
    const Case cases[] = {
        {0, 1, 3},    // skips 1 and 2
        {3, -1, 0},   // back over them
        {4, 1, 6},    // over 5
        {46, 1, 46},  // nothing below: searched upward from 47 and found 46
        {46, 2, 46}, {0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.delta);
        list.makeCurrent(c.from);
        EXPECT_EQ(list.moveTarget(c.delta), c.target);
    }
}

TEST_F(TextLinesTest, EditingKeys) {
    struct Case {
        const char* name;
        const char* line;
        // A start above the end stands for a drag to the right. With 3 and 1 in "abcd", backspace
        // removes characters 1 and 2 and gives "ad", while typing 'x' removes nothing and inserts
        // at 1, giving "axbcd".
        int start, end;
        std::initializer_list<std::pair<int, int>> keys;  // key, qualifier
        TextLines::Key last;
        const char* result;
        int newStart, newEnd;
    };
    using K = TextLines::Key;
    const Case cases[] = {
        {"typing replaces the selection", "abc", 0, 3, {{'x', 0}}, K::Edited, "x", 1, 1},
        {"backspace", "abc", 1, 1, {{8, 0}}, K::Edited, "bc", 0, 0},
        {"backspace at 0", "abc", 0, 0, {{8, 0}}, K::Declined, "abc", 0, 0},
        {"delete", "abc", 1, 1, {{kDel, 0}}, K::Edited, "ac", 1, 1},
        {"delete at the end", "abc", 3, 3, {{kDel, 0}}, K::Declined, "abc", 3, 3},
        {"delete a selection", "abcd", 1, 3, {{kDel, 0}}, K::Edited, "ad", 1, 1},
        {"typing after a drag right", "abcd", 3, 1, {{'x', 0}}, K::Edited, "axbcd", 2, 2},
        {"backspace after a drag right", "abcd", 3, 1, {{8, 0}}, K::Edited, "ad", 1, 1},
        {"left and right hold to the line",
         "ab",
         0,
         0,
         {{kLeft, 0}, {kRight, 0}, {kRight, 0}, {kRight, 0}},
         K::Handled,
         "ab",
         2,
         2},
        {"shift+right grows",
         "abcd",
         1,
         1,
         {{kRight, kShift}, {kRight, kShift}},
         K::Handled,
         "abcd",
         1,
         3},
        {"shift+left moves",
         "abcd",
         3,
         3,
         {{kLeft, kShift}, {kLeft, kShift}},
         K::Handled,
         "abcd",
         2,
         1},
        {"home and end", "abc", 1, 2, {{kEnd, 0}}, K::Handled, "abc", 3, 3},
        {"home", "abc", 1, 2, {{kHome, 0}}, K::Handled, "abc", 0, 0},
        {"full line", "abcde", 5, 5, {{'x', 0}}, K::Declined, "abcde", 5, 5},
        {"unused key", "abc", 1, 1, {{kInsert, 0}}, K::Handled, "abc", 1, 1},
        {"tab", "abc", 1, 1, {{9, 0}}, K::Declined, "abc", 1, 1},
        {"ctrl+z", "abc", 3, 3, {{'d', 0}, {26, 0}}, K::Edited, "abc", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::strcpy(buffers[0].data(), c.line);
        // The capacity of 6 includes the terminator, so "abcde" is already full and another
        // character is declined.
        TextLines edit(pointers, 6, 9, false);
        // Overrides the selection of the whole line that the constructor starts with.
        edit.selectionStart = uint16_t(c.start);
        edit.selectionEnd = uint16_t(c.end);
        // Only the last key's outcome is kept, so in the ctrl+z case it is key 26 itself that must
        // report Edited.
        TextLines::KeyOutcome outcome{};
        for (auto [key, qualifier] : c.keys)
            outcome = edit.key(key, qualifier, false);
        EXPECT_EQ(outcome.what, c.last);
        EXPECT_EQ(text(0), c.result);
        EXPECT_EQ(edit.currentLength(), int(std::strlen(c.result)));
        EXPECT_EQ(edit.selectionStart, c.newStart);
        EXPECT_EQ(edit.selectionEnd, c.newEnd);
    }
}

TEST_F(TextLinesTest, KeysLeftToTheBox) {
    struct Case {
        int key;
        bool declineUnused, editing;
        TextLines::Key what;
        int delta;
    };
    using K = TextLines::Key;
    // Moves come back as a signed number of lines, a page being the nine visible ones.
    // declineUnused turns Escape and unused keys into Declined, but in list mode 'a' and Left are
    // declined even without it.
    const Case cases[] = {
        {kUp, false, true, K::Move, -1},       {kDown, false, false, K::Move, 1},
        {kPgUp, false, true, K::Move, -9},     {kPgDn, true, false, K::Move, 9},
        {13, false, false, K::Enter, 0},       {10, true, true, K::Enter, 0},
        {27, false, true, K::Escape, 0},       {27, true, true, K::Declined, 0},
        {kInsert, true, true, K::Declined, 0}, {'a', false, false, K::Declined, 0},
        {kLeft, false, false, K::Declined, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        TextLines edit(pointers, 36, 9, !c.editing);
        const TextLines::KeyOutcome outcome = edit.key(c.key, 0, c.declineUnused);
        EXPECT_EQ(outcome.what, c.what);
        EXPECT_EQ(outcome.delta, c.delta);
    }
}

TEST_F(TextLinesTest, AcceptedTextStaysAndUnacceptedGoesBack) {
    TextLines edit(pointers, 36, 9, false);
    edit.key('x', 0, false);
    EXPECT_TRUE(edit.revertEdit());
    EXPECT_EQ(text(0), "line 0");
    EXPECT_EQ(edit.selectionEnd, 6);
    EXPECT_FALSE(edit.revertEdit());

    // End drops the selection first; otherwise '!' would replace the line instead of being
    // appended.
    edit.key(kEnd, 0, false);
    edit.key('!', 0, false);
    EXPECT_TRUE(edit.commitEdit());
    EXPECT_FALSE(edit.commitEdit());
    EXPECT_FALSE(edit.revertEdit());
    EXPECT_EQ(text(0), "line 0!");
}

TEST_F(TextLinesTest, TextsAreCutToTheLine) {
    TextLines edit(pointers, 8, 9, false);
    // A capacity of 8 leaves room for seven characters, so the text is cut after "a long ". The
    // line is then full with nothing selected, and inserting even one character fails.
    edit.setText("a long text");
    EXPECT_EQ(text(0), "a long ");
    EXPECT_EQ(edit.selectionEnd, 0);
    EXPECT_FALSE(edit.insertText("x", -1));
    // Selecting everything frees the whole line, so seven of the eight characters given fit
    // exactly.
    edit.selectAll();
    EXPECT_TRUE(edit.insertText("abcdefgh", 7));
    EXPECT_EQ(text(0), "abcdefg");
}

// A line given longer than the capacity: 35 characters count, its backup
// holds them whole, and the first handled key cuts the buffer there.
TEST_F(TextLinesTest, LongLinesAreKeptWithinTheirBuffers) {
    std::memset(buffers[0].data(), 'a', 40);
    buffers[0][40] = '\0';
    TextLines edit(pointers, 10, 9, false);
    // The capacity of 10 does not lower this count: a 40-character line also counts as 35 when the
    // capacity is 36.
    EXPECT_EQ(edit.currentLength(), 35);
    edit.key(kEnd, 0, false);
    EXPECT_EQ(text(0).size(), 35u);
    // Backspace makes a change, without which revertEdit would have nothing to restore and return
    // false.
    edit.key(8, 0, false);
    EXPECT_TRUE(edit.revertEdit());
    EXPECT_EQ(text(0), std::string(35, 'a'));
}

TEST_F(TextLinesTest, ABoxLowerThanALineShowsOne) {
    // A height of 0 still gives one visible line, so the bottom is just the current line plus one:
    // 30 gives 31.
    TextLines edit(pointers, 36, 0, false);
    EXPECT_EQ(edit.visibleLines, 1);
    edit.makeCurrent(30);
    EXPECT_EQ(edit.currentLine, 30);
    EXPECT_EQ(edit.bottomLine, 31);
}

}  // namespace
