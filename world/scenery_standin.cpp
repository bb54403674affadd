// Stand-in for the scenery masking and the roofs until they land: no roof
// is removed and no tile covers a sprite.
#include "world/scenery.h"

uint16_t ripRoofID = 0;

void sceneryMask(Point16, gPixelBuffer&, const TilePoint&, uint16_t) {}
