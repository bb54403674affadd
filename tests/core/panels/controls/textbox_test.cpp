/*
 * Tests the text box that edits a list of lines held in the caller's buffers: keys, clicks,
 * scrolling, caret blinking and drawing. Typing changes the buffer at once, so the tests read the
 * buffers to see whether an edit was kept or undone. In the event log 11 marks an edit being
 * opened, and 9 its end, with value 1 when accepted and 0 when undone. Most tests build the box
 * with make(), give it the keyboard with makeActive, and then send keys straight to it.
 */
#include "core/panels/controls/textbox.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/graphics/drawport.h"
#include "core/graphics/font.h"
#include "core/memory/rmem.h"
#include "core/time/gameclock.h"
#include "tests/core/panels/controls_fixture.h"
#include "tests/support/core/failed_check.h"

namespace {

constexpr int kDown = 208;
// Five different indices, so a drawn pixel tells which part of the box it came from.
constexpr uint8_t kText = 20, kBack = 21, kEditText = 22, kEditBack = 23, kHighlight = 24;

// What onEnter and onEscape received: the sender and the event.
struct Called {
    gPanel* panel;
    int type;
    int32_t value;
    bool operator==(const Called&) const = default;
};
// Shared by the tests because the callback is a plain function; SetUp empties it.
std::vector<Called> callbacks;
void noteCallback(gEvent& event) {
    callbacks.push_back({event.panel, event.eventType, event.value});
}

class TextBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        callbacks.clear();
        heap = RMemCreateHeap(heapSpace.data(), heapSpace.size());
        for (int i = 0; i < gTextBox::numEditLines; ++i) {
            std::snprintf(buffers[i].data(), buffers[i].size(), "slot %d", i);
            pointers[i] = buffers[i].data();
        }
    }
    // The box goes first: destroying it can undo an open edit, which writes to the buffers and
    // sends an event, so the heap and the window must still be there.
    void TearDown() override {
        box.reset();
        RMemRemoveHeap(heap);
        ControlsTest::TearDown();
    }

    gTextBox& make(bool listMode, uint16_t keyFlags = 0, const Font* font = &systemFont,
                   uint8_t back = kBack) {
        // Assigning builds the new box before the old one is destroyed. A test that may leave an
        // edit open in the old box therefore resets it first. The same callback serves both Enter
        // and Escape.
        box = std::make_unique<gTextBox>(
            window, standardTextBoxArea, font, 11, kText, back, kEditText, kEditBack, kHighlight,
            "Name", pointers, 36, keyFlags, 9, listMode, logEvent, noteCallback, noteCallback);
        return *box;
    }
    // Skips the window manager, so the key reaches the box even when it is not the active panel.
    // The result tells whether the box took the key.
    bool key(int k, int qualifier = 0) {
        PanelInput input = {};
        input.key = uint16_t(k);
        input.qualifier = uint16_t(qualifier);
        return box->keyStroke(input);
    }
    std::string line(int i) const { return buffers[i].data(); }

    alignas(16) std::array<uint8_t, 32768> heapSpace{};
    RMemHeap* heap = nullptr;
    std::array<std::array<char, 64>, gTextBox::numEditLines> buffers{};
    // The box edits through these pointers, so line() sees its changes directly.
    char* pointers[gTextBox::numEditLines];
    std::unique_ptr<gTextBox> box;
};

TEST_F(TextBoxTest, MovingOffAnEditUndoesIt) {
    gTextBox& b = make(false);
    // Becoming active selects the whole line, so the 'x' typed next replaces "slot 0" instead of
    // adding to it.
    gPanel::makeActive(&b);
    EXPECT_EQ(windowManager.activePanel, &b);
    EXPECT_TRUE(key('x'));
    EXPECT_EQ(line(0), "x");
    EXPECT_TRUE(key(kDown));
    EXPECT_EQ(line(0), "slot 0");
    EXPECT_EQ(b.edit.currentLine, 1);
    EXPECT_EQ(b.edit.selectionEnd, 6);
    EXPECT_EQ(takeValues(), (Events{{11, 0}, {9, 0}}));
}

