// Game objects: identifiers, the object record, the worlds with their sector
// arrays and the three stores. Every object, actor and world is a 32-byte
// `GameObject` at the head of its record; records refer to each other by
// 16-bit `ObjectID`, never by pointer, so a store can be saved as it stands.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/files/stored.h"
#include "core/memory/rmem.h"

using ObjectID = uint16_t;
using ActiveItemID = uint16_t;
// The id fields of saved records (see Stored).
using StoredID = Stored<ObjectID>;

constexpr ObjectID Nothing = 0;
// The limbo records: free records, spare actors, set-aside objects.
constexpr ObjectID ObjectLimbo = 1;
constexpr ObjectID ActorLimbo = 2;
constexpr ObjectID ImportantLimbo = 3;
constexpr ObjectID ActorBaseID = 0x8000;
constexpr ObjectID WorldBaseID = 0xF000;
constexpr ActiveItemID NoActiveItem = 0x1FFF;
// The most records the object store holds: its count is a signed 16-bit
// number, which falls one short of the 0x8000 ids below the actors'.
constexpr int32_t kMostObjects = 0x7FFF;
// How far beyond its box an actor reaches with its hands (`inRange`): to
// take, use, lay down or strike without a weapon's range.
constexpr int16_t kActorReach = 24;

#pragma pack(push, 1)
struct TilePoint {
    int16_t u, v, z;
    bool operator==(const TilePoint&) const = default;
};

struct Location : TilePoint {
    ObjectID context;
};
#pragma pack(pop)

constexpr TilePoint NowherePoint{-32768, -32768, -32768};
constexpr Location Nowhere{{-32768, -32768, -32768}, Nothing};

enum ObjectFlags : uint16_t {
    isOpen = 0x0001,
    isLocked = 0x0002,
    isImportant = 0x0004,
    isGhosted = 0x0008,    // always drawn ghosted
    isInvisible = 0x0010,  // never displayed
    isObscured = 0x0020,
    isMoving = 0x0040,
    isExpendable = 0x0080,
    isNoReuse = 0x0200,
    isActivated = 0x0400,
    isPlaceholder = 0x0800,
    isOnScreen = 0x2000,  // in the drawn area of the map view
    isSighted = 0x4000,   // the centre actor can sense it
};

// The world units of a sector side, as a shift and a size.
constexpr int kSectorShift = 9;
constexpr int16_t kSectorSize = 512;

class ChunkIO;
class ProtoObj;
class GameWorld;
struct ChainLink;
template <class T>
class Property;
struct Sector;
class Sensor;

#pragma pack(push, 1)
class GameObject {
public:
    // The prototype's index in its prototype array (the actor array for
    // actors, the object array otherwise); -1 for none.
    int32_t protoNum;
    TilePoint location;
    uint16_t nameIndex;
    StoredID parentID;
    StoredID siblingID;
    StoredID childID;
    uint16_t script;
    uint16_t objectFlags;
    uint8_t hitPoints;
    uint8_t charges;
    int16_t massCount;
    uint8_t missileFacing;
    Stored<ActiveItemID> currentTAG;
    uint8_t sightCtr;
    uint8_t reserved[2];

    GameObject();

    static GameObject* objectAddress(ObjectID id);
    static ProtoObj* protoAddress(ObjectID id);
    ObjectID thisID() const;
    ProtoObj* proto() const;
    int16_t getProtoNum() const { return static_cast<int16_t>(protoNum); }
    uint16_t containmentSet() const;
    ObjectID IDParent() const { return parentID; }
    // The holder's record; null for an object held by nothing.
    GameObject* parent() const { return parentID == Nothing ? nullptr : objectAddress(parentID); }

    // The 19-byte resource form and the 28-byte archive form.
    static constexpr int32_t kResourceSize = 19;
    static constexpr int32_t kArchiveSize = 28;
    void constructFromResource(const uint8_t* record);
    // The archive form, which the object store's chunk pads with two reserved
    // bytes after the prototype number and two at the end (32 bytes). Writing
    // leaves the record as it is. The record is read in its place in its
    // store, whose id its place and references are checked with.
    void describe(ChunkIO& io, bool padded);

    // Chains, locations and moves.
    void linkIntoParent(ObjectID parent);
    void unlinkFromParent();
    void linkAfter(ObjectID id);
    void setLocation(const Location& loc);
    void move(const Location& loc);
    void moveWithinParent(const TilePoint& p);
    void setPosition(const TilePoint& p);
    void updateAfterMove(ObjectID oldParent);
    ObjectID possessor() const;
    GameWorld* world();
    Location getWorldLocation() const;
    Location getWorldLocation(bool& found) const;
    TilePoint getWorldCoords() const { return getWorldLocation(); }
    Location getFullLocation() const { return {location, parentID}; }
    TilePoint getLocation() const { return location; }
    bool isContaining(const GameObject* obj) const;
    bool isContaining(const Property<GameObject>& property) const;
    template <class Test>
    bool isContainingWhere(Test test) const;
    GameObject* findContentByClass(int16_t classNumber) const;
    bool inRange(const TilePoint& p, int16_t range) const;
    // One attempt to move to a random free point of the box from a to b;
    // whether the object moved.
    bool moveRandom(const TilePoint& a, const TilePoint& b);
    // Terrain effects, lifting onto and falling to the ground, for one object
    // in a world.
    void updateOnTerrain();

