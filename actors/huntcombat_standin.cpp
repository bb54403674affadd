// Stand-in for the actor's fighting until it lands: every actor fights
// bare-handed within reach, its attacks are only noted, and every score is 1.
#include "actors/huntcombat.h"
#include "objects/standincalls.h"

namespace {

constexpr int16_t kReach = 24;

}  // namespace

GameObject* actorOffensiveObject(Actor* actor) {
    return actor;
}
bool actorInAttackRange(Actor* actor, const TilePoint& loc) {
    return actor->inRange(loc, kReach);
}
void actorAttack(Actor* actor, GameObject* target) {
    noteStandinCall("attack", {actor->thisID(), target->thisID()});
}
int16_t actorOffenseScore(Actor*) {
    return 1;
}
int16_t actorDefenseScore(Actor*) {
    return 1;
}
