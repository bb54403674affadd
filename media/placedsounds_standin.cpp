// Stand-in for the sounds played at a place of a map until the audio front
// end lands: no sound name is known, nothing is heard, and each request is
// noted in the stand-in call record as "playSoundAt(id,u,v,world)".
#include "objects/standincalls.h"
#include "world/neighbours.h"

uint32_t parseSoundID(const char*) {
    return 0;
}

void playSoundAt(uint32_t soundId, const Location& where) {
    noteStandinCall("playSoundAt", {int(soundId), where.u, where.v, where.context});
}
