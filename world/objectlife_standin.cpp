// Stand-in for what object deletion and dropping ask of the world until it
// lands: the tile mode notes no object under the pointer, the ground is flat
// at height 0 without terrain, and nothing blocks.
#include "objects/neighbours.h"

void forgetPickedObject(ObjectID) {}

int16_t mapTileSlopeHeight(const TilePoint&, int16_t, GameObject*, TileInfo** info) {
    *info = nullptr;
    return 0;
}

bool checkBlockedInMap(GameObject*, int16_t, const TilePoint&) {
    return false;
}
