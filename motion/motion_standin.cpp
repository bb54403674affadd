// Stand-in for the path finder and the motions the game objects start until
// movement lands: objects stay where they are, and each ask is noted.
#include "core/services/motion.h"
#include "objects/neighbours.h"
#include "objects/standincalls.h"

void initPathFinder() {}
void cleanupPathFinder() {}
void runPathFinder() {}

void unstickObject(GameObject* obj, TileSurface*) {
    noteStandinCall("unstick", {obj->thisID()});
}
void updateObjectTAG(GameObject* obj, TileSurface&) {
    noteStandinCall("updateObjectTAG", {obj->thisID()});
}
