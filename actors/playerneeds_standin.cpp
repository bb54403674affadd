// Stand-in for what the actor store asks of the player actors until they
// land: a player actor recovers as any actor toward its prototype's
// attributes, with no recovery of its own, and has no panel to refresh.
#include "actors/neighbours.h"

const ActorAttributes& playerActorBaseStats(int16_t player) {
    return actorProtoPart(actorAt(player)->actorProto()).baseStats;
}
void playerActorRecoveryUpdate(int16_t) {}
void updateBrotherControls(ObjectID) {}
