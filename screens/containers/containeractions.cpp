// The views' pointer actions: the hover name and the reach of the
// container, taking, dropping and using with the pointer, and choosing how
// many of a stack to take with the right button.
#include <cstdlib>

#include "actors/party/player.h"
#include "actors/record/actor.h"
#include "core/errors/errors.h"
#include "core/panels/windows/winmgr.h"
#include "core/time/gamerate.h"
#include "motion/motion.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protos.h"
#include "screens/containers/containernode.h"
#include "screens/containers/containerview.h"
#include "world/neighbours/screens.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "contain"

namespace {

// Ticks the pointer rests on an object before its name shows.
constexpr uint32_t kHoverDelay = 36;
// Reach of a container a brother or actor holds, or that is an actor.
constexpr int16_t kHeldReach = 96;
// The mental objects other than the intangible containers.
constexpr uint16_t kMentalBits = 0x0200 | 0x0400 | 0x0800 | 0x1000;
// Of those, the ones that are never used on a container.
constexpr uint16_t kNotUsedOn = 0x0800 | 0x1000;

Actor* centre() {
    return actorAddress(getCenterActorID());
}

// showName is left as it is: hoverOver resets it, and outside the view pointerInView keeps
// updateContainerHover from setting the text.
void clearHover() {
    viewState.hoverObject = nullptr;
    viewState.hoverCount = -1;
    viewState.hoverText[0] = '\0';
}

// An origin of -1 makes timerTick leave the count alone. The count must return to 1 because
// clickOn hands it to take for objects that do not merge.
void clearCountSelection() {
    viewState.countObject = nullptr;
    viewState.selectedCount = 1;
    viewState.countOrigin = -1;
}

// pointerMove calls this on every move, so the pointer image is renewed only when the state
// changes.
void setDoable(int16_t doable) {
    if (mouseInfo.doable == doable)
        return;
    mouseInfo.doable = doable;
    mouseInfo.updatePointerImage();
}

}  // namespace

// What the centre actor holds is in reach at any distance. Otherwise the distance between him and
// the container decides: up to 96 if someone else holds it or it is an actor itself, up to
// kContainerReach if it lies in the world.
bool ContainerView::inReach() const {
    const ObjectID holder = containerObject->possessor();
    if (holder != Nothing && holder == getCenterActorID())
        return true;
    const int16_t d =
        containerDistance(getCenterActor()->getWorldCoords(), containerObject->getWorldCoords());
    if (holder != Nothing || isActor(containerObject))
        return d <= kHeldReach;
    return d <= kContainerReach;
}

// Decides whether a click may act: pointerHit refuses while doable is 0, so it relies on the state
// the last move left. Leaving the view sets it back to 1, so that this container's refusal does
// not stay on the shared pointer.
void ContainerView::pointerMove(PanelInput& input) {
    if (!input.has(PanelInput::inside)) {
        clearHover();
        viewState.pointerInView = false;
        mouseInfo.setText(nullptr);
        setDoable(1);
        return;
    }
    viewState.pointerInView = true;
    if (!inReach())
        setDoable(0);
    else if (GameObject* held = mouseInfo.getObject())
        setDoable(containerObject->proto()->canContain(containerObject->thisID(), held->thisID()));
    else
        setDoable(1);
    hoverOver(input.localPos);
}

void ContainerView::hoverOver(Point16 point) {
    GameObject* item = getObject(pickObjectSlot(point));
    if (!item) {
        clearHover();
        viewState.showName = false;
        mouseInfo.setText(nullptr);
        return;
    }
    // Moving about on the same object must not restart the countdown, or the name would show only
    // under a still pointer. A changed count does restart it, as the text is built anew.
    if (item == viewState.hoverObject && item->massCount == viewState.hoverCount)
        return;
    viewState.hoverObject = item;
    viewState.hoverCount = item->massCount;
    mouseInfo.setText(nullptr);
    viewState.showName = false;
    viewState.hoverCountdown.start(kHoverDelay);
    item->getDisplayName(viewState.hoverText, sizeof viewState.hoverText, -1);
}

// acted tells a double click's second half from a new action. A click with an empty pointer clears
// it and takes the object, so the second click finds it clear and uses that object. After a drop
// it is set, so a quick further click counts as a plain one.
bool ContainerView::pointerHit(PanelInput& input) {
    if (!mouseInfo.doable)
        return false;
    // Kept in the view because the drop methods put the object into this slot when no item lies
    // there.
    pickedSlot = pickObjectSlot(input.localPos);
    GameObject* item = getObject(pickedSlot);
    GameObject* mObj = mouseInfo.getObject();
    if (input.has(PanelInput::doubleClick) && !viewState.acted) {
        viewState.acted = true;
        dblClickOn(mObj);
    } else if (mObj) {
        viewState.acted = true;
        const uint16_t set = mObj->containmentSet();
        if (mouseInfo.intent == intentHolding) {
            if (set & isTangible)
                dropPhysicalObject(mObj, item, mouseInfo.moveCount);
            else if (set & kMentalBits)
                dropMentalObject(mObj, item);
            else
                mouseInfo.replaceObject();
        } else if (mouseInfo.intent == intentUseOn) {
            // Here an object with bit 0x0800 or 0x1000 just goes back, while other objects that
            // are not tangible take the same path as a mental drop.
            if (set & isTangible)
                usePhysicalObjectOnObject(mObj, item);
            else if (set & kNotUsedOn)
                mouseInfo.replaceObject();
            else
                dropMentalObject(mObj, item);
        } else {
            mouseInfo.replaceObject();
        }
    } else {
        viewState.acted = false;
        clickOn(item);
    }
    totalObjects();
    invalidate();
    return true;
}

