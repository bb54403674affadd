/*
 * Checks how panels, the lists that hold them and the window at the top work together: hit testing
 * and draw order, event routing, capture, redraw requests, hot keys, destruction, label placement
 * and the interface lock. The tests read results from shared state: the log that takeEvents()
 * turns into "id:type" text and empties, the window's recorded updates, and the global
 * windowManager and pointer. Details of a logged event must therefore be read from eventLog()
 * before takeEvents() is called. Children built on the stack are declared after their window, so
 * they leave its list before it is destroyed.
 */
#include "core/panels/panel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors/errors.h"
#include "core/graphics/screenpage.h"
#include "core/panels/gpointer.h"
#include "core/services/display.h"
#include "tests/support/screen/panel_fixture.h"
#include "tests/support/screen/svga_screen.h"
#include "tests/support/world/pixelart.h"
#include "world/display/display.h"

namespace {

// A control that notes when it is drawn, in a shared trace.
class TracedControl : public gControl {
public:
    // The trace is held by reference, so the string has to outlive the control. Several controls
    // share one string, which is how the order of drawing between them becomes visible.
    TracedControl(gPanelList& list, const Rect16& extent, uint16_t id, std::string& trace)
        : gControl(list, extent, "", id, logEvent), trace(trace) {}
    // Appends id@x, where x is the position in the port after the offset is taken away, so one
    // string shows both order and placement.
    void drawClipped(gDrawPort&, Point16 offset, const Rect16&) override {
        trace += std::to_string(id) + "@" + std::to_string(extent.x - offset.x) + " ";
    }
    // Takes the capture only when asked directly, and a test can refuse it by clearing accept.
    bool activate(int16_t how) override { return how == activateDirect && accept; }

