// Tile pictures and the game's run-length encoding of them: rows from top
// to bottom, each exactly 64 pixels wide, each a sequence of runs: a byte S
// of pixels left as they are, then, while the row is not complete, a byte C
// and C pixel bytes to copy, then the next S, and so on. A row ends after
// the S run that completes it, so a row whose last pixels are copied ends
// with S = 0. Colour 0 is copied like any other; transparency is a skip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "world/map/tile.h"

constexpr int kMostTileRows = 255;  // the height byte of a picture file
constexpr int16_t kClearPixel = -1;

struct TilePicture {
    int rows = 0;
    // kTileWidth x rows, row by row: palette indices, kClearPixel where the
    // picture leaves the pixel as it is.
    std::vector<int16_t> pixels;

    bool operator==(const TilePicture&) const = default;
};

std::vector<uint8_t> encodeTilePicture(const TilePicture& picture);
// Decodes `rows` rows from the front of `data`; nothing when the runs do
// not make rows of exactly 64 pixels or run past the end.
std::optional<TilePicture> decodeTilePicture(const std::vector<uint8_t>& data, int rows);

// The picture file that tileart writes: the height in rows, then the
// encoding.
std::vector<uint8_t> tilePictureFile(const TilePicture& picture);

// Draws a picture into a width x height buffer as the map view places it:
// its horizontal centre at x, its bottom row at y - 1. What falls outside
// the buffer is left out.
void drawTilePicture(uint8_t* buffer, int width, int height, int x, int y,
                     const TilePicture& picture);
