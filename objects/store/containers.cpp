// Containers of tangible things: opening, closing and locking them, and
// taking items in within their bulk and the mass their holder can carry.
#include "core/errors/errors.h"
#include "objects/neighbours/screens.h"
#include "objects/prototypes/protoclasses.h"
#include "objects/prototypes/stacksplit.h"

// Decides what a container may take and carries out opening, locking and insertion. The can
// methods only test, while the Action methods change flags, views or places. Bulk is limited by
// the container itself, but mass is asked of its holder, level by level, until a world or another
// kind of prototype answers.
bool PhysicalContainerProto::canContain(ObjectID dObj, ObjectID item) {
    // Refuses the container itself and whatever holds it, which would close the parent chain into
    // a loop: with bag A inside bag B, putting B into A meets B on the second step.
    for (ObjectID id = dObj; id != Nothing; id = GameObject::objectAddress(id)->parentID) {
        if (id == item)
            return false;
        if (isWorld(id))
            break;
    }
    return (GameObject::objectAddress(item)->containmentSet() & isTangible) != 0;
}

bool PhysicalContainerProto::useAction(ObjectID dObj, ObjectID enactor) {
    if (GameObject::objectAddress(dObj)->objectFlags & isOpen)
        return close(dObj, enactor);
    return open(dObj, enactor);
}

bool PhysicalContainerProto::canOpen(ObjectID dObj, ObjectID) {
    return (GameObject::objectAddress(dObj)->objectFlags & (isOpen | isLocked)) == 0;
}

bool PhysicalContainerProto::openAction(ObjectID dObj, ObjectID) {
    GameObject* obj = GameObject::objectAddress(dObj);
    VERIFY_TEXT(!(obj->objectFlags & (isOpen | isLocked)),
                "!dObjPtr->isOpen() && !dObjPtr->isLocked()");
    requestContainerOpen(dObj);
    obj->objectFlags |= isOpen;
    updateContainerViews(obj->parentID);
    return true;
}

bool PhysicalContainerProto::closeAction(ObjectID dObj, ObjectID) {
    GameObject* obj = GameObject::objectAddress(dObj);
    VERIFY_TEXT(obj->objectFlags & isOpen, "dObjPtr->isOpen()");
    // The isOpen flag and the open container's node go in pairs, so an open container without a
    // node fails the check before its flag is cleared.
    const bool hadNode = requestContainerClose(dObj);
    VERIFY_TEXT(hadNode, "cn");
    obj->objectFlags &= uint16_t(~isOpen);
    updateContainerViews(obj->parentID);
    return true;
}

// Requires a closed container, so a lock toggled after this test never lands on an open one.
bool PhysicalContainerProto::canToggleLock(ObjectID dObj, ObjectID, uint8_t keyCode) {
    return keyCode == uint8_t(lockType) && !(GameObject::objectAddress(dObj)->objectFlags & isOpen);
}

bool PhysicalContainerProto::acceptLockToggleAction(ObjectID dObj, ObjectID, uint8_t) {
    GameObject::objectAddress(dObj)->objectFlags ^= isLocked;
    return true;
}

bool PhysicalContainerProto::acceptInsertionAction(ObjectID dObj, ObjectID enactor, ObjectID item,
                                                   int16_t count) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    VERIFY_TEXT(isObject(item), "isObject( item )");
    GameObject* container = GameObject::objectAddress(dObj);
    if (!(container->objectFlags & isLocked) && container->insertObject(enactor, item, true, count))
        return true;
    if (isWorld(container->parentID))
        return container->dropBeside(item, count);
    const ObjectID holder = container->parentID;
    // The item already holds this container and cannot be dropped into itself, so nothing moves
    // and the call still reports success.
    if (holder == item)
        return true;
    // A locked or refusing container passes the item on to whatever holds it.
    return GameObject::protoAddress(item)->dropOn(item, enactor, holder, count);
}

bool PhysicalContainerProto::acceptInsertionAtAction(ObjectID dObj, ObjectID, ObjectID item,
                                                     const TilePoint& where, int16_t count) {
    VERIFY_TEXT(isObject(dObj), "isObject( dObj )");
    VERIFY_TEXT(isObject(item), "isObject( item )");
    GameObject* obj = GameObject::objectAddress(item);
    // Read before the split and the move, so both helpers get the place the item came from.
    const Location kept = obj->getFullLocation();
    GameObject* rest = nullptr;
    return splitOff(obj, count, kept, rest) &&
           moveInWhereRoom(obj, *this, {where, dObj}, kept, rest);
}

// The whole stack must fit, and an exact fit passes: with capacity 50 and 30 in use, five items of
// bulk 4 fit and six do not.
bool PhysicalContainerProto::canFitBulk(ObjectID container, ObjectID item) {
    const GameObject* obj = GameObject::objectAddress(item);
    const int32_t items = itemCount(obj);
    return bulkCapacity() >=
           GameObject::objectAddress(container)->totalContainedBulk() + items * obj->proto()->bulk;
}

bool PhysicalContainerProto::canFitMass(ObjectID container, ObjectID item) {
    const ObjectID holder = GameObject::objectAddress(container)->parentID;
    if (isWorld(holder))
        return true;
    return GameObject::protoAddress(holder)->canFitMass(holder, item);
}

uint16_t PhysicalContainerProto::massCapacity(ObjectID container) {
    const ObjectID holder = GameObject::objectAddress(container)->parentID;
    // On the ground nobody carries the container, so the largest 16-bit value stands for no limit,
    // matching the plain true of canFitMass.
    if (isWorld(holder))
        return 0xFFFF;
    return GameObject::protoAddress(holder)->massCapacity(holder);
}
