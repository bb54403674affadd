// What the sprite drawing asks of the scenery: masking a sprite's pixels by
// the map tiles in front of it, and the roof removed from the picture.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/graphics/drawport.h"
#include "objects/objects.h"

// The roof id removed from the picture, 0 for none.
extern uint16_t ripRoofID;

// Clears every pixel of the buffer, whose top-left corner lies at `corner`
// of the map view, that a tile in front of `location` covers, leaving out
// the platforms of roof `roofID` (none for 0).
void sceneryMask(Point16 corner, gPixelBuffer& buffer, const TilePoint& location, uint16_t roofID);
