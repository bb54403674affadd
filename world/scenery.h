// What the sprite drawing asks of the scenery: masking a sprite's pixels by
// the map tiles in front of it (the roof removed from the picture is in
// world/roofs.h).
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/graphics/drawport.h"
#include "objects/objects.h"

// Clears every pixel of the buffer, whose top-left corner lies at `corner`
// of the map view, that a tile in front of `location` covers, leaving out
// the platforms of roof `roofID` (none for 0).
void sceneryMask(Point16 corner, gPixelBuffer& buffer, const TilePoint& location, uint16_t roofID);
