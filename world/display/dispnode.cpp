// The display nodes' pool and the frame's draw list: collecting the objects
// and actors nearest the view centre, sorting them with the spells'
// particles, and the per-frame updates.
#include "world/display/dispnode.h"

#include <cstdlib>

#include "objects/neighbours/actors.h"
#include "objects/neighbours/display.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/iterators.h"
#include "world/neighbours/actors.h"
#include "world/neighbours/magic.h"
#include "world/view/mapview.h"

namespace {

DisplayNode displayNodes[kMaxDisplayed];

// The Manhattan distance of a point from the view centre.
int32_t viewDistance(const TilePoint& p) {
    // Height is ignored: from a centre at u 100, v 100, a point at u 103, v 96 is 3 + 4 = 7 away,
    // whatever its z.
    return std::abs(p.u - viewCenterPoint.u) + std::abs(p.v - viewCenterPoint.v);
}

// Lets an object go when it leaves the view: it is no longer on screen and
// an actor gives back its appearance.
void leaveView(GameObject* obj) {
    obj->objectFlags &= ~isOnScreen;
    if (isActor(obj))
        releaseActorAppearance(obj);
}

// The collected objects ordered by distance, nearest first; at equal
// distance the one found first comes first.
class NearestObjects {
public:
    // An insertion sort from the far end: farther entries move out one place until the newcomer
    // fits. In a full list, one no nearer than the last is refused, and a nearer one pushes the
    // last out. The strict comparison keeps ties in the order found: distances 5, 3, 5 end as 3,
    // the first 5, the second 5.
    void offer(GameObject* obj, int32_t dist) {
        if (count_ == kMaxDisplayed && dist >= dists_[count_ - 1])
            return;
        int i = count_ < kMaxDisplayed ? count_++ : count_ - 1;
        for (; i > 0 && dists_[i - 1] > dist; --i) {
            objects_[i] = objects_[i - 1];
            dists_[i] = dists_[i - 1];
        }
        objects_[i] = obj;
        dists_[i] = dist;
    }
    int count() const { return count_; }
    GameObject* operator[](int i) const { return objects_[i]; }

private:
    GameObject* objects_[kMaxDisplayed];
    int32_t dists_[kMaxDisplayed];
    int count_ = 0;
};

}  // namespace

DisplayNodeList mainDisplayList = {0, displayNodes};
DisplayNode* displayListHead = nullptr;
int16_t centreMarkerShown = 0;

// Walks the links themselves rather than the nodes, so inserting at the head needs no special
// case. Among keys 10, 20, 20, 30, an object of key 20 lands before the first 20 and an effect
// after the second, which draws effects over objects of the same key.
void DisplayNode::insert() {
    DisplayNode** link = &displayListHead;
    if (type == kEffectNode) {
        while (*link && (*link)->sortKey <= sortKey)
            link = &(*link)->next;
    } else {
        while (*link && (*link)->sortKey < sortKey)
            link = &(*link)->next;
    }
    next = *link;
    *link = this;
}

void DisplayNodeList::init(uint16_t n) {
    for (uint16_t i = 0; i < n; ++i) {
        displayList[i].next = nullptr;
        displayList[i].object = nullptr;
        displayList[i].effect = nullptr;
        displayList[i].type = kObjectNode;
    }
}

void DisplayNodeList::buildObjects(bool resetHead) {
    // One and a half view heights, in whole numbers: a height of 200 gives 300.
    const int32_t radius = mapViewRect.height + mapViewRect.height / 2;
    const ObjectID world = currentWorld ? currentWorld->thisID() : Nothing;

    // This pass reads the list left by the previous build, so it must run before the nodes are
    // refilled below.
    for (uint16_t i = 0; i < count; ++i) {
        GameObject* obj = displayList[i].object;
        if (obj && (viewDistance(obj->location) >= radius || obj->IDParent() != world))
            leaveView(obj);
    }
    if (!currentWorld)
        return;

    NearestObjects nearest;
    ManhattanObjectIterator iter(currentWorld, viewCenterPoint, int16_t(radius));
    GameObject* obj = nullptr;
    int16_t dist = 0;
    for (ObjectID id = iter.first(&obj, dist); id != Nothing; id = iter.next(&obj, dist)) {
        if ((obj->objectFlags & isInvisible) || (obj->proto()->flags & protoNoDisplay))
            continue;
        if (isActor(obj))
            holdActorAppearance(obj);
        nearest.offer(obj, dist);
    }

    // Without the reset, nodes already linked stay in the draw list and these are sorted in among
    // them.
    if (resetHead)
        displayListHead = nullptr;
    // With the marker off this is null, which equals no collected object, so no node gets the
    // flag.
    const GameObject* centreActor = centreMarkerShown ? getCenterActor() : nullptr;
    count = uint16_t(nearest.count());
    for (uint16_t i = 0; i < count; ++i) {
        DisplayNode& node = displayList[i];
        node.next = nullptr;
        node.flags = nearest[i] == centreActor ? kNodeCentreMarker : 0;
        node.type = kObjectNode;
        node.object = nearest[i];
        node.effect = nullptr;
        tileToScreenCoords(node.object->location, node.screenPos);
        // Half the height is added to the screen row: y 150 with z 40 gives 170. buildEffects uses
        // the same formula, so objects and particles can be compared in one list.
        node.sortKey = int16_t(node.screenPos.y + node.object->location.z / 2);
        node.insert();
    }
}

void DisplayNodeList::updateAppearances(int16_t ticks) {
    for (uint16_t i = 0; i < count; ++i) {
        GameObject* obj = displayList[i].object;
        if (obj && isActor(obj) && !(obj->objectFlags & isMoving))
            updateActorAppearance(obj, ticks);
    }
}

void DisplayNodeList::updateEffects(int16_t ticks) {
    for (uint16_t i = 0; i < count; ++i)
        if (displayList[i].effect)
            updateParticle(displayList[i].effect, ticks);
}

// Adds to the draw list without emptying it, so it has to follow the buildObjects call that resets
// the head; run earlier, its nodes would be dropped from the list.
void DisplayNodeList::buildEffects() {
    for (uint16_t i = 0; i < count; ++i) {
        DisplayNode& node = displayList[i];
        if (!node.effect || (particleFlags(node.effect) & (kParticleHidden | kParticleFinished)))
            continue;
        node.type = kEffectNode;
        node.sortKey =
            int16_t(particleScreenPoint(node.effect).y + particleLocation(node.effect).z / 2);
        node.insert();
    }
}

// Empty slots count as gone, so a list with no particles is dissipated. A particle that is hidden
// but not finished still keeps the list alive.
bool DisplayNodeList::dissipated() const {
    for (uint16_t i = 0; i < count; ++i) {
        const EffectParticle* particle = displayList[i].effect;
        if (particle && !(particleFlags(particle) & kParticleFinished))
            return false;
    }
    return true;
}

void buildDisplayList() {
    mainDisplayList.buildObjects(true);
    removeFinishedSpells();
}

void updateDisplayList(int16_t ticks) {
    mainDisplayList.updateAppearances(ticks);
    updateActiveSpells(ticks);
}

void setCentreMarker(int16_t on) {
    centreMarkerShown = on;
}

void clearDisplayNodeList() {
    // Clears the whole pool, not just the nodes in use, so no slot keeps an old object pointer.
    mainDisplayList.init(kMaxDisplayed);
    mainDisplayList.count = 0;
    displayListHead = nullptr;
}
