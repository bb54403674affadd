// Creation and deletion of objects. The store never grows: a new object takes
// a free record, or recycles an expendable one lying idle in a world; a
// deleted one goes back to the free list, or is kept aside when important.
#include "objects/store/objectlife.h"
#include "core/errors/errors.h"
#include "core/random.h"
#include "objects/grabinfo.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/game.h"
#include "objects/neighbours/magic.h"
#include "objects/neighbours/screens.h"
#include "objects/neighbours/script.h"
#include "objects/neighbours/world.h"
#include "objects/prototypes/protos.h"
#include "objects/updates/sensors.h"
#include "world/map/tile.h"

// Failed checks here name the module of the game objects.
#undef VERIFY_MODULE
#define VERIFY_MODULE "objects"

namespace {

constexpr int16_t kDeleteEvent = 47;

// An expendable object that no one would miss: idle, lying in a world, and
// holding nothing, since its contents would keep a reused record as holder.
bool isRecyclable(const GameObject& o) {
    return (o.objectFlags & isExpendable) && !(o.objectFlags & isActivated) &&
           isWorld(o.parentID) && o.childID == Nothing;
}

// A free record, which let go of everything when it was deleted, or else a
// recycled one, which lets go now.
GameObject* takeFreeRecord(ObjectID keep, ObjectID keepToo) {
    GameObject* limbo = GameObject::objectAddress(ObjectLimbo);
    if (limbo->childID != Nothing) {
        objectLimboCount--;
        return GameObject::objectAddress(limbo->childID);
    }
    for (int16_t i = ImportantLimbo + 1; i < objectCount; i++) {
        if (i != keep && i != keepToo && isRecyclable(objectList[i])) {
            releaseReferences(&objectList[i]);
            return &objectList[i];
        }
    }
    return nullptr;
}

// An actor lets go of an object deleted in its hold: both hands and every
// armour place that hold it.
void releaseFromActor(GameObject* actor, ObjectID obj) {
    if (actorLeftHandObject(actor) == obj)
        actorHoldInLeftHand(actor, Nothing);
    if (actorRightHandObject(actor) == obj)
        actorHoldInRightHand(actor, Nothing);
    for (int place = 0; place < kArmourPlaces; place++)
        if (actorArmourObject(actor, place) == obj)
            actorWear(actor, Nothing, place);
}

}  // namespace

GameObject* GameObject::newObject(ObjectID keep, ObjectID keepToo) {
    GameObject* obj = takeFreeRecord(keep, keepToo);
    if (!obj)
        return nullptr;
    obj->unlinkFromParent();
    obj->protoNum = -1;
    obj->nameIndex = 0;
    obj->script = 0;
    obj->objectFlags = 0;
    obj->hitPoints = 0;
    obj->massCount = 0;
    obj->charges = 0;
    obj->missileFacing = 0;
    obj->currentTAG = NoActiveItem;
    return obj;
}

void releaseReferences(GameObject* obj) {
    const ObjectID self = obj->thisID();
    obj->removeAllTimers();
    obj->removeAllSensors();
    removeSensorsSeeking(self);
    closeContainerWindows(self);
    endCountSelection(self);
    forgetSpellObject(self);
    if (isActor(obj->parentID))
        releaseFromActor(GameObject::objectAddress(obj->parentID), self);
    obj->leavePile();
    if (mouseInfo.getObjectId() == self)
        mouseInfo.replaceObject();
    forgetPickedObject(self);
    forgetDeletedRecord(self);
}

void GameObject::deleteObject() {
    const ObjectID self = thisID();
    ScriptArgs args;
    args.word[0] = args.word[2] = args.word[3] = static_cast<int16_t>(self);
    runObjectMethod(self, kDeleteEvent, args);

    releaseReferences(this);
    unlinkFromParent();

    if (isActor(this)) {
        actorDelete(this);
    } else if (objectFlags & isImportant) {
        linkIntoParent(ImportantLimbo);
        importantLimboCount++;
    } else if (!(objectFlags & isNoReuse)) {
        linkIntoParent(ObjectLimbo);
        objectLimboCount++;
    }
}

// An important object survives: it falls out beside the outermost holder
// that lies in a world, taking its contents along. Where there is no such
// holder, or no room beside it, it is kept aside in limbo.
void GameObject::deleteObjectRecursive() {
    if (!(objectFlags & isImportant)) {
        for (ObjectID id = childID; id != Nothing;) {
            GameObject* content = objectAddress(id);
            id = content->siblingID;
            content->deleteObjectRecursive();
        }
        deleteObject();
        return;
    }
    VERIFY_TEXT((containmentSet() & isTangible) != 0,
                "( prototype->containmentSet() & ProtoObj::isTangible ) != 0");
    if (isWorld(parentID))
        return;
    for (ObjectID h = parentID; h > ImportantLimbo && !isWorld(h);) {
        GameObject* holder = objectAddress(h);
        if (isWorld(holder->parentID)) {
            if (holder->dropBeside(thisID(), itemCount(this)))
                return;
            break;
        }
        h = holder->parentID;
    }
    deleteObject();
}

namespace {

// The search widens by 4 units a round; it gives up this far out.
constexpr int32_t kDropBesideReach = 256;

int16_t protoRadius(const GameObject* obj) {
    ProtoObj* p = obj->proto();
    return p ? p->radius : 0;
}

}  // namespace

bool GameObject::dropBeside(ObjectID objID, int16_t count) {
    VERIFY_TEXT(isWorld(parentID), "isWorld( parentID )");
    GameObject* obj = objectAddress(objID);
    ProtoObj* proto = obj->proto();
    if (!proto)
        return false;
    auto* w = static_cast<GameWorld*>(objectAddress(parentID));
    const int16_t map = w->mapNum;
    const int32_t first = protoRadius(this) + protoRadius(obj);
    for (int32_t d = first; d <= first + kDropBesideReach; d += 4) {
        const int start = qzv2::rand() & 7;
        for (int i = 0; i < 8; i++) {
            const TilePoint& dir = kDirectionVectors[(start + i) & 7];
            TilePoint p = location;
            p.u = static_cast<int16_t>(p.u + d * dir.u + (qzv2::rand() & 3) - 2);
            p.v = static_cast<int16_t>(p.v + d * dir.v + (qzv2::rand() & 3) - 2);
            TileSurface surface{};
            p.z = mapTileSlopeHeight(p, map, obj, &surface);
            if (checkBlockedInMap(obj, map, p))
                continue;
            const Location loc{p, parentID};
            if (surface.instance)
                return proto->dropOnTAI(objID, thisID(), surface.instance->thisID(), loc, count);
            return proto->drop(objID, thisID(), loc, count);
        }
    }
    return false;
}
