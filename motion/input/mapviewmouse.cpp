// The map view panel's callback: presses, releases, double clicks, the
// other button and moves of the pointer over the map, turned into walks,
// takes, drops, uses and attacks of the centre actor. A press looks under
// the pointer where it is pressed before it decides anything.
#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/panels/builtinimages.h"
#include "core/panels/gevent.h"
#include "core/panels/mouseptr.h"
#include "motion/input/mapviewinput.h"
#include "motion/motion.h"
#include "objects/grabinfo.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/prototypes/protos.h"
#include "world/activeitems/activeitem.h"
#include "world/map/tilegeometry.h"
#include "world/neighbours/motion.h"
#include "world/neighbours/screens.h"
#include "world/view/mapview.h"
#include "world/view/mapviewarea.h"
#include "world/view/pointerstate.h"
#include "world/view/tilemode.h"

namespace {

constexpr int16_t kItemReach = 32;
// A quick click farther than this searches a path.
constexpr int16_t kDirectWalkRange = 24;

Location onCurrentWorld(const TilePoint& p) {
    return {p, currentWorld->thisID()};
}

// A walk to the place clicked that waits, or follows the walk under way:
// the place lies in the centre actor's world, and the walk is his.
void orderWalk(const Actor* centre, Location& target, ObjectID& walker) {
    target = {walkTarget, centre->IDParent()};
    walker = centre->thisID();
}

// Whether such a walk is still the centre's to make: another centre, or a
// transport spot on his way that has set him down in another world, drops
// it.
bool stillOrdered(const Actor* centre, const Location& target, ObjectID walker) {
    return centre && centre->thisID() == walker && centre->IDParent() == target.context;
}

// The next quick click is no double click.
void latchDoubleClick() {
    if (mapViewArea)
        mapViewArea->doubleLatch = 1;
}

// A skill, spell or idea on the pointer acts for the actor who has it.
Actor* heldObjectUser(GameObject* held, Actor* centre) {
    if (!(held->containmentSet() & (isIntangible | isSkill | kSpellBit)))
        return centre;
    Actor* owner = actorAddress(held->possessor());
    return owner ? owner : centre;
}

// Whether a use refused by the doable flag is refused only because the
// centre actor is busy for a moment after an action, with no motion of the
// user's under way, on a target the held object takes. Taking a spell is
// such an action (a use motion that keeps him busy two world steps), and the
// pointer over a target it takes shows its use meanwhile; the use motion can
// start at once, since it cuts off no motion of his.
bool refusedOnlyWhileBusy(Actor* centre, Actor* user, GameObject* held) {
    return mouseInfo.intent == intentUseOn && centre->actionCounter != 0 && !actorMoveTask(user) &&
           heldUseTakes(centre, held);
}

void pressWithHeldObject(Actor* centre, GameObject* held, GameObject* target) {
    Actor* user = heldObjectUser(held, centre);
    const uint8_t intent = mouseInfo.intent;
    const bool doable = mouseInfo.doable || refusedOnlyWhileBusy(centre, user, held);
    const int16_t count = mouseInfo.moveCount;
    const bool letGo =
        doable ? intent == intentUseOn || intent == intentHolding || target : intent == intentUseOn;
    if (!letGo)
        return;
    mouseInfo.replaceObject();
    pressConsumed = 1;
    if (!doable)
        return;
    if (target) {
        if (intent == intentUseOn)
            MotionTask::useObjectOnObject(user, held, target);
        else if (intent == intentHolding)
            MotionTask::dropObjectOnObject(user, held, target, count);
        latchDoubleClick();
    } else if (pickedInstance) {
        const Location here = onCurrentWorld(pickedSurface);
        if (intent == intentHolding) {
            MotionTask::dropObjectOnTAG(user, held, pickedInstance, here);
        } else {
            const Location spot = onCurrentWorld(pickedInstance->placementPoint(user));
            if (user->inRange(spot, kActorReach) && nearOrSeen(user, spot))
                MotionTask::useObjectOnTAG(user, held, pickedInstance);
        }
        latchDoubleClick();
    } else if (intent == intentHolding) {
        MotionTask::dropObject(user, held, onCurrentWorld(pickedSurface), count);
        latchDoubleClick();
    } else {
        MotionTask::useObjectOnLocation(user, held, onCurrentWorld(pickedSurface));
    }
}

void pressOnObject(Actor* centre, GameObject* target) {
    int16_t player;
    const Actor* a = asActor(target);
    if (a && actorIDToPlayerID(target->thisID(), player) && !a->isDead()) {
        setCenterBrother(player);
        pressConsumed = 1;
    } else if (mouseInfo.intent == intentTake || mouseInfo.intent == intentNoTake) {
        MotionTask::turnTowards(centre, target->location);
        const int16_t count = itemCount(target);
        if (target->proto()->take(target->thisID(), centre->thisID(), count))
            pressConsumed = 1;
    } else if (mouseInfo.intent == intentAttack) {
        centre->attack(target);
        latchDoubleClick();
    }
}

void press() {
    heldAction = 1;
    pressConsumed = 0;
    replacePointerOrders();
    Actor* centre = centreActor();
    if (!centre)
        return;
    GameObject* target = objectUnderPointer();
    if (GameObject* held = mouseInfo.getObject()) {
        pressWithHeldObject(centre, held, target);
    } else if (target) {
        if (mouseInfo.doable)
            pressOnObject(centre, target);
    } else if (mouseInfo.intent == intentPlain && !mouseInfo.doable) {
        // A refused walk starts nothing; the click after it is one of its
        // own, not the second half of a double click that would turn on
        // auto-walk.
        latchDoubleClick();
    } else if (mouseInfo.intent == intentPlain) {
        pointerOrders.heldWalkOrigin = {centre->getLocation(), centre->IDParent()};
        pointerOrders.heldWalkPressed = walkTarget;
        // A walk onto an active item waits, so that a double click can use
        // the item instead.
        if (!pickedInstance) {
            walkCentreDirect(walkTarget, false);
        } else {
            orderWalk(centre, pointerOrders.deferredWalkTarget, pointerOrders.deferredWalker);
            pointerOrders.deferredWalkPathed = 0;
            pointerOrders.deferredWalkCountdown.start(kPointerWaitTicks);
            pointerOrders.deferredWalkPending = 1;
        }
        pressCountdown.start(kPointerWaitTicks);
    }
}

void release() {
    heldAction = 0;
    if (doubleClicked) {
        doubleClicked = 0;
        return;
    }
    Actor* centre = centreActor();
    if (!centre)
        return;
    if (pressCountdown.expired()) {
        if (mouseInfo.intent == intentPlain)
            if (MotionTask* walk = walkOf(centre))
                walk->finishWalking();
        pointerOrders.deferredWalkPending = 0;
    } else if (pointerOrders.deferredWalkPending) {
        orderWalk(centre, pointerOrders.deferredWalkTarget, pointerOrders.deferredWalker);
        pointerOrders.deferredWalkPathed = 1;
        pointerOrders.deferredWalkCountdown.start(kPointerWaitTicks);
    } else {
        if (distance2D(walkTarget, centre->location) > kDirectWalkRange) {
            walkCentreTo(walkTarget);
        } else {
            walkCentreDirect(walkTarget, false);
            orderWalk(centre, pointerOrders.quickWalkTarget, pointerOrders.quickWalker);
        }
    }
}

void doubleClick() {
    doubleClicked = 1;
    // The second press of a double click is a press: the walk its first
    // press left waiting, or to follow, is not made.
    replacePointerOrders();
    Actor* centre = centreActor();
    if (!centre)
        return;
    GameObject* target = objectUnderPointer();
    if (GameObject* held = mouseInfo.getObject()) {
        mouseInfo.replaceObject();
        MotionTask::useObject(centre, held);
    } else if (target) {
        if (!mouseInfo.doable)
            return;
        Actor* a = asActor(target);
        if (a && !a->isDead() && !centreAggressive()) {
            a->actorProto()->useActor(a->thisID(), centre->thisID());
        } else if (mouseInfo.intent == intentTake || mouseInfo.intent == intentNoTake ||
                   (a && a->isDead())) {
            MotionTask::useObject(centre, target);
            pressConsumed = 1;
        }
    } else if (pickedInstance) {
        const Location spot = onCurrentWorld(pickedInstance->placementPoint(centre));
        if (centre->inRange(spot, kItemReach) && nearOrSeen(centre, spot))
            MotionTask::useTAGMotion(centre, pickedInstance);
    } else if (mapViewArea) {
        mapViewArea->autoWalk = 1;
        setMouseImage(aimImage, -8, -8);
        heldAction = 1;
    }
}

void toggleAggressionUnderPointer() {
    int16_t player;
    if (objUnderPointer != Nothing && actorIDToPlayerID(objUnderPointer, player))
        setAggression(player, !isAggressive(player));
}

void pointerMoved(const gEvent& event) {
    const bool outside = !Rect16{0, 0, mapViewRect.width, mapViewRect.height}.contains(event.mouse);
    const Point32 at{event.mouse.x, event.mouse.y};
    if (!(at == pointerPos))
        pointerOrders.pickCurrent = pointerOrders.heldWalkAimKept = 0;
    if ((event.eventType == eventMove && pointerLeft(event)) || outside) {
        pointerOrders.pickCurrent = 0;
        heldAction = 0;
        if (!mouseInfo.getObject())
            mouseInfo.setIntent(intentPlain);
        setPointerDoable(true);
        lastHoverObject = Nothing;
        mouseInfo.setText(nullptr);
        mouseInfo.clearGauge();
    }
    pointerPos = at;
}

}  // namespace

