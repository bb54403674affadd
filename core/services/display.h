// What the core uses of the world display: its disable flags, the black-out
// at the end of a run and the map view's pixels. Provided by world/
// (world/display/display.h has the rest of the display state).
#pragma once

#include <cstdint>

#include "core/geometry.h"

struct gPixelBuffer;

// Display-disable flags, each a reason why the display is off. The display is
// enabled while none is set.
enum DisplayFlag : int32_t {
    kDisplayNotEnabled = 0x01,
    kDisplayVideo = 0x02,
    kDisplayScreenClosed = 0x04,
    kDisplayPaused = 0x08,
    kDisplayBlackedOut = 0x10,
};

// Clears the screen and palette to black for good, silences the buffer
// output and stops the loops (gameRunning = 0).
void blackOutDisplay();
// True when none of the flags selected by `mask` is set.
bool displayEnabled(int32_t mask = -1);

// The map view as the screen-rectangle refresh reads it: its pixel buffer
// (null until the play screen makes it), its rectangle on the screen and its
// horizontal pixel shift. Screen pixel (x, y) inside the view is pixel
// (x - view x + shift, y - view y) of the buffer.
extern gPixelBuffer* tileDrawMap;
extern Rect16 tileDrawRect;
extern int16_t tileDrawShift;
