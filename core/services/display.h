// What the core uses of the world display: its disable flags, the black-out
// at the end of a run and the per-frame services. Provided by world/.
#pragma once

#include <cstdint>

#include "core/geometry.h"

struct gPixelBuffer;

// Display-disable flags. The display is enabled while none is set.
enum DisplayFlag : int16_t {
    kDisplayNotEnabled = 0x01,
    kDisplayScreenClosed = 0x04,
    kDisplayPaused = 0x08,
    kDisplayBlackedOut = 0x10,
};

void disableDisplay();
void enableDisplay();
// Clears the screen and palette to black for good, silences the buffer
// output and stops the loops (gameRunning = 0).
void blackOutDisplay();
// True when none of the flags selected by `mask` is set.
bool displayEnabled(int16_t mask = -1);
// Sets `flags`, or clears them when `clear` is nonzero. The first flag set
// selects the buffer message output, the last one cleared the message box.
void setDisplayFlags(int16_t flags, int16_t clear);
bool isDisplayPaused();
void refreshDisplay();
extern int16_t redrawDeferred;
void updateDayNightPalette();

// Resets the display state for a test: only the screen-closed flag set.
void resetDisplayState();

// Set while combat waits for the centre character; kept in the global-state
// chunk.
extern int16_t displayAnimationPaused;

// The map view as the screen-rectangle refresh reads it: its pixel buffer
// (null until the play screen makes it), its rectangle on the screen and its
// horizontal pixel shift. Screen pixel (x, y) inside the view is pixel
// (x - view x + shift, y - view y) of the buffer.
extern gPixelBuffer* tileDrawMap;
extern Rect16 tileDrawRect;
extern int16_t tileDrawShift;
