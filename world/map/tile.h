// The map data of the world: tiles and their descriptions, metatiles that
// stack up to eight platforms, platforms of 8 by 8 tile cells, the maps that
// lay metatiles out in a square, and the walks over them. The records that
// the tile resources hold keep their file layout in memory; the formats are
// in docs/world-resources.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/memory/rmem.h"
#include "objects/store/objects.h"
#include "world/activeitems/activeitem.h"
#include "world/map/tilegeometry.h"

constexpr int16_t maxPlatforms = 8;       // layers of a metatile
constexpr int16_t platformWidth = 8;      // cells of a platform in u and in v
constexpr int kPlatformShift = 3;         // tiles to metatiles
constexpr uint16_t cacheFlag = 0x8000;    // a stack entry naming a cache entry
constexpr uint16_t kEmptyLayer = 0xFFFF;  // a stack entry with no platform
constexpr int16_t platformCacheSize = 256;
constexpr int16_t kTileBankCount = 64;
constexpr int kInstanceHashSize = 513;

// Tile ids: the bank in the top six bits, the index in the bank below; 0 is
// no tile.
constexpr int16_t tileBank(uint16_t tileID) {
    return static_cast<int16_t>(tileID >> 10);
}
constexpr int16_t tileIndex(uint16_t tileID) {
    return static_cast<int16_t>(tileID & 0x3FF);
}

#pragma pack(push, 1)

// A platform cell. With flags bit 0 clear `tile` is a tile id; with it set the
// cell belongs to an instance of a tile group: `tile` is the group's index in
// the map's active item list and flags bits 1..3 and 4..6 are the cell's u
// and v offsets inside the group's block. Other flag bits belong to the
// terrain.
struct TileRef {
    uint16_t tile;
    uint8_t flags;
    uint8_t height;  // surface height in steps of 8 units

    static constexpr uint8_t kInstanceCell = 0x01;
    // An instance's cell that triggers its events when stood on.
    static constexpr uint8_t kTriggerCell = 0x08;
    bool isInstance() const { return (flags & kInstanceCell) != 0; }
    int16_t groupU() const { return (flags >> 1) & 7; }
    int16_t groupV() const { return (flags >> 4) & 7; }
};
static_assert(sizeof(TileRef) == 4);
static_assert(offsetof(TileRef, flags) == 2);
static_assert(offsetof(TileRef, height) == 3);

// The description of one tile, kept in its terrain bank.
struct TileInfo {
    int32_t offset;         // of the tile's image in its image bank
    uint8_t terrainHeight;  //
    uint8_t imageHeight;    // rows of the image; 0 draws nothing
    uint16_t terrainMask;   // bit su * 4 + sv: the sixteenth has kind A, else kind B
    uint8_t terrainA;       // terrain kinds, as bit numbers of a terrain mask
    uint8_t terrainB;
    uint8_t extra10[8];
    uint8_t maskRule;  // how the tile is drawn again in front of a sprite, 0..14
    uint8_t extra19;
    uint8_t cornerHeight[4];  // corners (0,0), (16,0), (16,16), (0,16)
    uint8_t cycleNum;         // 1-based tile cycle that animates the tile, 0 none
    uint8_t extra25[3];

    uint32_t combinedTerrain() const { return 1u << (terrainA & 31) | 1u << (terrainB & 31); }
};
static_assert(sizeof(TileInfo) == 28);
static_assert(offsetof(TileInfo, terrainHeight) == 4);
static_assert(offsetof(TileInfo, imageHeight) == 5);
static_assert(offsetof(TileInfo, terrainMask) == 6);
static_assert(offsetof(TileInfo, terrainA) == 8);
static_assert(offsetof(TileInfo, terrainB) == 9);
static_assert(offsetof(TileInfo, maskRule) == 18);
static_assert(offsetof(TileInfo, cornerHeight) == 20);
static_assert(offsetof(TileInfo, cycleNum) == 24);

// A tile's picture is a diamond this many pixels wide and half as high.
constexpr int kTileWidth = 64;

