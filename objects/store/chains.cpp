// Containment chains: every record with a parent sits on exactly one chain,
// headed by the holder's childID or, in a world, by the sector of its point.
// Also the moves that relink, the walks up through holders, and the current
// world.
#include "core/errors/errors.h"
#include "core/geometry.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/display.h"
#include "objects/neighbours/game.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protos.h"
#include "objects/searches/sight.h"
#include "objects/store/objects.h"
#include "objects/store/objectstate.h"
#include "objects/store/references.h"
#include "world/map/tilegeometry.h"

// Keeps each record's parentID, siblingID and location in step with the chain it sits on. A
// ChainLink stands for the word that names a record, a chain's head or a neighbour's siblingID, so
// holders and sectors share the same linking code. setLocation and takePoint relink; move and
// moveWithinParent follow them with updateAfterMove, which sees to views, hands, armour,
// isObscured and activation. In a world location selects the chain, so it may leave its sector
// only while the record is unlinked.
GameWorld* currentWorld = nullptr;
ObjectID viewCenterObject = Nothing;

namespace {

bool isOpenObject(ObjectID id) {
    return isObject(id) && (GameObject::objectAddress(id)->objectFlags & isOpen);
}

bool showsContents(ObjectID id) {
    if (isActor(id))
        return actsForPlayer(GameObject::objectAddress(id));
    return isOpenObject(id);
}

int16_t protoHeight(const GameObject* obj) {
    ProtoObj* p = obj->proto();
    return p ? p->height : 0;
}

}  // namespace

ChainLink GameObject::chainHead(ObjectID holder) const {
    GameObject* h = objectAddress(holder);
    if (isWorld(holder)) {
        Sector* sector = static_cast<GameWorld*>(h)->sectorOf(location);
        VERIFY(sector != nullptr);
        return ChainLink::first(sector);
    }
    return ChainLink::child(h);
}

// Puts the record at the front without taking it off another chain, so it must already be unlinked
// and, in a world, have its new location.
void GameObject::linkIntoParent(ObjectID parent) {
    if (parent == Nothing)
        return;
    ChainLink head = chainHead(parent);
    parentID = parent;
    siblingID = head.get();
    head.set(thisID());
}

void GameObject::unlinkFromParent() {
    ObjectID self = thisID();
    if (parentID == Nothing || self <= ImportantLimbo)
        return;
    ChainLink word = chainHead(parentID);
    // The loop stops at the link that names this record, so a first and a later record come out by
    // the same write. With chain A, B, C and self B, word ends as A's siblingID and is set to C.
    while (word.get() != self) {
        if (word.get() == Nothing) {
            throw EngineError("Inconsistant Object Chain! ('%s#%d' not on parent %s#%d chain)\n",
                              objName(), self, objectAddress(parentID)->objName(),
                              ObjectID(parentID));
        }
        word = ChainLink::sibling(objectAddress(word.get()));
    }
    word.set(siblingID);
    parentID = Nothing;
}

void GameObject::linkAfter(ObjectID id) {
    if (id == Nothing)
        return;
    GameObject* before = objectAddress(id);
    siblingID = before->siblingID;
    before->siblingID = thisID();
    parentID = before->parentID;
}

// Takes a new point inside the current holder; in a world the point is held
// on its map, where a saved game keeps every place (a move toward a point
// past the edge stops at the edge), and the record moves to the new sector's
// chain when the sector changes.
void GameObject::takePoint(const TilePoint& to) {
    TilePoint p = to;
    if (isWorld(parentID)) {
        auto* w = static_cast<GameWorld*>(objectAddress(parentID));
        p = heldOnMap(*w, to);
        if (w->sectorOf(p) != w->sectorOf(location)) {
            // unlinkFromParent clears parentID, so the holder is kept here. It also finds the old
            // chain through location, so the new point is stored only after it.
            ObjectID parent = parentID;
            unlinkFromParent();
            location = p;
            linkIntoParent(parent);
            return;
        }
    }
    location = p;
}

void GameObject::setLocation(const Location& loc) {
    ObjectID old = parentID;
    if (loc.context == old) {
        if (!isWorld(old))
            leavePile();
        takePoint(loc);
        return;
    }
    // Read before the unlinking, which cuts the way up to the world.
    const GameWorld* before = world();
    leavePile();
    unlinkFromParent();
    location = loc;
    if (isWorld(loc.context))
        location = heldOnMap(*static_cast<GameWorld*>(objectAddress(loc.context)), loc);
    linkIntoParent(loc.context);
    // Every move into another world passes here: the transport spots, the
    // script's moves and transfers, a region swapped with another world's.
    if (world() != before) {
        // The regions look up their anchor's world through parentID, so this must follow the
        // linking.
        regionsFollowWorldOf(thisID());
        leaveWorldBehind(this);
    }
}

namespace {

// An actor that an object leaves lets go of it: the hand that holds it (the
// left one first), then the first armour place that holds it.
void letGo(GameObject* actor, ObjectID obj) {
    if (actorLeftHandObject(actor) == obj)
        actorHoldInLeftHand(actor, Nothing);
    else if (actorRightHandObject(actor) == obj)
        actorHoldInRightHand(actor, Nothing);
    for (int place = 0; place < kArmourPlaces; place++) {
        if (actorArmourObject(actor, place) == obj) {
            actorWear(actor, Nothing, place);
            break;
        }
    }
}

}  // namespace