    // The object's own name text, or the prototype's when it has none.
    const char* objName() const;
    // The name as shown: with charges, the stack's size (of `count` items, -1
    // for all of them), a skill's level or a spell's available casts. `size`
    // is at most 127; the text always ends within it.
    void getDisplayName(char* buffer, int8_t size, int16_t count) const;
    bool isFreeSkill() const;
    // The sprite step, 0 to 3, of a stack of `count` items (-1: its own count).
    int16_t stackSpriteOffset(int16_t count) const;

    // Charges.
    void resetCharges();
    bool hasCharge(int16_t manaColor, int16_t manaAmount);
    bool deductCharge(int16_t manaColor, int16_t manaAmount);

    // Activation by the active regions.
    void activate();
    void deactivate();

    // Stacks, piles and the container grid.
    // A free cell of a holder's grid for an object, or with `canMerge` a stack
    // or pile to join (`mergeObj`); false for worlds, for holders that take no
    // contents and when the grid is full.
    static bool placeInContainer(ObjectID holder, GameObject* obj, TilePoint& tp, bool canMerge,
                                 GameObject** mergeObj);
    static TilePoint findFreeCell(ObjectID holder, GameObject* obj);
    bool insertObject(ObjectID enactor, ObjectID objID, bool canMerge, int16_t count);
    // 0: this object cannot join `other`; 1: as a pile member; 2: into its stack.
    int16_t canMerge(const GameObject* other) const;
    void merge(GameObject* target, int16_t count);
    bool mergeByDrop(ObjectID enactor, ObjectID objID, int16_t count);
    bool addToPile(ObjectID enactor, ObjectID objID);
    // Takes the object out of its pile's count; false when it lay in no cell.
    bool leavePile();
    ObjectID moveCount(const Location& loc, int16_t count);
    GameObject* extractCount(int16_t count);
    bool moveLeavingRest(const Location& loc, int16_t count);
    ObjectID copy(const Location& loc);
    ObjectID copyCount(const Location& loc, int16_t count);
    ObjectID copyAsPlaceholder(const Location& loc);
    void setProtoNum(int16_t n);
    void evalEnchantments();
    int32_t totalContainedMass() const;
    int32_t totalContainedBulk() const;

    // Creation and deletion. A record for a new object, or null; never one
    // of the records named, which a copy still needs.
    static GameObject* newObject(ObjectID keep = Nothing, ObjectID keepToo = Nothing);
    void deleteObject();
    void deleteObjectRecursive();
    // Drops `obj` on the ground beside this holder, which lies in a world.
    bool dropBeside(ObjectID obj, int16_t count);

    // Timers and sensors of the object.
    bool addTimer(int16_t id, int16_t interval);
    bool addShortTimer(int16_t id) { return addTimer(id, 5); }
    bool removeTimer(int16_t id);
    void removeAllTimers();
    bool addSensor(Sensor* sensor);
    bool addProtagonistSensor(int16_t id, int16_t range);
    bool addSpecificObjectSensor(int16_t id, int16_t range, ObjectID obj);
    bool addObjectPropertySensor(int16_t id, int16_t range, int16_t property);
    bool addSpecificActorSensor(int16_t id, int16_t range, ObjectID actor);
    bool addActorPropertySensor(int16_t id, int16_t range, int16_t property);
    bool addEventSensor(int16_t id, int16_t range, int16_t eventType);
    bool removeSensor(int16_t id);
    void removeAllSensors();
    bool canSenseProtagonist(ObjectID& sensed, int16_t range);
    bool canSenseSpecificActor(ObjectID& sensed, int16_t range, ObjectID actor);
    bool canSenseSpecificObject(ObjectID& sensed, int16_t range, ObjectID obj);
    bool canSenseActorProperty(ObjectID& sensed, int16_t range, int16_t property);
    bool canSenseObjectProperty(ObjectID& sensed, int16_t range, int16_t property);
    // The script events of a timer, a sensed object and a sensed event.
    void timerTick(int16_t timerId);
    void senseObject(int16_t sensorId, ObjectID sensed);
    void senseEvent(int16_t sensorId, int16_t eventType, ObjectID directObject,
                    ObjectID indirectObject);

private:
    // The word that heads the chain this record would be in under `holder`.
    ChainLink chainHead(ObjectID holder) const;
    void takePoint(const TilePoint& p);
};
static_assert(sizeof(GameObject) == 32);
static_assert(offsetof(GameObject, location) == 4);
static_assert(offsetof(GameObject, nameIndex) == 10);
static_assert(offsetof(GameObject, parentID) == 12);
static_assert(offsetof(GameObject, siblingID) == 14);
static_assert(offsetof(GameObject, childID) == 16);
static_assert(offsetof(GameObject, script) == 18);
static_assert(offsetof(GameObject, objectFlags) == 20);
static_assert(offsetof(GameObject, hitPoints) == 22);
static_assert(offsetof(GameObject, charges) == 23);
static_assert(offsetof(GameObject, massCount) == 24);
static_assert(offsetof(GameObject, missileFacing) == 26);
static_assert(offsetof(GameObject, currentTAG) == 27);
static_assert(offsetof(GameObject, sightCtr) == 29);

