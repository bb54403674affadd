#include "core/panels/windows/winmgr.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/support/screen/panel_fixture.h"

namespace {

using WindowManagerTest = PanelTest;

TEST_F(WindowManagerTest, AModalWindowTakesPressesAnywhere) {
    TestWindow back({0, 0, 640, 480}, 1);
    gMouseArea behind(back, {0, 0, 100, 100}, 3, logEvent);
    TestWindow dialog({200, 200, 100, 100}, 2, logEvent, true);
    back.open();
    dialog.open();
    click(10, 10);
    EXPECT_EQ(takeEvents(), "2:5 2:1 2:2");
    EXPECT_EQ(windowManager.frontWindow(), &dialog);
    dialog.close();
    EXPECT_EQ(windowManager.activeWindow, &back);
    click(10, 10, 2000);
    EXPECT_EQ(takeEvents(), "3:5 3:1 3:2");
}

// Each button's flag tells of the last mouse event, whatever lies under it.
TEST_F(WindowManagerTest, TheButtonFlagsTellOfTheLastEvent) {
    TestWindow back({0, 0, 640, 480}, 1);
    back.open();
    const struct { uint8_t left, right; } events[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (const auto& e : events) {
        mouse(20, 20, e.left, e.right);
        EXPECT_EQ(windowManager.isLeftButtonDown(), e.left != 0);
        EXPECT_EQ(windowManager.isRightButtonDown(), e.right != 0);
    }
}

gWindow* raisedWindow = nullptr;
bool raisedBeforeHit = false;
void noteFrontAtHit(gEvent& event) {
    if (event.eventType == eventHit)
        raisedBeforeHit = windowManager.frontWindow() == raisedWindow;
}

TEST_F(WindowManagerTest, APressRaisesTheWindowBeforeItsPanelIsHit) {
    TestWindow lower({0, 0, 300, 300}, 1);
    TestWindow upper({100, 100, 300, 300}, 2);
    gMouseArea area(lower, {10, 10, 50, 50}, 3, noteFrontAtHit);
    lower.open();
    upper.open();
    raisedWindow = &lower;
    mouse(20, 20, 1);
    EXPECT_TRUE(raisedBeforeHit);
    EXPECT_EQ(windowManager.activeWindow, &lower);
    ASSERT_EQ(lower.updates.size(), 1u);
    EXPECT_EQ(lower.updates[0].width, 300);
    mouse(20, 20, 0);
    // Already in front: not raised again.
    click(30, 30);
    EXPECT_EQ(lower.updates.size(), 1u);
    EXPECT_TRUE(upper.updates.empty());
}

// Without a capture every mouse event tells the panel under the pointer
// (eventMove) before a press reaches it.
TEST_F(WindowManagerTest, DoubleClicksNeedSpeedOrSeveralPressesAndNearness) {
    struct Case {
        uint32_t secondTime;
        uint8_t secondCount;
        int16_t dx, dy;
        const char* events;
    } cases[] = {
        {1047, 1, 0, 0, "1:5 1:10 1:2"}, {1048, 1, 0, 0, "1:5 1:1 1:2"},
        {9000, 2, 3, 2, "1:5 1:10 1:2"},  // counted by the driver: any time
        {9000, 2, 3, 3, "1:5 1:1 1:2"},   // too far
        {1010, 1, 6, 0, "1:5 1:1 1:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondTime);
        resetWindowManager();
        TestWindow window({0, 0, 640, 480}, 0);
        gMouseArea area(window, {0, 0, 100, 100}, 1, logEvent);
        window.open();
        click(50, 50, 1000);
        const int16_t x = int16_t(50 + c.dx), y = int16_t(50 + c.dy);
        mouse(x, y, 0, 0, c.secondTime);
        EXPECT_EQ(takeEvents(), "1:5 1:1 1:2 1:5");
        mouse(x, y, c.secondCount, 0, c.secondTime);
        mouse(x, y, 0, 0, c.secondTime);
        EXPECT_EQ(takeEvents(), c.events);
    }
}

TEST_F(WindowManagerTest, AThirdQuickClickIsAPlainHit) {
    TestWindow window({0, 0, 640, 480}, 0);
    gMouseArea area(window, {0, 0, 100, 100}, 1, logEvent);
    window.open();
    click(50, 50, 1000);
    click(50, 50, 1005);
    click(50, 50, 1010);
    EXPECT_EQ(takeEvents(), "1:5 1:1 1:2 1:5 1:10 1:2 1:5 1:1 1:2");
}

// A press acts once, on the panel under the pointer where it is pressed: a
// quick press near the last one is a double click only on the panel that
// one went to. Here a press closes its window (as a window's close cross
// does), and the next, at the same place and as soon, reaches the panel
// that lay behind it as a press of its own; so does one on the neighbour
// of the panel pressed.
void closeOnHit(gEvent& event) {
    logEvent(event);
    if (event.eventType == eventHit)
        event.window->close();
}

TEST_F(WindowManagerTest, ADoubleClickIsTwoPressesOnOnePanel) {
    TestWindow back({0, 0, 640, 480}, 0);
    gMouseArea behind(back, {0, 0, 100, 100}, 1, logEvent);
    gMouseArea beside(back, {100, 0, 100, 100}, 2, logEvent);
    TestWindow front({0, 0, 100, 100}, 3);
    gMouseArea cross(front, {0, 0, 20, 20}, 4, closeOnHit);
    back.open();
    front.open();
    click(10, 10, 1000);
    EXPECT_EQ(takeEvents(), "4:5 4:1 1:5");
    click(10, 10, 1001);
    click(10, 10, 1002);
    EXPECT_EQ(takeEvents(), "1:5 1:1 1:2 1:5 1:10 1:2");
    click(99, 50, 2000);
    click(101, 50, 2001);
    click(101, 50, 2002);
    EXPECT_EQ(takeEvents(), "1:5 1:1 1:2 1:5 2:5 2:1 2:2 2:5 2:10 2:2");
}

TEST_F(WindowManagerTest, DragsStayWithTheCapturedPanel) {
    TestWindow window({0, 0, 640, 480}, 0);
    gMouseArea area(window, {0, 0, 100, 100}, 1, logEvent);
    gMouseArea other(window, {200, 200, 100, 100}, 2, logEvent);
    window.open();
    mouse(50, 50, 1);
    mouse(250, 250, 1);  // over the other area, still the captured one's
    ASSERT_EQ(eventLog().size(), 3u);
    EXPECT_EQ(eventLog()[2].mouse.x, 250);
    EXPECT_EQ(takeEvents(), "1:5 1:1 1:6");
    // The right button inside the captured panel changes nothing.
    mouse(60, 60, 1, 1);
    mouse(60, 60, 1, 0);
    EXPECT_EQ(takeEvents(), "1:6");
    mouse(60, 60, 0);
    EXPECT_EQ(takeEvents(), "1:2");
    EXPECT_EQ(windowManager.activePanel, nullptr);

    // The right button outside it ends the capture: no release notice.
    mouse(50, 50, 1, 0, 2000);
    mouse(250, 250, 1);
    mouse(250, 250, 1, 1);
    EXPECT_EQ(windowManager.activePanel, nullptr);
    mouse(250, 250, 0, 1);
    mouse(250, 250, 0, 0);
    EXPECT_EQ(takeEvents(), "1:5 1:1 1:6 1:5 2:5 2:5 2:5");
}

// A mouse area that takes a key while it holds the capture.
class KeyArea : public gMouseArea {
public:
    using gMouseArea::gMouseArea;
    bool keyStroke(PanelInput& input) override {
        keys += char(input.key);
        return input.key == 'x';
    }
    std::string keys;
};

TEST_F(WindowManagerTest, KeysGoToTheCaptureThenAcceleratorsThenTheWindow) {
    TestWindow window({0, 0, 640, 480}, 0);
    KeyArea area(window, {0, 0, 100, 100}, 1, logEvent);
    area.accelerator = 'A';
    window.open();
    windowManager.handleKey('a', 0);
    EXPECT_EQ(windowManager.activePanel, &area);
    EXPECT_TRUE(area.isSelected());
    // The captured panel's own accelerator does nothing more.
    windowManager.handleKey('a', 0);
    windowManager.handleKey('x', 0);
    EXPECT_EQ(area.keys, "ax");
    EXPECT_EQ(takeEvents(), "");

    windowManager.handleKey('b', 0x10);
    windowManager.handleKey(0x3B00, 0);  // a BIOS key code: F1
    ASSERT_EQ(eventLog().size(), 2u);
    EXPECT_EQ(eventLog()[0].value, 0x10 << 16 | 'b');
    EXPECT_EQ(eventLog()[1].value, 0x3B00);
    EXPECT_EQ(takeEvents(), "0:8 0:8");
    EXPECT_EQ(area.keys, "axb" + std::string(1, char(0x3B + 128)));
}

TEST_F(WindowManagerTest, TheTimerPollsTheHoverPanelOrItsCapture) {
    TestWindow window({0, 0, 640, 480}, 0);
    gMouseArea area(window, {0, 0, 100, 100}, 1, logEvent);
    window.open();
    mouse(50, 50);
    takeEvents();
    windowManager.handleTimer(10);
    EXPECT_EQ(takeEvents(), "");
    area.setMousePoll(true);
    windowManager.handleTimer(11);
    windowManager.handleTimer(12);
    EXPECT_EQ(takeEvents(), "1:5 1:5");
}

// Two areas at one place, one shown at a time, swapped under a pointer that
// does not move, by a key or by a press on the one shown (as a portrait
// click swaps the control panel's lists): the one that goes is told that
// the pointer left, and a look asked for finds the one that came at the next
// timer tick, as a mouse event there would. A press that swapped them holds
// no capture, so its release reaches neither.
gMouseArea* shownArea = nullptr;
gMouseArea* hiddenArea = nullptr;
void swapShownAreas() {
    windowManager.leaveHoverPanel();
    shownArea->enable(false);
    hiddenArea->enable(true);
    std::swap(shownArea, hiddenArea);
    windowManager.lookUnderPointer();
}
void swapOnHit(gEvent& event) {
    logEvent(event);
    if (event.eventType == eventHit)
        swapShownAreas();
}

TEST_F(WindowManagerTest, ALookAskedForFindsWhatCameUnderAStillPointer) {
    TestWindow window({0, 0, 640, 480}, 0);
    gMouseArea first(window, {0, 0, 100, 100}, 1, swapOnHit);
    gMouseArea second(window, {0, 0, 100, 100}, 2, swapOnHit);
    second.enable(false);
    shownArea = &first;
    hiddenArea = &second;
    window.open();
    mouse(50, 50);
    EXPECT_EQ(takeEvents(), "1:5");
    swapShownAreas();
    EXPECT_EQ(takeEvents(), "1:5");
    windowManager.handleTimer(10);
    ASSERT_EQ(eventLog().size(), 1u);
    EXPECT_EQ(eventLog()[0].value, moveEnter);
    EXPECT_EQ(takeEvents(), "2:5");
    EXPECT_EQ(windowManager.hoverPanel, &second);
    windowManager.handleTimer(11);
    EXPECT_EQ(takeEvents(), "");

    mouse(50, 50, 1);
    EXPECT_EQ(takeEvents(), "2:5 2:1 2:5");
    EXPECT_EQ(windowManager.activePanel, nullptr);
    windowManager.handleTimer(12);
    EXPECT_EQ(takeEvents(), "1:5");
    EXPECT_EQ(windowManager.hoverPanel, &first);
    mouse(50, 50, 0);
    EXPECT_EQ(takeEvents(), "1:5");
}

// A move from one area straight into its neighbour tells the first that the
// pointer left and the second that it entered, each alone: hover callbacks
// rely on a move never carrying both.
TEST_F(WindowManagerTest, AMoveAcrossTwoAreasLeavesOneAndEntersTheOther) {
    TestWindow window({0, 0, 640, 480}, 0);
    gMouseArea left(window, {0, 0, 100, 100}, 1, logEvent);
    gMouseArea right(window, {100, 0, 100, 100}, 2, logEvent);
    window.open();
    mouse(99, 50);
    mouse(100, 50);
    mouse(101, 50);
    const std::vector<LoggedEvent> log = eventLog();
    ASSERT_EQ(takeEvents(), "1:5 1:5 2:5 2:5");
    EXPECT_EQ(log[0].value, moveEnter);
    EXPECT_EQ(log[1].value, moveLeave);
    EXPECT_EQ(log[2].value, moveEnter);
    EXPECT_EQ(log[3].value, 0);
}

TEST_F(WindowManagerTest, OpeningAndClosingDropTheHoverAndTheCapture) {
    TestWindow back({0, 0, 640, 480}, 0);
    gMouseArea area(back, {0, 0, 100, 100}, 1, logEvent);
    back.open();
    mouse(50, 50);
    ASSERT_EQ(eventLog().size(), 1u);
    EXPECT_EQ(eventLog()[0].value, 1);  // entered
    takeEvents();
    mouse(50, 50, 1);
    EXPECT_EQ(takeEvents(), "1:5 1:1");
    TestWindow front({300, 300, 100, 100}, 2);
    front.open();
    // The captured area was released and told the pointer left it.
    ASSERT_EQ(eventLog().size(), 1u);
    EXPECT_EQ(eventLog()[0].value, 2);
    EXPECT_EQ(takeEvents(), "1:5");
    EXPECT_EQ(windowManager.activePanel, nullptr);
    EXPECT_EQ(windowManager.hoverPanel, nullptr);
    // The release of a press that no panel holds any more does nothing.
    mouse(50, 50, 0);
    EXPECT_EQ(takeEvents(), "1:5");
    front.close();
    EXPECT_EQ(windowManager.activeWindow, &back);
    EXPECT_EQ(windowManager.hoverPanel, nullptr);
}

}  // namespace
