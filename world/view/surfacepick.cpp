// Surface picking in the picture's own geometry: a tile is a diamond 64
// pixels wide and 32 high, a unit of height one pixel row. The pick walks
// the tiles under a view point from the farthest one that can show there
// toward the viewer, and the nearest tile whose picture is opaque at the
// point wins.
#include "world/view/surfacepick.h"

#include <algorithm>
#include <cstdlib>

#include "core/errors/errors.h"
#include "world/map/terrain.h"
#include "world/view/mapview.h"
#include "world/view/roofs.h"
#include "world/view/tiledraw.h"

#undef VERIFY_MODULE
#define VERIFY_MODULE "tile"

namespace {

constexpr int kSixteenths = 4;  // sixteenths of a tile along u and v

struct Layer {
    TileInfo* info;
    TileImage image;
    TileSurface surface;
};

int32_t pictureHeight() {
    return mapList[currentMapNum].mapHeight;
}

bool solidAt(const TileInfo& info, int su, int sv) {
    const bool kindA = info.terrainMask & (1u << (su * kSixteenths + sv));
    return terrainKindBit(kindA ? info.terrainA : info.terrainB) & terrainSolid;
}

// Picture y of the near corner of tile (u, v) at height 0, and its centre
// column, in the map's picture.
int32_t tileBaseY(int32_t u, int32_t v) {
    return pictureHeight() - kTileUnits * (u + v);
}
int32_t tileCentreX(int32_t u, int32_t v) {
    return pictureHeight() + kHalfTile * (u - v);
}

}  // namespace

// Rows are parsed run by run up to the one asked for; a run that overruns
// its row or the bank ends the picture there.
bool isTilePixelOpaque(int16_t x, int16_t y, int16_t rows, TileImage picture) {
    const int row = rows - y, column = x + kHalfTile;
    if (row < 0 || row >= rows || column < 0 || column >= kTileWidth)
        return false;
    const uint8_t* bytes = picture.data();
    const uint8_t* const end = bytes + picture.size();
    for (int r = 0; r <= row; r++) {
        for (int at = 0;;) {
            if (bytes == end)
                return false;
            at += *bytes++;
            if (at > kTileWidth)
                return false;
            if (r == row && column < at)
                return false;
            if (at >= kTileWidth)
                break;
            if (bytes == end)
                return false;
            const int count = *bytes++;
            if (count > end - bytes || at + count > kTileWidth)
                return false;
            if (r == row && column < at + count)
                return true;
            bytes += count;
            at += count;
        }
    }
    return false;
}

bool isVerticalSurface(int16_t mapNum, TileCoords tile, const TilePoint& test, SurfaceType type) {
    VERIFY_TEXT(type == surfaceVertU || type == surfaceVertV,
                "surfaceType == surfaceVertU || surfaceType == surfaceVertV");
    uint16_t row;
    TilePoint neighbour{tile.u, tile.v, 0};
    if (type == surfaceVertU) {
        VERIFY_TEXT(test.u == 0, "testCoords.u == 0");
        neighbour.u--;
        row = uint16_t(1u << (3 * kSixteenths + (test.v >> 2)));
    } else {
        VERIFY_TEXT(test.v == 0, "testCoords.v == 0");
        neighbour.v--;
        row = uint16_t(1u << ((test.u >> 2) * kSixteenths + 3));
    }
    return tileTerrain(mapNum, neighbour, row, test.z, int16_t(test.z + 1)) & terrainSolid;
}

// Ground: the view line is followed down the tile's diagonal from where it
// enters the top diamond, 2 units of height a step, until it meets the
// ground. Solid tiles are followed the same way through their sixteenths:
// the first solid one whose top lies above the line is met on the face the
// line entered (a plane of constant u or of constant v), or on its top when
// the line passes less than 8 above it.
SurfaceType tileSurfacePoint(const TileInfo& info, Point32 offset, int16_t cellHeight,
                             TileCoords tile, TilePoint& hit, TilePoint& surface) {
    const int b = std::clamp<int32_t>(offset.x, -30, 31);
    int w = offset.y - cellHeight;
    int u, v;
    if (b < 1) {
        u = 0;
        v = (1 - b) >> 1;
        w += b >> 1;
    } else {
        u = b >> 1;
        v = 0;
        w -= b >> 1;
    }
    const bool solid = info.combinedTerrain() & terrainSolid;
    const auto place = [&](int pu, int pv, int z) {
        return TilePoint{int16_t(tile.u * kTileUnits + pu), int16_t(tile.v * kTileUnits + pv),
                         int16_t(cellHeight + z)};
    };
    const auto height = [&](int pu, int pv) {
        return interpolatedTileHeight({int16_t(pu), int16_t(pv)}, info.cornerHeight);
    };
    int su = -1, sv = -1;
    for (;; u++, v++, w -= 2) {
        const int nu = u >> 2, nv = v >> 2;
        if (solid && solidAt(info, nu, nv)) {
            const int top = info.terrainHeight;
            if (w < top) {
                // Entered across u when the u sixteenth changed (or at the
                // tile's low u edge); on a corner the solid neighbour decides.
                bool acrossU = su < 0 ? u == 0 : nu != su;
                if (su >= 0 && nu != su && nv != sv)
                    acrossU = solidAt(info, nu, sv);
                hit = place(u, v, w);
                const bool edge = nu == 0 || nv == 0;
                surface = place(u - 1, v - 1, edge ? 0 : height(u - 1, v - 1));
                return acrossU ? surfaceVertU : surfaceVertV;
            }
            if (w < top + 8) {
                hit = surface = place(u, v, top);
                return surfaceTop;
            }
        } else {
            const int e = height(u, v);
            if (w < e + 2) {
                hit = surface = place(u, v, e);
                return surfaceTop;
            }
        }
        if (u == kTileUnits - 1 || v == kTileUnits - 1) {
            hit = surface = place(u, v, height(u, v));
            return surfaceTop;
        }
        su = nu;
        sv = nv;
    }
}

