// The starters of every motion but the walks: turns and gestures, flights,
// uses and drops, fights and casts. Each takes the object's task and stores
// its arguments; the per-frame update does the rest.
#include <cmath>
#include <cstdlib>

#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "motion/motion.h"
#include "motion/motionstart.h"
#include "objects/neighbours/magic.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/store/references.h"
#include "world/activeitems/activeitem.h"
#include "world/map/tilegeometry.h"

#undef VERIFY_MODULE
// Turns a request for an action into the state of one motion task and returns at once, since
// nothing moves until the update runs. `MotionTask::newTask` comes first in each path, and it
// reports an interruption to a script thread waiting on a task the object already has, even when
// the motion is then kept. After that the starters differ. The turns overwrite whatever runs, most
// others leave a motion of the same type with its old arguments, and the defences keep the
// arguments but restart. Null means that no task could be had, and no starter here asks
// `isUninterruptable`.
#define VERIFY_MODULE "motion"

namespace {

// A negative `protoNum` stands for no prototype, so callers must test the result for null.
ProtoObj* protoOf(const GameObject* obj) {
    return obj->protoNum < 0 ? nullptr : obj->proto();
}

// Does nothing for an object whose prototype is not a missile's, so the flight starters can call
// it for whatever they launch.
void setFlightFacing(GameObject* obj, uint8_t facing) {
    if (ProtoObj* proto = protoOf(obj); proto && proto->isMissile())
        obj->missileFacing = facing;
}

// The cast's type: a spell without a mana colour is only a gesture.
uint8_t castType(ProtoObj* spell) {
    // Colour 6 marks "no colour" here, and it stays in place when `spell` is null. A non-null
    // spell must really be a `SkillProto`, because the cast below is unchecked.
    uint8_t colour = 6, cost = 0;
    // A failed lookup puts 6 back, so that nothing the call may have written to `colour` is taken
    // for a result.
    if (spell && !spellManaCost(static_cast<SkillProto*>(spell)->spell(), colour, cost))
        colour = 6;
    return colour == 6 ? motionTurnTowardObject : motionCastSpell;
}

// Shared by the parries and the dodge. Unlike `startMotion`, it sets the reset flag and clears
// `defenceFlags` even when the same defence already runs, so a repeated defence starts afresh but
// keeps its first attacker and defensive object.
MotionTask* defence(Actor* defender, uint8_t type, GameObject* defensiveObj, GameObject* attacker) {
    MotionTask* t = MotionTask::newTask(defender);
    if (!t)
        return nullptr;
    if (t->motionType != type) {
        t->motionType = type;
        t->directObject = attacker;
        // A dodge has no defensive object, so `indirectObject` is left as it was.
        if (type != motionDodge)
            t->indirectObject = defensiveObj;
    }
    // Assigned, not or-ed, so flags left by the task's previous motion are dropped as well.
    t->flags = motionReset;
    t->defenceFlags = 0;
    return t;
}

}  // namespace

// Only u and v decide the facing; z matters only in that a purely vertical flight gives 16, a
// value outside the sixteen facings.
uint8_t missileFacingOf(const TilePoint& velocity) {
    if (velocity.u == 0 && velocity.v == 0)
        return 16;
    constexpr double kSector = 3.14159265358979323846 / 8;
    const double angle = std::atan2(double(velocity.v), double(velocity.u));
    // Counts steps of 22.5 degrees from +u, then shifts by two so that +u+v becomes 0. For (1, 1)
    // the angle is 45 degrees, which gives 2 - 2 = 0; for (1, 0) it gives -2.
    const long sector = std::lround(angle / kSector) - 2;
    // In C++ the remainder of a negative number is not positive, so 16 is added before the second
    // remainder: -2 becomes 14, twice direction 7.
    return uint8_t(((sector % 16) + 16) % 16);
}

// Replaces any running motion, including an earlier turn, which then heads for the new `dir`.
MotionTask* MotionTask::turn(Actor* actor, int16_t dir) {
    VERIFY_TEXT(dir >= 0 && dir < 8, "dir >= 0 && dir < 8");
    MotionTask* t = newTask(actor);
    if (t) {
        t->motionType = motionTurn;
        t->flags = motionReset;
        t->direction = uint8_t(dir);
    }
    return t;
}

