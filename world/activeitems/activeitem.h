// Active items: the changeable scenery of a map. A tile group describes a
// block of platform cells in each of its states; an instance places a group
// at a tile position and carries a state, kept in its map's state array. The
// records are the map's TAG list, kept where it was loaded.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objects/store/objects.h"
#include "world/map/tilegeometry.h"

constexpr uint8_t activeTypeGroup = 0;
constexpr uint8_t activeTypeInstance = 1;
constexpr uint16_t activeItemIndexNullID = 0x1FFF;
// An item id holds its map number in three bits.
constexpr int16_t kMostActiveItemMaps = 8;

// Parts of an active item id: map number << 13 | index in the map's list.
constexpr int16_t getIndexNum(ActiveItemID id) {
    return static_cast<int16_t>(id & activeItemIndexNullID);
}
constexpr int16_t getMapNum(ActiveItemID id) {
    return static_cast<int16_t>((id >> 13) & 7);
}
constexpr ActiveItemID makeActiveItemID(int16_t mapNum, int16_t index) {
    return static_cast<ActiveItemID>(mapNum << 13 | (index & activeItemIndexNullID));
}

#pragma pack(push, 1)

struct ActiveItem {
    // Flags of an instance.
    static constexpr uint16_t kKindShift = 13;
    static constexpr uint16_t kScriptLocked = 0x0400;
    static constexpr uint16_t kLocked = 0x0100;
    static constexpr uint16_t kKeyMask = 0x00FF;
    enum Kind : uint8_t { kindPlain = 0, kindToggle = 1, kindDoor = 2, kindTransport = 3 };

    struct InstanceFields {
        uint16_t groupID;  // index of its tile group in the same list
        int16_t u, v;      // tile of the block's first cell
        int16_t z;         // height of the block's cells, in units
        uint16_t stateIndex;
        uint16_t flags;
        uint16_t targetU, targetV;  // a transport's destination tile,
        uint8_t targetZ;            // height / 8
        uint8_t worldNum;           // and map
    };
    struct GroupFields {
        uint16_t firstCell;  // in the map's group cells
        uint8_t numStates;
        uint8_t uSize, vSize;  // extent of the block, in tiles
        uint8_t stateSize;     // cells per state
    };

    // The next item of its instance hash chain, as an index in the same
    // list, -1 for none. The value in the resource is ignored.
    int32_t nextHash;
    uint16_t scriptClassID;      // 0 for none
    uint16_t associationOffset;  // first entry in the map's association list
    uint8_t numAssociations;
    uint8_t itemType;  // activeTypeGroup or activeTypeInstance
    union {
        InstanceFields instance;
        GroupFields group;
    };

    // The record of an item id, null for the null index (or one that names
    // no item).
    static ActiveItem* activeItemAddress(ActiveItemID id);
    ActiveItemID thisID() const;
    int16_t getMapNum() const;
    ObjectID getWorldID() const;
    // An instance's group record.
    ActiveItem* getGroup() const;
    // An instance's state byte, 0 when its map has none for it; setting it
    // changes what the instance's cells show at once.
    uint8_t getState() const;
    void setState(uint8_t state);
    uint8_t kind() const { return static_cast<uint8_t>(instance.flags >> kKindShift); }
    // Where an instance's block starts, in units, in the world of its map.
    Location getInstanceLocation() const;
    // Whether a tile lies in the instance's block grown by `margin` tiles.
    bool inRange(TileCoords tile, int16_t margin) const;
    // Where an object put on the instance goes.
    TilePoint placementPoint(const GameObject* obj) const;
    // Plays the item sound TAG n at the instance: 1 locked, 2 wrong key,
    // 3 right key, 4 opening, 5 closing.
    void playTAGSound(uint8_t n) const;

    // The four events of an instance. Each is offered to the item's script
    // first; what the script leaves to the engine is done by the item's kind.
    bool use(ObjectID enactor);
    bool triggerEnter(ObjectID enactor, ObjectID obj);
    bool triggerLeave(ObjectID enactor, ObjectID obj);
    bool acceptLockToggle(ObjectID enactor, uint8_t keyCode);
};
static_assert(sizeof(ActiveItem) == 28);

// Whether id names an instance (not a tile group) of a loaded map.
bool isInstanceItem(ActiveItemID id);
static_assert(offsetof(ActiveItem, scriptClassID) == 4);
static_assert(offsetof(ActiveItem, associationOffset) == 6);
static_assert(offsetof(ActiveItem, numAssociations) == 8);
static_assert(offsetof(ActiveItem, itemType) == 9);
static_assert(offsetof(ActiveItem, instance) == 10);
static_assert(offsetof(ActiveItem, instance.stateIndex) == 18);
static_assert(offsetof(ActiveItem, instance.flags) == 20);
static_assert(offsetof(ActiveItem, instance.targetU) == 22);
static_assert(offsetof(ActiveItem, instance.worldNum) == 27);
static_assert(offsetof(ActiveItem, group.numStates) == 12);
static_assert(offsetof(ActiveItem, group.stateSize) == 15);

#pragma pack(pop)

// The object flag of a thing standing on a trigger, set and cleared by the
// trigger events.
constexpr uint16_t isOnTrigger = 0x1000;

// The state bytes of one map's instances, indexed by their stateIndex.
struct ActiveItemStates {
    uint8_t* bytes;  // null when the map has none
    int32_t size;
};
// One entry per map while a game is set up; null otherwise.
extern ActiveItemStates* stateArray;

// The state byte of an instance of map `mapNum`; 0 while there is no state
// array.
uint8_t instanceState(int16_t mapNum, const ActiveItem& item);
