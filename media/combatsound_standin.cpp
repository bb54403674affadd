// Stand-in for the combat sounds until audio lands: noted, not played.
#include "objects/neighbours.h"
#include "objects/standincalls.h"

void playCombatSound(uint8_t sound, const Location& where) {
    noteStandinCall("combatSound", {sound, where.u, where.v, where.context});
}
