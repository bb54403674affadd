// Where a sound is heard from: its offset from the listener, the centre
// actor, and the volume that offset leaves of it.
#include <cstdlib>

#include "media/front/audiofront.h"
#include "objects/neighbours/actors.h"

SoundPosition listenerRelativePosition(const Location& where) {
    const GameObject* listener = getCenterActor();
    if (!listener || where.context != listener->IDParent())
        return kNoSoundPosition;
    const TilePoint point = listener->getWorldCoords();
    return {where.u - point.u, where.v - point.v};
}

// The distance is taken in 32 bits: far offsets must not wrap to near ones.
uint8_t attenuateByDistance(SoundPosition where, int8_t volume) {
    const int64_t a = std::llabs(int64_t(where.u));
    const int64_t b = std::llabs(int64_t(where.v));
    const int64_t d = a > b ? a + b / 2 : b + a / 2;
    const int32_t full = std::abs(int32_t(volume));
    if (d < 75)
        return uint8_t(full);
    if (d >= 200)
        return 0;
    return uint8_t(full * int32_t(200 - d) / 125);
}
