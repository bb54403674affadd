#include "world/view/roofs.h"

#include <algorithm>

#include "world/map/tile.h"

int16_t ripRoofID = 0;

namespace {

// A roof's tile must lie this far above a point to be over it.
constexpr int32_t kRoofClearance = 32;
// The units of a point's footprint before and after it.
constexpr int16_t kFootprintBefore = 4;
constexpr int16_t kFootprintAfter = 3;

// The lowest layer of a metatile whose platform is a roof with a tile in the
// cell lying more than 32 units above z; -1 for none. Its roof goes to `roof`.
int16_t firstRoofLayer(MetaTile* meta, int16_t mapNum, TileCoords cell, TileCoords origin,
                       int16_t z, int16_t& roof) {
    for (int16_t layer = 0; layer < maxPlatforms; layer++) {
        Platform* platform = meta->fetchPlatform(mapNum, layer);
        if (!platform || !(platform->flags & Platform::kDrawable) || platform->roofID() == 0)
            continue;
        int16_t height, flags;
        if (platform->fetchTile(mapNum, cell, origin, height, flags) &&
            height - z > kRoofClearance) {
            roof = static_cast<int16_t>(platform->roofID());
            return layer;
        }
    }
    return -1;
}

// The object's place in its world and that world's map; false when it is in
// no world or the world has no map.
bool worldPlace(GameObject* obj, int16_t& mapNum, TilePoint& loc) {
    bool found;
    const Location place = obj->getWorldLocation(found);
    if (!found)
        return false;
    mapNum = static_cast<GameWorld*>(GameObject::objectAddress(place.context))->mapNum;
    loc = place;
    return mapNum >= 0 && mapNum < worldCount;
}

}  // namespace

int shownPlatforms(MetaTile& meta, int16_t mapNum, uint16_t roofID,
                   Platform* (&list)[maxPlatforms + 1]) {
    int count = 0;
    for (int16_t layer = 0; layer < maxPlatforms; layer++) {
        Platform* platform = meta.fetchPlatform(mapNum, layer);
        if (!platform)
            continue;
        if (roofID != 0 && platform->roofID() == roofID)
            break;
        if (platform->flags & Platform::kDrawable)
            list[count++] = platform;
    }
    list[count] = nullptr;
    return count;
}

int16_t locRoofID(int16_t mapNum, const TilePoint& loc) {
    const TileRegion tiles{{int16_t((loc.u - kFootprintBefore) >> kTileShift),
                            int16_t((loc.v - kFootprintBefore) >> kTileShift), 0},
                           {int16_t(((loc.u + kFootprintAfter) >> kTileShift) + 1),
                            int16_t(((loc.v + kFootprintAfter) >> kTileShift) + 1), 0}};
    MetaTileIterator metas(
        mapNum,
        {{int16_t(tiles.min.u >> kPlatformShift), int16_t(tiles.min.v >> kPlatformShift), 0},
         {int16_t((tiles.max.u + platformWidth - 1) >> kPlatformShift),
          int16_t((tiles.max.v + platformWidth - 1) >> kPlatformShift), 0}});
    int16_t roof = 0, highest = -1;
    TilePoint origin;
    for (MetaTile* meta = metas.first(&origin); meta; meta = metas.next(&origin)) {
        const int16_t endU = std::min<int16_t>(tiles.max.u, origin.u + platformWidth);
        const int16_t endV = std::min<int16_t>(tiles.max.v, origin.v + platformWidth);
        for (int16_t u = std::max(tiles.min.u, origin.u); u < endU; u++) {
            for (int16_t v = std::max(tiles.min.v, origin.v); v < endV; v++) {
                int16_t cellRoof = 0;
                const int16_t layer =
                    firstRoofLayer(meta, mapNum, {int16_t(u - origin.u), int16_t(v - origin.v)},
                                   {origin.u, origin.v}, loc.z, cellRoof);
                if (layer < 0)
                    return 0;
                if (layer > highest) {
                    highest = layer;
                    roof = cellRoof;
                }
            }
        }
    }
    return roof;
}

int16_t objRoofID(GameObject* obj) {
    int16_t mapNum;
    TilePoint loc;
    return worldPlace(obj, mapNum, loc) ? locRoofID(mapNum, loc) : 0;
}

bool objRoofRipped(GameObject* obj) {
    int16_t mapNum;
    TilePoint loc;
    return worldPlace(obj, mapNum, loc) && locRoofID(mapNum, loc) == ripRoofID;
}

bool underSameRoof(GameObject* obj1, GameObject* obj2) {
    return objRoofID(obj1) == objRoofID(obj2);
}
