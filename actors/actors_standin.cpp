// Stand-in for the patrol routes until they land.
#include "core/services/actors.h"

void initPatrolRoutes() {}
void cleanupPatrolRoutes() {}