// A tile's picture as it lies in its image bank: from its first byte to the
// end of the bank, so that its drawing knows where the bank ends. Empty when
// there is no picture to be had.
using TileImage = std::span<const uint8_t>;

struct TileSurface;
struct RipTable;

// One layer of a metatile: 8 by 8 cells, row u of cell (u, v) first.
struct Platform {
    int16_t height;        // in steps of 8 units
    int16_t highestPixel;  // the map view's own, in its cached copy
    uint16_t flags;        // bit 15 drawn and part of the terrain, bits 0..11 roof id
    TileRef tiles[platformWidth][platformWidth];

    static constexpr uint16_t kDrawable = 0x8000;
    uint16_t roofID() const { return flags & 0xFFF; }

    // The tile that cell `cell` shows, after the instance substitution and the
    // cycle redirect, or null for none (no tile, a missing bank). `origin` is
    // the metatile's first tile. The out values are written only with a tile;
    // `fetchTileRecord` reports its instance, or null, on every call.
    TileInfo* fetchTile(int16_t mapNum, TileCoords cell, TileCoords origin, int16_t& height,
                        int16_t& flags);
    TileInfo* fetchTileRecord(int16_t mapNum, TileCoords cell, TileCoords origin,
                              TileSurface& surface);
    // The same, also making sure the tile's image is at hand.
    TileInfo* fetchTileImage(int16_t mapNum, TileCoords cell, TileCoords origin, TileImage& image,
                             int16_t& height, int16_t& flags);
    TileInfo* fetchTileRecordImage(int16_t mapNum, TileCoords cell, TileCoords origin,
                                   TileImage& image, TileSurface& surface);
};
static_assert(sizeof(Platform) == 262);
static_assert(offsetof(Platform, flags) == 4);
static_assert(offsetof(Platform, tiles) == 6);

// A metatile of a map and no metatile.
struct MetaTileID {
    int16_t map;
    int16_t index;
    bool operator==(const MetaTileID&) const = default;
};
constexpr MetaTileID NoMetaTile = {-1, -1};

// A column of up to eight platforms. While a layer's platform sits in the
// platform cache its `stack` entry names the cache entry (`cacheFlag` or'ed
// with the entry's index) instead of the platform's number.
struct MetaTile {
    uint8_t extra0[10];
    uint16_t stack[maxPlatforms];  // platform number of each layer, 0xFFFF none
    uint8_t ambientSound;          // ambient sound kind, 0 none
    uint8_t extra27[3];

    // The layer's platform through the platform cache, null for an empty
    // layer. The metatile must be one of map `mapNum`'s. The platform stays
    // valid until 256 other platforms have been read.
    Platform* fetchPlatform(int16_t mapNum, int16_t layer);
    MetaTileID thisID(int16_t mapNum) const;
    uint8_t ambientSoundID() const { return ambientSound; }
    // The rip table of the metatile while it holds one for the roof left out
    // now, else null; and its entry of the map's rip table slots (-1 none).
    RipTable* ripTable(int16_t mapNum);
    int16_t& ripTableIDRef(int16_t mapNum);
};
static_assert(sizeof(MetaTile) == 30);
static_assert(offsetof(MetaTile, stack) == 10);
static_assert(offsetof(MetaTile, ambientSound) == 26);

#pragma pack(pop)

// What a tile query reports: the tile, the instance that substituted the
// cell (or null), the cell finally used and its surface height in units.
struct TileSurface {
    TileInfo* info;
    ActiveItem* instance;
    TileRef ref;
    int32_t height;
};

// A map cell (`MapInfo::mapCells`): bits 0..14 the number of its metatile,
// bit 15 set once the auto map has seen it.
constexpr uint16_t kCellSeen = 0x8000;
inline int16_t cellMetaTile(uint16_t cell) {
    return int16_t(cell & ~kCellSeen);
}