void mapViewMouse(gEvent& event) {
    if (!uiKeysEnabled)
        return;
    // The world step's last pick may be older than the pointer's place: a
    // pointer that comes back from a panel and is pressed at once would be
    // judged by what lay under it before it left, and leaving marks every
    // intent doable.
    if (event.eventType == eventHit || event.eventType == eventDoubleClick ||
        event.eventType == eventAltHit)
        lookUnderPointer({event.mouse.x, event.mouse.y});
    switch (event.eventType) {
        case eventHit:
            press();
            break;
        case eventRelease:
            release();
            break;
        case eventDoubleClick:
            doubleClick();
            break;
        case eventAltHit:
            toggleAggressionUnderPointer();
            break;
        case eventMove:
        case eventDrag:
            pointerMoved(event);
            break;
        default:
            break;
    }
}

namespace {

// A quick click's straight walk tries only its step and the side steps
// beside it, so it ends at the first thing in its way: before a doorway
// entered a unit off its middle, or behind a brother. Once it has ended
// short of the place clicked, a walk that searches its path goes there, as
// the held button's does. Another motion in its stead drops it, as does
// anything that drops the order.
void followUpQuickWalk() {
    if (pointerOrders.quickWalkTarget == NowherePoint || heldAction)
        return;
    Actor* centre = centreActor();
    if (!stillOrdered(centre, pointerOrders.quickWalkTarget, pointerOrders.quickWalker)) {
        pointerOrders.quickWalkTarget = Nowhere;
        return;
    }
    const MotionTask* task = actorMoveTask(centre);
    if (task && task->isWalking())
        return;
    const TilePoint target = pointerOrders.quickWalkTarget;
    pointerOrders.quickWalkTarget = Nowhere;
    const TilePoint at = centre->getLocation();
    if (!task && (at.u != target.u || at.v != target.v))
        walkCentreTo(target);
}

}  // namespace

