// The maps of the world: loading their records and the terrain banks at the
// start, the metatile at a place, the instance hash of each map and the tile
// descriptions with the cycle redirect.
#include <algorithm>

#include "core/errors/errors.h"
#include "core/resources/resources.h"
#include "world/map/platformcache.h"
#include "world/map/tile.h"
#include "world/map/tilebanks.h"
#include "world/map/tilecycles.h"
#include "world/map/tileresources.h"
#include "world/neighbours/screens.h"
#include "world/view/riptables.h"

MapInfo* mapList = nullptr;

namespace {

constexpr int32_t kTileInfoOffset = 4;  // the bank's header, not read
constexpr int32_t kMapHeaderSize = 4;   // mapSize and the edge mode
// Map numbers live in the top byte of a resource id.
constexpr int16_t kMostMaps = 255;

struct TerrainBank {
    uint8_t* data;  // null when the bank is missing
    int32_t tileCount;
};
TerrainBank terrainBanks[kTileBankCount];
// The records of mapList, loaded or not.
int16_t mapListSize = 0;

void loadTerrainBanks() {
    for (int16_t bank = 0; bank < kTileBankCount; bank++) {
        const RES_ID id = tileResId('T', 'E', 'R', bank);
        const int32_t size = tileResourceSize(id);
        if (size <= 0)
            continue;
        terrainBanks[bank].data =
            static_cast<uint8_t*>(readResourcePtr(tileRes, id, "tile terrain bank"));
        terrainBanks[bank].tileCount =
            std::max(0, size - kTileInfoOffset) / static_cast<int32_t>(sizeof(TileInfo));
    }
}

// The description of a tile without the cycle redirect; null for tile 0, a
// missing bank or an index beyond the bank.
TileInfo* bankTile(uint16_t tileID) {
    if (tileID == 0)
        return nullptr;
    const TerrainBank& bank = terrainBanks[tileBank(tileID)];
    const int16_t index = tileIndex(tileID);
    if (!bank.data || index >= bank.tileCount)
        return nullptr;
    return reinterpret_cast<TileInfo*>(bank.data + kTileInfoOffset + sizeof(TileInfo) * index);
}

int16_t countMaps() {
    int16_t count = 0;
    while (count < kMostMaps && tileResourceSize(tileResId('M', 'A', 'P', count)) > 0)
        count++;
    return count;
}

void loadMapGrid(MapInfo& map, int16_t mapNum) {
    int32_t size;
    map.map =
        loadTileHandle(tileResId('M', 'A', 'P', mapNum), "world map", "Unable to load map", size);
    if (size < kMapHeaderSize)
        throw EngineError("Unable to load map");
    map.mapSize = static_cast<int16_t*>(*map.map)[0];
    const int64_t cells = int64_t(map.mapSize) * map.mapSize;
    if (map.mapSize <= 0 || kMapHeaderSize + 2 * cells > size)
        throw EngineError("Unable to load map");
    map.mapHeight = int32_t(map.mapSize) << 8;
}

// Stack entries with the cache flag belong to the cache alone.
void loadMetaTiles(MapInfo& map, int16_t mapNum) {
    int32_t size;
    map.metaList = loadTileHandle(tileResId('M', 'E', 'T', mapNum), "meta tile list",
                                  "Unable to load meta tile list", size);
    const int32_t count = size / static_cast<int32_t>(sizeof(MetaTile));
    if (count > INT16_MAX)
        throw EngineError("Unable to load meta tile list");
    map.metaCount = static_cast<int16_t>(count);
    for (int16_t i = 0; i < map.metaCount; i++)
        for (uint16_t entry : map.metaTiles()[i].stack)
            if ((entry & cacheFlag) && entry != kEmptyLayer)
                throw EngineError("Unable to load meta tile list");
}

// An instance must name a tile group of its list, or none; ids hold only
// maps 0 to 7 and indexes below the null index.
void checkActiveItems(const MapInfo& map, int16_t mapNum) {
    bool sound = mapNum < kMostActiveItemMaps;
    for (int16_t i = 0; sound && i < map.activeCount; i++) {
        const ActiveItem& item = map.activeItemList[i];
        if (item.itemType != activeTypeInstance || item.instance.groupID == activeItemIndexNullID)
            continue;
        sound = item.instance.groupID < map.activeCount &&
                map.activeItemList[item.instance.groupID].itemType == activeTypeGroup;
    }
    if (!sound)
        throw EngineError("Unable to load active item list");
}

void loadActiveItems(MapInfo& map, int16_t mapNum) {
    int32_t size;
    const RES_ID tgd = tileResId('T', 'G', 'D', mapNum);
    if (tileResourceSize(tgd) > 0) {
        map.activeItemData =
            loadTileHandle(tgd, "active item data", "Unable to load active item data", size);
        map.groupCellCount = size / static_cast<int32_t>(sizeof(TileRef));
    }
    const RES_ID asc = tileResId('A', 'S', 'C', mapNum);
    if (tileResourceSize(asc) > 0) {
        map.assocList =
            loadTileHandle(asc, "association list", "Unable to load association list", size);
        map.assocCount = size / 2;
    }
    const RES_ID tag = tileResId('T', 'A', 'G', mapNum);
    if (tileResourceSize(tag) > 0) {
        map.activeItemList = static_cast<ActiveItem*>(
            loadTileBlock(tag, "active item list", "Unable to load active item list", size));
        const int32_t count = size / static_cast<int32_t>(sizeof(ActiveItem));
        if (count > activeItemIndexNullID)
            throw EngineError("Unable to load active item list");
        map.activeCount = static_cast<int16_t>(count);
        checkActiveItems(map, mapNum);
    }
}

void loadMap(MapInfo& map, int16_t mapNum) {
    map.worldID = static_cast<ObjectID>(WorldBaseID + mapNum);
    loadMapGrid(map, mapNum);
    loadMetaTiles(map, mapNum);
    loadActiveItems(map, mapNum);
    map.ripTableIDList = RMemAllocHandle(std::max<size_t>(1, size_t(map.metaCount) * 2), nullptr,
                                         "rip table ID list");
    if (!map.ripTableIDList)
        throw EngineError("Unable to allocate rip table ID list");
    std::fill_n(static_cast<int16_t*>(*map.ripTableIDList), map.metaCount, int16_t(-1));
    map.buildInstanceHash();
}

uint32_t instanceHash(const TilePoint& key, int16_t group) {
    const uint32_t sum = uint32_t((key.u + key.z) * 16 + key.v + group * 4);
    return sum % kInstanceHashSize;
}

}  // namespace

