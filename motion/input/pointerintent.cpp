// The pointer pick and the pointer's intent. Every world step, while the
// pointer is over the map view, the tile mode finds the surface point, the
// active item and the object under it, and so does a press where the
// pointer has moved since; from those and the object held on the pointer
// the intent is chosen (walk, take, look, drop, use on, attack), shown as
// the pointer image and greyed when the centre actor cannot carry it out
// from where he stands. A held button keeps him walking toward the pointer
// or attacking.
#include <algorithm>
#include <cstdlib>

#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/panels/builtinimages.h"
#include "core/panels/mouseptr.h"
#include "motion/input/mapviewinput.h"
#include "motion/motion.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/magic.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/sight.h"
#include "objects/store/references.h"
#include "world/activeitems/activeitem.h"
#include "world/display/dispnode.h"
#include "world/map/tilegeometry.h"
#include "world/neighbours/motion.h"
#include "world/view/mapview.h"
#include "world/view/mapviewarea.h"
#include "world/view/pointerstate.h"
#include "world/view/roofs.h"
#include "world/view/surfacepick.h"
#include "world/view/tilemode.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "tilemode"

namespace {

constexpr int32_t kEdgeBand = 32;
constexpr int16_t kNearby = 8;
constexpr int8_t kNameSize = 41;

TilePoint centreLocation() {
    const GameObject* centre = getCenterActor();
    return centre ? centre->location : TilePoint{};
}

bool autoWalking() {
    return mapViewArea && mapViewArea->autoWalk;
}

// The walk intent, shown as the auto-walk image while auto-walk is on. Only
// the centre actor's being busy refuses a walk, and that shows no refusal:
// the arrow, also where the pointer comes from a refused object.
void walkIntent() {
    mouseInfo.setIntent(intentPlain);
    if (autoWalking())
        setMouseImage(aimImage, -8, -8);
    else if (!mouseInfo.doable)
        setMouseImage(arrowImage, 0, 0);
}

// Step 4 of the pick: an object behind the surface that the pick met
// nearer the viewer is not under the pointer, unless it is an obscured
// actor or stands under the removed roof.
void dropHiddenObject() {
    GameObject* obj = GameObject::objectAddress(objUnderPointer);
    if ((obj->objectFlags & isObscured) && (isActor(obj) || objRoofRipped(obj)))
        return;
    if (pickedHit.z > objPickPoint.z)
        objUnderPointer = Nothing;
}

void updateHover() {
    if (objUnderPointer != lastHoverObject) {
        lastHoverObject = objUnderPointer;
        mouseInfo.setText(nullptr);
        mouseInfo.clearGauge();
        if (objUnderPointer != Nothing)
            hoverCountdown.start(kPointerWaitTicks);
    }
    if (objUnderPointer == Nothing || !hoverCountdown.expired())
        return;
    GameObject* obj = GameObject::objectAddress(objUnderPointer);
    char name[kNameSize];
    obj->getDisplayName(name, kNameSize, -1);
    mouseInfo.setText(name);
    // The gauge divides by the base vitality and is full at it: an actor of
    // none shows no gauge, and one above it a full gauge.
    const Actor* a = asActor(obj);
    const int16_t base = a ? a->getBaseStats().vitality : 0;
    if (base > 0)
        mouseInfo.setGauge(std::min(int16_t(a->effStats.vitality), base), base);
    else
        mouseInfo.clearGauge();
}

// Step 2: the held object used on what is under the pointer.
void heldObjectIntent(Actor* centre, GameObject* held, bool ready) {
    if (mouseInfo.intent == intentUseOn)
        setPointerDoable(ready && heldUseTakes(centre, held));
}

bool attackable(Actor* centre, const GameObject* target) {
    return centre->inAttackRange(target->location) && nearOrSeen(centre, target);
}

// Step 3: the button held with nothing on the pointer.
void heldButtonIntent(Actor* centre, GameObject* target, bool ready) {
    const bool aggressive = centreAggressive();
    if (aggressive && target && !isBrother(target->thisID())) {
        if (attackable(centre, target)) {
            mouseInfo.setIntent(intentAttack);
        } else {
            mouseInfo.setIntent(intentPlain);
            walkTarget = target->location;
        }
        return;
    }
    if (aggressive && !ready)
        return;
    walkIntent();
    walkTarget = pickedSurface;
}

// Step 4: the pointer moved over the map with nothing on it.
void freePointerIntent(Actor* centre, GameObject* target, bool ready) {
    if (!target) {
        walkIntent();
        walkTarget = pickedSurface;
    } else if (centreAggressive() && !isBrother(target->thisID())) {
        if (attackable(centre, target)) {
            mouseInfo.setIntent(intentAttack);
            setPointerDoable(true);
        } else {
            mouseInfo.setIntent(intentPlain);
            walkTarget = target->location;
        }
    } else if (const Actor* a = asActor(target)) {
        mouseInfo.setIntent(a->isDead() ? intentNoTake : intentPlain);
        walkTarget = target->location;
    } else {
        const ProtoObj* proto = target->proto();
        const bool light = proto->mass <= kMostTakeable && proto->bulk <= kMostTakeable;
        mouseInfo.setIntent(light ? intentTake : intentNoTake);
        setPointerDoable(ready && centre->inRange(target->location, kActorReach) &&
                         nearOrSeen(centre, target));
    }
}

// The pick under the pointer met the side of a trunk or a wall, not the
// ground or an object: its foot stands in for it.
bool pointerOnAFace() {
    return objUnderPointer == Nothing && !(pickedHit == pickedSurface);
}

// The searched walk's last search found no ground nearer its target than
// where he stands: a complete path without a waypoint, outside the target's
// tile. (A blocked walk searches again every few frames; the last result
// stands meanwhile.)
bool foundNoWay(const MotionTask* walk, const TilePoint& at) {
    return (walk->flags & motionPathFind) && (walk->flags & motionPathComplete) &&
           walk->pathCount == 0 && !sameTile(at, walk->finalTarget);
}

// The held button's searched walk is to be aimed anew at `ground`: the hold
// has not aimed it yet (a walk of an earlier order, or one that started
// while he was busy), or the ground lies a tile's width from its aim.
bool aimedAfar(const TilePoint& ground) {
    const TilePoint aim = pointerOrders.heldWalkAim;
    return aim == NowherePoint || distance2D(aim - ground) >= kTileUnits;
}

// The held button's searched walk aimed at `goal`, which it keeps while the
// pointer stays where it is.
void aimHeldWalk(const TilePoint& goal) {
    pointerOrders.heldWalkAim = goal;
    pointerOrders.heldWalkAimKept = 1;
}

// Step 5: a held button keeps the centre actor walking toward the pointer
// or attacking what is under it. A direct walk goes no farther than the
// first thing in its way (a brother fighting between him and the beast), so
// once one ends where it set off, the walk searches its path round. While
// the button stays held that walk is aimed anew, with a new search, once the
// ground under the pointer lies a tile's width from where it was aimed: not
// at each flicker of the pick, nor at the foot of a trunk that comes between
// the view and that ground as the walker goes round.
// A still pointer aims nothing anew: the way round may lead away, and the
// view, following the walker, slides other ground under the pointer; the
// walk keeps its aim, and once there he stands, until the player moves the
// pointer. (A direct walk follows the ground under the pointer however it
// came there: a pointer held still off the walker keeps him walking that way
// as the view follows him.)
// The straight walks can slide him along trunks into a pocket from which the
// way round is longer than his search reaches: while the walk is aimed at
// the ground pressed, a searched walk that finds no way from where they left
// him takes him back to where he stood at the press, once, and the walk
// searches from there, as a quick click there would have.
void carryOutHeldAction(Actor* centre, GameObject* target) {
    if (!mouseInfo.doable)
        return;
    if (mouseInfo.intent == intentPlain && !pointerOrders.deferredWalkPending) {
        MotionTask* walk = walkOf(centre);
        const TilePoint at = centre->getLocation();
        PointerOrders& o = pointerOrders;
        const TilePoint goal = o.heldWalkAimKept ? o.heldWalkAim : walkTarget;
        if (walk && at == o.heldWalkStart && foundNoWay(walk, at) &&
            o.heldWalkOrigin.context == centre->IDParent() && !(o.heldWalkOrigin == at) &&
            distance2D(o.heldWalkPressed - goal) < kTileUnits) {
            directWalkCountdown.start(kPointerWaitTicks);
            aimHeldWalk(goal);
            o.heldWalkStart = o.heldWalkOrigin;
            o.heldWalkOrigin = Nowhere;
            MotionTask::walkTo(centre, o.heldWalkStart, pointerNearEdge);
        } else if (!walk && at.u == goal.u && at.v == goal.v) {
            // He stands where the walk goes.
        } else if (!walk && at == o.heldWalkStart) {
            directWalkCountdown.start(kPointerWaitTicks);
            aimHeldWalk(goal);
            MotionTask::walkTo(centre, goal, pointerNearEdge);
        } else if (!walk) {
            o.heldWalkStart = at;
            walkCentreDirect(goal, pointerNearEdge);
        } else if (directWalkCountdown.expired()) {
            if (!(walk->flags & motionPathFind)) {
                walk->changeDirectTarget(goal, pointerNearEdge);
            } else if (!o.heldWalkAimKept) {
                if (aimedAfar(walkTarget) && !pointerOnAFace()) {
                    o.heldWalkAim = walkTarget;
                    walk->changeTarget(walkTarget, pointerNearEdge);
                }
                // An aim is kept only once there is one: a walk the hold
                // has not aimed goes to the ground under the pointer.
                o.heldWalkAimKept = !(o.heldWalkAim == NowherePoint);
            }
            directWalkCountdown.start(kPointerWaitTicks);
        }
    } else if (mouseInfo.intent == intentAttack && target) {
        centre->attack(target);
    }
}

}  // namespace