void serveDeferredWalk() {
    followUpQuickWalk();
    if (!pointerOrders.deferredWalkPending || !pointerOrders.deferredWalkCountdown.expired())
        return;
    pointerOrders.deferredWalkPending = 0;
    if (!stillOrdered(centreActor(), pointerOrders.deferredWalkTarget,
                      pointerOrders.deferredWalker))
        return;
    if (pointerOrders.deferredWalkPathed)
        walkCentreTo(pointerOrders.deferredWalkTarget);
    else
        walkCentreDirect(pointerOrders.deferredWalkTarget, false);
}

void cancelAutoWalk() {
    if (!mapViewArea || !mapViewArea->autoWalk)
        return;
    mapViewArea->autoWalk = 0;
    heldAction = 0;
    setMouseImage(arrowImage, 0, 0);
    updatePointerIntent();
}

void releaseMapViewMouse() {
    if (mapViewArea)
        mapViewArea->deactivate();
    heldAction = 0;
}

void walkCentreDirect(const TilePoint& target, bool run) {
    Actor* centre = centreActor();
    if (!centre)
        return;
    directWalkCountdown.start(kPointerWaitTicks);
    MotionTask::walkToDirect(centre, target, run);
}

void walkCentreTo(const TilePoint& target) {
    Actor* centre = centreActor();
    if (!centre)
        return;
    if (MotionTask* walk = walkOf(centre))
        walk->changeTarget(target);
    else
        MotionTask::walkTo(centre, target);
}