struct Sector {
    int16_t activationCount;
    StoredID first;

    // One more active region covers the sector; when it is the first, every
    // object lying in it is activated. One fewer: nothing is deactivated.
    void activate();
    void deactivate();
};
static_assert(sizeof(Sector) == 4);
#pragma pack(pop)

// A word of a chain: a sector's first object, a holder's childID or a
// record's siblingID. Actor records lie at odd addresses in their store, so
// the word is reached through its record, never by a pointer to the field.
struct ChainLink {
    enum Kind : uint8_t { sectorFirst, childWord, siblingWord };
    static ChainLink first(Sector* s) { return {s, nullptr, sectorFirst}; }
    static ChainLink child(GameObject* o) { return {nullptr, o, childWord}; }
    static ChainLink sibling(GameObject* o) { return {nullptr, o, siblingWord}; }
    ObjectID get() const {
        return kind == sectorFirst ? sector->first
               : kind == childWord ? record->childID
                                   : record->siblingID;
    }
    void set(ObjectID id) const {
        if (kind == sectorFirst)
            sector->first = id;
        else if (kind == childWord)
            record->childID = id;
        else
            record->siblingID = id;
    }

    Sector* sector;
    GameObject* record;
    Kind kind;
};

class GameWorld : public GameObject {
public:
    int16_t sizeU = 0, sizeV = 0;
    int16_t sectorArraySize = 0;
    RMemHandle sectors = nullptr;
    int16_t mapNum = -1;

    Sector* sectorArray() const { return sectors ? static_cast<Sector*>(*sectors) : nullptr; }
    // The sector at sector coordinates, which the caller keeps inside the array.
    Sector* getSector(int16_t u, int16_t v) const {
        return sectorArray() + static_cast<int32_t>(v) * sectorArraySize + u;
    }
    // The sector a point falls into; points outside the world fall into the
    // border sectors. Null for a world without sectors.
    Sector* sectorOf(const TilePoint& p) const;
};

// The actor record begins with its GameObject; the rest belongs to the actors.
constexpr int32_t kActorRecordSize = 225;

// The stores: base, record count and size in bytes. The actor store is set by
// the actors; the object and world stores by the object state (objectstate.h).
extern GameObject* objectList;
extern int16_t objectCount;
extern int32_t objectListSize;
extern uint8_t* actorList;
extern int16_t actorCount;
extern int32_t actorListSize;
extern GameWorld* worldList;
extern int16_t worldCount;
extern int32_t worldListSize;

// The counts kept with the limbo lists.
extern int16_t objectLimboCount;
extern int16_t actorLimboCount;
extern int16_t importantLimboCount;

inline bool isObject(ObjectID id) {
    return id < static_cast<uint16_t>(objectCount);
}
inline bool isActor(ObjectID id) {
    return id >= ActorBaseID && id < ActorBaseID + static_cast<uint16_t>(actorCount);
}
inline bool isWorld(ObjectID id) {
    return id >= WorldBaseID && id < WorldBaseID + static_cast<uint16_t>(worldCount);
}
// Another name of isWorld's id form, as the object store's interface names
// it.
inline bool isWorldID(ObjectID id) {
    return isWorld(id);
}
inline bool isObjectOrActor(ObjectID id) {
    return isObject(id) || isActor(id);
}
bool isObject(const GameObject* obj);
bool isActor(const GameObject* obj);
bool isWorld(const GameObject* obj);

// The world in which play takes place, and the actor the view follows.
extern GameWorld* currentWorld;
extern ObjectID viewCenterObject;
void setCurrentWorld(ObjectID id);
GameObject* getCenterObject();
void getCenterObjectCoords(TilePoint& out);

template <class Test>
bool GameObject::isContainingWhere(Test test) const {
    for (ObjectID id = childID; id != Nothing;) {
        GameObject* content = objectAddress(id);
        if (test(content))
            return true;
        if (content->childID != Nothing && content->isContainingWhere(test))
            return true;
        id = content->siblingID;
    }
    return false;
}