Actor* centreActor() {
    return asActor(getCenterActor());
}

GameObject* objectUnderPointer() {
    return objUnderPointer != Nothing ? GameObject::objectAddress(objUnderPointer) : nullptr;
}

MotionTask* walkOf(const Actor* actor) {
    MotionTask* task = actorMoveTask(actor);
    return task && task->isWalking() ? task : nullptr;
}

bool nearOrSeen(const Actor* actor, const GameObject* obj) {
    return actor->inRange(obj->location, kNearby) || lineOfSight(actor, obj, kSightTransparent);
}

bool nearOrSeen(const Actor* actor, const Location& loc) {
    return actor->inRange(loc, kNearby) || lineOfSightToLocation(actor, loc, kSightTransparent);
}

bool centreAggressive() {
    int16_t player;
    return actorIDToPlayerID(getCenterActorID(), player) && isAggressive(player);
}

bool heldUseTakes(Actor* centre, GameObject* held) {
    GameObject* target = nullptr;
    if (objUnderPointer != Nothing) {
        target = GameObject::objectAddress(objUnderPointer);
        VERIFY_TEXT(target != nullptr, "obj != NULL");
    }
    if (held->containmentSet() & (isSkill | kSpellBit)) {
        const ActiveItemID item =
            !target && pickedInstance ? pickedInstance->thisID() : NoActiveItem;
        return canTargetWithSkill(centre->thisID(), objUnderPointer, item, held->proto()->lockType);
    }
    return !target || (centre->inUseRange(target->location, held) && nearOrSeen(centre, target));
}

