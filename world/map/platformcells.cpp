// The tile that a platform cell shows. A cell of an instance shows the cell
// of its tile group for the instance's current state, raised by that cell's
// height; a cell whose instance cannot be found shows its own tile.
#include "world/map/tile.h"

namespace {

// The instance that substitutes `ref` (at `cell` of the metatile whose first
// tile is `origin`), with `ref` and `height` turned into the group's cell; null
// and both left alone when there is none. Group cells beyond the map's group
// data count as no instance.
ActiveItem* substitute(int16_t mapNum, TileRef& ref, int32_t& height, TileCoords cell,
                       TileCoords origin) {
    MapInfo& map = mapList[mapNum];
    const int16_t g = static_cast<int16_t>(ref.tile & activeItemIndexNullID);
    if (g >= map.activeCount || map.activeItemList[g].itemType != activeTypeGroup)
        return nullptr;
    const ActiveItem& group = map.activeItemList[g];
    const int16_t du = ref.groupU(), dv = ref.groupV();
    const TilePoint key{int16_t(origin.u + cell.u - du), int16_t(origin.v + cell.v - dv),
                        int16_t(height)};
    ActiveItem* instance = map.findInstance(key, static_cast<int16_t>(ref.tile));
    if (!instance)
        return nullptr;
    const int32_t cellNum = instanceState(mapNum, *instance) * group.group.stateSize +
                            group.group.firstCell + du * group.group.vSize + dv;
    if (cellNum >= map.groupCellCount)
        return nullptr;
    ref = map.groupCells()[cellNum];
    height += ref.height * 8;
    return instance;
}

// The cell finally used, its height and the instance.
ActiveItem* lookupCell(const Platform& platform, int16_t mapNum, TileCoords cell, TileCoords origin,
                       TileRef& ref, int32_t& height) {
    ref = platform.tiles[cell.u][cell.v];
    height = ref.height * 8;
    return ref.isInstance() ? substitute(mapNum, ref, height, cell, origin) : nullptr;
}

// The two reports of a cell: its height and flags, or the whole surface.
void report(TileInfo* info, const TileRef& ref, int32_t height, int16_t& heightOut,
            int16_t& flags) {
    if (info) {
        heightOut = static_cast<int16_t>(height);
        flags = ref.flags;
    }
}

void report(TileInfo* info, const TileRef& ref, int32_t height, TileSurface& surface) {
    if (info) {
        surface.info = info;
        surface.ref = ref;
        surface.height = height;
    }
}

// The tile with its image; the image is written only with a tile.
TileInfo* tileWithImage(uint16_t tileID, TileImage& image) {
    TileImage found;
    TileInfo* info = tileAddressAndImage(tileID, &found);
    if (info)
        image = found;
    return info;
}

}  // namespace

TileInfo* Platform::fetchTile(int16_t mapNum, TileCoords cell, TileCoords origin, int16_t& height,
                              int16_t& flags) {
    TileRef ref;
    int32_t surface;
    lookupCell(*this, mapNum, cell, origin, ref, surface);
    TileInfo* info = tileAddress(ref.tile);
    report(info, ref, surface, height, flags);
    return info;
}

TileInfo* Platform::fetchTileRecord(int16_t mapNum, TileCoords cell, TileCoords origin,
                                    TileSurface& surface) {
    TileRef ref;
    int32_t height;
    surface.instance = lookupCell(*this, mapNum, cell, origin, ref, height);
    TileInfo* info = tileAddress(ref.tile);
    report(info, ref, height, surface);
    return info;
}

TileInfo* Platform::fetchTileImage(int16_t mapNum, TileCoords cell, TileCoords origin,
                                   TileImage& image, int16_t& height, int16_t& flags) {
    TileRef ref;
    int32_t surface;
    lookupCell(*this, mapNum, cell, origin, ref, surface);
    TileInfo* info = tileWithImage(ref.tile, image);
    report(info, ref, surface, height, flags);
    return info;
}

TileInfo* Platform::fetchTileRecordImage(int16_t mapNum, TileCoords cell, TileCoords origin,
                                         TileImage& image, TileSurface& surface) {
    TileRef ref;
    int32_t height;
    surface.instance = lookupCell(*this, mapNum, cell, origin, ref, height);
    TileInfo* info = tileWithImage(ref.tile, image);
    report(info, ref, height, surface);
    return info;
}
