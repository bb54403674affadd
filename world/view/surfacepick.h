// Surface picking: which point of the world lies under a pixel of the map
// view. The pointer pick asks it every world step for the point to walk to,
// the point where the view line met a surface, and the active-item instance
// that owns the tile there.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "objects/store/objects.h"
#include "world/map/tile.h"

// What a pick met: the top or the sloped ground of a tile, or a vertical
// face on a plane of constant u or of constant v.
enum SurfaceType : int16_t { surfaceTop = 0, surfaceVertU = 1, surfaceVertV = 2 };

// The point of the map's picture under a point of the map view, at the
// height of `ref`: the ground point whose picture at ref's z is there. The
// view point becomes the picture point (its y raised by ref's z).
TilePoint screenToTilePoint(Point32& viewPoint, const TilePoint& ref);

// The point of the world under a point of the map view, searched in a band
// of heights around `ref` (the centre actor's place): the nearest tile to
// the viewer whose picture is opaque under the point. `surface` receives
// the point to walk to and `instance` the active item that substituted the
// tile (null for none). With no such tile both points are the one of
// screenToTilePoint.
TilePoint pickTilePoint(Point32 viewPoint, const TilePoint& ref, TilePoint& surface,
                        ActiveItem*& instance);

// Where the view line meets one tile: `offset` is the view point from the
// tile's picture (x from its centre column, y up from its near corner at
// height 0), `cellHeight` the cell's height in units and `tile` the tile's
// coordinates. Gives the hit and the surface point and answers the type.
SurfaceType tileSurfacePoint(const TileInfo& info, Point32 offset, int16_t cellHeight,
                             TileCoords tile, TilePoint& hit, TilePoint& surface);

// Whether a vertical face at `test` (a place inside tile `tile` on its low u
// edge for surfaceVertU, its low v edge for surfaceVertV) belongs to the
// neighbouring tile across that edge: that tile has a solid kind in the row
// of sixteenths next to the edge at the test point's height.
bool isVerticalSurface(int16_t mapNum, TileCoords tile, const TilePoint& test, SurfaceType type);

// Whether the pixel `x` columns right of a tile picture's centre and `y`
// rows up from just below its last row is one that the picture draws.
bool isTilePixelOpaque(int16_t x, int16_t y, int16_t rows, TileImage picture);
