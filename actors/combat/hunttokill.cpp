// The hunt-to-kill task: the weapon and opponent choices, the attack cue and
// the attacks in range.
#include "actors/combat/hunttokill.h"

#include <algorithm>

#include "actors/tasks/taskrefs.h"
#include "actors/tasks/tasktypes.h"
#include "core/errors/errors.h"
#include "core/files/chunkio.h"
#include "core/random.h"
#include "motion/motion.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/searches/iterators.h"
#include "world/view/tilemode.h"

#undef VERIFY_MODULE
// Defined anew for the checks in this file; the #undef comes first because a macro may not be
// redefined with a different value.
#define VERIFY_MODULE "task"

namespace {

constexpr uint8_t kOpponentInterval = 16;
// Cues come every 4th update for a master of spellcraft, else every 11th.
constexpr uint8_t kMasterCueWait = 3;
constexpr uint8_t kCueWait = 10;
constexpr uint8_t kMasterSpellcraft = 99;
// Armour and shields, which an actor not of the party puts on when found.
constexpr uint16_t kWearable = 0x40;
constexpr int kCandidates = 16;

// The values are compared with combatBehavior from the actor's prototype, so their order matters:
// chooseOpponent picks nobody for a value above the last one, and Actor::checkFear tests 0, 1 and
// 2 as plain numbers.
enum CombatBehavior : uint8_t { attackNearest, attackWeakest, attackStrongest, attackBestOdds };

// A prototype that is no WeaponProto rates 0, which chooseWeapon takes to mean unusable.
uint8_t weaponRating(GameObject* weapon, Actor* wielder, ObjectID target) {
    auto* proto = dynamic_cast<WeaponProto*>(weapon->proto());
    uint8_t remainder = 0;
    return proto ? proto->weaponRating(weapon->thisID(), wielder->thisID(), target, remainder) : 0;
}

}  // namespace

// Whole-number division makes closeness 0 beyond a distance of 128, so such opponents all rate 0.
// At distance 32 closeness is 4; with offence 30 and defence 20 the weakest rule gives 64 / 20 =
// 3, the strongest 120 and the best odds 120 / 20 = 6. Raising distance and defence to at least 1
// prevents a division by zero.
int16_t opponentRating(uint8_t behavior, int16_t dist, int16_t off, int16_t def) {
    const int closeness = 128 / std::max<int>(dist, 1);
    const int defence = std::max<int>(def, 1);
    switch (behavior) {
        case attackWeakest:
            return static_cast<int16_t>(closeness * 16 / defence);
        case attackStrongest:
            return static_cast<int16_t>(closeness * off);
        default:
            return static_cast<int16_t>(closeness * off / defence);
    }
}

// An opponent the actor is already fighting is taken over as the first target. The aggressive flag
// set here stays until abortTask clears it.
HuntToKillTask::HuntToKillTask(TaskStack* s, const Target& at, bool tracking)
    : HuntActorTask(s, at, tracking) {
    Actor* a = actor();
    if (const Actor* opponent = a->getCombatTarget())
        currentTarget = opponent->thisID();
    a->flags |= actorFlagAggressive;
}

void HuntToKillTask::describe(ChunkIO& io) {
    HuntActorTask::describe(io);
    io.field(targetEvaluateCtr);
    io.field(attackCueCtr);
    io.field(killFlags);
}

// Both flags live on the actor and not in the task, so they would outlast it if they were not
// cleared here.
void HuntToKillTask::abortTask() {
    HuntTask::abortTask();
    actor()->flags &= ~(actorFlagAttackCue | actorFlagAggressive);
}

bool HuntToKillTask::operator==(const Task& other) const {
    if (other.getType() != huntToKillTask)
        return false;
    const auto& t = static_cast<const HuntToKillTask&>(other);
    return t.targetMem == targetMem && (t.actorFlags & track) == (actorFlags & track);
}

// The cue is raised before the base update, so the rest of the hunt sees it in the same turn.
// Spellcraft is read anew at each cue, so a change in skill alters the wait from the next cue on.
TaskResult HuntToKillTask::update() {
    Actor* a = actor();
    if (attackCueCtr != 0) {
        attackCueCtr--;
    } else {
        a->flags |= actorFlagAttackCue;
        attackCueCtr =
            a->effStats.skills[skillIDSpellcraft] >= kMasterSpellcraft ? kMasterCueWait : kCueWait;
    }
    return HuntTask::update();
}

// A weapon choice that falls in the middle of an action waits, with evalWeapon still set. It comes
// before the opponent choice, so the weapon for a new opponent is picked on a later call. A dead
// opponent is replaced at once instead of after the count. The counter cannot wrap, since at 0
// chooseOpponent sets it to 16 before the decrement.
void HuntToKillTask::evaluateTarget() {
    if ((killFlags & evalWeapon) && actor()->actionCounter == 0)
        chooseWeapon();
    const Actor* opponent = target();
    if (targetEvaluateCtr == 0 || (opponent && opponent->effStats.vitality <= 0))
        chooseOpponent();
    targetEvaluateCtr--;
}

