// The actions of tangible things: taking onto the pointer, dropping near the
// actor or throwing, dropping onto active items and other things, and being
// struck.
#include "core/errors/errors.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/motion.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/prototypes/stacksplit.h"
#include "world/map/tilegeometry.h"

namespace {

// How far an actor can drop a thing; within its reach the thing is laid down
// rather than thrown.
constexpr int32_t kMostDropDistance = 512;

void markDropped(GameObject* obj) {
    if (!(obj->objectFlags & isImportant))
        obj->objectFlags |= isExpendable;
}

// The first of seven points around the thrower, toward the target first,
// where the thing is not blocked; NowherePoint when there is none.
TilePoint throwStart(GameObject* thing, GameObject* thrower, const Location& target) {
    const ProtoObj* tp = thrower->proto();
    const TilePoint from = thrower->location;
    const int16_t d = int16_t(tp->radius + thing->proto()->radius);
    const int16_t dir =
        vectorDirection({int16_t(target.u - from.u), int16_t(target.v - from.v), 0});
    const int16_t map = static_cast<GameWorld*>(GameObject::objectAddress(target.context))->mapNum;
    constexpr int16_t kTurns[7] = {0, 1, -1, 2, -2, 3, -3};
    for (int16_t turn : kTurns) {
        const TilePoint& unit = kDirectionVectors[(dir + turn) & 7];
        const TilePoint p{int16_t(from.u + d * unit.u), int16_t(from.v + d * unit.v),
                          int16_t(from.z + d * unit.z + tp->height / 2)};
        if (!checkBlockedInMap(thing, map, p))
            return p;
    }
    return NowherePoint;
}

}  // namespace

bool PhysicalObjectProto::takeAction(ObjectID dObj, ObjectID, int16_t count) {
    mouseInfo.copyObjectID(dObj, intentHolding, count);
    return true;
}

bool PhysicalObjectProto::canDropAt(ObjectID, ObjectID enactor, const Location& loc) {
    VERIFY_TEXT(enactor != Nothing, "enactor != Nothing");
    if (!isWorld(loc.context))
        return true;
    const GameObject* e = GameObject::objectAddress(enactor);
    return e->parentID == loc.context &&
           quickMagnitude32(loc.u - e->location.u, loc.v - e->location.v) <= kMostDropDistance;
}

bool PhysicalObjectProto::dropAction(ObjectID dObj, ObjectID enactor, const Location& loc,
                                     int16_t count) {
    VERIFY_TEXT(loc.context != Nothing, "loc.context != Nothing");
    VERIFY_TEXT(dObj != Nothing, "dObj != Nothing");
    VERIFY_TEXT(enactor != Nothing, "enactor != Nothing");
    GameObject* obj = GameObject::objectAddress(dObj);
    if (obj->currentTAG != NoActiveItem) {
        activeItemTriggerLeave(obj->currentTAG, enactor, dObj);
        obj->currentTAG = NoActiveItem;
    }
    if (!isWorld(loc.context)) {
        ProtoObj* holder = GameObject::protoAddress(loc.context);
        VERIFY(holder != nullptr);
        return holder->acceptInsertionAt(loc.context, enactor, dObj, loc, count);
    }
    GameObject* rest = nullptr;
    if (!splitOff(obj, count, obj->getFullLocation(), rest))
        return false;
    // Dropped or thrown onto no ground (the dark round a room), it goes to
    // the nearest ground instead, where it can be taken again.
    const Location to{groundedPlace(obj, loc), loc.context};
    GameObject* e = GameObject::objectAddress(enactor);
    if (e->inRange(to, kActorReach)) {
        obj->move(to);
        markDropped(obj);
        return true;
    }
    const TilePoint start = throwStart(obj, e, to);
    if (start == NowherePoint) {
        if (rest)
            rest->merge(obj, rest->massCount);
        return false;
    }
    obj->move({start, to.context});
    markDropped(obj);
    throwObjectTo(obj, to);
    return true;
}

bool PhysicalObjectProto::dropOnTAIAction(ObjectID dObj, ObjectID enactor, ActiveItemID item,
                                          const Location& loc, int16_t count) {
    VERIFY_TEXT(dObj != Nothing, "dObj != Nothing");
    VERIFY_TEXT(item != NoActiveItem, "target != NULL");
    VERIFY_TEXT(isWorld(loc.context), "isWorld( loc.context )");
    if (!drop(dObj, enactor, loc, count))
        return false;
    GameObject* obj = GameObject::objectAddress(dObj);
    // A thrown thing lands on the item later.
    if (!(obj->objectFlags & isMoving) && activeItemTriggerEnter(item, enactor, dObj))
        obj->currentTAG = item;
    return true;
}

bool PhysicalObjectProto::acceptDropAction(ObjectID dObj, ObjectID enactor, ObjectID droppedObj,
                                           int16_t count) {
    GameObject* target = GameObject::objectAddress(dObj);
    GameObject* dropped = GameObject::objectAddress(droppedObj);
    switch (dropped->canMerge(target)) {
        case 2:
            return target->mergeByDrop(enactor, droppedObj, count);
        case 1:
            return target->addToPile(enactor, droppedObj);
        default:
            return acceptInsertion(dObj, enactor, droppedObj, count);
    }
}

bool PhysicalObjectProto::acceptStrikeAction(ObjectID dObj, ObjectID enactor, ObjectID strikingObj,
                                             uint8_t) {
    VERIFY_TEXT(isObjectOrActor(dObj), "isObject( dObj ) || isActor( dObj )");
    VERIFY_TEXT(isActor(enactor), "isActor( enactor )");
    VERIFY_TEXT(isObjectOrActor(strikingObj), "isObject( strikingObj ) || isActor( strikingObj )");
    ProtoObj* striking = GameObject::protoAddress(strikingObj);
    VERIFY(striking != nullptr);
    return striking->damage(strikingObj, enactor, dObj);
}
