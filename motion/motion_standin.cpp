// Stand-in for the path finder until it lands: no path is ever searched.
#include "core/services/motion.h"

void initPathFinder() {}
void cleanupPathFinder() {}
void runPathFinder() {}
