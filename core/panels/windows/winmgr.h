// The window manager: keeps the open windows front to back and turns the
// polled mouse, the keys and the interface timer into calls of panel
// operations. One panel at a time may capture the pointer and the keys.
#pragma once

#include <cstdint>

#include "core/memory/lists.h"
#include "core/panels/panel.h"
#include "core/platform/mouse.h"

class gDrawPort;
struct Font;

class gWindowManager {
public:
    gWindowManager() = default;
    gWindowManager(const gWindowManager&) = delete;
    gWindowManager& operator=(const gWindowManager&) = delete;

    void handleMouse(MouseState& state, uint32_t time);
    // The key word: a character in the low byte, or a BIOS key code above a
    // zero low byte.
    void handleKey(int16_t key, int16_t qualifier);
    // The main loop passes gameTime / 4, about 18 ticks a second.
    void handleTimer(int32_t tick);

    // Whether a button was down at the last mouse event; the play screen asks
    // for the right one while it handles clicks.
    bool isLeftButtonDown() const { return input.has(PanelInput::leftDown); }
    bool isRightButtonDown() const { return input.has(PanelInput::rightDown); }

    // The window at the front, or null.
    gWindow* frontWindow() const;
    // `input` made ready for a panel: its local position and `inside`.
    void fillInput(gPanel& panel);
    // The hover panel, when there is one, is told that the pointer left it,
    // and forgotten.
    void leaveHoverPanel();
    // Asks for a look under a pointer that has not moved, for panels that
    // came under it: at the next timer tick while no panel has captured the
    // pointer, the panel under it is found as a mouse event there would find
    // it, and hears that the pointer entered.
    void lookUnderPointer() { lookDue = 1; }

    LinkedList windows;  // open windows, the front one first
    gWindow* mouseWindow = nullptr;
    gWindow* activeWindow = nullptr;   // receives keys: the last opened or raised
    gPanel* hoverPanel = nullptr;      // under the pointer
    gPanel* activePanel = nullptr;     // captured: alone receives pointer and keys
    gPanel* lastClickPanel = nullptr;  // the panel the last press went to
    Point16 pointerPos = {0, 0};  // in the captured panel's window, else the one under the pointer
    uint8_t leftLatch = 0, rightLatch = 0;  // a taken press whose release is awaited
    PanelInput input = {};
    uint32_t idleMark = 0;  // interface tick of the pointer's last move or button change
    int16_t pointerTextSet = 0;

private:
    friend void resetWindowManager();

    // The pointer left the hover panel; it is told so with its own window's
    // coordinates.
    void sendExitNotice(gWindow& window, Point16 screenPos);
    // Tells the hover panel, its `input` filled, that the pointer left it.
    void tellLeft(gPanel& hover);
    // Whether a press makes a double click: soon after the last press, near
    // it and on the panel it went to; notes it for the next one.
    bool pressDoubles(const MouseState& state, uint32_t time);
    void press(const MouseState& state, uint32_t time);
    void release(const MouseState& state);

    MouseState lastState = {};
    Point16 lastClickPos = {0, 0};
    uint32_t lastClickTime = 32768;
    uint32_t lastTick = 0;  // of the last timer call
    uint8_t lookDue = 0;    // a look under the still pointer is asked for
};

extern gWindowManager windowManager;
// The port that panels draw on (the screen port) and their font.
extern gDrawPort* panelPort;
extern const Font* defaultFont;

// The interface's start-up: the panel port, the mouse for the screen and the
// default font; answers the mouse driver's result.
int16_t initPanels(gDrawPort& port);
// Puts the manager back to program start, with no window open, for a test.
void resetWindowManager();
