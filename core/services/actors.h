// What the core's start-up uses of actors and AI. Provided by actors/.
#pragma once

void initPatrolRoutes();
void cleanupPatrolRoutes();
