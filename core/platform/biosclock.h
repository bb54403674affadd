// The BIOS tick count (interrupt 1Ah): the PC timer's 1193182 Hz divided by
// 65536, about 18.2065 ticks a second.
#pragma once

#include <cstdint>

// Ticks of the host's monotonic clock (of the process's steady clock when
// there is no host). The count does not wrap at midnight as the BIOS's does:
// callers only take differences, which a jump back to 0 would spoil.
uint32_t ReadBiosTicks();
// True when fewer than 9 ticks have passed since `t`.
bool ticksWithin(uint32_t t);
