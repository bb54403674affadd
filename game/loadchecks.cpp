#include "game/loadchecks.h"

#include "actors/bands/band.h"
#include "actors/tasks/task.h"
#include "objects/store/references.h"
#include "script/missions.h"
#include "script/threads.h"
#include "world/activeitems/activeitem.h"

namespace {

// Whether `wide` names a record of `kind` as a loaded game may hold it. Only
// the records by their index in a store may be read from 32 bits; every
// other id is 16 bits wide.
bool referenceIsSound(FieldKind kind, uint32_t wide) {
    const bool slotOf32 = kind == FieldKind::ObjectSlot || kind == FieldKind::ActorSlot;
    if (wide > 0xFFFF && !slotOf32)
        return false;
    const auto id = static_cast<uint16_t>(wide);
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
        case FieldKind::BandSlot:
            return id < numBands;
        case FieldKind::TaskStackSlot:
            return id < numTaskStacks;
        case FieldKind::TaskSlot:
            return id < numTasks;
        case FieldKind::MissionSlot:
            return id < kMissionCount;
        case FieldKind::PlayerSlot:
            return id < playerActors;
        case FieldKind::ObjectSlot:
            return wide < static_cast<uint32_t>(objectCount);
        case FieldKind::ActorSlot:
            return wide < static_cast<uint32_t>(actorCount);
        case FieldKind::Place:
        case FieldKind::Plain:
            break;
    }
    return false;
}

// A place of a record's own location is a point of a world only while the
// record lies in the world itself; any other place lies in the world of its
// owner, when the owner is in one. The world whose map the place must lie
// on; null when it may lie anywhere.
const GameWorld* worldOfPlace(const DeferredPlace& place) {
    if (!place.ownLocation)
        return worldHolding(place.owner);
    if (!isObject(place.owner) && !isActor(place.owner))
        return nullptr;
    const ObjectID parent = GameObject::objectAddress(place.owner)->parentID;
    return isWorld(parent) ? static_cast<GameWorld*>(GameObject::objectAddress(parent)) : nullptr;
}

// A place on its world's map, or nowhere (a task or a walk that has no place
// yet), which a record's own location in a world never is.
bool placeIsSound(const DeferredPlace& place) {
    const bool nowhere = TilePoint{place.u, place.v, place.z} == NowherePoint;
    if (nowhere && !place.ownLocation)
        return true;
    const GameWorld* world = worldOfPlace(place);
    return !world || isOnMap(*world, {place.u, place.v, place.z});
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

bool LoadRuleHolds::idIsSound(FieldKind kind, uint32_t id) const {
    return referenceIsSound(kind, id);
}

DeferredPlace LoadRuleHolds::heldPlace(const DeferredPlace& place) const {
    if (placeIsSound(place))
        return place;
    const TilePoint held = heldOnMap(*worldOfPlace(place), {place.u, place.v, place.z});
    return {held.u, held.v, held.z, place.owner, place.ownLocation};
}

void LoadRuleHolds::holdRectangle(int16_t (&r)[4], uint16_t owner) const {
    const GameWorld* world = worldHolding(owner);
    if (!world)
        return;
    const TileRegion held = heldRegionOnMap(*world, TileRegion{{r[0], r[1], 0}, {r[2], r[3], 0}});
    r[0] = held.min.u;
    r[1] = held.min.v;
    r[2] = held.max.u;
    r[3] = held.max.v;
}
