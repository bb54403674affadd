// Stand-in for moving the party until the player actors land: the centre
// actor alone goes to the place, and the move is noted in the stand-in call
// record as "transportCenterBand(u,v,z,world)".
#include "core/errors.h"
#include "objects/neighbours.h"
#include "objects/standincalls.h"
#include "world/neighbours.h"

void transportCenterBand(const Location& loc) {
    VERIFY_TEXT(isWorld(loc.context), "isWorld( loc.context )");
    noteStandinCall("transportCenterBand", {loc.u, loc.v, loc.z, loc.context});
    if (GameObject* center = getCenterActor())
        center->move(loc);
}
