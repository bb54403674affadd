// Puts the core's module state back to program start, so each test begins
// from a fresh run: the game clock at 0 and running, loops running, no output, the screen closed
// and the video card just powered on (the screen port bound to no page), the pointer without an
// image, no tower step done, no break key noted. The composed pointer image is not touched: it
// lives in a test's heap, and the test frees it while that heap exists (cleanupMouseImage).
#pragma once

void resetCoreState();