// Lines moved to from outside the box: moveToLine leaves an open edit of the
// old line as it stands and sends nothing, holding the index to line 49;
// scrollToLine brings a line into view and keeps the current one.
// getSelection answers the selected run of the current line.
TEST_F(TextBoxTest, MovingAndScrollingToALineFromOutside) {
    gTextBox& b = make(false);
    gPanel::makeActive(&b);
    EXPECT_TRUE(key('x'));
    EXPECT_EQ(takeValues(), (Events{{11, 0}}));
    b.moveToLine(60);
    EXPECT_EQ(b.edit.currentLine, 49);
    EXPECT_EQ(b.edit.bottomLine, 50);
    EXPECT_EQ(line(0), "x");
    EXPECT_EQ(takeValues(), Events{});
    int length = 0;
    EXPECT_STREQ(b.getSelection(length), "slot 49");
    EXPECT_EQ(length, 7);
    // A selection may run backwards. From 5 to 2 it covers the three characters from index 2. The
    // returned pointer runs on to the end of the line, so the length has to be used with it.
    b.edit.selectionStart = 5;
    b.edit.selectionEnd = 2;
    EXPECT_STREQ(b.getSelection(length), "ot 49");
    EXPECT_EQ(length, 3);

    b.scrollToLine(0);
    EXPECT_EQ(b.edit.topLine(), 0);
    EXPECT_EQ(b.edit.currentLine, 49);
    b.scrollToLine(20);
    EXPECT_EQ(b.edit.bottomLine, 21);
    EXPECT_EQ(b.edit.currentLine, 49);
}

TEST_F(TextBoxTest, EnterAcceptsAndLeavesUnlessToldToStay) {
    for (uint16_t flags : {0, int(gTextBox::keepEditingOnEnter)}) {
        SCOPED_TRACE(flags);
        box.reset();
        callbacks.clear();
        // The round before left "slot 0!" in the buffer.
        std::snprintf(buffers[0].data(), 64, "slot 0");
        gTextBox& b = make(false, flags);
        gPanel::makeActive(&b);
        // Key 207 drops the selection and puts the caret at the end, so the '!' is added and does
        // not replace the line.
        key(207);
        key('!');
        EXPECT_TRUE(key(13));
        EXPECT_EQ(b.isSelected(), flags != 0);
        EXPECT_EQ(windowManager.activePanel == &b, flags != 0);
        EXPECT_EQ(takeValues(), (Events{{11, 0}, {9, 1}}));
        ASSERT_EQ(callbacks.size(), 1u);
        // Enter's callback names the window as sender, while Escape's below names the box.
        EXPECT_EQ(callbacks[0], (Called{&window, eventKey, 1}));
        // Escape now has nothing to undo.
        EXPECT_TRUE(key(27));
        EXPECT_EQ(line(0), "slot 0!");
        EXPECT_EQ(callbacks.back(), (Called{&b, eventKey, 1}));
    }
}

