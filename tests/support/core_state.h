// Puts the core's module state back to program start, so each test begins
// from a fresh run: loops running, no output, the screen closed and the
// video card just powered on (the screen port bound to no page), no tower step done, no break key
// noted.
#pragma once

void resetCoreState();
