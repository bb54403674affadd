// Stand-in for what moving the party asks of the path finder until it
// lands: every point can be reached, and the free site is the centre point
// itself; each ask is noted.
#include "actors/actor.h"
#include "actors/playerneighbours.h"
#include "objects/standincalls.h"

bool checkPath(ObjectID world, uint8_t height, const TilePoint& from, const TilePoint& to) {
    noteStandinCall("checkPath", {world, height, from.u, from.v, to.u, to.v});
    return true;
}
TilePoint selectNearbySite(ObjectID world, const TilePoint& centre, int16_t minDist,
                           int16_t maxDist, int16_t) {
    noteStandinCall("selectNearbySite", {world, centre.u, centre.v, minDist, maxDist});
    return centre;
}
