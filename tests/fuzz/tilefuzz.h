// What the fuzz targets of the world's readers share: a small world of two
// maps, with platforms, a tile group and its instances, two terrain banks and
// tile cycles, in which one resource or one saved chunk is the fuzzed bytes.
// The load and every query of the maps must end normally or with the
// engine's errors, which are caught as the game's report catches them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/support/world/tileworld.h"

TileWorld sampleTileWorld();
// The chunks that a game of the sample saves (TAGS, TACT, CYCL and AMAP).
Bytes sampleChunk(uint32_t id);

// The sample with resource `id` replaced by the bytes, loaded and asked:
// true when the load and every map's questions ended normally and `taken`,
// when given, finds the bytes' records in the loaded world (a reader that
// refuses them may leave the world without them and still answer).
bool fuzzTileResource(RES_ID id, const uint8_t* data, size_t size, bool (*taken)() = nullptr);
// The sample loaded, a new game set up, the bytes read as chunk `id` and the
// maps asked.
void fuzzTileChunk(uint32_t id, const uint8_t* data, size_t size);
