// The object store: the resource objects plus spare records, the limbo lists
// and the chunk OBJS.
#include <new>
#include <vector>

#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "core/resources/resources.h"
#include "objects/neighbours/actors.h"
#include "objects/neighbours/display.h"
#include "objects/neighbours/script.h"
#include "objects/prototypes/protos.h"
#include "objects/store/objectstate.h"
#include "objects/store/references.h"

namespace {

constexpr RES_ID kObjectRecords = MAKE_ID('O', 'B', 'J', 'E');
constexpr int32_t kSpareObjects = 512;
// A record of the chunk: the archive form and its four reserved bytes.
constexpr uint32_t kSavedObjectSize = 32;

[[noreturn]] void cannotLoad() {
    throw EngineError("Unable to load Objects");
}

void allocateObjects(int32_t count) {
    cleanupObjects();
    objectListSize = count * static_cast<int32_t>(sizeof(GameObject));
    objectList = static_cast<GameObject*>(RMemAllocPtr(objectListSize, nullptr, "object list"));
    if (!objectList)
        cannotLoad();
    objectCount = static_cast<int16_t>(count);
    for (int32_t i = 0; i < count; i++)
        new (objectList + i) GameObject();
}

// A chain word: a holder, or none.
bool isHolderOrNone(ObjectID id) {
    return id == Nothing || isHolderRecord(id);
}

// The parent of a resource object must be a record, and a world must have
// sectors to hold it.
bool validResourceParent(ObjectID parent) {
    if (isWorld(parent))
        return static_cast<GameWorld*>(GameObject::objectAddress(parent))->sectors != nullptr;
    return isHolderOrNone(parent);
}

bool storeIsSound();

}  // namespace

void initObjects() {
    objectLimboCount = actorLimboCount = importantLimboCount = 0;
    int32_t n = listRes ? listRes->size(kObjectRecords) / GameObject::kResourceSize : 0;
    if (n < 4 || n + kSpareObjects > kMostObjects)
        cannotLoad();
    allocateObjects(n + kSpareObjects);
    auto* records = static_cast<uint8_t*>(RMemAllocPtrClear(
        static_cast<size_t>(n) * GameObject::kResourceSize, nullptr, "res object list"));
    if (!records)
        cannotLoad();
    bool read = listRes->readResource(kObjectRecords, records, n * GameObject::kResourceSize);
    // The data file's records meet the rules a saved game's do: a record in
    // play has a prototype, and its own script class is one the program has.
    for (int32_t i = 4; read && i < n; i++) {
        GameObject& o = objectList[i];
        o.constructFromResource(records + i * GameObject::kResourceSize);
        if (!prototypeIsSound(o, objectProtoCount) || !isRunnableScriptClass(o.script) ||
            !validResourceParent(o.parentID))
            read = false;
    }
    RMemFreePtr(records);
    if (!read)
        cannotLoad();

    for (int32_t i = 4; i < n; i++) {
        GameObject& o = objectList[i];
        ObjectID parent = o.parentID;
        o.parentID = Nothing;
        // A world's record lies on its map, where a save keeps it: the data
        // file's place is held there.
        if (isWorld(parent))
            o.location =
                heldOnMap(*static_cast<GameWorld*>(GameObject::objectAddress(parent)), o.location);
        else
            o.location.z = 1;
        TilePoint cell = o.location;
        if (parent != Nothing && GameObject::placeInContainer(parent, &o, cell, false, nullptr)) {
            o.move({cell, parent});
        } else if (parent == Nothing) {
            o.linkIntoParent(ObjectLimbo);
            objectLimboCount++;
        } else {
            o.linkIntoParent(parent);
        }
    }
    for (int32_t i = n; i < objectCount; i++) {
        objectList[i].linkIntoParent(ObjectLimbo);
        objectLimboCount++;
    }
    for (int16_t i = 0; i < actorCount; i++) {
        GameObject* a = GameObject::objectAddress(static_cast<ObjectID>(ActorBaseID + i));
        if (a->parentID != Nothing) {
            ObjectID parent = a->parentID;
            a->parentID = Nothing;
            a->linkIntoParent(parent);
        } else {
            a->linkIntoParent(ActorLimbo);
            actorLimboCount++;
        }
    }
    // Resource objects held by one another in a ring would never reach a world.
    if (!storeIsSound()) {
        cleanupObjects();
        cannotLoad();
    }
}

