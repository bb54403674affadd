#include "core/panels/windows/floating.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/gamemode.h"
#include "core/graphics/screenpage.h"
#include "core/mainloop.h"
#include "core/memory/rmem.h"
#include "core/panels/controls/winbutton.h"
#include "core/panels/windows/dialog.h"
#include "core/services/display.h"
#include "core/services/screens.h"
#include "core/services/world.h"
#include "tests/support/screen/fake_host.h"
#include "tests/support/screen/panel_fixture.h"
#include "tests/support/screen/svga_screen.h"
#include "tests/support/world/pixelart.h"

namespace {

// The play and tile modes on the stack, and a main heap for the refresh's
// section buffers.
class FloatingTest : public PanelTest {
protected:
    // The two modes stand on the stack without their set-ups: no world is
    // loaded to play in.
    FloatingTest() : heapBlock(1 << 20), savedPlay(playMode), savedTile(tileMode) {
        heap = RMemCreateHeap(heapBlock.data(), uint32_t(heapBlock.size()));
        for (GameMode* mode : {&playMode, &tileMode})
            mode->setup = mode->cleanup = nullptr;
        GameMode::setStack(&playMode, &tileMode, nullptr);
        GameMode::update();
    }
    ~FloatingTest() override {
        GameMode::popTo(0);
        playMode = savedPlay;
        tileMode = savedTile;
        tileDrawMap = nullptr;
        RMemRemoveHeap(heap);
    }

