// Small worlds for the world tools' tests: hand-made tile pictures and a
// palette in a folder, and a world source of two maps that uses them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The encoding of the flat picture: 32 rows, the first copying 32 pixels of
// colour 7 between two skips, the others skipped whole.
std::vector<uint8_t> flatPictureEncoding();

// Writes noon.pal, flat.tpic (32 rows), block.tpic (80 rows) and
// other.tpic (flat again) into `folder`, which it makes.
void writeTestPictures(const std::filesystem::path& folder);

// Writes a picture file of `rows` rows, each a single skip run, whose
// height byte says `declared`.
void writeSkipPicture(const std::filesystem::path& path, uint8_t declared, size_t rows);

// Two maps: "field" (2 by 2 metatiles, edge mode 2) with a door group and
// its instances, a transport to "hall" (1 by 1). Built into world.hrs by
// buildSmallWorld.
extern const char* const kSmallWorldSource;
// Writes the pictures to pics/ and the source to world.txt in the current
// folder and builds world.hrs.
void buildSmallWorld();
