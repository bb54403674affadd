// The path finder's grid: the square of 26 by 26 tiles around a walker on up
// to eight platform layers. The search copies the ground it reaches into a
// tile region, a sub-metatile at a time; tests a walker's footprint against
// it through masks computed once per radius; records the cells it reached in
// a sparse cell array; and keeps its open list in a binary heap. The flood
// fills of the site searches share the heap and the direction tables.
#pragma once

#include <cstdint>

#include "world/map/tile.h"
#include "world/map/tilegeometry.h"

constexpr int16_t searchDiameter = 26;

// One step in each of the eight directions: a tile, a quarter tile (4 units)
// and a tile in units.
extern const TilePoint unitDirTable[8];
extern const TilePoint quarterDirTable[8];
extern const TilePoint tileDirTable[8];

// The ground of one platform layer of one tile; no surface tile means nothing
// on that layer.
struct PathTileInfo {
    TileInfo* surfaceTile;
    int16_t surfaceHeight;
};

// The search's copy of the ground: `area` tiles from `origin` (map tile
// coordinates), filled lazily a sub-metatile (4 by 4 tiles) at a time.
class PathTileRegion {
public:
    static constexpr int16_t kArea = 30;
    static constexpr int kFetchedBytes = 16;  // 9 by 9 sub-metatiles at most

    PathTileRegion(int16_t map, TilePoint origin, TilePoint area, PathTileInfo* tileArray);

    // Copies every sub-metatile the rectangle of map tiles touches that is not
    // copied yet.
    void fetchSubMetas(TileCoords start, TileCoords size);
    // The ground under a point (units) for a walker of this height, over the
    // copy: the same rule as the map's own query.
    int16_t tileSlopeHeight(const TilePoint& pos, int16_t height, PathTileInfo*& info,
                            uint8_t& layer) const;
    // The eight layers of a map tile inside the region.
    const PathTileInfo* tileLayers(int16_t u, int16_t v) const;

private:
    void copySubMeta(int16_t su, int16_t sv);

    int16_t mapNum;
    TilePoint origin, area;
    int16_t subMetaCols, subMetaRows;
    PathTileInfo* array;
    uint8_t fetched[kFetchedBytes];
};

// The terrain kinds of one tile's layers in the height band [bottom, top)
// under the quarters of mask m.
int32_t pathTileTerrain(const PathTileInfo* layers, uint16_t mask, int16_t bottom, int16_t top);

// A place the search reached: the direction that reached it (8 a start
// cell), its layer less the previous one's, its height and its cost.
struct PathCell {
    uint8_t direction;
    int8_t platformDelta;
    int16_t height;
    int16_t cost;
};

// The reached cells by layer and grid position, in chunks of 4 by 4 cells
// made as the search reaches them.
class PathArray {
public:
    PathArray() = default;
    PathArray(const PathArray&) = delete;
    PathArray& operator=(const PathArray&) = delete;
    ~PathArray() { reset(); }

    PathCell* getCell(int16_t plat, int16_t uCoord, int16_t vCoord);
    // Null when no chunk could be had.
    PathCell* makeCell(int16_t plat, int16_t uCoord, int16_t vCoord, bool& isNew);
    void deleteCell(int16_t plat, int16_t uCoord, int16_t vCoord);
    void reset();

private:
    struct Chunk {
        uint16_t mask;
        PathCell cells[16];
    };
    static constexpr int kChunks = (searchDiameter + 3) / 4;
    Chunk* chunks[maxPlatforms][kChunks][kChunks] = {};
};

// The quarters of one covered tile, bit 4 * uq + vq, as in a tile's
// sixteenths mask.
struct PathStepMask {
    TilePoint size, offset;
    uint16_t bits[4][4];
};

// The footprint sweep of one walker radius: for each direction, the tiles and
// quarters covered after 1, 2, 3 and 4 quarter steps from a tile centre.
struct PathMask {
    uint8_t radius;
    PathStepMask stepMasks[8][4];
    void compute(uint8_t r);
};

// The widest radius whose sweep fits the 4 x 4 tiles of a step mask.
constexpr uint8_t kWidestMaskRadius = 24;

// The masks of the last eight radii asked for, the most used first. A wider
// radius is given the mask of the widest.
class PathMaskCache {
public:
    PathMask* getMask(uint8_t radius);

private:
    PathMask masks[8];
    PathMask* order[8] = {};
    int16_t count = 0;
};

// The arrival direction of a start cell of the search: it was entered by no
// step.
constexpr uint8_t kStartDirection = 8;

// An entry of the priority queues, keyed on cost.
struct PathQueueItem {
    int16_t height;
    uint8_t u, v;
    uint8_t layer;
    uint8_t direction;
    int16_t cost;
    // Of the cost, what the steps through followers who make way added:
    // it ranks the ways, and is not spent from the search's budget.
    int16_t surcharge = 0;
};

// A binary min-heap of at most N items at positions 1 .. count - 1.
template <int N>
class PriorityQueue {
public:
    void clear() { count = 1; }
    bool insert(const PathQueueItem& item) {
        if (count >= N + 1)
            return false;
        int i = count;
        while (i > 1 && items[i / 2].cost > item.cost) {
            items[i] = items[i / 2];
            i /= 2;
        }
        items[i] = item;
        count++;
        return true;
    }
    bool remove(PathQueueItem& result) {
        if (count <= 1)
            return false;
        result = items[1];
        count--;
        const PathQueueItem last = items[count];
        int i = 1;
        for (;;) {
            int c = 2 * i;
            if (c + 1 < count && items[c + 1].cost < items[c].cost)
                c++;
            if (c >= count || !(items[c].cost < last.cost))
                break;
            items[i] = items[c];
            i = c;
        }
        if (i != count)
            items[i] = last;
        return true;
    }
    bool empty() const { return count <= 1; }

private:
    int16_t count = 1;
    PathQueueItem items[N + 1];
};
