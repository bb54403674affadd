// Writes a world into the tile group TILE of the imagery file: the noon
// palette, the tile cycles, the terrain and image banks, then each map's
// grid, metatiles, platforms, active items, group cells, associations and
// initial states (docs/world-source.md gives every record's bytes).
#pragma once

#include <string>

#include "tools/lib/resources/hreswriter.h"
#include "tools/lib/world/worlddata.h"

void addTileGroup(HresWriter& writer, const WorldData& world);
// The automap's summaries of each map's metatiles, SUM and the map number,
// in the group AMAP (joining the description's group of that name).
void addSummaries(HresWriter& writer, const WorldData& world);

// worldbuild: reads the source with its pictures and writes the imagery
// file, with the sprite groups of the sprite source when one is named, and
// first the groups of a resource description when one is named (the
// interface pictures). Throws HresError.
void buildImageryFile(const std::string& sourcePath, const std::string& pictureFolder,
                      const std::string& outputPath, const std::string& spriteSourcePath = "",
                      const std::string& descriptionPath = "");
