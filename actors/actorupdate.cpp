// The per-step actor update, run once in every world step: an eighth of the
// actors re-decide their mode, and every active actor in a world gets its
// terrain effects, its action counter counted down, its fall into the corpse
// pose, its attack cue and, when it has no task stack, the one its mode asks
// for. Scripts run inside the update may change any actor, so each actor's
// state is read again after every script call.
#include "actors/actormodes.h"
#include "actors/actorstate.h"
#include "actors/assignments/assignment.h"
#include "actors/neighbours/motion.h"
#include "actors/party/player.h"
#include "actors/tasks/bandtasks.h"
#include "actors/tasks/goawaytasks.h"
#include "actors/tasks/task.h"
#include "actors/tasks/tasktypes.h"
#include "core/errors/errors.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/script.h"
#include "objects/searches/property.h"
#include "world/neighbours/actors.h"

int16_t actorsPaused = 0;
int16_t combatModeOn = 0;
int16_t reevaluateIndex = 0;

namespace {

bool heldByWorld(const Actor* a) {
    return isWorld(a->parentID);
}

// The actor property a stack of a hostile actor (or a member of a hostile
// band) seeks out or keeps away from, and that of the other side.
int16_t enemyProperty(uint8_t disposition) {
    return disposition == dispositionEnemy ? kPlayerActorProperty : kLivingEnemyProperty;
}

// A stack with the task `make` builds for it made the actor's; without a
// free stack or task the actor stays without one and the next update tries
// again.
template <class Make>
void buildTaskStack(Actor* a, Make make) {
    TaskStack* s = newTaskStack(a, kTaskEvalRate);
    if (!s)
        return;
    if (Task* t = make(s)) {
        s->setTask(t);
        setActorTaskStack(a, s);
    } else {
        deleteTaskStack(s);
    }
}

bool assignmentEnded(Actor* a) {
    ProtoObj::runStdMethodWithValue(kMethodAssignmentEnded, a->thisID(), a->thisID(), Nothing, 0);
    return actorCanAct(a);
}

// The assignment, its expiry and the schedule script.
void updateNormalMode(Actor* a) {
    expireAssignments(a, assignmentEnded);
    if (!actorCanAct(a))
        return;
    Assignment* assign = a->getAssignment();
    if (!assign && a->schedule != 0) {
        VERIFY_TEXT(a->curTask == 0, "curTask == NULL");
        ScriptArgs args;
        args.word[3] = int16_t(a->thisID());
        runScript(uint16_t(a->schedule), args);
        assign = a->getAssignment();
    }
    if (assign && a->curTask == 0)
        assign->setActorTaskStack();
}

void updateModeTasks(Actor* a) {
    switch (a->mode) {
        case modeNormal:
            updateNormalMode(a);
            break;
        case modeAvoidEnemies:
            // Leaving the band re-decides the mode; a stack made for fleeing
            // would outlive the mode it was made for.
            if (a->leader != 0 || a->followers != 0)
                a->disband();
            if (a->mode == modeAvoidEnemies && a->curTask == 0)
                buildTaskStack(a, [a](TaskStack* s) {
                    return new GoAwayFromActorTask(
                        s, ActorPropertyTarget(enemyProperty(a->disposition)), true);
                });
            break;
        case modeAttack:
            if (a->curTask == 0) {
                const Actor* leader = a->getLeader();
                const uint8_t side = leader ? leader->disposition : a->disposition;
                buildTaskStack(a, [side](TaskStack* s) {
                    return newHuntToKillTask(s, ActorPropertyTarget(enemyProperty(side)), false);
                });
            }
            break;
        case modeFollowLeader:
        case modeFollowLeaderAvoidEnemies:
            VERIFY_TEXT(a->getLeader() != nullptr, "isActor( leader )");
            VERIFY_TEXT(a->followers == 0, "followers == NULL");
            if (a->curTask == 0)
                buildTaskStack(a, [a](TaskStack* s) {
                    return a->mode == modeFollowLeader ? newBandTask(s)
                                                       : newBandAndAvoidEnemiesTask(s);
                });
            break;
        default:
            break;
    }
}

// The dead fall into their corpse pose once they can be interrupted.
void fallDead(Actor* a) {
    if (!actorHasAppearance(a) || a->actionCounter != 0 || actorIsDying(a))
        return;
    const int16_t pose = a->isAnimationAvailable(kCorpsePoseFallen) ? kCorpsePoseFallen
                         : a->isAnimationAvailable(kCorpsePose)     ? kCorpsePose
                                                                    : kStandAnimation;
    if (a->currentAnimation != pose)
        startActorMotion(ActorMotion::die, a);
}

void updateActor(Actor* a) {
    VERIFY_TEXT((a->objectFlags & isMoving) || a->actionCounter != kBusyUntilMotionEnds,
                "isMoving() || actionCounter != maxuint8");
    a->updateOnTerrain();
    if (a->flags & actorFlagDisabled)
        return;
    if (a->actionCounter != 0 && a->actionCounter != kBusyUntilMotionEnds)
        a->actionCounter--;
    if (a->isDead()) {
        fallDead(a);
        return;
    }
    // The centre actor's tasks come from the player.
    if (a == getCenterActor())
        return;
    if (a->flags & actorFlagAttackCue) {
        a->flags &= uint8_t(~actorFlagAttackCue);
        if (a->combatTarget != 0)
            ProtoObj::runStdMethodWithValue(kMethodAttackCue, a->thisID(), a->thisID(),
                                            ObjectID(a->combatTarget), 0);
        if (!actorCanAct(a))
            return;
    }
    updateModeTasks(a);
}

}  // namespace

void updateActors() {
    if (actorsPaused)
        return;
    reevaluateIndex = (reevaluateIndex + 1) & 7;
    for (int32_t i = reevaluateIndex; i < actorCount; i += 8)
        if (heldByWorld(actorAt(i)))
            actorAt(i)->evaluateMode();
    for (int32_t i = 0; i < actorCount; i++) {
        Actor* a = actorAt(i);
        if (heldByWorld(a) && (a->objectFlags & isActivated))
            updateActor(a);
    }
}

void pauseActors() {
    actorsPaused = 1;
}

void resumeActors() {
    actorsPaused = 0;
}

void setCombatMode(bool on) {
    combatModeOn = on;
    int16_t iter;
    for (PlayerActor* p = firstLivingPlayerActor(iter); p; p = nextLivingPlayerActor(iter))
        p->getActor()->evaluateMode();
}
