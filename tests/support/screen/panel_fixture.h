// Windows and panels for the interface tests: a window that notes the areas
// it is asked to refresh, a command that logs every event it receives, and a
// window manager and display put back to program start.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/panels/control.h"
#include "core/panels/windows/window.h"
#include "core/panels/windows/winmgr.h"

// One event as "id:type" (the panel's id), with its value and position.
struct LoggedEvent {
    uint32_t id;
    uint8_t type;
    int32_t value;
    Point16 mouse;
};

// The events that `logEvent` received, in order.
std::vector<LoggedEvent>& eventLog();
void logEvent(gEvent& event);
// The log as "id:type" words, e.g. "7:1 7:2", and emptied.
std::string takeEvents();

class TestWindow : public gWindow {
public:
    TestWindow(const Rect16& extent, uint16_t id, AppFunc command = logEvent, bool modal = false)
        : gWindow(extent, id, "test", command), modal(modal) {}
    ~TestWindow() override;
    bool isModal() override { return modal && opened; }
    void update(const Rect16& rect) override { updates.push_back(rect); }

    bool modal;
    std::vector<Rect16> updates;
};

// Fresh manager, no lock, the display enabled and the default font set.
class PanelTest : public ::testing::Test {
protected:
    PanelTest();
    ~PanelTest() override;
    // Frees the composed pointer image while the heap of a derived fixture,
    // which it may come from, still exists.
    void TearDown() override;

    // One mouse event through the manager.
    void mouse(int16_t x, int16_t y, uint8_t left = 0, uint8_t right = 0, uint32_t time = 1000);
    // A click at a point: press and release.
    void click(int16_t x, int16_t y, uint32_t time = 1000);
};
