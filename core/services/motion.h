// What the core uses of movement and path finding. Provided by motion/.
#pragma once

void initPathFinder();
void cleanupPathFinder();
// One service step of the path finder, once a display frame.
void runPathFinder();
