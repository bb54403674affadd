// Drawing the map's tiles into a pixel buffer whose columns are aligned so
// that every tile's centre lies on a multiple of 32: one picture, the
// clearing of a picture's pixels in a mask, and the tiles of one metatile.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "core/graphics/drawport.h"
#include "world/map/tile.h"

// A step of u or v moves a cell half a tile's width across and a quarter of
// it up. A metatile's cells stand in 15 diagonal rows.
constexpr int kHalfTile = kTileWidth / 2;
constexpr int kCellHalfHeight = kHalfTile / 2;
constexpr int kCellRows = 2 * platformWidth - 1;

// Draws a picture of `rows` rows with its horizontal centre at x and its
// bottom row at y - 1. What falls outside the buffer is left out; the view
// places tiles on multiples of 32 from 0 (only the right half shows) to the
// buffer's width (only the left half). A picture whose runs do not make rows
// of 64 pixels, or that runs past the end of its bank, is drawn up to its
// first bad run.
void drawTileImage(gPixelBuffer& buffer, int16_t x, int16_t y, int16_t rows, TileImage picture);
// The same placement and clipping, but every pixel the picture would draw
// is cleared to 0.
void maskTileImage(gPixelBuffer& buffer, int16_t x, int16_t y, int16_t rows, TileImage picture);

// Draws the tiles of one metatile of the current map into the map view's
// buffer (`tileDrawMap`): its cells in 15 rows from the far corner to the
// near one, each row from left to right, each cell's platforms in the
// list's order, so later rows and later platforms cover earlier ones.
// `platforms` holds up to 8 platforms and a null; `position` is where the
// metatile's near corner at height 0 falls in the buffer; `origin` is the
// metatile's first tile.
void drawMetaTileTiles(Platform* const* platforms, Point16 position, TileCoords origin);
