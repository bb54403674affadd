// The display state: whether anything may be drawn or shown. Beside the
// display-disable flags (core/services/display.h) stand the pause, the gate
// that holds back palette writes while the screen is faded out, the
// hand-over of the screen to the video player, and the blank and the
// built-in picture shown while the display is off.
#pragma once

#include <cstdint>
#include <functional>

#include "core/services/display.h"

class gScreenDrawPort;
class gWindow;

void disableDisplay();
void undoDisableDisplay();
// No display-disable flag is set.
bool isDisplayOn();
// Tower step 38: the first frame, faded in from black.
void enableDisplay();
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

// Resets the display state for a test: only the screen-closed flag set, the
// display neither paused, nor handed to a video, nor holding back a palette.
void resetDisplayState();

// The display's centre-marker switch: set while combat waits for the centre
// character, who is then marked; kept in the global-state chunk.
extern int16_t centreMarkerShown;

// The full-screen main window; built by createMainWindow, deleted by the tower.
extern gWindow* mainWindow;
void createMainWindow();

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
// Asks the next refresh to write the palette.
void requestPaletteWrite();
// Forgets a refresh owed (redrawDeferred).
void clearFullRefresh();
