// The auto map: the metatiles of each map that the player has seen, one bit a
// map cell (bit 15), which the automap screen shows. Its new-game set-up and
// its chunk (AMAP) are declared for the save and load driver in
// world/worldstate.h.
#pragma once

#include <cstdint>

#include "objects/store/objects.h"

// Marks the metatiles around a point of the current world's map as seen: a
// square of five by five metatiles about the point's metatile, cut by the
// map's border, less the four corners of what is left.
void markAutoMap(const TilePoint& centre);
