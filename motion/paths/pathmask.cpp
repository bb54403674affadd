// The footprint masks of the walkers' radii and their cache.
#include <algorithm>
#include <cstring>

#include "motion/paths/pathgrid.h"

// Works out which tiles and quarter tiles a walker's square footprint covers as it moves, and
// keeps the results for reuse. `compute` lays a box in quarter tiles around the tile centre,
// shifts it along each direction, paints it into a 16 by 16 grid and cuts that into one mask per
// tile. `getMask` looks a radius up and computes on a miss. The pointer it returns leads into the
// cache, so a later miss may refill it for another radius.
void PathMask::compute(uint8_t r) {
    radius = r;
    const int lo = (8 - r) >> 2, hi = (r + 11) >> 2;
    for (int d = 0; d < 8; d++) {
        int minU = lo, minV = lo, maxU = hi, maxV = hi;
        // A diagonal sweep of some radii leans one quarter toward its side.
        if ((d & 1) == 0 && ((r - 1) & 2)) {
            switch (d) {
                case 0:
                    minU = lo - 1, maxV = hi - 1;
                    break;
                case 2:
                    maxU = hi + 1, minV = lo - 1;
                    break;
                case 4:
                    maxU = hi + 1, maxV = hi + 1;
                    break;
                default:
                    minU = lo - 1, maxV = hi + 1;
                    break;
            }
        }
        for (int n = 1; n <= 4; n++) {
            PathStepMask& m = stepMasks[d][n - 1];
            const int bu = minU + n * unitDirTable[d].u, bv = minV + n * unitDirTable[d].v;
            const int du = maxU + n * unitDirTable[d].u, dv = maxV + n * unitDirTable[d].v;
            m.offset = {int16_t(bu >> 2), int16_t(bv >> 2), 0};
            // The ends count from the corner of the first covered tile. Radius 8 in direction 7
            // after one step covers u quarters 1 to 4 and v quarters 0 to 3: eu is 5, the size 2
            // by 1 tiles, and the two masks are 0xFFF0 and 0x000F.
            const int eu = du - (bu & ~3), ev = dv - (bv & ~3);
            m.size = {int16_t((eu + 3) >> 2), int16_t((ev + 3) >> 2), 0};
            uint16_t grid[16] = {};
            for (int row = bu & 3; row < eu && row < 16; row++)
                for (int bit = bv & 3; bit < ev && bit < 16; bit++)
                    grid[row] = uint16_t(grid[row] | (1 << bit));
            for (int j = 0; j < 4; j++)
                for (int t = 0; t < 4; t++) {
                    uint16_t bits = 0;
                    for (int q = 0; q < 4; q++)
                        bits = uint16_t(bits | (((grid[4 * j + q] >> (4 * t)) & 0xF) << (4 * q)));
                    m.bits[j][t] = bits;
                }
        }
    }
}

PathMask* PathMaskCache::getMask(uint8_t radius) {
    radius = std::min(radius, kWidestMaskRadius);
    for (int k = 0; k < count; k++) {
        if (order[k]->radius != radius)
            continue;
        PathMask* found = order[k];
        if (k > 0) {
            // A hit climbs one place, so radii seldom asked for sink toward the last place, which
            // is the one refilled.
            order[k] = order[k - 1];
            order[k - 1] = found;
        }
        return found;
    }
    PathMask* mask;
    if (count < 8) {
        mask = &masks[count];
        order[count++] = mask;
    } else {
        mask = order[7];
    }
    mask->compute(radius);
    return mask;
}