    std::vector<uint8_t> heapBlock;
    RMemHeap* heap;
    GameMode savedPlay, savedTile;
};

GameMode* topAtKey = nullptr;
int16_t dialogRunning = 0;
// A dialog's button: notes the mode on top and ends the modal loop.
void endDialog(gEvent& event) {
    if (event.eventType != eventKey)
        return;
    topAtKey = GameMode::top();
    dialogRunning = 0;
}

// A button behind the dialog: opens it and waits for it inside the dispatch.
void runDialog(gEvent& event) {
    logEvent(event);
    if (event.eventType != eventHit)
        return;
    DialogWindow dialog({200, 150, 240, 100}, 9, endDialog);
    dialog.open();
    // Requested only: the next pass applies it before it reads input.
    EXPECT_EQ(GameMode::top(), &tileMode);
    dialogRunning = 1;
    runModalLoop(&dialogRunning);
    dialog.close();
}

TEST_F(FloatingTest, ADialogRunFromACallbackHasItsModeOnTopWhileItRuns) {
    FakeHost fakeHost;
    BackWindow back({0, 0, 640, 480}, 0, logEvent);
    gMouseArea button(back, {0, 0, 100, 100}, 1, runDialog);
    back.open();
    fakeHost.pushKey(0x1c0d);
    click(50, 50);
    EXPECT_EQ(topAtKey, &dialogMode);
    // The key went to the dialog, nothing behind it. The opening told the
    // button the pointer left; the closing forgot the press, so the release
    // only finds the button anew.
    ASSERT_EQ(eventLog().size(), 4u);
    EXPECT_EQ(eventLog()[2].value, 2);
    EXPECT_EQ(eventLog()[3].value, 1);
    EXPECT_EQ(takeEvents(), "1:5 1:1 1:5 1:5");
    EXPECT_EQ(windowManager.activeWindow, &back);
    EXPECT_EQ(windowManager.activePanel, nullptr);
    GameMode::update();
    EXPECT_EQ(GameMode::depth(), 2);
    EXPECT_EQ(GameMode::top(), &tileMode);

    // Destroyed while open: closed, and the saved stack asked for again.
    auto* dialog = new DialogWindow({200, 150, 240, 100}, 2, nullptr);
    dialog->open();
    GameMode::update();
    EXPECT_EQ(GameMode::top(), &dialogMode);
    delete dialog;
    EXPECT_EQ(windowManager.activeWindow, &back);
    GameMode::update();
    EXPECT_EQ(GameMode::top(), &tileMode);
}

// A dialog opened in the same pass as another one closed (a script's message
// box and then its placard) comes back to the modes before the first: the
// first one's restore is still only a request when the second saves them.
TEST_F(FloatingTest, ASecondDialogRightAfterAnotherGivesTheTileModeBack) {
    DialogWindow first({200, 150, 240, 100}, 1, nullptr);
    first.open();
    GameMode::update();
    first.close();
    DialogWindow second({200, 150, 240, 100}, 2, nullptr);
    second.open();
    GameMode::update();
    EXPECT_EQ(GameMode::top(), &dialogMode);
    second.close();
    GameMode::update();
    EXPECT_EQ(GameMode::depth(), 2);
    EXPECT_EQ(GameMode::top(), &tileMode);
}

// A control that fills its extent with one colour.
class Fill : public gControl {
public:
    Fill(gPanelList& list, const Rect16& extent, uint8_t colour)
        : gControl(list, extent, "", 0, nullptr), colour(colour) {}
    void drawClipped(gDrawPort& port, Point16 offset, const Rect16&) override {
        port.setColor(colour);
        port.fillRect({int16_t(extent.x - offset.x), int16_t(extent.y - offset.y), extent.width,
                       extent.height});
    }
    uint8_t colour;
};

uint8_t patternAt(int x, int y) {
    return uint8_t(100 + (x * 3 + y * 7) % 50);
}

TEST_F(FloatingTest, ADialogClosedBeforeTheMapViewExistsPutsBackWhatItCovered) {
    SvgaScreen screen;
    std::vector<uint8_t> row(640);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x)
            row[size_t(x)] = patternAt(x, y);
        svgaPage.putPixels({0, int16_t(y), 640, 1}, row.data(), 640);
    }
    const Rect16 extents[] = {{100, 100, 40, 30}, {620, 470, 40, 30}, {-10, 200, 30, 20}};
    for (const Rect16& extent : extents) {
        SCOPED_TRACE(testing::Message() << extent.x << ", " << extent.y);
        DialogWindow dialog(extent, 9, nullptr);
        Fill face(dialog, {0, 0, extent.width, extent.height}, 3);
        dialog.open();
        const Rect16 shown = Rect16::intersect(extent, {0, 0, 640, 480});
        EXPECT_EQ(screen.pixel(shown.x + 1, shown.y + 1), 3);
        dialog.close();
        for (int y = shown.y; y < shown.y + shown.height; ++y) {
            for (int x = shown.x; x < shown.x + shown.width; ++x)
                ASSERT_EQ(screen.pixel(x, y), patternAt(x, y)) << x << ", " << y;
        }
    }

    // Once the map view exists, the closing refreshes from it instead.
    PixelArt map(640, 480, 7);
    DialogWindow dialog({100, 100, 40, 30}, 9, nullptr);
    Fill face(dialog, {0, 0, 40, 30}, 3);
    dialog.open();
    tileDrawMap = &map.buffer();
    tileDrawRect = {0, 0, 640, 480};
    tileDrawShift = 0;
    dialog.close();
    EXPECT_EQ(screen.pixel(110, 110), 7);
}

TEST_F(FloatingTest, ADragMovesTheWindowAtTheNextMapUpdateOnly) {
    BackWindow back({0, 0, 640, 480}, 0, logEvent);
    MovableWindow window({100, 100, 50, 40}, 1, "box", logEvent);
    gMouseArea area(window, {0, 0, 10, 10}, 2, logEvent);
    back.open();
    window.open();
    // The drag bar lies behind the window's other panels.
    EXPECT_EQ(window.hitTest({5, 5}), &area);
    EXPECT_EQ(window.hitTest({20, 20}), window.dragBar);

    PixelArt canvas(640, 480);
    gDrawPort port;
    port.setMap(&canvas.buffer());
    mouse(120, 120, 1);
    mouse(130, 125, 1);
    EXPECT_EQ(window.extent.x, 100);
    drawWindowsOverMap(port, {0, 0}, {0, 0, 640, 480});
    EXPECT_EQ(window.extent.x, 110);
    EXPECT_EQ(window.extent.y, 105);
    // Moved and released in one burst: the last move is dropped.
    mouse(150, 150, 1);
    mouse(150, 150, 0);
    drawWindowsOverMap(port, {0, 0}, {0, 0, 640, 480});
    EXPECT_EQ(window.extent.x, 110);
    EXPECT_EQ(draggedWindow, nullptr);

    // Closing the window ends a drag; the window does not stay open.
    mouse(130, 130, 1, 0, 2000);
    mouse(140, 140, 1, 0, 2000);
    EXPECT_EQ(draggedWindow, &window);
    window.close();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(draggedWindow, nullptr);
    EXPECT_EQ(dragMoved, 0);
}

