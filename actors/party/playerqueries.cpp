// What the game objects (objects/neighbours/actors.h) and the actor store
// (actors/neighbours/players.h) ask of the player actors: the centre actor, the
// brothers' ids, the living brothers in turn, a brother's skill levels, mana
// and practice, his base attributes and his periodic recovery.
#include "actors/neighbours/players.h"
#include "actors/party/player.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protoclasses.h"

namespace {
// The objects' walk over the living brothers keeps its place here.
int16_t livingIter = 0;
}  // namespace

GameObject* getCenterActor() {
    return actorAddress(viewCenterObject);
}

ObjectID getPlayerActorID(int16_t index) {
    const ObjectID id = getPlayerActorAddress(index)->actorID;
    return isActor(id) ? id : Nothing;
}

GameObject* firstLivingPlayerActor() {
    PlayerActor* p = firstLivingPlayerActor(livingIter);
    return p ? p->getActor() : nullptr;
}

GameObject* nextLivingPlayerActor() {
    PlayerActor* p = nextLivingPlayerActor(livingIter);
    return p ? p->getActor() : nullptr;
}

int16_t actorIDToPlayerID(ObjectID actor) {
    int16_t index;
    return actorIDToPlayerID(actor, index) ? index : -1;
}

void playerSkillAdvance(int16_t player, int skill, int16_t points, int16_t uses) {
    getPlayerActorAddress(player)->skillAdvance(static_cast<uint8_t>(skill),
                                                static_cast<uint8_t>(points), uses);
}

int16_t playerSkillLevel(ObjectID player, ProtoObj* skill) {
    int16_t index;
    if (!actorIDToPlayerID(player, index))
        return 0;
    return playerList[index].getSkillLevel(static_cast<SkillProto*>(skill));
}

int16_t playerMana(ObjectID player, int16_t colour) {
    int16_t index;
    if (!actorIDToPlayerID(player, index) || colour < 0 || colour >= numManaTypes)
        return 0;
    return playerList[index].getEffStats().mana[colour];
}

const ActorAttributes& playerActorBaseStats(int16_t player) {
    return getPlayerActorAddress(player)->baseStats;
}

void playerActorRecoveryUpdate(int16_t player) {
    getPlayerActorAddress(player)->recoveryUpdate();
}
