/*
 * Turns 16-bit ids into record addresses and back across three separate stores, and moves records
 * between their resource, memory and archive forms. An id's range picks the store, while a
 * record's own address tells its id and kind, since no field holds either. A record therefore has
 * an id only while it lies inside its store. Prototype lookup and both ways of reading a record
 * rest on this, so the stores and their counts must be set up before records are filled in.
 */
#include "objects/store/objects.h"

#include <algorithm>
#include <cstring>

#include "core/errors/errors.h"
#include "core/files/chunkio.h"
#include "core/files/lebytes.h"
#include "core/geometry.h"
#include "objects/prototypes/protos.h"

GameObject* objectList = nullptr;
int16_t objectCount = 0;
int32_t objectListSize = 0;
uint8_t* actorList = nullptr;
int16_t actorCount = 0;
int32_t actorListSize = 0;
GameWorld* worldList = nullptr;
int16_t worldCount = 0;
int32_t worldListSize = 0;

int16_t objectLimboCount = 0;
int16_t actorLimboCount = 0;
int16_t importantLimboCount = 0;

GameObject::GameObject()
    : protoNum(-1),
      location(NowherePoint),
      nameIndex(0),
      parentID(Nothing),
      siblingID(Nothing),
      childID(Nothing),
      script(0),
      objectFlags(0),
      hitPoints(0),
      charges(0),
      massCount(0),
      missileFacing(12),
      currentTAG(NoActiveItem),
      sightCtr(0),
      reserved{0, 0} {}

// Gives null when the id falls in a store whose base is null, but throws for an id outside the
// ranges of all three. Nothing is 0 and passes as an index, so it yields record 0 rather than
// null: test for it before calling.
GameObject* GameObject::objectAddress(ObjectID id) {
    if (id < static_cast<uint16_t>(objectCount))
        return objectList ? objectList + id : nullptr;
    if (isWorld(id))
        return worldList ? worldList + (id - WorldBaseID) : nullptr;
    if (isActor(id)) {
        if (!actorList)
            return nullptr;
        // Steps in bytes because an actor record is longer than a GameObject: id 0x8002 lies 2 *
        // 225 = 450 bytes in.
        return reinterpret_cast<GameObject*>(actorList + (id - ActorBaseID) * kActorRecordSize);
    }
    throw EngineError("Invalid object ID: %u!\n", static_cast<unsigned>(id));
}

ProtoObj* GameObject::protoAddress(ObjectID id) {
    GameObject* obj = objectAddress(id);
    return obj ? obj->proto() : nullptr;
}

namespace {

// The index of a record inside a store, or -1 when it lies outside.
int32_t storeIndex(const void* record, const void* base, int32_t count, int32_t size) {
    if (!base)
        return -1;
    auto offset = static_cast<const uint8_t*>(record) - static_cast<const uint8_t*>(base);
    if (offset < 0 || offset >= static_cast<std::ptrdiff_t>(count) * size)
        return -1;
    // The division rounds down, so an address within a record finds that record: offset 70 at size
    // 32 gives 2.
    return static_cast<int32_t>(offset / size);
}

}  // namespace

ObjectID GameObject::thisID() const {
    int32_t i = storeIndex(this, objectList, objectCount, sizeof(GameObject));
    if (i >= 0)
        return static_cast<ObjectID>(i);
    i = storeIndex(this, actorList, actorCount, kActorRecordSize);
    if (i >= 0)
        return static_cast<ObjectID>(ActorBaseID + i);
    i = storeIndex(this, worldList, worldCount, sizeof(GameWorld));
    if (i >= 0)
        return static_cast<ObjectID>(WorldBaseID + i);
    // A copy outside the stores ends here. Object record 0 returns the same value, so the result
    // does not tell the two apart.
    return Nothing;
}

bool isObject(const GameObject* obj) {
    return storeIndex(obj, objectList, objectCount, sizeof(GameObject)) >= 0;
}
bool isActor(const GameObject* obj) {
    return storeIndex(obj, actorList, actorCount, kActorRecordSize) >= 0;
}
bool isWorld(const GameObject* obj) {
    return storeIndex(obj, worldList, worldCount, sizeof(GameWorld)) >= 0;
}

ProtoObj* GameObject::proto() const {
    if (protoNum < 0)
        return nullptr;
    // The kind comes from the address, so a copy of an actor on the stack would be looked up among
    // the object prototypes.
    if (isActor(this))
        return protoNum < actorProtoCount ? actorProto(protoNum) : nullptr;
    return protoNum < objectProtoCount ? objectProto(protoNum) : nullptr;
}

uint16_t GameObject::containmentSet() const {
    ProtoObj* p = proto();
    return p ? p->containmentSet() : 0;
}

// Sets the parent's id without joining its chain, and leaves sibling and child at Nothing; the
// caller has to link the record afterwards.
void GameObject::constructFromResource(const uint8_t* record) {
    *this = GameObject();
    protoNum = static_cast<int16_t>(getLE16(record));
    location = {static_cast<int16_t>(getLE16(record + 2)),
                static_cast<int16_t>(getLE16(record + 4)),
                static_cast<int16_t>(getLE16(record + 6))};
    nameIndex = getLE16(record + 8);
    parentID = getLE16(record + 10);
    script = getLE16(record + 12);
    objectFlags = getLE16(record + 14);
    hitPoints = record[16];
    massCount = static_cast<int16_t>(getLE16(record + 17));
    // Needs protoNum from above; without a prototype, or with charge type 0, the record starts
    // with no charges.
    ProtoObj* p = proto();
    charges = p && p->chargeType != 0 ? p->maxCharges : 0;
}

namespace {

// Two reserved bytes: written as 0, passed over when read.
void reservedWord(ChunkIO& io) {
    uint16_t reserved = 0;
    io.field(reserved);
}

}  // namespace

// Every prototype number below 0 is saved as -1, none.
void GameObject::describe(ChunkIO& io, bool padded) {
    const int32_t saved = protoNum;
    const int32_t proto = io.as<int16_t>(saved < -1 ? -1 : saved);
    // Only reading stores the number, so a record with -5 is written as -1 and still holds -5
    // afterwards.
    if (io.reading())
        protoNum = proto;
    if (padded)
        reservedWord(io);
    io.place(location, thisID(), true);
    nameIndex = io.value(nameIndex);
    parentID = io.ref(FieldKind::Holder, parentID, Nothing);
    siblingID = io.ref(FieldKind::Holder, siblingID, Nothing);
    childID = io.ref(FieldKind::Holder, childID, Nothing);
    script = io.value(script);
    objectFlags = io.value(objectFlags);
    hitPoints = io.value(hitPoints);
    charges = io.value(charges);
    massCount = io.value(massCount);
    missileFacing = io.value(missileFacing);
    currentTAG = io.ref(FieldKind::ActiveItem, currentTAG, NoActiveItem);
    sightCtr = io.value(sightCtr);
    if (padded)
        reservedWord(io);
}

Sector* GameWorld::sectorOf(const TilePoint& p) const {
    if (!sectors || sectorArraySize <= 0)
        return nullptr;
    int16_t last = static_cast<int16_t>(sectorArraySize - 1);
    // getSector checks no bounds, so both indices are clamped here: with 8 sectors a side, 5000 /
    // 512 = 9 becomes 7, and -600 / 512 = -1 becomes 0.
    auto u = static_cast<int16_t>(LimitValue(0, p.u / kSectorSize, last));
    auto v = static_cast<int16_t>(LimitValue(0, p.v / kSectorSize, last));
    return getSector(u, v);
}
