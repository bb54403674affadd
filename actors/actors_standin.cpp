// Stand-in for the patrol routes and what the game objects ask of actors
// until actors land.
#include "core/random.h"
#include "core/services/actors.h"
#include "objects/neighbours.h"

void initPatrolRoutes() {}
void cleanupPatrolRoutes() {}

int16_t randomBetween(int16_t a, int16_t b) {
    int32_t span = b > a ? b - a : a - b;
    return span == 0 ? a : static_cast<int16_t>(a + qzv2::rand() % span);
}
