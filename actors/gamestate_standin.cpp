// Stand-in for the actors' game state until the actor modes land: the actor
// code's switches are bare values.
#include <cstdint>

#include "core/services/actors.h"

int16_t partyBanding = 1;
int16_t actorsPaused = 0;
int16_t combatModeOn = 0;
