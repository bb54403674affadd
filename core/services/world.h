// What the core uses of the world subsystem, beside the display
// (core/services/display.h). Provided by world/.
#pragma once

#include <cstdint>

struct GameMode;

// The tile view: above the play screen on every mode stack.
extern GameMode tileMode;
// Switches the tile view's interface keys on or off (the interface lock);
// the previous setting.
int16_t enableUIKeys(int16_t on);