// The direction is worked out once, from where the object stands now.
MotionTask* MotionTask::turnTowards(GameObject* obj, const TilePoint& where) {
    MotionTask* t = newTask(obj);
    if (t) {
        t->motionType = motionTurn;
        t->flags = motionReset;
        t->direction = directionToward(obj, where);
    }
    return t;
}

MotionTask* MotionTask::turnTowardObject(Actor* actor, GameObject* target) {
    MotionTask* t = newTask(actor);
    if (t) {
        t->motionType = motionTurnTowardObject;
        t->flags = motionReset;
        t->targetObj = target;
        // The same motion ends a mana-free cast with its spell: a plain turn
        // casts nothing.
        t->spellProto = nullptr;
    }
    return t;
}

MotionTask* MotionTask::climbUp(Actor* actor) {
    return startMotion(actor, motionClimbUp, [](MotionTask&) {});
}
MotionTask* MotionTask::climbDown(Actor* actor) {
    return startMotion(actor, motionClimbDown, [](MotionTask&) {});
}
MotionTask* MotionTask::talk(Actor* actor) {
    return startMotion(actor, motionTalk, [](MotionTask&) {});
}
MotionTask* MotionTask::wait(Actor* actor) {
    return startMotion(actor, motionWait, [](MotionTask&) {});
}

// An object already thrown or jumping keeps its flight, so a jump cannot be renewed in the air.
MotionTask* MotionTask::jump(Actor* actor) {
    MotionTask* t = newTask(actor);
    if (t && t->motionType != motionThrown && t->motionType != motionJump) {
        t->motionType = motionJump;
        t->flags = motionReset;
        // Only z is set. A reused task keeps the u and v of its previous motion, while a fresh one
        // has zero there.
        t->velocity.z = 10;
    }
    return t;
}

// A throw already under way keeps its velocity, but any other motion, a shot included, gives way
// to it.
MotionTask* MotionTask::throwObject(GameObject* obj, const TilePoint& velocity) {
    MotionTask* t = newTask(obj);
    if (t && t->motionType != motionThrown) {
        t->motionType = motionThrown;
        t->velocity = velocity;
        setFlightFacing(obj, 16);
    }
    return t;
}

// The flight is planned for a fixed 15 frames whatever the distance, so a farther target means a
// faster throw.
MotionTask* MotionTask::throwObjectTo(GameObject* obj, const TilePoint& where) {
    constexpr int16_t kFlightFrames = 15;
    MotionTask* t = newTask(obj);
    if (t && t->motionType != motionThrown) {
        const TilePoint delta = where - obj->getLocation();
        t->motionType = motionThrown;
        t->steps = kFlightFrames;
        // Division truncates toward zero, so a u distance of 100 gives 6 a frame. The height gets
        // 15 on top of its even share: a rise of 30 gives 2 + 15 = 17.
        t->velocity = {int16_t(delta.u / kFlightFrames), int16_t(delta.v / kFlightFrames),
                       int16_t(delta.z / kFlightFrames + kFlightFrames)};
        // The remainders keep what the division lost: 15 * 6 + 10 = 100. They take the sign of the
        // distance, and no remainder is kept for z.
        t->uFraction = int16_t(delta.u % kFlightFrames);
        t->vFraction = int16_t(delta.v % kFlightFrames);
        t->uErrorTerm = t->vErrorTerm = 0;
        setFlightFacing(obj, 16);
    }
    return t;
}

// `target` must not be null, for its location is read unchecked. A missile already shot keeps its
// first course, target and shooter.
MotionTask* MotionTask::shootAt(GameObject* missile, GameObject* shooter, GameObject* target,
                                int16_t speed) {
    MotionTask* t = newTask(missile);
    if (!t || t->motionType == motionShot)
        return t;
    TilePoint aim = target->getLocation();
    // Aims at half the target's height rather than at its base; without a prototype the base is
    // used.
    if (ProtoObj* proto = protoOf(target))
        aim.z = int16_t(aim.z + proto->height / 2);
    TilePoint delta = aim - missile->getLocation();
    const int reach = quickMagnitude32(delta.u, delta.v);
    // The flight time comes from the horizontal distance alone: a reach of 100 at speed 16 takes 6
    // steps. Both lower limits of 1 prevent a division by zero, here and in the velocity below.
    const int16_t steps = int16_t(std::max(1, reach / std::max<int>(speed, 1)));
    if (Actor* a = asActor(target)) {
        // Lead a walking target by where it will be when the shot arrives.
        if (MotionTask* walk = actorMoveTask(a); walk && walk->motionType == motionWalk)
            delta = delta + walk->velocity * steps;
    }
    t->motionType = motionShot;
    t->flags = motionReset;
    t->steps = steps;
    t->velocity = {int16_t(delta.u / steps), int16_t(delta.v / steps),
                   int16_t(steps + delta.z / steps)};
    t->uFraction = int16_t(delta.u % steps);
    t->vFraction = int16_t(delta.v % steps);
    t->uErrorTerm = t->vErrorTerm = 0;
    t->targetObj = target;
    t->shooter = shooter;
    // Uses the truncated velocity, so a shot whose u and v both come to 0 gets facing 16.
    setFlightFacing(missile, missileFacingOf(t->velocity));
    return t;
}

