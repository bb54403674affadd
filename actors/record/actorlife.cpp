// An actor's life in the store: deletion, leaving the active area, the
// periodic state update (expiry and recovery), switching it off and on,
// coming back from death, and what it asks of its motion.
#include "actors/bands/band.h"
#include "actors/neighbours/motion.h"
#include "actors/neighbours/players.h"
#include "actors/neighbours/screens.h"
#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "actors/record/actorstart.h"
#include "actors/tasks/task.h"
#include "core/errors/errors.h"
#include "core/random.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/script.h"
#include "objects/store/objectlife.h"
#include "objects/store/objectstate.h"
#include "objects/store/references.h"

namespace {

// The state updates an inactive temporary or dead actor lasts.
constexpr uint8_t kDeactivationUpdates = 10;
constexpr int16_t kEnableMethod = 139;
constexpr int16_t kDisableMethod = 140;

void stopTaskAndMotion(Actor* a) {
    if (a->curTask != 0)
        abortActorTask(a);
    if (a->moveTask != 0)
        removeActorMotion(a);
}

void leaveLeader(Actor* a) {
    VERIFY_TEXT(isActor(static_cast<ObjectID>(a->leader)), "isActor( leader )");
    a->getLeader()->removeFollower(a);
    a->leader = 0;
}

// The band's members go their own ways, the band is freed.
void dissolveBand(Actor* a) {
    Band* band = a->getFollowers();
    for (int16_t i = 0; i < band->memberCount; i++) {
        band->members[i]->leader = 0;
        actorEvaluateMode(band->members[i]);
    }
    deleteBand(band);
    a->followers = 0;
}

void runSwitchMethod(Actor* a, int16_t method) {
    ScriptArgs args;
    const auto self = static_cast<int16_t>(a->thisID());
    args.word[0] = args.word[2] = args.word[3] = self;
    runObjectMethod(a->thisID(), method, args);
}

// Vitality regained in tenths of a point, toward the base value.
void recover(Actor* a) {
    const int16_t base = a->getBaseStats().vitality;
    if (a->effStats.vitality <= 0 || a->effStats.vitality >= base)
        return;
    int16_t whole = a->recoveryRate / 10;
    const int16_t tenths = a->recoveryRate % 10;
    if (tenths + a->recoveryPoints > 10) {
        a->recoveryPoints = static_cast<int16_t>(tenths + a->recoveryPoints - 10);
        whole++;
    } else {
        a->recoveryPoints = static_cast<int16_t>(a->recoveryPoints + tenths);
    }
    const int32_t vitality = a->effStats.vitality + whole;
    a->effStats.vitality = static_cast<int16_t>(vitality < base ? vitality : base);
}

// No actor fights one that has gone to limbo: his blows and spells would be
// aimed at a record without a place or a prototype.
void forgetAsOpponent(const Actor* gone) {
    for (int32_t i = 0; i < actorCount; i++) {
        Actor* a = actorAt(i);
        if (a->combatTarget == gone->thisID())
            a->combatTarget = 0;
    }
}

// An actor deleted or used again leaves the count of its prototype, its
// task and motion, its opponents and its band.
void leavePlay(Actor* a) {
    if (a->flags & actorFlagTemporary)
        decActorCount(a->getProtoNum());
    stopTaskAndMotion(a);
    forgetAsOpponent(a);
    if (a->leader != 0)
        leaveLeader(a);
    else if (a->followers != 0)
        dissolveBand(a);
}

}  // namespace

// A player character is known by his disposition, 2 to 4 for player actor
// 0 to 2.
const ActorAttributes& Actor::getBaseStats() const {
    int16_t index;
    if (isPlayerActor(this, index))
        return playerActorBaseStats(index);
    return actorProtoPart(actorProto()).baseStats;
}

uint32_t Actor::baseEffectFlags() const {
    return actorProtoPart(actorProto()).baseEffectFlags;
}

uint16_t Actor::baseResistances() const {
    return actorProto()->resistances;
}

uint16_t Actor::baseImmunities() const {
    return actorProto()->immunities;
}

void Actor::deleteActor() {
    leavePlay(this);
    if (!(objectFlags & isNoReuse)) {
        linkIntoParent(ActorLimbo);
        actorLimboCount++;
    }
}

// Its contents go first, each with everything it holds, while the actor
// still lies where they can fall out beside it; then everything lets go of
// it as of a deleted actor.
void releaseActorForReuse(Actor* a) {
    while (a->childID != Nothing)
        GameObject::objectAddress(a->childID)->deleteObjectRecursive();
    a->leftHandObject = a->rightHandObject = Nothing;
    releaseReferences(a);
    leavePlay(a);
}

void Actor::deactivate() {
    stopTaskAndMotion(this);
    if (leader != 0)
        leaveLeader(this);
    if (expiresInactive())
        deactivationCounter = kDeactivationUpdates;
}

// False when the actor expired and is gone.
bool actorUpdateState(GameObject* obj) {
    Actor* a = static_cast<Actor*>(obj);
    if (!(a->objectFlags & isActivated)) {
        if (a->expiresInactive()) {
            if (a->deactivationCounter == 0) {
                a->deleteObjectRecursive();
                return false;
            }
            a->deactivationCounter--;
        } else if ((a->flags & actorFlagAfraid) && qzv2::rand() % 128 == 0) {
            a->flags &= ~actorFlagAfraid;
        }
    }
    recover(a);
    const ObjectID id = a->thisID();
    if (isBrother(id))
        playerActorRecoveryUpdate(static_cast<int16_t>(actorIndexOf(id)));
    return true;
}

void Actor::enable() {
    if (!(flags & actorFlagDisabled))
        return;
    flags &= ~actorFlagDisabled;
    runSwitchMethod(this, kEnableMethod);
    actorEvaluateMode(this);
}

void Actor::disable() {
    if (flags & actorFlagDisabled)
        return;
    stopTaskAndMotion(this);
    flags |= actorFlagDisabled;
    runSwitchMethod(this, kDisableMethod);
}

void Actor::resurrect() {
    if (!isDead())
        return;
    effStats.vitality = 1;
    if (isBrother(thisID()))
        updateBrotherControls(thisID());
    actorEvaluateMode(this);
}

Assignment* Actor::getAssignment() {
    return (flags & actorFlagHasAssignment) ? reinterpret_cast<Assignment*>(assignmentBuf)
                                            : nullptr;
}

void Actor::interruptMotion() {
    if (moveTask != 0 && actionCounter == 0)
        removeActorMotion(this);
}

int16_t Actor::motionState() const {
    if (moveTask == 0)
        return 0;
    return actorMotionWaitsForPath(this) ? 1 : 2;
}

// What the object store asks when an actor leaves the active area and when
// it is deleted.
void actorDeactivate(GameObject* actor) {
    static_cast<Actor*>(actor)->deactivate();
}
void actorDelete(GameObject* actor) {
    static_cast<Actor*>(actor)->deleteActor();
}
