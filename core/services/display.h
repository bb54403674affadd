// What the core uses of the world display: its disable flags, the black-out
// at the end of a run and the per-frame services. Provided by world/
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

void disableDisplay();
// Tower step 38: the first frame, faded in from black.
void enableDisplay();
// Clears the screen and palette to black for good, silences the buffer
// output and stops the loops (gameRunning = 0).
void blackOutDisplay();
// True when none of the flags selected by `mask` is set.
bool displayEnabled(int32_t mask = -1);
// Sets `flags`, or clears them when `clear` is nonzero. When the display
// turns on, the message box becomes the message output and the interface
// draws; when it turns off, the interface stops drawing and the memory
// buffer becomes the output.
void setDisplayFlags(int32_t flags, int16_t clear);
bool isDisplayPaused();
// Draws the map view and the main window when the display is on and writes
// a palette held back meanwhile; otherwise notes the refresh as owed in
// redrawDeferred, which the display frame tests.
void refreshDisplay();
extern int16_t redrawDeferred;
// Follows the calendar's light on the outdoor map; once a display frame.
void updateDayNightPalette();

// Resets the display state for a test: only the screen-closed flag set, the
// display neither paused, nor handed to a video, nor holding back a palette.
void resetDisplayState();

// The display's centre-marker switch: set while combat waits for the centre
// character, who is then marked; kept in the global-state chunk.
extern int16_t centreMarkerShown;

// The map view as the screen-rectangle refresh reads it: its pixel buffer
// (null until the play screen makes it), its rectangle on the screen and its
// horizontal pixel shift. Screen pixel (x, y) inside the view is pixel
// (x - view x + shift, y - view y) of the buffer.
extern gPixelBuffer* tileDrawMap;
extern Rect16 tileDrawRect;
extern int16_t tileDrawShift;