bool MotionTask::useObject(Actor* actor, GameObject* obj) {
    // The lambda runs before `startPlayerMotion` returns, so capturing the arguments by reference
    // is enough here and in the other starters.
    return startPlayerMotion(actor, motionUseObject, [&](MotionTask& t) { t.directObject = obj; });
}

bool MotionTask::useObjectOnObject(Actor* actor, GameObject* obj, GameObject* target) {
    return startPlayerMotion(actor, motionUseObjectOnObject, [&](MotionTask& t) {
        t.directObject = obj;
        t.indirectObject = target;
    });
}

MotionTask* MotionTask::useObjectOnTAG(Actor* actor, GameObject* obj, ActiveItem* item) {
    return startMotion(actor, motionUseObjectOnTAG, [&](MotionTask& t) {
        t.directObject = obj;
        t.useTAG = item;
    });
}

MotionTask* MotionTask::useObjectOnLocation(Actor* actor, GameObject* obj, const Location& loc) {
    return startMotion(actor, motionUseObjectOnLocation, [&](MotionTask& t) {
        t.directObject = obj;
        t.targetLoc = loc;
    });
}

MotionTask* MotionTask::useTAGMotion(Actor* actor, ActiveItem* item) {
    return startMotion(actor, motionUseTAG, [&](MotionTask& t) { t.useTAG = item; });
}

MotionTask* MotionTask::dropObject(Actor* actor, GameObject* obj, const Location& loc,
                                   int16_t count) {
    return startMotion(actor, motionDropObject, [&](MotionTask& t) {
        t.directObject = obj;
        t.targetLoc = loc;
        // For a drop `counter` holds the number to drop; `framesUntilStrike` reads the same field
        // as frames, so its meaning depends on the motion type.
        t.counter = count;
    });
}

// The result has two meanings: on the use path it is that of `useObject`, otherwise it only says
// whether a task was had.
bool MotionTask::dropObjectOnObject(Actor* actor, GameObject* obj, GameObject* target,
                                    int16_t count) {
    // Dropping onto the player character who carries the object uses it.
    Actor* holder = asActor(target);
    ProtoObj* proto = protoOf(obj);
    // A container is excluded and goes on to the ordinary drop, while an object without a
    // prototype counts as no container and is used.
    if (holder && actsForPlayer(holder) && obj->IDParent() == holder->thisID() &&
        !(proto && (proto->containmentSet() & isContainer)))
        return useObject(actor, obj);
    return startMotion(actor, motionDropObjectOnObject, [&](MotionTask& t) {
               t.directObject = obj;
               t.indirectObject = target;
               t.counter = count;
           }) != nullptr;
}

MotionTask* MotionTask::dropObjectOnTAG(Actor* actor, GameObject* obj, ActiveItem* item,
                                        const Location& loc) {
    return startMotion(actor, motionDropObjectOnTAG, [&](MotionTask& t) {
        t.directObject = obj;
        t.useTAG = item;
        t.targetLoc = loc;
    });
}

