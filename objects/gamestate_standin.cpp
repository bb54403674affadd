// Stand-in for the per-step object updates' state until those updates land:
// the round-robin positions and the two pause flags kept in the global-state
// chunk. The positions are checked against the stores that exist now.
#include <cstdint>

#include "core/services/objects.h"
#include "objects/objects.h"

int32_t objectStateIndex = 0;
int32_t actorStateIndex = 0;
int16_t activeObjectsPaused = 0;
int16_t objectStatesPaused = 0;

void checkObjectStateIndices() {
    if (objectStateIndex < 0 || objectStateIndex >= objectCount)
        objectStateIndex = 0;
    if (actorStateIndex < 0 || actorStateIndex >= actorCount)
        actorStateIndex = 0;
}
