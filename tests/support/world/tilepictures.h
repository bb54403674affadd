// Tile pictures for the tests and benchmarks: written as text, made as
// blocks, or drawn from the demo world's art source; and image banks that
// hold them with the descriptions that find them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tools/lib/art/tilepicture.h"
#include "world/map/tile.h"

// Rows of text as PixelArt reads them, ' ' for a pixel the picture leaves
// alone. A row narrower than a tile is centred on it (its extra column, if
// any, goes to the right).
TilePicture pictureArt(std::initializer_list<const char*> rows);
// `rows` rows of one colour in columns first .. last - 1, clear elsewhere.
TilePicture blockPicture(int rows, int first, int last, uint8_t colour);
// The pictures of the demo world's art source, by tile name.
std::map<std::string, TilePicture> demoTilePictures();

// An image bank and the descriptions of its tiles: tile index i is
// element i of `tiles` (index 0, no tile, has no picture).
struct TileImageBank {
    std::vector<uint8_t> bytes;
    std::vector<TileInfo> tiles{TileInfo{}};

    // Adds the picture's encoding to the bank; answers its tile index.
    uint16_t add(const TilePicture& picture);
};
