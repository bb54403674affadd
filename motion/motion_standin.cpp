// Stand-in for the path finder and the motions the game objects start until
// movement lands: objects stay where they are.
#include "core/services/motion.h"
#include "objects/neighbours.h"

void initPathFinder() {}
void cleanupPathFinder() {}
void runPathFinder() {}

void unstickObject(GameObject*, TileSurface*) {}
void throwObject(GameObject*, const TilePoint&) {}
void updateObjectTAG(GameObject*, TileSurface&) {}
