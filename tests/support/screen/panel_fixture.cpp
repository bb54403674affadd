/*
 * Feeds mouse states with chosen times straight to the window manager and keeps the events that
 * reach the logging command in one shared log. The fixture resets the core state and then the
 * window manager before each test, and resets them in the opposite order afterwards.
 */
#include "tests/support/screen/panel_fixture.h"

#include "core/graphics/font.h"
#include "core/panels/mouseptr.h"
#include "core/panels/windows/floating.h"
#include "core/services/display.h"
#include "tests/support/core/core_state.h"
#include "world/display/display.h"

std::vector<LoggedEvent>& eventLog() {
    static std::vector<LoggedEvent> log;
    return log;
}

void logEvent(gEvent& event) {
    // The event must name a panel, since the id is read through that pointer.
    eventLog().push_back({event.panel->id, event.eventType, event.value, event.mouse});
}

std::string takeEvents() {
    std::string text;
    for (const LoggedEvent& e : eventLog())
        text += (text.empty() ? "" : " ") + std::to_string(e.id) + ":" + std::to_string(e.type);
    eventLog().clear();
    return text;
}

TestWindow::~TestWindow() = default;

PanelTest::PanelTest() {
    resetCoreState();
    resetWindowManager();
    dragMoved = 0;
    eventLog().clear();
    defaultFont = &systemFont;
    setDisplayFlags(kDisplayScreenClosed | kDisplayNotEnabled, 1);
}

void PanelTest::TearDown() {
    cleanupMouseImage();
}

PanelTest::~PanelTest() {
    resetWindowManager();
    resetCoreState();
}

void PanelTest::mouse(int16_t x, int16_t y, uint8_t left, uint8_t right, uint32_t time) {
    // The state takes its buttons right before left, the reverse of this method's parameters.
    MouseState state{x, y, right, left};
    windowManager.handleMouse(state, time);
}

void PanelTest::click(int16_t x, int16_t y, uint32_t time) {
    mouse(x, y, 1, 0, time);
    mouse(x, y, 0, 0, time);
}
