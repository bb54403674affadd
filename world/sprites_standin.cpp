// Stand-in for the weapon sprite banks until the display lands: none loaded.
#include "objects/neighbours.h"

int16_t weaponSpriteFrame(int16_t, int16_t) {
    return -1;
}
