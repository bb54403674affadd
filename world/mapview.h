// What the palettes, the display state and the scenery use of the map view:
// the map it shows, its scroll, the metatiles it shows, and its update and
// drawing. The map view provides these.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "world/tilegeometry.h"

struct MetaTile;

// The map shown; 0 is the outdoor map.
extern int16_t currentMapNum;
// The point of the map's picture at the view's top-left corner. The view's
// buffer starts 32-aligned: its column 0 shows picture x (tileScroll.x & ~31)
// and its row 0 picture y tileScroll.y.
extern Point32 tileScroll;
// The metatile the view shows at metatile coordinates of map `mapNum`,
// the map's edge mode deciding beyond its border.
MetaTile* viewMetaTile(int16_t mapNum, TileCoords coords);
// Follows the view's centre actor and draws the view (once a world step).
void updateMainDisplay();
// Draws the view as it stands.
void drawMainDisplay();
