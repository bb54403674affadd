// Stand-in for the metatiles' platforms until the world map lands: every
// layer is asked for (each ask noted) and none exists.
#include "objects/standincalls.h"
#include "world/tile.h"

Platform* MetaTile::fetchPlatform(int16_t mapNum, int16_t layer) {
    noteStandinCall("fetchPlatform", {mapNum, layer});
    return nullptr;
}

TileInfo* Platform::fetchTile(int16_t, TileCoords, TileCoords, int16_t&, int16_t&) {
    return nullptr;
}
