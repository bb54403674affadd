// Where a sound is heard from: its offset from the listener, the centre
// actor, and the volume that offset leaves of it.
#include <cstdlib>

#include "media/front/audiofront.h"
#include "objects/neighbours/actors.h"
#include "world/map/tilegeometry.h"

SoundPosition listenerRelativePosition(const Location& where) {
    const GameObject* listener = getCenterActor();
    if (!listener || where.context != listener->IDParent())
        return kNoSoundPosition;
    const TilePoint point = listener->getWorldCoords();
    return {where.u - point.u, where.v - point.v};
}

// The distance is taken in 32 bits: far offsets must not wrap to near ones.
uint8_t attenuateByDistance(SoundPosition where, int8_t volume) {
    const int32_t d = quickMagnitude32(where.u, where.v);
    const int32_t full = std::abs(int32_t(volume));
    if (d < 75)
        return uint8_t(full);
    if (d >= 200)
        return 0;
    return uint8_t(full * int32_t(200 - d) / 125);
}