void setPointerDoable(bool doable) {
    if (mouseInfo.doable == int16_t(doable))
        return;
    mouseInfo.doable = doable;
    mouseInfo.updatePointerImage();
}

namespace {

// Steps 1 to 6 of the pick: what lies under `pointerPos`.
void pickUnderPointer() {
    const int32_t width = mapViewRect.width, height = mapViewRect.height;
    pointerNearEdge = pointerPos.x < kEdgeBand || pointerPos.x >= width - kEdgeBand ||
                      pointerPos.y < kEdgeBand || pointerPos.y >= height - kEdgeBand;
    if (pointerNearEdge) {
        Point32 viewPoint = pointerPos;
        pickedHit = pickedSurface = screenToTilePoint(viewPoint, centreLocation());
        pickedInstance = nullptr;
    } else {
        pickedHit = pickTilePoint(pointerPos, centreLocation(), pickedSurface, pickedInstance);
    }
    // The view shows ground past the map's edge, where nothing may be aimed:
    // a walk, a drop or a cast toward it aims at the edge.
    pickedHit = heldOnMap(currentWorld, pickedHit);
    pickedSurface = heldOnMap(currentWorld, pickedSurface);
    objUnderPointer =
        pickDisplayedObject({int16_t(pointerPos.x), int16_t(pointerPos.y)}, objPickPoint);
    if (objUnderPointer != Nothing)
        dropHiddenObject();
    updateHover();
    pointerOrders.pickCurrent = 1;
}

// Steps 1 to 4 of the intent: the intent and its doable flag; the centre
// actor, null when there is none.
Actor* chooseIntent() {
    Actor* centre = centreActor();
    if (!centre)
        return nullptr;
    // A busy centre actor takes no order (but for the use of a held object
    // pressed in the pause after an action, see the press), but that refuses
    // nothing under the pointer: the cross would show right after an order
    // carried out (the few steps an action keeps him busy). His being busy
    // leaves the image as it is; his being ready again shows the intent's
    // own image.
    const bool ready = centre->actionCounter == 0;
    if (ready)
        setPointerDoable(true);
    else
        mouseInfo.doable = 0;
    GameObject* held = mouseInfo.getObject();
    GameObject* target = objectUnderPointer();
    if (held)
        heldObjectIntent(centre, held, ready);
    else if (heldAction)
        heldButtonIntent(centre, target, ready);
    else
        freePointerIntent(centre, target, ready);
    return centre;
}

}  // namespace

void updatePointerPick() {
    pickUnderPointer();
    updatePointerIntent();
}

void lookUnderPointer(const Point32& at) {
    if (pointerOrders.pickCurrent && at == pointerPos)
        return;
    pointerPos = at;
    pickUnderPointer();
    chooseIntent();
}

void updatePointerIntent() {
    Actor* centre = chooseIntent();
    if (centre && heldAction && !pressConsumed && !mouseInfo.getObject())
        carryOutHeldAction(centre, objectUnderPointer());
}
