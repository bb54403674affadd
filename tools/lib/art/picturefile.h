// The files that the tile art hands to the world builder: a tile picture
// (`<name>.tpic`: its height in rows, then its rows in the game's run-length
// encoding, tools/lib/art/tilepicture.h) and the noon palette (`noon.pal`, 768
// bytes of 6-bit colour values). Both are checked whole, since the game
// draws the pictures without looking at them again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PictureFile {
    uint8_t rows = 0;
    std::vector<uint8_t> encoding;  // without the height byte
};

// Throws HresError naming the file and what is wrong with it.
PictureFile readPictureFile(const std::string& path);
std::vector<uint8_t> readPalette(const std::string& path);