// An object that does not merge is taken at once, and a stack is taken whole. With the right
// button down, a stack is only remembered: timerTick then changes the count and pointerRelease
// does the taking.
void ContainerView::clickOn(GameObject* item) {
    if (!item)
        return;
    if (!isMergeableObject(item)) {
        item->proto()->take(item->thisID(), getCenterActorID(), viewState.selectedCount);
    } else if (windowManager.isRightButtonDown()) {
        viewState.countObject = item;
        viewState.selectedCount = 1;
        mouseInfo.setText(nullptr);
    } else {
        item->proto()->take(item->thisID(), getCenterActorID(), item->massCount);
    }
}

void ContainerView::timerTick(PanelInput& input) {
    if (!viewState.countObject || viewState.countOrigin == -1)
        return;
    const int32_t dy = viewState.countOrigin - input.localPos.y;
    // The speed grows with the square of the pointer's distance from the origin, in 1/256 of an
    // object per tick. 16 pixels above adds 16 * 16 / 4 = 64, one object every 4 ticks; 32 pixels
    // adds 256, one per tick. Below the origin dy is negative and the count falls.
    const int32_t accumulator = viewState.countAccumulator + dy * std::abs(dy) / 4;
    viewState.selectedCount = int16_t(LimitValue(1, viewState.selectedCount + (accumulator >> 8),
                                                 viewState.countObject->massCount));
    // Keeps the fraction that the shift dropped, also when counting down: -64 gives a step of -1
    // and a rest of 192, and -256 + 192 is -64 again.
    viewState.countAccumulator = int16_t(accumulator & 0xFF);
}

void ContainerView::pointerRelease(PanelInput&) {
    if (GameObject* stack = viewState.countObject) {
        // The take comes before the clearing, which sets the count back to 1.
        stack->proto()->take(stack->thisID(), getCenterActorID(), viewState.selectedCount);
        clearCountSelection();
        invalidate();
    }
    releaseCapture();
}

// Afterwards timerTick and pointerRelease find no stack and no longer touch this object. A
// selection of another object goes on.
void endCountSelection(ObjectID obj) {
    if (viewState.countObject && viewState.countObject->thisID() == obj)
        clearCountSelection();
}

void ReadyContainerView::timerTick(PanelInput& input) {
    ContainerView::timerTick(input);
    invalidate();
}

// The first click took the object; the second puts it back and uses it.
void ContainerView::dblClickOn(GameObject* mObj) {
    if (!mObj)
        return;
    mouseInfo.replaceObject();
    if (mObj->proto()->setUseCursor(mObj->thisID(), getCenterActorID()))
        return;
    int16_t brother;
    const ObjectID holder = mObj->possessor();
    // A brother who holds the object uses it himself; with any other holder the centre actor does.
    Actor* user = actorIDToPlayerID(holder, brother) ? actorAddress(holder) : centre();
    MotionTask::useObject(user, mObj);
}

void ContainerView::dropPhysicalObject(GameObject* mObj, GameObject* item, int16_t count) {
    VERIFY_TEXT(mouseInfo.getObject() == mObj, "mouseInfo.getObject() == mObj");
    VERIFY_TEXT(mObj->containmentSet() & isTangible,
                "mObj->containmentSet() & ProtoObj::isTangible");
    // The object goes back to its old place first, so a refusal by the container needs no undoing
    // and the motion starts from there.
    mouseInfo.replaceObject();
    if (!containerObject->proto()->canContain(containerObject->thisID(), mObj->thisID()))
        return;
    if (item) {
        MotionTask::dropObjectOnObject(centre(), mObj, item, count);
    } else {
        MotionTask::dropObject(centre(), mObj, {pickedSlot, containerObject->thisID()}, count);
        statusLinePrintf(6, "No object state");
    }
    viewState.acted = true;
}

void ContainerView::usePhysicalObjectOnObject(GameObject* mObj, GameObject* item) {
    VERIFY_TEXT(mouseInfo.getObject() == mObj, "mouseInfo.getObject() == mObj");
    VERIFY_TEXT(mObj->containmentSet() & isTangible,
                "mObj->containmentSet() & ProtoObj::isTangible");
    // Using on an empty slot becomes a drop of one. It must come before replaceObject, since
    // dropPhysicalObject checks that the pointer still holds the object.
    if (!item) {
        dropPhysicalObject(mObj, nullptr, 1);
        return;
    }
    mouseInfo.replaceObject();
    MotionTask::useObjectOnObject(centre(), mObj, item);
}

void ContainerView::dropMentalObject(GameObject* mObj, GameObject* item) {
    VERIFY_TEXT(mObj->containmentSet() & isIntangible,
                "mObj->containmentSet() & ProtoObj::isIntangible");
    VERIFY_TEXT(mouseInfo.getObject() == mObj, "mouseInfo.getObject() == mObj");
    // Put back first, as with a physical drop, but the prototype then does the drop directly,
    // without a motion task.
    mouseInfo.replaceObject();
    if (!containerObject->proto()->canContain(containerObject->thisID(), mObj->thisID()))
        return;
    ProtoObj* proto = mObj->proto();
    if (item)
        proto->dropOn(mObj->thisID(), getCenterActorID(), item->thisID(), 1);
    else
        proto->drop(mObj->thisID(), getCenterActorID(), {pickedSlot, containerObject->thisID()}, 1);
    viewState.acted = true;
}

// The world step's part: the name of the object the pointer rests on shows
// once its countdown has run out.
void updateContainerHover() {
    if (viewState.hoverObject && viewState.hoverCountdown.expired())
        viewState.showName = true;
    // The text is set at each step while the name shows, not just once when the countdown ends.
    if (viewState.showName && viewState.pointerInView)
        mouseInfo.setText(viewState.hoverText);
}