// A control that counts how often it is drawn into a port.
class CountedDraw : public gControl {
public:
    CountedDraw(gPanelList& list, const Rect16& extent) : gControl(list, extent, "", 0, nullptr) {}
    void drawClipped(gDrawPort&, Point16, const Rect16&) override { ++draws; }
    int draws = 0;
};

TEST_F(FloatingTest, TheScreenRefreshComposesMapAndWindows) {
    SvgaScreen screen;
    PixelArt map(200, 200, 7);  // outlives the windows, which refresh when they go
    BackWindow back({0, 0, 640, 480}, 0, nullptr);
    CountedDraw backPanel(back, {0, 0, 640, 480});
    MovableWindow box({100, 100, 20, 20}, 1, "box", nullptr);
    back.open();
    box.open();
    svgaPage.fillRect({0, 0, 640, 480}, 5);

    // No map view yet: nothing happens.
    updateScreenRect({90, 90, 40, 40});
    EXPECT_EQ(screen.pixel(100, 100), 5);

    map.buffer().data[(96 - 80 + 3) + 96 * 200] = 8;  // screen (96, 96) with shift 3
    tileDrawMap = &map.buffer();
    tileDrawRect = {80, 0, 200, 200};
    tileDrawShift = 3;
    backPanel.draws = 0;
    updateScreenRect({90, 90, 40, 40});
    EXPECT_EQ(screen.pixel(89, 96), 5);  // outside the rectangle
    EXPECT_EQ(screen.pixel(96, 96), 8);
    EXPECT_EQ(screen.pixel(97, 96), 7);
    // A movable window without decorations: a frame of 2 around a fill of 12.
    EXPECT_EQ(screen.pixel(100, 100), 2);
    EXPECT_EQ(screen.pixel(101, 118), 2);
    EXPECT_EQ(screen.pixel(102, 102), 12);
    EXPECT_EQ(screen.pixel(117, 117), 12);
    EXPECT_EQ(backPanel.draws, 1);

    // The map view's own update never draws the back window.
    PixelArt canvas(640, 480);
    gDrawPort port;
    port.setMap(&canvas.buffer());
    drawWindowsOverMap(port, {0, 0}, {0, 0, 640, 480});
    EXPECT_EQ(backPanel.draws, 1);
    EXPECT_EQ(canvas.buffer().data[100 * 640 + 100], 2);
}

TEST_F(FloatingTest, TextButtonsReportAReleaseOverThemAndTheirKey) {
    FakeHost fakeHost;
    fakeHost.passStep = 50000;
    const PixelArt pressed(20, 10, 3), normal(20, 10, 4);
    TestWindow window({0, 0, 640, 480}, 0);
    WindowTextButton button(window, {10, 10, 20, 10}, pressed.buffer(), normal.buffer(), "_Yes", 1,
                            logEvent);
    WindowTextButton other(window, {50, 10, 20, 10}, pressed.buffer(), normal.buffer(), "No", 2,
                           logEvent);
    EXPECT_EQ(button.accelerator, 'Y');
    EXPECT_EQ(other.accelerator, 0);
    window.open();

    mouse(15, 15, 1);
    EXPECT_TRUE(button.isSelected());
    mouse(100, 100, 1);  // dragged off: no longer pressed
    EXPECT_FALSE(button.isSelected());
    mouse(100, 100, 0);
    mouse(15, 15, 1, 0, 2000);
    mouse(15, 15, 0, 0, 2000);
    ASSERT_EQ(eventLog().size(), 1u);
    EXPECT_EQ(eventLog()[0].value, 1);
    EXPECT_EQ(takeEvents(), "1:9");

    const uint64_t before = fakeHost.micros;
    windowManager.handleKey('y', 0);
    EXPECT_GE(fakeHost.micros - before, 200000u);
    // Not captured, the key goes on to the window as well.
    EXPECT_EQ(takeEvents(), "1:9 0:8");
    EXPECT_EQ(windowManager.activePanel, nullptr);
    EXPECT_FALSE(button.isSelected());
}

}  // namespace