TilePoint screenToTilePoint(Point32& viewPoint, const TilePoint& ref) {
    viewPoint.x += tileScroll.x;
    viewPoint.y += tileScroll.y + ref.z;
    TilePoint point = pictureToGround(viewPoint.x, viewPoint.y, pictureHeight());
    point.z = ref.z;
    return point;
}

TilePoint pickTilePoint(Point32 viewPoint, const TilePoint& ref, TilePoint& surface,
                        ActiveItem*& instance) {
    const int16_t mapNum = currentMapNum;
    MapInfo& map = mapList[mapNum];
    TilePoint hit = screenToTilePoint(viewPoint, ref);
    surface = hit;
    instance = nullptr;
    const int32_t x = viewPoint.x, y = viewPoint.y - ref.z;  // the view line at height 0

    const TilePoint ground = pictureToGround(x, y, pictureHeight());
    int32_t tu = ground.u >> kTileShift, tv = ground.v >> kTileShift;
    const int32_t reach = quickMagnitude32(tu * kTileUnits + kTileUnits / 2 - ref.u,
                                           tv * kTileUnits + kTileUnits / 2 - ref.v) +
                          64;
    const int32_t low = ref.z - reach, high = ref.z + reach;

    TileCoords metaCoords{int16_t(tu >> kPlatformShift), int16_t(tv >> kPlatformShift)};
    MetaTile* meta = map.lookupMeta(metaCoords);
    for (;;) {
        const int32_t b = x - tileCentreX(tu, tv);    // right of the tile's centre column
        const int32_t lineZ = tileBaseY(tu, tv) - y;  // above the tile's near corner at 0
        if (lineZ >= high + (std::abs(b) >> 1) + 48)
            break;
        const TileCoords mc{int16_t(tu >> kPlatformShift), int16_t(tv >> kPlatformShift)};
        if (!(mc == metaCoords)) {
            metaCoords = mc;
            meta = map.lookupMeta(metaCoords);
        }
        const TileCoords origin{int16_t(mc.u * platformWidth), int16_t(mc.v * platformWidth)};
        const TileCoords cell{int16_t(tu - origin.u), int16_t(tv - origin.v)};
        Platform* shown[maxPlatforms + 1];
        const int count = shownPlatforms(*meta, mapNum, uint16_t(ripRoofID), shown);
        for (int p = 0; p < count; p++) {
            Layer found{};
            found.info =
                shown[p]->fetchTileRecordImage(mapNum, cell, origin, found.image, found.surface);
            if (!found.info)
                continue;
            const TileInfo& info = *found.info;
            const int32_t cellHeight = found.surface.height;
            const int32_t top =
                cellHeight +
                std::max<int32_t>(info.terrainHeight,
                                  *std::max_element(info.cornerHeight, info.cornerHeight + 4));
            const int32_t above = lineZ - cellHeight;
            if (top < low || cellHeight > high + 16 || above < (std::abs(b) >> 1) ||
                info.imageHeight == 0 ||
                !isTilePixelOpaque(int16_t(b), int16_t(above), info.imageHeight, found.image))
                continue;
            TilePoint tileHit, tileSurface;
            const TileCoords tile{int16_t(tu), int16_t(tv)};
            SurfaceType type =
                tileSurfacePoint(info, {b, lineZ}, int16_t(cellHeight), tile, tileHit, tileSurface);
            if (type != surfaceTop && !found.surface.instance) {
                const TilePoint inside{int16_t(tileHit.u - tu * kTileUnits),
                                       int16_t(tileHit.v - tv * kTileUnits), tileHit.z};
                const bool onEdge = type == surfaceVertU ? inside.u == 0 : inside.v == 0;
                if (onEdge && isVerticalSurface(mapNum, tile, inside, type))
                    type = type == surfaceVertU ? surfaceVertV : surfaceVertU;
            }
            if ((type == surfaceVertV && tileHit.v < ref.v) ||
                (type == surfaceVertU && tileHit.u < ref.u))
                continue;
            hit = tileHit;
            surface = tileSurface;
            instance = found.surface.instance;
        }
        if (b < 0)
            tu--;
        else
            tv--;
    }
    return hit;
}
