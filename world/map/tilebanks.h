// The tile image banks: the pictures of the map's tiles, 64 banks of the
// tile group (TIL 0..63), each loaded while the map view needs it. A bank
// fetched in one update stays locked through the next sweep; one that is
// only used while still locked is unlocked at the sweep after that, keeps
// its data until the memory manager wants the room, and is fetched again
// cheaply while the data is there.
#pragma once

#include <cstdint>

#include "core/memory/rmem.h"
#include "world/map/oncall.h"
#include "world/map/tile.h"

extern OnCallCache tileImageBanks;

// The bank's handle, locked; a bank that cannot be had is fatal ("Memory
// heap exhausted").
RMemHandle fetchTileBank(int16_t bank);
// Fetches the first 25 banks, those the tile group holds. The tile mode
// calls it when it is entered.
void preloadTileBanks();
// The release sweep; the map view calls it before it draws tiles.
void releaseUnneededTileBanks();
// Unlocks every bank, then compacts the game heap: when the tile mode is
// left, the map changes or the view jumps, and when the maps are torn down.
void purgeTileBanks();

// The picture of a tile of `bank` whose description is `info`: its bank
// fetched, the picture from the description's offset to the end of the
// bank; empty when the offset lies outside the bank.
TileImage tileBankImage(int16_t bank, const TileInfo& info);
