// Stand-in for the turns that the action motions share with the per-frame
// motion update, until that update lands with them.
#include "actors/actor.h"
#include "motion/motionupdate.h"

int16_t turnDistance(uint8_t from, uint8_t to) {
    const int16_t diff = int16_t((to - from) & 7);
    return diff > 4 ? int16_t(8 - diff) : diff;
}

bool turnOneEighth(Actor* actor, uint8_t dir) {
    const uint8_t facing = actor->currentFacing;
    const int16_t diff = int16_t((dir - facing) & 7);
    if (diff == 0)
        return false;
    actor->currentFacing = uint8_t((facing + (diff < 4 ? 1 : 7)) & 7);
    return true;
}
