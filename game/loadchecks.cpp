#include "game/loadchecks.h"

#include "objects/store/references.h"
#include "script/threads.h"
#include "world/activeitems/activeitem.h"

namespace {

// Whether `id` names a record of `kind` as a loaded game may hold it.
bool referenceIsSound(FieldKind kind, uint16_t id) {
    switch (kind) {
        case FieldKind::Actor:
            return isActor(id);
        case FieldKind::ActorInPlay:
            return isActorInPlay(id);
        case FieldKind::Brother:
            return isBrother(id);
        case FieldKind::Object:
            return isObjectInUse(id);
        case FieldKind::Thing:
            return isThingInUse(id);
        case FieldKind::Holder:
            return isHolderRecord(id);
        case FieldKind::Landing:
            return isThingInUse(id) || isWorld(id);
        case FieldKind::World:
            return isWorld(id);
        case FieldKind::ActiveItem:
            return isInstanceItem(id);
        case FieldKind::AnyItem:
            return ActiveItem::activeItemAddress(id) != nullptr;
        case FieldKind::Thread:
            return isThreadInUse(static_cast<int16_t>(id));
        case FieldKind::Place:
        case FieldKind::Plain:
            break;
    }
    return false;
}

// A place of a record's own location is a point of a world only while the
// record lies in the world itself; any other place lies in the world of its
// owner, when the owner is in one, or is nowhere: a task or a walk that has
// no place yet.
bool placeIsSound(const DeferredPlace& place) {
    const bool nowhere = TilePoint{place.u, place.v, place.z} == NowherePoint;
    if (nowhere && !place.ownLocation)
        return true;
    const GameWorld* world = nullptr;
    if (place.ownLocation) {
        if (!isObject(place.owner) && !isActor(place.owner))
            return true;
        const ObjectID parent = GameObject::objectAddress(place.owner)->parentID;
        world =
            isWorld(parent) ? static_cast<GameWorld*>(GameObject::objectAddress(parent)) : nullptr;
    } else {
        world = worldHolding(place.owner);
    }
    return !world || isOnMap(*world, place.u, place.v);
}

}  // namespace

bool deferredChecksPass(const DeferredFieldChecks& checks) {
    for (const DeferredRef& ref : checks.refs())
        if (!(ref.noneAllowed && ref.id == ref.none) && !referenceIsSound(ref.kind, ref.id))
            return false;
    for (const DeferredPlace& place : checks.places())
        if (!placeIsSound(place))
            return false;
    return true;
}
