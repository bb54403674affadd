// Stand-in for throws and fight motions until movement lands: noted, not
// moved.
#include "objects/neighbours.h"
#include "objects/standincalls.h"

void throwObjectTo(GameObject* obj, const Location& target) {
    noteStandinCall("throwObjectTo", {obj->thisID(), target.u, target.v, target.context});
}

void startCombatMotion(CombatMotion motion, ObjectID actor, ObjectID other, ObjectID defensiveObj) {
    noteStandinCall("combatMotion", {int(motion), actor, other, defensiveObj});
}
