// Stand-in for the path finder until movement lands.
#include "core/services/motion.h"

void initPathFinder() {}
void cleanupPathFinder() {}
void runPathFinder() {}