// A failure undoes what was loaded, as every tower step does.
void initMaps() {
    try {
        loadTerrainBanks();
        const int16_t count = countMaps();
        if (count > 0) {
            mapList = static_cast<MapInfo*>(
                RMemAllocPtrClear(sizeof(MapInfo) * size_t(count), nullptr, "map data array"));
            if (!mapList)
                throw EngineError("Unable to allocate map data array");
            mapListSize = count;
        }
        for (worldCount = 0; worldCount < count; worldCount++)
            loadMap(mapList[worldCount], worldCount);
    } catch (...) {
        cleanupMaps();
        throw;
    }
    initPlatformCache();
    initRipTables();
    initMapMarkers();
}

// The tile group closes after this step: no image bank may stay locked on it.
void cleanupMaps() {
    cleanupMapMarkers();
    purgeTileBanks();
    for (int16_t i = 0; i < mapListSize; i++) {
        MapInfo& map = mapList[i];
        releaseTileHandle(map.map);
        releaseTileHandle(map.metaList);
        releaseTileHandle(map.activeItemData);
        releaseTileHandle(map.assocList);
        RMemFreePtr(map.activeItemList);
        RMemFreeHandle(map.ripTableIDList);
    }
    RMemFreePtr(mapList);
    mapList = nullptr;
    mapListSize = 0;
    worldCount = 0;
    for (TerrainBank& bank : terrainBanks) {
        RMemFreePtr(bank.data);
        bank = {};
    }
}

uint16_t* MapInfo::mapCells() const {
    return static_cast<uint16_t*>(*map) + kMapHeaderSize / 2;
}

int16_t MapInfo::edgeMode() const {
    return static_cast<int16_t*>(*map)[1];
}

MetaTile* MapInfo::lookupMeta(TileCoords coords) {
    int16_t mtile = 1;
    if (uint16_t(coords.u) < uint16_t(mapSize) && uint16_t(coords.v) < uint16_t(mapSize))
        mtile = cellMetaTile(mapCells()[coords.u * mapSize + coords.v]);
    VERIFY_TEXT(mtile < metaCount, "mtile < metaCount");
    VERIFY_TEXT(mtile >= 0, "mtile >= 0");
    return &metaTiles()[mtile];
}

void MapInfo::buildInstanceHash() {
    std::fill(std::begin(instHash), std::end(instHash), nullptr);
    for (int16_t i = 0; i < activeCount; i++) {
        ActiveItem& item = activeItemList[i];
        if (item.itemType != activeTypeInstance)
            continue;
        const TilePoint key{item.instance.u, item.instance.v, item.instance.z};
        ActiveItem*& head = instHash[instanceHash(key, int16_t(item.instance.groupID))];
        item.nextHash = head ? int32_t(head - activeItemList) : -1;
        head = &item;
    }
}

ActiveItem* MapInfo::findInstance(const TilePoint& key, int16_t group) {
    for (ActiveItem* item = instHash[instanceHash(key, group)]; item;
         item = item->nextHash >= 0 ? &activeItemList[item->nextHash] : nullptr) {
        if (item->instance.u == key.u && item->instance.v == key.v && item->instance.z == key.z &&
            item->instance.groupID == uint16_t(group))
            return item;
    }
    return nullptr;
}

namespace {

// The description of the tile that `tileID` shows, after the cycle redirect,
// and that tile's id through `shownID`.
TileInfo* shownTile(uint16_t tileID, uint16_t& shownID) {
    TileInfo* info = bankTile(tileID);
    shownID = tileID;
    if (info && info->cycleNum > 0 && cycleFrameTile(info->cycleNum, shownID))
        return bankTile(shownID);
    return info;
}

}  // namespace

TileInfo* tileAddress(uint16_t tileID) {
    uint16_t shownID;
    return shownTile(tileID, shownID);
}

// The image lies in the bank of the tile shown, which a cycle may take to
// another bank.
TileInfo* tileAddressAndImage(uint16_t tileID, TileImage* image) {
    uint16_t shownID;
    TileInfo* info = shownTile(tileID, shownID);
    *image = info ? tileBankImage(tileBank(shownID), *info) : TileImage{};
    return info;
}

MetaTile* metaTileAddress(MetaTileID id) {
    if (id.map < 0 || id.index < 0)
        return nullptr;
    return &mapList[id.map].metaTiles()[id.index];
}

MetaTileID MetaTile::thisID(int16_t mapNum) const {
    return {mapNum, static_cast<int16_t>(this - mapList[mapNum].metaTiles())};
}
