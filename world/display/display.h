// The display state: whether anything may be drawn or shown. Beside the
// display-disable flags of core/services/display.h stand the pause, the gate
// that holds back palette writes while the screen is faded out, the
// hand-over of the screen to the video player, and the blank and the
// built-in picture shown while the display is off.
#pragma once

#include <cstdint>
#include <functional>

#include "core/services/display.h"

class gScreenDrawPort;

// The display is paused (flag kDisplayPaused, with the game clock and the
// music stopped).
extern int16_t displayPaused;
// Palette writes are held back; the palette is to be written at the next
// refresh.
extern int16_t paletteWritesSuspended;
extern int16_t palettePending;
// The screen is handed to the video player.
extern int16_t videoActive;

void pauseDisplay();
void resumeDisplay();

// Colour 0 over the whole screen, and the palette all black.
void blankScreen();
// Draws on the screen port in the opaque mode, with the pointer taken off
// meanwhile and the port's pens as they were afterwards. A screen that was
// never opened has no page to draw on: nothing is drawn then.
void drawOnScreen(const std::function<void(gScreenDrawPort& port)>& draw);
// Shows the built-in picture with its palette, even while the display is
// off; the display flags stay as they were.
void applyHeldPalette();

// The screen to the video player (its mode closed) and back (the 640x480
// mode opened again). A video while one holds the screen is fatal; taking
// back a screen no video holds does nothing.
void beginVideoDisplay();
void endVideoDisplay();

// The palette-write gate. Resuming asks the next refresh to write the
// palette.
void suspendPaletteWrites();
void resumePaletteWrites();
bool paletteWritesAllowed();
