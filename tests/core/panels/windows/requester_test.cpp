/*
 * Checks the requesters from construction to answer. The first tests build a choice window
 * directly and look at its buttons and message lines, or hand its callback a made-up event. The
 * last one runs the real main loop, with a fake host that feeds in keys and clicks at chosen
 * passes. An answer is the id of the button chosen, and -1 means that none was.
 */
#include "core/panels/windows/requester.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/graphics/screenport.h"
#include "core/panels/controls/winbutton.h"
#include "core/panels/mouseptr.h"
#include "core/platform/mouse.h"
#include "tests/core/panels/controls_fixture.h"
#include "tests/support/screen/fake_host.h"
#include "tools/lib/toolheap.h"

namespace {

// A requester opens as a dialog window, which puts the pointer back to the
// plain arrow: the composed pointer image comes from the game heap.
class RequesterTest : public ControlsTest {
protected:
    // Runs before the heap member is destroyed, so the pointer image is released while its heap
    // still exists.
    ~RequesterTest() override { cleanupMouseImage(); }

    ToolHeap heap{1u << 20};
};

// Wraps the trailing arguments in a va_list for the constructor, which has to finish with them
// before va_end. The caller owns the window. Note that the labels come before the format here, the
// reverse of requestChoice.
ChoiceRequestWindow* makeChoice(const char* labels, const char* format, ...) {
    va_list args;
    va_start(args, format);
    auto* window = new ChoiceRequestWindow({220, 126, 200, 100}, 0, nullptr, format, labels, args);
    va_end(args);
    return window;
}

// Lists the window's children from the head. The pointers belong to the window and are good only
// while it lives.
std::vector<gPanel*> buttonsOf(gWindow& window) {
    std::vector<gPanel*> buttons;
    for (gPanel* p = gPanelList::first(window.contents); p; p = gPanelList::next(p))
        buttons.push_back(p);
    return buttons;
}

TEST_F(RequesterTest, ButtonRowFromTheLabels) {
    struct Case {
        const char* labels;
        std::vector<uint8_t> keys;
        std::vector<int> xs;
    };
    const Case cases[] = {
        {nullptr, {'O'}, {46}},
        {"_Yes|_No", {'Y', 'N'}, {16, 108}},
        {"_Abort|_Retry|_Ignore", {'A', 'R', 'I'}, {2, 68, 134}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels ? c.labels : "null");
        std::unique_ptr<ChoiceRequestWindow> window(makeChoice(c.labels, "%s", "Sure?"));
        const std::vector<gPanel*> buttons = buttonsOf(*window);
        ASSERT_EQ(buttons.size(), c.keys.size());
        for (size_t j = 0; j < buttons.size(); ++j) {
            // The cast holds only while a choice window contains nothing but its text buttons; the
            // size check above would catch an extra child.
            auto* button = static_cast<WindowTextButton*>(buttons[j]);
            // The id is the label's place in the row, counted from 0, and becomes the requester's
            // result.
            EXPECT_EQ(button->id, j);
            EXPECT_EQ(button->accelerator, c.keys[j]);
            EXPECT_EQ(button->extent.x, c.xs[j]);
            EXPECT_EQ(button->extent.y, 81);
        }
    }
}

TEST_F(RequesterTest, MessageLinesAreCentredAndCut) {
    std::unique_ptr<ChoiceRequestWindow> one(makeChoice(nullptr, "%s", "Sure?"));
    ASSERT_EQ(one->lineCount, 1);
    EXPECT_EQ(one->linePos[0].y, 35);
    EXPECT_EQ(std::string(one->lineText[0]), "Sure?");

    std::string ten;
    // No line break follows the last line, as it would add an empty eleventh one.
    for (int i = 0; i < 10; ++i)
        ten += "line " + std::to_string(i) + (i < 9 ? "\n" : "");
    std::unique_ptr<ChoiceRequestWindow> many(makeChoice(nullptr, "%s", ten.c_str()));
    ASSERT_EQ(many->lineCount, 6);
    EXPECT_EQ(many->linePos[5].y, 57);
    EXPECT_EQ(std::string(many->lineText[5]), "line 5");

    // A message longer than the text buffer is cut, not overrun.
    const std::string longText(2000, 'x');
    std::unique_ptr<ChoiceRequestWindow> cut(makeChoice(nullptr, "%s", longText.c_str()));
    EXPECT_EQ(std::string(cut->lineText[0]).size(), 511u);
}

TEST_F(RequesterTest, AButtonEndsTheModalLoopWithItsId) {
    std::unique_ptr<ChoiceRequestWindow> window(makeChoice("_Yes|_No", "%s", "Sure?"));
    // Running, with no answer yet.
    RequestState state = {1, -1};
    window->userData = &state;
    // The second button, "_No", reports a value of 0 first, which leaves the loop running. Only
    // the value 1 stops it and stores the button's id.
    gEvent event = {buttonsOf(*window)[1], eventNewValue, {0, 0}, 0, window.get()};
    RequestWindow::buttonCallback(event);
    EXPECT_EQ(state.running, 1);
    event.value = 1;
    RequestWindow::buttonCallback(event);
    EXPECT_EQ(state.running, 0);
    EXPECT_EQ(state.result, 1);
}

// The whole round: the requester opens, the main loop runs until a key or a
// click answers it, and it is gone.
TEST_F(RequesterTest, RequestersRunUntilAnswered) {
    FakeHost host;
    host.passStep = 14286;
    InitMouse(640, 480);
    // The display size is global, so it is put back at the end for the tests that follow.
    const Point16 screenSize = displayMap.size;
    displayMap.size = {640, 480};
    // The "Yes" button lies at (236, 207) on the screen.
    struct Case {
        const char* name;
        std::function<void(int pass)> input;
        bool notice;
        int16_t result;
    };
    const Case cases[] = {
        {"hot key",
         [&](int pass) {
             // This key answers with the second button, whose id is 1.
             if (pass == 3)
                 host.pushKey(0x316E);
         },
         false, 1},
        {"click",
         [&](int pass) {
             // The point lies 5 pixels inside the button in both directions. The press follows at
             // pass 4 and the release at pass 6, so the button is held for a full pass between
             // them.
             if (pass == 3)
                 host.pushMouseMove(241, 212);
             if (pass == 4 || pass == 6)
                 host.pushMouseButton(0, pass == 4);
         },
         false, 0},
        {"notice by a click anywhere",
         [&](int pass) {
             if (pass == 3)
                 host.pushMouseMove(20, 400);
             if (pass == 4 || pass == 6)
                 host.pushMouseButton(0, pass == 4);
         },
         true, -1},
        {"notice by key",
         [&](int pass) {
             if (pass == 3)
                 host.pushKey(0x1C0D);
         },
         true, -1},
        {"input ended", [&](int pass) { host.closed = pass >= 3; }, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may leave the host closed, which would end the next one before its input came.
        host.closed = false;
        int passes = 0;
        // Called back from inside the modal loop, the only place where input can be fed in while
        // the request below blocks.
        host.onEndPass = [&] {
            c.input(++passes);
            // Closing the host gets the test out of a loop that nothing answers, so a fault shows
            // as a failure and not as a hang.
            if (passes == 500) {
                ADD_FAILURE() << "not answered";
                host.closed = true;
            }
        };
        const int16_t result =
            c.notice ? requestNotice("%s", "Done.") : requestChoice("%s", "_Yes|_No", "Quit?");
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(windowManager.frontWindow(), nullptr);
    }
    displayMap.size = screenSize;
}

}  // namespace
