#include "core/platform/mouse.h"

#include <algorithm>
#include <cstdint>

#include "core/geometry.h"
#include "core/platform/machine.h"

namespace {

// The driver follows the host pointer whether or not a program can reach it;
// `installed` says whether interrupt 33h leads to it.
struct MouseDriver {
    bool installed = true;
    uint8_t buttonsDown = 0;  // bit 0 left, bit 1 right
    int32_t presses[2] = {};
    int16_t mickeysX = 0, mickeysY = 0;
    // The last host position, the base of the next motion.
    int16_t hostX = 0, hostY = 0;
};

// The game's view: position in half-pixels, within 0..limit.
struct MouseReader {
    int16_t x = 0, y = 0;
    int16_t limitX = 640, limitY = 480;
};

MouseDriver driver;
MouseReader reader;

constexpr int kMickeysPerPixel = 2;
constexpr uint16_t kDriverPresent = 0xFFFF;

// Function 0: reset. Counts and motion start afresh.
uint16_t driverReset() {
    driver.presses[0] = driver.presses[1] = 0;
    driver.mickeysX = driver.mickeysY = 0;
    return kDriverPresent;
}

// Function 5: the presses of one button since the last call, which it clears.
int32_t driverTakePresses(int button) {
    int32_t count = driver.presses[button];
    driver.presses[button] = 0;
    return count;
}

// Function 11: the motion since the last call, which it clears.
int16_t driverTakeMotion(int16_t& counter) {
    int16_t motion = counter;
    counter = 0;
    return motion;
}

// The driver's motion counters are 16-bit; they stop at their ends.
void addMotion(int16_t& counter, int pixels) {
    counter = int16_t(std::clamp(counter + pixels * kMickeysPerPixel, INT16_MIN, INT16_MAX));
}

// A button's byte of MouseState; a count beyond a byte still reads as pressed.
uint8_t buttonByte(int32_t presses, bool down) {
    return presses > 0 ? uint8_t(std::min<int32_t>(presses, 255)) : uint8_t(down);
}

}  // namespace

int16_t InitMouse(int16_t width, int16_t height) {
    if (!driver.installed || driverReset() != kDriverPresent) {
        return kNoMouse;
    }
    reader.limitX = int16_t((width - 1) * 2);
    reader.limitY = int16_t((height - 1) * 2);
    return kMouseReady;
}

void ResetMouse() {
    if (driver.installed) {
        driverReset();
    }
}

void ReadMouse(MouseState& state) {
    serviceHost();
    if (driver.installed) {
        state.left = buttonByte(driverTakePresses(0), driver.buttonsDown & 1);
        state.right = buttonByte(driverTakePresses(1), driver.buttonsDown & 2);
        int dx = driverTakeMotion(driver.mickeysX);
        int dy = driverTakeMotion(driver.mickeysY);
        reader.x = int16_t(LimitValue(0, reader.x + dx, reader.limitX));
        reader.y = int16_t(LimitValue(0, reader.y + dy, reader.limitY));
    } else {
        state.left = state.right = 0;
    }
    state.x = int16_t(reader.x >> 1);
    state.y = int16_t(reader.y >> 1);
}

void ResetMouseDevice() {
    bool installed = driver.installed;
    driver = MouseDriver{};
    driver.installed = installed;
    reader = MouseReader{};
}

void setMouseDriverInstalled(bool installed) {
    driver.installed = installed;
}

void MouseDriverMove(int16_t x, int16_t y) {
    addMotion(driver.mickeysX, x - driver.hostX);
    addMotion(driver.mickeysY, y - driver.hostY);
    driver.hostX = x;
    driver.hostY = y;
}

void MouseDriverButton(int button, bool pressed) {
    if (button < 0 || button > 1) {
        return;
    }
    uint8_t bit = uint8_t(1 << button);
    if (pressed && !(driver.buttonsDown & bit)) {
        ++driver.presses[button];
    }
    driver.buttonsDown = pressed ? (driver.buttonsDown | bit) : (driver.buttonsDown & ~bit);
}
