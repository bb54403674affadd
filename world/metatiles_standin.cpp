// Stand-in for the metatiles' platforms until the world map lands: every
// layer is asked for (each ask noted) and none exists.
#include "objects/neighbours.h"
#include "objects/standincalls.h"

const Platform* fetchPlatform(MetaTile*, int16_t mapNum, int16_t layer) {
    noteStandinCall("fetchPlatform", {mapNum, layer});
    return nullptr;
}

TileInfo fetchTile(const Platform*, int16_t, const TilePoint&) {
    return {0, 0, 0, NoActiveItem};
}
