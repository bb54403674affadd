// The input event queue. The mouse is polled, never interrupt-driven: every
// change of its position or buttons becomes a time-stamped event in a ring,
// and the main loop hands the queued events to the window manager. Also the
// input operations that run outside the window manager: discarding pending
// input, skipping a video on a key or click, and passing keys on to the game
// mode.
#pragma once

#include <cstdint>

#include "core/platform/mouse.h"

struct gEvent;

struct MouseEvent {
    MouseState state;
    uint32_t time;  // BIOS ticks when queued: the window manager's double clicks
};

// 64 entries, of which at most 63 are used: empty when head equals tail,
// full when head + 1 (modulo 64) equals tail.
struct MouseEventRing {
    static constexpr uint16_t kSize = 64;

    static uint16_t next(uint16_t index) { return (index + 1) & (kSize - 1); }
    bool empty() const { return head == tail; }
    bool full() const { return next(head) == tail; }

    MouseEvent events[kSize];
    uint16_t head;  // where the next event goes
    uint16_t tail;  // the next event to hand on
};

extern MouseEventRing mouseEventRing;
extern MouseState lastPostedState;    // the state of the last event queued
extern MouseState currentMouseState;  // the state read by the last poll

// Empties the ring and zeroes both states, as at program start.
void resetInputQueue();

// Reads the mouse and queues the state when it changed.
void pollMouse();
// Queues the state when it differs from the last one queued. The pointer
// follows the mouse even when the ring is full; the change is then offered
// again by the next poll.
void postMouseEvent(const MouseState& state);
// Polls, then hands every queued event to the window manager.
void dispatchMouseEvents();
// Discards pending keys and every queued mouse event.
void flushInput();
// Waits while input is held; nothing here holds input, so it returns at once.
void waitForInputRelease();
// Consumes pending input and skips the running video when the player pressed
// a button or a key (at most one key a call), or when the run has ended.
void pollVideoSkip();
// Command callback of the main window and the container windows: a key that
// no panel used goes to the key handler of the game mode on top.
void forwardKeyToMode(gEvent& event);
