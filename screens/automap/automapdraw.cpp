/*
 * Turns the map's cells into the automap's picture. The caller first finds the area around a
 * metatile with areaAround, then passes it to visibleRange, which also limits the view origin in
 * place. That limited origin must go to drawMosaic, summaryCorner and autoMapPoint alike, or
 * markers and cross would slide off the mosaic. The module keeps no state between calls.
 */
#include "screens/automap/automapdraw.h"

#include <algorithm>

#include "core/files/lebytes.h"
#include "core/graphics/drawport.h"
#include "world/map/tile.h"
#include "world/sprites/spriteblitters.h"
#include "world/view/automap.h"

namespace {

constexpr int32_t kMetaUnits = 128;
constexpr int32_t kAreaRecordSize = 8;
constexpr uint8_t kCrossDark = 24;
constexpr uint8_t kCrossLight = 10;

}  // namespace

// Units become pixels at the mosaic's scale: 128 units along u give 128 >> 5 = 4 across and 128 >>
// 6 = 2 up. With the origin at (0, 0), the point (576, 576) lands on (265, 259 - 18 = 241), inside
// metatile (4, 4), whose summary starts at (261, 239).
Point16 autoMapPoint(const TilePoint& location, const TilePoint& viewOrigin) {
    const int32_t du = location.u - kMetaUnits * viewOrigin.u;
    const int32_t dv = location.v - kMetaUnits * viewOrigin.v;
    return {int16_t(((du - dv) >> 5) + 265), int16_t(259 - ((du + dv) >> 6))};
}

Point16 summaryCorner(int16_t u, int16_t v, const TilePoint& viewOrigin) {
    const int32_t du = u - viewOrigin.u, dv = v - viewOrigin.v;
    return {int16_t(261 + 4 * (du - dv)), int16_t(255 - 2 * (du + dv))};
}

MetaRange areaAround(const uint8_t* list, int32_t size, TilePoint metaCoords, int16_t mapSize) {
    MetaRange area = {{0, 0, 0}, {mapSize, mapSize, 0}};
    if (!list || size < 2)
        return area;
    // The count is read as signed, so a negative one becomes 0. Only whole records behind the 2
    // count bytes are read: 20 bytes hold (20 - 2) / 8 = 2.
    const int32_t count =
        std::clamp<int32_t>(int16_t(getLE16(list)), 0, (size - 2) / kAreaRecordSize);
    for (int32_t i = 0; i < count; i++) {
        const uint8_t* record = list + 2 + i * kAreaRecordSize;
        const MetaRange found = {{int16_t(getLE16(record)), int16_t(getLE16(record + 2)), 0},
                                 {int16_t(getLE16(record + 4)), int16_t(getLE16(record + 6)), 0}};
        if (found.contains(metaCoords.u, metaCoords.v))
            return found;
    }
    return area;
}

// On a map of 100 an origin of 50 is limited to 38 and the last metatile is 38 + 62 - 1 = 99. An
// area that ends before the origin gives a maximum below the minimum, and drawMosaic then draws
// nothing.
MetaRange visibleRange(TilePoint& viewOrigin, const MetaRange& area, int16_t mapSize) {
    // On a map smaller than the view the origin stays at 0.
    const int32_t farthest = std::max(0, mapSize - kAutoMapSpan);
    viewOrigin.u = int16_t(LimitValue(0, viewOrigin.u, farthest));
    viewOrigin.v = int16_t(LimitValue(0, viewOrigin.v, farthest));
    // The area comes from a data file: its ends are kept inside the map.
    auto first = [&](int16_t origin, int16_t start) {
        return int16_t(std::max({int32_t(origin), int32_t(start), 0}));
    };
    auto last = [&](int16_t origin, int16_t end) {
        return int16_t(std::min({int32_t(end), origin + int32_t(kAutoMapSpan), int32_t(mapSize)}) -
                       1);
    };
    return {{first(viewOrigin.u, area.min.u), first(viewOrigin.v, area.min.v), 0},
            {last(viewOrigin.u, area.max.u), last(viewOrigin.v, area.max.v), 0}};
}

void drawMosaic(gDrawPort& port, const uint16_t* cells, int16_t mapSize, const MetaRange& visible,
                const TilePoint& viewOrigin, const uint8_t* summaries, int32_t summaryBytes) {
    if (!port.map || !cells)
        return;
    const int32_t summaryCount = summaries ? summaryBytes / kSummarySize : 0;
    // Summaries are 8 x 8 but only 4 and 2 pixels apart, so they overlap. Going down from the
    // highest u and v, which lie highest in the picture, lets nearer ones cover farther ones.
    for (int16_t u = visible.max.u; u >= visible.min.u; u--) {
        for (int16_t v = visible.max.v; v >= visible.min.v; v--) {
            const uint16_t cell = cells[u * mapSize + v];
            const int32_t meta = cellMetaTile(cell);
            if (!(cell & kCellSeen) || meta >= summaryCount)
                continue;
            const gPixelBuffer summary = {{8, 8},
                                          const_cast<uint8_t*>(summaries + meta * kSummarySize)};
            const Point16 at = summaryCorner(u, v, viewOrigin);
            blitTransparentClipped(*port.map, summary, at.x, at.y);
        }
    }
}

void drawAutoMapCross(gDrawPort& port, int16_t x, int16_t y) {
    const PenGuard pens(port);
    port.setColor(kCrossDark);
    port.fillRect({int16_t(x - 3), int16_t(y - 1), 7, 3});
    port.fillRect({int16_t(x - 1), int16_t(y - 3), 3, 7});
    port.setColor(kCrossLight);
    port.hLine(int16_t(x - 2), y, 5);
    port.vLine(x, int16_t(y - 2), 5);
}
