// Stand-in for what object deletion and dropping ask of the world until it
// lands: the tile mode notes no object under the pointer, the ground is flat
// at height 0 without terrain, and nothing blocks.
#include "objects/neighbours.h"
#include "world/tile.h"

void forgetPickedObject(ObjectID) {}

int16_t mapTileSlopeHeight(const TilePoint&, int16_t, GameObject*, TileSurface* surface,
                           uint8_t* layer) {
    if (surface)
        *surface = {};
    if (layer)
        *layer = 0;
    return 0;
}

bool checkBlockedInMap(GameObject*, int16_t, const TilePoint&) {
    return false;
}
