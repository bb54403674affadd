// Stand-in for the patrol routes until actors land.
#include "core/services/actors.h"

void initPatrolRoutes() {}
void cleanupPatrolRoutes() {}
