// The automap's picture: the seen metatiles of a map as a mosaic of their
// 8 x 8 summaries in a 544 x 324 buffer, 4 pixels across and 2 down a
// metatile step, and the cross of the centre actor. The view origin is the
// metatile at the view's corner; what is drawn is clipped to an area of the
// map.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "screens/automap/mapmarker.h"

class gDrawPort;

// The size of the picture.
constexpr int16_t kAutoMapWidth = 544;
constexpr int16_t kAutoMapHeight = 324;
// The most metatiles the view shows along an axis.
constexpr int16_t kAutoMapSpan = 62;
// The bytes of a metatile's summary: 8 x 8 pixels, row by row, 0 transparent.
constexpr int32_t kSummarySize = 64;

// Where a world point (units) lies in the picture.
Point16 autoMapPoint(const TilePoint& location, const TilePoint& viewOrigin);
// Where the summary of metatile (u, v) goes: its top left corner.
Point16 summaryCorner(int16_t u, int16_t v, const TilePoint& viewOrigin);

// The area of a map list record (signed 16-bit count, then records of
// minimum u, v and maximum u, v in metatiles) that holds a metatile: the
// first record in file order, both ends included; the whole map,
// 0 to mapSize, when none does. A count beyond the data is cut to it.
MetaRange areaAround(const uint8_t* list, int32_t size, TilePoint metaCoords, int16_t mapSize);

// Limits the view origin to 0 .. mapSize - 62 (0 on a smaller map) and returns the metatiles
// shown: from the origin or the area's start to the area's end or the
// view's (62 metatiles), the end excluded, and never outside the map.
MetaRange visibleRange(TilePoint& viewOrigin, const MetaRange& area, int16_t mapSize);

// The summaries of the seen cells in range, from the far corner to the near
// one. A cell naming a metatile without a summary shows nothing.
void drawMosaic(gDrawPort& port, const uint16_t* cells, int16_t mapSize, const MetaRange& visible,
                const TilePoint& viewOrigin, const uint8_t* summaries, int32_t summaryBytes);
// A cross centred on (x, y): dark arms, light centre lines.
void drawAutoMapCross(gDrawPort& port, int16_t x, int16_t y);
