// The scenery mask: the tiles drawn after a sprite's place in the picture,
// those in front of it, take their pixels out of the sprite. The metatiles
// are walked as the map view draws them, from the buffer's top-left corner
// down the picture, each metatile's cells back to front.
#include <algorithm>

#include "world/map/tile.h"
#include "world/view/mapview.h"
#include "world/view/roofs.h"
#include "world/view/scenery.h"
#include "world/view/tiledraw.h"

namespace {

constexpr int kMetaHalfWidth = 256;   // pixels across per step of a metatile's u or v
constexpr int kMetaHalfHeight = 128;  // and up
// How far a metatile's pictures reach above its near corner, for the test
// of whether it can touch the buffer at all.
constexpr int kMetaExtent = 576;

bool ruleHides(uint8_t rule, int q, int r) {
    switch (rule) {
        case 1:
            return true;
        case 2:
            return q > 0;
        case 3:
            return q > 4;
        case 4:
            return q > 15;
        case 5:
            return r > 0;
        case 6:
            return r > 4;
        case 7:
            return r > 15;
        case 8:
            return q + r > 0;
        case 9:
            return q + r > 8;
        case 10:
            return q + r > 30;
        case 11:
            return q > 0 && r > 0;
        case 12:
            return q > 15 || r > 15;
        case 13:
            return q > 4 && r > 4;
        case 14:
            return q > 4 || r > 4;
        default:
            return false;
    }
}

// The platforms of a metatile that can cover a buffer pixel: the drawn
// ones below the removed roof, none when the metatile lies wholly above or
// below the buffer.
int collectPlatforms(MetaTile* meta, int16_t mapNum, uint16_t roofID, int refY, int height,
                     Platform* (&list)[maxPlatforms + 1]) {
    if (refY <= 0 || refY - kMetaExtent >= height)
        return 0;
    return shownPlatforms(*meta, mapNum, roofID, list);
}

// Masks the buffer by the tiles of one metatile whose near corner falls at
// (refX, refY) of the buffer and whose first tile is `origin`.
void maskMetaTile(gPixelBuffer& buffer, Platform* const* platforms, int count, int refX, int refY,
                  TileCoords origin, const TilePoint& location) {
    for (int row = 0; row < kCellRows; row++) {
        const int sum = kCellRows - 1 - row;
        const int baseY = refY - kCellHalfHeight * sum;
        if (baseY <= 0)
            continue;
        for (int u = std::max(0, sum - (platformWidth - 1));
             u <= std::min<int>(platformWidth - 1, sum); u++) {
            const int v = sum - u;
            const int x = refX + kHalfTile * (u - v);
            if (x < 0)
                continue;
            if (x > buffer.size.x)
                break;
            const TileCoords cell{int16_t(u), int16_t(v)};
            const auto q = int16_t(location.u - (origin.u + u) * kTileUnits);
            const auto r = int16_t(location.v - (origin.v + v) * kTileUnits);
            for (int p = 0; p < count; p++) {
                TileImage image;
                int16_t cellHeight, flags;
                const TileInfo* info = platforms[p]->fetchTileImage(currentMapNum, cell, origin,
                                                                    image, cellHeight, flags);
                if (!info || info->imageHeight == 0)
                    continue;
                const int bottom = baseY - cellHeight;
                if (bottom - info->imageHeight >= buffer.size.y)
                    continue;
                if (tileHidesObject(*info, q, r, int16_t(location.z - cellHeight)))
                    maskTileImage(buffer, int16_t(x), int16_t(bottom), info->imageHeight, image);
            }
        }
    }
}

}  // namespace

// The height inside the tile is taken at the object's place clamped to the
// tile: beyond it the corners' formula would run out of its 16 bits.
bool tileHidesObject(const TileInfo& tile, int16_t q, int16_t r, int16_t n) {
    const TileCoords inside{std::clamp<int16_t>(q, 0, 15), std::clamp<int16_t>(r, 0, 15)};
    const int h = interpolatedTileHeight(inside, tile.cornerHeight);
    if ((n >= tile.terrainHeight && n >= h) || q < -3 || r < -3)
        return false;
    if (q > 0 && r > 0 && n < h - (q > 15 || r > 15 ? 8 : 56))
        return true;
    return ruleHides(tile.maskRule, q, r);
}

void sceneryMask(Point16 corner, gPixelBuffer& buffer, const TilePoint& location, uint16_t roofID) {
    const int16_t mapNum = currentMapNum;
    const MapInfo& map = mapList[mapNum];
    const int32_t size = map.mapSize, pictureHeight = map.mapHeight;
    const int32_t x0 = corner.x + (tileScroll.x & ~31), y0 = corner.y + tileScroll.y;
    const int32_t a = (x0 >> 5) - 8 * size;
    const int32_t e = ((256 * size - y0) >> 5) * 2 + 8;
    TileCoords first{int16_t((a + e) / 16), int16_t((e - a) / 16)};
    // Where metatile (u, v)'s near corner falls in the buffer.
    auto refX = [&](int u, int v) { return pictureHeight + kMetaHalfWidth * (u - v) - x0; };
    auto refY = [&](int u, int v) { return pictureHeight - kMetaHalfHeight * (u + v) - y0; };
    const auto maskRow = [&](int u, int v) {
        for (; refX(u, v) < buffer.size.x + kMetaHalfWidth; u++, v--) {
            const TileCoords coords{int16_t(u), int16_t(v)};
            Platform* list[maxPlatforms + 1];
            const int count = collectPlatforms(viewMetaTile(mapNum, coords), mapNum, roofID,
                                               refY(u, v), buffer.size.y, list);
            if (count > 0)
                maskMetaTile(buffer, list, count, refX(u, v), refY(u, v),
                             {int16_t(u * platformWidth), int16_t(v * platformWidth)}, location);
        }
    };
    for (int u = first.u, v = first.v; refY(u, v) < buffer.size.y + 1024; u--, v--) {
        maskRow(u, v);
        maskRow(u - 1, v);
    }
}
