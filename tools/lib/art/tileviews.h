// Pictures of the tile art for a person to look at, as 8-bit PNG files in
// the source's palette.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/platform/host.h"
#include "tools/lib/art/artsource.h"
#include "tools/lib/art/tilepicture.h"

// Every tile on one sheet, in the source's order, each over its name.
bool writeContactSheet(const ArtSource& source, const std::vector<TilePicture>& pictures,
                       const char* path);

// A metatile of the demo world's tiles (grass, a path, a pond, two houses
// with doors and roofs, a terrace, a tree, a rock and a chest) drawn as the
// map view draws one: rows from back to front, each cell's platforms in
// order, later over earlier. Throws ArtError when the source lacks a tile
// it uses.
bool writeTileScene(const ArtSource& source, const std::map<std::string, TilePicture>& pictures,
                    const char* path);

// The palette as the game shows it, with 8 bits a component for a PNG file.
std::array<host::Colour, 256> pngPalette(const ArtSource& source);
