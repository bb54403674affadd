// Reading the resources of the tile group (`tileRes`) whole: the maps' and
// the game state's records.
#pragma once

#include <cstdint>

#include "core/memory/rmem.h"
#include "core/resources/resfile.h"

// Resource n of a family of the tile group: MAP, MET, PLT, TER, TAG, TGD,
// ASC and TST name theirs by map or bank number.
constexpr RES_ID tileResId(char a, char b, char c, int n) {
    return numberedId(MAKE_ID(a, b, c, 0), static_cast<uint8_t>(n));
}

// The size of a resource of the tile group; 0 when it is absent or there is
// no tile group.
int32_t tileResourceSize(RES_ID id);
// The whole resource in a new fixed block of the main heap, its size through
// `size`. Throws EngineError with `failure` when it is absent or unreadable
// or no block can be had.
void* loadTileBlock(RES_ID id, const char* label, const char* failure, int32_t& size);
// The same as a counted, locked handle of the tile group, given back with
// `releaseTileHandle`.
RMemHandle loadTileHandle(RES_ID id, const char* label, const char* failure, int32_t& size);
void releaseTileHandle(RMemHandle& handle);