void cleanupObjects() {
    if (objectList) {
        RMemFreePtr(objectList);
        objectList = nullptr;
    }
    objectCount = 0;
    objectListSize = 0;
    clearDisplayNodeList();
}

namespace {

// The three limbo counts, then every record of the store in its padded form.
void describeStore(ChunkIO& io, int16_t (&limboCounts)[3], int32_t count) {
    io.array(limboCounts);
    for (int32_t i = 0; i < count; i++)
        objectList[i].describe(io, true);
}

}  // namespace

void saveObjects(SaveGameWriter& writer) {
    int16_t limboCounts[3] = {objectLimboCount, actorLimboCount, importantLimboCount};
    saveChunk(writer, chunkId("OBJS"), "Cannot allocate object list archive buffer",
              [&](ChunkIO& io) { describeStore(io, limboCounts, objectCount); });
}

namespace {

// The checks below number the objects' records, then the actors', as one
// run of slots. A slot is a record that can be on a chain and hold others:
// limbo records are never on a chain, so they have none (-1).
int32_t slotOf(ObjectID id) {
    if (isObject(id))
        return id > ImportantLimbo ? id : -1;
    if (isActor(id))
        return objectCount + (id - ActorBaseID);
    return -1;
}

ObjectID idOfSlot(size_t slot) {
    return slot < static_cast<size_t>(objectCount)
               ? static_cast<ObjectID>(slot)
               : static_cast<ObjectID>(ActorBaseID + slot - objectCount);
}

// Each record of the stores is at most once on a chain, on the chain of its
// parent, and every record that has a parent is on it: a saved game that
// breaks this would send the chain walks astray.
class ChainCheck {
public:
    ChainCheck() : seen(static_cast<size_t>(objectCount) + actorCount, false) {}

    bool walk(ObjectID head, ObjectID holder, const GameWorld* w = nullptr,
              const Sector* s = nullptr) {
        for (ObjectID id = head; id != Nothing;) {
            int32_t slot = slotOf(id);
            if (slot < 0 || seen[slot])
                return false;
            seen[slot] = true;
            GameObject* o = GameObject::objectAddress(id);
            if (!o || o->parentID != holder || (w && w->sectorOf(o->location) != s))
                return false;
            id = o->siblingID;
        }
        return true;
    }
    bool allSeen() const {
        for (size_t slot = 0; slot < seen.size(); slot++) {
            GameObject* o = GameObject::objectAddress(idOfSlot(slot));
            if (o && o->parentID != Nothing && !seen[slot])
                return false;
        }
        return true;
    }

private:
    std::vector<bool> seen;
};

bool chainsAreSound() {
    ChainCheck check;
    for (int16_t i = 0; i < objectCount; i++) {
        if (!check.walk(objectList[i].childID, static_cast<ObjectID>(i)))
            return false;
    }
    for (int16_t i = 0; i < actorCount; i++) {
        auto id = static_cast<ObjectID>(ActorBaseID + i);
        GameObject* a = GameObject::objectAddress(id);
        if (a && !check.walk(a->childID, id))
            return false;
    }
    // Without the worlds loaded, nothing that lies in one can be placed.
    const int16_t worlds = worldList ? worldCount : 0;
    for (int16_t i = 0; i < worlds; i++) {
        const GameWorld& w = worldList[i];
        Sector* sectors = w.sectorArray();
        int32_t n = sectors ? static_cast<int32_t>(w.sectorArraySize) * w.sectorArraySize : 0;
        for (int32_t s = 0; s < n; s++) {
            if (!check.walk(sectors[s].first, w.thisID(), &w, &sectors[s]))
                return false;
        }
    }
    return check.allSeen();
}

// No record holds itself through its holders: the walks up to the world or
// the possessor must end.
bool holdersEnd() {
    const int32_t records = objectCount + actorCount;
    std::vector<uint8_t> state(static_cast<size_t>(records), 0);  // 1 walking, 2 ends
    std::vector<int32_t> path;
    for (int32_t start = 0; start < records; start++) {
        path.clear();
        int32_t slot = start;
        while (slot >= 0 && state[slot] == 0) {
            state[slot] = 1;
            path.push_back(slot);
            GameObject* o = GameObject::objectAddress(idOfSlot(static_cast<size_t>(slot)));
            slot = o ? slotOf(o->parentID) : -1;
        }
        if (slot >= 0 && state[slot] == 1)
            return false;
        for (int32_t walked : path)
            state[walked] = 2;
    }
    return true;
}

bool storeIsSound() {
    return chainsAreSound() && holdersEnd();
}

// Its own script class answers its script methods, so it must be one the
// program has.
bool fieldsAreSound(const GameObject& o) {
    if (!prototypeIsSound(o, objectProtoCount) || !isRunnableScriptClass(o.script))
        return false;
    return isHolderOrNone(o.parentID) && isHolderOrNone(o.siblingID) && isHolderOrNone(o.childID) &&
           !isWorld(o.siblingID) && !isWorld(o.childID);
}

}  // namespace

