// The automap: a modal window that shows the metatiles of the current map
// that the player has seen (the auto-map bits the map view sets), the place
// markers on them and a cross where the centre actor stands, clipped to the
// area of the map he stands in. Scripts open it.
#pragma once

#include <cstdint>

// Runs the window modally until it is closed (Esc, its close button or a
// click outside it) and returns its result, 0 after every way of closing.
// Nothing opens while there is no current map.
int16_t openAutoMap();
