// The game clock: 72 ticks a second.
#pragma once

#include <cstdint>

extern uint32_t gameTime;