// A swing of the same kind already running keeps its target, even if `target` differs; the other
// kind of swing replaces it.
MotionTask* MotionTask::twoHandedSwing(Actor* actor, GameObject* target) {
    return startMotion(actor, motionTwoHandedSwing, [&](MotionTask& t) { t.targetObj = target; });
}
MotionTask* MotionTask::oneHandedSwing(Actor* actor, GameObject* target) {
    return startMotion(actor, motionOneHandedSwing, [&](MotionTask& t) { t.targetObj = target; });
}
MotionTask* MotionTask::fireProjectile(Actor* actor, GameObject* target) {
    return startMotion(actor, motionFireProjectile, [&](MotionTask& t) { t.targetObj = target; });
}
MotionTask* MotionTask::useWand(Actor* actor, GameObject* target) {
    return startMotion(actor, motionUseWand, [&](MotionTask& t) { t.targetObj = target; });
}

// `target` must not be null, as its location gives the direction, which is taken once at the
// start.
bool MotionTask::castSpellAtObject(Actor* actor, ProtoObj* spell, GameObject* target) {
    return startPlayerMotion(actor, castType(spell), [&](MotionTask& t) {
        t.spellProto = spell;
        t.targetObj = target;
        t.targetTAG = nullptr;
        t.direction = directionToward(actor, target->getLocation());
    });
}

// A cast aims at a place of the caster's map: a skill dropped past its edge
// by a script's drop is cast at the edge.
bool MotionTask::castSpellAtLocation(Actor* actor, ProtoObj* spell, const Location& where) {
    // Only the point is brought onto the map; the context is stored below as given.
    const TilePoint at = heldOnMap(actor, where);
    return startPlayerMotion(actor, castType(spell), [&](MotionTask& t) {
        t.spellProto = spell;
        // The gesture of a colourless spell turns toward any target object,
        // so a place or an item leaves none from the record's last motion;
        // nor does an object or a place leave the last motion's item, which
        // the cast's record saves.
        t.targetObj = nullptr;
        t.targetTAG = nullptr;
        t.targetLoc = {at, where.context};
        // This assignment replaces the flags set before the lambda, so the reset flag has to be
        // repeated. The player mark is or-ed in afterwards and survives.
        t.flags = motionTargetLocation | motionReset;
        t.direction = directionToward(actor, at);
    });
}

bool MotionTask::castSpellAtTAG(Actor* actor, ProtoObj* spell, ActiveItem* item) {
    // The position is read from `item->instance` below, so the item's type is checked first.
    VERIFY_TEXT(item->itemType == activeTypeInstance, "target.itemType==activeTypeInstance");
    return startPlayerMotion(actor, castType(spell), [&](MotionTask& t) {
        t.spellProto = spell;
        t.targetObj = nullptr;
        t.targetTAG = item;
        // The item's tile comes from the world's data, which no save checks.
        const TilePoint at = heldOnMap(actor, {int16_t(item->instance.u * 16),
                                               int16_t(item->instance.v * 16), item->instance.z});
        // An actor without a world gives the place the context `Nothing`.
        t.targetLoc = {at, actor->world() ? actor->world()->thisID() : Nothing};
        t.flags = motionTargetTAG | motionReset;
        t.direction = directionToward(actor, at);
    });
}

MotionTask* MotionTask::twoHandedParry(Actor* defender, GameObject* defensiveObj,
                                       GameObject* attacker) {
    return defence(defender, motionTwoHandedParry, defensiveObj, attacker);
}
MotionTask* MotionTask::oneHandedParry(Actor* defender, GameObject* defensiveObj,
                                       GameObject* attacker) {
    return defence(defender, motionOneHandedParry, defensiveObj, attacker);
}
MotionTask* MotionTask::shieldParry(Actor* defender, GameObject* defensiveObj,
                                    GameObject* attacker) {
    return defence(defender, motionShieldParry, defensiveObj, attacker);
}
MotionTask* MotionTask::dodge(Actor* defender, GameObject* attacker) {
    return defence(defender, motionDodge, nullptr, attacker);
}

// The attacker goes into `directObject`, as in the defences, not into `targetObj` as for the
// swings.
MotionTask* MotionTask::acceptHit(Actor* actor, GameObject* attacker) {
    return startMotion(actor, motionAcceptHit, [&](MotionTask& t) { t.directObject = attacker; });
}
MotionTask* MotionTask::stagger(Actor* actor, GameObject* attacker) {
    return startMotion(actor, motionStagger, [&](MotionTask& t) { t.directObject = attacker; });
}
// A second call while the actor is dying does not set the reset flag again, so the motion is not
// restarted.
MotionTask* MotionTask::die(Actor* actor) {
    return startMotion(actor, motionDie, [](MotionTask&) {});
}
