// The lookups of active items: their ids, maps and worlds, their groups and
// states, and the places they stand.
#include <algorithm>

#include "core/errors/errors.h"
#include "objects/prototypes/protos.h"
#include "script/neighbours/world.h"
#include "world/map/tile.h"

ActiveItem* ActiveItem::activeItemAddress(ActiveItemID id) {
    // Id 0x2005 gives map 1, index 5. Thirteen bits cannot make a negative index, so the tests
    // below need no lower bound.
    const int16_t index = getIndexNum(id), mapNum = ::getMapNum(id);
    if (index == activeItemIndexNullID || !mapList || mapNum >= worldCount)
        return nullptr;
    const MapInfo& map = mapList[mapNum];
    return index < map.activeCount ? &map.activeItemList[index] : nullptr;
}

bool isInstanceItem(ActiveItemID id) {
    const ActiveItem* item = ActiveItem::activeItemAddress(id);
    return item && item->itemType == activeTypeInstance;
}

// The record as scripts address it; empty for an id that names no item.
ScriptSpan activeItemSpan(uint16_t id) {
    ActiveItem* item = ActiveItem::activeItemAddress(id);
    return item ? ScriptSpan{reinterpret_cast<uint8_t*>(item), sizeof(ActiveItem)}
                : ScriptSpan{nullptr, 0};
}

// A record does not store its map: the list whose address range holds it tells. A copy taken out
// of its list therefore fails the check, as does everything built on this, such as thisID and
// getState.
int16_t ActiveItem::getMapNum() const {
    int16_t mapNum = 0;
    while (mapNum < worldCount &&
           (this < mapList[mapNum].activeItemList ||
            this >= mapList[mapNum].activeItemList + mapList[mapNum].activeCount))
        mapNum++;
    VERIFY(mapNum < worldCount);
    return mapNum;
}

ActiveItemID ActiveItem::thisID() const {
    const int16_t mapNum = getMapNum();
    // The distance from the start of the list is the index, which makes this the reverse of
    // activeItemAddress.
    return makeActiveItemID(mapNum, static_cast<int16_t>(this - mapList[mapNum].activeItemList));
}

ObjectID ActiveItem::getWorldID() const {
    const int16_t mn = getMapNum();
    // Stricter than the ids, which have room for eight maps: an item of map 3 or above fails here.
    VERIFY_TEXT(mn >= 0 && mn < 3, "mn>=0 && mn <3");
    return mapList[mn].worldID;
}

ActiveItem* ActiveItem::getGroup() const {
    VERIFY_TEXT(itemType == activeTypeInstance, "itemType == activeTypeInstance");
    // groupID is an index within the instance's own map. The result is null when it lies outside
    // the list, so callers test it.
    return activeItemAddress(makeActiveItemID(getMapNum(), static_cast<int16_t>(instance.groupID)));
}

uint8_t instanceState(int16_t mapNum, const ActiveItem& item) {
    if (!stateArray)
        return 0;
    const ActiveItemStates& states = stateArray[mapNum];
    // The range test also keeps a map of size 0 from reading its null bytes.
    return item.instance.stateIndex < states.size ? states.bytes[item.instance.stateIndex] : 0;
}

uint8_t ActiveItem::getState() const {
    return instanceState(getMapNum(), *this);
}

void ActiveItem::setState(uint8_t state) {
    if (!stateArray)
        return;
    const ActiveItemStates& states = stateArray[getMapNum()];
    // A write outside the array is dropped, matching the 0 that getState returns there.
    if (instance.stateIndex < states.size)
        states.bytes[instance.stateIndex] = state;
}

Location ActiveItem::getInstanceLocation() const {
    // Tile coordinates are shifted into units; z is in units already.
    return {{int16_t(instance.u << kTileShift), int16_t(instance.v << kTileShift), instance.z},
            mapList[getMapNum()].worldID};
}

bool ActiveItem::inRange(TileCoords tile, int16_t margin) const {
    const ActiveItem* g = getGroup();
    if (!g)
        return false;
    // The far edges are exclusive. With u 10, uSize 2 and margin 1, tiles 9 to 12 are in range.
    return tile.u >= instance.u - margin && tile.v >= instance.v - margin &&
           tile.u < instance.u + g->group.uSize + margin &&
           tile.v < instance.v + g->group.vSize + margin;
}

namespace {

// Into [low, high]; low wins should the data make high the smaller.
int16_t clampTo(int16_t value, int16_t low, int16_t high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

TilePoint ActiveItem::placementPoint(const GameObject* obj) const {
    VERIFY_TEXT(itemType == activeTypeInstance, "TAI->itemType == activeTypeInstance");
    const ActiveItem* g = getGroup();
    const int16_t uSize = g ? g->group.uSize : 0, vSize = g ? g->group.vSize : 0;
    const ProtoObj* proto = obj->proto();
    // The limits lie one unit outside the block on each side, so an object over the block keeps
    // its u and v while one farther off is brought to the nearest edge. Without a group the extent
    // counts as 0. Half the object's height is added to z, or nothing when it has no prototype.
    return {clampTo(obj->location.u, int16_t((instance.u << kTileShift) - 1),
                    int16_t((instance.u + uSize) << kTileShift)),
            clampTo(obj->location.v, int16_t((instance.v << kTileShift) - 1),
                    int16_t((instance.v + vSize) << kTileShift)),
            int16_t(instance.z + (proto ? proto->height : 0) / 2)};
}