// A record held by an object, an actor or a world is in play: the updates,
// the display and the windows use its prototype. Only the limbo chains, the
// free records' among them, hold records without one.
bool prototypeIsSound(const GameObject& record, int16_t count) {
    if (record.protoNum < -1 || record.protoNum >= count)
        return false;
    return record.protoNum != -1 || record.parentID <= ImportantLimbo;
}

bool actorHoldsAreSound(const GameObject* actor) {
    const auto held = [actor](ObjectID obj) {
        if (obj == Nothing)
            return true;
        // Before the object store is read, only the id's range can be known.
        if (objectCount == 0)
            return !isLimbo(obj) && obj < ActorBaseID;
        return isObjectInUse(obj) && GameObject::objectAddress(obj)->parentID == actor->thisID();
    };
    if (!held(actorLeftHandObject(actor)) || !held(actorRightHandObject(actor)))
        return false;
    for (int place = 0; place < kArmourPlaces; place++)
        if (!held(actorArmourObject(actor, place)))
            return false;
    return true;
}

// The records are restored as saved, chains included; the chains, and what
// the actors hold in their hands and wear, are then checked against the
// worlds and actors read before them.
void loadObjects(SaveGameReader& reader) {
    cleanupObjects();
    ArchiveBuffer buffer(reader);
    uint32_t size = buffer.size();
    if (size < 6 || (size - 6) % kSavedObjectSize != 0)
        badSavedChunk();
    uint32_t count = (size - 6) / kSavedObjectSize;
    if (count < 4 || count > static_cast<uint32_t>(kMostObjects))
        badSavedChunk();
    allocateObjects(static_cast<int32_t>(count));
    int16_t limboCounts[3];
    try {
        ChunkReader in(buffer.reader(), reader.getChunkID());
        describeStore(in, limboCounts, static_cast<int32_t>(count));
        for (uint32_t i = 0; i < count; i++)
            in.require(fieldsAreSound(objectList[i]));
        for (int16_t c : limboCounts)
            in.require(c >= 0 && c <= static_cast<int32_t>(count) + actorCount);
        in.require(in.ok() && storeIsSound());
        for (int16_t i = 0; i < actorCount; i++)
            in.require(actorHoldsAreSound(GameObject::objectAddress(ObjectID(ActorBaseID + i))));
    } catch (...) {
        cleanupObjects();
        throw;
    }
    objectLimboCount = limboCounts[0];
    actorLimboCount = limboCounts[1];
    importantLimboCount = limboCounts[2];
}
