// Stand-in for the combat and pain sounds until audio lands: noted, not
// played.
#include "actors/neighbours.h"
#include "objects/neighbours.h"
#include "objects/standincalls.h"

void playCombatSound(uint8_t sound, const Location& where) {
    noteStandinCall("combatSound", {sound, where.u, where.v, where.context});
}
void playHurtSound(uint8_t sound, const Location& where) {
    noteStandinCall("hurtSound", {sound, where.u, where.v, where.context});
}
