// What the sprite drawing asks of the scenery: masking a sprite's pixels by
// the map tiles in front of it (the roof removed from the picture is in
// world/view/roofs.h).
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/graphics/drawport.h"
#include "objects/store/objects.h"

struct TileInfo;

// Clears every pixel of the buffer, whose top-left corner lies at `corner`
// of the map view, that a tile in front of `location` covers, leaving out
// the platforms of roof `roofID` (none for 0).
void sceneryMask(Point16 corner, gPixelBuffer& buffer, const TilePoint& location, uint16_t roofID);

// Whether a tile hides an object that stands `q` units beyond its low u
// corner, `r` beyond its low v corner and `n` units above its cell. Behind
// the tile on both axes the tile hides what lies below its surface (by 8, or
// by 56 inside the tile); elsewhere, and failing that, its masking rule
// decides. Nothing the object stands on top of hides it.
bool tileHidesObject(const TileInfo& tile, int16_t q, int16_t r, int16_t n);
