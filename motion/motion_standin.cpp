// Stand-in for the motions the game objects start until movement lands:
// objects stay where they are, and each ask is noted.
#include "objects/neighbours.h"
#include "objects/standincalls.h"

void unstickObject(GameObject* obj, TileSurface*) {
    noteStandinCall("unstick", {obj->thisID()});
}
void throwObject(GameObject* obj, const TilePoint& velocity) {
    noteStandinCall("throwObject", {obj->thisID(), velocity.u, velocity.v, velocity.z});
}
void updateObjectTAG(GameObject* obj, TileSurface&) {
    noteStandinCall("updateObjectTAG", {obj->thisID()});
}
