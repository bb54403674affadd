// Rip tables: while a roof is left out of the picture, the metatiles around
// the centre actor each get a table of the height, cell by cell, from which
// the left-out roof began there, so that the sprite drawing hides what stands
// at or above it. There are 25 tables in slots 0 to 24; each map keeps the
// slot of every metatile's table (-1 for none).
#pragma once

#include <cstdint>

#include "world/map/tile.h"

constexpr int16_t kRipTableCount = 25;
// The height of a cell with nothing of the roof above it.
constexpr int16_t kNoRipHeight = 0x7FFF;

struct RipTable {
    MetaTileID metaID;  // the metatile described; NoMetaTile for a free table
    int16_t ripID;      // the roof it was built for
    int16_t heights[platformWidth][platformWidth];  // by cell u, v: units
};

// The centre actor's metatile (z 0) when the tables were last built;
// -32768 in each before that.
extern TilePoint ripTableCoords;

// Frees every table and forgets the roof left out; part of initMaps, whose
// new rip table slots are all -1.
void initRipTables();
// Builds the tables of the metatiles around the centre actor on the current
// world's map for `ripRoofID`. A metatile that already has one for that roof
// keeps it in its slot; the others take the lowest free slots.
void buildRipTables();

// The table in a slot; null for -1.
RipTable* ripTableAddress(int16_t slot);
int16_t ripTableIndex(const RipTable* table);
