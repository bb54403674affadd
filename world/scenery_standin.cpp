// Stand-in for the scenery masking until it lands: no tile covers a sprite.
#include "world/scenery.h"

void sceneryMask(Point16, gPixelBuffer&, const TilePoint&, uint16_t) {}
