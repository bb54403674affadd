// What the palettes and the display state use of the map view: the map it
// shows, and its update and drawing. The map view provides these.
#pragma once

#include <cstdint>

// The map shown; 0 is the outdoor map.
extern int16_t currentMapNum;
// Follows the view's centre actor and draws the view (once a world step).
void updateMainDisplay();
// Draws the view as it stands.
void drawMainDisplay();
