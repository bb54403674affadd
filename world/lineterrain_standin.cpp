// Stand-in for the terrain along a line until the world map lands: open
// ground everywhere.
#include "objects/neighbours.h"

uint32_t lineTerrain(int16_t, const TilePoint&, const TilePoint&, uint32_t) {
    return 0;
}