TEST_F(TextBoxTest, EscapeInListModeLeavesTheLine) {
    make(true);
    EXPECT_TRUE(key(27));
    EXPECT_EQ(line(0), "slot 0");
    EXPECT_TRUE(takeValues().empty());
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(TextBoxTest, DeclinedKeysGoOn) {
    // With this flag and no edit open, Escape is turned down like the other keys and its callback
    // is not called.
    gTextBox& b = make(false, gTextBox::declineUnusedKeys);
    gPanel::makeActive(&b);
    EXPECT_FALSE(key(27));
    EXPECT_FALSE(key(9));
    EXPECT_FALSE(key(210));
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(TextBoxTest, ClicksPickTheRowAndTheCaret) {
    // A high bit on the first character must not disturb picking the line or its length of 6.
    buffers[3][0] |= char(0x80);
    gTextBox& b = make(false);
    // The first click takes the keyboard, which selects the whole line.
    PanelInput press = at(100, 3 * 13 + 4);
    EXPECT_TRUE(b.pointerHit(press));
    EXPECT_EQ(b.edit.currentLine, 3);
    EXPECT_EQ(windowManager.activePanel, &b);
    EXPECT_EQ(b.edit.selectionStart, 0);
    EXPECT_EQ(b.edit.selectionEnd, 6);
    // Later clicks put the caret; a drag pulls the selection's start.
    PanelInput again = at(3, 3 * 13 + 4);
    // x 3 lies before the first character's middle or end, so the caret goes to 0.
    b.pointerHit(again);
    EXPECT_EQ(b.edit.selectionStart, 0);
    EXPECT_EQ(b.edit.selectionEnd, 0);
    PanelInput drag = at(300, 3 * 13 + 4);
    // Past the end of the text the start is held to 6. The end stays at 0, which gives a backward
    // selection.
    b.pointerDrag(drag);
    EXPECT_TRUE(b.dragging);
    EXPECT_EQ(b.edit.selectionStart, 6);
    // A click outside is taken and ignored; below the rows it is the last row.
    PanelInput outside = at(-5, 3, false);
    EXPECT_TRUE(b.pointerHit(outside));
    EXPECT_EQ(b.edit.currentLine, 3);
    // Rows are 13 pixels high, so y 200 would be row 15; it is held to 7, the last of the eight
    // shown.
    PanelInput low = at(10, 200);
    low.flags |= PanelInput::inside;
    b.pointerHit(low);
    EXPECT_EQ(b.edit.currentLine, 7);
}

TEST_F(TextBoxTest, DestroyingTheBoxUndoesAnOpenEdit) {
    gTextBox& b = make(false);
    gPanel::makeActive(&b);
    // Key 8 deletes the selected text and so opens the edit that the destructor has to undo.
    key(8);
    box.reset();
    EXPECT_EQ(line(0), "slot 0");
    EXPECT_EQ(takeValues(), (Events{{11, 0}, {9, 0}}));
}

TEST_F(TextBoxTest, TheCaretBlinksEveryThirteenTicksWhileEditing) {
    gTextBox& b = make(false);
    gPanel::makeActive(&b);
    PanelInput tick = {};
    struct Step {
        uint32_t time;
        uint32_t blinkTime;
        uint8_t caretOn;
    };
    // The caret flips once 13 ticks have passed since blinkTime, which then takes the current
    // time: 112 is 12 after 100 and changes nothing, 113 flips it.
    const Step steps[] = {{100, 100, 0}, {112, 100, 0}, {113, 113, 1}, {126, 126, 0}};
    for (const Step& s : steps) {
        gameTime = s.time;
        b.timerTick(tick);
        EXPECT_EQ(b.blinkTime, s.blinkTime) << s.time;
        EXPECT_EQ(b.caretOn, s.caretOn) << s.time;
    }
    // Drawing the edit line restarts the blink; a drag stops it.
    key(207);
    EXPECT_EQ(b.blinkTime, 0u);
    b.dragging = true;
    gameTime = 200;
    b.timerTick(tick);
    EXPECT_EQ(b.blinkTime, 0u);
    // The clock is global, so it is put back for the tests that follow.
    resetGameClock();
}

// The caller's tick count in place of the game clock's.
TEST_F(TextBoxTest, TheCaretBlinksOnTheCallersTicks) {
    gTextBox& b = make(false);
    gPanel::makeActive(&b);
    // Far from the ticks passed in, so any use of the game clock would show in blinkTime.
    gameTime = 5000;
    for (const uint32_t now : {100u, 112u, 113u}) {
        b.timerTick(now);
        EXPECT_EQ(b.blinkTime, now == 112 ? 100u : now) << now;
    }
    EXPECT_EQ(b.caretOn, 1);
    resetGameClock();
}

// Drawn into a memory port: the other lines in their colours on the
// background, the edit line in its own with the selection band.
TEST_F(TextBoxTest, DrawsTheLinesAndTheEditLine) {
    gTextBox& b = make(false);
    gPanel::makeActive(&b);
    gDrawPort port;
    ASSERT_EQ(port.allocMap(400, 200), 0);
    b.drawClipped(port, {0, 0}, {0, 0, 400, 200});
    auto coloursIn = [&](int row) {
        std::set<int> colours;
        // A band inside one row: rows start 13 apart, so row 7 is read from y 137 to 147.
        const Rect16 r = {8, int16_t(46 + row * 13), 300, 11};
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                colours.insert(port.getPixel(int16_t(x), int16_t(y)));
        return colours;
    };
    EXPECT_EQ(coloursIn(0), (std::set<int>{kEditText, kEditBack, kHighlight}));
    EXPECT_EQ(coloursIn(1), (std::set<int>{kText, kBack}));
    EXPECT_EQ(coloursIn(7), (std::set<int>{kText, kBack}));
}

TEST_F(TextBoxTest, DrawingWithoutFontOrBackgroundFailsItsCheck) {
    struct Case {
        const Font* font;
        uint8_t back;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, kBack, "VERIFY failed in textbox, line N: (textFont)\n"},
        {&systemFont, 0xFF, "VERIFY failed in textbox, line N: (fontColorBack != -1)\n"},
    };
    gDrawPort port;
    ASSERT_EQ(port.allocMap(400, 200), 0);
    for (const Case& c : cases) {
        gTextBox& b = make(false, 0, c.font, c.back);
        EXPECT_EQ(failedCheckText([&] {
                      // Activating is inside the checked call as well, so a check that fails at
                      // that point is caught too.
                      gPanel::makeActive(&b);
                      b.drawClipped(port, {0, 0}, {0, 0, 400, 200});
                  }),
                  c.text);
        // Takes the keyboard from this box before the next round replaces it.
        gPanel::makeActive(nullptr);
    }
}

}  // namespace
