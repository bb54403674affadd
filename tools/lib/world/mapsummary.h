// The automap's summaries of a map's metatiles: an 8 x 8 picture a metatile,
// the isometric diamond of its 8 x 8 tiles seen from above in the top four
// rows, each pixel in the colour of the topmost tile under it. A tile's
// colour is the palette colour nearest to the mean of its picture's pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/lib/world/worlddata.h"

// 64 bytes a metatile of the map, in the metatiles' order; colour 0 where
// nothing is shown.
std::vector<uint8_t> mapSummaries(const WorldData& world, const MapData& map);