void GameObject::move(const Location& loc) {
    ObjectID old = parentID;
    setLocation(loc);
    updateAfterMove(old);
}

void GameObject::setPosition(const TilePoint& p) {
    takePoint(p);
}

void GameObject::moveWithinParent(const TilePoint& p) {
    takePoint(p);
    updateAfterMove(parentID);
}

void GameObject::updateAfterMove(ObjectID old) {
    ObjectID now = parentID;
    ObjectID self = thisID();
    if (showsContents(old))
        updateContainerViews(old);
    // A move within the same actor leaves the object in hand or worn.
    if (old != now && isActor(old))
        letGo(objectAddress(old), self);
    if (isWorld(now)) {
        if (!(objectFlags & isMoving) && isObject(self)) {
            if (objectIsObscured(this))
                objectFlags |= isObscured;
            else
                objectFlags &= ~isObscured;
        }
        Sector* sector = static_cast<GameWorld*>(objectAddress(now))->sectorOf(location);
        // Sector::activate wakes objects only when its count rises from 0 to 1, so one arriving in
        // an already active sector must be woken here.
        if (sector && sector->activationCount != 0 && !(objectFlags & isActivated))
            activate();
        return;
    }
    objectFlags &= ~isObscured;
    if (showsContents(now))
        updateContainerViews(now);
}

// Climbs to the first holder that is not an object: a coin in a bag carried by an actor gives the
// actor, a bag on the ground gives Nothing.
ObjectID GameObject::possessor() const {
    ObjectID id = parentID;
    while (id != Nothing && isObject(id))
        id = objectAddress(id)->parentID;
    return isActor(id) ? id : Nothing;
}

GameWorld* GameObject::world() {
    if (isWorld(this))
        return static_cast<GameWorld*>(this);
    for (ObjectID id = parentID; id != Nothing; id = objectAddress(id)->parentID) {
        if (isWorld(id))
            return static_cast<GameWorld*>(objectAddress(id));
    }
    return nullptr;
}

// Takes the point of the outermost holder below the world and centres this object in its height: a
// holder at z 10 and 80 high with an object 20 high gives 10 + (80 - 20) / 2 = 40. An object lying
// directly in the world is its own holder, so the heights cancel. With no world above, found is
// false and the result is Nowhere.
Location GameObject::getWorldLocation(bool& found) const {
    const GameObject* holder = this;
    while (holder->parentID != Nothing && !isWorld(holder->parentID))
        holder = objectAddress(holder->parentID);
    found = holder->parentID != Nothing;
    if (!found)
        return Nowhere;
    Location loc;
    loc.u = holder->location.u;
    loc.v = holder->location.v;
    loc.z =
        static_cast<int16_t>(holder->location.z + (protoHeight(holder) - protoHeight(this)) / 2);
    loc.context = holder->parentID;
    return loc;
}

Location GameObject::getWorldLocation() const {
    bool found;
    return getWorldLocation(found);
}

bool GameObject::isContaining(const GameObject* obj) const {
    return isContainingWhere([obj](const GameObject* content) { return content == obj; });
}

// Searches the direct contents only, not what they hold in turn, and gives the first match in
// chain order.
GameObject* GameObject::findContentByClass(int16_t classNumber) const {
    for (ObjectID id = childID; id != Nothing;) {
        GameObject* content = objectAddress(id);
        ProtoObj* p = content->proto();
        if (p && p->classNumber == classNumber)
            return content;
        id = content->siblingID;
    }
    return nullptr;
}

// Measures from the nearest point of the object's box, tests the horizontal and vertical gaps
// separately, and includes range itself. At u 100 with radius 8, a point at u 120 is clamped to
// 108, leaving du 12. Without a prototype the box shrinks to the location.
bool GameObject::inRange(const TilePoint& p, int16_t range) const {
    ProtoObj* pr = proto();
    int16_t r = pr ? pr->radius : 0;
    int16_t h = pr ? pr->height : 0;
    int32_t nz = LimitValue(location.z, p.z, location.z + h);
    int32_t nv = LimitValue(location.v - r, p.v, location.v + r);
    int32_t nu = LimitValue(location.u - r, p.u, location.u + r);
    auto dv = static_cast<int16_t>(p.v - nv);
    auto du = static_cast<int16_t>(p.u - nu);
    if (range < quickMagnitude32(du, dv))
        return false;
    int32_t dz = p.z - nz;
    return range >= (dz < 0 ? -dz : dz);
}

void setCurrentWorld(ObjectID id) {
    if (!isWorld(id))
        throw EngineError("Cannot set current world to non-world object.\n");
    currentWorld = static_cast<GameWorld*>(GameObject::objectAddress(id));
}

GameObject* getCenterObject() {
    return viewCenterObject != Nothing ? GameObject::objectAddress(viewCenterObject) : nullptr;
}

// Without a centre object out keeps its old value, so the caller must set it beforehand.
void getCenterObjectCoords(TilePoint& out) {
    if (GameObject* center = getCenterObject())
        out = center->location;
}