// One map. Its data stay loaded from the start until the end of the run.
struct MapInfo {
    ObjectID worldID;                         // 0xF000 plus the map number
    RMemHandle map;                           // mapSize, edge mode, mapSize² cells
    RMemHandle metaList;                      // MetaTile[metaCount]
    RMemHandle activeItemData;                // TileRef cells of the tile groups; may be null
    ActiveItem* activeItemList;               // activeCount records; may be null
    RMemHandle assocList;                     // uint16 association values; may be null
    RMemHandle ripTableIDList;                // int16 per metatile, -1 none
    ActiveItem* instHash[kInstanceHashSize];  // heads of the instance chains
    int16_t metaCount;
    int16_t activeCount;
    int16_t mapSize;
    int32_t mapHeight;       // mapSize << 8, the height of the map's picture
    int32_t groupCellCount;  // TileRef cells in activeItemData
    int32_t assocCount;      // values in assocList

    // The cells of the map, mapSize by mapSize, the cell of metatile (u, v)
    // being u * mapSize + v.
    uint16_t* mapCells() const;
    int16_t edgeMode() const;
    MetaTile* metaTiles() const { return static_cast<MetaTile*>(*metaList); }
    TileRef* groupCells() const {
        return activeItemData ? static_cast<TileRef*>(*activeItemData) : nullptr;
    }

    // The metatile at metatile coordinates; outside the map metatile 1.
    MetaTile* lookupMeta(TileCoords coords);
    // The instance of `group` whose block starts at key's u and v with its
    // cells at key's z, or null.
    ActiveItem* findInstance(const TilePoint& key, int16_t group);
    void buildInstanceHash();
};

// One record per map, from the start to the end of the run; `worldCount` of
// the object store is the count of maps.
extern MapInfo* mapList;

// The map of the current world; -1 while there is no current world or it has
// no map.
inline int16_t currentWorldMap() {
    const bool mapped =
        currentWorld && currentWorld->mapNum >= 0 && currentWorld->mapNum < worldCount;
    return mapped ? currentWorld->mapNum : int16_t(-1);
}

// Tower step: the terrain banks, the maps, the platform cache and the rip
// tables; its term.
void initMaps();
void cleanupMaps();

// The description of a tile after the cycle redirect, or null for tile 0 or a
// bank that is not loaded. No image is loaded.
TileInfo* tileAddress(uint16_t tileID);
// The same, and the image of the tile shown through `image`, its bank
// fetched from the tile image banks; empty when there is no tile or its
// offset lies outside the bank.
TileInfo* tileAddressAndImage(uint16_t tileID, TileImage* image);

MetaTile* metaTileAddress(MetaTileID id);

// Walks the metatiles of a rectangle of metatile coordinates (max exclusive),
// u outer and v inner; outside the map each is metatile 1. The origin
// reported is the metatile's first tile.
class MetaTileIterator {
public:
    MetaTileIterator(int16_t map, const TileRegion& reg) : region(reg), mapNum(map) {}
    MetaTile* first(TilePoint* origin = nullptr);
    MetaTile* next(TilePoint* origin = nullptr);

private:
    bool iterate();

    TilePoint mCoords{};
    TileRegion region;
    int16_t mapNum;
};

// Walks every tile of every platform layer inside a rectangle of tile
// coordinates (max exclusive): metatile by metatile, layer 0 to 7 of each,
// u outer and v inner inside a layer. Cells without a tile are skipped. The
// position reported is the tile's, in tiles.
class TileIterator {
public:
    TileIterator(int16_t mapNum, const TileRegion& reg);
    TileInfo* first(TilePoint& loc, TileSurface* surface = nullptr);
    TileInfo* next(TilePoint& loc, TileSurface* surface = nullptr);

private:
    bool iterate();
    bool iterateMeta();
    void clipToMetaTile();
    TileInfo* query(TilePoint& loc, TileSurface* surface);

    MetaTileIterator metaIter;
    MetaTile* metaTile = nullptr;
    int16_t platIndex = 0;
    Platform* platform = nullptr;
    TilePoint tCoords{};
    TilePoint origin{};
    TileRegion region;
    TileRegion tileReg{};
    int16_t mapNum;
};
