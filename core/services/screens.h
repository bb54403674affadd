// What the core uses of the game screens. Provided by screens/.
#pragma once

#include <cstdint>

#include "core/geometry.h"

class gDrawPort;
struct Font;
struct GameMode;

// Draws an interface image (16-bit width, height and packed flag, then its
// pixels) with its top left at the point, colour 0 transparent.
void drawCompressedImage(gDrawPort& port, Point16 position, const void* image);
// The same with every other pixel left out in a checkerboard: the image
// drawn half transparent.
void drawCompressedImageGhosted(gDrawPort& port, Point16 position, const void* image);
// A text in the box with an outline: the first two of the colours around it
// and the third in place, or colours 3 to 5 when selected. Flags as the
// port's drawTextInBox.
[[gnu::format(printf, 7, 8)]] void drawOutlinedText(gDrawPort& port, const Rect16& box,
                                                    const Font* font, int16_t flags,
                                                    const uint8_t colours[6], bool selected,
                                                    const char* format, ...);
// The flag that lets the control panel and the windows draw.
void enableUIDrawing();
void disableUIDrawing();
bool isUIDrawingEnabled();

// A modal game dialog with a title, a message and up to three text buttons
// (absent ones null); the index of the chosen button, 0 for the first.
int userDialog(const char* title, const char* message, const char* button1, const char* button2,
               const char* button3);
// Shows a text of up to 16 lines on a placard of kind 0, 1 or 2 (another
// kind shows as 0) and returns after the player's next click.
void openPlacard(int16_t kind, const char* text);
// Queues a message on the control panel's status line; nothing when there is
// no status line.
[[gnu::format(printf, 1, 2)]] int16_t statusMsg(const char* format, ...);
// The control panel's gauges of the centre character, once a display frame.
void updateIndicators();
// Whether the game dialogs can be used; the clean-up of the dialogs.
bool dialogsAvailable();
void cleanupDialogs();
// The play screen: the bottom of every mode stack.
extern GameMode playMode;
