// Stand-in for the player numbers and skill practice of the player actors
// until they land: no actor is a player.
#include "objects/neighbours.h"
#include "objects/standincalls.h"

int16_t actorIDToPlayerID(ObjectID) {
    return -1;
}
void playerSkillAdvance(int16_t player, int skill, int16_t points, int16_t uses) {
    noteStandinCall("playerSkillAdvance", {player, skill, points, uses});
}