    std::string& trace;
    bool accept = true;
};

// Counts across tests, so a test sets it to zero before it relies on it.
int destroyed = 0;
class CountedControl : public gControl {
public:
    explicit CountedControl(gPanelList& list) : gControl(list, {0, 0, 1, 1}, "", 0, nullptr) {}
    ~CountedControl() override { ++destroyed; }
};

using PanelsTest = PanelTest;

TEST_F(PanelsTest, HeadIsHitFirstAndDrawnLast) {
    TestWindow window({100, 50, 200, 100}, 1);
    std::string trace;
    TracedControl lower(window, {10, 10, 50, 50}, 2, trace);
    TracedControl upper(window, {30, 30, 50, 50}, 3, trace);
    // The earlier child is nearer the head: it wins where they overlap.
    EXPECT_EQ(window.hitTest({40, 40}), &lower);
    // Only the second control reaches this point: the first ends at 60 in both directions. Hit
    // points are relative to the window, not the screen.
    EXPECT_EQ(window.hitTest({70, 70}), &upper);
    EXPECT_EQ(window.hitTest({5, 5}), nullptr);
    window.draw();
    // The later child is drawn first, so the one that wins the hit also ends up on top. The x
    // values are screen positions: 100 + 30 and 100 + 10.
    EXPECT_EQ(trace, "3@130 2@110 ");

    // Ghosted: drawn, not hit; disabled: neither.
    lower.flags |= gPanel::ghosted;
    EXPECT_EQ(window.hitTest({40, 40}), &upper);
    upper.flags &= ~gPanel::enabled;
    EXPECT_EQ(window.hitTest({40, 40}), nullptr);
    trace.clear();
    window.draw();
    EXPECT_EQ(trace, "2@110 ");

    // drawClipped leaves out children off the clip rectangle (screen
    // coordinates for a window) and places them by the offset.
    trace.clear();
    upper.flags |= gPanel::enabled;
    // On the screen the first control ends at (160, 110) and misses the clip, while the second
    // covers 130 to 180 by 80 to 130 and meets it. The offset cancels the window's own position,
    // which leaves x at 30.
    window.drawClipped(screenPort, {100, 50}, {175, 115, 5, 5});
    EXPECT_EQ(trace, "3@30 ");
}

TEST_F(PanelsTest, EventsGoToThePanelsCommandElseTheWindowsElseNowhere) {
    TestWindow window({100, 50, 200, 100}, 1);
    gControl own(window, {10, 20, 5, 5}, "", 2, logEvent);
    gControl borrows(window, {30, 40, 5, 5}, "", 3, nullptr);
    // The pointer position counts from the window's corner, and the event carries it relative to
    // the panel: 12 - 10 = 2 and 27 - 20 = 7.
    windowManager.pointerPos = {12, 27};
    own.notify(eventNewValue, 5);
    borrows.notify(eventNewValue, 6);
    ASSERT_EQ(eventLog().size(), 2u);
    EXPECT_EQ(eventLog()[0].mouse.x, 2);
    EXPECT_EQ(eventLog()[0].mouse.y, 7);
    EXPECT_EQ(eventLog()[1].value, 6);
    EXPECT_EQ(takeEvents(), "2:9 3:9");

    // A control without a command looks up the window's at the time of the event, so clearing it
    // here silences the control as well as the window.
    window.command = nullptr;
    borrows.notify(eventNewValue, 1);
    window.notify(eventHit, 0);
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(PanelsTest, CaptureChangesOnlyWhenTheNewPanelAccepts) {
    TestWindow window({0, 0, 100, 100}, 1);
    std::string trace;
    TracedControl first(window, {0, 0, 10, 10}, 2, trace);
    TracedControl second(window, {20, 0, 10, 10}, 3, trace);
    gPanel::makeActive(&first);
    EXPECT_TRUE(first.isActive());
    // A refusal does not bring the previous holder back: after the call nobody has the capture.
    second.accept = false;
    gPanel::makeActive(&second);
    // The old capture is released all the same.
    EXPECT_EQ(windowManager.activePanel, nullptr);
    gPanel::makeActive(&first);
    first.accept = false;
    gPanel::makeActive(&first);  // already captured: not asked again
    EXPECT_TRUE(first.isActive());
    gPanel::makeActive(nullptr);
    EXPECT_EQ(windowManager.activePanel, nullptr);
}

TEST_F(PanelsTest, ControlsRedrawOnAChangeOnlyAndNeedTheDisplay) {
    TestWindow window({0, 0, 100, 100}, 1);
    gControl control(window, {5, 6, 7, 8}, "", 2, nullptr);
    control.select(true);
    control.select(true);
    control.ghost(true);
    // Three calls but two changes: the second select(true) finds the control already selected and
    // asks for no redraw.
    ASSERT_EQ(window.updates.size(), 2u);
    EXPECT_EQ(window.updates[0].x, 5);
    EXPECT_EQ(window.updates[0].height, 8);

    // A list refreshes the bounds of all its children; an empty one nothing.
    gControl other(window, {50, 60, 10, 10}, "", 3, nullptr);
    other.enable(false);
    window.updates.clear();
    // The qualified call runs the list's own version. The disabled child still counts: x runs from
    // 5 to 60 and y from 6 to 70, hence 55 by 64.
    window.gPanelList::invalidate();
    ASSERT_EQ(window.updates.size(), 1u);
    EXPECT_EQ(window.updates[0].x, 5);
    EXPECT_EQ(window.updates[0].width, 55);
    EXPECT_EQ(window.updates[0].height, 64);
    TestWindow empty({0, 0, 10, 10}, 4);
    empty.gPanelList::invalidate();
    EXPECT_TRUE(empty.updates.empty());

    setDisplayFlags(kDisplayNotEnabled, 0);
    control.invalidateRect({0, 0, 1, 1});  // quietly nothing
    // The control is still selected here, so this is a real change and gets as far as the redraw,
    // which needs the display.
    EXPECT_THROW(control.select(false), EngineError);
}

TEST_F(PanelsTest, AcceleratorsAnswerWhateverTheControlsFlags) {
    TestWindow window({0, 0, 100, 100}, 1);
    gPanelList* group = new gPanelList(window);
    gControl* control = new gControl(*group, {0, 0, 5, 5}, "", 2, nullptr);
    control->accelerator = 'Q';
    control->enable(false);
    // The search goes down through the nested group and finds a disabled control, yet a disabled
    // group hides what it holds. The comparison is exact, so the lower case letter finds nothing.
    EXPECT_EQ(window.keyTest('Q'), control);
    EXPECT_EQ(window.keyTest('q'), nullptr);
    group->flags &= ~gPanel::enabled;
    EXPECT_EQ(window.keyTest('Q'), nullptr);
}

TEST_F(PanelsTest, DestroyingPanelsForgetsThemAndEmptiesLists) {
    TestWindow window({0, 0, 100, 100}, 1);
    gPanelList* group = new gPanelList(window);
    destroyed = 0;
    auto* a = new CountedControl(*group);
    new CountedControl(*group);
    windowManager.hoverPanel = a;
    windowManager.activePanel = a;
    delete a;
    EXPECT_EQ(windowManager.hoverPanel, nullptr);
    EXPECT_EQ(windowManager.activePanel, nullptr);
    // The window's list holds the group alone; the group's children are not counted in it.
    EXPECT_EQ(window.contents.count(), 1);
    // A list deletes the children still in it, so the second control goes with the group and
    // brings the count to 2.
    delete group;
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(window.contents.count(), 0);
}

TEST_F(PanelsTest, LabelsArePlacedBesideThePanel) {
    SvgaScreen screen;
    const PixelArt image({"11", "11"});
    struct Case {
        int16_t placement;
        int x, y;
    } cases[] = {
        {1, 46, 65},  // x - (2 + 2), y + (10 - 2) / 2 + 1
        {2, 83, 65},  // x + 30 + 3
        {4, 64, 57},  // x + (30 - 2) / 2, y - 3
        {8, 64, 72},  // y + 10 + 2
        {3, 64, 64},  // no side: centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // Each case starts from a blank page, or the label of the case before could satisfy or
        // spoil the pixel checks.
        svgaPage.fillRect({0, 0, 640, 480}, 0);
        TestWindow window({40, 50, 200, 100}, 1);
        // With the window at (40, 50) the control's corner is at (50, 60) on the screen, the x and
        // y in the notes above.
        gControl control(window, {10, 10, 30, 10}, image.buffer(), 2, nullptr);
        control.drawTitle(c.placement);
        // Drawn in the colour of entry 1 of the (identity) colour table.
        EXPECT_EQ(screen.pixel(c.x, c.y), 1);
        EXPECT_EQ(screen.pixel(c.x + 1, c.y + 1), 1);
        EXPECT_EQ(screen.pixel(c.x - 1, c.y), 0);
        EXPECT_EQ(screen.pixel(c.x, c.y - 1), 0);
    }
}

TEST_F(PanelsTest, InterfaceLocksNest) {
    TestWindow window({0, 0, 100, 100}, 1);
    gMouseArea area(window, {0, 0, 50, 50}, 2, logEvent);
    window.open();
    gPanel::makeActive(&area);
    const int16_t hides = pointer.hideCount;
    lockUI(true);
    lockUI(true);
    // The first lock takes the capture away and hides the pointer once; the second only deepens
    // the nesting. The pointer comes back with the last unlock, and one unlock too many throws.
    EXPECT_EQ(windowManager.activePanel, nullptr);
    EXPECT_EQ(pointer.hideCount, hides + 1);
    takeEvents();
    click(10, 10);
    EXPECT_EQ(takeEvents(), "");
    lockUI(false);
    EXPECT_EQ(pointer.hideCount, hides + 1);
    lockUI(false);
    EXPECT_EQ(pointer.hideCount, hides);
    click(10, 10);
    EXPECT_EQ(takeEvents(), "2:5 2:1 2:2");
    EXPECT_THROW(lockUI(false), EngineError);
}

}  // namespace
