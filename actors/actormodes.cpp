// The actor's mode: what its task stack should be about, re-decided from its
// disposition, its band, what it senses, its fear and the combat mode. A
// change of mode drops the stack, so that no task outlives the mode it was
// made for; the actor update builds the stack the new mode asks for.
#include "actors/actormodes.h"
#include "actors/actorstate.h"
#include "actors/party/player.h"
#include "actors/tasks/task.h"
#include "objects/neighbours/actors.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/property.h"
#include "world/map/tilegeometry.h"
#include "world/neighbours/actors.h"

namespace {

// How far a leader may be and still be followed, in the distance that
// counts the shorter axis half.
constexpr int32_t kLeaderNearDistance = 1024;

bool sensesEnemy(Actor* a) {
    ObjectID sensed;
    return a->canSenseActorProperty(sensed, 0, kLivingEnemyProperty) ||
           a->followersCanSenseActorProperty(sensed, 0, kLivingEnemyProperty);
}

bool sensesProtagonist(Actor* a) {
    ObjectID sensed;
    return a->canSenseProtagonist(sensed, 0);
}

uint8_t playerMode(Actor* a, int16_t player, bool near) {
    if (!combatModeOn)
        return near ? modeFollowLeader : modeNormal;
    if (!sensesEnemy(a))
        return near ? modeFollowLeader : modeNormal;
    if (isAggressive(player))
        return modeAttack;
    return near ? modeFollowLeaderAvoidEnemies : modeAvoidEnemies;
}

// Whether a hostile actor carries a weapon it can take its stance with, or
// can fight with its own body, in the way it faces now.
bool hasMeansToFight(Actor* a) {
    for (ObjectID id = a->childID; id != Nothing;) {
        GameObject* obj = GameObject::objectAddress(id);
        if ((obj->containmentSet() & isWeapon) &&
            a->animationFrames(obj->proto()->fightStanceAnimation(a->thisID()), a->currentFacing) >
                0)
            return true;
        id = obj->siblingID;
    }
    return a->animationFrames(kOneHandedStance, a->currentFacing) > 0 ||
           a->animationFrames(kTwoHandedStance, a->currentFacing) > 0;
}

uint8_t otherMode(Actor* a, bool near) {
    const bool hostile = a->disposition == dispositionEnemy;
    if (hostile && actorHasAppearance(a) && !a->hasEffect(effectIgnoresUnarmed) &&
        !hasMeansToFight(a))
        a->flags |= actorFlagAfraid;
    if ((a->flags & actorFlagAfraid) || a->hasEffect(effectAfraid) || a->hasEffect(effectFearless))
        return modeAvoidEnemies;
    if (near) {
        const Actor* leader = a->getLeader();
        if (leader->disposition == dispositionEnemy)
            return sensesProtagonist(a) ? modeAttack : modeFollowLeader;
        if (actsForPlayer(leader)) {
            ObjectID sensed;
            return a->canSenseActorProperty(sensed, 0, kLivingEnemyProperty) ? modeAttack
                                                                             : modeFollowLeader;
        }
        return modeFollowLeader;
    }
    if (!hostile)
        return modeNormal;
    if (!a->getAssignment())
        return modeAttack;
    ObjectID sensed;
    return sensesProtagonist(a) || a->followersCanSenseProtagonist(sensed, 0) ? modeAttack
                                                                              : modeNormal;
}

}  // namespace

bool leaderIsNear(const Actor* a) {
    const Actor* leader = a->getLeader();
    if (!leader || leader->parentID != a->parentID)
        return false;
    const int32_t du = int32_t(leader->location.u) - a->location.u;
    const int32_t dv = int32_t(leader->location.v) - a->location.v;
    return quickMagnitude32(du, dv) <= kLeaderNearDistance;
}

bool actorCanAct(const Actor* a) {
    return !a->isDead() && (a->objectFlags & isActivated) && !(a->flags & actorFlagDisabled);
}

void Actor::evaluateMode() {
    if (!actorCanAct(this))
        return;
    const bool near = leaderIsNear(this);
    int16_t player;
    setMode(isPlayerActor(this, player) ? playerMode(this, player, near) : otherMode(this, near));
}

void Actor::setMode(uint8_t m) {
    if (mode == m)
        return;
    abortActorTask(this);
    mode = m;
}

void actorEvaluateMode(GameObject* actor) {
    static_cast<Actor*>(actor)->evaluateMode();
}
