/*
 * Turns polled mouse states into queued events and hands them to the window manager, or drains
 * them while a video plays. Polling compares the fresh state with the last one queued, and a
 * difference is stored at the head of the ring; the consumers take from the tail. Keys bypass the
 * ring: they are read directly, or arrive as panel events for the top game mode.
 */
#include "core/inputq.h"

#include <cstring>

#include "core/errors/breakkeys.h"
#include "core/gamemode.h"
#include "core/mainloop.h"
#include "core/panels/gevent.h"
#include "core/panels/gpointer.h"
#include "core/panels/windows/winmgr.h"
#include "core/platform/biosclock.h"
#include "core/platform/keyboard.h"
#include "core/services/audio.h"
#include "core/services/display.h"

MouseEventRing mouseEventRing = {};
MouseState lastPostedState = {};
MouseState currentMouseState = {};

void resetInputQueue() {
    mouseEventRing = {};
    lastPostedState = {};
    currentMouseState = {};
}

void pollMouse() {
    ReadMouse(currentMouseState);
    postMouseEvent(currentMouseState);
}

void postMouseEvent(const MouseState& state) {
    if (std::memcmp(&state, &lastPostedState, sizeof state) == 0)
        return;
    if (displayEnabled())
        pointer.move({state.x, state.y});
    // Leaving before lastPostedState is updated keeps the difference alive, so a later poll can
    // still queue it.
    if (mouseEventRing.full())
        return;
    lastPostedState = state;
    MouseEvent& event = mouseEventRing.events[mouseEventRing.head];
    event.state = state;
    // The time is taken at queuing, so a slow handler does not distort the interval between two
    // clicks.
    event.time = ReadBiosTicks();
    mouseEventRing.head = MouseEventRing::next(mouseEventRing.head);
}

void dispatchMouseEvents() {
    pollMouse();
    while (!mouseEventRing.empty()) {
        // The tail moves on before the handler runs: a handler that runs a
        // modal loop dispatches the following events from inside it and
        // must not see this one again.
        MouseEvent event = mouseEventRing.events[mouseEventRing.tail];
        mouseEventRing.tail = MouseEventRing::next(mouseEventRing.tail);
        windowManager.handleMouse(event.state, event.time);
    }
}

void flushInput() {
    int16_t key, qualifier;
    while (ReadKey(key, qualifier)) {
    }
    // lastPostedState keeps the state read now, so a button still held
    // gives no event until it changes.
    pollMouse();
    // Moving the tail up to the head drops the waiting events without calling a handler.
    mouseEventRing.tail = mouseEventRing.head;
}

void waitForInputRelease() {}

void pollVideoSkip() {
    checkBreakKey();
    if (!gameRunning)
        skipVideo();
    pollMouse();
    // The loop goes on after a press, so clicks made during the video do not reach the window
    // manager later.
    while (!mouseEventRing.empty()) {
        const MouseState& state = mouseEventRing.events[mouseEventRing.tail].state;
        mouseEventRing.tail = MouseEventRing::next(mouseEventRing.tail);
        if (state.left || state.right)
            skipVideo();
    }
    int16_t key, qualifier;
    if (ReadKey(key, qualifier))
        skipVideo();
}

void forwardKeyToMode(gEvent& event) {
    if (event.eventType != eventKey)
        return;
    // The value packs the key in its low 16 bits and the qualifier above: 0x0002001B gives key
    // 0x1B and qualifier 2. An empty mode stack or a mode without a key handler drops the key.
    if (GameMode* mode = GameMode::top(); mode && mode->key)
        mode->key(static_cast<int16_t>(event.value & 0xFFFF),
                  static_cast<int16_t>(static_cast<uint32_t>(event.value) >> 16));
}
