// The mouse driver (interrupt 33h) and the game's reading of it. The driver
// counts presses and motion in mickeys, two to a pixel; the game keeps the
// position in half-pixels within limits of its own.
#pragma once

#include <cstdint>

struct MouseState {
    int16_t x, y;
    // Press count since the last read when above 0, else whether the button
    // is down now.
    uint8_t right, left;
};
static_assert(sizeof(MouseState) == 6);

// Answers of InitMouse.
constexpr int16_t kMouseReady = 0;
constexpr int16_t kNoMouse = 3;

// Resets the driver and sets the limits for a screen of that size; kNoMouse
// (without calling the driver) when none is installed or the reset fails.
int16_t InitMouse(int16_t width, int16_t height);
// Resets the driver, whatever it answers.
void ResetMouse();
// Reads buttons and motion into `state` (the host's events are taken in first).
void ReadMouse(MouseState& state);
// Driver and reading start afresh: no buttons or motion, position (0, 0),
// limits (640, 480). Whether a driver is installed stays as it was.
void ResetMouseDevice();

// Whether a mouse driver is installed: on unless the machine layer finds
// QZV2_NO_MOUSE=1 at start; tests switch it.
void setMouseDriverInstalled(bool installed);

// The driver side, fed by the machine layer with host pointer positions in
// frame pixels and button changes (0 left, 1 right).
void MouseDriverMove(int16_t x, int16_t y);
void MouseDriverButton(int button, bool pressed);