void HuntToKillTask::chooseWeapon() {
    killFlags &= ~evalWeapon;
    Actor* a = actor();
    GameObject* cur = a->offensiveObject();
    // The actor's own body is not a weapon that can be changed, so it counts as holding none.
    if (cur == a)
        cur = nullptr;
    const ObjectID targetID = currentTarget;
    const bool player = actsForPlayer(a);
    // Without AutoWeapon a player actor keeps a usable weapon, and gets none
    // while it holds none.
    if (!isAutoWeapon() && player && (!cur || weaponRating(cur, a, targetID) != 0))
        return;
    GameObject* best = nullptr;
    int bestRating = 0;
    ContainerIterator contents(a);
    GameObject* obj;
    for (ObjectID id = contents.first(&obj); id != Nothing; id = contents.next(&obj)) {
        const uint16_t set = obj->containmentSet();
        // Armour that equipQuery accepts is put on during the same pass through the contents. For
        // these actors a wearable item is not rated as a weapon, even if it is one.
        if (!player && (set & kWearable)) {
            if (obj->proto()->equipQuery(id, a->thisID()))
                obj->proto()->use(id, a->thisID());
        } else if (set & isWeapon) {
            int r = weaponRating(obj, a, targetID);
            if (r == 0)
                continue;
            // The held weapon gets one point so that an equal one does not replace it: at 5 it
            // counts as 6 and beats another 5. The test for 0 comes first, so a useless weapon
            // does not gain a rating this way.
            if (obj == cur)
                r++;
            if (r > bestRating) {
                best = obj;
                bestRating = r;
            }
        }
    }
    // A best weapon that is already held is left alone. If nothing rates above 0, it is the held
    // weapon that gets the use call.
    if (best && best != cur)
        best->proto()->use(best->thisID(), a->thisID());
    else if (!best && cur)
        cur->proto()->use(cur->thisID(), a->thisID());
}

// Candidates must be alive and, unless the hunt is tracking, sensed by the actor. The nearest rule
// stops at the first one that passes, so it relies on the order in which targetMem fills the
// array; the other rules rate them all.
void HuntToKillTask::chooseOpponent() {
    Actor* a = actor();
    GameObject* found[kCandidates];
    int16_t dists[kCandidates];
    TargetActorArray taa{kCandidates, 0, found, dists};
    targetMem.actors(a->world(), a->getLocation(), taa);
    const uint8_t behavior = actorProtoPart(a->actorProto()).combatBehavior;
    Actor* choice = nullptr;
    int16_t bestRating = 0;
    if (behavior <= attackBestOdds) {
        for (int16_t i = 0; i < taa.count; i++) {
            Actor* c = asActor(found[i]);
            if (!c || c->effStats.vitality <= 0 ||
                !((actorFlags & track) || sensesActor(a, c->thisID())))
                continue;
            if (behavior == attackNearest) {
                choice = c;
                break;
            }
            const int16_t r =
                opponentRating(behavior, dists[i], c->offenseScore(), c->defenseScore());
            // The first candidate is accepted whatever its rating, since one that rates 0 is still
            // better than no opponent. On a tie the earlier one stays.
            if (!choice || r > bestRating) {
                choice = c;
                bestRating = r;
            }
        }
    }
    // The choice may be null, which clears both the task's target and the actor's combat target.
    // An unchanged choice is not set again.
    if (choice != target()) {
        retarget(choice);
        a->setCombatTarget(choice);
    }
    targetEvaluateCtr = kOpponentInterval;
    // Set even when the opponent stays the same, so the weapon is reconsidered after every search.
    killFlags |= evalWeapon;
}

// The range is that of the weapon in hand, so a change of weapon can put the same opponent in or
// out of reach.
bool HuntToKillTask::atTarget() {
    const Actor* t = target();
    return t && actor()->inAttackRange(t->getLocation());
}

// Removes the motion only if it is an attack on this very target; walking, or a blow at someone
// else, goes on.
void HuntToKillTask::atTargetAbort() {
    MotionTask* m = actorMoveTask(actor());
    if (m && m->isAttack() && m->targetObj && m->targetObj->thisID() == currentTarget)
        m->remove();
}

// Needs a target, which atTarget has confirmed. An actor free to act strikes on about one update
// in eight, which spaces the blows unevenly. The result is taskNotDone even after a blow, so the
// hunt does not end here.
TaskResult HuntToKillTask::atTargetUpdate() {
    Actor* t = target();
    VERIFY_TEXT(t != nullptr, "isActor( currentTarget )");
    Actor* a = actor();
    if (a->actionCounter != 0)
        return taskNotDone;
    if ((qzv2::rand() & 7) == 0) {
        a->attack(t);
        // Lets evaluateTarget look at the weapons again once the action started by this attack is
        // over.
        killFlags |= evalWeapon;
    }
    return taskNotDone;
}

Task* newHuntToKillTask(TaskStack* stack, const Target& target, bool track) {
    return new HuntToKillTask(stack, target, track);
}
